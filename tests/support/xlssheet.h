/*
 * Reopens a written .xls file with libfreexl and returns its cells as a variant of four kinds,
 * with a printer so gtest shows mismatches readably. Sheet opens the file and selects its first
 * worksheet in the constructor, recording problems as gtest failures instead of throwing, and
 * open() tells whether the file could be opened at all. at() then maps each freexl cell type onto
 * Empty, Num, Text or DateCell, falling back to a marker Text for cells it cannot read or types it
 * does not map.
 */
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <freexl.h>
#include <ostream>
#include <string>
#include <variant>

// Reads back a written .xls file with libfreexl, an implementation independent of ours.
namespace xlsokuma {

using namespace Qt::StringLiterals;

// A cell as the independent reader sees it.
struct Empty
{
    bool operator==(const Empty &) const = default;
};
struct Text
{
    QString text;
    bool operator==(const Text &) const = default;
};
struct Num
{
    double value;
    // Compares exactly, not within a tolerance, so a test must expect the very double that was
    // written.
    bool operator==(const Num &o) const { return value == o.value; }
};
// A date cell, as the reader prints it: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
struct DateCell
{
    QString text;
    bool operator==(const DateCell &) const = default;
};
using Cell = std::variant<Empty, Text, Num, DateCell>;

inline std::ostream &operator<<(std::ostream &os, const Cell &c)
{
    std::visit(
        [&os](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Empty>)
                os << "empty";
            else if constexpr (std::is_same_v<T, Num>)
                os << "number " << std::to_string(v.value);
            else if constexpr (std::is_same_v<T, Text>)
                os << "text \"" << v.text.left(60).toStdString() << '"';
            else
                os << "date " << v.text.toStdString();
        },
        c);
    return os;
}

// Opens a written file with libfreexl and reads its only sheet.
class Sheet
{
public:
    explicit Sheet(const QString &path)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            // Returns before m_open is set, so open() reports false and the other fields keep
            // their defaults.
            ADD_FAILURE() << "freexl_open failed with " << rc;
            return;
        }
        unsigned int sheets = 0;
        // EXPECT rather than ASSERT: a wrong sheet count is recorded but the constructor goes on
        // and still selects the first sheet.
        EXPECT_EQ(freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets), FREEXL_OK);
        EXPECT_EQ(sheets, 1u);
        const char *name = nullptr;
        EXPECT_EQ(freexl_get_worksheet_name(m_handle, 0, &name), FREEXL_OK);
        m_name = QString::fromUtf8(name);
        EXPECT_EQ(freexl_select_active_worksheet(m_handle, 0), FREEXL_OK);
        EXPECT_EQ(freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns), FREEXL_OK);
        m_open = true;
    }
    ~Sheet() { freexl_close(m_handle); }
    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

    bool open() const { return m_open; }
    QString name() const { return m_name; }
    unsigned rows() const { return m_rows; }
    unsigned columns() const { return m_columns; }

    Cell at(unsigned row, unsigned short column) const
    {
        FreeXL_CellValue v {};
        if (freexl_get_cell_value(m_handle, row, column, &v) != FREEXL_OK)
            return Text { u"<okunamadı>"_s };
        switch (v.type) {
        case FREEXL_CELL_NULL:
            return Empty {};
        case FREEXL_CELL_INT:
            // Integers are widened to double so one Num compares equal whether the file stored the
            // number as an integer or as a double.
            return Num { double(v.value.int_value) };
        case FREEXL_CELL_DOUBLE:
            return Num { v.value.double_value };
        case FREEXL_CELL_TEXT:
        // Inline strings and shared-string-table entries come back alike as Text.
        case FREEXL_CELL_SST_TEXT:
            return Text { QString::fromUtf8(v.value.text_value) };
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
            return DateCell { QString::fromUtf8(v.value.text_value) };
        default:
            // A cell type not handled above comes back as text carrying its type number.
            return Text { u"<tür %1>"_s.arg(v.type) };
        }
    }

private:
    const void *m_handle = nullptr;
    bool m_open = false;
    QString m_name;
    unsigned int m_rows = 0;
    // Held as unsigned short to match the column parameter of at().
    unsigned short m_columns = 0;
};

} // namespace xlsokuma
