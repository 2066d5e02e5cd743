/*
 * Draws and drives a data grid on top of QTableView. A delegate paints data rows, group headers
 * and group footers by each column's declared kind. A horizontal header paints captions, sort
 * marks and per-column filter buttons, a vertical header marks the current row, a corner button
 * sits where the two meet, and a footer draws summary boxes under their columns. GridTable
 * installs the header, indicator and corner on itself, adds type-to-find on the focused column,
 * and turns clicks on check boxes and group marks into signals. The parts read the model as a
 * DataSetModel and its column table by logical column index.
 */
#include "platform/widgets/gridparts.h"

#include "platform/widgets/datasetmodel.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Inset between a cell's edge and its text, applied on both sides; size hints and the footer add
// twice this to widths.
constexpr int cellPadding = 4;
constexpr int checkBoxSize = 15;
constexpr int filterButtonSize = 12;

// A cell less its grid lines (the right and bottom pixel) and the rectangle its text goes in.
QRect cellArea(const QRect &cell)
{
    // The delegate draws the white grid lines on the right and bottom pixel, so contents stay in
    // the rest: a 100 × 22 cell leaves 99 × 21.
    return cell.adjusted(0, 0, -1, -1);
}

QRect textRectIn(const QRect &area)
{
    return area.adjusted(cellPadding, 0, -cellPadding, 0);
}

int firstVisibleColumn(const QHeaderView *header)
{
    // Walks visual order, so a moved column counts where the user sees it; -1 when every section
    // is hidden or there is none.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

// A small filled triangle pointing down (or right, or up) in `box`.
void drawTriangle(QPainter &painter, const QRectF &box, Qt::ArrowType direction,
                  const QColor &color)
{
    QPainterPath path;
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal cx = box.center().x(), cy = box.center().y();
    // Any other direction, DownArrow included, takes the default branch and points down.
    switch (direction) {
    case Qt::RightArrow:
        path.moveTo(l, t);
        path.lineTo(r, cy);
        path.lineTo(l, b);
        break;
    case Qt::UpArrow:
        path.moveTo(l, b);
        path.lineTo(cx, t);
        path.lineTo(r, b);
        break;
    default:
        path.moveTo(l, t);
        path.lineTo(r, t);
        path.lineTo(cx, b);
        break;
    }
    path.closeSubpath();
    // save/restore leave the caller's pen, brush and antialiasing as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

// `size` fitted into `area` keeping its proportions; never enlarged unless `enlarge`.
QRect fitInto(const QSizeF &size, const QRect &area, Qt::Alignment alignment, bool enlarge)
{
    if (size.isEmpty() || area.isEmpty())
        return {};
    QSizeF fitted = size;
    // A 32 × 32 icon in a 20 × 18 area is too tall and scales to 18 × 18. With enlarge, a 10 × 5
    // picture in 40 × 30 grows by the smaller factor 4 to 40 × 20.
    if (enlarge || size.width() > area.width() || size.height() > area.height())
        fitted = size.scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
    const QSize whole = fitted.toSize();
    return QStyle::alignedRect(Qt::LeftToRight, alignment | Qt::AlignVCenter, whole, area);
}

} // namespace

GridDelegate::GridDelegate(const GridLook &look, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_look(look)
{
}

// Keeps only the horizontal part of the alignment and always centres vertically. A centred
// 15-pixel box in a 60 × 22 cell lands at x 4 + (52 − 15) / 2 = 22, y 3.
QRect GridDelegate::checkBoxRect(const QRect &cell, Qt::Alignment alignment)
{
    return QStyle::alignedRect(
        Qt::LeftToRight, (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
        QSize(checkBoxSize, checkBoxSize), cell.adjusted(cellPadding, 0, -cellPadding, 0));
}

QRect GridDelegate::groupMarkRect(const QRect &cell)
{
    // A 10 × 10 square 6 pixels in from the cell's left, vertically centred; GridTable grows it by
    // 4 each way for hit testing.
    return QRect(cell.left() + 6, cell.center().y() - 5, 10, 10);
}

// Grid lines off, then padding on both sides: a 100-pixel cell leaves 91 pixels for text.
QRect GridDelegate::textRect(const QRect &cell)
{
    return textRectIn(cellArea(cell));
}

// With word wrap, the text fits when its wrapped bounding box fits the text rectangle both ways.
// Without it, the text fits when eliding at that width leaves it unchanged.
bool GridDelegate::textFits(const QFontMetrics &metrics, const QString &text, const QRect &cell,
                            bool wordWrap)
{
    const QRect rect = textRect(cell);
    if (wordWrap) {
        const QRect needed
            = metrics.boundingRect(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
        return needed.width() <= rect.width() && needed.height() <= rect.height();
    }
    return metrics.elidedText(text, Qt::ElideRight, rect.width()) == text;
}

int GridDelegate::widthForText(const QFontMetrics &metrics, const QString &text)
{
    const auto cellOf = [&metrics](int width) {
        return QRect(0, 0, width, metrics.height() + 2);
    };
    // The padding a cell costs is measured through textRect instead of restated, so it follows any
    // change there: 100 − 91 = 9.
    const int padding = 100 - textRect(cellOf(100)).width();
    int width = metrics.horizontalAdvance(text) + padding;
    // The advance is rounded to whole pixels, the elision compares the exact width: a text a
    // fraction wider than its rounded advance needs a pixel more.
    while (!textFits(metrics, text, cellOf(width), false))
        ++width;
    return width;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    // Cells of any other model are left unpainted.
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    if (!model)
        return;
    const auto kind = DataSetModel::RowKind(index.data(DataSetModel::RowKindRole).toInt());
    // Only data rows show as selected; group headers and footers keep their own colours.
    const bool selected
        = kind == DataSetModel::RowKind::Data && option.state.testFlag(QStyle::State_Selected);
    // Stripes count view rows, group rows included.
    QColor background = index.row() % 2 == 0 ? m_look.evenRow : m_look.oddRow;
    QColor foreground = m_look.text;
    if (kind == DataSetModel::RowKind::GroupHeader) {
        background = m_look.groupBackground;
    } else if (kind == DataSetModel::RowKind::GroupFooter) {
        background = m_look.footerBackground;
        foreground = m_look.footerText;
    } else if (selected) {
        background = m_look.selectionBackground;
        foreground = m_look.selectionText;
    }

    painter->save();
    painter->fillRect(option.rect, background);
    // The grid lines are each cell's right and bottom pixel, drawn before the clip narrows
    // painting to the rest.
    painter->setPen(m_look.gridLine);
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    const QRect area = cellArea(option.rect);
    // Keeps icons, custom drawing and wrapped text off the grid lines.
    painter->setClipRect(area);
    painter->setFont(option.font);
    painter->setPen(foreground);

    const GridColumn &def = model->columns()[std::size_t(index.column())];
    const QString text = index.data(Qt::DisplayRole).toString();
    switch (kind) {
    case DataSetModel::RowKind::GroupHeader: {
        const QRect mark = groupMarkRect(area);
        const bool expanded = model->isGroupExpanded(model->groupOfViewRow(index.row()));
        drawTriangle(*painter, mark, expanded ? Qt::DownArrow : Qt::RightArrow, foreground);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        // Header text starts 8 pixels past the mark: for a cell at x 0 the mark spans 6–15, so the
        // text starts at 23.
        const QRect textRect = area.adjusted(mark.right() - area.left() + 8, 0, -cellPadding, 0);
        painter->drawText(
            textRect, Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        break;
    }
    case DataSetModel::RowKind::GroupFooter: {
        // Footer text aligns like the column's data, so sums sit under their amounts.
        const QRect textRect = textRectIn(area);
        painter->drawText(
            textRect, effectiveAlignment(def) | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        break;
    }
    case DataSetModel::RowKind::Data:
        paintData(*painter, area, index, def, selected);
        break;
    }
    painter->restore();
}

// Icon, check-box, picture and drawn kinds paint and return; every other kind falls through to the
// text below.
void GridDelegate::paintData(QPainter &painter, const QRect &area, const QModelIndex &index,
                             const GridColumn &def, bool selected) const
{
    const Qt::Alignment alignment = effectiveAlignment(def);
    switch (def.kind) {
    case ColumnKind::StateIcon:
    case ColumnKind::YesNoIcon:
    case ColumnKind::PictureIcon: {
        const QPixmap icon = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!icon.isNull()) {
            // Never enlarged: an icon smaller than the cell keeps its size, and a larger one
            // shrinks into the cell less 2 pixels on each side.
            const QRect target = fitInto(icon.deviceIndependentSize(), area.adjusted(2, 2, -2, -2),
                                         alignment, false);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(target, icon);
        }
        return;
    }
    case ColumnKind::CheckBox: {
        const QRect box = checkBoxRect(area, alignment);
        // Only a value equal to Qt::Checked draws the tick; any other value, partial included,
        // draws an empty box.
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(checked ? m_look.headerBackground : QColor(130, 130, 130), 1));
        painter.setBrush(checked ? m_look.headerBackground : QColor(Qt::white));
        // The half-pixel inset puts the 1-pixel antialiased border on pixel centres.
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        if (checked) {
            QPen tick(Qt::white, 2);
            tick.setCapStyle(Qt::RoundCap);
            tick.setJoinStyle(Qt::RoundJoin);
            painter.setPen(tick);
            const QPointF o = box.topLeft();
            // Offsets within the 15-pixel box: from the left down to the bottom middle, then up to
            // the right.
            const QPointF points[]
                = { o + QPointF(3.5, 7.5), o + QPointF(6.5, 10.5), o + QPointF(11.5, 4.5) };
            painter.drawPolyline(points, 3);
        }
        return;
    }
    case ColumnKind::Picture: {
        const QImage image = index.data(Qt::DecorationRole).value<QImage>();
        if (!image.isNull()) {
            // Unlike icons, pictures are enlarged to fill the cell, keeping their proportions.
            const QRect target = fitInto(image.deviceIndependentSize(), area.adjusted(2, 2, -2, -2),
                                         alignment, true);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, image);
        }
        return;
    }
    case ColumnKind::Drawn:
        if (def.draw) {
            // paint returns early for any model that is not a DataSetModel, so the static cast
            // matches what it checked.
            const auto *model = static_cast<const DataSetModel *>(index.model());
            // The GridCell takes its row from DataRowRole, not from the view row, which also
            // counts group rows.
            def.draw(painter, area,
                     GridCell(*model, index.data(DataSetModel::DataRowRole).toInt(), selected));
        }
        return;
    default:
        break;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect textRect = textRectIn(area);
    // Wrapped text is drawn whole and only clipped; a single line is elided to fit.
    if (def.wordWrap) {
        painter.drawText(textRect, alignment | Qt::AlignVCenter | Qt::TextWordWrap, text);
    } else {
        painter.drawText(textRect, alignment | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}

// The width is what this cell needs. The height keeps the row's present height, or one font line
// while the row has none.
QSize GridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    if (!model)
        return {};
    const int height
        = option.rect.height() > 0 ? option.rect.height() : option.fontMetrics.height();
    const auto kind = DataSetModel::RowKind(index.data(DataSetModel::RowKindRole).toInt());
    if (kind == DataSetModel::RowKind::GroupHeader)
        return { 0, height }; // spans the row; must not widen its first column
    const GridColumn &def = model->columns()[std::size_t(index.column())];
    if (kind == DataSetModel::RowKind::Data) {
        switch (def.kind) {
        case ColumnKind::StateIcon:
        case ColumnKind::YesNoIcon:
        case ColumnKind::PictureIcon: {
            const QPixmap icon = index.data(Qt::DecorationRole).value<QPixmap>();
            // Icon width plus padding on both sides plus the grid line: a 16-pixel icon asks for
            // 25.
            return { int(icon.deviceIndependentSize().width()) + 2 * cellPadding + 1, height };
        }
        case ColumnKind::CheckBox:
            // 15 + 8 + 1 = 24 pixels.
            return { checkBoxSize + 2 * cellPadding + 1, height };
        case ColumnKind::Picture:
            return { index.data(Qt::DecorationRole).value<QImage>().width() + 5, height };
        case ColumnKind::Drawn:
            // Drawn cells ask for a fixed 100 pixels, whatever they paint.
            return { 100, height };
        default:
            break;
        }
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // Text kinds, and every cell of a group footer, ask for the width widthForText finds.
    return { widthForText(option.fontMetrics, text), height };
}

GridHeader::GridHeader(const GridLook &look, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_look(look)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumSectionSize(20);
    setFixedHeight(40);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Only resizes made while m_mouseDown is set (between a press and its release on the header,
    // or during a double click) are reported as the user's.
    connect(this, &QHeaderView::sectionResized, this, [this](int logicalIndex, int, int newSize) {
        if (m_mouseDown)
            Q_EMIT sectionResizedByUser(logicalIndex, newSize);
    });
}

void GridHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // The band goes on past the last column instead of the style's empty header.
    const int end = length() - offset();
    if (end < viewport()->width()) {
        QPainter painter(viewport());
        painter.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()),
                         m_look.headerBackground);
    }
}

void GridHeader::setFilterButtonsEnabled(bool enabled)
{
    m_filterButtons = enabled;
    viewport()->update();
}

QRect GridHeader::filterButtonIn(const QRect &section) const
{
    // A 12 × 12 square ending 4 pixels before the section's right edge, vertically centred: in a
    // section spanning x 0–99 it covers x 83–94.
    return QRect(section.right() - filterButtonSize - 4,
                 section.center().y() - filterButtonSize / 2, filterButtonSize, filterButtonSize);
}

QRect GridHeader::filterButtonRect(int logicalIndex) const
{
    // The empty rectangle contains no point, so press and release tests miss when buttons are off
    // or the section is out of range or hidden. This also covers the −1 that logicalIndexAt gives
    // past the last section.
    if (!m_filterButtons || logicalIndex < 0 || logicalIndex >= count()
        || isSectionHidden(logicalIndex))
        return {};
    return filterButtonIn(
        QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height()));
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, m_look.headerBackground);
    painter->setPen(m_look.gridLine);
    painter->drawLine(rect.topRight(), rect.bottomRight());

    QRect textRect = rect.adjusted(6, 2, -4, -2);
    // The caption gives up room to the button and ends 3 pixels before it.
    if (m_filterButtons) {
        const QRect button = filterButtonIn(rect);
        textRect.setRight(button.left() - 3);
        const auto *gridModel = qobject_cast<const DataSetModel *>(model());
        // A filtered column shows a filled badge with the triangle in header colour; any other
        // column shows a faint triangle.
        if (gridModel && gridModel->hasFilter(logicalIndex)) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_look.headerText);
            painter->drawRoundedRect(QRectF(button).adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
            drawTriangle(*painter, QRectF(button).adjusted(2, 3.5, -2, -3.5), Qt::DownArrow,
                         m_look.headerBackground);
        } else {
            QColor faint = m_look.headerText;
            faint.setAlpha(170);
            drawTriangle(*painter, QRectF(button).adjusted(2, 3.5, -2, -3.5), Qt::DownArrow, faint);
        }
    }
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        // The sort mark takes the last 8 pixels of the caption room and pushes the caption 3 more
        // pixels left; ascending points up.
        const QRectF mark(textRect.right() - 8, rect.center().y() - 3, 8, 6);
        drawTriangle(*painter, mark,
                     sortIndicatorOrder() == Qt::AscendingOrder ? Qt::UpArrow : Qt::DownArrow,
                     m_look.headerText);
        textRect.setRight(int(mark.left()) - 3);
    }

    const QString caption
        = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    painter->setFont(font());
    painter->setPen(m_look.headerText);
    const QFontMetrics metrics(font());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    // The caption wraps onto several lines when the wrapped text fits its area, which is 36 pixels
    // high on the fixed 40-pixel header. Otherwise it is drawn as one elided line.
    if (metrics.boundingRect(textRect, flags, caption).height() <= textRect.height()
        && metrics.boundingRect(textRect, flags, caption).width() <= textRect.width()) {
        painter->drawText(textRect, flags, caption);
    } else {
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(caption, Qt::ElideRight, textRect.width()));
    }
    painter->restore();
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QString caption
        = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    // The one-line caption plus the 6 + 4 margins paintSection leaves, plus 12 + 7 for a filter
    // button and 11 for a sort mark.
    int width = QFontMetrics(font()).horizontalAdvance(caption) + 10;
    if (m_filterButtons)
        width += filterButtonSize + 7;
    if (isSortIndicatorShown())
        width += 11;
    return { width, height() };
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    // A left press on a filter button is held for the release and never reaches QHeaderView, and
    // m_mouseDown stays off for it.
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        const int logical = logicalIndexAt(pos);
        if (filterButtonRect(logical).contains(pos)) {
            m_pressedButton = logical;
            event->accept();
            return;
        }
    }
    // Every other press counts as the user's until release, so dragging a section edge is reported
    // through sectionResizedByUser.
    m_mouseDown = true;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on a section's edge fits the section to its contents.
    m_mouseDown = true;
    QHeaderView::mouseDoubleClickEvent(event);
    m_mouseDown = false;
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedButton >= 0) {
        const int logical = m_pressedButton;
        m_pressedButton = -1;
        event->accept();
        // The click counts only when the release is still over the same button it was pressed on.
        if (filterButtonRect(logical).contains(event->position().toPoint()))
            Q_EMIT filterButtonClicked(logical);
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
    // Cleared after the base class has run, so resizes it makes during the release still count as
    // the user's.
    m_mouseDown = false;
}

GridIndicator::GridIndicator(const GridLook &look, QTableView *table)
    : QHeaderView(Qt::Vertical, table)
    , m_look(look)
    , m_table(table)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    // Rows default to 40 pixels and cannot be resized by dragging the indicator.
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(40);
    setFixedWidth(16);
}

void GridIndicator::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // Below the last row the indicator column is empty grid, not the style's header.
    const int end = length() - offset();
    if (end < viewport()->height()) {
        QPainter painter(viewport());
        painter.fillRect(QRect(0, end, viewport()->width(), viewport()->height() - end),
                         m_table->viewport()->palette().color(QPalette::Base));
    }
}

void GridIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, m_look.indicator);
    painter->setPen(m_look.indicator.lighter(130));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QModelIndex current = m_table->currentIndex();
    // The arrow marks the table's current row; currentChanged repaints the indicator so the arrow
    // follows.
    if (current.isValid() && current.row() == logicalIndex) {
        const QRectF mark(rect.center().x() - 3, rect.center().y() - 5, 7, 10);
        drawTriangle(*painter, mark, Qt::RightArrow, Qt::white);
    }
    painter->restore();
}

QSize GridIndicator::sectionSizeFromContents(int) const
{
    // Ignores contents: each row asks for the indicator's width and the default height.
    return { width(), defaultSectionSize() };
}

GridCorner::GridCorner(const GridLook &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(u"kolonSecimDugmesi"_s);
    setToolTip(u"Kolonlar"_s);
    setCursor(Qt::PointingHandCursor);
}

void GridCorner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_look.indicator);
    painter.setPen(QPen(m_look.headerText, 1));
    // Three 8-pixel lines, 3 pixels apart and centred: in a 16 × 40 corner they span x 4–12 at y
    // 17, 20 and 23.
    const int left = width() / 2 - 4;
    const int top = height() / 2 - 4;
    for (int i = 0; i < 3; ++i)
        painter.drawLine(left, top + 3 * i + 1, left + 8, top + 3 * i + 1);
}

void GridCorner::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left release inside the corner emits; releasing elsewhere cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

GridTable::GridTable(const GridLook &look, QWidget *parent)
    : QTableView(parent)
    , m_header(new GridHeader(look, this))
    , m_indicator(new GridIndicator(look, this))
    , m_corner(new GridCorner(look, this))
{
    setHorizontalHeader(m_header);
    setVerticalHeader(m_indicator);
    setCornerButtonEnabled(false);
    setShowGrid(false);
    // Nothing is edited through the view; check-box cells report clicks through checkBoxClicked
    // instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_searchTimer.setSingleShot(true);
    // Typed letters extend one search until 1.5 seconds pass without a key; the timeout then
    // clears it.
    m_searchTimer.setInterval(1500);
    connect(&m_searchTimer, &QTimer::timeout, this, &GridTable::resetIncrementalSearch);
}

DataSetModel *GridTable::gridModel() const
{
    return qobject_cast<DataSetModel *>(model());
}

void GridTable::setIncrementalSearchEnabled(bool enabled)
{
    m_searchEnabled = enabled;
    resetIncrementalSearch();
}

void GridTable::resetIncrementalSearch()
{
    m_search.clear();
    m_searchTimer.stop();
}

// QAbstractItemView calls this for typed text. The search only grows when the longer text still
// finds a row, yet the timer restarts either way. With "AB" matched, typing "X" where no row
// starts with "ABX" keeps "AB" and the current row.
void GridTable::keyboardSearch(const QString &search)
{
    if (!m_searchEnabled || search.isEmpty())
        return;
    const QString candidate = m_search + search;
    if (searchFor(candidate))
        m_search = candidate;
    m_searchTimer.start();
}

// The current cell's column, else the last column that was current, else the first visible one; −1
// when none is visible.
int GridTable::focusedColumn() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && !isColumnHidden(current.column()))
        return current.column();
    if (m_lastColumn >= 0 && m_lastColumn < m_header->count() && !isColumnHidden(m_lastColumn))
        return m_lastColumn;
    return firstVisibleColumn(m_header);
}

bool GridTable::searchFor(const QString &text)
{
    DataSetModel *gm = gridModel();
    const int column = focusedColumn();
    if (!gm || column < 0)
        return false;
    // The locale's upper case: under Turkish, "i" is "İ" and "ı" is "I".
    const QLocale locale;
    const QString needle = locale.toUpper(text);
    // Scans from the top each time, over data rows only, so the first match in view order wins.
    for (int row = 0; row < gm->rowCount(); ++row) {
        if (gm->rowKind(row) != DataSetModel::RowKind::Data)
            continue;
        const QModelIndex index = gm->index(row, column);
        if (locale.toUpper(index.data().toString()).startsWith(needle)) {
            setCurrentIndex(index);
            scrollTo(index);
            return true;
        }
    }
    return false;
}

void GridTable::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT enterPressed();
        return;
    case Qt::Key_Menu:
    case Qt::Key_F10:
        // The pop-up menu by keys, at the focused cell: the menu key, or Shift+F10.
        if (event->key() == Qt::Key_Menu || event->modifiers() == Qt::ShiftModifier) {
            event->accept();
            const QRect cell = visualRect(currentIndex());
            // In viewport coordinates, like a mouse request; with no current cell, the point (0,
            // 0) is sent.
            Q_EMIT customContextMenuRequested(cell.isValid() ? cell.center() : QPoint());
            return;
        }
        break;
    case Qt::Key_Backspace:
        if (m_searchEnabled && !m_search.isEmpty()) {
            // Shortens the search and looks again with what remains; an emptied search moves
            // nothing.
            m_search.chop(1);
            if (!m_search.isEmpty())
                searchFor(m_search);
            m_searchTimer.start();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Escape first clears a search in progress; only when there is none does it reach
        // QTableView.
        if (!m_search.isEmpty()) {
            resetIncrementalSearch();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Moving by keys ends the search, so the next letter starts a new one.
        resetIncrementalSearch();
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

QRect GridTable::checkBoxAt(const QModelIndex &index) const
{
    const DataSetModel *gm = gridModel();
    // An empty rectangle for anything but a check-box cell of a data row, so press and release
    // tests fail everywhere else.
    if (!gm || !index.isValid() || gm->rowKind(index.row()) != DataSetModel::RowKind::Data)
        return {};
    const GridColumn &def = gm->columns()[std::size_t(index.column())];
    if (def.kind != ColumnKind::CheckBox)
        return {};
    // The same cell-less-grid-lines rectangle and alignment paintData uses, so the hit area is the
    // painted box.
    return GridDelegate::checkBoxRect(visualRect(index).adjusted(0, 0, -1, -1),
                                      effectiveAlignment(def));
}

void GridTable::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // A press is kept only when it lands on a check box; any other press forgets an earlier one.
    m_pressedCheckBox = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && checkBoxAt(index).contains(pos))
        m_pressedCheckBox = index;
    const DataSetModel *gm = gridModel();
    // The hit area is the painted mark grown by 4 pixels each way, an 18 × 18 square.
    const bool groupMark = event->button() == Qt::LeftButton && gm && index.isValid()
        && gm->rowKind(index.row()) == DataSetModel::RowKind::GroupHeader
        && GridDelegate::groupMarkRect(visualRect(index)).adjusted(-4, -4, 4, 4).contains(pos);
    QTableView::mousePressEvent(event);
    if (groupMark)
        Q_EMIT groupMarkClicked(index.row());
}

void GridTable::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (!m_pressedCheckBox.isValid())
        return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // The release must land in the same cell as the press and inside its box; pressing one box and
    // releasing on another emits nothing.
    const bool same = index == QModelIndex(m_pressedCheckBox);
    m_pressedCheckBox = QPersistentModelIndex();
    if (same && checkBoxAt(index).contains(pos))
        Q_EMIT checkBoxClicked(index);
}

void GridTable::updateGeometries()
{
    QTableView::updateGeometries();
    // The corner covers the square where indicator and header meet, inside the frame; hiding
    // either one hides it.
    const int width = m_indicator->isHidden() ? 0 : m_indicator->width();
    const int height = m_header->isHidden() ? 0 : m_header->height();
    m_corner->setGeometry(frameWidth(), frameWidth(), width, height);
    m_corner->setVisible(width > 0 && height > 0);
    // Kept above the headers and viewport it overlaps.
    m_corner->raise();
}

void GridTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_lastColumn = current.column();
    m_indicator->viewport()->update();
}

GridFooter::GridFooter(const GridLook &look, GridTable *table, DataSetModel *model, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_table(table)
    , m_model(model)
{
    setObjectName(u"altBilgi"_s);
}

void GridFooter::setSummaries(std::vector<GridSummary> summaries)
{
    m_summaries = std::move(summaries);
    invalidate();
}

void GridFooter::invalidate()
{
    // Summaries are recomputed lazily, on the next paint or text query.
    m_dirty = true;
    update();
}

void GridFooter::compute() const
{
    // One empty slot per model column. This const method refills the cache and clears m_dirty,
    // which the language allows only for members declared mutable.
    m_texts.assign(std::size_t(m_model->columnCount()), QString());
    for (const GridSummary &summary : m_summaries) {
        // An empty field puts the summary under the first visible column in display order; a
        // negative column is skipped.
        const int column = summary.field.isEmpty() ? firstVisibleColumn(m_table->header())
                                                   : m_model->columnOf(summary.field);
        if (column < 0)
            continue;
        QString &text = m_texts[std::size_t(column)];
        const QString value = m_model->summaryText(summary, m_model->shownSourceRows());
        // Summaries under one column share its box, joined by two spaces: "12" and "Toplam: 340"
        // become "12  Toplam: 340".
        text = text.isEmpty() ? value : text + u"  "_s + value;
    }
    m_dirty = false;
}

QString GridFooter::textOf(int column) const
{
    if (m_dirty)
        compute();
    // Out-of-range columns read as empty.
    return column >= 0 && column < int(m_texts.size()) ? m_texts[std::size_t(column)] : QString();
}

QSize GridFooter::sizeHint() const
{
    // One text line plus 14 pixels; the boxes sit 3 pixels in from the top and bottom.
    return { 100, fontMetrics().height() + 14 };
}

int GridFooter::neededWidth(int column) const
{
    const QString text = textOf(column);
    // 0 when the column has no summary text.
    return text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + 2 * cellPadding + 4;
}

void GridFooter::paintEvent(QPaintEvent *)
{
    if (m_dirty)
        compute();
    QPainter painter(this);
    painter.fillRect(rect(), m_look.footerBackground);
    painter.setPen(m_look.footerBackground.darker(115));
    painter.drawLine(0, 0, width(), 0);

    const QWidget *viewport = m_table->viewport();
    // The viewport's left edge in the footer's own coordinates, mapped through the footer's
    // parent; adding a section's viewport position then gives that column's x here.
    const int originX = viewport->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    // Boxes of columns scrolled out of view are cut at the viewport's edges.
    painter.setClipRect(QRect(originX, 0, viewport->width(), height()));
    const QHeaderView *header = m_table->header();
    // A sum wider than its column takes room from the empty footer cells on its left; the
    // right edge of the last box drawn is as far as it may go.
    int leftLimit = originX - 1;
    // Left to right in visual order, so leftLimit holds the right edge of the nearest box on this
    // one's left.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column < 0 || column >= int(m_texts.size()))
            continue;
        const QString &text = m_texts[std::size_t(column)];
        if (text.isEmpty() || header->isSectionHidden(column))
            continue;
        // The section less 1 pixel on the left and 2 on the right, 3 pixels in from top and
        // bottom.
        QRect cell(originX + header->sectionViewportPosition(column) + 1, 3,
                   header->sectionSize(column) - 3, height() - 6);
        const int needed = fontMetrics().horizontalAdvance(text) + 2 * cellPadding + 2;
        if (cell.width() < needed)
            cell.setLeft(std::max(leftLimit + 3, cell.right() + 1 - needed));
        leftLimit = cell.right();
        painter.setPen(m_look.footerBackground.darker(125));
        painter.setBrush(Qt::white);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(m_look.footerText);
        const QRect textRect = cell.adjusted(cellPadding, 0, -cellPadding, 0);
        const GridColumn &def = m_model->columns()[std::size_t(column)];
        // Aligned like the column's data, and still elided when even the widened box cannot hold
        // the text.
        painter.drawText(textRect, effectiveAlignment(def) | Qt::AlignVCenter,
                         fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}
