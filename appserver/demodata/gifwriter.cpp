#include "appserver/demodata/gifwriter.h"

#include "platform/core/error.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace DemoData {

namespace {

constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int FirstFreeCode = 258;
// The decoder's table holds 4096 entries; the encoder starts over one code before that.
constexpr int LastCode = 4095;
constexpr int MaxCodeBits = 12;

void putShort(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

class CodeWriter
{
public:
    void write(int code, int bits)
    {
        m_buffer |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.append(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }

    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.append(char(m_buffer & 0xFF));
        m_buffer = 0;
        m_count = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_count = 0;
};

// LZW with 8-bit pixels. The code width grows when the next free code no longer fits, checked
// after each code is written and before the new table entry is made: the decoder builds its
// table one entry behind the encoder, and this order keeps both on the same width.
QByteArray compress(const std::vector<uchar> &pixels)
{
    CodeWriter writer;
    std::vector<qint16> table(std::size_t(LastCode + 1) * 256, -1);
    int bits = 9;
    int nextCode = FirstFreeCode;
    int widthLimit = 1 << bits;

    const auto output = [&](int code) {
        writer.write(code, bits);
        if (nextCode >= widthLimit && bits < MaxCodeBits) {
            ++bits;
            widthLimit <<= 1;
        }
    };

    output(ClearCode);
    int prefix = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const int pixel = pixels[i];
        const std::size_t key = std::size_t(prefix) * 256 + std::size_t(pixel);
        if (table[key] >= 0) {
            prefix = table[key];
            continue;
        }
        output(prefix);
        if (nextCode >= LastCode) {
            output(ClearCode);
            std::fill(table.begin(), table.end(), qint16(-1));
            bits = 9;
            widthLimit = 1 << bits;
            nextCode = FirstFreeCode;
        } else {
            table[key] = qint16(nextCode++);
        }
        prefix = pixel;
    }
    output(prefix);
    output(EndCode);
    return writer.finish();
}

} // namespace

QByteArray writeGif(const QList<QImage> &frames, int delayCentiseconds)
{
    if (frames.isEmpty())
        throw Error(u"a GIF picture needs at least one frame"_s);
    const QImage &first = frames.front();
    const QList<QRgb> colours = first.colorTable();
    if (first.isNull() || first.width() > 0xFFFF || first.height() > 0xFFFF)
        throw Error(u"a GIF frame must be between 1 and 65535 pixels wide and high"_s);
    if (colours.isEmpty() || colours.size() > 256)
        throw Error(
            u"a GIF frame needs a colour table of 1 to 256 colours, not %1"_s.arg(colours.size()));
    for (const QImage &frame : frames) {
        if (frame.format() != QImage::Format_Indexed8 || frame.size() != first.size()
            || frame.colorTable() != colours) {
            throw Error(u"GIF frames must be indexed images of one size with one colour table"_s);
        }
    }

    QByteArray out("GIF89a");
    putShort(out, first.width());
    putShort(out, first.height());
    // Global colour table of 256 entries, colour resolution 8 bits.
    out.append(char(0xF7));
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (frames.size() > 1) {
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        putShort(out, 0);
        out.append(char(0));
    }

    std::vector<uchar> pixels(std::size_t(first.width()) * std::size_t(first.height()));
    for (const QImage &frame : frames) {
        // Graphic control: disposal "leave in place", the delay, no transparent colour.
        out.append("\x21\xF9\x04\x04", 4);
        putShort(out, delayCentiseconds);
        out.append(char(0));
        out.append(char(0));

        out.append(char(0x2C));
        putShort(out, 0);
        putShort(out, 0);
        putShort(out, frame.width());
        putShort(out, frame.height());
        out.append(char(0));

        for (int y = 0; y < frame.height(); ++y) {
            const uchar *line = frame.constScanLine(y);
            std::copy(line, line + frame.width(),
                      pixels.begin() + std::ptrdiff_t(y) * frame.width());
        }
        // Pixels index the 256-entry table written above, so every index is a valid colour.
        out.append(char(8));
        const QByteArray data = compress(pixels);
        for (qsizetype pos = 0; pos < data.size(); pos += 255) {
            const qsizetype chunk = std::min<qsizetype>(255, data.size() - pos);
            out.append(char(chunk));
            out.append(data.constData() + pos, chunk);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

} // namespace DemoData
