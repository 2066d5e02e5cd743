/*
 * Tests GridiXlsKaydet, which writes what a GridView shows to an .xls file; Sheet reads the file
 * back for checking. The fixture fills a ClientDataSet with three rows and shows it through a
 * DataSource in a grid whose columns include one hidden by default and one drawn column with no
 * field. The tests check that only shown columns are written, in order, under their captions and
 * with typed cells; that the row filter and the chosen columns are followed; and that an
 * unwritable path throws and leaves no file.
 */
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gridexport.h"
#include "platform/widgets/gridview.h"
#include "tests/support/xlssheet.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace xlsokuma;

namespace {

// SIRANO is hidden by default and has no caption; FiyatBilgisi is drawn and has no field in the
// data set.
const GridColumn kolonlar[] = {
    { .field = u"SEC"_s, .caption = u"Seç"_s, .kind = ColumnKind::CheckBox },
    { .field = u"STOKADI"_s, .caption = u"Stok Açıklama"_s },
    { .field = u"SIRANO"_s, .shown = false },
    { .field = u"TARIH"_s, .caption = u"Tarih"_s, .kind = ColumnKind::Date },
    { .field = u"NETTUTAR"_s, .caption = u"Net Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"FiyatBilgisi"_s, .caption = u"Fiyat Bilgisi"_s, .kind = ColumnKind::Drawn },
};

class GridExportTest : public ::testing::Test
{
protected:
    GridExportTest()
    {
        m_veri.CreateDataSet({ { u"SEC"_s, FieldType::Integer },
                               { u"STOKADI"_s, FieldType::String },
                               { u"SIRANO"_s, FieldType::Integer },
                               { u"TARIH"_s, FieldType::Date },
                               { u"NETTUTAR"_s, FieldType::Float } });
        const struct
        {
            int sec;
            QString adi;
            QDate tarih;
            double tutar;
        } satirlar[] = { { 1, u"FREN BALATASI ÖN"_s, QDate(2026, 3, 1), 1234.5 },
                         { 0, u"YAĞ FİLTRESİ"_s, QDate(), 12.25 },
                         { 1, u"ŞANZIMAN YAĞI"_s, QDate(2026, 12, 31), 0 } };
        // Starts at 10, so the three rows get 10, 11 and 12.
        int sirano = 10;
        for (const auto &s : satirlar) {
            m_veri.Append();
            m_veri.FieldByName(u"SEC"_s)->SetAsInteger(s.sec);
            m_veri.FieldByName(u"STOKADI"_s)->SetAsString(s.adi);
            m_veri.FieldByName(u"SIRANO"_s)->SetAsInteger(sirano++);
            // The second row gets no date, so its TARIH stays unset and is exported as an empty
            // cell.
            if (s.tarih.isValid())
                m_veri.FieldByName(u"TARIH"_s)
                    ->SetAsDateTime(double(QDate(1899, 12, 30).daysTo(s.tarih)));
            m_veri.FieldByName(u"NETTUTAR"_s)->SetAsFloat(s.tutar);
            m_veri.Post();
        }
        // A display format is set, yet the export writes numbers such as 1234.5, not the formatted
        // text.
        m_veri.FieldByName(u"NETTUTAR"_s)->SetDisplayFormat(u"#,###,##0.00"_s);
        m_grid.setColumns(kolonlar);
        m_grid.setDataSource(&m_kaynak);
    }

    QString yol(const QString &ad) const { return m_klasor.filePath(ad); }

    ClientDataSet m_veri;
    DataSource m_kaynak { &m_veri };
    GridView m_grid;
    QTemporaryDir m_klasor;
};

TEST_F(GridExportTest, WritesShownColumnsInOrderWithTypedCells)
{
    m_grid.setColumnShown(u"FiyatBilgisi"_s, false);
    // Asked for .xlsx, the file is written as .xls instead, and the .xlsx never appears.
    GridiXlsKaydet(m_grid, yol(u"sepet.xlsx"_s));

    EXPECT_FALSE(QFile::exists(yol(u"sepet.xlsx"_s)));
    Sheet sayfa(yol(u"sepet.xls"_s));
    ASSERT_TRUE(sayfa.open());
    // One header row and three data rows; four columns, because SIRANO is hidden by default and
    // FiyatBilgisi is hidden here.
    ASSERT_EQ(sayfa.rows(), 4u);
    ASSERT_EQ(sayfa.columns(), 4);
    const std::vector<std::vector<Cell>> beklenen = {
        { Text { u"Seç"_s }, Text { u"Stok Açıklama"_s }, Text { u"Tarih"_s },
          Text { u"Net Tutar"_s } },
        { Num { 1 }, Text { u"FREN BALATASI ÖN"_s }, DateCell { u"2026-03-01"_s }, Num { 1234.5 } },
        { Num { 0 }, Text { u"YAĞ FİLTRESİ"_s }, Empty {}, Num { 12.25 } },
        { Num { 1 }, Text { u"ŞANZIMAN YAĞI"_s }, DateCell { u"2026-12-31"_s }, Num { 0 } },
    };
    for (unsigned r = 0; r < beklenen.size(); ++r) {
        for (unsigned short c = 0; c < beklenen[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_EQ(sayfa.at(r, c), beklenen[r][c]);
        }
    }
}

TEST_F(GridExportTest, FollowsTheFilterAndTheColumnChoice)
{
    // Keeps only rows with SEC = 1, the first and third, whose SIRANO values are 10 and 12.
    m_grid.setColumnFilter(u"SEC"_s, 1);
    m_grid.setColumnShown(u"SEC"_s, false);
    m_grid.setColumnShown(u"SIRANO"_s, true);
    // A name without an extension gets ".xls" added.
    GridiXlsKaydet(m_grid, yol(u"secili"_s));

    Sheet sayfa(yol(u"secili.xls"_s));
    ASSERT_TRUE(sayfa.open());
    ASSERT_EQ(sayfa.rows(), 3u);
    // Shown columns in order are STOKADI, SIRANO, TARIH, NETTUTAR and FiyatBilgisi, and SIRANO has
    // no caption, so its field name is the heading.
    EXPECT_EQ(sayfa.at(0, 1), (Cell { Text { u"SIRANO"_s } }));
    EXPECT_EQ(sayfa.at(1, 1), (Cell { Num { 10 } }));
    EXPECT_EQ(sayfa.at(2, 1), (Cell { Num { 12 } }));
    // A drawn column has no value of its own: its cells stay empty under the caption.
    EXPECT_EQ(sayfa.at(0, 4), (Cell { Text { u"Fiyat Bilgisi"_s } }));
    EXPECT_EQ(sayfa.at(1, 4), (Cell { Empty {} }));
}

TEST_F(GridExportTest, AnUnwritableFileIsAnErrorAndLeavesNothing)
{
    const QString yok = yol(u"olmayan/klasor/sepet.xls"_s);
    EXPECT_THROW(GridiXlsKaydet(m_grid, yok), Error);
    // After the throw, no file is left at the path.
    EXPECT_FALSE(QFile::exists(yok));
}

} // namespace
