/*
 * Tests a data-bound grid widget that shows a ClientDataSet through a DataSource, run under the
 * Turkish locale fixture. StockGrid fills a 20-row stock dataset, gives the grid a column list
 * with tags, icons and kinds, adds footer summaries and shows it at 1366 px. Most tests then drive
 * it through the dataset cursor, model sorting, mouse clicks and raw key events, and check the
 * model roles, the cursor, footer texts and the grid's signals. Other tests build bare grids:
 * unbound rows, a grouped report, and column widths shared out by tag.
 */
#include "common/utils.h"
#include "platform/clientdataset.h"
#include "platform/datasetmodel.h"
#include "platform/datasource.h"
#include "platform/gridparts.h"
#include "platform/gridview.h"
#include "tests/support/turkishlocale.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace {

// Converts to std::string so that gtest failures print the text itself rather than a QString
// object.
std::string text(const QString &s)
{
    return s.toStdString();
}

// One stock row; the fields are in the column order of fillStocks. durum feeds stateIcon, which
// draws codes 0 to 5, and yeni feeds yesNoIcon as 0 or 1.
struct Stock
{
    int no;
    const char16_t *barkod;
    const char16_t *adi;
    const char16_t *marka;
    int durum;
    int yeni;
    double fiyat;
    int miktar;
};

// Twenty rows. The tests depend on their totals: the fiyat values add up to 44791.667 and the
// miktar values add up to 64, and MARKA has ten distinct values.
const Stock stocks[] = {
    { 101, u"BRK-1001", u"Fren balatası ön", u"BOSCH", 1, 1, 1234.567, 4 },
    { 102, u"BRK-1002", u"Fren balatası arka", u"BOSCH", 0, 0, 987.5, 2 },
    { 103, u"FLT-2001", u"Yağ filtresi", u"MANN", 3, 0, 145.0, 10 },
    { 104, u"FLT-2002", u"Hava filtresi", u"MANN", 1, 1, 212.4, 6 },
    { 105, u"AMR-3001", u"Amortisör ön sağ", u"SACHS", 4, 0, 2450.0, 1 },
    { 106, u"AMR-3002", u"Amortisör ön sol", u"SACHS", 2, 0, 2450.0, 1 },
    { 107, u"DSK-4001", u"Disk ön", u"TRW", 1, 1, 1890.9, 2 },
    { 108, u"IST-5001", u"İstavroz mafsalı", u"FEBI", 5, 0, 760.0, 3 },
    { 109, u"ISP-5002", u"Isıtıcı radyatörü", u"NISSENS", 1, 0, 3120.75, 1 },
    { 110, u"BJI-6001", u"Buji takımı", u"NGK", 1, 1, 480.0, 8 },
    { 111, u"TRG-7001", u"Triger seti", u"GATES", 3, 0, 4280.0, 1 },
    { 112, u"SU-8001", u"Su pompası", u"GATES", 0, 0, 1675.3, 2 },
    { 113, u"RLM-9001", u"Rot başı", u"FEBI", 1, 0, 395.0, 4 },
    { 114, u"SLN-9002", u"Salıncak", u"TRW", 2, 1, 1325.0, 2 },
    { 115, u"DBR-9003", u"Debriyaj seti", u"LUK", 1, 0, 6890.0, 1 },
    { 116, u"KLK-9004", u"Klima filtresi", u"MANN", 1, 0, 185.25, 5 },
    { 117, u"YKT-9005", u"Yakıt filtresi", u"BOSCH", 4, 0, 320.0, 3 },
    { 118, u"ALT-9006", u"Alternatör", u"BOSCH", 5, 1, 8450.0, 1 },
    { 119, u"MRS-9007", u"Marş motoru", u"VALEO", 1, 0, 7300.0, 1 },
    { 120, u"SLG-9008", u"Silecek süpürgesi", u"VALEO", 1, 0, 240.0, 6 },
};

// Rebuilds the dataset's fields and appends count rows. When count is more than 20 it cycles
// through the table again and again. It adds 100 to the stock number on each pass so the numbers
// stay distinct: for example, i = 25 uses stocks[5] and gets number 106 + 100 = 206.
void fillStocks(ClientDataSet &ds, int count = int(std::size(stocks)))
{
    ds.CreateDataSet({ { u"STOK_STOKNO"_s, FieldType::Integer },
                       { u"BARKOD"_s, FieldType::String },
                       { u"ADI"_s, FieldType::String },
                       { u"MARKA"_s, FieldType::String },
                       { u"DEPOBIRDURUM"_s, FieldType::Integer },
                       { u"Y"_s, FieldType::Integer },
                       { u"KDVDAHIL"_s, FieldType::Float },
                       { u"MIKTAR"_s, FieldType::Integer },
                       { u"SEC"_s, FieldType::Integer } });
    // The appends are bracketed by DisableControls/EnableControls, so an attached grid hears one
    // reset instead of a change for each row. DisabledControlsGiveOneResetOnTheOutermostEnable
    // checks this.
    ds.DisableControls();
    for (int i = 0; i < count; ++i) {
        const Stock &s = stocks[i % std::size(stocks)];
        ds.Append();
        ds.FieldByName(u"STOK_STOKNO"_s)->SetAsInteger(s.no + 100 * (i / int(std::size(stocks))));
        ds.FieldByName(u"BARKOD"_s)->SetAsString(QString::fromUtf16(s.barkod));
        ds.FieldByName(u"ADI"_s)->SetAsString(QString::fromUtf16(s.adi));
        ds.FieldByName(u"MARKA"_s)->SetAsString(QString::fromUtf16(s.marka));
        ds.FieldByName(u"DEPOBIRDURUM"_s)->SetAsInteger(s.durum);
        ds.FieldByName(u"Y"_s)->SetAsInteger(s.yeni);
        ds.FieldByName(u"KDVDAHIL"_s)->SetAsFloat(s.fiyat);
        ds.FieldByName(u"MIKTAR"_s)->SetAsInteger(s.miktar);
        // SEC is 1 on rows 0, 3, 6 and so on. That is why BRK-1001 (row 0) reads as checked and
        // BRK-1002 (row 1) reads as 0 in the tests below.
        ds.FieldByName(u"SEC"_s)->SetAsInteger(i % 3 == 0 ? 1 : 0);
        ds.Post();
    }
    // The cursor is moved back to the first record before controls are enabled again, so an
    // attached grid starts on row 0, as CurrentRowAndDataSetCursorFollowEachOther expects.
    ds.First();
    ds.EnableControls();
    ParaBicimiUygula(ds);
}

// A stand-in for the artwork: a coloured disc per state code, a tick or a cross for yes/no.
QPixmap stateIcon(int code)
{
    // Indexed by state code. Any code outside 0 to 5 gets a null pixmap below instead of a disc.
    static const QColor colors[] = { Qt::red,
                                     QColor(0, 170, 0),
                                     QColor(255, 140, 0),
                                     QColor(0, 120, 220),
                                     QColor(150, 60, 200),
                                     QColor(120, 120, 0) };
    if (code < 0 || code >= int(std::size(colors)))
        return {};
    // The pixmap is 24 px with a transparent background, and the disc is 18 px across, inset 3 px
    // so it sits centred.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors[code]);
    painter.drawEllipse(3, 3, 18, 18);
    return pixmap;
}

// Value 1 draws a green tick. Any other value, 0 included, draws a red cross.
QPixmap yesNoIcon(int value)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(value == 1 ? QColor(0, 150, 0) : QColor(200, 0, 0), 3));
    if (value == 1) {
        painter.drawPolyline(QPolygon({ QPoint(4, 10), QPoint(8, 15), QPoint(16, 5) }));
    } else {
        painter.drawLine(5, 5, 15, 15);
        painter.drawLine(15, 5, 5, 15);
    }
    return pixmap;
}

// The list order is the grid's column order. tag is the weight each column gets from
// KolonlariOranla. shown = false starts a column hidden. customizable = false keeps the column out
// of the column chooser. OEM1 names a field that the dataset does not have, and STOK_STOKNO has no
// caption.
std::vector<GridColumn> stockColumns()
{
    return {
        { .field = u"DEPOBIRDURUM"_s,
          .caption = u"Depo"_s,
          .tag = 1,
          .kind = ColumnKind::StateIcon,
          .icon = stateIcon },
        { .field = u"SEC"_s,
          .caption = u"Seç"_s,
          .tag = 1,
          .customizable = false,
          .kind = ColumnKind::CheckBox },
        { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2 },
        { .field = u"ADI"_s, .caption = u"Açıklama"_s, .tag = 3 },
        { .field = u"STOK_STOKNO"_s, .tag = 1, .shown = false, .customizable = false },
        { .field = u"MARKA"_s, .caption = u"Marka"_s, .tag = 2 },
        { .field = u"OEM1"_s, .caption = u"Oem1"_s, .tag = 2, .shown = false },
        { .field = u"Y"_s,
          .caption = u"Yeni"_s,
          .tag = 1,
          .kind = ColumnKind::YesNoIcon,
          .icon = yesNoIcon },
        { .field = u"MIKTAR"_s, .caption = u"Miktar"_s, .tag = 1, .kind = ColumnKind::Number },
        { .field = u"KDVDAHIL"_s,
          .caption = u"KDV Dahil Fiyat"_s,
          .tag = 3,
          .kind = ColumnKind::Money },
    };
}

// A grid on a stock dataset, shown at a usable size.
struct StockGrid
{
    // The members are constructed in declaration order and destroyed in reverse. The grid
    // therefore goes first, then the source, and the dataset last, while the grid still points at
    // both.
    ClientDataSet ds;
    DataSource source { &ds };
    GridView grid;

    // The dataset is filled before the grid is attached, and the columns are set before the data
    // source. KolonlariOranla(1366) then shares the width out with a unit of 95 px, as
    // KolonlariOranlaOnTheStockGridAt1366Pixels works through.
    explicit StockGrid(int rows = int(std::size(stocks)))
    {
        fillStocks(ds, rows);
        const std::vector<GridColumn> columns = stockColumns();
        grid.setColumns(columns);
        grid.setDataSource(&source);
        grid.setFooterSummaries(
            { { SummaryKind::Count, u"BARKOD"_s }, { SummaryKind::Sum, u"KDVDAHIL"_s } });
        grid.resize(1366, 700);
        grid.show();
        grid.KolonlariOranla(1366);
    }

    QTableView *table() const { return grid.tableView(); }
    DataSetModel *model() const { return grid.model(); }
    // Scans the view rows and reads each row's BARKOD display text, so it gives the view row even
    // after sorting or filtering. It returns -1 when no row matches.
    int viewRowOfBarkod(const QString &barkod) const
    {
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (model()->index(r, model()->columnOf(u"BARKOD"_s)).data() == barkod)
                return r;
        }
        return -1;
    }
    // visualRect is in viewport coordinates, which is what QTest::mouseClick on
    // table()->viewport() needs.
    QPoint cellCenter(int viewRow, const QString &field) const
    {
        return table()->visualRect(model()->index(viewRow, model()->columnOf(field))).center();
    }
};

// Sends typed text the way a keyboard does, one key event per character (also for letters
// outside Latin-1, which QTest::keyClicks cannot type).
void type(QWidget *widget, const QString &typed)
{
    // Each key event has Key_unknown and only the character as its text, so the widget must read
    // the event text rather than the key code. Both a press and a release are sent for each
    // character.
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Clicks the filter button in the column's header section, using header viewport coordinates. It
// returns the popup list by object name, or null if none opened. An empty button rect is reported
// as a failure, but the helper still clicks.
QListWidget *openFilterList(StockGrid &g, const QString &field)
{
    auto *header = static_cast<GridHeader *>(g.table()->horizontalHeader());
    const QRect button = header->filterButtonRect(g.model()->columnOf(field));
    EXPECT_FALSE(button.isEmpty());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
    return g.grid.findChild<QListWidget *>(u"filtreListesi"_s);
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Exactly one item must match exactly. An ASSERT in this void helper returns only from the helper,
// so the calling test goes on after the failure is reported.
void clickItem(QListWidget *list, const QString &itemText)
{
    const QList<QListWidgetItem *> items = list->findItems(itemText, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text(itemText);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items[0]).center());
}

using GridViewTest = TurkishLocaleTest;

// Runs a long chain of inserts, edits, deletes, filtering, sorting, grouping, detaching and
// reloading under QAbstractItemModelTester. The tester is in Warning mode, so its findings arrive
// as qt.modeltest log messages, and the handler below turns each of them into a test failure.
TEST_F(GridViewTest, ModelStaysConsistentThroughDataSetChangesFiltersSortingAndGrouping)
{
    StockGrid g;
    QAbstractItemModelTester tester(g.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    // A lambda with no captures converts to the plain function pointer that qInstallMessageHandler
    // takes. Messages of other categories are dropped while it is installed, and the previous
    // handler is put back at the end.
    QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &message) {
            if (qstrcmp(context.category, "qt.modeltest") == 0)
                ADD_FAILURE() << message.toStdString();
        });

    g.ds.Append();
    g.ds.FieldByName(u"BARKOD"_s)->SetAsString(u"NEW-1"_s);
    g.ds.Post();
    // RecNo is one-based: SetRecNo(3) is model row 2 here, just as SetRecNo(6) is row 5 in the
    // cursor test.
    g.ds.SetRecNo(3);
    g.ds.Edit();
    g.ds.FieldByName(u"KDVDAHIL"_s)->SetAsFloat(1.5);
    g.ds.Post();
    g.ds.Delete();
    // Filtering is set first so that the edit below changes a shown row into one the filter drops.
    g.grid.setColumnFilter(u"MARKA"_s, u"BOSCH"_s);
    g.ds.SetRecNo(1);
    g.ds.Edit();
    g.ds.FieldByName(u"MARKA"_s)->SetAsString(u"MANN"_s); // leaves the filter
    g.ds.Post();
    g.model()->sort(g.model()->columnOf(u"KDVDAHIL"_s), Qt::DescendingOrder);
    g.grid.setGroupField(u"MARKA"_s);
    g.grid.setGroupSummaries({ { SummaryKind::Sum, u"KDVDAHIL"_s } });
    g.grid.collapseAllGroups();
    g.grid.clearFilters();
    g.ds.Append();
    g.ds.FieldByName(u"MARKA"_s)->SetAsString(u"YENİ MARKA"_s);
    g.ds.Post();
    // Detaching and reattaching in the middle of the chain makes the model drop and rebuild its
    // rows while a group and its summaries are set.
    g.grid.setDataSource(nullptr);
    g.grid.setDataSource(&g.source);
    // After Close and the group being cleared, fillStocks refills the dataset. The final count of
    // 20 shows that the refill replaced the 21 records built up above.
    g.ds.Close();
    g.grid.setGroupField({});
    fillStocks(g.ds);

    qInstallMessageHandler(previous);
    EXPECT_EQ(g.grid.rowCount(), 20);
}

TEST_F(GridViewTest, DisplayRoleShowsTheFormattedTextAndRawRoleTheValue)
{
    StockGrid g;
    // BRK-1001 is the first stock, and nothing is sorted yet, so this is view row 0.
    const int row = g.viewRowOfBarkod(u"BRK-1001"_s);
    const auto cell = [&](const QString &field, int role) {
        return g.model()->index(row, g.model()->columnOf(field)).data(role);
    };
    EXPECT_EQ(text(cell(u"KDVDAHIL"_s, Qt::DisplayRole).toString()), "1.234,57");
    EXPECT_DOUBLE_EQ(cell(u"KDVDAHIL"_s, DataSetModel::RawRole).toDouble(), 1234.567);
    EXPECT_EQ(text(cell(u"MIKTAR"_s, Qt::DisplayRole).toString()), "4");
    EXPECT_EQ(cell(u"MIKTAR"_s, DataSetModel::RawRole).toInt(), 4);
    // Row 0 has SEC = 1 because i % 3 == 0, so the check box column reports Qt::Checked.
    EXPECT_EQ(cell(u"SEC"_s, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(cell(u"DEPOBIRDURUM"_s, Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_TRUE(cell(u"OEM1"_s, Qt::DisplayRole).toString().isEmpty()); // no such field
    // Only the right-alignment bit is compared, so any vertical alignment flags the model adds do
    // not matter.
    EXPECT_EQ(cell(u"KDVDAHIL"_s, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
}

// Sorting by display text would put "987,50" after "8.450,00", because '9' sorts after '8'.
// Reading RawRole in view order checks that sorting uses the numbers instead. The smallest value
// is 145.0 (FLT-2001) and the largest is 8450.0 (ALT-9006).
TEST_F(GridViewTest, SortsByTheRawValueNotByTheText)
{
    StockGrid g;
    g.model()->sort(g.model()->columnOf(u"KDVDAHIL"_s), Qt::AscendingOrder);
    std::vector<double> prices;
    for (int r = 0; r < g.model()->rowCount(); ++r)
        prices.push_back(g.model()
                             ->index(r, g.model()->columnOf(u"KDVDAHIL"_s))
                             .data(DataSetModel::RawRole)
                             .toDouble());
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
    EXPECT_DOUBLE_EQ(prices.front(), 145.0);
    EXPECT_DOUBLE_EQ(prices.back(), 8450.0);
}

TEST_F(GridViewTest, CurrentRowAndDataSetCursorFollowEachOther)
{
    StockGrid g;
    EXPECT_EQ(g.grid.currentRow(), 0);

    g.ds.SetRecNo(6);
    EXPECT_EQ(g.grid.currentRow(), 5);
    EXPECT_EQ(g.table()->currentIndex().row(), 5);

    QSignalSpy changed(&g.grid, &GridView::currentRowChanged);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(2, u"ADI"_s));
    // A click on view row 2 of the unsorted grid moves the dataset to record 3 and sends one
    // currentRowChanged with row 2.
    EXPECT_EQ(g.ds.RecNo(), 3);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);

    // Sorted, the view row and the dataset row differ; the cursor still names the same stock.
    g.model()->sort(g.model()->columnOf(u"KDVDAHIL"_s), Qt::DescendingOrder);
    const int viewRow = g.viewRowOfBarkod(u"BJI-6001"_s);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(viewRow, u"ADI"_s));
    EXPECT_EQ(text(g.ds.FieldByName(u"BARKOD"_s)->AsString()), "BJI-6001");
    // currentRow counts dataset rows, not view rows. BJI-6001 is the tenth stock, so the value is
    // 9, although thirteen prices exceed its 480 and put it much lower in the descending view.
    EXPECT_EQ(g.grid.currentRow(), 9);

    // Moving the cursor from the dataset side moves the table's current index to wherever that
    // stock sits in the sorted view.
    ASSERT_TRUE(g.ds.Locate(u"BARKOD"_s, u"TRG-7001"_s));
    EXPECT_EQ(g.table()->currentIndex().row(), g.viewRowOfBarkod(u"TRG-7001"_s));
}

// With no filter, Count gives 20 and Sum gives 44791.667, shown as "44.791,67". The footer
// recounts after filtering and after the dataset changes.
TEST_F(GridViewTest, FooterCountsAndSumsTheRowsShown)
{
    StockGrid g;
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "20");
    EXPECT_EQ(text(g.grid.footerText(u"KDVDAHIL"_s)), "44.791,67");

    g.grid.setColumnFilter(u"MARKA"_s, u"BOSCH"_s);
    EXPECT_EQ(g.grid.rowCount(), 4);
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "4");
    // 1234.567 + 987.5 + 320 + 8450
    EXPECT_EQ(text(g.grid.footerText(u"KDVDAHIL"_s)), "10.992,07");

    // A newly posted BOSCH record passes the filter and joins the footer. 10992.067 + 7.93 =
    // 10999.997, which rounds to "11.000,00", and the count rises to 5.
    g.ds.Append();
    g.ds.FieldByName(u"MARKA"_s)->SetAsString(u"BOSCH"_s);
    g.ds.FieldByName(u"KDVDAHIL"_s)->SetAsFloat(7.93);
    g.ds.Post();
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "5");
    EXPECT_EQ(text(g.grid.footerText(u"KDVDAHIL"_s)), "11.000,00");
}

// In a summary template, %1 is replaced by the formatted result, and the Text kind shows its text
// as is. A Count with no field appears in the first shown column.
TEST_F(GridViewTest, FooterSummariesTakeTemplatesAndFreeText)
{
    StockGrid g;
    g.grid.setFooterSummaries({ { SummaryKind::Count, {}, u"%1 kayıt"_s },
                                { SummaryKind::Sum, u"MIKTAR"_s, u"Toplam: %1"_s },
                                { SummaryKind::Text, u"MARKA"_s, u"Genel"_s } });
    EXPECT_EQ(text(g.grid.footerText(u"DEPOBIRDURUM"_s)), "20 kayıt"); // first shown column
    // The MIKTAR values of all 20 rows add up to 64.
    EXPECT_EQ(text(g.grid.footerText(u"MIKTAR"_s)), "Toplam: 64");
    EXPECT_EQ(text(g.grid.footerText(u"MARKA"_s)), "Genel");
}

// The popup lists "(Tümü)" first, then each distinct MARKA once in sorted order. Picking a value
// filters the grid, closes the popup and leaves the cursor on a shown row.
TEST_F(GridViewTest, HeaderFilterButtonListsTheValuesAndFilters)
{
    StockGrid g;
    QListWidget *list = openFilterList(g, u"MARKA"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_THAT(itemTexts(list),
                ElementsAre(u"(Tümü)"_s, u"BOSCH"_s, u"FEBI"_s, u"GATES"_s, u"LUK"_s, u"MANN"_s,
                            u"NGK"_s, u"NISSENS"_s, u"SACHS"_s, u"TRW"_s, u"VALEO"_s));
    clickItem(list, u"MANN"_s);
    // The popup goes away only after events have been processed, so the test waits until findChild
    // stops finding it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !g.grid.findChild<QListWidget *>(u"filtreListesi"_s); }));
    // MANN has three stocks: FLT-2001, FLT-2002 and KLK-9004.
    EXPECT_EQ(g.grid.rowCount(), 3);
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "3");
    EXPECT_EQ(text(g.ds.FieldByName(u"MARKA"_s)->AsString()), "MANN"); // cursor on a row shown

    // Another column's list offers only what the first filter left.
    list = openFilterList(g, u"MIKTAR"_s);
    ASSERT_NE(list, nullptr);
    // Those three MANN rows have MIKTAR 10, 6 and 5. The list sorts them as numbers, giving 5, 6,
    // 10, where text order would give "10", "5", "6".
    EXPECT_THAT(itemTexts(list), ElementsAre(u"(Tümü)"_s, u"5"_s, u"6"_s, u"10"_s));
    clickItem(list, u"6"_s);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !g.grid.findChild<QListWidget *>(u"filtreListesi"_s); }));
    EXPECT_EQ(g.grid.rowCount(), 1);

    list = openFilterList(g, u"MIKTAR"_s);
    ASSERT_NE(list, nullptr);
    // "(Tümü)" on MIKTAR removes only that column's filter, so the MARKA filter keeps the grid at
    // three rows.
    clickItem(list, u"(Tümü)"_s);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !g.grid.findChild<QListWidget *>(u"filtreListesi"_s); }));
    EXPECT_EQ(g.grid.rowCount(), 3);

    g.grid.clearFilters();
    EXPECT_FALSE(g.grid.isFiltered());
    EXPECT_EQ(g.grid.rowCount(), 20);
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "20");
}

// Record 2's MARKA is cleared to null and record 3's is set to an empty string. Both appear under
// the single "(Boş)" item right after "(Tümü)", and picking it shows both rows.
TEST_F(GridViewTest, FilterOnBlankCellsKeepsNullAndEmptyTexts)
{
    StockGrid g;
    g.ds.SetRecNo(2);
    g.ds.Edit();
    g.ds.FieldByName(u"MARKA"_s)->Clear();
    g.ds.Post();
    g.ds.SetRecNo(3);
    g.ds.Edit();
    g.ds.FieldByName(u"MARKA"_s)->SetAsString(QString());
    g.ds.Post();
    QListWidget *list = openFilterList(g, u"MARKA"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list->item(1)->text()), "(Boş)");
    clickItem(list, u"(Boş)"_s);
    EXPECT_EQ(g.grid.rowCount(), 2);
}

// Each case starts from the first record with an empty search text. The typed text matches row
// starts without regard to case, under Turkish case rules: "ist" finds "İstavroz" and "ısı" finds
// "Isıtıcı". In "suq", the "su" lands on "Su pompası"; the "q" matches nothing and is not kept in
// the search text.
TEST_F(GridViewTest, IncrementalSearchJumpsToTheFirstRowStartingWithTheTypedText)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString expectedAdi;
        QString expectedSearch;
    };
    const Case cases[] = {
        { "Turkish dotted i matches İ", u"ist"_s, u"İstavroz mafsalı"_s, u"ist"_s },
        { "dotless ı matches I", u"ısı"_s, u"Isıtıcı radyatörü"_s, u"ısı"_s },
        { "lower case matches upper", u"FREN"_s, u"Fren balatası ön"_s, u"FREN"_s },
        { "a letter that matches nothing is dropped", u"suq"_s, u"Su pompası"_s, u"su"_s },
    };
    StockGrid g;
    // The click focuses the table and puts the current cell in the ADI column, the column the
    // expected texts come from.
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(0, u"ADI"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g.grid.resetIncrementalSearch();
        g.ds.First();
        type(g.table(), c.typed);
        EXPECT_EQ(text(g.ds.FieldByName(u"ADI"_s)->AsString()), text(c.expectedAdi));
        EXPECT_EQ(text(g.grid.incrementalSearchText()), text(c.expectedSearch));
    }
}

TEST_F(GridViewTest, IncrementalSearchForgetsTheTextAfterAPause)
{
    StockGrid g;
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(0, u"ADI"_s));
    // With a delay of 1, the search text clears almost at once after typing stops, so the wait
    // below stays short.
    g.grid.setIncrementalSearchDelay(1);
    type(g.table(), u"amo"_s);
    EXPECT_EQ(text(g.ds.FieldByName(u"BARKOD"_s)->AsString()), "AMR-3001");
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.grid.incrementalSearchText().isEmpty(); }));
    // After the pause, "y" starts a new search rather than extending "amo". It finds "Yağ
    // filtresi" on record 3, although the cursor was on record 5, so the search does not look only
    // below the cursor.
    type(g.table(), u"y"_s);
    EXPECT_EQ(text(g.ds.FieldByName(u"ADI"_s)->AsString()), "Yağ filtresi");
}

// The chooser lists the customizable columns in column order, by caption. Hidden ones such as Oem1
// are included, while SEC and STOK_STOKNO are left out. Each menu returned belongs to the caller
// and is deleted here.
TEST_F(GridViewTest, ColumnChooserListsOnlyCustomizableColumns)
{
    StockGrid g;
    const auto captions = [&] {
        QStringList list;
        QMenu *menu = g.grid.columnChooserMenu();
        for (QAction *action : menu->actions())
            list.append(action->text());
        delete menu;
        return list;
    };
    EXPECT_THAT(captions(),
                ElementsAre(u"Depo"_s, u"Barkod"_s, u"Açıklama"_s, u"Marka"_s, u"Oem1"_s, u"Yeni"_s,
                            u"Miktar"_s, u"KDV Dahil Fiyat"_s));

    // Customizability and captions can be changed later. STOK_STOKNO takes its column position
    // with its new caption, and MARKA drops out.
    g.grid.setColumnCustomizable(u"STOK_STOKNO"_s, true);
    g.grid.setColumnCustomizable(u"MARKA"_s, false);
    g.grid.setColumnCaption(u"STOK_STOKNO"_s, u"Stok No"_s);
    EXPECT_THAT(captions(),
                ElementsAre(u"Depo"_s, u"Barkod"_s, u"Açıklama"_s, u"Stok No"_s, u"Oem1"_s,
                            u"Yeni"_s, u"Miktar"_s, u"KDV Dahil Fiyat"_s));

    QMenu *menu = g.grid.columnChooserMenu();
    // Oem1 is fourth from zero in the list above. It is unchecked because the column is hidden,
    // and triggering the action shows the column.
    QAction *oem1 = menu->actions().at(4);
    EXPECT_FALSE(oem1->isChecked());
    oem1->trigger();
    EXPECT_TRUE(g.grid.isColumnShown(u"OEM1"_s));
    delete menu;
}

// Hiding a column and setting a width survive a refill of the dataset to 5 rows.
TEST_F(GridViewTest, HiddenColumnsStayHiddenWhenTheDataSetIsReloaded)
{
    StockGrid g;
    g.grid.setColumnShown(u"MARKA"_s, false);
    g.grid.setColumnWidth(u"ADI"_s, 333);
    fillStocks(g.ds, 5);
    EXPECT_FALSE(g.grid.isColumnShown(u"MARKA"_s));
    EXPECT_EQ(g.grid.columnWidth(u"ADI"_s), 333);
    EXPECT_EQ(g.grid.rowCount(), 5);
}

// The cases show the rule. unit = (width − 30) / sum of the shown tags, truncated, and each shown
// column gets tag × unit. For example, (100 − 30) / 3 = 23.33 gives 23 for each column. The widths
// are left alone when the tags sum to 0, when the unit is below 1 (32 px gives 2 / 3 = 0), or when
// the grid is under 30 px. A shown column with tag 0 gets 20 px: with width 230, the unit is 200 /
// 2 = 100.
TEST_F(GridViewTest, KolonlariOranlaGivesEachShownColumnItsTagTimesTheTruncatedUnit)
{
    struct Case
    {
        const char *name;
        std::vector<int> tags;
        std::vector<bool> shown;
        int width;
        std::vector<int> expected; // -1: left as it was
    };
    const Case cases[] = {
        { "unit 1336 / 6 = 222", { 1, 2, 3 }, { true, true, true }, 1366, { 222, 444, 666 } },
        { "hidden columns neither count nor change",
          { 1, 2, 3 },
          { true, true, false },
          1366,
          { 445, 890, -1 } },
        { "the quotient is truncated", { 1, 1, 1 }, { true, true, true }, 100, { 23, 23, 23 } },
        { "tags summing to 0 leave the widths", { 0, 0 }, { true, true }, 1366, { -1, -1 } },
        { "a unit below 1 px leaves the widths",
          { 1, 1, 1 },
          { true, true, true },
          32,
          { -1, -1, -1 } },
        { "a grid narrower than 30 px leaves the widths",
          { 1, 1 },
          { true, true },
          10,
          { -1, -1 } },
        { "a shown tag 0 column keeps the minimum width",
          { 0, 2 },
          { true, true },
          230,
          { 20, 200 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridView grid;
        std::vector<GridColumn> columns;
        for (std::size_t i = 0; i < c.tags.size(); ++i)
            columns.push_back({ .field = u"F%1"_s.arg(i), .tag = c.tags[i], .shown = c.shown[i] });
        grid.setColumns(columns);
        for (std::size_t i = 0; i < c.tags.size(); ++i)
            grid.setColumnWidth(u"F%1"_s.arg(i), 77);
        grid.KolonlariOranla(c.width);
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            // Every column is shown before its width is read. A hidden column must still read 77,
            // which shows the call left it alone.
            grid.setColumnShown(u"F%1"_s.arg(i), true);
            EXPECT_EQ(grid.columnWidth(u"F%1"_s.arg(i)), c.expected[i] < 0 ? 77 : c.expected[i])
                << "column " << i;
        }
    }
}

TEST_F(GridViewTest, KolonlariOranlaOnTheStockGridAt1366Pixels)
{
    StockGrid g;
    // Shown tags 1+1+2+3+2+1+1+3 = 14; unit (1366 - 30) / 14 = 95.
    g.grid.KolonlariOranla(1366);
    EXPECT_EQ(g.grid.columnWidth(u"DEPOBIRDURUM"_s), 95);
    // ADI and KDVDAHIL both have tag 3, so each gets 3 × 95 = 285.
    EXPECT_EQ(g.grid.columnWidth(u"ADI"_s), 285);
    EXPECT_EQ(g.grid.columnWidth(u"KDVDAHIL"_s), 285);

    g.grid.setColumnShown(u"OEM1"_s, true); // 16 → 83
    g.grid.KolonlariOranla(1366);
    // With OEM1 shown, the tags sum to 16 and (1366 − 30) / 16 = 83.5 truncates to 83. OEM1 (tag
    // 2) gets 166 and ADI (tag 3) gets 249.
    EXPECT_EQ(g.grid.columnWidth(u"OEM1"_s), 166);
    EXPECT_EQ(g.grid.columnWidth(u"ADI"_s), 249);
}

// A detached grid gets no notice of changes and is rebuilt in full when attached again. The refill
// runs on another thread while the dataset has no views.
TEST_F(GridViewTest, DataSetFilledWhileDetachedIsShownWholeOnReattach)
{
    StockGrid g(3);
    QSignalSpy resets(g.model(), &QAbstractItemModel::modelReset);

    g.grid.setDataSource(nullptr);
    EXPECT_EQ(g.source.viewCount(), 0);
    EXPECT_EQ(g.grid.rowCount(), 0);
    resets.clear();

    // The dataset is captured by reference. The thread object from QThread::create has no parent,
    // so it is deleted after the wait, which allows up to 60000 ms. The DisableControls here wraps
    // the pair inside fillStocks.
    QThread *worker = QThread::create([&ds = g.ds] {
        ds.DisableControls();
        fillStocks(ds, 500);
        ds.Last();
        ds.EnableControls();
    });
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    EXPECT_EQ(resets.count(), 0); // nothing told while detached

    g.grid.setDataSource(&g.source);
    EXPECT_EQ(g.grid.rowCount(), 500);
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "500");
    // Last() left the cursor on record 500. That is i = 499 and 499 % 20 = 19, so the row is
    // SLG-9008 with price 240, shown as "240,00".
    EXPECT_EQ(g.grid.currentRow(), 499);
    EXPECT_EQ(text(g.model()->index(499, g.model()->columnOf(u"KDVDAHIL"_s)).data().toString()),
              "240,00");

    g.ds.SetRecNo(10);
    EXPECT_EQ(g.grid.currentRow(), 9); // listening again
}

// DisableControls nests. The inner EnableControls gives no signal, and the outer one gives a
// single reset, with no row inserts or data changes, however many appends and edits came in
// between.
TEST_F(GridViewTest, DisabledControlsGiveOneResetOnTheOutermostEnable)
{
    StockGrid g;
    QSignalSpy resets(g.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(g.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy current(&g.grid, &GridView::currentRowChanged);

    g.ds.DisableControls();
    g.ds.DisableControls();
    for (int i = 0; i < 3; ++i) {
        g.ds.Append();
        g.ds.FieldByName(u"KDVDAHIL"_s)->SetAsFloat(10.0);
        g.ds.Post();
    }
    g.ds.First();
    while (!g.ds.Eof()) {
        g.ds.Edit();
        g.ds.FieldByName(u"SEC"_s)->SetAsInteger(1);
        g.ds.Post();
        g.ds.Next();
    }
    g.ds.EnableControls();
    EXPECT_EQ(resets.count(), 0);
    g.ds.EnableControls();

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(g.grid.rowCount(), 23);
    // 20 + 3 appended rows make 23. The edit loop ends with the cursor on the last record, row 22,
    // and that move is reported once.
    EXPECT_EQ(g.grid.currentRow(), 22);
    EXPECT_EQ(current.count(), 1);
}

// A click on the box sends checkBoxClicked with the row and the field name and leaves the value as
// it was (row 1 has SEC 0). A click inside the same cell but 2 px from its corner sends nothing,
// and neither does a click on another column.
TEST_F(GridViewTest, CheckBoxClickIsSignalledAndChangesNothing)
{
    StockGrid g;
    QSignalSpy clicks(&g.grid, &GridView::checkBoxClicked);
    const QRect cell = g.table()->visualRect(g.model()->index(1, g.model()->columnOf(u"SEC"_s)));
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(text(clicks.at(0).at(1).toString()), "SEC");
    EXPECT_EQ(g.ds.FieldByName(u"SEC"_s)->AsInteger(), 0);

    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(2, 2));
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(1, u"ADI"_s));
    EXPECT_EQ(clicks.count(), 1);

    // The window changes the value; the cell shows it.
    g.ds.Edit();
    g.ds.FieldByName(u"SEC"_s)->SetAsInteger(1);
    g.ds.Post();
    EXPECT_EQ(g.model()->index(1, g.model()->columnOf(u"SEC"_s)).data(Qt::CheckStateRole).toInt(),
              int(Qt::Checked));
}

// The window signals carry dataset rows, not view rows. Sorted by BARKOD, DSK-4001 comes after
// ALT, AMR, AMR, BJI, BRK, BRK and DBR, so it sits on view row 7, while it is dataset row 6.
TEST_F(GridViewTest, WindowSignalsNameTheDataSetRow)
{
    StockGrid g;
    g.model()->sort(g.model()->columnOf(u"BARKOD"_s), Qt::AscendingOrder);
    const int viewRow = g.viewRowOfBarkod(u"DSK-4001"_s); // dataset row 6
    ASSERT_NE(viewRow, 6);
    const QPoint pos = g.cellCenter(viewRow, u"ADI"_s);

    QSignalSpy doubleClicks(&g.grid, &GridView::rowDoubleClicked);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(g.table()->viewport(), Qt::LeftButton, {}, pos);
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.at(0).at(0).toInt(), 6);
    // The double-click was in the ADI column, so the focused field is ADI and the caption is its
    // column caption.
    EXPECT_EQ(text(g.grid.focusedField()), "ADI");
    EXPECT_EQ(text(g.grid.focusedColumnCaption()), "Açıklama");

    QSignalSpy enter(&g.grid, &GridView::enterPressed);
    QTest::keyClick(g.table(), Qt::Key_Return);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 6);

    QSignalSpy menus(&g.grid, &GridView::contextMenuRequested);
    const int other = g.viewRowOfBarkod(u"AMR-3002"_s);
    const QPoint pos2 = g.cellCenter(other, u"MARKA"_s);
    // The context menu event is sent straight to the viewport, with a local position for the cell
    // and a global position mapped from it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos2,
                            g.table()->viewport()->mapToGlobal(pos2));
    QApplication::sendEvent(g.table()->viewport(), &event);
    ASSERT_EQ(menus.count(), 1);
    // AMR-3002 is dataset row 5. The right-click also makes it current, which gives RecNo 6
    // because RecNo is one-based.
    EXPECT_EQ(menus.at(0).at(0).toInt(), 5);
    EXPECT_EQ(g.ds.RecNo(), 6); // the row under the mouse became the current row
}

// Encodes a solid image as PNG bytes in memory, to serve as the value of a Picture column.
QByteArray pngBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A grid with no data source holds rows set by code. A visible Picture column shows each row, and
// two hidden columns carry a title and a key. The rows are built twice, and clearRows before each
// pass makes the second set replace the first, leaving 3 rows, not 6.
TEST_F(GridViewTest, UnboundRowsAreAddedByCode)
{
    GridView grid;
    const GridColumn columns[] = {
        { .field = u"duyuru"_s, .tag = 1, .kind = ColumnKind::Picture },
        { .field = u"baslik"_s, .shown = false },
        { .field = u"arama"_s, .shown = false },
    };
    grid.setColumns(columns);
    grid.setHeaderVisible(false);
    grid.setIndicatorVisible(false);
    grid.setFooterVisible(false);
    grid.setRowHeight(405);
    grid.setColumnWidth(u"duyuru"_s, 605);

    const struct
    {
        QByteArray picture;
        QString title;
        QString key;
    } announcements[] = {
        { pngBytes({ 300, 200 }, Qt::darkCyan), u"Kampanya"_s, u"#KAMPANYA#"_s },
        { {}, u"Resimsiz"_s, u"#YENİ#"_s },
        { "not a picture", u"Bozuk"_s, u"fren  "_s },
    };
    for (int pass = 0; pass < 2; ++pass) {
        grid.clearRows();
        for (const auto &a : announcements) {
            const int row = grid.appendRow();
            // A row with no picture bytes gets no value in the picture cell at all.
            if (!a.picture.isEmpty())
                grid.setCellValue(row, u"duyuru"_s, a.picture);
            grid.setCellValue(row, u"arama"_s, a.key);
            grid.setCellValue(row, u"baslik"_s, a.title);
        }
    }
    ASSERT_EQ(grid.rowCount(), 3);
    // The key comes back exactly as stored, trailing spaces included.
    EXPECT_EQ(text(grid.cellValue(2, u"arama"_s).toString()), "fren  ");
    const auto picture = [&](int row) {
        // The Picture column gives the decoded image as a QImage. Valid PNG bytes give a 300 × 200
        // image, while a missing value or bytes that do not decode give a null image.
        return grid.model()->index(row, 0).data(Qt::DecorationRole).value<QImage>();
    };
    EXPECT_EQ(picture(0).size(), QSize(300, 200));
    EXPECT_TRUE(picture(1).isNull());
    EXPECT_TRUE(picture(2).isNull());

    grid.resize(620, 600);
    grid.show();
    EXPECT_EQ(grid.currentRow(), 0);
    QSignalSpy doubleClicks(&grid, &GridView::rowDoubleClicked);
    const QRect second = grid.tableView()->visualRect(grid.model()->index(1, 0));
    QTest::mouseClick(grid.tableView()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(grid.tableView()->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.at(0).at(0).toInt(), 1);
    // The click and double-click on view row 1 made it current, so the hidden key is read from
    // that row.
    EXPECT_EQ(text(grid.cellValue(grid.currentRow(), u"arama"_s).toString()), "#YENİ#");
}

// The orders report: SATICIADI (hidden), TARIH, TUTAR.
void fillReport(ClientDataSet &ds)
{
    // Six orders from three sellers, interleaved. The three TARIH values differ only by day. The
    // amounts are 1250.50 for Ahmet, 75.00 for Can and 150.00 for Veli, 1475.50 in all.
    ds.CreateDataSet({ { u"SATICIADI"_s, FieldType::String },
                       { u"TARIH"_s, FieldType::Date },
                       { u"TUTAR"_s, FieldType::Float } });
    const struct
    {
        const char16_t *satici;
        int day;
        double tutar;
    } rows[] = { { u"Veli Kaya", 3, 100.0 }, { u"Ahmet Yılmaz", 1, 250.5 },
                 { u"Veli Kaya", 4, 40.25 }, { u"Ahmet Yılmaz", 2, 1000.0 },
                 { u"Can Demir", 5, 75.0 },  { u"Veli Kaya", 6, 9.75 } };
    for (const auto &r : rows) {
        ds.Append();
        ds.FieldByName(u"SATICIADI"_s)->SetAsString(QString::fromUtf16(r.satici));
        ds.FieldByName(u"TARIH"_s)->SetAsDateTime(45352.0 + r.day);
        ds.FieldByName(u"TUTAR"_s)->SetAsFloat(r.tutar);
        ds.Post();
    }
    ParaBicimiUygula(ds);
    ds.First();
}

// Rows are grouped by the hidden SATICIADI column and the groups are ordered by value. Each group
// title is the column caption, then ": ", then the value. Each group adds two rows of its own to
// its data rows, one of them its footer, so the model has 3 × 2 + 6 rows.
TEST_F(GridViewTest, GroupedGridShowsAFooterPerGroup)
{
    ClientDataSet ds;
    fillReport(ds);
    DataSource source(&ds);
    GridView grid;
    const GridColumn columns[] = {
        { .field = u"SATICIADI"_s, .caption = u"Satıcı"_s, .shown = false },
        { .field = u"TARIH"_s, .kind = ColumnKind::Date },
        { .field = u"TUTAR"_s, .kind = ColumnKind::Money },
    };
    grid.setColumns(columns);
    grid.setDataSource(&source);
    grid.setGroupField(u"SATICIADI"_s);
    grid.setGroupSummaries(
        { { SummaryKind::Sum, u"TUTAR"_s }, { SummaryKind::Count, u"TARIH"_s } });
    grid.setFooterSummaries(
        { { SummaryKind::Sum, u"TUTAR"_s }, { SummaryKind::Count, u"TARIH"_s } });

    ASSERT_EQ(grid.groupCount(), 3);
    EXPECT_EQ(text(grid.groupTitle(0)), "Satıcı: Ahmet Yılmaz");
    EXPECT_EQ(text(grid.groupTitle(1)), "Satıcı: Can Demir");
    EXPECT_EQ(text(grid.groupTitle(2)), "Satıcı: Veli Kaya");
    EXPECT_EQ(text(grid.groupFooterText(0, u"TUTAR"_s)), "1.250,50");
    EXPECT_EQ(text(grid.groupFooterText(0, u"TARIH"_s)), "2");
    EXPECT_EQ(text(grid.groupFooterText(2, u"TUTAR"_s)), "150,00");
    EXPECT_EQ(text(grid.groupFooterText(2, u"TARIH"_s)), "3");
    EXPECT_EQ(text(grid.footerText(u"TUTAR"_s)), "1.475,50");
    EXPECT_EQ(grid.model()->rowCount(), 3 * 2 + 6);

    grid.collapseAllGroups();
    // A collapsed group keeps its own two rows and hides its data rows. Expanding Veli's group
    // brings back its 3 rows.
    EXPECT_EQ(grid.model()->rowCount(), 3 * 2); // footers stay visible
    EXPECT_EQ(text(grid.groupFooterText(1, u"TUTAR"_s)), "75,00");
    grid.setGroupExpanded(2, true);
    EXPECT_EQ(grid.model()->rowCount(), 3 * 2 + 3);

    // A changed amount moves into its group's footer; a reload keeps the groups collapsed.
    ds.Locate(u"TUTAR"_s, 9.75);
    ds.Edit();
    ds.FieldByName(u"TUTAR"_s)->SetAsFloat(19.75);
    ds.Post();
    EXPECT_EQ(text(grid.groupFooterText(2, u"TUTAR"_s)), "160,00");
    fillReport(ds);
    EXPECT_FALSE(grid.isGroupExpanded(0));
    EXPECT_TRUE(grid.isGroupExpanded(2));
}

// Checks colours by sampling pixels of a grabbed image, 3 px in from each cell's top-right corner
// so the text is not hit. The image is saved for inspection when the KORVANI_GRID_SCREENSHOTS
// variable names a directory.
TEST_F(GridViewTest, RendersTheGridLook)
{
    StockGrid g;
    g.grid.setRowHeight(40);
    // RecNo 3 makes view row 2 current. processEvents lets the pending layout and painting happen
    // before the grab.
    g.ds.SetRecNo(3);
    QApplication::processEvents();
    const QImage image = g.grid.grab().toImage();
    if (const QByteArray dir = qgetenv("KORVANI_GRID_SCREENSHOTS"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(u"stokgrid.png"_s));

    QTableView *table = g.table();
    // Cell rects are in viewport coordinates, but the image covers the whole grid, so the
    // viewport's offset inside the grid is added to each sample.
    const QPoint origin = table->viewport()->mapTo(&g.grid, QPoint(0, 0));
    const auto pixelAt = [&](int viewRow, const QString &field) {
        const QRect cell = table->visualRect(g.model()->index(viewRow, g.model()->columnOf(field)));
        return image.pixelColor(origin + QPoint(cell.right() - 3, cell.top() + 3));
    };
    // Rows 0 and 1 alternate between grey and white backgrounds. The current row is painted across
    // its full width, so both BARKOD and MARKA show the selection colour.
    EXPECT_EQ(pixelAt(0, u"MARKA"_s), QColor(239, 239, 239));
    EXPECT_EQ(pixelAt(1, u"MARKA"_s), QColor(Qt::white));
    EXPECT_EQ(pixelAt(2, u"MARKA"_s), QColor(210, 240, 249)); // current row
    EXPECT_EQ(pixelAt(2, u"BARKOD"_s), QColor(210, 240, 249)); // the whole row
    const QPoint header = table->horizontalHeader()->mapTo(&g.grid, QPoint(30, 4));
    EXPECT_EQ(image.pixelColor(header), QColor(0, 160, 210));
    const QPoint indicator = table->verticalHeader()->mapTo(&g.grid, QPoint(1, 200));
    EXPECT_EQ(image.pixelColor(indicator), QColor(66, 66, 66));
    // The header height is checked to equal the 40 px passed to setRowHeight.
    EXPECT_EQ(table->horizontalHeader()->height(), 40);

    // Giving the selection the header's colours turns the current row's background into the header
    // background, which is (0, 160, 210).
    g.grid.setSelectionColors(g.grid.look().headerBackground, g.grid.look().headerText);
    const QImage headerColours = g.grid.grab().toImage();
    const QRect cell = table->visualRect(g.model()->index(2, g.model()->columnOf(u"MARKA"_s)));
    EXPECT_EQ(headerColours.pixelColor(origin + QPoint(cell.right() - 3, cell.top() + 3)),
              QColor(0, 160, 210));
}

} // namespace
