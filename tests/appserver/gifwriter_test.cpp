/*
 * Round-trips frames through the demo GIF writer. palette and frame build indexed images from a
 * seeded random source, writeGif encodes them, and decode reads every frame back through Qt's GIF
 * reader so the pixels can be compared one by one. Each case restarts the same seed, so its frames
 * repeat from run to run. The second test passes frame lists the writer must refuse and expects
 * Error.
 */
#include "appserver/demodata/gifwriter.h"
#include "appserver/demodata/random.h"
#include "platform/core/error.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// For sizes up to 256 the red channel equals the index, so no two entries share a colour; for
// example, i = 3 gives (3, 21, 252).
QList<QRgb> palette(int size)
{
    QList<QRgb> colours;
    for (int i = 0; i < size; ++i)
        colours += qRgb(i, (i * 7) % 256, 255 - i);
    return colours;
}

QImage frame(int width, int height, const QList<QRgb> &colours, DemoData::Random &random,
             int runLength)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(colours);
    int value = 0;
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // A new random index is drawn at the start of every run of runLength pixels, counted
            // across line ends: runLength 1 gives noise, and 37 gives runs that cross the
            // 409-pixel rows.
            if ((y * width + x) % runLength == 0)
                value = int(random.below(quint64(colours.size())));
            line[x] = uchar(value);
        }
    }
    return image;
}

QList<QImage> decode(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    QImage image;
    // Reading stops at the first frame that fails to decode, so a broken stream shows up as too
    // few frames in the size check.
    while (reader.read(&image))
        frames += image;
    return frames;
}

} // namespace

// Noise needs many codes, so the code width grows to 12 bits and the table starts over many
// times; long runs build long table entries. Any slip in either shows up as wrong pixels.
TEST(GifWriter, FramesDecodeToTheSamePixels)
{
    struct Case
    {
        const char *name;
        int width, height, colours, runLength, frames;
    };
    const Case cases[] = {
        { "noise, 256 colours", 300, 200, 256, 1, 1 },
        { "runs, 10 colours, animated", 409, 100, 10, 37, 3 },
        { "one pixel", 1, 1, 2, 1, 1 },
        { "odd width, two colours", 333, 7, 2, 3, 2 },
    };
    for (const Case &c : cases) {
        DemoData::Random random(7);
        const QList<QRgb> colours = palette(c.colours);
        QList<QImage> source;
        for (int f = 0; f < c.frames; ++f)
            source += frame(c.width, c.height, colours, random, c.runLength);
        const QList<QImage> decoded = decode(DemoData::writeGif(source, 50));
        ASSERT_EQ(decoded.size(), source.size()) << c.name;
        for (qsizetype f = 0; f < source.size(); ++f) {
            ASSERT_EQ(decoded[f].size(), source[f].size()) << c.name;
            int wrong = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    // Masking keeps only the RGB bits, so an alpha byte that differs between the
                    // indexed source and the decoded image is ignored.
                    if ((decoded[f].pixel(x, y) & 0xFFFFFF) != (source[f].pixel(x, y) & 0xFFFFFF))
                        ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << c.name << ", frame " << f;
        }
    }
}

TEST(GifWriter, RefusesFramesItCannotWrite)
{
    DemoData::Random random(1);
    const QImage small = frame(4, 4, palette(4), random, 1);
    // The refused inputs are, in order: no frames, frames of different sizes, a second frame with
    // a different colour table, and a frame that is not indexed.
    EXPECT_THROW(DemoData::writeGif({}, 10), Error);
    EXPECT_THROW(DemoData::writeGif({ small, frame(5, 4, palette(4), random, 1) }, 10), Error);
    EXPECT_THROW(DemoData::writeGif({ small, frame(4, 4, palette(5), random, 1) }, 10), Error);
    EXPECT_THROW(DemoData::writeGif({ small.convertToFormat(QImage::Format_RGB32) }, 10), Error);
}
