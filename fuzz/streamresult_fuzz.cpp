#include "fuzzcheck.h"
#include "platform/core/streamresult.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <cstring>

// Input: eight bytes of the size the server declared (little-endian, any value, 4 GiB and
// negative ones included), one byte that picks the device, then the stream's bytes. The device
// is a buffer (as the remote call gives) or a sequential device that hands the bytes out in
// pieces of the sizes the same byte gives.

namespace {

class PieceDevice final : public QIODevice
{
public:
    PieceDevice(QByteArray bytes, qint64 piece)
        : m_bytes(std::move(bytes))
        , m_piece(piece)
    {
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min({ max, m_piece, qint64(m_bytes.size()) - m_at });
        std::memcpy(out, m_bytes.constData() + m_at, std::size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 9)
        return 0;
    quint64 declared = 0;
    for (int i = 7; i >= 0; --i)
        declared = declared << 8 | data[i];
    const std::uint8_t device = data[8];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 9), qsizetype(size - 9));

    std::optional<QByteArray> result;
    if (device < 128) {
        QBuffer buffer;
        buffer.setData(bytes);
        // Opened or not, read from the start or not: the reader rewinds and opens what it must.
        if (device & 1) {
            buffer.open(QIODevice::ReadOnly);
            buffer.seek(qMin<qint64>(device >> 1, bytes.size()));
        }
        result = readStreamResult(&buffer, qint64(declared));
        if (result)
            fuzzCheck(*result == bytes, "a buffer's stream came back changed");
    } else {
        PieceDevice pieces(bytes, 1 + (device & 127) * 16);
        pieces.open(QIODevice::ReadOnly);
        result = readStreamResult(&pieces, qint64(declared));
        if (result)
            fuzzCheck(bytes.startsWith(*result), "a sequential stream came back changed");
    }
    if (result)
        fuzzCheck(qint64(declared) != 0 && result->size() == qint64(declared),
                  "a stream accepted with another size than the declared one");
    return 0;
}
