#pragma once

// The pieces GridView is built from. Only GridView and its tests use them.

#include "platform/widgets/gridcolumn.h"
#include "platform/widgets/gridlook.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <vector>

class DataSetModel;

// Paints every cell: row colours, white grid lines, text, icons, check boxes, pictures, group
// rows and custom-drawn cells. No focus rectangle.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    GridDelegate(const GridLook &look, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the check box of a check-box cell is painted.
    static QRect checkBoxRect(const QRect &cell, Qt::Alignment alignment);
    // The expand/collapse mark of a group header row.
    static QRect groupMarkRect(const QRect &cell);
    // Where the text of a data or group footer cell is drawn: the cell less its grid lines and
    // padding.
    static QRect textRect(const QRect &cell);
    // Whether `text` is drawn whole in a text cell at `cell`: neither elided nor, in a
    // word-wrapped column, clipped.
    static bool textFits(const QFontMetrics &metrics, const QString &text, const QRect &cell,
                         bool wordWrap);
    // The narrowest column in which `text` is drawn whole on one line.
    static int widthForText(const QFontMetrics &metrics, const QString &text);

private:
    void paintData(QPainter &painter, const QRect &area, const QModelIndex &index,
                   const GridColumn &def, bool selected) const;

    const GridLook &m_look;
};

// The column header: captions in white bold on the header colour, a sort mark and a filter
// button per section.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    GridHeader(const GridLook &look, QWidget *parent);

    void setFilterButtonsEnabled(bool enabled);
    bool filterButtonsEnabled() const { return m_filterButtons; }
    // The filter button of a section, in header coordinates.
    QRect filterButtonRect(int logicalIndex) const;

Q_SIGNALS:
    void filterButtonClicked(int logicalIndex);
    // The user resized a section with the mouse (dragging or double-clicking its edge).
    void sectionResizedByUser(int logicalIndex, int newSize);

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRect filterButtonIn(const QRect &section) const;

    const GridLook &m_look;
    bool m_filterButtons = true;
    int m_pressedButton = -1;
    bool m_mouseDown = false;
};

// The row indicator column: dark, with a mark on the current row.
class GridIndicator : public QHeaderView
{
    Q_OBJECT

public:
    GridIndicator(const GridLook &look, QTableView *table);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    const GridLook &m_look;
    QTableView *m_table;
};

// The top-left corner over the indicator column; a click opens the column chooser.
class GridCorner : public QWidget
{
    Q_OBJECT

public:
    GridCorner(const GridLook &look, QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const GridLook &m_look;
};

// The table itself: incremental search, Enter, check-box clicks, group marks and the corner.
class GridTable : public QTableView
{
    Q_OBJECT

public:
    GridTable(const GridLook &look, QWidget *parent);

    GridHeader *header() const { return m_header; }
    GridIndicator *indicator() const { return m_indicator; }
    GridCorner *corner() const { return m_corner; }
    DataSetModel *gridModel() const;

    void setIncrementalSearchEnabled(bool enabled);
    bool incrementalSearchEnabled() const { return m_searchEnabled; }
    void setIncrementalSearchDelay(int ms) { m_searchTimer.setInterval(ms); }
    QString incrementalSearchText() const { return m_search; }
    void resetIncrementalSearch();
    void keyboardSearch(const QString &search) override;

    // The column that incremental search and a double click look at.
    int focusedColumn() const;
    void setLastColumn(int column) { m_lastColumn = column; }

Q_SIGNALS:
    void enterPressed();
    void checkBoxClicked(const QModelIndex &index);
    void groupMarkClicked(int viewRow);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    bool searchFor(const QString &text);
    QRect checkBoxAt(const QModelIndex &index) const;

    GridHeader *m_header;
    GridIndicator *m_indicator;
    GridCorner *m_corner;
    bool m_searchEnabled = true;
    QString m_search;
    QTimer m_searchTimer;
    int m_lastColumn = -1;
    QPersistentModelIndex m_pressedCheckBox;
};

// The summary bar under the rows: each summary in the rectangle of its column, following
// column widths, moves and horizontal scrolling.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    GridFooter(const GridLook &look, GridTable *table, DataSetModel *model, QWidget *parent);

    void setSummaries(std::vector<GridSummary> summaries);
    const std::vector<GridSummary> &summaries() const { return m_summaries; }
    // The text under a column, all its summaries joined; recomputed when the rows changed.
    QString textOf(int column) const;
    // The width a column needs to show its footer text whole; 0 without one.
    int neededWidth(int column) const;
    void invalidate();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void compute() const;

    const GridLook &m_look;
    GridTable *m_table;
    DataSetModel *m_model;
    std::vector<GridSummary> m_summaries;
    mutable std::vector<QString> m_texts;
    mutable bool m_dirty = true;
};
