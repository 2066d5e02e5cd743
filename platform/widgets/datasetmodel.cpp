/*
 * Presents a dataset's rows, or rows set from code when no data source is attached, as a flat Qt
 * table whose view can be filtered, sorted and grouped. computeLayout derives from the source rows
 * the view entries (data rows, group headers, group footers), the shown rows, the source-to-view
 * map and the groups. install swaps these in, and rebuild wraps that in a model reset. The data
 * source reports changes through the dataSet* methods, which insert or remove a single row when no
 * filter, sort or grouping is active and otherwise recompute. Pictures decoded from cells are
 * cached per row and column and dropped whenever those cells may change.
 */
#include "platform/widgets/datasetmodel.h"

#include "platform/core/numberformat.h"
#include "platform/widgets/datasource.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPixmap>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// A null variant and an empty string both count as blank, for filters, sorting and summaries
// alike.
bool isBlank(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Ascending order of raw values: blanks first, texts by the locale's collation, everything
// else by QVariant's own order (numbers numerically, dates by time).
int compareRaw(const QVariant &a, const QVariant &b)
{
    const bool blankA = isBlank(a);
    const bool blankB = isBlank(b);
    // Blanks come first and equal each other: a blank a against a value b gives 0 - 1 = -1.
    if (blankA || blankB)
        return int(blankB) - int(blankA);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString());
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    if (order == QPartialOrdering::Equivalent)
        return 0;
    // Pairs that QVariant cannot order fall back to an ordinal comparison of their texts.
    return QString::compare(a.toString(), b.toString());
}

bool sameRaw(const QVariant &a, const QVariant &b)
{
    // Two blanks are the same value and a blank never equals a non-blank; strings must match
    // exactly here, not by collation as in compareRaw.
    if (isBlank(a) || isBlank(b))
        return isBlank(a) && isBlank(b);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

// The text of a value set from code in an unbound grid.
QString unboundText(const QVariant &v)
{
    // Bytes, images, pixmaps, booleans and empty variants show no text.
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QByteArray:
    case QMetaType::QImage:
    case QMetaType::QPixmap:
    case QMetaType::Bool:
        return {};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return formatFloatGeneral(v.toDouble());
    case QMetaType::QDate:
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(v.toDateTime(), QLocale::ShortFormat);
    default:
        return v.toString();
    }
}

bool isIconKind(ColumnKind kind)
{
    return kind == ColumnKind::StateIcon || kind == ColumnKind::YesNoIcon
        || kind == ColumnKind::PictureIcon;
}

qint64 pictureKey(int row, int column)
{
    // The row goes in the high bits and the column in the low 16: row 3, column 2 gives 3 * 65536
    // + 2 = 196610.
    return (qint64(row) << 16) | qint64(column);
}

} // namespace

Qt::Alignment effectiveAlignment(const GridColumn &column)
{
    // An explicit horizontal alignment wins; otherwise the kind decides, so Money is right-aligned
    // and CheckBox centred.
    if (column.alignment & Qt::AlignHorizontal_Mask)
        return column.alignment;
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::Money:
        return Qt::AlignRight;
    case ColumnKind::StateIcon:
    case ColumnKind::YesNoIcon:
    case ColumnKind::PictureIcon:
    case ColumnKind::CheckBox:
    case ColumnKind::Picture:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

bool keepsTextWhole(const GridColumn &column)
{
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::Money:
    case ColumnKind::Date:
        return true;
    case ColumnKind::Text:
        // A Text column keeps its text whole only when asked to or when it is right-aligned.
        return column.whole || column.alignment.testFlag(Qt::AlignRight);
    default:
        return false;
    }
}

GridCell::GridCell(const DataSetModel &model, int row, bool selected)
    : m_model(model)
    , m_row(row)
    , m_selected(selected)
{
}

QVariant GridCell::value(const QString &field) const
{
    return m_model.fieldValue(m_row, field);
}

QString GridCell::displayText(const QString &field) const
{
    return m_model.fieldDisplayText(m_row, field);
}

DataSetModel::DataSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

DataSetModel::~DataSetModel()
{
    // Detaching here removes this model from the source before it is gone.
    if (m_source)
        m_source->detach(this);
}

void DataSetModel::setColumns(std::span<const GridColumn> columns)
{
    beginResetModel();
    // The generation is bumped and the picture cache emptied because column positions, and so the
    // cached cells, change.
    ++m_contentGeneration;
    m_columns.assign(columns.begin(), columns.end());
    // Unbound rows are resized to the new column count, so their values stay by position.
    for (auto &row : m_unbound)
        row.resize(m_columns.size());
    // Filters, sort and grouping refer to column numbers, so they are reset with the columns.
    m_filters.clear();
    m_sortColumn = -1;
    m_groupColumn = -1;
    m_pictures.clear();
    resolveFields();
    install(computeLayout());
    endResetModel();
}

int DataSetModel::columnOf(const QString &field) const
{
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

QString DataSetModel::caption(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return {};
    const GridColumn &def = m_columns[std::size_t(column)];
    // An empty caption falls back to the field name.
    return def.caption.isEmpty() ? def.field : def.caption;
}

void DataSetModel::setCaption(int column, const QString &caption)
{
    if (column < 0 || column >= int(m_columns.size()))
        return;
    m_columns[std::size_t(column)].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void DataSetModel::setCustomizable(int column, bool customizable)
{
    if (column >= 0 && column < int(m_columns.size()))
        m_columns[std::size_t(column)].customizable = customizable;
}

void DataSetModel::setShown(int column, bool shown)
{
    if (column >= 0 && column < int(m_columns.size()))
        m_columns[std::size_t(column)].shown = shown;
}

void DataSetModel::setDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    if (m_source) {
        m_source->detach(this);
        disconnect(m_source, nullptr, this, nullptr);
    }
    m_source = source;
    if (m_source) {
        m_source->attach(this);
        // When the source is destroyed, the cached pictures are dropped, the fields resolved again
        // and the layout rebuilt.
        connect(m_source, &QObject::destroyed, this, [this] {
            m_pictures.clear();
            ++m_contentGeneration;
            resolveFields();
            rebuild();
        });
    }
    m_pictures.clear();
    ++m_contentGeneration;
    resolveFields();
    rebuild();
    // Announced because the new source may stand on a different record.
    Q_EMIT cursorMoved(cursorRow());
}

ClientDataSet *DataSetModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

int DataSetModel::appendRow()
{
    const int row = int(m_unbound.size());
    // With a data source the row only joins the unbound store; the view keeps showing the
    // dataset's rows and nothing is announced.
    if (m_source) {
        m_unbound.emplace_back(m_columns.size());
        return row;
    }
    // In plain mode the row is announced as one insertion at the end; otherwise the layout is
    // rebuilt, since the row may sort anywhere or into any group.
    if (isPlain()) {
        beginInsertRows({}, row, row);
        m_unbound.emplace_back(m_columns.size());
        growPlain();
        endInsertRows();
    } else {
        m_unbound.emplace_back(m_columns.size());
        rebuild();
    }
    Q_EMIT sourceRowChanged(row);
    return row;
}

void DataSetModel::setUnboundValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= int(m_unbound.size()) || column < 0 || column >= int(m_columns.size()))
        return;
    m_unbound[std::size_t(row)][std::size_t(column)] = value;
    // Only this cell's cached picture goes; with a data source the value is stored but not shown,
    // so no change is announced.
    m_pictures.remove(pictureKey(row, column));
    if (!m_source)
        dataSetRowChanged(row);
}

void DataSetModel::clearRows()
{
    if (m_source) {
        m_unbound.clear();
        return;
    }
    m_unbound.clear();
    m_pictures.clear();
    ++m_contentGeneration;
    rebuild();
}

int DataSetModel::sourceRowCount() const
{
    if (!m_source)
        return int(m_unbound.size());
    const ClientDataSet *ds = m_source->dataSet();
    // A missing or inactive dataset has no rows.
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

bool DataSetModel::validSource(int sourceRow, int column) const
{
    if (sourceRow < 0 || column < 0 || column >= int(m_columns.size()))
        return false;
    if (!m_source)
        return sourceRow < int(m_unbound.size());
    const ClientDataSet *ds = m_source->dataSet();
    // resolveFields leaves -1 for a column whose field the dataset lacks, which makes every cell
    // of that column invalid.
    const int field = m_fieldIndex[std::size_t(column)];
    // While the dataset's controls are disabled its rows may already differ from ours.
    return ds && ds->Active() && field >= 0 && field < ds->FieldCount()
        && sourceRow < ds->RecordCount();
}

QVariant DataSetModel::rawValue(int sourceRow, int column) const
{
    if (!validSource(sourceRow, column))
        return {};
    if (!m_source)
        return m_unbound[std::size_t(sourceRow)][std::size_t(column)];
    return m_source->dataSet()->value(sourceRow, m_fieldIndex[std::size_t(column)]);
}

QString DataSetModel::displayText(int sourceRow, int column) const
{
    if (!validSource(sourceRow, column))
        return {};
    if (!m_source)
        return unboundText(m_unbound[std::size_t(sourceRow)][std::size_t(column)]);
    return m_source->dataSet()->displayText(sourceRow, m_fieldIndex[std::size_t(column)]);
}

QVariant DataSetModel::fieldValue(int sourceRow, const QString &field) const
{
    // With a dataset the field is looked up by name there, so fields that are no grid column are
    // readable too; without one only grid columns are found, by case-insensitive field name.
    if (const ClientDataSet *ds = dataSet()) {
        const Field *f = ds->Active() ? ds->FindField(field) : nullptr;
        if (!f || sourceRow < 0 || sourceRow >= ds->RecordCount())
            return {};
        return ds->value(sourceRow, f->Index());
    }
    return rawValue(sourceRow, columnOf(field));
}

QString DataSetModel::fieldDisplayText(int sourceRow, const QString &field) const
{
    if (const ClientDataSet *ds = dataSet()) {
        const Field *f = ds->Active() ? ds->FindField(field) : nullptr;
        if (!f || sourceRow < 0 || sourceRow >= ds->RecordCount())
            return {};
        return ds->displayText(sourceRow, f->Index());
    }
    return displayText(sourceRow, columnOf(field));
}

DataSetModel::RowKind DataSetModel::rowKind(int viewRow) const
{
    if (viewRow < 0 || viewRow >= int(m_rows.size()))
        return RowKind::Data;
    return m_rows[std::size_t(viewRow)].kind;
}

int DataSetModel::sourceRowAt(int viewRow) const
{
    if (viewRow < 0 || viewRow >= int(m_rows.size()))
        return -1;
    const RowEntry &entry = m_rows[std::size_t(viewRow)];
    // Header and footer entries hold a group number in index, not a source row, hence -1.
    return entry.kind == RowKind::Data ? entry.index : -1;
}

int DataSetModel::viewRowOf(int sourceRow) const
{
    if (sourceRow < 0 || sourceRow >= int(m_viewRowOf.size()))
        return -1;
    // A source row that is filtered out or inside a collapsed group maps to -1.
    return m_viewRowOf[std::size_t(sourceRow)];
}

int DataSetModel::cursorRow() const
{
    const ClientDataSet *ds = dataSet();
    if (!ds || !ds->Active())
        return -1;
    // RecNo counts from 1; a record number past the last row gives -1.
    const int row = ds->RecNo() - 1;
    return row < ds->RecordCount() ? row : -1;
}

void DataSetModel::setFilter(int column, const QVariant &value)
{
    if (column < 0 || column >= int(m_columns.size()))
        return;
    // A blank value is stored as a null variant, which matches both null and empty-string cells
    // through sameRaw; setting a column again replaces its filter.
    m_filters[column] = isBlank(value) ? QVariant() : value;
    rebuild();
}

void DataSetModel::clearFilter(int column)
{
    // The layout is rebuilt only when a filter was actually removed.
    if (m_filters.erase(column) > 0)
        rebuild();
}

void DataSetModel::clearFilters()
{
    if (m_filters.empty())
        return;
    m_filters.clear();
    rebuild();
}

bool DataSetModel::hasFilter(int column) const
{
    return m_filters.count(column) > 0;
}

QVariant DataSetModel::filterValue(int column) const
{
    const auto it = m_filters.find(column);
    return it == m_filters.end() ? QVariant() : it->second;
}

bool DataSetModel::passesFilters(int sourceRow, int skipColumn) const
{
    // skipColumn lets filterValues ignore a column's own filter, so its list offers every value
    // the other filters allow.
    for (const auto &[column, value] : m_filters) {
        if (column != skipColumn && !sameRaw(rawValue(sourceRow, column), value))
            return false;
    }
    return true;
}

std::vector<DataSetModel::FilterValue> DataSetModel::filterValues(int column) const
{
    std::vector<FilterValue> values;
    if (column < 0 || column >= int(m_columns.size()))
        return values;
    const int count = sourceRowCount();
    std::vector<QVariant> raws;
    std::vector<int> rows;
    for (int row = 0; row < count; ++row) {
        if (passesFilters(row, column)) {
            rows.push_back(row);
            raws.push_back(rawValue(row, column));
        }
    }
    // An index vector keeps raws and rows paired while sorting. The stable sort keeps equal values
    // in source order, so the first row of each run supplies the display text: values 2, blank, 2,
    // 1 give blank, 1, 2.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return compareRaw(raws[a], raws[b]) < 0;
    });
    for (std::size_t i : order) {
        if (!values.empty() && sameRaw(values.back().value, raws[i]))
            continue;
        // The blank entry carries an empty text and a null value, which setFilter stores as the
        // blank filter.
        values.push_back({ isBlank(raws[i]) ? QString() : displayText(rows[i], column),
                           isBlank(raws[i]) ? QVariant() : raws[i] });
    }
    return values;
}

void DataSetModel::sort(int column, Qt::SortOrder order)
{
    // A column past the end means no sort; choosing the same column and order again, or no sort
    // twice, changes nothing.
    if (column >= int(m_columns.size()))
        column = -1;
    if (column == m_sortColumn && (column < 0 || order == m_sortOrder))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    rebuild();
}

void DataSetModel::setGroupColumn(int column)
{
    if (column >= int(m_columns.size()))
        column = -1;
    if (column == m_groupColumn)
        return;
    m_groupColumn = column;
    // Collapsed groups are remembered by title, so they are forgotten when the grouping column
    // changes.
    m_collapsed.clear();
    rebuild();
}

void DataSetModel::setGroupSummaries(std::vector<GridSummary> summaries)
{
    m_groupSummaries = std::move(summaries);
    // Summaries appear only in group footers, so a change is announced only while grouped, as a
    // change of every cell.
    if (m_groupColumn >= 0 && !m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DataSetModel::groupOfViewRow(int viewRow) const
{
    if (viewRow < 0 || viewRow >= int(m_rows.size()) || m_groups.empty())
        return -1;
    const RowEntry &entry = m_rows[std::size_t(viewRow)];
    if (entry.kind != RowKind::Data)
        return entry.index;
    // Finding the group of a data row scans the rows of each group in turn.
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const auto &rows = m_groups[g].rows;
        if (std::find(rows.begin(), rows.end(), entry.index) != rows.end())
            return int(g);
    }
    return -1;
}

bool DataSetModel::isGroupExpanded(int group) const
{
    return group >= 0 && group < groupCount() && m_groups[std::size_t(group)].expanded;
}

void DataSetModel::setGroupExpanded(int group, bool expanded)
{
    if (group < 0 || group >= groupCount() || m_groups[std::size_t(group)].expanded == expanded)
        return;
    // The title, not the group number, is remembered, so a group stays collapsed across rebuilds
    // as long as its title reappears.
    const QString &title = m_groups[std::size_t(group)].title;
    if (expanded)
        m_collapsed.remove(title);
    else
        m_collapsed.insert(title);
    rebuild();
}

void DataSetModel::setAllGroupsExpanded(bool expanded)
{
    // Collapsing all records every current title; expanding all forgets every title.
    m_collapsed.clear();
    if (!expanded) {
        for (const Group &group : m_groups)
            m_collapsed.insert(group.title);
    }
    rebuild();
}

QString DataSetModel::groupTitle(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[std::size_t(group)].title : QString();
}

std::span<const int> DataSetModel::groupRows(int group) const
{
    if (group < 0 || group >= groupCount())
        return {};
    return m_groups[std::size_t(group)].rows;
}

QString DataSetModel::summaryText(const GridSummary &summary, std::span<const int> rows) const
{
    QString value;
    switch (summary.kind) {
    case SummaryKind::Text:
        return summary.text;
    case SummaryKind::Count:
        // Count is the number of rows in the group, whatever their values.
        value = QString::number(rows.size());
        break;
    case SummaryKind::Sum: {
        const int column = columnOf(summary.field);
        if (column < 0)
            return {};
        double sum = 0.0;
        for (int row : rows) {
            const QVariant v = rawValue(row, column);
            if (!isBlank(v))
                sum += v.toDouble();
        }
        QString format = summary.format;
        // A summary without a format of its own takes the display format of the dataset field, and
        // without either the sum is formatted generally.
        if (format.isEmpty()) {
            if (const ClientDataSet *ds = dataSet()) {
                const int field = m_fieldIndex[std::size_t(column)];
                if (field >= 0 && field < ds->FieldCount())
                    format = ds->Fields(field)->DisplayFormat();
            }
        }
        value = format.isEmpty() ? formatFloatGeneral(sum) : formatFloat(sum, format);
        break;
    }
    }
    // A text containing %1 wraps the value: Count over 3 rows with text "%1 rows" gives "3 rows".
    return summary.text.contains(u"%1"_s) ? summary.text.arg(value) : value;
}

QString DataSetModel::groupFooterText(int group, int column) const
{
    QStringList texts;
    for (const GridSummary &summary : m_groupSummaries) {
        // A summary without a field goes to the first column, and one whose field is no grid
        // column gets -1 and matches no column. Several summaries in one column are joined by two
        // spaces.
        const int target = summary.field.isEmpty() ? 0 : columnOf(summary.field);
        if (target == column)
            texts.append(summaryText(summary, groupRows(group)));
    }
    return texts.join(u"  "_s);
}

QVariant DataSetModel::pictureOf(int sourceRow, int column) const
{
    const qint64 key = pictureKey(sourceRow, column);
    // Each cell is decoded once and kept until a change of its cell, its row or the whole content
    // drops it; a failed decode is cached as a null image too.
    if (const auto it = m_pictures.constFind(key); it != m_pictures.cend())
        return *it;
    const QVariant raw = rawValue(sourceRow, column);
    QImage image;
    if (raw.typeId() == QMetaType::QImage)
        image = raw.value<QImage>();
    else if (raw.typeId() == QMetaType::QPixmap)
        image = raw.value<QPixmap>().toImage();
    else if (raw.typeId() == QMetaType::QByteArray && !raw.toByteArray().isEmpty())
        image = QImage::fromData(raw.toByteArray()); // a null image when the bytes are no picture
    m_pictures.insert(key, image);
    return image;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index))
        return {};
    const RowEntry &entry = m_rows[std::size_t(index.row())];
    const int column = index.column();
    const GridColumn &def = m_columns[std::size_t(column)];
    switch (role) {
    case RowKindRole:
        return int(entry.kind);
    case DataRowRole:
        return entry.kind == RowKind::Data ? entry.index : -1;
    case Qt::TextAlignmentRole:
        // Alignment is given for every row kind, so headers and footers line up with their
        // column's data.
        return QVariant::fromValue(effectiveAlignment(def) | Qt::AlignVCenter);
    default:
        break;
    }
    // A group header shows its title in every column.
    if (entry.kind == RowKind::GroupHeader)
        return role == Qt::DisplayRole ? QVariant(groupTitle(entry.index)) : QVariant();
    if (entry.kind == RowKind::GroupFooter)
        return role == Qt::DisplayRole ? QVariant(groupFooterText(entry.index, column))
                                       : QVariant();

    const int row = entry.index;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column);
    case RawRole:
        return rawValue(row, column);
    case Qt::DecorationRole:
        if (def.kind == ColumnKind::Picture)
            return pictureOf(row, column);
        if (isIconKind(def.kind) && def.icon) {
            const QVariant raw = rawValue(row, column);
            if (isBlank(raw))
                return {};
            // Icon columns pass the raw value as an integer to the column's icon function; a blank
            // value or a null pixmap shows no icon.
            const QPixmap icon = def.icon(raw.toInt());
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        return {};
    case Qt::CheckStateRole:
        if (def.kind == ColumnKind::CheckBox)
            return rawValue(row, column).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return caption(section);
    // Headers are left-aligned whatever the column's own alignment.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    // The model offers no editable cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool DataSetModel::isPlain() const
{
    return m_filters.empty() && m_sortColumn < 0 && m_groupColumn < 0;
}

void DataSetModel::resolveFields()
{
    // Every column starts at -1 and keeps it when the dataset is missing, inactive or lacks the
    // field.
    m_fieldIndex.assign(m_columns.size(), -1);
    const ClientDataSet *ds = dataSet();
    if (!ds || !ds->Active())
        return;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (const Field *field = ds->FindField(m_columns[c].field))
            m_fieldIndex[c] = field->Index();
    }
}

DataSetModel::Layout DataSetModel::computeLayout() const
{
    Layout layout;
    const int count = sourceRowCount();
    std::vector<int> rows;
    rows.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row) {
        // Filtering comes first, then sorting, then grouping.
        if (m_filters.empty() || passesFilters(row, -1))
            rows.push_back(row);
    }
    // Keys are indexed by source row so the comparators can look them up by row number; rows
    // filtered out keep a null key that no comparator reads.
    auto keysOf = [&](int column) {
        std::vector<QVariant> keys(static_cast<std::size_t>(count));
        for (int row : rows)
            keys[std::size_t(row)] = rawValue(row, column);
        return keys;
    };
    if (m_sortColumn >= 0) {
        const std::vector<QVariant> keys = keysOf(m_sortColumn);
        const bool descending = m_sortOrder == Qt::DescendingOrder;
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const int order = compareRaw(keys[std::size_t(a)], keys[std::size_t(b)]);
            return descending ? order > 0 : order < 0;
        });
    }
    if (m_groupColumn >= 0) {
        const std::vector<QVariant> keys = keysOf(m_groupColumn);
        // Grouping sorts ascending by the group key, and because stable_sort keeps equal keys in
        // their order, rows stay in the column sort within each group.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return compareRaw(keys[std::size_t(a)], keys[std::size_t(b)]) < 0;
        });
        for (int row : rows) {
            const QVariant &key = keys[std::size_t(row)];
            if (layout.groups.empty() || !sameRaw(layout.groups.back().key, key)) {
                Group group;
                group.key = key;
                // A caption "City" and the text "Rome" give the title "City: Rome".
                group.title = caption(m_groupColumn) + u": "_s + displayText(row, m_groupColumn);
                group.expanded = !m_collapsed.contains(group.title);
                layout.groups.push_back(std::move(group));
            }
            layout.groups.back().rows.push_back(row);
        }
        for (std::size_t g = 0; g < layout.groups.size(); ++g) {
            layout.rows.push_back({ RowKind::GroupHeader, int(g) });
            // A collapsed group keeps its header and footer but shows no data rows.
            if (layout.groups[g].expanded) {
                for (int row : layout.groups[g].rows)
                    layout.rows.push_back({ RowKind::Data, row });
            }
            layout.rows.push_back({ RowKind::GroupFooter, int(g) });
        }
    } else {
        layout.rows.reserve(rows.size());
        for (int row : rows)
            layout.rows.push_back({ RowKind::Data, row });
    }
    // shown holds every row passing the filters in display order, including rows hidden in
    // collapsed groups.
    layout.shown = std::move(rows);
    // The map covers every source row; rows without a view row stay -1.
    layout.viewRowOf.assign(std::size_t(count), -1);
    for (std::size_t v = 0; v < layout.rows.size(); ++v) {
        if (layout.rows[v].kind == RowKind::Data)
            layout.viewRowOf[std::size_t(layout.rows[v].index)] = int(v);
    }
    return layout;
}

void DataSetModel::install(Layout &&layout)
{
    m_rows = std::move(layout.rows);
    m_shownRows = std::move(layout.shown);
    m_viewRowOf = std::move(layout.viewRowOf);
    m_groups = std::move(layout.groups);
}

// Without filter, sort or grouping every mapping is the identity, so a row inserted or removed
// anywhere only lengthens or shortens them by their last entry.
void DataSetModel::growPlain()
{
    // Called once the source already holds the new row, whose index is the current count.
    const int row = int(m_rows.size());
    m_rows.push_back({ RowKind::Data, row });
    m_shownRows.push_back(row);
    m_viewRowOf.push_back(row);
}

void DataSetModel::shrinkPlain()
{
    m_rows.pop_back();
    m_shownRows.pop_back();
    m_viewRowOf.pop_back();
}

void DataSetModel::rebuild()
{
    beginResetModel();
    install(computeLayout());
    endResetModel();
}

void DataSetModel::dataSetReset()
{
    // A dataset reset may change the fields and every value, so fields are resolved again inside
    // the model reset.
    m_pictures.clear();
    ++m_contentGeneration;
    beginResetModel();
    resolveFields();
    install(computeLayout());
    endResetModel();
    Q_EMIT cursorMoved(cursorRow());
}

void DataSetModel::dataSetRowChanged(int row)
{
    for (int c = 0; c < int(m_columns.size()); ++c)
        m_pictures.remove(pictureKey(row, c));
    // In plain mode only the row's own view row is announced.
    if (isPlain()) {
        const int viewRow = viewRowOf(row);
        if (viewRow >= 0)
            Q_EMIT dataChanged(index(viewRow, 0), index(viewRow, columnCount() - 1));
    } else if (Layout layout = computeLayout(); layout.rows == m_rows) {
        install(std::move(layout));
        // Group footers may have changed with the row.
        if (!m_rows.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else {
        beginResetModel();
        install(std::move(layout));
        endResetModel();
        Q_EMIT cursorMoved(cursorRow());
    }
    Q_EMIT sourceRowChanged(row);
}

void DataSetModel::dataSetRowInserted(int row)
{
    m_pictures.clear();
    // Every cached picture is dropped because the keys of rows after the insert shift. Only a
    // plain model with a row at most one past the end takes the single insertion; anything else
    // resets.
    if (isPlain() && row >= 0 && row <= int(m_rows.size())) {
        beginInsertRows({}, row, row);
        growPlain();
        endInsertRows();
        Q_EMIT sourceRowChanged(row);
        return;
    }
    dataSetReset();
}

void DataSetModel::dataSetRowRemoved(int row)
{
    m_pictures.clear();
    if (isPlain() && row >= 0 && row < int(m_rows.size())) {
        // The dataset has dropped the row already; until the removal is announced, the old view
        // rows must still show their own rows.
        m_rows[std::size_t(row)].index = -1;
        // Source rows after the removed one move up by one: removing row 1 of 4 gives entries 0,
        // -1, 1, 2 here, and 0, 1, 2 after the erase.
        for (std::size_t r = std::size_t(row) + 1; r < m_rows.size(); ++r)
            m_rows[r].index = int(r) - 1;
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        // The plain maps are identities, so dropping their last entries matches the shorter
        // source.
        m_shownRows.pop_back();
        m_viewRowOf.pop_back();
        endRemoveRows();
        return;
    }
    dataSetReset();
}

void DataSetModel::dataSetCursorMoved(int row)
{
    Q_EMIT cursorMoved(row);
}
