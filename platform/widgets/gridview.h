#pragma once

#include "platform/widgets/gridcolumn.h"
#include "platform/widgets/gridlook.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <map>
#include <span>
#include <vector>

class DataSetModel;
class DataSource;
class GridFooter;
class GridTable;
class QFontMetrics;
class QMenu;
class QModelIndex;
class QTableView;

// The data grid of every window: a table over a ClientDataSet (through a DataSource) or over
// rows added by code, with a footer of summaries, header filter buttons, incremental search, a
// column chooser, best fit and proportional widths, and an optional grouping with group footers.
// Columns are declared as a table of GridColumn; docs/gridview.md shows how a window uses it.
//
// Rows are named by their dataset row (0-based, the dataset's RecNo - 1), or by their unbound
// row; -1 means none. The current row follows the dataset cursor and moves it. Nothing is
// edited through the grid.
class GridView : public QWidget
{
    Q_OBJECT

public:
    enum class FocusMode { Row, Cell };

    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    // Columns, by field name (case-insensitive)
    void setColumns(std::span<const GridColumn> columns);
    int columnCount() const;
    bool hasColumn(const QString &field) const;
    QString columnCaption(const QString &field) const;
    void setColumnCaption(const QString &field, const QString &caption);
    bool isColumnShown(const QString &field) const;
    void setColumnShown(const QString &field, bool shown);
    bool isColumnCustomizable(const QString &field) const;
    void setColumnCustomizable(const QString &field, bool customizable);
    int columnWidth(const QString &field) const;
    void setColumnWidth(const QString &field, int width);
    QStringList shownFields() const; // in display order

    // Bound rows: a null source detaches the grid (it goes empty and leaves the dataset alone
    // until a source is set again).
    void setDataSource(DataSource *source);
    DataSource *dataSource() const;

    // Unbound rows, shown while no data source is set.
    void clearRows();
    int appendRow();
    void setCellValue(int row, const QString &field, const QVariant &value);
    QVariant cellValue(int row, const QString &field) const;

    int rowCount() const; // rows shown, after the filters
    int currentRow() const;
    void setCurrentRow(int row);
    QString focusedField() const; // the column of the focused cell
    QString focusedColumnCaption() const;

    // Look and behaviour
    const GridLook &look() const { return m_look; }
    void setLook(const GridLook &look);
    // Some grids select in the header colours: setSelectionColors(look().headerBackground,
    // look().headerText).
    void setSelectionColors(const QColor &background, const QColor &text);
    void setRowHeight(int height);
    int rowHeight() const;
    void setHeaderHeight(int height);
    int headerHeight() const;
    void setHeaderVisible(bool visible);
    void setIndicatorVisible(bool visible);
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    void setFocusMode(FocusMode mode);
    FocusMode focusMode() const { return m_focusMode; }
    void setFilterButtonsEnabled(bool enabled);
    void setSortingEnabled(bool enabled);
    void setColumnsMovable(bool movable);
    void setColumnsSizable(bool sizable);
    void setPixelScrolling(bool perPixel);

    // Batches of changes (layout rules) are painted once, at the outermost endUpdate.
    void beginUpdate();
    void endUpdate();

    // Footer summaries over the rows shown.
    void setFooterSummaries(std::vector<GridSummary> summaries);
    QString footerText(const QString &field) const;

    // Header filters: only rows whose raw value in the column equals `value`; a null value keeps
    // the blank cells. Filters of several columns all apply.
    void setColumnFilter(const QString &field, const QVariant &value);
    void clearColumnFilter(const QString &field);
    void clearFilters();
    bool isFiltered() const;
    // The list behind a column's filter button: "(Tümü)" and the column's distinct values.
    void showFilterPopup(const QString &field);

    // Typing in the focused grid jumps to the first row whose focused-column text starts with
    // what was typed; the typed text is forgotten after a pause.
    void setIncrementalSearchEnabled(bool enabled);
    void setIncrementalSearchDelay(int ms);
    QString incrementalSearchText() const;
    void resetIncrementalSearch();

    // The column chooser: customizable columns with their visibility. The menu is new on every
    // call, owned by the grid and deleted when closed.
    QMenu *columnChooserMenu();
    void showColumnChooser(const QPoint &globalPos);

    // Widths
    void bestFit();
    // S = sum of the tags of the shown columns; each shown column becomes tag × trunc((W − 30) / S)
    // wide. With S = 0, or a grid too narrow for a unit of 1 px, the widths stay as they are.
    // Then the amount, quantity and date columns (keepsTextWhole) that are narrower than their
    // widest text get the pixels they lack from the shown Text columns, in proportion to their
    // tags, no text column going below room for about eight characters; what the text columns
    // cannot give makes the grid scroll sideways. Numbers are never cut.
    // The layout stays in force until bestFit() or setColumns(): when rows arrive or change, the
    // grid applies it again for the same W, keeping the widths that setColumnWidth or the user's
    // mouse gave since.
    void KolonlariOranla(int width);

    // Whether the cell of `row` (dataset or unbound row) shows its whole display text at its
    // column's current width, measured with the font, padding and grid lines the cells are
    // painted with. Hidden columns and cells without text (icons, check boxes, pictures, drawn
    // cells) have nothing cut; an unknown field or row gives false.
    bool cellTextFits(int row, const QString &field) const;
    // The same for the footer text under a column (its sums and counts).
    bool footerTextFits(const QString &field) const;
    struct CutCell
    {
        int row; // dataset or unbound row
        QString field;
        QString text; // the whole display text
    };
    // The cells of the rows shown whose text is cut, in the shown columns that keep their text
    // whole (amounts, quantities, dates).
    std::vector<CutCell> cutCells() const;

    // Grouping (report grids): rows grouped by a column's value, a header and a footer per group.
    void setGroupField(const QString &field); // empty: no grouping
    void setGroupSummaries(std::vector<GridSummary> summaries);
    int groupCount() const;
    QString groupTitle(int group) const;
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    void collapseAllGroups();
    void expandAllGroups();
    QString groupFooterText(int group, const QString &field) const;

    QTableView *tableView() const;
    DataSetModel *model() const { return m_model.get(); }

Q_SIGNALS:
    void rowDoubleClicked(int row);
    void currentRowChanged(int row);
    void contextMenuRequested(int row, const QPoint &globalPos);
    void enterPressed(int row);
    // A click on the check box of a CheckBox cell; the grid changes nothing itself.
    void checkBoxClicked(int row, const QString &field);

private:
    int columnOf(const QString &field) const;
    void followCursor(int row, bool fallbackToFirst);
    void onCurrentChanged(const QModelIndex &current);
    void noteCurrentRow(int row);
    void applySpans();
    void applyFilter(int column, const QVariant *value);
    void applyLook();
    void applyProportionalLayout();
    void reapplyProportionalLayout();
    QFontMetrics cellFontMetrics() const;
    bool textWidthsValid() const;
    int textWidthNeeded(int column);
    void growTextWidths(int row);

    GridLook m_look;
    std::unique_ptr<DataSetModel> m_model;
    GridTable *m_table;
    GridFooter *m_footer;
    FocusMode m_focusMode = FocusMode::Row;
    int m_currentRow = -1;
    int m_updateDepth = 0;
    bool m_modelChanging = false;
    bool m_filterChanging = false;
    int m_proportionalWidth = -1; // W of the KolonlariOranla layout in force; -1: none
    std::map<int, int> m_pinnedWidths; // column → width given by code or the user since
    int m_applyingWidths = 0;
    // Per column the width its widest row text needs (-1: to be measured), for the rows and the
    // font they were measured with.
    std::vector<int> m_textWidths;
    int m_measuredGeneration = -1;
    QFont m_measuredFont;
};
