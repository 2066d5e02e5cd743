#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

// A line of items that scrolls from right to left while it is active: the items follow each other
// with the item spacing between them, and when the last has left the control the first comes in
// again from the right. An HTML item is drawn as simple formatted text in the control's font and
// colours, vertically centred; it loads no pictures or other resources named in its markup. An
// owner-drawn item scrolls the bitmap its draw handler gives when the marquee starts.
//
// Scrolling costs little: the control moves what is already on screen by one pixel and draws only
// the column that comes in, from pictures of the items made once, in pieces, so that even a very
// long text stays cheap. The marquees that move share one clock, which runs only while one of them
// is active, visible and has something to show; a minimised window's marquees do not draw.
class Marquee : public QWidget
{
    Q_OBJECT

public:
    using DrawItem = std::function<void(int index, QPixmap &bitmap)>;

    explicit Marquee(QWidget *parent = nullptr);
    ~Marquee() override;

    void addHtmlItem(const QString &html);
    void addOwnerDrawnItem();
    void clearItems();
    int count() const { return int(m_items.size()); }
    // An HTML item's text as it was added; empty for an owner-drawn item.
    QString itemText(int index) const;

    void setDrawItemHandler(DrawItem handler) { m_drawItem = std::move(handler); }
    void setItemSpacing(int pixels);
    int itemSpacing() const { return m_spacing; }
    // Steps are whole pixels, 30 a second: the speed is rounded to a multiple of 30 (at least 1
    // pixel a step).
    void setSpeed(int pixelsPerSecond);
    int speed() const { return m_speed; }

    // Starting lays the items out again (asking the owner-drawn ones for their bitmaps) and
    // scrolls them in from the right edge.
    void start();
    void stop();
    bool isActive() const { return m_active; }
    // Whether the control is moving right now: active, shown and with something to show.
    bool isScrolling() const;

    // Where the first item's left edge is now, in the control's coordinates.
    int position() const { return m_position; }
    // The width of all items with their spacing.
    int lineWidth() const { return m_lineWidth; }
    // Moves the line by `pixels` to the left as time does, wrapping round at the end.
    void advance(int pixels);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Item
    {
        QString html;
        bool ownerDrawn = false;
        std::unique_ptr<QTextDocument> document;
        QPixmap bitmap;
        int x = 0; // from the line's start
        int width = 0;
        int height = 0;
    };

    void layoutItems();
    void updateTimer();
    QPixmap tile(int itemIndex, int tileIndex);
    void dropHiddenTiles();

    std::vector<Item> m_items;
    // Pictures of pieces of the HTML items, made when they come into view and dropped when they
    // have left it; keyed by item and piece.
    QHash<quint64, QPixmap> m_tiles;
    DrawItem m_drawItem;
    int m_spacing = 5;
    int m_speed = 60;
    int m_position = 0;
    int m_lineWidth = 0;
    bool m_active = false;
};
