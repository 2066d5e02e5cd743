/*
 * Tests the helpers in common/utils.h: Yuvarla rounding under the Turkish default locale, HexCoz
 * hex decoding, UrlKodla percent-encoding, and the dataset checks VeriVarmi, SeciliVarmi and
 * ParaBicimiUygula. fillSelection builds the small dataset the selection checks share: an integer
 * SIRANO numbered from 1 and an integer SEC mark per row. SeciliVarmi scans from the first row for
 * a SEC of 1 and leaves the cursor on that row, or at Eof when none is found. It throws Error when
 * the dataset has no SEC field.
 */
#include "common/utils.h"
#include "platform/clientdataset.h"
#include "platform/error.h"
#include "tests/support/turkishlocale.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

// Lets GoogleTest show QString values as quoted UTF-8 text in failure messages.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Shows byte arrays as space-separated hex, so NUL and high bytes stay visible.
static void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.toHex(' ').toStdString();
}

namespace {

class YuvarlaTest : public TurkishLocaleTest
{
};

// Comparisons are exact doubles: 999.995 must come back as exactly 1000.0 and 1.15 * 3 as 3.45. So
// the result must be the double nearest the rounded decimal, not just a close one.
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

// The default locale is replaced within the test; the same values must come out with American,
// French and Swiss German separators.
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

// The error for "0.00 TL" quotes the formatted text "5,00 TL", written with the Turkish decimal
// comma.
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

// NaN and negative infinity are returned unchanged, without formatting.
TEST_F(YuvarlaTest, NonFiniteValuesPassThrough)
{
    EXPECT_TRUE(std::isnan(Yuvarla(std::numeric_limits<double>::quiet_NaN(), IkiHaneBicimi)));
    EXPECT_EQ(Yuvarla(-std::numeric_limits<double>::infinity(), IkiHaneBicimi),
              -std::numeric_limits<double>::infinity());
}

// Trace of "4A6f": pairs 4A and 6f decode to the two bytes of "Jo"; an odd final digit stands
// alone, so "F" becomes 0x0f.
TEST(HexCozTest, DecodesPairsFromTheStart)
{
    const struct
    {
        QString text;
        QByteArray expected;
    } cases[] = {
        { u""_s, QByteArray() },
        { u"00"_s, QByteArray(1, '\0') },
        { u"4A6f"_s, QByteArrayLiteral("Jo") },
        { u"ff00FF"_s, QByteArrayLiteral("\xff\x00\xff") },
        { u"FFD8FFE0"_s, QByteArrayLiteral("\xff\xd8\xff\xe0") },
        { u"F"_s, QByteArrayLiteral("\x0f") },
        { u"abc"_s, QByteArrayLiteral("\xab\x0c") },
        { u"0123456789abcdefABCDEF"_s,
          QByteArrayLiteral("\x01\x23\x45\x67\x89\xab\xcd\xef\xab\xcd\xef") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(HexCoz(c.text), c.expected) << c.text.toStdString();
}

// Each bad character is reported with its 1-based position in QString characters; a control
// character is shown as its U+ code, not quoted.
TEST(HexCozTest, InvalidDigitThrowsNamingItsPosition)
{
    const struct
    {
        QString text;
        const char *position;
    } cases[] = {
        { u"4G"_s, "2. karakter ('G')" },
        { u"zz00"_s, "1. karakter ('z')" },
        { u"12 4"_s, "3. karakter (' ')" },
        { u"12g"_s, "3. karakter ('g')" }, // the odd trailing digit is checked too
        { u"1ğ"_s, "2. karakter ('ğ')" },
        { u"１２"_s, "1. karakter" }, // full-width digits are not hexadecimal
        { u"00\n"_s, "3. karakter (U+000A)" },
        { u"0x1F"_s, "2. karakter ('x')" },
    };
    for (const auto &c : cases) {
        try {
            HexCoz(c.text);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const Error &e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr(c.position));
        }
    }
}

// '+' is kept in the path but encoded as %2B in the query. Every '#' after the first is encoded as
// %23. Text that already has a "%20" is encoded again into "%2520". Scheme, user info, host and
// port are never touched.
TEST(UrlKodlaTest, EncodesPathQueryAndFragmentOnly)
{
    const struct
    {
        QString url;
        QString expected;
    } cases[] = {
        { u"https://odeme.example.com.tr/pemvola.html?carino=120&sube=MERKEZ"
          u"&firmasi=Öztürk Oto Yedek Parça&bakiye=1.234,56"_s,
          u"https://odeme.example.com.tr/pemvola.html?carino=120&sube=MERKEZ"
          u"&firmasi=%C3%96zt%C3%BCrk%20Oto%20Yedek%20Par%C3%A7a&bakiye=1.234,56"_s },
        { u"http://host:8080/a b/c.html"_s, u"http://host:8080/a%20b/c.html"_s },
        { u"http://user:pw@host:81/x/y.php?a=1&b=2#top"_s,
          u"http://user:pw@host:81/x/y.php?a=1&b=2#top"_s },
        { u"http://host/p?q=100%"_s, u"http://host/p?q=100%25"_s },
        { u"http://host/a%20b"_s, u"http://host/a%2520b"_s },
        { u"http://host/p?q=a+b"_s, u"http://host/p?q=a%2Bb"_s },
        { u"http://host/a+b,c;d=e"_s, u"http://host/a+b,c;d=e"_s },
        { u"http://host/doc#bölüm 2"_s, u"http://host/doc#b%C3%B6l%C3%BCm%202"_s },
        { u"http://host/x?a=\"q\"<>{}|\\^`"_s,
          u"http://host/x?a=%22q%22%3C%3E%7B%7D%7C%5C%5E%60"_s },
        { u"http://host/a?b=c?d/e:f@g"_s, u"http://host/a?b=c?d/e:f@g"_s },
        { u"http://host/a#b#c"_s, u"http://host/a#b%23c"_s },
        { u"http://host"_s, u"http://host"_s },
        { u"http://host?x=ş"_s, u"http://host?x=%C5%9F"_s },
        { u"http://ödeme.example/ş"_s, u"http://ödeme.example/%C5%9F"_s },
        { u"http://h/a-b_c.d~e/"_s, u"http://h/a-b_c.d~e/"_s },
        { u"http://h/😀"_s, u"http://h/%F0%9F%98%80"_s },
        { u"http://h/\t"_s, u"http://h/%09"_s },
        { u"dosya adı.html?a=b c"_s, u"dosya%20ad%C4%B1.html?a=b%20c"_s },
        { u"//host/a b"_s, u"//host/a%20b"_s },
        { u"mailto:ali@example.com"_s, u"mailto:ali@example.com"_s },
        { u""_s, u""_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(UrlKodla(c.url), c.expected) << c.url.toStdString();
}

// A dataset with an integer SEC column and the given marks (std::nullopt: null).
void fillSelection(ClientDataSet &ds, const std::vector<std::optional<int>> &marks)
{
    ds.CreateDataSet({ { u"SIRANO"_s, FieldType::Integer }, { u"SEC"_s, FieldType::Integer } });
    int row = 0;
    for (const std::optional<int> &mark : marks) {
        ds.Append();
        ds.FieldByName(u"SIRANO"_s)->SetAsInteger(++row);
        if (mark)
            ds.FieldByName(u"SEC"_s)->SetAsInteger(*mark);
        ds.Post();
    }
}

// A dataset that was never opened, one that is open but empty, and one that was closed again all
// count as having no data; only an open dataset with at least one row counts.
TEST(DataSetChecksTest, VeriVarmiNeedsAnOpenDataSetWithRows)
{
    ClientDataSet ds;
    EXPECT_FALSE(VeriVarmi(ds));
    fillSelection(ds, {});
    EXPECT_FALSE(VeriVarmi(ds));
    fillSelection(ds, { 0 });
    EXPECT_TRUE(VeriVarmi(ds));
    ds.Close();
    EXPECT_FALSE(VeriVarmi(ds));
}

TEST(DataSetChecksTest, SeciliVarmiStopsOnTheFirstSelectedRow)
{
    ClientDataSet closed;
    EXPECT_FALSE(SeciliVarmi(closed));

    ClientDataSet ds;
    fillSelection(ds, {});
    EXPECT_FALSE(SeciliVarmi(ds));

    // Neither a null mark nor a mark of 2 counts as selected; the scan runs to the end and leaves
    // the cursor at Eof.
    fillSelection(ds, { 0, 0, std::nullopt, 2 });
    EXPECT_FALSE(SeciliVarmi(ds));
    EXPECT_TRUE(ds.Eof());

    fillSelection(ds, { 0, 0, 1, 0, 1 });
    // The cursor is moved to the last row first, so the result shows the scan starts from the
    // first row and stops at row 3, the first mark of 1.
    ds.Last();
    EXPECT_TRUE(SeciliVarmi(ds));
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.FieldByName(u"SIRANO"_s)->AsInteger(), 3);
}

// A dataset without a SEC field is an error for SeciliVarmi, not an answer of false.
TEST(DataSetChecksTest, SeciliVarmiWithoutSecFieldThrows)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"STOKNO"_s, FieldType::String } });
    ds.Append();
    ds.FieldByName(u"STOKNO"_s)->SetAsString(u"A1"_s);
    ds.Post();
    EXPECT_THROW(SeciliVarmi(ds), Error);
}

// Float fields get "#,###,##0.00", a Currency field keeps the format it already had, and Integer
// and String fields stay without one. Calling it on a dataset that was never opened must not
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
