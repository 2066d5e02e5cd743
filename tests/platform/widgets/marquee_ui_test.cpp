/*
 * Tests the Marquee widget through its public calls. Items are added as markup or as owner-drawn
 * bitmaps, start() lays them out into one line, and advance(n) moves that line left by n pixels,
 * so a test can reach any scroll position without waiting on a timer. Results are read from
 * lineWidth(), position(), isScrolling(), and from the control's rendered picture, whose pixels
 * are counted by colour.
 */
#include "platform/widgets/marquee.h"

#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// How many pixels of the control's picture are close to `colour`.
int pixelsOf(Marquee &marquee, QColor colour)
{
    // Converting to RGB32 gives every pixel one format; the tolerance of 40 on each channel also
    // counts antialiased or blended edge pixels near the colour.
    const QImage image = marquee.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    }
    return n;
}

// Brings the line's start to the control's left edge.
void toStart(Marquee &marquee)
{
    // advance(n) subtracts n from the position, as 300 becomes 290 after advance(10) below, so
    // advancing by the current position p leaves p - p = 0.
    marquee.advance(marquee.position());
    ASSERT_EQ(marquee.position(), 0);
}

TEST(Marquee, MarkupIsDrawnFormattedNotAsTags)
{
    Marquee marquee;
    QFont font(u"Arial"_s);
    font.setPixelSize(24);
    marquee.setFont(font);
    marquee.resize(800, 40);
    marquee.addHtmlItem(u"<b>KAMPANYA</b> <span style=\"color:#ff0000\">%50</span>"_s);
    marquee.start();
    toStart(marquee);

    QFont bold = font;
    bold.setBold(true);
    // This is the expected width when the tags are applied: bold "KAMPANYA" plus regular " %50".
    // The width of the raw tag text is used below to show that the tags are not drawn as
    // characters.
    const int formatted = QFontMetrics(bold).horizontalAdvance(u"KAMPANYA"_s)
        + QFontMetrics(font).horizontalAdvance(u" %50"_s);
    const int raw = QFontMetrics(font).horizontalAdvance(
        u"<b>KAMPANYA</b> <span style=\"color:#ff0000\">%50</span>"_s);
    EXPECT_NEAR(marquee.lineWidth(), formatted, 4);
    EXPECT_LT(marquee.lineWidth(), raw / 2);
    // Red pixels show that the span's colour style took effect.
    EXPECT_GT(pixelsOf(marquee, Qt::red), 20);
}

TEST(Marquee, TheLineComesInFromTheRightAndStartsAgainWhenItHasLeft)
{
    Marquee marquee;
    marquee.resize(300, 40);
    marquee.addHtmlItem(u"Hoş geldiniz"_s);
    marquee.addHtmlItem(u"İyi çalışmalar"_s);
    marquee.setItemSpacing(5);
    marquee.start();
    const int width = marquee.lineWidth();
    ASSERT_GT(width, 20);
    // After start() the position equals the control's width of 300, so the line begins just past
    // the right edge.
    EXPECT_EQ(marquee.position(), 300);

    marquee.advance(10);
    EXPECT_EQ(marquee.position(), 290);
    // Trace: from 290, advancing 290 + width - 1 gives 1 - width, which leaves the line's last
    // pixel column at x = 0. One more pixel takes the whole line out of view, and it restarts at
    // 300.
    marquee.advance(290 + width - 1);
    EXPECT_EQ(marquee.position(), 1 - width); // one pixel still in view
    marquee.advance(1);
    EXPECT_EQ(marquee.position(), 300);

    // The spacing lies between the items, not after the last.
    Marquee one;
    one.addHtmlItem(u"Hoş geldiniz"_s);
    Marquee other;
    other.addHtmlItem(u"İyi çalışmalar"_s);
    EXPECT_EQ(width, one.lineWidth() + 5 + other.lineWidth());
}

TEST(Marquee, ItMovesOnlyWhileActiveShownAndWithSomethingToShow)
{
    Marquee marquee;
    marquee.resize(300, 40);
    marquee.start();
    marquee.show();
    EXPECT_TRUE(marquee.isActive());
    // Being started is not enough on its own: the test also needs a visible control and a line of
    // nonzero width before it expects scrolling.
    EXPECT_FALSE(marquee.isScrolling()) << "no item";

    marquee.addHtmlItem(u"   "_s);
    EXPECT_FALSE(marquee.isScrolling()) << "an item of blanks has no width";
    marquee.clearItems();

    marquee.addHtmlItem(u"Yeni ürünler"_s);
    EXPECT_TRUE(marquee.isScrolling());
    marquee.hide();
    EXPECT_FALSE(marquee.isScrolling()) << "hidden";
    marquee.show();
    EXPECT_TRUE(marquee.isScrolling());
    marquee.stop();
    EXPECT_FALSE(marquee.isScrolling()) << "stopped";
    marquee.start();
    marquee.clearItems();
    EXPECT_FALSE(marquee.isScrolling()) << "emptied";
}

TEST(Marquee, AnOwnerDrawnItemScrollsTheBitmapItsHandlerGivesAtTheStart)
{
    QPixmap picture(120, 30);
    picture.fill(Qt::blue);
    Marquee marquee;
    marquee.resize(400, 40);
    QList<int> asked;
    // The handler records each index it is asked for and hands back the current picture.
    marquee.setDrawItemHandler([&](int index, QPixmap &bitmap) {
        asked += index;
        bitmap = picture;
    });
    marquee.addOwnerDrawnItem();
    marquee.start();
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), 0);
    EXPECT_EQ(marquee.lineWidth(), 120);
    toStart(marquee);
    // Exactly 120 * 30 blue pixels means the whole bitmap is drawn once, and nothing else is blue,
    // in the 400x40 control at position 0.
    EXPECT_EQ(pixelsOf(marquee, Qt::blue), 120 * 30);

    // Refilling the picture and restarting must give green, so start() asks the handler for a new
    // bitmap instead of reusing the old one.
    picture.fill(Qt::green);
    marquee.start();
    toStart(marquee);
    EXPECT_EQ(pixelsOf(marquee, Qt::green), 120 * 30);
}

TEST(Marquee, AVeryLongTextIsDrawnWhereverItIs)
{
    Marquee marquee;
    marquee.resize(600, 40);
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += u"<span style=\"color:#ff0000\">■■■■</span> "_s;
    marquee.addHtmlItem(text);
    marquee.start();
    ASSERT_GT(marquee.lineWidth(), 40000); // wider than one picture may be
    // Each pass sets the position to -at, since advancing by position + at leaves p - (p + at).
    // The checks sample the line's start, its middle, and its last 600 pixels.
    for (int at : { 0, marquee.lineWidth() / 2, marquee.lineWidth() - 600 }) {
        marquee.advance(marquee.position() + at);
        EXPECT_GT(pixelsOf(marquee, Qt::red), 1000) << "at " << at;
    }
}

TEST(Marquee, APictureNamedInTheMarkupIsNotLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"red.png"_s);
    QImage red(60, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file));

    Marquee marquee;
    marquee.resize(400, 40);
    marquee.addHtmlItem(u"Bakınız <img src=\"%1\"> <img src=\"file://%1\">"_s.arg(file));
    marquee.start();
    toStart(marquee);
    EXPECT_EQ(pixelsOf(marquee, Qt::red), 0);
}

} // namespace
