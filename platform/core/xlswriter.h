#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

// One column of an exported sheet: its caption in the first row, how its values are stored and
// shown, and its width in characters.
struct XlsColumn
{
    enum Kind { Text, Number, Date };

    QString caption;
    Kind kind = Text;
    // A spreadsheet display format such as "#,##0.00" or "dd.mm.yyyy". Empty means "General"
    // for numbers and "dd.mm.yyyy" for dates; ignored for text.
    QString numberFormat;
    // Zero or less leaves the default width; more than 255 is cut to 255.
    int widthChars = 0;
};

// Writes one worksheet as a spreadsheet file of the older binary format (.xls): a BIFF8
// workbook stream inside a compound document. The first row carries the captions in bold, the
// rows follow in the order they were added. docs/xls.md describes the file.
//
// Values of a row, by column kind:
//   Text   any value, written as its text (QVariant::toString);
//   Number a numeric value (int, double, ...), stored exactly with the column's format;
//   Date   a QDate, a QDateTime (its wall-clock time) or a day number (days since 1899-12-30,
//          time as the fraction), stored as a number with the column's date format.
// An invalid or null QVariant, an invalid date and an empty text leave the cell empty.
// Everything that cannot be written raises Error with a Turkish message.
class XlsWriter
{
public:
    static constexpr int maxRows = 65535; // data rows; the caption row makes the sheet's 65,536
    static constexpr int maxColumns = 256;
    static constexpr int maxTextLength = 32767;

    explicit XlsWriter(const QString &sheetName);

    // Sets the columns; only before the first row.
    void setColumns(std::vector<XlsColumn> columns);
    // Adds one row with exactly one value per column.
    void addRow(const std::vector<QVariant> &values);

    int rowCount() const { return m_rowCount; }

    // The whole file.
    QByteArray data() const;
    // Writes the file atomically: on failure the target is left as it was.
    void save(const QString &path) const;

private:
    struct CellFormat
    {
        quint16 font;
        quint16 format;
    };

    quint16 formatIndex(const QString &format);
    quint16 cellFormat(quint16 font, quint16 format);
    quint32 sharedString(const QString &text);
    void addText(quint16 row, quint16 column, const QString &text);
    void addNumber(quint16 row, quint16 column, quint16 xf, double value);
    void addValue(quint16 row, quint16 column, const QVariant &value);

    QByteArray workbookStream() const;

    QString m_sheetName;
    std::vector<XlsColumn> m_columns;
    std::vector<quint16> m_columnXf;
    quint16 m_captionXf = 0;
    int m_rowCount = 0;

    std::vector<std::pair<quint16, QString>> m_formats; // custom formats from index 164
    std::vector<CellFormat> m_cellFormats; // cell XFs after the 16 fixed ones
    std::vector<QString> m_strings; // the shared string table
    QHash<QString, quint32> m_stringIndex;
    quint32 m_stringUses = 0;
    QByteArray m_cells; // the cell records in row order
};

// The name an export is written under: the chosen name with its extension replaced by ".xls",
// or ".xls" appended when it has none. Only the last path element's extension counts.
QString xlsDosyaAdi(const QString &chosen);
