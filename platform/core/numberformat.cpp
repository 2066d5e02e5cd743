/*
 * Formats doubles by pattern. decompose turns the value into a Decimal of at most 15 significant
 * digits, splitSections picks the positive, negative or zero section, parseSection turns it into
 * tokens and placeholder counts, roundFor rounds the digits for that section, and render walks the
 * tokens writing digits, locale separators, literals and the exponent. All rounding works on the
 * decimal digit string, never on the double, so a tie rounds as the 15-digit form reads.
 */
#include "numberformat.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A value as significant decimal digits: |value| = 0.digits × 10^exponent. Zero has no digits;
// the digits never end in '0'.
struct Decimal
{
    // ASCII digits, most significant first: 1234.5 is "12345" with exponent 4, and 0.005 is "5"
    // with exponent -2.
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }

    void trim()
    {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty())
            exponent = 0;
    }

    // Keeps the first `count` digits, half away from zero on the digit that follows.
    void roundAt(int count)
    {
        if (count >= static_cast<int>(digits.size()))
            return;
        // A negative count means the first digit lies more than one place past the cut, so the
        // value becomes zero.
        if (count < 0) {
            digits.clear();
            exponent = 0;
            return;
        }
        const bool up = digits[static_cast<std::size_t>(count)] >= '5';
        digits.resize(static_cast<std::size_t>(count));
        if (up) {
            auto it = digits.rbegin();
            // The carry turns trailing nines into zeros; when every kept digit was a nine, a
            // leading '1' is added and the exponent grows, so 0.999 ("999", exponent 0) kept to
            // two digits becomes "100", trimmed to "1" with exponent 1.
            for (; it != digits.rend() && *it == '9'; ++it)
                *it = '0';
            if (it != digits.rend()) {
                ++*it;
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        trim();
    }

    // Keeps exponent + decimals digits: 1234.565 to two decimals keeps six, giving 1234.57; 0.005
    // keeps none, but its first digit '5' carries, giving "1" with exponent -1, that is 0.01.
    void roundToDecimals(int decimals)
    {
        // A value below half a unit of the last decimal place rounds to zero.
        roundAt(std::max(exponent + decimals, -1));
    }

    // Positions outside the stored digits read as '0', so 1200 ("12", exponent 4) yields its
    // padding zeros and a negative index yields a fraction's leading zeros.
    char digitAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(digits.size())
            ? digits[static_cast<std::size_t>(index)]
            : '0';
    }

    // Digits after the decimal point up to the last significant one.
    int fractionLength() const { return std::max(0, static_cast<int>(digits.size()) - exponent); }
};

// The 15 significant digits that the classic formatter works on: the double's nearest 15-digit
// decimal, so that a value entered as 1234.565 is seen as exactly that.
Decimal decompose(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buffer[40];
    // Precision 14 in scientific form gives 15 significant digits rounded from the exact double,
    // so 1234.565 comes out as "1.23456500000000e+03".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    // "d.ddddddddddddddde±x"
    const char *p = buffer;
    d.digits.push_back(*p++);
    if (*p == '.')
        ++p;
    while (p < result.ptr && *p != 'e')
        d.digits.push_back(*p++);
    int exponent = 0;
    if (p < result.ptr) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, result.ptr, exponent);
    }
    // The text has one digit before its point and the Decimal none, so e+03 becomes exponent 4.
    d.exponent = exponent + 1;
    d.trim();
    return d;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return u"NAN"_s;
    return value < 0 ? u"-INF"_s : u"INF"_s;
}

struct Token
{
    enum Kind { Digit, Point, Literal, Exponent };
    Kind kind;
    QString literal; // Literal
    QChar exponentLetter; // Exponent: 'E' or 'e' as written
    bool alwaysSign = false; // Exponent: "E+" shows '+' too, "E-" only '-'
    int exponentDigits = 0; // Exponent: minimum digits
};

// integerPlaces and fractionPlaces count placeholders on each side of the point; minInteger and
// minFraction count how many of those must always show a digit.
struct Section
{
    std::vector<Token> tokens;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int minInteger = 0;
    int minFraction = 0;
    bool grouping = false;
    bool scientific = false;
};

Section parseSection(QStringView text)
{
    Section s;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    auto appendLiteral = [&s](QStringView part) {
        if (s.tokens.empty() || s.tokens.back().kind != Token::Literal)
            s.tokens.push_back(Token { Token::Literal, {}, {}, false, 0 });
        s.tokens.back().literal += part;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            qsizetype end = text.indexOf(c, i + 1);
            if (end < 0)
                end = text.size();
            appendLiteral(text.mid(i + 1, end - i - 1));
            i = end;
        } else if ((c == u'0' || c == u'#') && !s.scientific) {
            s.tokens.push_back(Token { Token::Digit, {}, {}, false, 0 });
            if (afterPoint) {
                ++s.fractionPlaces;
                // minFraction is the position of the last '0', so a '#' before it is forced as
                // well: "0.#0" always shows two decimals.
                if (c == u'0')
                    s.minFraction = s.fractionPlaces;
            } else {
                if (c == u'0' && firstIntegerZero < 0)
                    firstIntegerZero = s.integerPlaces;
                ++s.integerPlaces;
            }
        } else if (c == u'.' && !s.scientific) {
            // Only the first point is the decimal separator; later ones show nothing.
            if (!afterPoint)
                s.tokens.push_back(Token { Token::Point, {}, {}, false, 0 });
            afterPoint = true;
        } else if (c == u',' && !s.scientific) {
            if (!afterPoint)
                s.grouping = true;
        } else if ((c == u'E' || c == u'e') && !s.scientific && i + 1 < text.size()
                   && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            Token t { Token::Exponent, {}, c, text[i + 1] == u'+', 0 };
            i += 2;
            while (i < text.size() && text[i] == u'0') {
                ++t.exponentDigits;
                ++i;
            }
            --i;
            t.exponentDigits = std::min(t.exponentDigits, 4);
            s.tokens.push_back(t);
            s.scientific = true;
        } else {
            // Once an exponent has been read, '0', '#', '.' and ',' also land here, so
            // placeholders written after "E+00" are copied as text.
            appendLiteral(text.mid(i, 1));
        }
    }
    // Example: "#,#00" has four integer placeholders with its first '0' at count 2, so minInteger
    // is 2 and 5 shows as "05".
    s.minInteger = firstIntegerZero < 0 ? 0 : s.integerPlaces - firstIntegerZero;
    return s;
}

// Splits at ';' outside quotes; only the first three sections count.
std::vector<QStringView> splitSections(QStringView pattern)
{
    std::vector<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    // Collection stops at the third ';', so any text after it is dropped.
    for (qsizetype i = 0; i < pattern.size() && sections.size() < 3; ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            // Empty sections stay as empty views, which formatFloat treats as absent.
            sections.push_back(pattern.mid(start, i - start));
            start = i + 1;
        }
    }
    if (sections.size() < 3)
        sections.push_back(pattern.mid(start));
    return sections;
}

// Rounds `value` the way `section` shows it.
void roundFor(const Section &section, Decimal &value)
{
    // In scientific form the exponent carries the magnitude, so the digits kept equal the
    // placeholder count, at least one: "0.00E+00" keeps three significant digits. Fixed form
    // rounds at the fraction placeholders.
    if (section.scientific)
        value.roundAt(std::max(1, section.integerPlaces + section.fractionPlaces));
    else
        value.roundToDecimals(section.fractionPlaces);
}

QString render(const Section &section, Decimal value, bool leadingMinus, const QLocale &locale)
{
    int shownExponent = 0;
    // Moves the point so that exactly integerPlaces digits precede it: 12345 under "0.00E+00" is
    // rounded to "123" with exponent 5 and shown as 1.23E+04.
    if (section.scientific && !value.isZero()) {
        shownExponent = value.exponent - section.integerPlaces;
        value.exponent = section.integerPlaces;
    }

    std::string integerDigits;
    for (int i = 0; i < value.exponent; ++i)
        integerDigits.push_back(value.digitAt(i));
    const int integerCount = std::max(static_cast<int>(integerDigits.size()), section.minInteger);
    integerDigits.insert(0, static_cast<std::size_t>(integerCount) - integerDigits.size(), '0');
    // Significant decimals, at least minFraction and at most fractionPlaces: 1.5 gives "1.50"
    // under "0.00" and "1.5" under "0.##".
    const int fractionCount
        = std::clamp(value.fractionLength(), section.minFraction, section.fractionPlaces);

    const QString groupSeparator = locale.groupSeparator();
    const QString decimalPoint = locale.decimalPoint();
    QString out;
    out.reserve(section.integerPlaces + section.fractionPlaces + 8);
    if (leadingMinus)
        out += u'-';

    // Position counts integer digits from the decimal point leftwards, 1-based.
    auto putIntegerDigit = [&](int position) {
        out += QChar::fromLatin1(integerDigits[static_cast<std::size_t>(integerCount - position)]);
        if (section.grouping && !section.scientific && position > 1 && (position - 1) % 3 == 0)
            out += groupSeparator;
    };
    // Integer digits beyond the placeholders come out at the first one (or at the point when
    // the pattern has no integer placeholders).
    auto putExcessDigits = [&](int placeholders) {
        // Example: 12345 under "#,##0" has five digits for four placeholders, so '1' is written
        // before the first placeholder and the text is "12,345".
        for (int position = integerCount; position > placeholders; --position)
            putIntegerDigit(position);
    };

    int integerSeen = 0;
    int fractionSeen = 0;
    bool pastPoint = false;
    for (const Token &token : section.tokens) {
        switch (token.kind) {
        case Token::Digit:
            if (!pastPoint) {
                const int position = section.integerPlaces - integerSeen;
                if (integerSeen == 0)
                    putExcessDigits(section.integerPlaces);
                // A placeholder left of the value's digits prints nothing; '0' placeholders still
                // print, because integerCount was raised to minInteger.
                if (position <= integerCount)
                    putIntegerDigit(position);
                ++integerSeen;
            } else {
                ++fractionSeen;
                // The k-th decimal is digitAt(exponent + k - 1): for 0.05 ("5", exponent -1) that
                // gives '0' and then '5'.
                if (fractionSeen <= fractionCount)
                    out += QChar::fromLatin1(value.digitAt(value.exponent + fractionSeen - 1));
            }
            break;
        case Token::Point:
            if (section.integerPlaces == 0)
                putExcessDigits(0);
            if (fractionCount > 0)
                out += decimalPoint;
            pastPoint = true;
            break;
        case Token::Literal:
            out += token.literal;
            break;
        case Token::Exponent: {
            out += token.exponentLetter;
            if (shownExponent < 0)
                out += u'-';
            else if (token.alwaysSign)
                out += u'+';
            const QString digits = QString::number(std::abs(shownExponent));
            out += QString(std::max<qsizetype>(0, token.exponentDigits - digits.size()), u'0');
            out += digits;
            break;
        }
        }
    }
    return out;
}

} // namespace

QString formatFloat(double value, const QString &pattern, const QLocale &locale)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (pattern.isEmpty())
        return formatFloatGeneral(value, locale);

    const std::vector<QStringView> sections = splitSections(pattern);
    auto hasSection = [&sections](std::size_t index) {
        return index < sections.size() && !sections[index].isEmpty();
    };

    Decimal decimal = decompose(value);
    if (!decimal.isZero()) {
        // The negative section writes its own sign; the first section used for a negative
        // value gets a leading minus.
        const bool ownNegative = decimal.negative && hasSection(1);
        // A negative value with a non-empty second section uses it without a leading minus;
        // otherwise the first section is used and render prepends '-'.
        const QStringView text = ownNegative ? sections[1] : sections[0];
        if (text.isEmpty())
            return formatFloatGeneral(value, locale);
        const Section section = parseSection(text);
        roundFor(section, decimal);
        if (!decimal.isZero())
            return render(section, decimal, decimal.negative && !ownNegative, locale);
    }

    // Zero, or a value that rounds to zero: the zero section, without a sign.
    const QStringView text = hasSection(2) ? sections[2] : sections[0];
    if (text.isEmpty())
        return formatFloatGeneral(0.0, locale);
    return render(parseSection(text), Decimal {}, false, locale);
}

QString formatFloatGeneral(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const Decimal d = decompose(value);
    if (d.isZero())
        return u"0"_s;

    QString out;
    if (d.negative)
        out += u'-';
    const int digitCount = static_cast<int>(d.digits.size());
    // An exponent above 15 means at least 10^15, and one below -3 means under 10^-4: 0.0001 has
    // exponent -3 and stays fixed, while 0.00001 has -4.
    if (d.exponent > 15 || d.exponent < -3) {
        out += QChar::fromLatin1(d.digits[0]);
        if (digitCount > 1) {
            out += locale.decimalPoint();
            out += QLatin1String(d.digits.data() + 1, digitCount - 1);
        }
        out += u'E';
        out += QString::number(d.exponent - 1);
        return out;
    }
    // 0.0025 ("25", exponent -2) gets "0" here, and the fraction loop from index -2 writes "0025"
    // through digitAt's zeros.
    if (d.exponent <= 0) {
        out += u'0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            out += QChar::fromLatin1(d.digitAt(i));
    }
    if (d.fractionLength() > 0) {
        out += locale.decimalPoint();
        for (int i = d.exponent; i < digitCount; ++i)
            out += QChar::fromLatin1(d.digitAt(i));
    }
    return out;
}
