/*
 * Tests two functions. formatFloat renders a double by a display pattern made of digit
 * placeholders, group and decimal marks, ;-separated sections, quoted literals and an exponent.
 * formatFloatGeneral gives the shortest form with up to 15 significant digits. Cases on the
 * TurkishLocaleTest fixture expect a dot between digit groups and a decimal comma, while the other
 * tests pass a locale explicitly. Fixed cases and a random integer oracle both check rounding half
 * away from zero. Odd patterns are run only to show that they return text of bounded length.
 */
#include "platform/core/numberformat.h"
#include "tests/support/turkishlocale.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

// Makes gtest show QString values as quoted text in failure messages.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct FormatCase
{
    double value;
    QString pattern;
    QString expected;
};

std::ostream &operator<<(std::ostream &os, const FormatCase &c)
{
    // Seventeen significant digits tell a double apart from its neighbours; for example, 2.675
    // prints as 2.6749999999999998.
    return os << std::setprecision(17) << c.value << " with \"" << c.pattern.toStdString() << '"';
}

class NumberFormatTest : public TurkishLocaleTest
{
};

TEST_F(NumberFormatTest, FormatsPatternsUnderTurkishLocale)
{
    // Only the presence of a comma before the decimal point matters: "#,###,##" still groups by
    // three. A # integer part prints nothing for zero, so 0.83 gives ",83". Rounding is done on
    // the 15-digit form, so 1.005, whose form is 1.00500000000000, rounds up to 1,01. A carry can
    // add a digit and a group, as 999.995 becoming 1.000,00 shows. Digits beyond the pattern spill
    // into the leftmost place, so "00-00" turns 123456 into 1234-56. A second "." is taken as a
    // decimal digit.
    const FormatCase cases[] = {
        // The patterns the program uses.
        { 1234.565, u"#,###,##.00"_s, u"1.234,57"_s },
        { 5.5, u"#,###,##00.00"_s, u"05,50"_s },
        { 0.83, u"#,###,##0.00"_s, u"0,83"_s },
        { 0.83, u"#,###,##.00"_s, u",83"_s },
        { 0, u"#,###,##.00"_s, u",00"_s },
        { 0, u"#,###,##0.00"_s, u"0,00"_s },
        { 1234567.891, u"#,###,##0.00"_s, u"1.234.567,89"_s },
        { 1234.5678, u"#,###,##.000"_s, u"1.234,568"_s },
        { -1234.5, u",0.00 TL;-,0.00 TL"_s, u"-1.234,50 TL"_s },
        { 1234.5, u",0.00 TL;-,0.00 TL"_s, u"1.234,50 TL"_s },
        { -1234.565, u"#,###,##.00"_s, u"-1.234,57"_s },
        { -0.83, u"#,###,##.00"_s, u"-,83"_s },

        // Halves round away from zero on the 15-digit decimal form.
        { 0.125, u"#,###,##.00"_s, u",13"_s },
        { 2.675, u"#,###,##0.00"_s, u"2,68"_s },
        { 1.005, u"0.00"_s, u"1,01"_s },
        { 1.0005, u"0.000"_s, u"1,001"_s },
        { 0.835, u"0.00"_s, u"0,84"_s },
        { -2.5, u"0"_s, u"-3"_s },
        { 2.5, u"0"_s, u"3"_s },
        { 0.5, u"0"_s, u"1"_s },
        { 0.49999, u"0"_s, u"0"_s },
        { 999.995, u"#,###,##0.00"_s, u"1.000,00"_s },
        { 99999.995, u"#,###,##.00"_s, u"100.000,00"_s },
        { 123456789012.345, u"#,###,##0.00"_s, u"123.456.789.012,35"_s },
        { 0.45, u"0.0"_s, u"0,5"_s },
        { 0.05, u"0.0"_s, u"0,1"_s },
        { 0.0449, u"0.0"_s, u"0,0"_s },

        // A value that rounds to zero is zero: no minus, and the zero section if there is one.
        { -0.004, u"#,###,##0.00"_s, u"0,00"_s },
        { -0.004, u"#,###,##.00"_s, u",00"_s },
        { -0.004, u",0.00 TL;-,0.00 TL"_s, u"0,00 TL"_s },
        { -0.0, u"0.00"_s, u"0,00"_s },
        { 0.001, u"0.00;(0.00);yok"_s, u"yok"_s },
        { -0.001, u"0.00;(0.00);yok"_s, u"yok"_s },

        // Sections.
        { -5, u"0.00;(0.00)"_s, u"(5,00)"_s },
        { 0, u"0.00;-0.00;'sıfır'"_s, u"sıfır"_s },
        { -5, u"0.00;;yok"_s, u"-5,00"_s },
        { 0, u"0.00;-0.00;"_s, u"0,00"_s },
        { -5, u"0.00 TL"_s, u"-5,00 TL"_s },
        { -5, u"'TL '0.00"_s, u"-TL 5,00"_s },
        { 5, u"0.0;-0.0;0;ignored"_s, u"5,0"_s },

        // Literals and quotes.
        { 1234.5, u"\"Tutar: \"#,##0.00"_s, u"Tutar: 1.234,50"_s },
        { 12, u"0 'a;b'"_s, u"12 a;b"_s },
        { 7, u"0' #0.,'"_s, u"7 #0.,"_s },
        { 7, u"0 'açık"_s, u"7 açık"_s },
        { 1234, u"00-00"_s, u"12-34"_s },
        { 123456, u"00-00"_s, u"1234-56"_s },
        { 5, u"[0]"_s, u"[5]"_s },

        // Optional and required digits.
        { 1.5, u"0.##"_s, u"1,5"_s },
        { 1, u"0.##"_s, u"1"_s },
        { 1.1, u"0.0#"_s, u"1,1"_s },
        { 1.006, u"0.0#"_s, u"1,01"_s },
        { 0, u"#.##"_s, u""_s },
        { 123456, u"0"_s, u"123456"_s },
        { 123456, u"#,#0"_s, u"123.456"_s },
        { 1234, u"000000"_s, u"001234"_s },
        { 5, u"#,000,000"_s, u"000.005"_s },
        { 12.5, u".00"_s, u"12,50"_s },
        { 1234567.891, u"0.00"_s, u"1234567,89"_s },
        { 1e20, u"#,##0"_s, u"100.000.000.000.000.000.000"_s },
        { 1.5, u"0.0.0"_s, u"1,50"_s },

        // Scientific notation.
        { 1234.5, u"0.00E+00"_s, u"1,23E+03"_s },
        { 0.00012345, u"0.00E+00"_s, u"1,23E-04"_s },
        { 1234.5, u"0.00E-00"_s, u"1,23E03"_s },
        { 0.00012345, u"0.0e-0"_s, u"1,2e-4"_s },
        { 0, u"0.00E+00"_s, u"0,00E+00"_s },
        { 99999, u"0.00E+00"_s, u"1,00E+05"_s },
        { -1234.5, u"0.00E+00"_s, u"-1,23E+03"_s },
        { 1234.5, u"00.0E+0"_s, u"12,3E+2"_s },
        { 1e300, u"0.0E+0"_s, u"1,0E+300"_s },
        { 1234.5, u"0E+"_s, u"1E+3"_s },

        // The general form for an empty pattern, and texts for values that are not numbers.
        { 1250.5, u""_s, u"1250,5"_s },
        { notANumber, u"#,##0.00"_s, u"NAN"_s },
        { infinity, u"#,##0.00"_s, u"INF"_s },
        { -infinity, u"0.00;(0.00)"_s, u"-INF"_s },
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(formatFloat(c.value, c.pattern), c.expected) << c;
}

// 1e15 needs 16 digits, so it switches to exponent form, written E15 with no plus sign or padding.
// 0.0001 stays fixed, but 0.00001 becomes 1E-5. 999999999999999.4 is cut to 15 digits.
TEST_F(NumberFormatTest, GeneralFormIsShortestFifteenDigitText)
{
    const struct
    {
        double value;
        QString expected;
    } cases[] = {
        { 1250.5, u"1250,5"_s },
        { 0, u"0"_s },
        { -0.0, u"0"_s },
        { 100, u"100"_s },
        { -42.25, u"-42,25"_s },
        { 0.1 + 0.2, u"0,3"_s },
        { 1.0 / 3, u"0,333333333333333"_s },
        { 1234567.891, u"1234567,891"_s },
        { 123456789012345, u"123456789012345"_s },
        { 999999999999999.4, u"999999999999999"_s },
        { 1e15, u"1E15"_s },
        { 1.5e20, u"1,5E20"_s },
        { 0.0001, u"0,0001"_s },
        { 0.00001, u"1E-5"_s },
        { -1.25e-7, u"-1,25E-7"_s },
        { DBL_MAX, u"1,79769313486232E308"_s },
        { 5e-324, u"4,94065645841247E-324"_s },
        { notANumber, u"NAN"_s },
        { -infinity, u"-INF"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatFloatGeneral(c.value), c.expected) << std::setprecision(17) << c.value;
}

TEST(NumberFormatLocaleTest, SeparatorsComeFromTheLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The separators follow the given locale, while the pattern keeps , and . as placeholders.
    EXPECT_EQ(formatFloat(1234567.891, u"#,###,##0.00"_s, english), u"1,234,567.89"_s);
    EXPECT_EQ(formatFloat(0.83, u"#,###,##.00"_s, english), u".83"_s);
    EXPECT_EQ(formatFloat(-1234.5, u",0.00 TL;-,0.00 TL"_s, english), u"-1,234.50 TL"_s);
    EXPECT_EQ(formatFloatGeneral(1250.5, english), u"1250.5"_s);
    EXPECT_EQ(formatFloatGeneral(1.5e20, english), u"1.5E20"_s);

    const QLocale french(QLocale::French, QLocale::France);
    // The French group mark is read from the locale rather than spelled out.
    EXPECT_EQ(formatFloat(1234.5, u"#,##0.00"_s, french),
              u"1"_s + french.groupSeparator() + u"234,50"_s);

    // The default locale is what the parameter defaults to.
    const QLocale saved;
    QLocale::setDefault(english);
    EXPECT_EQ(formatFloat(1234.565, u"#,###,##.00"_s), u"1,234.57"_s);
    QLocale::setDefault(saved);
}

// Values with at most three decimals and 14 digits are exactly their own 15-digit form, so an
// integer computation is the oracle, ties included; this catches carry and digit-position
// faults over every magnitude.
TEST(NumberFormatLocaleTest, RoundsHalfAwayFromZeroAtEveryMagnitude)
{
    // A fixed seed makes any failing value repeatable.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digitCount(1, 13);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int i = 0; i < 20000; ++i) {
        const int digits = digitCount(random);
        qint64 limit = 1;
        for (int d = 0; d < digits; ++d)
            limit *= 10;
        // Below 10^13 thousandths, the value has at most 13 digits including three decimals, so it
        // equals its own 15-digit form. For example, 12345 gives 12.345, and (12345 + 5) / 10 =
        // 1235 cents, which is 12.35.
        const qint64 thousandths = std::uniform_int_distribution<qint64>(0, limit - 1)(random);
        const bool negative = sign(random) == 1;
        const double value = (negative ? -1.0 : 1.0) * static_cast<double>(thousandths) / 1000;

        // The half-up integer rounding is applied to the magnitude, and the sign is added
        // afterwards, which makes it half away from zero.
        const qint64 cents = (thousandths + 5) / 10;
        // No minus sign when the cents come to zero, matching the rule that a value rounded to
        // zero prints as zero.
        const QString expected = (negative && cents != 0 ? u"-"_s : QString())
            + QString::number(cents / 100) + u'.'
            + u"%1"_s.arg(cents % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(formatFloat(value, u"0.00"_s, QLocale::c()), expected)
            << std::setprecision(17) << value;
    }
}

// Patterns reach the formatter from display formats; none may crash it or loop.
TEST(NumberFormatLocaleTest, OddPatternsGiveSomeText)
{
    // Bare separators, unterminated quotes, an exponent with no digits, a percent sign and a
    // 601-character pattern.
    const QString patterns[] = {
        u";"_s,    u";;"_s,  u";;;"_s,        u"'"_s,
        u"\""_s,   u"E+"_s,  u"0E+"_s,        u"."_s,
        u","_s,    u"#,"_s,  u"E-00000000"_s, u"0.0E+0.0,0#"_s,
        u"''''"_s, u"0;'"_s, u"%"_s,          QString(300, u'0') + u'.' + QString(300, u'#'),
    };
    const double values[]
        = { 0, -0.0, 1, -1, 0.5, 1e-300, -1e300, DBL_MAX, -DBL_MIN, notANumber, infinity };
    for (const QString &pattern : patterns) {
        for (double value : values) {
            const QString text = formatFloat(value, pattern, QLocale::c());
            // Only the length is bounded; the check is that a call returns at all.
            EXPECT_LT(text.size(), 1000) << pattern.toStdString();
        }
    }
    // An empty positive section falls back to a plain number, and ";-0" still uses its negative
    // section.
    EXPECT_EQ(formatFloat(5, u";"_s, QLocale::c()), u"5"_s);
    EXPECT_EQ(formatFloat(-5, u";-0"_s, QLocale::c()), u"-5"_s);
}

} // namespace
