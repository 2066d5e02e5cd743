/*
 * Checks GridView end to end against a ClientDataSet attached through a DataSource, with
 * DataSetModel as the Qt model in between. Helper functions build three sample datasets (stocks, a
 * grouped orders report and a basket) and their column definitions. StockGrid and BasketGrid
 * assemble and show a grid so that visual rectangles, mouse clicks and key presses reach real
 * cells. The tests drive the grid two ways: through the dataset cursor and edits, and through
 * QTest input. They then read back model roles, footers, filter popups, the incremental search,
 * the column chooser, groups, painted pixels, and the widths that KolonlariOranla and bestFit
 * give.
 */
#include "common/parabicimi.h"
#include "platform/core/clientdataset.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gridparts.h"
#include "platform/widgets/gridview.h"
#include "tests/support/turkishlocale.h"
#include "ui/style.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace {

// Converts to std::string so gtest can compare with narrow literals and print the UTF-8 text of a
// failing value readably.
std::string text(const QString &s)
{
    return s.toStdString();
}

// One sample stock row; each member fills the like-named field that fillStocks creates, and the
// char16_t literals are turned into QString with fromUtf16.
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

// Twenty rows whose exact contents the assertions depend on: MIKTAR sums to 64, KDVDAHIL runs from
// 145.0 to 8450.0, and four rows are BOSCH (1234.567 + 987.5 + 320 + 8450). Every DEPOBIRDURUM
// lies in 0..5, so stateIcon draws a disc for every row.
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

// Recreates the dataset with CreateDataSet on every call, so tests also use it to reload a dataset
// a grid is already showing. Past 20 rows it cycles through stocks and adds 100 per full pass to
// STOK_STOKNO to keep the numbers distinct: row 25 uses stocks[5] and gets 106 + 100 = 206.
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
    // Bracketing the appends with DisableControls/EnableControls makes an attached grid see one
    // reset at the end instead of a notification per row, as
    // DisabledControlsGiveOneResetOnTheOutermostEnable checks.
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
        // Rows 0, 3, 6 and so on are checked; the checkbox tests rely on row 0 being Checked and
        // row 1 not.
        ds.FieldByName(u"SEC"_s)->SetAsInteger(i % 3 == 0 ? 1 : 0);
        ds.Post();
    }
    // The cursor is put on the first row before controls come back, so a grid that resets on
    // EnableControls starts with current row 0.
    ds.First();
    ds.EnableControls();
    ParaBicimiUygula(ds);
}

// A stand-in for the artwork: a coloured disc per state code, a tick or a cross for yes/no.
QPixmap stateIcon(int code)
{
    // One colour per state code, indexed directly by the code, so the valid codes are 0 to 5.
    static const QColor colors[] = { Qt::red,
                                     QColor(0, 170, 0),
                                     QColor(255, 140, 0),
                                     QColor(0, 120, 220),
                                     QColor(150, 60, 200),
                                     QColor(120, 120, 0) };
    // An out-of-range code yields a null pixmap, which a DecorationRole reader sees as isNull.
    if (code < 0 || code >= int(std::size(colors)))
        return {};
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors[code]);
    // An 18 px disc inside the 24 px transparent pixmap leaves a 3 px margin on each side.
    painter.drawEllipse(3, 3, 18, 18);
    return pixmap;
}

// Only the value 1 counts as yes and draws the tick; 0, 2 or -1 all draw the cross.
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

// Column definitions in display order; tag is the weight KolonlariOranla multiplies by its unit.
// The shown tags are 1+1+2+3+2+1+1+3 = 14. STOK_STOKNO is hidden and not customizable, so the
// chooser leaves it out. OEM1 is hidden but customizable, and names no dataset field, so its cells
// stay empty. SEC is the only shown column left out of the chooser.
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
    // Member order matters: ds is built before source takes its address, and grid is destroyed
    // first, so it is gone before the source and dataset it points at.
    ClientDataSet ds;
    DataSource source { &ds };
    GridView grid;

    // Columns are set before the data source, so the model knows its columns when the rows arrive.
    // The footer counts BARKOD and sums KDVDAHIL, and the grid is shown at 1366×700 so its cells
    // have real geometry before the columns are laid out for 1366 px.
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

    // Returns the inner QTableView that mouse and key events are sent to.
    QTableView *table() const { return grid.tableView(); }
    DataSetModel *model() const { return grid.model(); }
    // Linear search of the model's BARKOD display text; returns -1 when no row matches. Tests
    // locate rows this way because sorting moves a stock to a different view row.
    int viewRowOfBarkod(const QString &barkod) const
    {
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (model()->index(r, model()->columnOf(u"BARKOD"_s)).data() == barkod)
                return r;
        }
        return -1;
    }
    // Viewport coordinates, which is what QTest mouse events on table()->viewport() expect.
    QPoint cellCenter(int viewRow, const QString &field) const
    {
        return table()->visualRect(model()->index(viewRow, model()->columnOf(field))).center();
    }
};

// Sends typed text the way a keyboard does, one key event per character (also for letters
// outside Latin-1, which QTest::keyClicks cannot type).
void type(QWidget *widget, const QString &typed)
{
    // QApplication::sendEvent delivers each event synchronously, so the grid handles each
    // character before the next one is typed; Key_unknown with the character as text is enough for
    // text input.
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Clicks the filter button in the column's header section and returns the popup found by its
// object name, or nullptr if none opened. An empty button rect records a failure, but the click is
// still sent.
QListWidget *openFilterList(StockGrid &g, const QString &field)
{
    auto *header = static_cast<GridHeader *>(g.table()->horizontalHeader());
    const QRect button = header->filterButtonRect(g.model()->columnOf(field));
    EXPECT_FALSE(button.isEmpty());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button.center());
    return g.grid.findChild<QListWidget *>(u"filtreListesi"_s);
}

// Collects item texts in list order so ElementsAre can check both the values and their order.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Requires exactly one exact match. An ASSERT in a void helper only returns from the helper, so
// the calling test keeps running after the failure.
void clickItem(QListWidget *list, const QString &itemText)
{
    const QList<QListWidgetItem *> items = list->findItems(itemText, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text(itemText);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items[0]).center());
}

using GridViewTest = TurkishLocaleTest;

// QAbstractItemModelTester checks the model's invariants after every change in this sequence: an
// append, an edit, a delete, a filter, an edit that drops a row out of the filter, a sort,
// grouping with collapsed groups, clearing filters, a detach and reattach, closing, ungrouping and
// a refill.
TEST_F(GridViewTest, ModelStaysConsistentThroughDataSetChangesFiltersSortingAndGrouping)
{
    StockGrid g;
    // Warning mode reports broken invariants through qWarning in the "qt.modeltest" category
    // instead of aborting, so the handler below can turn them into gtest failures.
    QAbstractItemModelTester tester(g.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    // A captureless lambda converts to a QtMessageHandler; messages from other categories are
    // dropped rather than passed to the previous handler.
    QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &message) {
            if (qstrcmp(context.category, "qt.modeltest") == 0)
                ADD_FAILURE() << message.toStdString();
        });

    g.ds.Append();
    g.ds.FieldByName(u"BARKOD"_s)->SetAsString(u"NEW-1"_s);
    g.ds.Post();
    // SetRecNo is 1-based, so this edits the third row; the Delete that follows removes that same
    // current row.
    g.ds.SetRecNo(3);
    g.ds.Edit();
    g.ds.FieldByName(u"KDVDAHIL"_s)->SetAsFloat(1.5);
    g.ds.Post();
    g.ds.Delete();
    // With the filter on, record 1 is a BOSCH row; changing its MARKA to MANN has to take a
    // visible row out of the filtered model.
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
    // Detaching and reattaching the source while grouped and sorted makes the model rebuild from
    // scratch.
    g.grid.setDataSource(nullptr);
    g.grid.setDataSource(&g.source);
    g.ds.Close();
    // Ungrouping while the dataset is closed, before fillStocks reopens it with 20 fresh rows,
    // which is why the final count is 20.
    g.grid.setGroupField({});
    fillStocks(g.ds);

    // The previous handler is restored before the assertion so later tests log normally.
    qInstallMessageHandler(previous);
    EXPECT_EQ(g.grid.rowCount(), 20);
}

// Row BRK-1001 is stocks[0]: price 1234.567, quantity 4, SEC 1 and state 1, so every role below
// has a known value.
TEST_F(GridViewTest, DisplayRoleShowsTheFormattedTextAndRawRoleTheValue)
{
    StockGrid g;
    const int row = g.viewRowOfBarkod(u"BRK-1001"_s);
    const auto cell = [&](const QString &field, int role) {
        return g.model()->index(row, g.model()->columnOf(field)).data(role);
    };
    // DisplayRole uses the Turkish grouping and decimal marks and rounds to two places, while
    // RawRole keeps the stored double.
    EXPECT_EQ(text(cell(u"KDVDAHIL"_s, Qt::DisplayRole).toString()), "1.234,57");
    EXPECT_DOUBLE_EQ(cell(u"KDVDAHIL"_s, DataSetModel::RawRole).toDouble(), 1234.567);
    EXPECT_EQ(text(cell(u"MIKTAR"_s, Qt::DisplayRole).toString()), "4");
    EXPECT_EQ(cell(u"MIKTAR"_s, DataSetModel::RawRole).toInt(), 4);
    EXPECT_EQ(cell(u"SEC"_s, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(cell(u"DEPOBIRDURUM"_s, Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_TRUE(cell(u"OEM1"_s, Qt::DisplayRole).toString().isEmpty()); // no such field
    // Money columns are right-aligned; only the horizontal flag is checked, leaving the vertical
    // part free.
    EXPECT_EQ(cell(u"KDVDAHIL"_s, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
}

// Sorting by text would fail here: "1.234,57" sorts before "145,00" as a string, so 145.0 coming
// first proves the comparison uses RawRole values.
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

// currentRow() names the dataset row, 0-based, while RecNo is 1-based: SetRecNo(6) gives 5.
// Clicking view row 2 on the unsorted grid makes RecNo 3, and currentRowChanged fires once with 2.
TEST_F(GridViewTest, CurrentRowAndDataSetCursorFollowEachOther)
{
    StockGrid g;
    EXPECT_EQ(g.grid.currentRow(), 0);

    g.ds.SetRecNo(6);
    EXPECT_EQ(g.grid.currentRow(), 5);
    EXPECT_EQ(g.table()->currentIndex().row(), 5);

    QSignalSpy changed(&g.grid, &GridView::currentRowChanged);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(2, u"ADI"_s));
    EXPECT_EQ(g.ds.RecNo(), 3);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);

    // Sorted, the view row and the dataset row differ; the cursor still names the same stock.
    g.model()->sort(g.model()->columnOf(u"KDVDAHIL"_s), Qt::DescendingOrder);
    // Sorted by descending price, BJI-6001 (480.0) has 13 dearer stocks above it, so it sits on
    // view row 13. currentRow() still reports its dataset row, 9.
    const int viewRow = g.viewRowOfBarkod(u"BJI-6001"_s);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(viewRow, u"ADI"_s));
    EXPECT_EQ(text(g.ds.FieldByName(u"BARKOD"_s)->AsString()), "BJI-6001");
    EXPECT_EQ(g.grid.currentRow(), 9);

    // Moving the dataset cursor by Locate must move the table's current index to wherever that
    // stock sits in the sorted view.
    ASSERT_TRUE(g.ds.Locate(u"BARKOD"_s, u"TRG-7001"_s));
    EXPECT_EQ(g.table()->currentIndex().row(), g.viewRowOfBarkod(u"TRG-7001"_s));
}

// Footers are computed over the rows shown: all 20 unfiltered, then only the four BOSCH rows once
// filtered.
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

    // The appended row is BOSCH, so it passes the filter and joins both footers: 10992.067 + 7.93
    // = 10999.997, shown as "11.000,00".
    g.ds.Append();
    g.ds.FieldByName(u"MARKA"_s)->SetAsString(u"BOSCH"_s);
    g.ds.FieldByName(u"KDVDAHIL"_s)->SetAsFloat(7.93);
    g.ds.Post();
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "5");
    EXPECT_EQ(text(g.grid.footerText(u"KDVDAHIL"_s)), "11.000,00");
}

TEST_F(GridViewTest, FooterSummariesTakeTemplatesAndFreeText)
{
    StockGrid g;
    // %1 in a template is replaced by the computed value. A Count with no field goes to the first
    // shown column, and a Text summary shows its template as is. This call replaces the footer
    // layout that StockGrid set.
    g.grid.setFooterSummaries({ { SummaryKind::Count, {}, u"%1 kayıt"_s },
                                { SummaryKind::Sum, u"MIKTAR"_s, u"Toplam: %1"_s },
                                { SummaryKind::Text, u"MARKA"_s, u"Genel"_s } });
    EXPECT_EQ(text(g.grid.footerText(u"DEPOBIRDURUM"_s)), "20 kayıt"); // first shown column
    EXPECT_EQ(text(g.grid.footerText(u"MIKTAR"_s)), "Toplam: 64");
    EXPECT_EQ(text(g.grid.footerText(u"MARKA"_s)), "Genel");
}

TEST_F(GridViewTest, HeaderFilterButtonListsTheValuesAndFilters)
{
    StockGrid g;
    // The list starts with "(Tümü)" followed by each distinct MARKA once, in alphabetical order.
    QListWidget *list = openFilterList(g, u"MARKA"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_THAT(itemTexts(list),
                ElementsAre(u"(Tümü)"_s, u"BOSCH"_s, u"FEBI"_s, u"GATES"_s, u"LUK"_s, u"MANN"_s,
                            u"NGK"_s, u"NISSENS"_s, u"SACHS"_s, u"TRW"_s, u"VALEO"_s));
    clickItem(list, u"MANN"_s);
    // The popup may close asynchronously after the click, so the test waits for it to disappear
    // rather than checking straight away.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !g.grid.findChild<QListWidget *>(u"filtreListesi"_s); }));
    EXPECT_EQ(g.grid.rowCount(), 3);
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "3");
    EXPECT_EQ(text(g.ds.FieldByName(u"MARKA"_s)->AsString()), "MANN"); // cursor on a row shown

    // Another column's list offers only what the first filter left.
    list = openFilterList(g, u"MIKTAR"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_THAT(itemTexts(list), ElementsAre(u"(Tümü)"_s, u"5"_s, u"6"_s, u"10"_s));
    clickItem(list, u"6"_s);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !g.grid.findChild<QListWidget *>(u"filtreListesi"_s); }));
    EXPECT_EQ(g.grid.rowCount(), 1);

    list = openFilterList(g, u"MIKTAR"_s);
    ASSERT_NE(list, nullptr);
    // "(Tümü)" drops only this column's filter; the MARKA filter stays, so three rows remain.
    clickItem(list, u"(Tümü)"_s);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !g.grid.findChild<QListWidget *>(u"filtreListesi"_s); }));
    EXPECT_EQ(g.grid.rowCount(), 3);

    g.grid.clearFilters();
    EXPECT_FALSE(g.grid.isFiltered());
    EXPECT_EQ(g.grid.rowCount(), 20);
    EXPECT_EQ(text(g.grid.footerText(u"BARKOD"_s)), "20");
}

// Record 2 (BRK-1002) gets a null MARKA and record 3 (FLT-2001) an empty string. The filter list
// shows both under a single "(Boş)" entry, placed right after "(Tümü)", and picking it shows both
// rows.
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

TEST_F(GridViewTest, IncrementalSearchJumpsToTheFirstRowStartingWithTheTypedText)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString expectedAdi;
        QString expectedSearch;
    };
    // The cases cover Turkish case folding, where i pairs with İ and ı with I, plain
    // case-insensitive matching, and a letter that would leave no match: it is dropped, the search
    // text stays "su" and the cursor stays on Su pompası.
    const Case cases[] = {
        { "Turkish dotted i matches İ", u"ist"_s, u"İstavroz mafsalı"_s, u"ist"_s },
        { "dotless ı matches I", u"ısı"_s, u"Isıtıcı radyatörü"_s, u"ısı"_s },
        { "lower case matches upper", u"FREN"_s, u"Fren balatası ön"_s, u"FREN"_s },
        { "a letter that matches nothing is dropped", u"suq"_s, u"Su pompası"_s, u"su"_s },
    };
    StockGrid g;
    // Clicking an ADI cell gives the table keyboard focus with its current cell in the ADI column,
    // the column whose text the typed letters are matched against here.
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, g.cellCenter(0, u"ADI"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty search text and the first row, so earlier cases do not
        // carry over.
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
    // A very short delay lets qWaitFor see the search text cleared after a pause without slowing
    // the test.
    g.grid.setIncrementalSearchDelay(1);
    type(g.table(), u"amo"_s);
    // "amo" stops on the first of the two Amortisör rows, AMR-3001.
    EXPECT_EQ(text(g.ds.FieldByName(u"BARKOD"_s)->AsString()), "AMR-3001");
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.grid.incrementalSearchText().isEmpty(); }));
    // After the pause "y" starts a new search rather than extending "amo", so it finds Yağ
    // filtresi.
    type(g.table(), u"y"_s);
    EXPECT_EQ(text(g.ds.FieldByName(u"ADI"_s)->AsString()), "Yağ filtresi");
}

TEST_F(GridViewTest, ColumnChooserListsOnlyCustomizableColumns)
{
    StockGrid g;
    // The caller owns the returned menu, so it is deleted once its captions have been copied.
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

    // Making a column customizable adds it to the chooser at its place in column order: "Stok No"
    // lands between Açıklama and Oem1, while Marka leaves the menu.
    g.grid.setColumnCustomizable(u"STOK_STOKNO"_s, true);
    g.grid.setColumnCustomizable(u"MARKA"_s, false);
    g.grid.setColumnCaption(u"STOK_STOKNO"_s, u"Stok No"_s);
    EXPECT_THAT(captions(),
                ElementsAre(u"Depo"_s, u"Barkod"_s, u"Açıklama"_s, u"Stok No"_s, u"Oem1"_s,
                            u"Yeni"_s, u"Miktar"_s, u"KDV Dahil Fiyat"_s));

    QMenu *menu = g.grid.columnChooserMenu();
    // Index 4 is Oem1 in the list just checked. Its action is unchecked because the column is
    // hidden, and triggering it shows the column.
    QAction *oem1 = menu->actions().at(4);
    EXPECT_FALSE(oem1->isChecked());
    oem1->trigger();
    EXPECT_TRUE(g.grid.isColumnShown(u"OEM1"_s));
    delete menu;
}

// A column the user hid and a width they set both survive fillStocks recreating the dataset with 5
// rows.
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
    // unit = (width - 30) / sum of shown tags, truncated, and each shown column gets max(tag ×
    // unit, 20). Hidden columns: (1366 - 30) / 3 = 445, giving 445 and 890. Truncation: 70 / 3 =
    // 23. Width 32: 2 / 3 = 0, so nothing changes. Tag 0 beside tag 2 at 230 px: unit 100, widths
    // 20 and 200.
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
        // A bare GridView with no data source: the layout works from the column definitions alone.
        GridView grid;
        std::vector<GridColumn> columns;
        for (std::size_t i = 0; i < c.tags.size(); ++i)
            columns.push_back({ .field = u"F%1"_s.arg(i), .tag = c.tags[i], .shown = c.shown[i] });
        grid.setColumns(columns);
        for (std::size_t i = 0; i < c.tags.size(); ++i)
            grid.setColumnWidth(u"F%1"_s.arg(i), 77);
        grid.KolonlariOranla(c.width);
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            // The column is shown before its width is read, so a hidden column is checked as it
            // comes back, still at 77.
            grid.setColumnShown(u"F%1"_s.arg(i), true);
            EXPECT_EQ(grid.columnWidth(u"F%1"_s.arg(i)), c.expected[i] < 0 ? 77 : c.expected[i])
                << "column " << i;
        }
    }
}

TEST_F(GridViewTest, KolonlariOranlaOnTheStockGridAt1366Pixels)
{
    // The constructor already laid out at 1366, so the call below recomputes the same widths; 1336
    // / 14 = 95.43 truncates to 95, and the tag-3 columns get 285.
    StockGrid g;
    // Shown tags 1+1+2+3+2+1+1+3 = 14; unit (1366 - 30) / 14 = 95.
    g.grid.KolonlariOranla(1366);
    EXPECT_EQ(g.grid.columnWidth(u"DEPOBIRDURUM"_s), 95);
    EXPECT_EQ(g.grid.columnWidth(u"ADI"_s), 285);
    EXPECT_EQ(g.grid.columnWidth(u"KDVDAHIL"_s), 285);

    g.grid.setColumnShown(u"OEM1"_s, true); // 16 → 83
    g.grid.KolonlariOranla(1366);
    // OEM1 has tag 2, so 2 × 83 = 166; ADI has tag 3, so 3 × 83 = 249.
    EXPECT_EQ(g.grid.columnWidth(u"OEM1"_s), 166);
    EXPECT_EQ(g.grid.columnWidth(u"ADI"_s), 249);
}

TEST_F(GridViewTest, DataSetFilledWhileDetachedIsShownWholeOnReattach)
{
    StockGrid g(3);
    QSignalSpy resets(g.model(), &QAbstractItemModel::modelReset);

    // While detached the source has no view and the grid shows no rows.
    g.grid.setDataSource(nullptr);
    EXPECT_EQ(g.source.viewCount(), 0);
    EXPECT_EQ(g.grid.rowCount(), 0);
    resets.clear();

    // The refill runs on another thread while the grid is detached; the test waits up to 60 s for
    // it to finish before touching the grid again.
    QThread *worker = QThread::create([&ds = g.ds] {
        ds.DisableControls();
        fillStocks(ds, 500);
        // The cursor is left on the last row, so on reattach currentRow is 499.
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
    EXPECT_EQ(g.grid.currentRow(), 499);
    // Row 499 is stocks[499 % 20] = stocks[19], priced 240.0.
    EXPECT_EQ(text(g.model()->index(499, g.model()->columnOf(u"KDVDAHIL"_s)).data().toString()),
              "240,00");

    g.ds.SetRecNo(10);
    EXPECT_EQ(g.grid.currentRow(), 9); // listening again
}

TEST_F(GridViewTest, DisabledControlsGiveOneResetOnTheOutermostEnable)
{
    StockGrid g;
    QSignalSpy resets(g.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(g.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy current(&g.grid, &GridView::currentRowChanged);

    // The two DisableControls calls are counted: only the second EnableControls, which matches the
    // first Disable, produces the model reset.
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

    // Three appends and twenty edits while disabled add up to one reset, with no rowsInserted or
    // dataChanged. The 20 + 3 rows are all there, the cursor is left on the last row (22), and
    // currentRowChanged fires once.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(g.grid.rowCount(), 23);
    EXPECT_EQ(g.grid.currentRow(), 22);
    EXPECT_EQ(current.count(), 1);
}

TEST_F(GridViewTest, CheckBoxClickIsSignalledAndChangesNothing)
{
    StockGrid g;
    QSignalSpy clicks(&g.grid, &GridView::checkBoxClicked);
    // Dataset row 1 has SEC 0, since only rows where i % 3 == 0 are checked.
    const QRect cell = g.table()->visualRect(g.model()->index(1, g.model()->columnOf(u"SEC"_s)));
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(text(clicks.at(0).at(1).toString()), "SEC");
    // The click only emits checkBoxClicked with the row and field; the value stays 0 until code
    // changes it.
    EXPECT_EQ(g.ds.FieldByName(u"SEC"_s)->AsInteger(), 0);

    // A click 2 px inside the cell's corner, outside the box, and a click on another column of the
    // same row must not emit another checkBoxClicked.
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

TEST_F(GridViewTest, WindowSignalsNameTheDataSetRow)
{
    StockGrid g;
    // Sorted by barkod, ALT-9006, AMR-3001, AMR-3002, BJI-6001, BRK-1001, BRK-1002 and DBR-9003
    // come first, putting DSK-4001 on view row 7 while its dataset row is 6.
    g.model()->sort(g.model()->columnOf(u"BARKOD"_s), Qt::AscendingOrder);
    const int viewRow = g.viewRowOfBarkod(u"DSK-4001"_s); // dataset row 6
    // Guarantees the view row differs from the dataset row, so a signal carrying 6 can only be
    // reporting the dataset row.
    ASSERT_NE(viewRow, 6);
    const QPoint pos = g.cellCenter(viewRow, u"ADI"_s);

    QSignalSpy doubleClicks(&g.grid, &GridView::rowDoubleClicked);
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, pos);
    QTest::mouseDClick(g.table()->viewport(), Qt::LeftButton, {}, pos);
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.at(0).at(0).toInt(), 6);
    EXPECT_EQ(text(g.grid.focusedField()), "ADI");
    EXPECT_EQ(text(g.grid.focusedColumnCaption()), "Açıklama");

    QSignalSpy enter(&g.grid, &GridView::enterPressed);
    // Return emits enterPressed with the dataset row of the cursor, which the double click left on
    // DSK-4001.
    QTest::keyClick(g.table(), Qt::Key_Return);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 6);

    QSignalSpy menus(&g.grid, &GridView::contextMenuRequested);
    const int other = g.viewRowOfBarkod(u"AMR-3002"_s);
    const QPoint pos2 = g.cellCenter(other, u"MARKA"_s);
    // A mouse context-menu event on AMR-3002, which is dataset row 5; the signal reports that row
    // and the cursor moves to it (RecNo 6).
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos2,
                            g.table()->viewport()->mapToGlobal(pos2));
    QApplication::sendEvent(g.table()->viewport(), &event);
    ASSERT_EQ(menus.count(), 1);
    EXPECT_EQ(menus.at(0).at(0).toInt(), 5);
    EXPECT_EQ(g.ds.RecNo(), 6); // the row under the mouse became the current row

    // By keys: the menu key and Shift+F10 open it at the focused row; F10 alone does not.
    menus.clear();
    QTest::keyClick(g.table(), Qt::Key_Menu);
    QTest::keyClick(g.table(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(g.table(), Qt::Key_F10);
    ASSERT_EQ(menus.count(), 2);
    for (const QList<QVariant> &menu : menus) {
        EXPECT_EQ(menu.at(0).toInt(), 5);
        // For keyboard requests the global position must still map into the viewport, so a menu
        // opened there appears over the grid.
        EXPECT_TRUE(g.table()->viewport()->rect().contains(
            g.table()->viewport()->mapFromGlobal(menu.at(1).toPoint())));
    }
}

// Encodes a solid-colour image as PNG bytes in memory through a QBuffer, giving a Picture cell
// real image data.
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

// A grid with no data source: rows exist only through appendRow and setCellValue. Hidden columns
// still store values that code can read back.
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
    // A fixed row height and column width give each picture row a known cell size.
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
    // The rows are filled twice with clearRows in between; the count of 3, not 6, shows that
    // clearRows empties the grid.
    for (int pass = 0; pass < 2; ++pass) {
        grid.clearRows();
        for (const auto &a : announcements) {
            const int row = grid.appendRow();
            // Row 1 never gets a picture value; row 2 gets bytes that are not an image. Both must
            // yield a null QImage.
            if (!a.picture.isEmpty())
                grid.setCellValue(row, u"duyuru"_s, a.picture);
            grid.setCellValue(row, u"arama"_s, a.key);
            grid.setCellValue(row, u"baslik"_s, a.title);
        }
    }
    ASSERT_EQ(grid.rowCount(), 3);
    // Trailing spaces in a stored value are kept.
    EXPECT_EQ(text(grid.cellValue(2, u"arama"_s).toString()), "fren  ");
    const auto picture = [&](int row) {
        return grid.model()->index(row, 0).data(Qt::DecorationRole).value<QImage>();
    };
    EXPECT_EQ(picture(0).size(), QSize(300, 200));
    EXPECT_TRUE(picture(1).isNull());
    EXPECT_TRUE(picture(2).isNull());

    grid.resize(620, 600);
    grid.show();
    // Showing an unbound grid with rows makes row 0 current; the double click on row 1 then
    // reports unbound row 1.
    EXPECT_EQ(grid.currentRow(), 0);
    QSignalSpy doubleClicks(&grid, &GridView::rowDoubleClicked);
    const QRect second = grid.tableView()->visualRect(grid.model()->index(1, 0));
    QTest::mouseClick(grid.tableView()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(grid.tableView()->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(text(grid.cellValue(grid.currentRow(), u"arama"_s).toString()), "#YENİ#");
}

// The orders report: SATICIADI (hidden), TARIH, TUTAR.
void fillReport(ClientDataSet &ds)
{
    // Six orders from three SATICIADI values: Ahmet Yılmaz 250.5 + 1000 = 1250.5, Can Demir 75,
    // Veli Kaya 100 + 40.25 + 9.75 = 150, 1475.5 in all. Tests compute group sums from these
    // numbers.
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
        // Each row's date is a fixed base plus its day, so the dates stay distinct and ordered by
        // day.
        ds.FieldByName(u"TARIH"_s)->SetAsDateTime(45352.0 + r.day);
        ds.FieldByName(u"TUTAR"_s)->SetAsFloat(r.tutar);
        ds.Post();
    }
    ParaBicimiUygula(ds);
    ds.First();
}

// SATICIADI is hidden but still groups. Groups are ordered by value, and each title is the column
// caption followed by the group value.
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
    // Each group adds a header row and a footer row: 3 groups × 2 + 6 data rows = 12.
    EXPECT_EQ(grid.model()->rowCount(), 3 * 2 + 6);

    grid.collapseAllGroups();
    // Collapsing hides only data rows, leaving 6; expanding group 2, Veli Kaya's three orders,
    // brings back 3.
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
    // Reloading the same data keeps each group's expanded or collapsed state.
    fillReport(ds);
    EXPECT_FALSE(grid.isGroupExpanded(0));
    EXPECT_TRUE(grid.isGroupExpanded(2));
}

TEST_F(GridViewTest, RendersTheGridLook)
{
    StockGrid g;
    g.grid.setRowHeight(40);
    // Record 3 is view row 2, the row expected in the current-row colour.
    g.ds.SetRecNo(3);
    // Pending layout and paint events are processed before grab() so the image shows the current
    // state.
    QApplication::processEvents();
    const QImage image = g.grid.grab().toImage();
    // Setting the environment variable to a directory also saves the rendered grid there as a
    // picture.
    if (const QByteArray dir = qgetenv("KORVANI_GRID_SCREENSHOTS"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(u"stokgrid.png"_s));

    QTableView *table = g.table();
    // grab() images the whole grid, so viewport coordinates are shifted into grid coordinates
    // before sampling.
    const QPoint origin = table->viewport()->mapTo(&g.grid, QPoint(0, 0));
    const auto pixelAt = [&](int viewRow, const QString &field) {
        const QRect cell = table->visualRect(g.model()->index(viewRow, g.model()->columnOf(field)));
        // Samples 3 px in from the cell's top-right corner, clear of the left-aligned text and the
        // grid lines.
        return image.pixelColor(origin + QPoint(cell.right() - 3, cell.top() + 3));
    };
    // Rows 0 and 1 show the alternating row colours; row 2, the current row, is coloured across
    // every column.
    EXPECT_EQ(pixelAt(0, u"MARKA"_s), QColor(239, 239, 239));
    EXPECT_EQ(pixelAt(1, u"MARKA"_s), QColor(Qt::white));
    EXPECT_EQ(pixelAt(2, u"MARKA"_s), QColor(210, 240, 249)); // current row
    EXPECT_EQ(pixelAt(2, u"BARKOD"_s), QColor(210, 240, 249)); // the whole row
    const QPoint header = table->horizontalHeader()->mapTo(&g.grid, QPoint(30, 4));
    EXPECT_EQ(image.pixelColor(header), QColor(0, 160, 210));
    const QPoint indicator = table->verticalHeader()->mapTo(&g.grid, QPoint(1, 200));
    EXPECT_EQ(image.pixelColor(indicator), QColor(66, 66, 66));
    // The header height matches the 40 px row height set above.
    EXPECT_EQ(table->horizontalHeader()->height(), 40);

    // Using the header colours for selection must paint the current row in the header background.
    g.grid.setSelectionColors(g.grid.look().headerBackground, g.grid.look().headerText);
    const QImage headerColours = g.grid.grab().toImage();
    const QRect cell = table->visualRect(g.model()->index(2, g.model()->columnOf(u"MARKA"_s)));
    EXPECT_EQ(headerColours.pixelColor(origin + QPoint(cell.right() - 3, cell.top() + 3)),
              QColor(0, 160, 210));
}

// A basket-like grid: a check box, a state icon, a date, codes and a description, a quantity (also
// one declared as right-aligned text), amounts, a discount text and the giver; OEM codes hidden.
struct BasketLine
{
    int day;
    const char16_t *barkod;
    const char16_t *aciklama;
    int miktar;
    // DEPOADET is stored as text; its thousands separators come from the literal, not from any
    // formatting.
    const char16_t *depoAdet;
    double fiyat;
    const char16_t *indirim;
};

// Six lines; line.day drives SEC (odd days checked), the date offset and the OEM code suffix.
const BasketLine basketLines[] = {
    { 0, u"BRK-1001", u"Fren balatası ön takım", 4, u"1.250", 1234.5, u"%10 + %5" },
    { 1, u"FLT-2001", u"Yağ filtresi", 10, u"36", 145.0, u"%10" },
    { 2, u"AMR-3001", u"Amortisör ön sağ", 1, u"3", 2450.0, u"" },
    { 3, u"TRG-7001", u"Triger seti", 12, u"12.480", 4280.25, u"%10 + %5 + %2" },
    { 4, u"ALT-9006", u"Alternatör", 2, u"0", 8450.0, u"%5" },
    { 5, u"SLG-9008", u"Silecek süpürgesi", 6, u"118", 240.0, u"" },
};

// `scale` multiplies the unit prices: 1000 gives amounts like 12.345.678,90.
void fillBasket(ClientDataSet &ds, double scale)
{
    // Recreates the dataset on each call, so tests reload a shown grid with different amounts.
    ds.CreateDataSet({ { u"SEC"_s, FieldType::Integer },
                       { u"DEPOBIRDURUM"_s, FieldType::Integer },
                       { u"VERILISTARIHI"_s, FieldType::Date },
                       { u"BARKOD"_s, FieldType::String },
                       { u"FINISHKOD"_s, FieldType::String },
                       { u"STOKADI"_s, FieldType::String },
                       { u"MIKTAR"_s, FieldType::Integer },
                       { u"DEPOADET"_s, FieldType::String },
                       { u"BIRIMFIYAT"_s, FieldType::Float },
                       { u"TUTAR"_s, FieldType::Float },
                       { u"INDIRIMYAZI"_s, FieldType::String },
                       { u"NETTUTAR"_s, FieldType::Float },
                       { u"VEREN"_s, FieldType::String },
                       { u"OEM1"_s, FieldType::String },
                       { u"OEM2"_s, FieldType::String },
                       { u"OEM3"_s, FieldType::String },
                       { u"OEM4"_s, FieldType::String } });
    ds.DisableControls();
    for (const BasketLine &line : basketLines) {
        ds.Append();
        ds.FieldByName(u"SEC"_s)->SetAsInteger(line.day % 2);
        ds.FieldByName(u"DEPOBIRDURUM"_s)->SetAsInteger(1);
        ds.FieldByName(u"VERILISTARIHI"_s)->SetAsDateTime(45624.0 + line.day);
        ds.FieldByName(u"BARKOD"_s)->SetAsString(QString::fromUtf16(line.barkod));
        ds.FieldByName(u"FINISHKOD"_s)->SetAsString(u"FN-"_s + QString::fromUtf16(line.barkod));
        ds.FieldByName(u"STOKADI"_s)->SetAsString(QString::fromUtf16(line.aciklama));
        ds.FieldByName(u"MIKTAR"_s)->SetAsInteger(line.miktar);
        ds.FieldByName(u"DEPOADET"_s)->SetAsString(QString::fromUtf16(line.depoAdet));
        const double fiyat = line.fiyat * scale;
        ds.FieldByName(u"BIRIMFIYAT"_s)->SetAsFloat(fiyat);
        // TUTAR is the scaled unit price times the quantity, and NETTUTAR is 0.855 of that; at
        // scale 1000 the third line gives 2 450 000 and 2 094 750.
        ds.FieldByName(u"TUTAR"_s)->SetAsFloat(fiyat * line.miktar);
        ds.FieldByName(u"INDIRIMYAZI"_s)->SetAsString(QString::fromUtf16(line.indirim));
        ds.FieldByName(u"NETTUTAR"_s)->SetAsFloat(fiyat * line.miktar * 0.855);
        ds.FieldByName(u"VEREN"_s)->SetAsString(u"Web"_s);
        for (const QString &oem : { u"OEM1"_s, u"OEM2"_s, u"OEM3"_s, u"OEM4"_s })
            ds.FieldByName(oem)->SetAsString(u"0986-494-"_s + QString::number(line.day * 7));
        ds.Post();
    }
    ds.First();
    ds.EnableControls();
    ParaBicimiUygula(ds);
}

std::vector<GridColumn> basketColumns()
{
    // Columns without a tag use GridColumn's default. DEPOADET is declared as plain text with
    // right alignment, and INDIRIMYAZI as centred text; the four OEM columns are hidden.
    return {
        { .field = u"SEC"_s, .caption = u"Seç"_s, .kind = ColumnKind::CheckBox },
        { .field = u"DEPOBIRDURUM"_s,
          .caption = u"Depo"_s,
          .kind = ColumnKind::StateIcon,
          .icon = stateIcon },
        { .field = u"VERILISTARIHI"_s, .caption = u"Sipariş Tarihi"_s, .kind = ColumnKind::Date },
        { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2 },
        { .field = u"FINISHKOD"_s, .caption = u"FinishKod"_s, .tag = 2 },
        { .field = u"STOKADI"_s, .caption = u"Stok Açıklama"_s, .tag = 3 },
        { .field = u"MIKTAR"_s, .caption = u"Miktar"_s, .kind = ColumnKind::Number },
        { .field = u"DEPOADET"_s,
          .caption = u"Depo Adet"_s,
          .alignment = Qt::AlignRight | Qt::AlignVCenter },
        { .field = u"BIRIMFIYAT"_s, .caption = u"Birim Fiyat"_s, .kind = ColumnKind::Money },
        { .field = u"TUTAR"_s, .caption = u"Tutar"_s, .kind = ColumnKind::Money },
        { .field = u"INDIRIMYAZI"_s,
          .caption = u"İndirim Oran"_s,
          .tag = 2,
          .alignment = Qt::AlignHCenter | Qt::AlignVCenter },
        { .field = u"NETTUTAR"_s, .caption = u"Net Tutar"_s, .kind = ColumnKind::Money },
        { .field = u"VEREN"_s, .caption = u"Veren"_s },
        { .field = u"OEM1"_s, .tag = 2, .shown = false },
        { .field = u"OEM2"_s, .tag = 2, .shown = false },
        { .field = u"OEM3"_s, .tag = 2, .shown = false },
        { .field = u"OEM4"_s, .tag = 2, .shown = false },
    };
}

// The basket grid in the program's font, shown `width` pixels wide.
struct BasketGrid
{
    // Declared in the same order as in StockGrid so the grid is destroyed before the source and
    // the dataset.
    ClientDataSet ds;
    DataSource source { &ds };
    GridView grid;

    BasketGrid(double scale, int width)
    {
        fillBasket(ds, scale);
        // The font is set before the columns and rows so the table view has it before anything is
        // measured. The constructor does not lay out the columns; each test calls KolonlariOranla
        // itself.
        grid.setFont(programFont());
        grid.setColumns(basketColumns());
        grid.setDataSource(&source);
        grid.resize(width, 500);
        grid.show();
    }

    QFontMetrics cellMetrics() const
    {
        // Measures with the table view's font on its viewport, the device the cells are painted
        // on, so the widths match what the painter uses.
        return QFontMetrics(grid.tableView()->font(), grid.tableView()->viewport());
    }
    // Current width of each shown column by field; tests compare whole maps to see whether any
    // width moved.
    std::map<QString, int> widths() const
    {
        std::map<QString, int> widths;
        for (const QString &field : grid.shownFields())
            widths[field] = grid.columnWidth(field);
        return widths;
    }
};

// Formats the cut cells into one failure message.
std::string describe(const std::vector<GridView::CutCell> &cells)
{
    std::string text;
    for (const GridView::CutCell &cell : cells)
        text += "row " + std::to_string(cell.row) + " " + cell.field.toStdString() + " \""
            + cell.text.toStdString() + "\"; ";
    return text;
}

// Asks every cell of the amount, quantity and date columns whether it shows its whole text.
void expectNoNumberCut(const GridView &grid)
{
    // Only columns for which keepsTextWhole holds count as cut; every row of those columns is also
    // checked one by one through cellTextFits.
    EXPECT_TRUE(grid.cutCells().empty()) << describe(grid.cutCells());
    for (const QString &field : grid.shownFields()) {
        // columnOf of a shown field indexes into the model's column definitions.
        const GridColumn &def = grid.model()->columns()[std::size_t(grid.model()->columnOf(field))];
        if (!keepsTextWhole(def))
            continue;
        for (int row = 0; row < grid.rowCount(); ++row)
            EXPECT_TRUE(grid.cellTextFits(row, field))
                << text(field) << " row " << row << ": "
                << text(grid.model()->displayText(row, grid.model()->columnOf(field)));
    }
}

TEST_F(GridViewTest, KolonlariOranlaGivesAmountsQuantitiesAndDatesRoomFromTheTextColumns)
{
    struct Case
    {
        const char *name;
        int width;
        QStringList alsoShown;
        // tag and unit as in KolonlariOranla: (width - 30) / sum of shown tags.
        bool pureTagRule; // plenty of room: every column tag × unit
        bool scrolls; // the text columns cannot give enough
    };
    const QStringList oems { u"OEM1"_s, u"OEM2"_s, u"OEM3"_s, u"OEM4"_s };
    // At 1366 the scaled amounts need more than their tags give, so text columns must give room.
    // At 1920 with only the default columns the tags alone suffice. At 700 the text columns cannot
    // give enough, and the grid grows past the viewport and scrolls.
    const Case cases[] = {
        { "wide amounts at 1366", 1366, {}, false, false },
        { "many text columns at 1366", 1366, oems, false, false },
        { "many text columns at 1920", 1920, oems, false, false },
        { "wide amounts at 1920: the tags give enough", 1920, {}, true, false },
        { "too narrow for everything", 700, {}, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BasketGrid g(1000, c.width); // amounts like 12.345.678,90
        for (const QString &field : c.alsoShown)
            g.grid.setColumnShown(field, true);
        g.grid.KolonlariOranla(c.width);
        // Lets the view settle so widths and the horizontal scroll bar reflect the new layout.
        QApplication::processEvents();

        expectNoNumberCut(g.grid);

        int tagSum = 0;
        for (const QString &field : g.grid.shownFields())
            tagSum += g.grid.model()->columns()[std::size_t(g.grid.model()->columnOf(field))].tag;
        // The shown basket columns include tagged text columns, so tagSum is never 0 here.
        const int unit = (c.width - 30) / tagSum;
        const QFontMetrics metrics = g.cellMetrics();
        int ruleTotal = 0;
        int total = 0;
        int given = 0;
        std::map<QString, int> taken;
        for (const QString &field : g.grid.shownFields()) {
            SCOPED_TRACE(text(field));
            const GridColumn &def
                = g.grid.model()->columns()[std::size_t(g.grid.model()->columnOf(field))];
            // The width plain tag arithmetic would give, with the same 20 px floor as the tag-0
            // case.
            const int rule = std::max(def.tag * unit, 20);
            const int width = g.grid.columnWidth(field);
            ruleTotal += rule;
            total += width;
            if (c.pureTagRule) {
                EXPECT_EQ(width, rule);
            } else if (keepsTextWhole(def)) {
                EXPECT_GE(width, rule);
            } else if (def.kind == ColumnKind::Text) {
                EXPECT_LE(width, rule);
                // Still room for a short code, unless the rule gave less to begin with.
                EXPECT_GE(width, std::min(rule, GridDelegate::widthForText(metrics, u"BRK-100"_s)));
                // Room a text column gave up; it is totalled, and kept per field for the
                // proportion check.
                given += rule - width;
                taken[field] = rule - width;
            } else {
                EXPECT_EQ(width, rule); // icons and check boxes neither give nor take
            }
        }
        if (c.pureTagRule)
            continue;
        EXPECT_GT(given, 0) << "the text columns gave the room";
        const int horizontalScroll = g.grid.tableView()->horizontalScrollBar()->maximum();
        if (c.scrolls) {
            EXPECT_GT(total, ruleTotal);
            EXPECT_GT(horizontalScroll, 0);
        } else {
            // When the text columns can absorb what the amounts need, the column widths still add
            // up to the plain tag layout and no scrolling appears.
            EXPECT_EQ(total, ruleTotal) << "room moved, the grid did not grow";
            EXPECT_EQ(horizontalScroll, 0);
            // In proportion to the tags: the description (3) gives half again what a code (2)
            // gives, give or take the rounding.
            EXPECT_NEAR(taken[u"STOKADI"_s] * 2, taken[u"BARKOD"_s] * 3, 3);
        }
    }
}

// Compares painted pixels with cellTextFits at the exact width widthForText reports for a date,
// and one pixel narrower.
TEST_F(GridViewTest, CellTextFitsMeasuresAsTheCellsArePainted)
{
    BasketGrid g(1000, 1366);
    g.grid.KolonlariOranla(1366);
    QTableView *table = g.grid.tableView();
    const QFontMetrics metrics = g.cellMetrics();
    const int date = g.grid.model()->columnOf(u"VERILISTARIHI"_s);
    const QString dateText = g.grid.model()->displayText(1, date);
    ASSERT_EQ(text(dateText), "29.11.2024");
    // A date is drawn left-aligned: at a width that fits, the cell shows what a much wider cell
    // shows; a pixel less and the painter elides it, and cellTextFits says so.
    const auto cellImage = [&](int width) {
        g.grid.setColumnWidth(u"VERILISTARIHI"_s, width);
        QApplication::processEvents();
        const QRect cell = table->visualRect(g.grid.model()->index(1, date));
        return table->viewport()
            ->grab(cell.adjusted(0, 0, -2, 0))
            .toImage()
            .copy(0, 0, width - 2, cell.height());
    };
    const int fitting = GridDelegate::widthForText(metrics, dateText);
    // A left-aligned date drawn in a cell 60 px wider has the same leading pixels as one drawn at
    // exactly the fitting width.
    const QImage whole = cellImage(fitting + 60).copy(0, 0, fitting - 2, 40);
    EXPECT_EQ(cellImage(fitting), whole);
    EXPECT_TRUE(g.grid.cellTextFits(1, u"VERILISTARIHI"_s));
    EXPECT_NE(cellImage(fitting - 1), whole.copy(0, 0, fitting - 3, 40));
    EXPECT_FALSE(g.grid.cellTextFits(1, u"VERILISTARIHI"_s));
    // The narrowed width applies to every row, so several dates may be cut. Each entry must name
    // the date column, carry its display text and fail cellTextFits, and row 1 must be among them.
    const std::vector<GridView::CutCell> cut = g.grid.cutCells();
    ASSERT_FALSE(cut.empty());
    for (const GridView::CutCell &cell : cut) {
        EXPECT_EQ(text(cell.field), "VERILISTARIHI");
        EXPECT_EQ(cell.text, g.grid.model()->displayText(cell.row, date));
        EXPECT_FALSE(g.grid.cellTextFits(cell.row, u"VERILISTARIHI"_s));
    }
    EXPECT_TRUE(std::any_of(cut.begin(), cut.end(),
                            [](const GridView::CutCell &cell) { return cell.row == 1; }));

    // Text columns may be cut, so cutCells leaves them out, but cellTextFits answers for them too.
    g.grid.setColumnWidth(u"STOKADI"_s, 40);
    EXPECT_FALSE(g.grid.cellTextFits(0, u"STOKADI"_s));
    EXPECT_EQ(g.grid.cutCells().size(), cut.size());
    // Nothing of a hidden column or an icon is on screen to be cut; no such cell is no fit.
    EXPECT_TRUE(g.grid.cellTextFits(0, u"OEM1"_s));
    EXPECT_TRUE(g.grid.cellTextFits(0, u"DEPOBIRDURUM"_s));
    // An unknown field or a row past the last (row 6 of rows 0 to 5) yields false rather than a
    // fit.
    EXPECT_FALSE(g.grid.cellTextFits(0, u"YOK"_s));
    EXPECT_FALSE(g.grid.cellTextFits(int(std::size(basketLines)), u"TUTAR"_s));
}

TEST_F(GridViewTest, KolonlariOranlaIsAppliedAgainWhenTheRowsChange)
{
    // Laid out at scale 1, so later widths can be compared with those for small amounts.
    BasketGrid g(1, 1366);
    g.grid.KolonlariOranla(1366);
    const std::map<QString, int> smallAmounts = g.widths();

    // A new basket with larger amounts, without the window laying the grid out again.
    fillBasket(g.ds, 1000);
    expectNoNumberCut(g.grid);
    EXPECT_GT(g.grid.columnWidth(u"TUTAR"_s), smallAmounts.at(u"TUTAR"_s));
    EXPECT_LT(g.grid.columnWidth(u"STOKADI"_s), smallAmounts.at(u"STOKADI"_s));

    // One amount changed, one line added.
    g.ds.SetRecNo(2);
    g.ds.Edit();
    // An edited amount and an appended line with long values must also stay uncut.
    g.ds.FieldByName(u"NETTUTAR"_s)->SetAsFloat(987654321.5);
    g.ds.Post();
    expectNoNumberCut(g.grid);
    g.ds.Append();
    g.ds.FieldByName(u"VERILISTARIHI"_s)->SetAsDateTime(45624.0);
    g.ds.FieldByName(u"MIKTAR"_s)->SetAsInteger(1234567);
    g.ds.FieldByName(u"DEPOADET"_s)->SetAsString(u"1.234.567.890"_s);
    g.ds.FieldByName(u"BIRIMFIYAT"_s)->SetAsFloat(99999999.99);
    g.ds.Post();
    expectNoNumberCut(g.grid);

    // Widths given since the layout, by code or by dragging a section's edge, stay through
    // new rows.
    g.grid.setColumnWidth(u"STOKADI"_s, 150);
    QHeaderView *header = g.grid.tableView()->horizontalHeader();
    const int barkod = g.grid.model()->columnOf(u"BARKOD"_s);
    const int dragged = header->sectionSize(barkod) + 40;
    // The last pixel of the BARKOD section is its resize edge; pressing there and moving 40 px in
    // two steps widens the section by 40, the way a user drags it.
    const QPoint edge(header->sectionViewportPosition(barkod) + header->sectionSize(barkod) - 1,
                      header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(20, 0));
    QTest::mouseMove(header->viewport(), edge + QPoint(40, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    ASSERT_EQ(header->sectionSize(barkod), dragged);
    // The refill keeps both the width set by code and the dragged width, while amount columns
    // still get their room.
    fillBasket(g.ds, 1000);
    EXPECT_EQ(g.grid.columnWidth(u"STOKADI"_s), 150);
    EXPECT_EQ(g.grid.columnWidth(u"BARKOD"_s), dragged);
    expectNoNumberCut(g.grid);

    // A new layout from the window forgets them.
    g.grid.KolonlariOranla(1366);
    // A fresh KolonlariOranla drops the manual widths, and at scale 1000 the text columns give up
    // room, ending narrower than at scale 1.
    EXPECT_LT(g.grid.columnWidth(u"STOKADI"_s), smallAmounts.at(u"STOKADI"_s));
    EXPECT_LT(g.grid.columnWidth(u"BARKOD"_s), smallAmounts.at(u"BARKOD"_s));

    // A column shown through the column chooser gets the room its amounts need at once.
    g.grid.setColumnShown(u"NETTUTAR"_s, false);
    // NETTUTAR is hidden while the amounts grow 100000-fold, so it must get its width at the
    // moment it is shown again.
    fillBasket(g.ds, 100000);
    g.grid.setColumnShown(u"NETTUTAR"_s, true);
    expectNoNumberCut(g.grid);

    // After a best fit the grid is no longer laid out proportionally: new rows leave it be.
    g.grid.bestFit();
    const std::map<QString, int> fitted = g.widths();
    fillBasket(g.ds, 1);
    EXPECT_EQ(g.widths(), fitted);
}

// A best fit makes room for the widest text of every row, also far down a long list and in
// every kind of column.
TEST_F(GridViewTest, BestFitMakesRoomForTheWidestTextOfEveryRowOfALongList)
{
    BasketGrid g(1, 1366);
    // 3000 rows appended under one DisableControls; only row 1500 carries the widest value of each
    // column, so a fit that measured only the first rows would miss it.
    g.ds.DisableControls();
    for (int i = 0; i < 3000; ++i) {
        const bool widest = i == 1500;
        g.ds.Append();
        g.ds.FieldByName(u"VERILISTARIHI"_s)->SetAsDateTime(45624.0 + i % 400);
        g.ds.FieldByName(u"BARKOD"_s)->SetAsString(widest ? u"86912345678901234"_s : u"869"_s);
        g.ds.FieldByName(u"STOKADI"_s)
            ->SetAsString(widest ? u"Ön Sağ Amortisör Takozu ve Rulmanı (Uzun Şase) WWW"_s
                                 : u"Balata %1"_s.arg(i));
        g.ds.FieldByName(u"MIKTAR"_s)->SetAsInteger(widest ? 1000000 : 1);
        g.ds.FieldByName(u"TUTAR"_s)->SetAsFloat(widest ? -98765432.19 : i);
        g.ds.FieldByName(u"NETTUTAR"_s)->SetAsFloat(i % 7 == 0 ? 0.0 : 9999.995);
        g.ds.Post();
    }
    g.ds.EnableControls();
    g.grid.bestFit();
    int cut = 0;
    for (const QString &field : g.grid.shownFields()) {
        for (int row = 0; row < g.grid.rowCount(); ++row) {
            // Every shown column must fit, text columns included. cut counts every cell that does
            // not fit, but only the first four are reported, to keep the output short.
            if (!g.grid.cellTextFits(row, field) && ++cut < 5)
                ADD_FAILURE() << text(field) << " row " << row << ": "
                              << text(g.grid.model()->displayText(row,
                                                                  g.grid.model()->columnOf(field)));
        }
    }
    EXPECT_EQ(cut, 0);
}

TEST_F(GridViewTest, KolonlariOranlaMakesRoomForGroupFooterSums)
{
    ClientDataSet ds;
    fillReport(ds);
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        // Multiplying by 8000 makes Ahmet Yılmaz's group sum 1250.5 × 8000 = 10 004 000, one digit
        // longer than the largest single amount, 8 000 000.
        ds.FieldByName(u"TUTAR"_s)->SetAsFloat(ds.FieldByName(u"TUTAR"_s)->AsFloat() * 8000);
        ds.Post();
    }
    ds.EnableControls();
    DataSource source(&ds);
    GridView grid;
    // ACIKLAMA names no dataset field; with tag 6 it is the wide text column the amount column can
    // take room from.
    const GridColumn columns[] = {
        { .field = u"SATICIADI"_s, .caption = u"Satıcı"_s, .shown = false },
        { .field = u"ACIKLAMA"_s, .tag = 6 },
        { .field = u"TARIH"_s, .kind = ColumnKind::Date },
        { .field = u"TUTAR"_s, .kind = ColumnKind::Money },
    };
    grid.setColumns(columns);
    grid.setDataSource(&source);
    grid.setGroupField(u"SATICIADI"_s);
    grid.setGroupSummaries({ { SummaryKind::Sum, u"TUTAR"_s } });
    // The layout must size TUTAR for the group footer sums, not only for the row values.
    grid.KolonlariOranla(600);

    const QFontMetrics metrics(grid.tableView()->font(), grid.tableView()->viewport());
    ASSERT_EQ(text(grid.groupFooterText(0, u"TUTAR"_s)), "10.004.000,00");
    for (int group = 0; group < grid.groupCount(); ++group) {
        // Each group footer sum is checked against a cell as wide as the TUTAR column.
        EXPECT_TRUE(GridDelegate::textFits(metrics, grid.groupFooterText(group, u"TUTAR"_s),
                                           QRect(0, 0, grid.columnWidth(u"TUTAR"_s), 40), false))
            << group;
    }
    expectNoNumberCut(grid);
}

} // namespace
