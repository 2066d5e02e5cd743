/*
 * Checks the Artwork pictures through their public calls. Each tab icon renders at 32 pixels, and
 * the indices just outside the list give null icons. Each state code has its legend caption and a
 * picture of its own. Named pictures come at their default sizes, the logo scales without
 * distortion, and the loading animation is a multi-frame GIF with alpha. The coverage helper
 * counts pixels whose alpha exceeds 128, which tells a real drawing from a blank or nearly blank
 * pixmap.
 */
#include "ui/artwork.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A drawing that rendered at all covers a fair part of its square.
double coverage(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    qsizetype opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128)
                ++opaque;
        }
    }
    // Share of pixels that are more than half opaque: a 32 × 32 pixmap with 300 such pixels gives
    // 300 / 1024 ≈ 0.29, which passes the 0.2 threshold used for tab icons.
    return double(opaque) / (double(image.width()) * image.height());
}

TEST(Artwork, EveryTabIconIsDrawnAt32AndOnlyIndicesOfTheListExist)
{
    for (int index = 0; index < Artwork::tabIconCount; ++index) {
        SCOPED_TRACE(index);
        const QIcon icon = Artwork::tabIcon(index);
        ASSERT_FALSE(icon.isNull());
        const QPixmap pixmap = icon.pixmap(QSize(32, 32));
        EXPECT_EQ(pixmap.size(), QSize(32, 32));
        EXPECT_GT(coverage(pixmap), 0.2);
    }
    // -1 and tabIconCount are the nearest indices on each side of the valid range 0 … tabIconCount
    // − 1.
    EXPECT_TRUE(Artwork::tabIcon(-1).isNull());
    EXPECT_TRUE(Artwork::tabIcon(Artwork::tabIconCount).isNull());
}

TEST(Artwork, EveryStateHasAnIconAndTheLegendCaption)
{
    const QStringList captions = { u"Yok"_s,   u"Stok mevcut"_s,  u"Telefon Açınız"_s,
                                   u"Yolda"_s, u"Özel Sipariş"_s, u"Tedarik Sürecinde"_s };
    QList<QImage> drawn;
    for (int state = 0; state < captions.size(); ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(Artwork::stateCaption(state), captions[state]);
        const QPixmap icon = Artwork::stateIcon(state);
        ASSERT_EQ(icon.size(), QSize(24, 24));
        EXPECT_GT(coverage(icon), 0.4);
        EXPECT_EQ(Artwork::stateIcon(state, QSize(20, 20)).size(), QSize(20, 20));
        // QImage equality compares pixels, so this fails as soon as a state draws the same picture
        // as an earlier state.
        EXPECT_FALSE(drawn.contains(icon.toImage())) << "two states share a picture";
        drawn.append(icon.toImage());
    }
    // 6 is the first code past the six captions listed above.
    for (const int unknown : { -1, 6, 99 }) {
        SCOPED_TRACE(unknown);
        EXPECT_TRUE(Artwork::stateIcon(unknown).isNull());
        EXPECT_TRUE(Artwork::stateCaption(unknown).isEmpty());
    }
}

TEST(Artwork, NamedPicturesAreDrawnAtTheirSizes)
{
    struct Row
    {
        const char *name;
        QPixmap pixmap;
        QSize size;
    };
    const Row rows[] = {
        { "yes", Artwork::yesIcon(), QSize(24, 24) },
        { "no", Artwork::noIcon(), QSize(24, 24) },
        { "picture", Artwork::pictureIcon(), QSize(24, 24) },
        { "search", Artwork::searchIcon(), QSize(24, 24) },
        { "menu button", Artwork::menuButton(), QSize(48, 48) },
        { "logo", Artwork::logo(), QSize(300, 80) },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.pixmap.size(), row.size);
        EXPECT_GT(coverage(row.pixmap), 0.1);
    }
    EXPECT_NE(Artwork::yesIcon().toImage(), Artwork::noIcon().toImage());
}

TEST(Artwork, LogoKeepsItsProportionsInsideTheBounds)
{
    EXPECT_EQ(Artwork::logo(QSize(300, 80)).size(), QSize(300, 80));
    // The logo's natural proportions are 300:80. Bounds of 150 × 120 are limited by width, so the
    // height becomes 150 × 80 / 300 = 40. Bounds of 600 × 100 are limited by height, so the width
    // becomes 100 × 300 / 80 = 375.
    EXPECT_EQ(Artwork::logo(QSize(150, 120)).size(), QSize(150, 40));
    EXPECT_EQ(Artwork::logo(QSize(600, 100)).size(), QSize(375, 100));
    // Zero bounds scale the natural size to an empty size, and an empty size yields a null pixmap.
    EXPECT_TRUE(Artwork::logo(QSize(0, 0)).isNull());
}

TEST(Artwork, LoadingAnimationIsAnAnimatedGifOf28By27)
{
    QImageReader reader(Artwork::loadingGif());
    EXPECT_EQ(reader.format(), "gif");
    EXPECT_EQ(reader.size(), QSize(28, 27));
    EXPECT_GT(reader.imageCount(), 1);
    const QImage first = reader.read();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first.hasAlphaChannel());
}

} // namespace
