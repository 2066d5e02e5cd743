/*
 * Tests GifAnimator with the program's loading GIF. Auto-size makes the control follow the picture
 * and shrink to nothing when empty, while without it the control keeps the size it was given. Data
 * that is not a GIF leaves the control empty and stopped. Playing needs more than one frame and a
 * visible control. Painting is checked through the opaque pixels rendered, centred at picture size
 * or stretched to the control.
 */
#include "platform/widgets/gifanimator.h"
#include "ui/artwork.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An empty array on failure, which loadFromData then rejects.
QByteArray loadingGifBytes()
{
    QFile file(Artwork::loadingGif());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GifAnimator, AutoSizeFollowsThePictureAndAnEmptyControlShrinksToNothing)
{
    GifAnimator gif;
    gif.setAutoSize(true);
    EXPECT_TRUE(gif.isEmpty());
    EXPECT_EQ(gif.size(), QSize(0, 0));

    ASSERT_TRUE(gif.loadFromData(loadingGifBytes()));
    EXPECT_FALSE(gif.isEmpty());
    // pictureSize is the picture's own size; with auto-size on, both size() and sizeHint() match
    // it.
    EXPECT_EQ(gif.pictureSize(), QSize(28, 27));
    EXPECT_EQ(gif.size(), QSize(28, 27));
    EXPECT_EQ(gif.sizeHint(), QSize(28, 27));

    gif.clear();
    EXPECT_TRUE(gif.isEmpty());
    EXPECT_EQ(gif.size(), QSize(0, 0));
}

TEST(GifAnimator, WithoutAutoSizeTheControlKeepsItsOwnSize)
{
    GifAnimator gif;
    // The size set before loading survives loading the picture.
    gif.resize(409, 100);
    ASSERT_TRUE(gif.setGifFile(Artwork::loadingGif()));
    EXPECT_EQ(gif.size(), QSize(409, 100));
}

TEST(GifAnimator, WhatIsNotAGifLeavesTheControlEmpty)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
    };
    const QByteArray gif = loadingGifBytes();
    // Covers no bytes, text, a GIF cut to its first 13 bytes, and a valid picture in another
    // format.
    const Row rows[] = {
        { "no bytes", QByteArray() },
        { "text", "GIF? no, a server error page"_ba },
        { "cut after the header", gif.left(13) },
        { "a PNG",
          [] {
              QImage image(4, 4, QImage::Format_ARGB32);
              image.fill(Qt::red);
              QByteArray png;
              QBuffer buffer(&png);
              buffer.open(QIODevice::WriteOnly);
              image.save(&buffer, "PNG");
              return png;
          }() },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GifAnimator animator;
        animator.setAutoSize(true);
        // A good GIF is loaded first, so the check shows that a failed load clears what was there.
        ASSERT_TRUE(animator.loadFromData(gif));
        EXPECT_FALSE(animator.loadFromData(row.bytes));
        EXPECT_TRUE(animator.isEmpty());
        EXPECT_EQ(animator.size(), QSize(0, 0));
        EXPECT_FALSE(animator.isPlaying());
    }
    GifAnimator animator;
    EXPECT_FALSE(animator.setGifFile(u":/artwork/missing.gif"_s));
    EXPECT_TRUE(animator.isEmpty());
}

TEST(GifAnimator, PlaysOnlyWhileAnimatedAndVisible)
{
    GifAnimator gif;
    ASSERT_TRUE(gif.setGifFile(Artwork::loadingGif()));
    EXPECT_GT(gif.frameCount(), 1);
    // Not shown yet, so it does not play even with several frames.
    EXPECT_FALSE(gif.isPlaying()); // hidden
    gif.show();
    EXPECT_TRUE(gif.isPlaying());
    gif.stop();
    EXPECT_FALSE(gif.isPlaying());
    gif.play();
    EXPECT_TRUE(gif.isPlaying());
    gif.hide();
    EXPECT_FALSE(gif.isPlaying());
}

TEST(GifAnimator, DrawsThePictureCentredOrStretchedAndNothingWhenEmpty)
{
    // Rendered without any background: what is opaque is the picture.
    const auto opaqueBounds = [](GifAnimator &gif) {
        // Transparent start, so only pixels the control paints come out opaque.
        QImage image(gif.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        gif.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Each pixel with any alpha is united into the bounding rectangle.
                if (qAlpha(image.pixel(x, y)) > 0)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    };
    GifAnimator gif;
    gif.resize(100, 90);
    // An empty control paints nothing, and the union of no pixels stays a null rectangle.
    EXPECT_TRUE(opaqueBounds(gif).isNull());

    ASSERT_TRUE(gif.setGifFile(Artwork::loadingGif()));
    const QRect centred = opaqueBounds(gif);
    // Centred in 100x90, a 28x27 picture starts at x = (100 - 28) / 2 = 36 and y = (90 - 27) / 2 =
    // 31.
    EXPECT_TRUE(QRect(36, 31, 28, 27).contains(centred)) << centred.x() << "," << centred.y();
    // More than half the picture's width is opaque, so it is drawn and not shrunk away.
    EXPECT_GT(centred.width(), 14);

    gif.setStretch(true);
    const QRect stretched = opaqueBounds(gif);
    // Stretched, the opaque area must cover most of the 100x90 control.
    EXPECT_GT(stretched.width(), 60);
    EXPECT_GT(stretched.height(), 55);
}

} // namespace
