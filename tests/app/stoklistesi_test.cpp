/*
 * Tests for the stock list tab, driven through its window as a user would: typing or pasting into
 * the search box, pressing Enter or buttons, firing menu actions and grid signals. Each test first
 * calls liste(), which sets up the tab for a computer name and account number and stores it in
 * m_liste. grid(), stok() and animasyon() dereference that pointer, so they are only usable after
 * liste(). ara() runs one search and waits for background work. Assertions then read the grid, the
 * tab badges, the collected messages, the recorded server calls or the basket read back through a
 * second connection.
 */
#include "app/kullanicikurallari.h"
#include "app/sepetsekmesi.h"
#include "app/stoklistesi.h"
#include "orders/tumsiparisler.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/proxim.h"
#include "tests/app/anapencere.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The exact error text expected when the server has been stopped; two tests compare collected
// messages against it.
const QString baglantiHatasi = u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;

// The stock list tab on its own, against the stand-in server.
class StokListesiTesti : public AnaPencereTesti
{
protected:
    // Gets the tab arrangement for the computer name and account number (0 by default), sets up
    // the stock list tab in it and keeps a pointer in m_liste. Calling it again, as the user kinds
    // test does, points the helpers at the new tab.
    StokListesi &liste(const QString &bilgisayar, int carino = 0)
    {
        SekmeDuzenegi &d = duzenek(bilgisayar, carino);
        m_liste = &d.kur<StokListesi>(SekmeKimligi::StokListesi);
        return *m_liste;
    }

    // Sets the whole text at once rather than typing it, then presses Enter. Returns whatever
    // waitForIdle reports, and tests assert on it so a search that never finishes stops the test.
    // A refused or failed search still returns true once everything is idle.
    bool ara(const QString &metin)
    {
        araedit()->setText(metin);
        QTest::keyClick(araedit(), Qt::Key_Return);
        return BackgroundTask::waitForIdle();
    }

    QLineEdit *araedit() const { return m_duzenek->cubuk->araedit(); }
    GridView *grid() const { return m_liste->grid(); }
    const ClientDataSet &stok() const { return m_liste->stok(); }
    // Badge text for a tab, looked up by its id; it stays empty before any search has run on that
    // tab.
    QString rozet(SekmeKimligi sekme) const { return m_duzenek->rozetler[sekme]; }
    GifAnimator *animasyon() const
    {
        // Finds the search animation by object name; findChild yields null when no child has that
        // name.
        return m_duzenek->pencere.findChild<GifAnimator *>(u"gifstokara"_s);
    }

    // Null until liste() runs.
    StokListesi *m_liste = nullptr;
};

TEST_F(StokListesiTesti, SearchFillsTheGridAndWritesTheBadge)
{
    liste(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
    // Asserted rather than expected because the checks below read row 0.
    ASSERT_GT(stok().RecordCount(), 0);
    EXPECT_EQ(grid()->rowCount(), stok().RecordCount());
    // The badge is the record count, an equals sign and the tab title, e.g. 42 records give
    // "42=Stok Listesi".
    EXPECT_EQ(rozet(SekmeKimligi::StokListesi),
              QString::number(stok().RecordCount()) + u"=Stok Listesi"_s);
    EXPECT_EQ(grid()->footerText(u"BARKOD"_s), QString::number(stok().RecordCount()));
    EXPECT_TRUE(araedit()->isEnabled());
    // The search animation is hidden again once the search has finished.
    EXPECT_FALSE(animasyon()->isVisibleTo(&m_duzenek->pencere));
    EXPECT_NE(grid()->dataSource(), nullptr);
    EXPECT_EQ(m_duzenek->etkinSayfa(), u"sstoklistesi"_s);
    // Money columns read in the money format.
    const Field *kdvDahil = stok().FieldByName(u"KDVDAHIL"_s);
    // Compared with two-decimal locale formatting of the raw value, e.g. 12.5 shows as "12.50"
    // under a locale that uses a dot.
    EXPECT_EQ(stok().displayText(0, kdvDahil->Index()),
              QLocale().toString(stok().value(0, kdvDahil->Index()).toDouble(), 'f', 2));

    // A search without a match is a success with an empty list; the header filter goes.
    grid()->setColumnFilter(u"MARKA"_s, grid()->cellValue(0, u"MARKA"_s));
    // The column filter set just above on the first row's MARKA value must be dropped by this new
    // search.
    ASSERT_TRUE(ara(u"QXZQXZQXZ"_s));
    EXPECT_FALSE(grid()->isFiltered());
    EXPECT_EQ(stok().RecordCount(), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(rozet(SekmeKimligi::StokListesi), u"0=Stok Listesi"_s);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

// The search box holds plain upper-case search keys: what the server receives, typed key by key.
TEST_F(StokListesiTesti, TheServerReceivesTheTypedTextAsPlainUpperCaseKeys)
{
    struct Durum
    {
        QString yazilan;
        QString sunucuya;
    };
    // Each case pairs the keys typed with the text expected both in the box and in the server's
    // kod argument: Turkish letters fold to plain capitals ("şişe" gives "SISE"), while blanks,
    // digits and hyphens are kept.
    const Durum durumlar[] = {
        { u"filtre"_s, u"FILTRE"_s },     { u"şişe"_s, u"SISE"_s },
        { u"ığdır"_s, u"IGDIR"_s },       { u"İzmir"_s, u"IZMIR"_s },
        { u"çöp ünlü"_s, u"COP UNLU"_s }, { u"ĞÜŞÖÇ"_s, u"GUSOC"_s },
        { u"abc-12 x"_s, u"ABC-12 X"_s },
    };
    liste(u"DEMO-BAYI-1"_s);
    QStringList alinan;
    // Records only the kod argument of search calls, so other traffic does not disturb the
    // comparison.
    sunucuyuIzle([&alinan](const MethodCall &call) {
        if (call.method().method == Method::StokAraGetirLortax)
            alinan << call.text(u"kod");
    });
    QStringList beklenen;
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.yazilan.toStdString());
        // Cleared each round so one case's text does not run into the next.
        araedit()->clear();
        araedit()->setFocus();
        for (const QChar harf : d.yazilan)
            QTest::sendKeyEvent(QTest::Click, araedit(), Qt::Key_unknown, QString(harf), {});
        EXPECT_EQ(araedit()->text(), d.sunucuya);
        QTest::keyClick(araedit(), Qt::Key_Return);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        beklenen << d.sunucuya;
    }
    // Removes the watcher before the comparison; the lambda holds a reference to the local alinan
    // and must not outlive it.
    sunucuyuIzle({});
    EXPECT_EQ(alinan, beklenen);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

// Pasted text: what the box keeps of it, and so what a search would send.
TEST_F(StokListesiTesti, PastedTextLosesControlCharactersAndStopsAtAHundred)
{
    struct Durum
    {
        const char *ad;
        QString yapistirilan;
        QString kutuda;
    };
    // Tabs, line breaks, direction marks and zero-width characters vanish, the rest is
    // upper-cased, and the kept text stops at 100 characters: 5000 'a' become 100 'A'. The blank
    // between the two words in the second case survives.
    const Durum durumlar[] = {
        { "a line break and a tab", u"fren\tbalata\r\n"_s, u"FRENBALATA"_s },
        { "direction overrides", u"\u202Efren\u202C \u2066disk\u2069"_s, u"FREN DISK"_s },
        { "zero-width characters", u"fr\u200Ben\uFEFF"_s, u"FREN"_s },
        { "a page of text", QString(5000, u'a'), QString(100, u'A') },
    };
    liste(u"DEMO-BAYI-1"_s);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        araedit()->clear();
        // The clipboard is process-wide, so it is set again for every case.
        QApplication::clipboard()->setText(d.yapistirilan);
        QTest::keyClick(araedit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(araedit()->text(), d.kutuda);
    }
}

TEST_F(StokListesiTesti, TooShortATextWarnsAndSearchesNothing)
{
    liste(u"DEMO-BAYI-1"_s);
    // The basket tab is made active first, so the last check shows that a search brings the stock
    // list page forward even when it is refused.
    m_duzenek->kur<SepetSekmesi>(SekmeKimligi::Sepet);
    m_duzenek->etkinlestir(SekmeKimligi::Sepet);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // Empty text, two letters padded with blanks and two bare letters are all too short; blanks do
    // not count toward the three letters.
    for (const QString &metin : { u""_s, u"  FR  "_s, u"AB"_s }) {
        SCOPED_TRACE(metin.toStdString());
        ASSERT_TRUE(ara(metin));
    }
    // One warning for each attempt, three in all.
    EXPECT_EQ(mesajlar.texts(), QStringList(3, u"Lütfen en az 3 harf giriniz !"_s));
    EXPECT_EQ(mesajlar.shown().front().type, mtWarning);
    EXPECT_FALSE(stok().Active());
    // No search call reached the server and the dataset was never opened, so the badge stays
    // empty.
    EXPECT_FALSE(cagrilar().contains(u"StokAraGetirLortax"_s));
    EXPECT_TRUE(rozet(SekmeKimligi::StokListesi).isEmpty());
    EXPECT_EQ(m_duzenek->etkinSayfa(), u"sstoklistesi"_s);

    // Three letters and a blank are enough, and the "Ara" button does the same as Enter.
    araedit()->setText(u"FRE "_s);
    m_duzenek->pencere.findChild<QPushButton *>(u"SpeedButton2"_s)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // Still three: the accepted search added no message.
    EXPECT_EQ(mesajlar.count(), 3);
    EXPECT_TRUE(rozet(SekmeKimligi::StokListesi).endsWith(u"=Stok Listesi"_s));
}

TEST_F(StokListesiTesti, AnUnreachableServerKeepsThePreviousResultsAndSaysSo)
{
    liste(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    // The result of the successful search, kept to show that the failed search leaves it in place.
    const int bulunan = stok().RecordCount();
    ASSERT_GT(bulunan, 0);
    const QString oncekiRozet = rozet(SekmeKimligi::StokListesi);

    m_sunucu->stop();
    ASSERT_TRUE(ara(u"FILTRE"_s));
    // A single error for the failed search.
    EXPECT_EQ(mesajlar.texts(), QStringList { baglantiHatasi });
    EXPECT_EQ(mesajlar.shown().front().type, mtError);
    EXPECT_EQ(beklemeler, 11);
    EXPECT_EQ(stok().RecordCount(), bulunan);
    EXPECT_EQ(grid()->rowCount(), bulunan);
    EXPECT_EQ(rozet(SekmeKimligi::StokListesi), oncekiRozet);
    // The search box is enabled again after the failure.
    EXPECT_TRUE(araedit()->isEnabled());
}

TEST_F(StokListesiTesti, ClearEmptiesTheListAndTheSearchBox)
{
    liste(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    // Clearing leaves the badge with no count at all, unlike an empty search, which writes "0=Stok
    // Listesi".
    m_duzenek->pencere.findChild<QPushButton *>(u"SpeedButton1"_s)->click();
    EXPECT_EQ(stok().RecordCount(), 0);
    EXPECT_TRUE(araedit()->text().isEmpty());
    EXPECT_EQ(rozet(SekmeKimligi::StokListesi), u"Stok Listesi"_s);
}

TEST_F(StokListesiTesti, AddingFromTheListStoresTheLineAndAStockInTheBasketOpensItsLine)
{
    liste(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    // A separate connection reads the basket directly, independent of the tab's own traffic.
    auto b = baglanti();
    TServerMethods1Client proxy(b->DBXConnection());
    DataPacket oncePaket = proxy.SepetVer2(1);
    ClientDataSet &once = *oncePaket.data;
    const int onceSatir = once.RecordCount();
    int satir = 0;
    // Walks the grid to the first stock not yet in the basket; Locate succeeding means the stock
    // is already there.
    while (satir < grid()->rowCount()
           && once.Locate(u"STOKNO"_s, grid()->cellValue(satir, u"STOK_STOKNO"_s)))
        ++satir;
    ASSERT_LT(satir, grid()->rowCount());
    const int stokno = grid()->cellValue(satir, u"STOK_STOKNO"_s).toInt();

    QList<std::pair<int, MiktarModu>> acilanlar;
    std::optional<MiktarGirisi> cevap;
    // Replaces the quantity window. The dataset it receives must be positioned on the stock, read
    // from STOKNO for a basket line and from STOK_STOKNO for a list row. Each opening is recorded,
    // and cevap is returned as the answer: empty means cancelled.
    m_duzenek->sepet->setMiktarPenceresi(
        [&](QWidget *, const ClientDataSet &kaynak, int no, MiktarModu mod) {
            const QString alan = mod == MiktarModu::SepetSatiri ? u"STOKNO"_s : u"STOK_STOKNO"_s;
            EXPECT_EQ(kaynak.FieldByName(alan)->AsInteger(), no);
            acilanlar.append({ no, mod });
            return cevap;
        });

    // Cancelled: nothing is sent.
    grid()->setCurrentRow(satir);
    // cevap is still empty here, so this double click is a cancel.
    Q_EMIT grid()->rowDoubleClicked(satir);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(proxy.SepetVer2(1).data->RecordCount(), onceSatir);
    EXPECT_FALSE(cagrilar().contains(u"SepetEkle2"_s));

    cevap = MiktarGirisi { .miktar = 3, .fiyat = 1, .indirim = { 0, 0, 0, 0 } };
    // Runs the S2 action on the current row with quantity 3.
    m_duzenek->pencere.findChild<QAction *>(u"S2"_s)->trigger();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const std::pair yeniSatir { stokno, MiktarModu::StokListesi };
    // Two openings, both in list mode: the cancelled double click and this one, because the stock
    // was not in the basket either time.
    EXPECT_EQ(acilanlar, QList({ yeniSatir, yeniSatir }));
    DataPacket sonraPaket = proxy.SepetVer2(1);
    ClientDataSet &sonra = *sonraPaket.data;
    EXPECT_EQ(sonra.RecordCount(), onceSatir + 1);
    ASSERT_TRUE(sonra.Locate(u"STOKNO"_s, stokno));
    EXPECT_EQ(sonra.FieldByName(u"MIKTAR"_s)->AsInteger(), 3);
    // The basket badge now counts the added line.
    EXPECT_EQ(rozet(SekmeKimligi::Sepet), QString::number(onceSatir + 1) + u"=Sepet"_s);

    // The stock is in the basket now: the same double click changes its line.
    cevap = MiktarGirisi { .miktar = 5, .fiyat = 1 };
    grid()->setCurrentRow(satir);
    Q_EMIT grid()->rowDoubleClicked(satir);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_EQ(acilanlar.size(), 3);
    // The third opening edits the existing line, and the basket count below stays the same: the
    // line is changed, not added again.
    EXPECT_EQ(acilanlar.back(), std::pair(stokno, MiktarModu::SepetSatiri));
    DataPacket degisenPaket = proxy.SepetVer2(1);
    ClientDataSet &degisen = *degisenPaket.data;
    EXPECT_EQ(degisen.RecordCount(), onceSatir + 1);
    ASSERT_TRUE(degisen.Locate(u"STOKNO"_s, stokno));
    EXPECT_EQ(degisen.FieldByName(u"MIKTAR"_s)->AsInteger(), 5);
    // The tab's connection is not left open once the work is done.
    EXPECT_FALSE(m_duzenek->bagc().Connected());
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(StokListesiTesti, AddingWithoutAConnectionShowsTheConnectMessageOnly)
{
    liste(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    int acilan = 0;
    // This window answers quantity 1 whenever it opens, so any failure below comes from the
    // connection.
    m_duzenek->sepet->setMiktarPenceresi([&](QWidget *, const ClientDataSet &, int, MiktarModu) {
        ++acilan;
        return std::optional(MiktarGirisi { .miktar = 1 });
    });
    m_sunucu->stop();
    grid()->setCurrentRow(0);
    m_duzenek->pencere.findChild<QAction *>(u"S2"_s)->trigger();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // The basket could not be read, so whether the stock is in it is unknown; the window that
    // would add it opens all the same, and the line cannot be sent either.
    EXPECT_EQ(mesajlar.texts(), QStringList({ baglantiHatasi, baglantiHatasi }));
    // The window opened once, and the basket badge shows no count.
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(rozet(SekmeKimligi::Sepet), u"Sepet"_s);
    // The grid is usable again after both failures.
    EXPECT_TRUE(grid()->isEnabled());
}

TEST_F(StokListesiTesti, ThePopupMenuHasItsItemsInOrder)
{
    liste(u"DEMO-BAYI-1"_s);
    auto *menu = m_duzenek->pencere.findChild<QMenu *>(u"popstok"_s);
    QStringList ogeler;
    // Separators are written as "-", so their positions are checked along with the item texts.
    for (const QAction *a : menu->actions())
        ogeler << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(ogeler,
              QStringList({ u"Sepete Ekle"_s, u"-"_s, u"Sipariş Bakiyeleriniz"_s, u"-"_s,
                            u"Siparişleri Göster"_s }));
    // "Sipariş Bakiyeleriniz" has no action of its own in the stock list.
    EXPECT_FALSE(menu->findChild<QAction *>(u"B1"_s)->isEnabled());
}

// "Siparişleri Göster" lists the account's order lines of the focused stock; with no stock
// focused it opens nothing.
TEST_F(StokListesiTesti, SiparisleriGosterListsTheOrderLinesOfTheFocusedStock)
{
    liste(u"DEMO-BAYI-1"_s);
    QList<int> acilanlar;
    int satirlar = -1;
    // Runs for every orders dialog the test opens. It waits up to 60 seconds for the dialog to
    // finish loading, then records its stock number and row count.
    dialoglar.every<Ttumsiparisler>([&](Ttumsiparisler &pencere) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pencere.calisiyor(); }, 60000));
        acilanlar << pencere.stokno();
        satirlar = pencere.grid()->rowCount();
    });
    // Nothing has been searched yet, so there is no focused stock and no dialog opens.
    m_liste->S3Click();
    EXPECT_TRUE(acilanlar.isEmpty());

    // A stock the account has ordered.
    const Storage::Database db = veritabani();
    // Picks the stock with the most order lines for CARINO 1, returning its barcode, stock number
    // and line count.
    Storage::Statement s = db.prepare(
        u"SELECT S.BARKOD, L.STOKNO, count(*) FROM SIPARISSATIRLARI L JOIN SIPARISLER O "
        u"ON O.IDNO = L.SIPARISNO JOIN STOKLAR S ON S.STOKNO = L.STOKNO WHERE O.CARINO = 1 "
        u"GROUP BY L.STOKNO ORDER BY count(*) DESC LIMIT 1"_s);
    ASSERT_TRUE(s.step());
    // Searching by that barcode puts the stock on row 0.
    ASSERT_TRUE(ara(s.columnText(0)));
    ASSERT_GT(grid()->rowCount(), 0);
    grid()->setCurrentRow(0);
    m_duzenek->pencere.findChild<QAction *>(u"S3"_s)->trigger();
    EXPECT_EQ(acilanlar, QList<int> { s.columnInt(1) });
    // The dialog shows exactly that many order lines.
    EXPECT_EQ(satirlar, s.columnInt(2));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(StokListesiTesti, UserKindsShowStaffColumnsAndHideCampaignPrices)
{
    {
        liste(u"DEMO-TEMSILCI-1"_s, 1);
        // Rules for user kind 1 show the staff columns listed below and let the user customise
        // them.
        KullaniciKurallariniUygula(m_duzenek->pencere, 1);
        for (const QString &alan : { u"KALAN"_s, u"DEPOBIRADET"_s, u"DEPOIKIADET"_s,
                                     u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s }) {
            SCOPED_TRACE(alan.toStdString());
            EXPECT_TRUE(grid()->isColumnShown(alan));
            EXPECT_TRUE(grid()->isColumnCustomizable(alan));
        }
        EXPECT_EQ(grid()->columnCaption(u"DEPOIKIADET"_s), u"ANTALYAADET"_s);
        EXPECT_TRUE(grid()->isColumnShown(u"K"_s));
    }
    {
        // A second tab replaces m_liste, so the helpers read this one from here on.
        liste(u"DEMO-BAYI-4"_s);
        KullaniciKurallariniUygula(m_duzenek->pencere, 4);
        EXPECT_FALSE(grid()->isColumnShown(u"K"_s));
        EXPECT_FALSE(grid()->isColumnShown(u"KALAN"_s));
        // The wide layout shows the price columns but leaves the campaign price hidden.
        m_duzenek->pencere.resize(1366, 768);
        m_duzenek->pencere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_duzenek->pencere));
        // Re-applied after the window is exposed, so the layout works from the shown width.
        m_liste->StokGridiniDuzenle();
        EXPECT_TRUE(grid()->isColumnShown(u"LISTEFIYAT1"_s));
        EXPECT_FALSE(grid()->isColumnShown(u"KAMPFIYAT"_s));
    }
}

TEST_F(StokListesiTesti, LayoutSwapsPriceColumnsAtTheWindowWidth)
{
    struct Durum
    {
        int genislik;
        bool genis;
    };
    liste(u"DEMO-BAYI-1"_s);
    QWidget &pencere = m_duzenek->pencere;
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    // 1152 is the widest narrow layout and 1153 the narrowest wide one; going back to 1024 shows
    // the switch reverses.
    for (const Durum d : { Durum { 1152, false }, Durum { 1153, true }, Durum { 1024, false } }) {
        SCOPED_TRACE(d.genislik);
        pencere.resize(d.genislik, 768);
        m_liste->StokGridiniDuzenle();
        EXPECT_EQ(grid()->isColumnShown(u"KDVDAHIL"_s), d.genis);
        EXPECT_EQ(grid()->isColumnShown(u"KAMPFIYAT"_s), d.genis);
        EXPECT_EQ(grid()->isColumnShown(u"FiyatBilgisi"_s), !d.genis);
        // The wide layout shows separate price columns in 60-pixel rows; the narrow one puts a
        // 150-wide FiyatBilgisi column in 100-pixel rows instead.
        EXPECT_EQ(grid()->rowHeight(), d.genis ? 60 : 100);
        if (!d.genis) {
            EXPECT_EQ(grid()->columnWidth(u"FiyatBilgisi"_s), 150);
        }
    }
}

TEST_F(StokListesiTesti, DownGoesFromTheSearchBoxToTheListAndEscapeBack)
{
    liste(u"DEMO-BAYI-1"_s);
    QWidget &pencere = m_duzenek->pencere;
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    // Without an active window, hasFocus would report false even for the focused widget.
    QApplication::setActiveWindow(&pencere);

    // Nothing to go down to yet: the focus stays.
    araedit()->setFocus();
    // With an empty grid, Down leaves focus in the box.
    QTest::keyClick(araedit(), Qt::Key_Down);
    EXPECT_TRUE(araedit()->hasFocus());

    QTest::keyClicks(araedit(), u"fren"_s);
    QTest::keyClick(araedit(), Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_GT(grid()->rowCount(), 1);
    EXPECT_TRUE(araedit()->hasFocus());

    // Down moves focus into the table and selects row 0, after which the table's own Down moves to
    // row 1.
    QTest::keyClick(araedit(), Qt::Key_Down);
    QTableView *tablo = grid()->tableView();
    EXPECT_TRUE(tablo->hasFocus());
    EXPECT_EQ(grid()->currentRow(), 0);
    QTest::keyClick(tablo, Qt::Key_Down);
    EXPECT_EQ(grid()->currentRow(), 1);

    // Enter on a row opens the quantity window for that row's stock.
    int acilan = -1;
    // Returns no answer, so the Enter below opens the window and adds nothing.
    m_duzenek->sepet->setMiktarPenceresi([&](QWidget *, const ClientDataSet &, int no, MiktarModu) {
        acilan = no;
        return std::optional<MiktarGirisi>();
    });
    QTest::keyClick(tablo, Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(acilan, grid()->cellValue(1, u"STOK_STOKNO"_s).toInt());

    // Escape goes to the focused table and sends focus back to the box, with its whole text
    // selected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(araedit()->hasFocus());
    EXPECT_EQ(araedit()->selectedText(), araedit()->text());
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

} // namespace
