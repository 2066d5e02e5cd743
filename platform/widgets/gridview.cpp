/*
 * GridView joins a DataSetModel it owns to a GridTable (with its header, indicator and corner) and
 * a GridFooter, and the constructor wires the model's signals so that spans, the current row,
 * footer texts and proportional widths follow each reset, insertion, removal and cursor move. The
 * current row travels both ways: a dataset cursor move reaches the table through followCursor, and
 * a user's move of the current index reaches the dataset through onCurrentChanged, which
 * m_modelChanging holds back while the model is changing. Column widths come either from bestFit
 * or from the proportional layout started by KolonlariOranla, which reads a per-column cache of
 * text widths keyed on the model's content generation and the table font, and takes from text
 * columns the pixels that amount columns need. Most public methods take a field name and resolve
 * it with columnOf; several return early or give a neutral value for an unknown field, while
 * others pass the -1 on to the model.
 */
#include "platform/widgets/gridview.h"

#include "platform/core/error.h"
#include "platform/widgets/application.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gridparts.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The first entry of every filter popup; choosing it (list row 0) clears the column's filter
// instead of setting one.
const QString allValuesText = u"(Tümü)"_s;
// Shown in place of a filter value whose text is empty; the list item still carries the value
// itself in Qt::UserRole.
const QString blankValueText = u"(Boş)"_s;

// Part of the unit that KolonlariOranla leaves for the indicator column and the frame.
constexpr int proportionalReserve = 30;
// A text column giving room to the numbers keeps this many average characters.
constexpr int textColumnMinimumChars = 8;
// Of a column's distinct texts, this many of the widest by estimate are measured whole; the
// others get the room of their estimate and this much for kerning.
constexpr std::size_t textsMeasuredWhole = 64;
// Added to the widest left-out estimate in textWidthNeeded before it is rounded up.
constexpr qreal kerningRoom = 2;

// The kinds whose cells are drawn as text: bestFit measures their texts itself, and cellTextFits
// treats every other kind as always fitting.
bool showsText(ColumnKind kind)
{
    return kind == ColumnKind::Text || kind == ColumnKind::Number || kind == ColumnKind::Money
        || kind == ColumnKind::Date;
}

// The rows of a column whose texts can be the widest. A number with more integer digits is a
// longer text in every format, so of a column of numbers only the rows with the most digits are
// looked at, with the negative ones a digit shorter (they carry a sign) and the first zero and
// empty cell (whose texts a format may spell out); of equal values and dates, only the first.
std::vector<int> rowsThatMayBeWidest(const DataSetModel &model, int column)
{
    const int rows = model.sourceRowCount();
    const ColumnKind kind = model.columns()[std::size_t(column)].kind;
    std::vector<int> result;
    // Text columns, and any kind not listed here, get every source row from 0 to rows - 1.
    if (kind != ColumnKind::Number && kind != ColumnKind::Money && kind != ColumnKind::Date) {
        result.resize(std::size_t(rows));
        std::iota(result.begin(), result.end(), 0);
        return result;
    }
    // A distinct finite value, with its row and its count of integer digits.
    struct Value
    {
        int row;
        double value;
        int digits;
    };
    std::vector<Value> values;
    // Keyed on the double, so for dates it is the Julian day or the milliseconds that must match
    // for a row to be skipped.
    QSet<double> seen;
    bool emptySeen = false;
    int mostDigits = 0;
    for (int row = 0; row < rows; ++row) {
        const QVariant raw = model.rawValue(row, column);
        bool ok = false;
        double value = 0;
        if (raw.typeId() == QMetaType::QDate)
            value = double(raw.toDate().toJulianDay()), ok = true;
        else if (raw.typeId() == QMetaType::QDateTime)
            value = double(raw.toDateTime().toMSecsSinceEpoch()), ok = true;
        else if (!raw.isNull())
            value = raw.toDouble(&ok);
        // Every non-null value that does not convert, and every infinite or NaN one, stays a
        // candidate; of the null cells only the first is kept, since std::exchange returns whether
        // one was seen before.
        if (!ok || !std::isfinite(value)) {
            if (raw.isNull() && std::exchange(emptySeen, true))
                continue;
            result.push_back(row);
            continue;
        }
        if (seen.contains(value))
            continue;
        seen.insert(value);
        // Rounding can add a digit (999.996 shows as 1.000,00): counted from one more.
        const int digits
            = kind == ColumnKind::Date ? 0 : int(std::floor(std::log10(std::fabs(value) + 1))) + 1;
        mostDigits = std::max(mostDigits, digits);
        values.push_back({ row, value, digits });
    }
    bool zeroSeen = false;
    // Rows pushed above for empty or unconvertible cells come first in the result, so it is not in
    // row order; callers only iterate it.
    for (const Value &v : values) {
        if (v.digits >= mostDigits || (v.value < 0 && v.digits >= mostDigits - 1)
            || (v.value == 0 && !std::exchange(zeroSeen, true)))
            result.push_back(v.row);
    }
    return result;
}

// A text column that can give width to the amount columns: its tag weighs its share, room is what
// it may still give above the text minimum, and taken is what it has given so far.
struct Donor
{
    int column;
    int tag;
    int room; // pixels above its minimum
    int taken = 0;
};

// Takes `amount` pixels from the donors in proportion to their tags, none giving more than its
// room: a donor short of its share gives all it has and the others share the rest. What nobody
// can give is not taken.
void takeInProportion(std::vector<Donor> &donors, int amount)
{
    // Only donors with room left and a positive tag take part; the others end with taken at 0.
    std::vector<Donor *> open;
    for (Donor &donor : donors) {
        if (donor.room > 0 && donor.tag > 0)
            open.push_back(&donor);
    }
    // Each pass either drains every donor whose share reaches its room and tries again with the
    // rest, or splits what is left among donors that can all afford their share, which ends the
    // loop.
    while (amount > 0 && !open.empty()) {
        qint64 tags = 0;
        for (const Donor *donor : open)
            tags += donor->tag;
        const auto shortOfShare = [&](const Donor *donor) {
            // Compares room / tags with amount / tag by cross-multiplying in 64 bits, so no
            // division rounds and a share equal to the room counts as short. Example: amount 30,
            // tags 3 and 1 (sum 4), rooms 10 and 50: 10 * 4 = 40 <= 30 * 3 = 90, so the first
            // donor gives all 10 and the second is left with 20.
            return qint64(donor->room) * tags <= qint64(amount) * donor->tag;
        };
        if (std::any_of(open.begin(), open.end(), shortOfShare)) {
            int given = 0;
            for (Donor *donor : open) {
                if (shortOfShare(donor)) {
                    donor->taken += donor->room;
                    given += donor->room;
                    donor->room = 0;
                }
            }
            amount -= given;
            std::erase_if(open, [](const Donor *donor) { return donor->room == 0; });
            continue;
        }
        // Every share is below its donor's room: shares rounded down, and the pixels rounding
        // left over one each from the largest tags, which all have a pixel to spare.
        int given = 0;
        for (Donor *donor : open) {
            // Example: amount 10 over tags 2, 1 and 1 (sum 4) gives shares 5, 2 and 2; the one
            // pixel left over goes to the tag-2 donor after the sort below.
            const int share = int(qint64(amount) * donor->tag / tags);
            donor->taken += share;
            donor->room -= share;
            given += share;
        }
        // Stable, so donors of equal tag take the leftover pixels in column order, the order in
        // which they were pushed.
        std::stable_sort(open.begin(), open.end(),
                         [](const Donor *a, const Donor *b) { return a->tag > b->tag; });
        for (Donor *donor : open) {
            if (given == amount)
                break;
            if (donor->room > 0) {
                ++donor->taken;
                --donor->room;
                ++given;
            }
        }
        amount -= given;
        // Drained donors leave the pass; after a split, given equals amount, so amount is 0 here
        // and the loop stops.
        std::erase_if(open, [](const Donor *donor) { return donor->room == 0; });
    }
}

} // namespace

GridView::GridView(QWidget *parent)
    : QWidget(parent)
    , m_model(std::make_unique<DataSetModel>())
    , m_table(new GridTable(m_look, this))
    , m_footer(new GridFooter(m_look, m_table, m_model.get(), this))
{
    m_table->setObjectName(u"tablo"_s);
    // The delegate holds m_look by reference, so a later setLook only needs a repaint, not a new
    // delegate.
    m_table->setItemDelegate(new GridDelegate(m_look, m_table));
    m_table->setModel(m_model.get());
    m_table->verticalHeader()->setDefaultSectionSize(40);
    // Sorting starts on, with no sort indicator, so rows keep the dataset order until a header is
    // clicked.
    setSortingEnabled(true);
    setFocusProxy(m_table);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footer);

    DataSetModel *model = m_model.get();
    // m_modelChanging brackets each reset, insertion and removal; onCurrentChanged reads it so
    // that the table's own index moves during the change do not move the dataset cursor.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_modelChanging = true; });
    // After a reset the group-header spans are rebuilt and the current index goes to the dataset
    // cursor; during a filter change, or when no data source is set, the first data row stands in
    // when the cursor row has no view row.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_modelChanging = false;
        applySpans();
        followCursor(m_model->dataSource() ? m_model->cursorRow() : -1,
                     m_filterChanging || !m_model->dataSource());
        m_footer->invalidate();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this] { m_modelChanging = true; });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { m_modelChanging = true; });
    // For bound rows the current index stays wherever the table left it, and only the reported
    // current row is brought up to date.
    auto rowsDone = [this] {
        m_modelChanging = false;
        m_footer->invalidate();
        const QModelIndex current = m_table->currentIndex();
        // Unbound rows have no cursor to follow: the first row becomes current.
        if (!current.isValid() && !m_model->dataSource())
            followCursor(-1, true);
        else
            noteCurrentRow(current.isValid() ? m_model->sourceRowAt(current.row()) : -1);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsDone);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsDone);
    // Edited cells can change the sums, so the footer texts are computed again on the next paint.
    connect(model, &QAbstractItemModel::dataChanged, m_footer, &GridFooter::invalidate);
    // The proportional layout follows the rows, whose texts may need more room.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { reapplyProportionalLayout(); });
    // A changed source row can only widen the cached text widths; the proportional layout, if one
    // is in force, is then laid out again with them.
    connect(model, &DataSetModel::sourceRowChanged, this, [this](int row) {
        growTextWidths(row);
        reapplyProportionalLayout();
    });
    connect(model, &DataSetModel::cursorMoved, this, [this](int row) { followCursor(row, false); });

    // The selection model is the one the table made for the model set above; the connection is
    // tied to it.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onCurrentChanged(current); });
    // A data row is reported by its source row, a group header toggles its group, and a group
    // footer does nothing.
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        switch (m_model->rowKind(index.row())) {
        case DataSetModel::RowKind::Data:
            Q_EMIT rowDoubleClicked(m_model->sourceRowAt(index.row()));
            break;
        case DataSetModel::RowKind::GroupHeader: {
            const int group = m_model->groupOfViewRow(index.row());
            m_model->setGroupExpanded(group, !m_model->isGroupExpanded(group));
            break;
        }
        case DataSetModel::RowKind::GroupFooter:
            break;
        }
    });
    connect(m_table, &GridTable::groupMarkClicked, this, [this](int viewRow) {
        const int group = m_model->groupOfViewRow(viewRow);
        m_model->setGroupExpanded(group, !m_model->isGroupExpanded(group));
    });
    connect(m_table, &GridTable::enterPressed, this, [this] { Q_EMIT enterPressed(currentRow()); });
    // The view row and column are turned into the source row and the column's field before the
    // signal leaves the grid.
    connect(m_table, &GridTable::checkBoxClicked, this, [this](const QModelIndex &index) {
        Q_EMIT checkBoxClicked(m_model->sourceRowAt(index.row()),
                               m_model->columns()[std::size_t(index.column())].field);
    });

    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on a data row first makes that row current; on a group row or empty space the
    // row reported is -1. The position arrives in viewport coordinates and is mapped to global
    // ones from there.
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_table->indexAt(pos);
        int row = -1;
        if (index.isValid() && m_model->rowKind(index.row()) == DataSetModel::RowKind::Data) {
            m_table->setCurrentIndex(index);
            row = m_model->sourceRowAt(index.row());
        }
        Q_EMIT contextMenuRequested(row, m_table->viewport()->mapToGlobal(pos));
    });

    GridHeader *header = m_table->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](const QPoint &pos) { showColumnChooser(header->mapToGlobal(pos)); });
    connect(m_table->corner(), &GridCorner::clicked, this, [this] {
        showColumnChooser(m_table->corner()->mapToGlobal(m_table->corner()->rect().bottomLeft()));
    });
    // Only while a proportional layout is in force, and not while applyProportionalLayout sets
    // widths itself, does a user resize pin the column; pinned columns keep their width on later
    // layouts, and a width of 0 is never pinned.
    connect(header, &GridHeader::sectionResizedByUser, this, [this](int column, int width) {
        if (m_proportionalWidth >= 0 && m_applyingWidths == 0 && width > 0)
            m_pinnedWidths[column] = width;
    });
    connect(header, &GridHeader::filterButtonClicked, this,
            [this](int column) { showFilterPopup(m_model->columns()[std::size_t(column)].field); });
    // Width, geometry and scroll changes only move the footer's column rectangles, so a repaint is
    // enough; a moved section calls invalidate instead.
    auto repaintFooter = [this] {
        m_footer->update();
    };
    connect(header, &QHeaderView::sectionResized, m_footer, repaintFooter);
    connect(header, &QHeaderView::sectionMoved, m_footer, [this] { m_footer->invalidate(); });
    connect(header, &QHeaderView::geometriesChanged, m_footer, repaintFooter);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, repaintFooter);
}

GridView::~GridView()
{
    // The table and the footer go while this is still a GridView: the table's header emits
    // signals as it is torn down, and their handlers reach into this object.
    delete m_table;
    delete m_footer;
}

int GridView::columnOf(const QString &field) const
{
    return m_model->columnOf(field);
}

// A new column set drops any proportional layout and its pinned widths, clears the sort indicator
// and starts each column at 60 px per tag with at least 40: tag 0 gives 40, tag 1 gives 60, tag 3
// gives 180.
void GridView::setColumns(std::span<const GridColumn> columns)
{
    m_proportionalWidth = -1;
    m_pinnedWidths.clear();
    m_model->setColumns(columns);
    m_table->header()->setSortIndicator(-1, Qt::AscendingOrder);
    for (int c = 0; c < int(columns.size()); ++c) {
        const GridColumn &def = columns[std::size_t(c)];
        m_table->setColumnHidden(c, !def.shown);
        m_table->setColumnWidth(c, std::max(40, def.tag * 60));
    }
    m_footer->invalidate();
}

int GridView::columnCount() const
{
    return m_model->columnCount();
}

bool GridView::hasColumn(const QString &field) const
{
    return columnOf(field) >= 0;
}

QString GridView::columnCaption(const QString &field) const
{
    return m_model->caption(columnOf(field));
}

void GridView::setColumnCaption(const QString &field, const QString &caption)
{
    m_model->setCaption(columnOf(field), caption);
}

bool GridView::isColumnShown(const QString &field) const
{
    const int column = columnOf(field);
    return column >= 0 && !m_table->isColumnHidden(column);
}

// Both the model's shown flag and the table's hidden state change together; an unknown field is
// ignored.
void GridView::setColumnShown(const QString &field, bool shown)
{
    const int column = columnOf(field);
    if (column < 0)
        return;
    m_model->setShown(column, shown);
    m_table->setColumnHidden(column, !shown);
    // An amount shown through the column chooser gets its room at once; the other widths stay
    // until the window lays the grid out again.
    if (shown && m_proportionalWidth >= 0
        && keepsTextWhole(m_model->columns()[std::size_t(column)]))
        m_table->setColumnWidth(column,
                                std::max(m_table->columnWidth(column), textWidthNeeded(column)));
    m_footer->invalidate();
}

bool GridView::isColumnCustomizable(const QString &field) const
{
    const int column = columnOf(field);
    return column >= 0 && m_model->columns()[std::size_t(column)].customizable;
}

void GridView::setColumnCustomizable(const QString &field, bool customizable)
{
    m_model->setCustomizable(columnOf(field), customizable);
}

int GridView::columnWidth(const QString &field) const
{
    const int column = columnOf(field);
    return column >= 0 ? m_table->columnWidth(column) : 0;
}

// Under a proportional layout a width set from code is pinned just like a user's resize, so later
// layouts keep it.
void GridView::setColumnWidth(const QString &field, int width)
{
    const int column = columnOf(field);
    if (column < 0)
        return;
    m_table->setColumnWidth(column, width);
    if (m_proportionalWidth >= 0)
        m_pinnedWidths[column] = width;
}

// In visual order, as the user has arranged the sections, not in model order; hidden sections are
// left out.
QStringList GridView::shownFields() const
{
    QStringList fields;
    const QHeaderView *header = m_table->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            fields.append(m_model->columns()[std::size_t(column)].field);
    }
    return fields;
}

void GridView::setDataSource(DataSource *source)
{
    m_model->setDataSource(source);
}

DataSource *GridView::dataSource() const
{
    return m_model->dataSource();
}

void GridView::clearRows()
{
    m_model->clearRows();
}

int GridView::appendRow()
{
    return m_model->appendRow();
}

void GridView::setCellValue(int row, const QString &field, const QVariant &value)
{
    m_model->setUnboundValue(row, columnOf(field), value);
}

QVariant GridView::cellValue(int row, const QString &field) const
{
    return m_model->fieldValue(row, field);
}

// The size of shownSourceRows, not the model's row count, so the group header and footer rows
// among the view rows are not counted.
int GridView::rowCount() const
{
    return int(m_model->shownSourceRows().size());
}

int GridView::currentRow() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_model->sourceRowAt(current.row()) : -1;
}

// A source row with no view row is ignored; the focused column is kept, or column 0 when there is
// none.
void GridView::setCurrentRow(int row)
{
    const int viewRow = m_model->viewRowOf(row);
    if (viewRow < 0)
        return;
    const int column = std::max(0, m_table->focusedColumn());
    m_table->setCurrentIndex(m_model->index(viewRow, column));
    m_table->scrollTo(m_model->index(viewRow, column));
}

QString GridView::focusedField() const
{
    const int column = m_table->focusedColumn();
    return column >= 0 ? m_model->columns()[std::size_t(column)].field : QString();
}

QString GridView::focusedColumnCaption() const
{
    return m_model->caption(m_table->focusedColumn());
}

// Copies into m_look, which the delegate and the other parts hold by reference, so applyLook only
// has to repaint each of them.
void GridView::setLook(const GridLook &look)
{
    m_look = look;
    applyLook();
}

void GridView::setSelectionColors(const QColor &background, const QColor &text)
{
    m_look.selectionBackground = background;
    m_look.selectionText = text;
    applyLook();
}

void GridView::applyLook()
{
    m_table->viewport()->update();
    m_table->header()->viewport()->update();
    m_table->indicator()->viewport()->update();
    m_table->corner()->update();
    m_footer->update();
}

void GridView::setRowHeight(int height)
{
    m_table->verticalHeader()->setDefaultSectionSize(height);
}

int GridView::rowHeight() const
{
    return m_table->verticalHeader()->defaultSectionSize();
}

// The header gets a fixed height, and the items are laid out again so that the rows start under
// the new height.
void GridView::setHeaderHeight(int height)
{
    m_table->header()->setFixedHeight(height);
    m_table->doItemsLayout();
}

int GridView::headerHeight() const
{
    return m_table->header()->height();
}

void GridView::setHeaderVisible(bool visible)
{
    m_table->header()->setVisible(visible);
}

void GridView::setIndicatorVisible(bool visible)
{
    m_table->indicator()->setVisible(visible);
}

void GridView::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

// isHidden rather than isVisible: the answer is the flag set by setFooterVisible, even while the
// grid itself is not on screen.
bool GridView::isFooterVisible() const
{
    return !m_footer->isHidden();
}

// Changes the selection behaviour and selects the current index again in the new way: its whole
// row in Row mode, otherwise only the cell.
void GridView::setFocusMode(FocusMode mode)
{
    m_focusMode = mode;
    m_table->setSelectionBehavior(mode == FocusMode::Row ? QAbstractItemView::SelectRows
                                                         : QAbstractItemView::SelectItems);
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid())
        m_table->selectionModel()->select(current,
                                          QItemSelectionModel::ClearAndSelect
                                              | (mode == FocusMode::Row
                                                     ? QItemSelectionModel::Rows
                                                     : QItemSelectionModel::NoUpdate));
}

void GridView::setFilterButtonsEnabled(bool enabled)
{
    m_table->header()->setFilterButtonsEnabled(enabled);
}

void GridView::setSortingEnabled(bool enabled)
{
    GridHeader *header = m_table->header();
    if (enabled) {
        // Enabling sorts at once by the indicator's section; none means the dataset order.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        header->setSortIndicatorClearable(true);
    }
    m_table->setSortingEnabled(enabled);
    header->setSortIndicatorShown(enabled);
    if (!enabled)
        m_model->sort(-1);
}

void GridView::setColumnsMovable(bool movable)
{
    m_table->header()->setSectionsMovable(movable);
}

void GridView::setColumnsSizable(bool sizable)
{
    m_table->header()->setSectionResizeMode(sizable ? QHeaderView::Interactive
                                                    : QHeaderView::Fixed);
}

void GridView::setPixelScrolling(bool perPixel)
{
    m_table->setVerticalScrollMode(perPixel ? QAbstractItemView::ScrollPerPixel
                                            : QAbstractItemView::ScrollPerItem);
}

// Nested: only the outermost pair turns painting off and on, an unmatched endUpdate is ignored,
// and the outermost end also invalidates the footer.
void GridView::beginUpdate()
{
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void GridView::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        setUpdatesEnabled(true);
        m_footer->invalidate();
    }
}

void GridView::setFooterSummaries(std::vector<GridSummary> summaries)
{
    m_footer->setSummaries(std::move(summaries));
}

bool GridView::footerTextFits(const QString &field) const
{
    const int column = columnOf(field);
    return column >= 0 && m_table->columnWidth(column) >= m_footer->neededWidth(column);
}

QString GridView::footerText(const QString &field) const
{
    return m_footer->textOf(columnOf(field));
}

// A null value clears the column's filter. m_filterChanging is set across the model call, so the
// reset handler falls back to the first data row when the cursor row is filtered away; the header
// is then repainted.
void GridView::applyFilter(int column, const QVariant *value)
{
    if (column < 0)
        return;
    m_filterChanging = true;
    if (value)
        m_model->setFilter(column, *value);
    else
        m_model->clearFilter(column);
    m_filterChanging = false;
    m_table->header()->viewport()->update();
}

void GridView::setColumnFilter(const QString &field, const QVariant &value)
{
    applyFilter(columnOf(field), &value);
}

void GridView::clearColumnFilter(const QString &field)
{
    applyFilter(columnOf(field), nullptr);
}

void GridView::clearFilters()
{
    m_filterChanging = true;
    m_model->clearFilters();
    m_filterChanging = false;
    m_table->header()->viewport()->update();
}

bool GridView::isFiltered() const
{
    return m_model->isFiltered();
}

// Builds a one-shot popup that deletes itself on close: list row 0 clears the filter, each later
// item carries its value in Qt::UserRole, and the item equal to the active filter value starts
// current.
void GridView::showFilterPopup(const QString &field)
{
    const int column = columnOf(field);
    if (column < 0)
        return;
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(u"filtrePenceresi"_s);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *list = new QListWidget(popup);
    list->setObjectName(u"filtreListesi"_s);
    list->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list);

    list->addItem(allValuesText);
    list->setCurrentRow(0);
    const std::vector<DataSetModel::FilterValue> values = m_model->filterValues(column);
    const bool filtered = m_model->hasFilter(column);
    const QVariant active = m_model->filterValue(column);
    for (const DataSetModel::FilterValue &value : values) {
        auto *item = new QListWidgetItem(value.text.isEmpty() ? blankValueText : value.text, list);
        item->setData(Qt::UserRole, value.value);
        if (filtered && value.value == active)
            list->setCurrentItem(item);
    }
    auto choose = [this, popup, list, field](QListWidgetItem *item) {
        if (!popup->isVisible()) // a click and an activation of the same item
            return;
        const int row = list->row(item);
        const QVariant value = item->data(Qt::UserRole);
        // The popup closes before the filter is applied and its deletion is deferred, so neither
        // popup nor list is touched after this call.
        popup->close();
        if (row == 0)
            clearColumnFilter(field);
        else
            setColumnFilter(field, value);
    };
    connect(list, &QListWidget::itemClicked, this, choose);
    connect(list, &QListWidget::itemActivated, this, choose);

    // As wide as the widest value (within reason), at most 15 rows high, under the section.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    const GridHeader *header = m_table->header();
    // Example: 30 values give 31 items and 15 visible rows, so room for a scroll bar is kept; 5
    // values give 6 rows and no scroll bar.
    const int rows = std::min(int(values.size()) + 1, 15);
    const int rowHeight = std::max(list->sizeHintForRow(0), fontMetrics().height() + 4);
    const int scrollBar = rows < list->count() ? list->verticalScrollBar()->sizeHint().width() : 0;
    // The widest item plus scroll bar and 12 px of margin, at least the section width or 160,
    // whichever is larger, and at most 420.
    const int width = std::clamp(list->sizeHintForColumn(0) + scrollBar + 12,
                                 std::max(header->sectionSize(column), 160), 420);
    popup->resize(width, rows * rowHeight + 4);
    // At the section's left edge just under the header, mapped to global coordinates because the
    // popup is a top-level window.
    popup->move(
        header->mapToGlobal(QPoint(header->sectionViewportPosition(column), header->height())));
    popup->show();
    list->setFocus();
}

void GridView::setIncrementalSearchEnabled(bool enabled)
{
    m_table->setIncrementalSearchEnabled(enabled);
}

void GridView::setIncrementalSearchDelay(int ms)
{
    m_table->setIncrementalSearchDelay(ms);
}

QString GridView::incrementalSearchText() const
{
    return m_table->incrementalSearchText();
}

void GridView::resetIncrementalSearch()
{
    m_table->resetIncrementalSearch();
}

// Lists only customizable columns, in visual order, as checkable actions whose toggle calls
// setColumnShown; the menu deletes itself once it has been shown and closed.
QMenu *GridView::columnChooserMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(u"kolonSecici"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QHeaderView *header = m_table->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const GridColumn &def = m_model->columns()[std::size_t(column)];
        if (!def.customizable)
            continue;
        QAction *action = menu->addAction(m_model->caption(column));
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(column));
        action->setData(def.field);
        const QString field = def.field;
        // The field is copied, so the lambda keeps no reference into the model's column list.
        connect(action, &QAction::toggled, this,
                [this, field](bool on) { setColumnShown(field, on); });
    }
    return menu;
}

void GridView::showColumnChooser(const QPoint &globalPos)
{
    QMenu *menu = columnChooserMenu();
    // An empty menu is never shown and so would never close; it is deleted here instead.
    if (menu->isEmpty()) {
        menu->deleteLater();
        return;
    }
    menu->popup(globalPos);
}

// Drops any proportional layout and its pins, then sizes each shown column once: text-like columns
// without word wrap to their widest text (plus 1 px for the grid line) or the header's size hint,
// other columns to the view's own contents size, and a visible footer may widen any of them
// further.
void GridView::bestFit()
{
    m_proportionalWidth = -1;
    m_pinnedWidths.clear();
    beginUpdate();
    const std::vector<GridColumn> &columns = m_model->columns();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_table->isColumnHidden(column))
            continue;
        // Texts are measured here, over every row; the view's own measuring asks the delegate
        // for each cell of the first thousand rows, which is slow and misses the rows after.
        const GridColumn &def = columns[std::size_t(column)];
        if (showsText(def.kind) && !def.wordWrap) {
            const int content = textWidthNeeded(column) + (m_table->showGrid() ? 1 : 0);
            m_table->setColumnWidth(
                column, std::max(content, m_table->horizontalHeader()->sectionSizeHint(column)));
        } else {
            m_table->resizeColumnToContents(column);
        }
        // A sum in the footer is an amount too: its column is as wide as it needs.
        const int footer = m_footer->isHidden() ? 0 : m_footer->neededWidth(column);
        if (m_table->columnWidth(column) < footer)
            m_table->setColumnWidth(column, footer);
    }
    endUpdate();
}

// The width is kept, so later resets, row changes and group summaries lay the columns out again,
// until setColumns or bestFit clear it.
void GridView::KolonlariOranla(int width)
{
    m_proportionalWidth = width;
    m_pinnedWidths.clear();
    applyProportionalLayout();
}

void GridView::reapplyProportionalLayout()
{
    if (m_proportionalWidth >= 0)
        applyProportionalLayout();
}

// Example: width 630 with shown tags 2 and 4 gives tagSum 6 and unit (630 - 30) / 6 = 100, so
// widths 200 and 400 before any column asks for more room.
void GridView::applyProportionalLayout()
{
    const std::vector<GridColumn> &columns = m_model->columns();
    const int count = int(columns.size());
    int tagSum = 0;
    for (int column = 0; column < count; ++column) {
        if (!m_table->isColumnHidden(column))
            tagSum += columns[std::size_t(column)].tag;
    }
    // With no shown column, or only tags of 0, the widths stay as they are.
    if (tagSum <= 0)
        return;
    // Integer division truncates, as the rule asks. A unit below 1 px would make every column
    // vanish (or go negative on a grid narrower than the reserve), so the widths stay then.
    const int unit = (m_proportionalWidth - proportionalReserve) / tagSum;
    if (unit < 1)
        return;
    // A shown column never gets narrower than the header's minimum (a tag of 0 would hide it).
    const int minimum = m_table->horizontalHeader()->minimumSectionSize();
    const QFontMetrics metrics = cellFontMetrics();
    // A donor never gives below eight average characters plus the delegate's padding, which
    // widthForText of an empty text gives, or the header minimum if that is larger.
    const int textMinimum = std::max(minimum,
                                     textColumnMinimumChars * metrics.averageCharWidth()
                                         + GridDelegate::widthForText(metrics, QString()));

    // -1 marks hidden columns, whose widths are left untouched below.
    std::vector<int> widths(std::size_t(count), -1);
    std::vector<Donor> donors;
    int missing = 0;
    for (int column = 0; column < count; ++column) {
        if (m_table->isColumnHidden(column))
            continue;
        int &width = widths[std::size_t(column)];
        // A pinned column keeps its width, asks for no extra room and gives none.
        if (const auto pinned = m_pinnedWidths.find(column); pinned != m_pinnedWidths.end()) {
            width = pinned->second;
            continue;
        }
        const GridColumn &def = columns[std::size_t(column)];
        width = std::max(def.tag * unit, minimum);
        // A column that keeps its text whole grows to its measured need, and the growth is summed
        // into missing; plain text columns become donors of it, and any other column keeps its tag
        // width.
        if (keepsTextWhole(def)) {
            const int needed = textWidthNeeded(column);
            if (needed > width) {
                missing += needed - width;
                width = needed;
            }
        } else if (def.kind == ColumnKind::Text) {
            donors.push_back({ .column = column, .tag = def.tag, .room = width - textMinimum });
        }
    }
    // Donors give what their room allows; whatever they cannot give is not taken, so the columns
    // then add up to more than the unit width.
    takeInProportion(donors, missing);
    for (const Donor &donor : donors)
        widths[std::size_t(donor.column)] -= donor.taken;

    // The sectionResizedByUser handler pins nothing while m_applyingWidths is above 0, and the
    // update bracket paints the new widths once.
    ++m_applyingWidths;
    beginUpdate();
    for (int column = 0; column < count; ++column) {
        if (widths[std::size_t(column)] >= 0)
            m_table->setColumnWidth(column, widths[std::size_t(column)]);
    }
    endUpdate();
    --m_applyingWidths;
}

QFontMetrics GridView::cellFontMetrics() const
{
    // The delegate paints with the table's font on its viewport.
    return QFontMetrics(m_table->font(), m_table->viewport());
}

// The cache holds for one column count, one model content generation and one table font; any
// change of these has every column measured again on demand.
bool GridView::textWidthsValid() const
{
    return m_textWidths.size() == std::size_t(m_model->columnCount())
        && m_measuredGeneration == m_model->contentGeneration()
        && m_measuredFont == m_table->font();
}

// The row part is cached per column, -1 until measured; group footer texts are measured on every
// call and can only widen the result.
int GridView::textWidthNeeded(int column)
{
    if (!textWidthsValid()) {
        m_textWidths.assign(std::size_t(m_model->columnCount()), -1);
        m_measuredGeneration = m_model->contentGeneration();
        m_measuredFont = m_table->font();
    }
    const QFontMetrics metrics = cellFontMetrics();
    int &rowsWidth = m_textWidths[std::size_t(column)];
    if (rowsWidth < 0) {
        // All rows, also those a filter hides, so that widths stay put while the user filters
        // or sorts. Measuring a text is slow, so each distinct text is first estimated from the
        // advances of its characters, and only the widest few by that estimate are measured
        // whole; kerning moves a text's width from the estimate by a pixel or two, which the
        // texts left unmeasured are given as room. Of the measured ones, those near the widest
        // are fitted exactly (with the painter's elision): a rounded advance falls short of what
        // its text needs by a pixel at most, so no narrower text can need more.
        const QFontMetricsF estimator(m_table->font(), m_table->viewport());
        // Advances are cached per character for this measurement, in the array below its size and
        // in the hash above it; an advance of 0 or less counts as not looked up, so zero-width
        // characters are looked up each time.
        std::array<qreal, 0x800> narrowAdvances; // Latin and Turkish letters, digits, signs
        narrowAdvances.fill(-1);
        QHash<char16_t, qreal> wideAdvances;
        const auto estimateOf = [&](const QString &text) {
            qreal estimate = 0;
            for (const QChar c : text) {
                if (c.isSurrogate())
                    return std::numeric_limits<qreal>::infinity(); // measured whole
                qreal *known = c.unicode() < narrowAdvances.size() ? &narrowAdvances[c.unicode()]
                                                                   : &wideAdvances[c.unicode()];
                if (*known <= 0)
                    *known = estimator.horizontalAdvance(c);
                estimate += *known;
            }
            return estimate;
        };
        // The widest distinct texts by estimate, narrowest first (a heap), and the widest
        // estimate of those left out.
        using Estimated = std::pair<qreal, QString>;
        // With this ordering the heap keeps the narrowest estimate at its front, the one a new
        // text must beat.
        const auto wider = [](const Estimated &a, const Estimated &b) {
            return a.first > b.first;
        };
        std::vector<Estimated> byEstimate;
        QSet<QString> kept;
        qreal leftOut = -1;
        for (const int row : rowsThatMayBeWidest(*m_model, column)) {
            QString text = m_model->displayText(row, column);
            const qreal estimate = estimateOf(text);
            // Once 64 texts are kept, a text no wider than the narrowest of them is only
            // remembered in leftOut; a text already kept is skipped after that test.
            if (byEstimate.size() == textsMeasuredWhole && estimate <= byEstimate.front().first) {
                leftOut = std::max(leftOut, estimate);
                continue;
            }
            if (kept.contains(text))
                continue;
            kept.insert(text);
            byEstimate.emplace_back(estimate, std::move(text));
            std::push_heap(byEstimate.begin(), byEstimate.end(), wider);
            // Over the limit, the narrowest text is pushed out, its estimate counted as left out
            // and its text freed from kept.
            if (byEstimate.size() > textsMeasuredWhole) {
                std::pop_heap(byEstimate.begin(), byEstimate.end(), wider);
                leftOut = std::max(leftOut, byEstimate.back().first);
                kept.remove(byEstimate.back().second);
                byEstimate.pop_back();
            }
        }
        const std::size_t measured = byEstimate.size();
        QHash<QString, int> advances;
        int widest = 0;
        for (std::size_t i = 0; i < measured; ++i) {
            // Only the kept texts are measured with the real font metrics.
            const int advance = metrics.horizontalAdvance(byEstimate[i].second);
            advances.insert(byEstimate[i].second, advance);
            widest = std::max(widest, advance);
        }
        rowsWidth = 0;
        for (auto it = advances.cbegin(); it != advances.cend(); ++it) {
            // Texts within 2 px of the widest measured advance get the delegate's exact width; a
            // text narrower by more cannot need more room.
            if (it.value() >= widest - 2)
                rowsWidth = std::max(rowsWidth, GridDelegate::widthForText(metrics, it.key()));
        }
        // For the texts never measured: the widest estimate plus kerning room, rounded up, plus
        // the empty-text padding and 1 px. Example: an estimate of 101.3 gives ceil(103.3) = 104,
        // plus the padding and 1.
        if (leftOut >= 0) {
            rowsWidth = std::max(rowsWidth,
                                 int(std::ceil(leftOut + kerningRoom))
                                     + GridDelegate::widthForText(metrics, QString()) + 1);
        }
    }
    int width = rowsWidth;
    for (int group = 0; group < m_model->groupCount(); ++group)
        width = std::max(
            width, GridDelegate::widthForText(metrics, m_model->groupFooterText(group, column)));
    return width;
}

void GridView::growTextWidths(int row)
{
    // Columns not measured yet are measured whole when they are needed. A row's text that got
    // shorter, or a removed row's, keeps its room until the rows are replaced: measuring all of
    // them again on every change would make editing a long list slow.
    if (!textWidthsValid())
        return;
    const QFontMetrics metrics = cellFontMetrics();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int &width = m_textWidths[std::size_t(column)];
        // Only columns already measured grow; an entry of -1 stays unmeasured until
        // textWidthNeeded fills it.
        if (width >= 0)
            width = std::max(
                width, GridDelegate::widthForText(metrics, m_model->displayText(row, column)));
    }
}

// False for an unknown field or a row outside the source rows; true for a hidden or non-text
// column; otherwise tested against a cell as wide as the column and as high as the default row
// height.
bool GridView::cellTextFits(int row, const QString &field) const
{
    const int column = columnOf(field);
    if (column < 0 || row < 0 || row >= m_model->sourceRowCount())
        return false;
    const GridColumn &def = m_model->columns()[std::size_t(column)];
    if (m_table->isColumnHidden(column) || !showsText(def.kind))
        return true;
    return GridDelegate::textFits(cellFontMetrics(), m_model->displayText(row, column),
                                  QRect(0, 0, m_table->columnWidth(column), rowHeight()),
                                  def.wordWrap);
}

// Only shown columns that keep their text whole are checked, over the rows in shownSourceRows,
// each cell at the default row height.
std::vector<GridView::CutCell> GridView::cutCells() const
{
    std::vector<CutCell> cut;
    const QFontMetrics metrics = cellFontMetrics();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const GridColumn &def = m_model->columns()[std::size_t(column)];
        if (m_table->isColumnHidden(column) || !keepsTextWhole(def))
            continue;
        const QRect cell(0, 0, m_table->columnWidth(column), rowHeight());
        for (const int row : m_model->shownSourceRows()) {
            const QString text = m_model->displayText(row, column);
            if (!GridDelegate::textFits(metrics, text, cell, def.wordWrap))
                cut.push_back({ row, def.field, text });
        }
    }
    return cut;
}

void GridView::setGroupField(const QString &field)
{
    // An empty field turns grouping off with -1, and an unknown field gives -1 as well.
    m_model->setGroupColumn(field.isEmpty() ? -1 : columnOf(field));
}

void GridView::setGroupSummaries(std::vector<GridSummary> summaries)
{
    m_model->setGroupSummaries(std::move(summaries));
    // Group summaries change the group footer texts that textWidthNeeded includes, so a
    // proportional layout is laid out again.
    reapplyProportionalLayout();
}

int GridView::groupCount() const
{
    return m_model->groupCount();
}

QString GridView::groupTitle(int group) const
{
    return m_model->groupTitle(group);
}

bool GridView::isGroupExpanded(int group) const
{
    return m_model->isGroupExpanded(group);
}

void GridView::setGroupExpanded(int group, bool expanded)
{
    m_model->setGroupExpanded(group, expanded);
}

void GridView::collapseAllGroups()
{
    m_model->setAllGroupsExpanded(false);
}

void GridView::expandAllGroups()
{
    m_model->setAllGroupsExpanded(true);
}

// Scans the view rows for the footer row of the group and returns its display text; with no such
// row the result is an empty string.
QString GridView::groupFooterText(int group, const QString &field) const
{
    for (int viewRow = 0; viewRow < m_model->rowCount(); ++viewRow) {
        if (m_model->rowKind(viewRow) == DataSetModel::RowKind::GroupFooter
            && m_model->groupOfViewRow(viewRow) == group)
            return m_model->index(viewRow, columnOf(field)).data().toString();
    }
    return {};
}

QTableView *GridView::tableView() const
{
    return m_table;
}

// Spans are cleared first so none of the old rows' spans remain; each group header row then spans
// every column, and nothing more is spanned when the model is not grouped.
void GridView::applySpans()
{
    m_table->clearSpans();
    if (m_model->groupColumn() < 0)
        return;
    for (int viewRow = 0; viewRow < m_model->rowCount(); ++viewRow) {
        if (m_model->rowKind(viewRow) == DataSetModel::RowKind::GroupHeader)
            m_table->setSpan(viewRow, 0, 1, m_model->columnCount());
    }
}

// Makes the view row of source row `row` current and scrolls to it, keeping the focused column;
// with fallbackToFirst the first data row stands in when `row` has no view row, and with no row at
// all only the reported current row is refreshed.
void GridView::followCursor(int row, bool fallbackToFirst)
{
    int viewRow = m_model->viewRowOf(row);
    if (viewRow < 0 && fallbackToFirst) {
        for (int r = 0; r < m_model->rowCount() && viewRow < 0; ++r) {
            if (m_model->rowKind(r) == DataSetModel::RowKind::Data)
                viewRow = r;
        }
    }
    if (viewRow < 0) {
        const QModelIndex current = m_table->currentIndex();
        noteCurrentRow(current.isValid() ? m_model->sourceRowAt(current.row()) : -1);
        return;
    }
    const QModelIndex index = m_model->index(viewRow, std::max(0, m_table->focusedColumn()));
    // Set only when it differs, so currentChanged is not emitted again; when it does change,
    // onCurrentChanged finds the dataset already on that record unless the fallback picked another
    // row.
    if (m_table->currentIndex() != index) {
        m_table->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect
                                                       | (m_focusMode == FocusMode::Row
                                                              ? QItemSelectionModel::Rows
                                                              : QItemSelectionModel::NoUpdate));
    }
    m_table->scrollTo(index);
    noteCurrentRow(m_model->sourceRowAt(viewRow));
}

void GridView::onCurrentChanged(const QModelIndex &current)
{
    const int row = current.isValid() ? m_model->sourceRowAt(current.row()) : -1;
    // While the model is being changed by the dataset the cursor is the dataset's business; the
    // view follows it afterwards.
    if (row >= 0 && !m_modelChanging) {
        ClientDataSet *ds = m_model->dataSet();
        // RecNo is one-based and source rows zero-based: source row 4 is record 5.
        if (ds && ds->Active() && ds->RecNo() != row + 1) {
            try {
                ds->SetRecNo(row + 1);
            } catch (const Error &e) {
                // Leaving the row posts its pending edit, which the dataset refused: the cursor
                // stays, so the view goes back to it, and the user is told why.
                followCursor(m_model->cursorRow(), false);
                Application::showException(e.message());
                return;
            }
        }
    }
    noteCurrentRow(row);
}

// currentRowChanged fires only on a real change, so the repeated calls from the handlers above
// stay silent.
void GridView::noteCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    Q_EMIT currentRowChanged(row);
}
