/*
 * Draws the program's pictures from compiled-in resources at the sizes asked for. Drawings are SVG
 * rendered with QSvgRenderer or, when built with KORVANI_ARTWORK_PNG, a PNG rendition scaled from
 * beside each drawing. Every picture passes through render, which caches each path and size in
 * QPixmapCache and returns a null pixmap for an empty size or an unreadable file. Tab and state
 * pictures come from constant tables indexed by number, where an index out of range gives a null
 * result. logo keeps its natural proportions within the bounds, and loadingAnimation builds a
 * hidden animator for the GIF.
 */
#include "ui/artwork.h"

#include "platform/widgets/gifanimator.h"

#include <QPixmapCache>
#ifdef KORVANI_ARTWORK_PNG
#include <QImage>
#include <QImageReader>
#else
#include <QPainter>
#include <QSvgRenderer>
#endif

#include <iterator>

using namespace Qt::StringLiterals;

namespace Artwork {

namespace {

// Index of the tab image list → drawing. The tabs use 0, 1, 3, 5, 6, 7, 8, 10 and 12; the
// others are related subjects that complete the list.
constexpr const char16_t *tabFiles[] = {
    u":/artwork/tab00-stock-list.svg",   u":/artwork/tab01-statement.svg",
    u":/artwork/tab02-invoice.svg",      u":/artwork/tab03-previous-orders.svg",
    u":/artwork/tab04-collection.svg",   u":/artwork/tab05-announcements.svg",
    u":/artwork/tab06-campaign.svg",     u":/artwork/tab07-balances.svg",
    u":/artwork/tab08-basket.svg",       u":/artwork/tab09-reports.svg",
    u":/artwork/tab10-new-stock.svg",    u":/artwork/tab11-mail.svg",
    u":/artwork/tab12-card-payment.svg", u":/artwork/tab13-settings.svg",
    u":/artwork/tab14-web-site.svg",
};
// tabIcon bounds its index by tabIconCount, so the table must have exactly that many entries.
static_assert(std::size(tabFiles) == tabIconCount);

struct State
{
    const char16_t *file;
    const char16_t *caption;
};

// By state code.
constexpr State states[] = {
    { u":/artwork/state0-none.svg", u"Yok" },
    { u":/artwork/state1-in-stock.svg", u"Stok mevcut" },
    { u":/artwork/state2-call.svg", u"Telefon Açınız" },
    { u":/artwork/state3-on-the-way.svg", u"Yolda" },
    { u":/artwork/state4-made-to-order.svg", u"Özel Sipariş" },
    { u":/artwork/state5-supply.svg", u"Tedarik Sürecinde" },
};

const State *stateOf(int code)
{
    // Codes 0 through 5 give an entry; -1, 6 or 99 give nullptr, which the callers turn into a
    // null pixmap or an empty caption.
    return code >= 0 && code < int(std::size(states)) ? &states[code] : nullptr;
}

#ifdef KORVANI_ARTWORK_PNG
// Built without Qt SVG: each drawing has a PNG rendition at four times its size beside it
// (resources/CMakeLists.txt).
constexpr int renditionZoom = 4;

QString renditionOf(const QString &drawing)
{
    // Replaces the last four characters: ":/artwork/yes.svg" becomes ":/artwork/yes.png".
    return drawing.chopped(4) + u".png"_s;
}

QSize naturalSize(const QString &path)
{
    // A rendition of 1200 × 320 gives a natural size of 300 × 80.
    return QImageReader(renditionOf(path)).size() / renditionZoom;
}

QPixmap draw(const QString &path, QSize size)
{
    const QImage image(renditionOf(path));
    if (image.isNull())
        return {};
    // Ignoring the aspect ratio makes the result exactly the requested size, as the SVG path below
    // also does.
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
#else
QSize naturalSize(const QString &path)
{
    return QSvgRenderer(path).defaultSize();
}

QPixmap draw(const QString &path, QSize size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size);
    // A new QPixmap's content is undefined, so it is cleared to transparent before the drawing is
    // painted over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Ending the painter before returning finishes all painting on the pixmap.
    painter.end();
    return pixmap;
}
#endif

} // namespace

QPixmap render(const QString &path, QSize size)
{
    if (size.isEmpty())
        return {};
    // The key joins path and size, for example "korvani-art::/artwork/yes.svg:24x24", so each size
    // of a drawing is cached separately.
    const QString key = u"korvani-art:%1:%2x%3"_s.arg(path).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = draw(path, size);
    // Failed draws are not cached, so a later call tries again.
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon tabIcon(int index)
{
    if (index < 0 || index >= tabIconCount)
        return {};
    const QString path = QString::fromUtf16(tabFiles[index]);
    QIcon icon;
    // The second size serves screens with twice the pixel density.
    for (const int side : { 32, 64 })
        icon.addPixmap(render(path, QSize(side, side)));
    return icon;
}

QPixmap stateIcon(int state, QSize size)
{
    const State *s = stateOf(state);
    return s ? render(QString::fromUtf16(s->file), size) : QPixmap();
}

QString stateCaption(int state)
{
    const State *s = stateOf(state);
    return s ? QString::fromUtf16(s->caption) : QString();
}

QPixmap yesIcon(QSize size)
{
    return render(u":/artwork/yes.svg"_s, size);
}

QPixmap noIcon(QSize size)
{
    return render(u":/artwork/no.svg"_s, size);
}

QPixmap pictureIcon(QSize size)
{
    return render(u":/artwork/picture.svg"_s, size);
}

QPixmap searchIcon(QSize size)
{
    return render(u":/artwork/search.svg"_s, size);
}

QPixmap menuButton(QSize size)
{
    return render(u":/artwork/menu-button.svg"_s, size);
}

QPixmap logo(QSize bounds)
{
    const QString path = u":/artwork/logo.svg"_s;
    const QSize natural = naturalSize(path);
    if (natural.isEmpty())
        return {};
    // The natural size is scaled to fit the bounds with its proportions kept: 300 × 80 within 150
    // × 120 gives 150 × 40.
    return render(path, natural.scaled(bounds, Qt::KeepAspectRatio));
}

QIcon programIcon()
{
    QIcon icon;
    // One pixmap is drawn for each listed side, up to 256.
    for (const int side : { 16, 32, 48, 64, 128, 256 })
        icon.addPixmap(render(u":/artwork/icon.svg"_s, QSize(side, side)));
    return icon;
}

QString loadingGif()
{
    return u":/artwork/loading.gif"_s;
}

} // namespace Artwork

GifAnimator *loadingAnimation(QWidget *parent, const QString &name)
{
    auto *gif = new GifAnimator(parent);
    gif->setObjectName(name);
    // The widget's fixed size matches the GIF's 28 × 27 frames.
    gif->setFixedSize(28, 27);
    gif->setGifFile(Artwork::loadingGif());
    // The animator starts hidden; the caller decides when to show it.
    gif->setVisible(false);
    return gif;
}
