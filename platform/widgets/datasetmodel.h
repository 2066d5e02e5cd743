#pragma once

#include "platform/core/clientdataset.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gridcolumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>

#include <map>
#include <span>
#include <vector>

// The rows of a grid: one model column per declared column, one model row per shown dataset
// row. The rows come from a ClientDataSet through a DataSource (bound), or, while no data source
// is set, from rows that code appends (unbound). Header filters, sorting and grouping are done
// here, so that a view row always maps to one dataset row and back.
//
// Display role: the text the grid shows ("1.234,57"); RawRole: the raw value (1234.57) for
// sorting, filtering and sums. Nothing is editable.
class DataSetModel : public QAbstractTableModel, private DataSetObserver
{
    Q_OBJECT

public:
    enum Role {
        RawRole = Qt::UserRole,
        RowKindRole, // RowKind as int
        DataRowRole, // dataset (or unbound) row, -1 for group rows
    };
    enum class RowKind { Data, GroupHeader, GroupFooter };

    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    // Columns
    void setColumns(std::span<const GridColumn> columns);
    const std::vector<GridColumn> &columns() const { return m_columns; }
    int columnOf(const QString &field) const; // -1 when there is no such column
    QString caption(int column) const;
    void setCaption(int column, const QString &caption);
    void setCustomizable(int column, bool customizable);
    void setShown(int column, bool shown); // the declared state; the view hides the section

    // Source
    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    ClientDataSet *dataSet() const; // the attached dataset, nullptr when detached

    // Unbound rows, shown while no data source is set. Values by column.
    int appendRow();
    void setUnboundValue(int row, int column, const QVariant &value);
    void clearRows();

    // Source rows, whether shown or not
    int sourceRowCount() const;
    QVariant rawValue(int sourceRow, int column) const;
    QString displayText(int sourceRow, int column) const;
    QVariant fieldValue(int sourceRow, const QString &field) const;
    QString fieldDisplayText(int sourceRow, const QString &field) const;
    // Counts the times the rows were replaced as a whole (another data source, a reset of the
    // dataset, cleared rows, new columns). Filtering, sorting and grouping leave it, and so do
    // single rows, which sourceRowChanged names.
    int contentGeneration() const { return m_contentGeneration; }

    // View rows
    RowKind rowKind(int viewRow) const;
    int sourceRowAt(int viewRow) const; // -1 for group rows
    int viewRowOf(int sourceRow) const; // -1 when filtered out or in a collapsed group
    const std::vector<int> &shownSourceRows() const
    {
        return m_shownRows;
    } // filtered, in view order
    int cursorRow() const; // the dataset cursor's row, -1 when none or unbound

    // Header filters: a column shows only rows whose raw value equals the filter value; the
    // filters of several columns all apply. A null value stands for blank cells (null or empty
    // text).
    void setFilter(int column, const QVariant &value);
    void clearFilter(int column);
    void clearFilters();
    bool hasFilter(int column) const;
    QVariant filterValue(int column) const; // null when none, or when filtering on blanks
    bool isFiltered() const { return !m_filters.empty(); }
    struct FilterValue
    {
        QString text; // as shown
        QVariant value;
    };
    // The distinct values of a column among the rows the other columns' filters let through,
    // in ascending order of the raw value.
    std::vector<FilterValue> filterValues(int column) const;

    // Sorting by raw value; a negative column restores the dataset order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }

    // Grouping: rows grouped by the raw value of a column (ascending), a header row and a footer
    // row per group; a negative column ends grouping.
    void setGroupColumn(int column);
    int groupColumn() const { return m_groupColumn; }
    void setGroupSummaries(std::vector<GridSummary> summaries);
    int groupCount() const { return int(m_groups.size()); }
    int groupOfViewRow(int viewRow) const; // -1 for none
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    void setAllGroupsExpanded(bool expanded);
    QString groupTitle(int group) const;
    std::span<const int> groupRows(int group) const;
    QString groupFooterText(int group, int column) const;

    // A summary over the given source rows.
    QString summaryText(const GridSummary &summary, std::span<const int> rows) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The dataset's cursor moved to `row` (-1: none); also sent after the rows were rebuilt
    // from the dataset, so that a view can follow the cursor.
    void cursorMoved(int row);
    // A source row was inserted or its values changed; sent after the views were told.
    void sourceRowChanged(int row);

private:
    struct RowEntry
    {
        RowKind kind;
        int index; // source row, or group
        bool operator==(const RowEntry &) const = default;
    };
    struct Group
    {
        QVariant key;
        QString title;
        std::vector<int> rows;
        bool expanded = true;
    };

    void dataSetReset() override;
    void dataSetRowChanged(int row) override;
    void dataSetRowInserted(int row) override;
    void dataSetRowRemoved(int row) override;
    void dataSetCursorMoved(int row) override;

    struct Layout
    {
        std::vector<RowEntry> rows;
        std::vector<int> shown;
        std::vector<int> viewRowOf;
        std::vector<Group> groups;
    };

    bool isPlain() const; // no filter, sort or grouping: view rows are the source rows
    void resolveFields();
    Layout computeLayout() const;
    void install(Layout &&layout);
    void rebuild(); // a model reset around a new layout
    void growPlain();
    void shrinkPlain();
    bool passesFilters(int sourceRow, int skipColumn) const;
    bool validSource(int sourceRow, int column) const;
    QVariant pictureOf(int sourceRow, int column) const;

    std::vector<GridColumn> m_columns;
    int m_contentGeneration = 0;
    QPointer<DataSource> m_source;
    std::vector<int> m_fieldIndex; // dataset field per column, -1 when absent
    std::vector<std::vector<QVariant>> m_unbound;

    std::vector<RowEntry> m_rows;
    std::vector<int> m_shownRows;
    std::vector<int> m_viewRowOf;

    std::map<int, QVariant> m_filters;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_groupColumn = -1;
    std::vector<GridSummary> m_groupSummaries;
    std::vector<Group> m_groups;
    QSet<QString> m_collapsed; // group titles
    mutable QHash<qint64, QImage> m_pictures;
};
