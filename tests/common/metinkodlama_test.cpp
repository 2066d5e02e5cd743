/*
 * Tests HexCoz, which decodes hexadecimal text into bytes, and UrlKodla, which percent-encodes a
 * URL. HexCoz takes digit pairs from the start, accepts either case, turns a lone trailing digit
 * into a byte of its own, and throws Error naming the 1-based position of the first bad character.
 * UrlKodla leaves the scheme, user info, host and port alone, and encodes the path, query and
 * fragment as UTF-8 percent escapes. It re-encodes '%' because it treats its input as unencoded
 * text.
 */
#include "common/metinkodlama.h"
#include "platform/core/error.h"
#include "tests/support/qtprinters.h"

#include <QByteArray>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

// Shows byte arrays as space-separated hex, so NUL and high bytes are visible in failure messages.
static void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.toHex(' ').toStdString();
}

namespace {

// Trace of "abc": "ab" becomes 0xab and the lone "c" becomes 0x0c; "F" alone likewise gives 0x0f.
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

// Positions count QString characters from 1, so in "12 4" the space is the 3rd. A printable
// character is quoted, while a control character such as the newline appears as its U+ code. For
// full-width digits only the position is checked.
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

// In the path "+", "," and ";" stay as they are, but in a query "+" becomes %2B. "?", "/", ":" and
// "@" inside the query stay. Only the first '#' starts the fragment, and any later one becomes
// %23. An existing "%20" becomes "%2520". A non-ASCII host is left as is. Relative,
// scheme-relative and mailto inputs are encoded only where a path or query exists.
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

} // namespace
