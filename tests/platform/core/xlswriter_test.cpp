/*
 * Tests XlsWriter, which takes a sheet name, a list of columns, then rows of QVariant values, and
 * builds a legacy .xls file that can be saved or taken as bytes. Each test writes into a fresh
 * temporary directory and reads the result back with the Sheet reader, cell by cell: row 0 holds
 * the captions and data starts at row 1. The tests cover value conversion per column kind, large
 * and full sheets, refusal of what cannot be written, atomic rows and saves, and the xlsDosyaAdi
 * file-name helper.
 */
#include "platform/core/error.h"
#include "platform/core/xlswriter.h"
#include "tests/support/xlssheet.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <variant>

using namespace Qt::StringLiterals;

// Lets gtest print QString values as readable text in failure messages.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace xlsokuma;

class XlsWriterTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Created for each test; QTemporaryDir removes the directory and its files when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
};

TEST_F(XlsWriterTest, WritesCaptionsTextsNumbersDatesAndEmptyCells)
{
    // A sheet name with non-ASCII letters checks that names are stored without loss.
    XlsWriter w(u"Sepet ığüşöçİĞÜŞÖÇ"_s);
    w.setColumns({
        { u"Stok Adı"_s, XlsColumn::Text, {}, 30 },
        { u"Miktar"_s, XlsColumn::Number, {}, 8 },
        { u"Net Tutar"_s, XlsColumn::Number, u"#,##0.00"_s, 12 },
        { u"Sipariş Tarihi"_s, XlsColumn::Date, {}, 12 },
        { u"Saat"_s, XlsColumn::Date, u"dd.mm.yyyy hh:mm:ss"_s, 0 },
        { QString(), XlsColumn::Text, {}, 0 },
    });
    const double tiny = std::numeric_limits<double>::denorm_min();
    // Numbers in date columns are read as spreadsheet day numbers: 45000.0 reads back as
    // 2023-03-15 and 45000.5 as 12:00 that day. An invalid QDate, a null QVariant or an empty
    // QString gives an empty cell, and 17 in a text column reads back as the text "17".
    const std::vector<std::vector<QVariant>> rows = {
        { u"FREN BALATASI ön ıĞİŞ"_s, 2, 1234.5678, QDate(2024, 2, 29),
          QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)), u"İstanbul"_s },
        { QVariant(), 0.1, -9007199254740993.0, 45000.0, 45000.5, QString() },
        { u"  boşluklu  "_s, 1e300, tiny, QDate(), QVariant(), 17 },
        // Day 0 and 1900-02-28 have no exact spreadsheet date: they stay readable as text.
        { u"çift\"tırnak'\n\tsatır"_s, qint64(1) << 53, -0.0, 0.0, 59.25, QVariant() },
    };
    for (const auto &r : rows)
        w.addRow(r);
    w.save(path(u"liste.xls"_s));

    // Sheet is the reader from tests/support; this test only relies on name, rows, columns and at.
    const Sheet s(path(u"liste.xls"_s));
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.name(), u"Sepet ığüşöçİĞÜŞÖÇ"_s);
    // Four data rows plus the caption row.
    EXPECT_EQ(s.rows(), 5u);
    EXPECT_EQ(s.columns(), 6u);

    const std::vector<std::vector<Cell>> expected = {
        { Text { u"Stok Adı"_s }, Text { u"Miktar"_s }, Text { u"Net Tutar"_s },
          Text { u"Sipariş Tarihi"_s }, Text { u"Saat"_s }, Empty {} },
        { Text { u"FREN BALATASI ön ıĞİŞ"_s }, Num { 2 }, Num { 1234.5678 },
          DateCell { u"2024-02-29"_s }, DateCell { u"2023-12-31 23:59:58"_s },
          Text { u"İstanbul"_s } },
        { Empty {}, Num { 0.1 }, Num { -9007199254740993.0 }, DateCell { u"2023-03-15"_s },
          DateCell { u"2023-03-15 12:00:00"_s }, Empty {} },
        { Text { u"  boşluklu  "_s }, Num { 1e300 }, Num { tiny }, Empty {}, Empty {},
          Text { u"17"_s } },
        { Text { u"çift\"tırnak'\n\tsatır"_s }, Num { 9007199254740992.0 }, Num { 0.0 },
          Text { u"30.12.1899"_s }, Text { u"27.02.1900 06:00:00"_s }, Empty {} },
    };
    for (unsigned r = 0; r < expected.size(); ++r)
        for (unsigned short c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(s.at(r, c), expected[r][c]) << "row " << r << " column " << c;
}

// Ten thousand rows of distinct texts fill a shared string table far beyond one record, so
// strings are split across CONTINUE records, and the stream needs several FAT sectors.
TEST_F(XlsWriterTest, LargeSheetReadsBackCellByCell)
{
    // 10,000 rows of 10 columns, in which columns 2, 5 and 8 are numbers and the rest are texts.
    constexpr int rowCount = 10000;
    constexpr int columnCount = 10;
    std::vector<XlsColumn> columns;
    for (int c = 0; c < columnCount; ++c)
        columns.push_back(
            { u"Sütun %1"_s.arg(c), c % 3 == 2 ? XlsColumn::Number : XlsColumn::Text, {}, 10 });

    // Texts of varying lengths so that the record boundaries fall everywhere, and one text
    // longer than a record. (The reader refuses some files in which a text crosses more than one
    // boundary.)
    const auto text = [](int r, int c) -> QString {
        // A single 5,000-character text, longer than one record, so it must be split.
        if (r == 5000 && c == 0)
            return QString(5000, u'ğ');
        // 0 to 22 trailing "İ" characters, varying by row and column, so record boundaries fall at
        // many offsets.
        return u"Ürün ış %1/%2 "_s.arg(r).arg(c) + QString((r * 7 + c) % 23, u'İ');
    };
    const auto number = [](int r, int c) {
        return r * 1000.25 - c / 3.0;
    };

    XlsWriter w(u"Liste"_s);
    w.setColumns(columns);
    for (int r = 0; r < rowCount; ++r) {
        std::vector<QVariant> row;
        for (int c = 0; c < columnCount; ++c)
            row.push_back(c % 3 == 2 ? QVariant(number(r, c)) : QVariant(text(r, c)));
        w.addRow(row);
    }
    w.save(path(u"buyuk.xls"_s));

    const Sheet s(path(u"buyuk.xls"_s));
    ASSERT_TRUE(s.open());
    ASSERT_EQ(s.rows(), unsigned(rowCount + 1));
    ASSERT_EQ(s.columns(), columnCount);
    for (unsigned short c = 0; c < columnCount; ++c)
        ASSERT_EQ(s.at(0, c), Cell(Text { columns[c].caption }));
    int wrong = 0;
    // Stops after five mismatches to keep the output short.
    for (int r = 0; r < rowCount && wrong < 5; ++r) {
        for (unsigned short c = 0; c < columnCount; ++c) {
            const Cell expected
                = c % 3 == 2 ? Cell(Num { number(r, c) }) : Cell(Text { text(r, c) });
            // Data row r is sheet row r + 1 because row 0 holds the captions.
            const Cell actual = s.at(unsigned(r + 1), c);
            if (actual != expected) {
                ADD_FAILURE() << "row " << r << " column " << c << ": " << actual
                              << " != " << expected;
                ++wrong;
            }
        }
    }
}

// A sheet filled to its last row: the stream outgrows the 109 FAT sectors the header lists, so
// the file needs DIFAT sectors; one more row is refused.
TEST_F(XlsWriterTest, FullSheetUsesDifatAndRefusesOneRowMore)
{
    constexpr int columnCount = 8;
    std::vector<XlsColumn> columns;
    for (int c = 0; c < columnCount; ++c)
        columns.push_back({ u"S%1"_s.arg(c), XlsColumn::Number, u"0.00"_s, 0 });
    XlsWriter w(u"Dolu"_s);
    w.setColumns(columns);
    // One row buffer is reused; every value is overwritten before each addRow.
    std::vector<QVariant> row(columnCount);
    for (int r = 0; r < XlsWriter::maxRows; ++r) {
        for (int c = 0; c < columnCount; ++c)
            row[c] = r * 10.0 + c + 0.5;
        w.addRow(row);
    }
    try {
        w.addRow(row);
        // The row limit counts data rows only; the error message must name 65535.
        FAIL() << "the 65,536th data row was accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"65535"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(w.rowCount(), XlsWriter::maxRows);

    const QByteArray bytes = w.data();
    // Reads an unsigned 32-bit little-endian value from the compound file header at the given
    // offset.
    const auto le32 = [&](int at) {
        return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8
            | quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
    };
    // In the compound file header, offset 0x2C holds the FAT sector count and 0x48 the DIFAT
    // sector count. More than 109 FAT sectors means they can no longer all be listed in the
    // header.
    ASSERT_GT(le32(0x2C), 109u) << "FAT sectors";
    ASSERT_GE(le32(0x48), 1u) << "DIFAT sectors";

    w.save(path(u"dolu.xls"_s));
    const Sheet s(path(u"dolu.xls"_s));
    ASSERT_TRUE(s.open());
    ASSERT_EQ(s.rows(), unsigned(XlsWriter::maxRows + 1));
    ASSERT_EQ(s.columns(), columnCount);
    int wrong = 0;
    for (int r = 0; r < XlsWriter::maxRows && wrong < 5; ++r)
        for (unsigned short c = 0; c < columnCount; ++c)
            if (s.at(unsigned(r + 1), c) != Cell(Num { r * 10.0 + c + 0.5 })) {
                ADD_FAILURE() << "row " << r << " column " << c << ": " << s.at(unsigned(r + 1), c);
                ++wrong;
            }
}

TEST_F(XlsWriterTest, RefusesWhatItCannotWrite)
{
    const std::vector<XlsColumn> columns = { { u"Ad"_s, XlsColumn::Text, {}, 0 },
                                             { u"Tutar"_s, XlsColumn::Number, {}, 0 },
                                             { u"Tarih"_s, XlsColumn::Date, {}, 0 } };
    // Builds a fresh writer with the three columns. It is returned by value, so each case works on
    // its own writer.
    const auto withColumns = [&] {
        XlsWriter w(u"Liste"_s);
        w.setColumns(columns);
        return w;
    };
    const struct
    {
        const char *what;
        std::function<void()> action;
    } cases[] = {
        { "empty sheet name",
          [] {
              // Braces are needed because XlsWriter w(QString()) would declare a function rather
              // than construct a writer.
              XlsWriter w { QString() };
          } },
        { "sheet name too long",
          [] {
              // 32 characters are refused.
              XlsWriter w(QString(32, u'a'));
          } },
        { "sheet name with a slash",
          [] {
              XlsWriter w(u"Ocak/Şubat"_s);
          } },
        { "no columns",
          [] {
              XlsWriter(u"Liste"_s).setColumns({});
          } },
        { "257 columns",
          [] {
              // 257 columns are refused.
              XlsWriter(u"Liste"_s).setColumns(std::vector<XlsColumn>(257));
          } },
        { "row before columns",
          [] {
              XlsWriter(u"Liste"_s).addRow({ 1 });
          } },
        { "data before columns",
          [] {
              (void)XlsWriter(u"Liste"_s).data();
          } },
        { "too few values",
          [&] {
              withColumns().addRow({ u"a"_s, 1 });
          } },
        { "text in a number column",
          [&] {
              withColumns().addRow({ u"a"_s, u"12"_s, QVariant() });
          } },
        { "NaN",
          [&] {
              withColumns().addRow({ u"a"_s, std::nan(""), QVariant() });
          } },
        { "text in a date column",
          [&] {
              withColumns().addRow({ u"a"_s, 1, u"01.01.2024"_s });
          } },
        { "text too long",
          [&] {
              // One character more than maxTextLength is refused.
              withColumns().addRow({ QString(XlsWriter::maxTextLength + 1, u'x'), 1, 45000 });
          } },
        { "columns after rows",
          [&] {
              XlsWriter w = withColumns();
              w.addRow({ u"a"_s, 1, 45000 });
              // Columns cannot be changed once rows exist.
              w.setColumns(columns);
          } },
    };
    // Each action must throw an Error with a non-empty message; one that returns normally is
    // reported by its name.
    for (const auto &c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Error &e) {
            EXPECT_FALSE(e.message().isEmpty()) << c.what;
        }
    }
}

TEST_F(XlsWriterTest, RefusedRowLeavesTheSheetAsItWas)
{
    XlsWriter w(u"Liste"_s);
    w.setColumns({ { u"Ad"_s, XlsColumn::Text, {}, 0 }, { u"Tutar"_s, XlsColumn::Number, {}, 0 } });
    w.addRow({ u"bir"_s, 1 });
    // The refused row's first value is valid text, but nothing from it may remain in the sheet.
    EXPECT_THROW(w.addRow({ u"yarım kalan"_s, u"iki"_s }), Error);
    w.addRow({ u"üç"_s, 3 });
    w.save(path(u"a.xls"_s));

    const Sheet s(path(u"a.xls"_s));
    ASSERT_TRUE(s.open());
    // Caption plus the two accepted rows; the refused row takes no row number.
    ASSERT_EQ(s.rows(), 3u);
    EXPECT_EQ(s.at(1, 0), Cell(Text { u"bir"_s }));
    EXPECT_EQ(s.at(2, 0), Cell(Text { u"üç"_s }));
    EXPECT_EQ(s.at(2, 1), Cell(Num { 3 }));
}

TEST_F(XlsWriterTest, FailedSaveLeavesNoFileBehind)
{
    XlsWriter w(u"Liste"_s);
    w.setColumns({ { u"Ad"_s, XlsColumn::Text, {}, 0 } });
    w.addRow({ u"bir"_s });

    const QString missing = path(u"yok/liste.xls"_s);
    // Saving into a directory that does not exist throws and creates no file.
    EXPECT_THROW(w.save(missing), Error);
    EXPECT_FALSE(QFile::exists(missing));

    // A writer that cannot produce a file leaves an existing one untouched.
    const QString existing = path(u"eski.xls"_s);
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski içerik");
    }
    // A writer without columns cannot produce data, so saving throws before the existing file is
    // replaced.
    EXPECT_THROW(XlsWriter(u"Liste"_s).save(existing), Error);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eski içerik"));
}

TEST(XlsDosyaAdi, ReplacesTheExtensionWithXls)
{
    const struct
    {
        QString chosen;
        QString expected;
    } cases[] = {
        { u"liste.xlsx"_s, u"liste.xls"_s },
        { u"liste.xls"_s, u"liste.xls"_s },
        { u"liste.XLS"_s, u"liste.xls"_s },
        { u"liste"_s, u"liste.xls"_s },
        { u"liste.csv"_s, u"liste.xls"_s },
        { u"sepet.2024.ocak.txt"_s, u"sepet.2024.ocak.xls"_s },
        { u"liste."_s, u"liste.xls"_s },
        { u"/tmp/a.b/liste"_s, u"/tmp/a.b/liste.xls"_s },
        { u"/tmp/a.b/liste.xlsx"_s, u"/tmp/a.b/liste.xls"_s },
        { u"/home/ayşe/Masaüstü/sipariş listesi.xlsx"_s,
          u"/home/ayşe/Masaüstü/sipariş listesi.xls"_s },
        { u"/tmp/.liste"_s, u"/tmp/.liste.xls"_s },
    };
    // Only the last suffix of the file name is replaced, and any case of ".xls" becomes lower
    // case. Dots in directory names do not count. A name that starts with a dot and has no other
    // dot keeps that dot and gets ".xls" appended.
    for (const auto &c : cases)
        EXPECT_EQ(xlsDosyaAdi(c.chosen), c.expected) << c.chosen.toStdString();
}

} // namespace
