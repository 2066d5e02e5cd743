/*
 * Decodes fuzz text as a picture's hexadecimal and checks the result against the digits. A refusal
 * must carry a message, and accepted text must map pair by pair to bytes.
 */
#include "common/metinkodlama.h"
#include "fuzzcheck.h"
#include "platform/core/error.h"

// Input: the hexadecimal text of a picture, as the server sends it in a text result (UTF-8).

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray bytes;
    try {
        bytes = HexCoz(text);
    } catch (const Error &e) {
        fuzzCheck(!e.message().isEmpty(), "a refusal without a message");
        return 0;
    }
    // An odd digit count keeps its last digit as a byte of its own: "abc" gives 2 bytes, 0xab and
    // 0x0c.
    fuzzCheck(bytes.size() == (text.size() + 1) / 2, "not one byte per two digits");
    const qsizetype pairs = text.size() / 2;
    fuzzCheck(bytes.first(pairs).toHex() == text.first(pairs * 2).toLatin1().toLower(),
              "the bytes do not give the digits back");
    if (text.size() % 2 == 1) {
        const auto last = static_cast<unsigned char>(bytes.back());
        fuzzCheck(last < 16 && QChar(u"0123456789abcdef"[last]) == text.back().toLower(),
                  "the last single digit is not a byte of its own");
    }
    return 0;
}
