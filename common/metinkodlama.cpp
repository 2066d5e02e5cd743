/*
 * Percent-encodes a URL and turns hex text into bytes. UrlKodla copies the scheme and authority as
 * written, then splits the rest at the first '#' and at the first '?' before it. It encodes the
 * path, query and fragment through appendEncoded, each with its own set of characters left alone.
 * HexCoz reads digit pairs and throws Error of kind BadAnswer at the first non-hex character.
 */
#include "common/metinkodlama.h"

#include "platform/core/error.h"

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

// Characters kept as they are besides the unreserved ones: separators and sub-delimiters.
constexpr const char pathKept[] = "/:@!$&'()*+,;=";
// Unlike the path set, '+' is missing and '?' is present, so a '+' in the query or fragment comes
// out as %2B.
constexpr const char queryKept[] = "/?:@!$&'()*,;=";

void appendEncoded(QString &out, QStringView part, const char *kept)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = part.toUtf8();
    for (const char c : bytes) {
        // The NUL test matters because strchr also finds the terminator. '%' is never kept, so
        // text that is already encoded is encoded again: %20 becomes %2520.
        if (isUnreserved(c) || (c != '\0' && std::strchr(kept, c) != nullptr)) {
            out += QChar::fromLatin1(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += u'%';
            // Each UTF-8 byte gets two upper-case hex digits, so 'ç' (bytes C3 A7) becomes %C3%A7.
            out += QChar::fromLatin1(hex[byte >> 4]);
            out += QChar::fromLatin1(hex[byte & 0x0F]);
        }
    }
}

bool isScheme(QStringView text)
{
    // isLetter accepts any Unicode letter, hence the separate limit to ASCII.
    if (text.isEmpty() || !text[0].isLetter() || text[0].unicode() > 0x7F)
        return false;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

} // namespace

QString UrlKodla(const QString &url)
{
    const QStringView text(url);
    QString out;
    out.reserve(url.size() + url.size() / 2);

    qsizetype pos = 0;
    const qsizetype schemeEnd = text.indexOf(u"://");
    if (schemeEnd > 0 && isScheme(text.left(schemeEnd)))
        pos = schemeEnd + 3;
    else if (text.startsWith(u"//"))
        pos = 2;
    if (pos > 0) {
        qsizetype authorityEnd = pos;
        while (authorityEnd < text.size() && text[authorityEnd] != u'/'
               && text[authorityEnd] != u'?' && text[authorityEnd] != u'#')
            ++authorityEnd;
        out += text.left(authorityEnd);
        pos = authorityEnd;
    }

    qsizetype fragmentStart = text.indexOf(u'#', pos);
    if (fragmentStart < 0)
        fragmentStart = text.size();
    qsizetype queryStart = text.indexOf(u'?', pos);
    // A '?' after the '#' belongs to the fragment, so the query is then empty.
    if (queryStart < 0 || queryStart > fragmentStart)
        queryStart = fragmentStart;

    appendEncoded(out, text.mid(pos, queryStart - pos), pathKept);
    if (queryStart < fragmentStart) {
        out += u'?';
        appendEncoded(out, text.mid(queryStart + 1, fragmentStart - queryStart - 1), queryKept);
    }
    if (fragmentStart < text.size()) {
        out += u'#';
        appendEncoded(out, text.mid(fragmentStart + 1), queryKept);
    }
    return out;
}

QByteArray HexCoz(const QString &text)
{
    auto digitAt = [&text](qsizetype index) -> char {
        const QChar c = text[index];
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return static_cast<char>(u - u'0');
        if (u >= u'a' && u <= u'f')
            return static_cast<char>(u - u'a' + 10);
        if (u >= u'A' && u <= u'F')
            return static_cast<char>(u - u'A' + 10);
        const QString shown = c.isPrint()
            ? u"'%1'"_s.arg(c)
            : u"U+%1"_s.arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper();
        throw Error(
            u"Onaltılık metin çözülemedi: %1. karakter (%2) onaltılık rakam değil."_s.arg(index + 1)
                .arg(shown),
            Error::Kind::BadAnswer);
    };

    QByteArray bytes;
    bytes.reserve((text.size() + 1) / 2);
    qsizetype i = 0;
    for (; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(digitAt(i) << 4 | digitAt(i + 1));
    // An odd length leaves one digit, which becomes a byte of its own: "ABC" gives 0xAB, 0x0C.
    if (i < text.size())
        bytes += digitAt(i);
    return bytes;
}
