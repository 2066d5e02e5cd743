/*
 * Tests Yuvarla, which rounds a double to the decimals that a display pattern shows, under the
 * Turkish default locale from TurkishLocaleTest, and ParaBicimiUygula, which gives money
 * formatting to the Float fields of a dataset. Results are compared with exact double equality, so
 * Yuvarla must return the double nearest the decimal it rounds to. Patterns whose output cannot be
 * read back as a number throw Error, and the message quotes the formatted text.
 */
#include "common/parabicimi.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "tests/support/qtprinters.h"
#include "tests/support/turkishlocale.h"

#include <QLocale>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

class YuvarlaTest : public TurkishLocaleTest
{
};

// 2.675 is stored just below 2.675 as a double, yet 2.68 is expected, so rounding is not done on
// the raw binary value alone. 0.1 + 0.2 is 0.30000000000000004 as a double and must come back as
// exactly 0.3. A leading pattern digit such as "00.00" does not change the value: 5.5 stays 5.5.
TEST_F(YuvarlaTest, RoundsLikeTheNumberTexts)
{
    const struct
    {
        double value;
        QString pattern;
        double expected;
    } cases[] = {
        { 1234.565, IkiHaneBicimi, 1234.57 },
        { 0.835, IkiHaneBicimi, 0.84 }, // ",84" has no leading zero
        { 0.125, IkiHaneBicimi, 0.13 },
        { 2.675, IkiHaneBicimi, 2.68 },
        { 999.995, IkiHaneBicimi, 1000.0 },
        { 1234567.891, IkiHaneBicimi, 1234567.89 },
        { 1.0005, UcHaneBicimi, 1.001 },
        { 1234.5678, UcHaneBicimi, 1234.568 },
        { -1234.565, IkiHaneBicimi, -1234.57 },
        { -0.835, IkiHaneBicimi, -0.84 },
        { 0.004, IkiHaneBicimi, 0.0 },
        { -0.004, IkiHaneBicimi, 0.0 },
        { 0, IkiHaneBicimi, 0.0 },
        { 1234567.891, ParaBicimi, 1234567.89 },
        { 5.5, u"#,###,##00.00"_s, 5.5 },
        { 1250.25, u"0.0"_s, 1250.3 },
        // Sums of rounded amounts stay on the cent.
        { 0.1 + 0.2, IkiHaneBicimi, 0.3 },
        { 1.15 * 3, IkiHaneBicimi, 3.45 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Yuvarla(c.value, c.pattern), c.expected)
            << std::setprecision(17) << c.value << " with " << c.pattern.toStdString();
    }
}

// The default locale is replaced inside the test; the results must not depend on its grouping or
// decimal separators.
TEST_F(YuvarlaTest, UsesTheSeparatorsOfTheDefaultLocale)
{
    for (const QLocale &locale : { QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::French, QLocale::France),
                                   QLocale(QLocale::German, QLocale::Switzerland) }) {
        QLocale::setDefault(locale);
        EXPECT_EQ(Yuvarla(1234567.891, IkiHaneBicimi), 1234567.89) << locale.name().toStdString();
        EXPECT_EQ(Yuvarla(-0.835, IkiHaneBicimi), -0.84) << locale.name().toStdString();
    }
}

// ",0.00 TL" and "#" (which shows nothing for 0.3) give text that cannot be read back as a number.
// For "0.00 TL" the error quotes the Turkish-formatted "5,00 TL".
TEST_F(YuvarlaTest, TextThatIsNotANumberThrows)
{
    EXPECT_THROW(Yuvarla(5, u",0.00 TL"_s), Error);
    EXPECT_THROW(Yuvarla(0.3, u"#"_s), Error); // shows nothing at all
    try {
        Yuvarla(5, u"0.00 TL"_s);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_THAT(e.message().toStdString(), HasSubstr("5,00 TL"));
    }
}

// NaN and infinities come back unchanged instead of going through the pattern.
TEST_F(YuvarlaTest, NonFiniteValuesPassThrough)
{
    EXPECT_TRUE(std::isnan(Yuvarla(std::numeric_limits<double>::quiet_NaN(), IkiHaneBicimi)));
    EXPECT_EQ(Yuvarla(-std::numeric_limits<double>::infinity(), IkiHaneBicimi),
              -std::numeric_limits<double>::infinity());
}

// Only Float fields get "#,###,##0.00". A Currency field keeps its own format, and Integer and
// String fields stay without one. The last call only shows that a dataset never opened does not
// throw.
TEST(DataSetChecksTest, ParaBicimiUygulaFormatsOnlyFloatFields)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"FIYAT"_s, FieldType::Float },
                       { u"BCDTUTAR"_s, FieldType::Currency },
                       { u"ADET"_s, FieldType::Integer },
                       { u"TUTAR"_s, FieldType::Float },
                       { u"ADI"_s, FieldType::String } });
    ds.FieldByName(u"BCDTUTAR"_s)->SetDisplayFormat(u"0.0000"_s);
    ParaBicimiUygula(ds);
    EXPECT_EQ(ds.FieldByName(u"FIYAT"_s)->DisplayFormat(), u"#,###,##0.00"_s);
    EXPECT_EQ(ds.FieldByName(u"TUTAR"_s)->DisplayFormat(), u"#,###,##0.00"_s);
    EXPECT_EQ(ds.FieldByName(u"BCDTUTAR"_s)->DisplayFormat(), u"0.0000"_s);
    EXPECT_EQ(ds.FieldByName(u"ADET"_s)->DisplayFormat(), QString());
    EXPECT_EQ(ds.FieldByName(u"ADI"_s)->DisplayFormat(), QString());

    ClientDataSet closed;
    ParaBicimiUygula(closed);
}

} // namespace
