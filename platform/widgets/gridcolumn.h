#pragma once

#include <QPixmap>
#include <QString>
#include <QVariant>
#include <Qt>

#include <functional>

class DataSetModel;
class QPainter;
class QRect;

// What a column shows and how its cells are drawn.
enum class ColumnKind {
    Text,
    Number, // right-aligned
    Money, // right-aligned; the field's display format gives the text
    Date,
    StateIcon, // integer code → icon from the column's icon provider
    YesNoIcon, // 0/1 → icon from the column's icon provider
    PictureIcon, // 1 → icon from the column's icon provider, 0 → nothing
    CheckBox, // 1 checked, anything else unchecked; painted, never edited through the grid
    Picture, // image file bytes (blob) or a QImage/QPixmap, scaled into the cell
    Drawn, // painted by the column's draw function
};

// One row as a custom-drawn cell or a window sees it: values by field name, raw or as shown.
// For a bound grid every field of the dataset can be read, also those without a column.
class GridCell
{
public:
    GridCell(const DataSetModel &model, int row, bool selected);

    int row() const { return m_row; } // dataset row (bound) or unbound row
    bool isSelected() const { return m_selected; }
    QVariant value(const QString &field) const;
    QString displayText(const QString &field) const;

private:
    const DataSetModel &m_model;
    int m_row;
    bool m_selected;
};

// Icon for a cell value; a null pixmap draws nothing.
using IconProvider = std::function<QPixmap(int value)>;
// Paints a Drawn cell. The background (selection or row colour) is already filled and the
// painter carries the grid's font and the row's text colour; `rect` is the whole cell.
using CellPainter = std::function<void(QPainter &painter, const QRect &rect, const GridCell &cell)>;

// One column of a grid, declared as data: a window keeps a table of these per grid.
struct GridColumn
{
    QString field = {}; // dataset field, or the name of an unbound column
    QString caption = {}; // empty: the field name
    int tag = 1; // width weight for KolonlariOranla
    bool shown = true; // visible at start
    bool customizable = true; // listed in the column chooser
    ColumnKind kind = ColumnKind::Text;
    Qt::Alignment alignment = {}; // empty: by kind (numbers right, icons and check boxes centred)
    IconProvider icon = {};
    CellPainter draw = {};
    bool wordWrap = false;
    // A text the user reads whole or not at all (a part number): kept whole like the amounts.
    bool whole = false;
};

Qt::Alignment effectiveAlignment(const GridColumn &column);
// Amounts, quantities and dates: columns whose cells must always show their whole text. A text
// column aligned right holds a quantity (the stock counts per depot are declared so) and counts
// too, as does a text column declared `whole`. KolonlariOranla gives these columns the room their
// widest text needs.
bool keepsTextWhole(const GridColumn &column);

enum class SummaryKind {
    Count, // number of (filtered) rows
    Sum, // sum of the raw values, in the column's display format
    Text, // `text` as it stands
};

// A footer cell under the column of `field` (empty: the first visible column). For Count and
// Sum a `text` containing "%1" is a template for the value ("Toplam: %1"). `format` overrides
// the display format of the field for a sum.
struct GridSummary
{
    SummaryKind kind = SummaryKind::Count;
    QString field = {};
    QString text = {};
    QString format = {};
};
