#include "platform/widgets/marquee.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTimerEvent>

#include <cmath>

namespace {

// Pieces of a text are this wide: a few of them cover the screen, and a text of any length costs
// only the pieces in view.
constexpr int TileWidth = 512;

// Markup that comes from the server names no file or address the program should open: a picture
// it names is drawn as one transparent pixel. (Given no picture at all, the text layout would read
// the named file itself.)
class HtmlLine : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        if (type != QTextDocument::ImageResource)
            return {};
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
};

// 30 steps a second look smooth for a line of text, and every step costs a drawing on screen: at
// 60 pixels a second two pixels a step cost half as much as one pixel at twice the rate.
constexpr int FrameMs = 33;

// One clock for every marquee that moves: all of them step in the same turn of the event loop and
// so reach the screen in one drawing, not one each.
class Ticker : public QObject
{
public:
    static Ticker &instance()
    {
        static Ticker ticker;
        return ticker;
    }

    void add(Marquee *marquee)
    {
        if (!m_marquees.contains(marquee))
            m_marquees.append(marquee);
        if (!m_timer.isActive())
            m_timer.start(FrameMs, Qt::PreciseTimer, this);
    }

    void remove(Marquee *marquee)
    {
        m_marquees.removeOne(marquee);
        if (m_marquees.isEmpty())
            m_timer.stop();
    }

    bool contains(const Marquee *marquee) const
    {
        return m_marquees.contains(const_cast<Marquee *>(marquee));
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return;
        const QList<Marquee *> marquees = m_marquees;
        for (Marquee *marquee : marquees) {
            if (!marquee->window()->isMinimized())
                marquee->advance(qMax(1, qRound(marquee->speed() * FrameMs / 1000.0)));
        }
    }

private:
    QList<Marquee *> m_marquees;
    QBasicTimer m_timer;
};

quint64 tileKey(int itemIndex, int tileIndex)
{
    return (quint64(quint32(itemIndex)) << 32) | quint32(tileIndex);
}

} // namespace

Marquee::Marquee(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel is painted here, so scrolling may move the picture on screen and repaint only
    // the column that comes in.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Marquee::~Marquee()
{
    Ticker::instance().remove(this);
}

bool Marquee::isScrolling() const
{
    return Ticker::instance().contains(this);
}

void Marquee::addHtmlItem(const QString &html)
{
    Item item;
    item.html = html;
    m_items.push_back(std::move(item));
    layoutItems();
}

void Marquee::addOwnerDrawnItem()
{
    Item item;
    item.ownerDrawn = true;
    m_items.push_back(std::move(item));
    layoutItems();
}

void Marquee::clearItems()
{
    m_items.clear();
    layoutItems();
}

QString Marquee::itemText(int index) const
{
    return index >= 0 && index < count() ? m_items[std::size_t(index)].html : QString();
}

void Marquee::setItemSpacing(int pixels)
{
    m_spacing = qMax(0, pixels);
    layoutItems();
}

void Marquee::setSpeed(int pixelsPerSecond)
{
    m_speed = qBound(1, pixelsPerSecond, 1000);
}

void Marquee::start()
{
    m_active = true;
    layoutItems();
    m_position = width();
    update();
    updateTimer();
}

void Marquee::stop()
{
    m_active = false;
    updateTimer();
}

void Marquee::advance(int pixels)
{
    if (m_lineWidth <= 0 || pixels <= 0)
        return;
    m_position -= pixels;
    if (m_position + m_lineWidth <= 0) {
        m_position = width();
        update();
    } else {
        scroll(-pixels, 0);
    }
    dropHiddenTiles();
}

QSize Marquee::sizeHint() const
{
    int tallest = fontMetrics().height();
    for (const Item &item : m_items)
        tallest = qMax(tallest, item.height);
    return QSize(200, tallest);
}

void Marquee::layoutItems()
{
    m_tiles.clear();
    int x = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item &item = m_items[i];
        if (item.ownerDrawn) {
            item.bitmap = QPixmap();
            if (m_drawItem)
                m_drawItem(int(i), item.bitmap);
            const QSizeF size = item.bitmap.deviceIndependentSize();
            item.width = int(std::ceil(size.width()));
            item.height = int(std::ceil(size.height()));
        } else {
            if (!item.document) {
                item.document = std::make_unique<HtmlLine>();
                item.document->setDocumentMargin(0);
                item.document->setHtml(item.html);
            }
            item.document->setDefaultFont(font());
            const QSizeF size = item.document->size();
            item.width = int(std::ceil(size.width()));
            item.height = int(std::ceil(size.height()));
        }
        item.x = x;
        x += item.width + m_spacing;
    }
    m_lineWidth = m_items.empty() ? 0 : x - m_spacing;
    update();
    updateTimer();
}

void Marquee::updateTimer()
{
    if (m_active && isVisible() && m_lineWidth > 0)
        Ticker::instance().add(this);
    else
        Ticker::instance().remove(this);
}

QPixmap Marquee::tile(int itemIndex, int tileIndex)
{
    const quint64 key = tileKey(itemIndex, tileIndex);
    if (const auto found = m_tiles.constFind(key); found != m_tiles.cend())
        return *found;

    const Item &item = m_items[std::size_t(itemIndex)];
    const QRect area(tileIndex * TileWidth, 0, qMin(TileWidth, item.width - tileIndex * TileWidth),
                     qMin(item.height, height()));
    if (area.isEmpty())
        return {};
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(area.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(palette().color(backgroundRole()));
    {
        QPainter painter(&pixmap);
        painter.translate(-area.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.clip = area;
        painter.setClipRect(area);
        item.document->documentLayout()->draw(&painter, context);
    }
    m_tiles.insert(key, pixmap);
    return pixmap;
}

void Marquee::dropHiddenTiles()
{
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        const Item &item = m_items[std::size_t(it.key() >> 32)];
        const int left = m_position + item.x + int(quint32(it.key())) * TileWidth;
        if (left + TileWidth <= 0 || left >= width())
            it = m_tiles.erase(it);
        else
            ++it;
    }
}

void Marquee::paintEvent(QPaintEvent *event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    painter.fillRect(area, palette().brush(backgroundRole()));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        const int left = m_position + item.x;
        if (left + item.width <= area.left() || left > area.right())
            continue;
        const int top = qMax(0, (height() - item.height) / 2);
        if (item.ownerDrawn) {
            painter.drawPixmap(left, top, item.bitmap);
            continue;
        }
        const int first = qMax(0, area.left() - left) / TileWidth;
        const int last = (qMin(area.right(), left + item.width - 1) - left) / TileWidth;
        for (int t = first; t <= last; ++t)
            painter.drawPixmap(left + t * TileWidth, top, tile(int(i), t));
    }
}

void Marquee::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void Marquee::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void Marquee::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_tiles.clear(); // their height follows the control's
}

void Marquee::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        layoutItems();
}
