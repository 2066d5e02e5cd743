/*
 * Tests the balances window Tbakiyesiparisler and its two dialogs, Tfiyatdegistir and
 * Tbakiyedegistir. The FiyatDegistir fixture drives the dialogs on their own. BakiyelerTesti
 * builds the tab inside a main-window setup and reads the server's database directly with SQL, so
 * every check compares what is on screen with what the server holds. A typical test calls sekme()
 * to build and show the tab, which waits for background work and routes every dialog to
 * m_dialogdaYap. It then sets m_dialogdaYap and any queued answers in mesajlar before a B1Click,
 * B2Click or F1Click, waits for idle again, and checks the result with sunucudakiGibi.
 * cagrilariIzle must run before sekme so that sonCagri sees every balance call the server
 * receives.
 */
#include "app/bakiyelersekmesi.h"
#include "app/oncekisiparisler.h"
#include "common/parabicimi.h"
#include "orders/bakiyedegistir.h"
#include "orders/bakiyesiparisler.h"
#include "orders/evrakparcalari.h"
#include "orders/fiyatdegistir.h"
#include "platform/core/money.h"
#include "platform/core/numberformat.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "tests/app/anapencere.h"
#include "tests/support/xlssheet.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to TurkishLocaleTest; the comma decimals and dot thousands in the expected texts
// depend on that locale.
class FiyatDegistir : public TurkishLocaleTest
{
};

// The net price takes the discount off the price, unrounded; the price with VAT adds a flat
// 20 %. Both are shown with at least two integer digits, and follow every key.
TEST_F(FiyatDegistir, NetAndVatInclusivePriceFollowTheTypedValues)
{
    // One case: the price and discount rate given to Doldur, and the texts expected in LBLNET and
    // LABELKDV.
    struct Durum
    {
        double fiyat;
        double iskonto;
        const char16_t *net;
        const char16_t *kdvli;
    };
    // Worked case: 200 with 12.5 % gives 200 × 0.875 = 175 net and 175 × 1.2 = 210 with VAT. Price
    // 3.5 shows as "03,50" because of the two-digit minimum. A 100 % discount leaves 0 for both.
    const Durum durumlar[] = {
        { 200, 12.5, u"175,00", u"210,00" },
        { 200, 0, u"200,00", u"240,00" }, // no discount: the price itself
        { 3.5, 0, u"03,50", u"04,20" },
        { 80, 100, u"00,00", u"00,00" },
        { 1234.56, 10, u"1.111,10", u"1.333,32" }, // 1111.104 and 1333.3248
    };
    for (const Durum &d : durumlar) {
        // Tags each failure with the price of the case, since the cases share one loop.
        SCOPED_TRACE(d.fiyat);
        // A fresh dialog for each case, so no value typed for an earlier case carries over.
        Tfiyatdegistir pencere;
        pencere.Doldur(d.fiyat, d.iskonto);
        EXPECT_EQ(pencere.LBLNET()->text(), QString::fromUtf16(d.net));
        EXPECT_EQ(pencere.LABELKDV()->text(), QString::fromUtf16(d.kdvli));
    }

    // Typed, not set: the results change with the keys.
    Tfiyatdegistir pencere;
    pencere.Doldur(200, 0);
    // Selecting first makes the typed text replace the value rather than join the digits already
    // there.
    pencere.iskonto()->selectAll();
    // The comma is the locale's decimal sign. The labels must be right once the last key has been
    // typed, with no call to Doldur.
    QTest::keyClicks(pencere.iskonto(), u"12,5"_s);
    EXPECT_EQ(pencere.LBLNET()->text(), u"175,00"_s);
    EXPECT_EQ(pencere.LABELKDV()->text(), u"210,00"_s);
    // The rate cannot pass 100.
    pencere.iskonto()->selectAll();
    // Only an upper bound is checked: the spin box may clamp the value or refuse the last key, and
    // either way it stays at 100 or below.
    QTest::keyClicks(pencere.iskonto(), u"150"_s);
    EXPECT_LE(pencere.iskonto()->value(), 100);
}

// Enter in the new balance accepts a whole number from 1 up, never 0.
TEST_F(FiyatDegistir, EnterInTheNewBalanceAcceptsOnlyAPositiveQuantity)
{
    Tbakiyedegistir pencere;
    // A line with 10 ordered, 4 delivered and 6 left; eldeki is not whole, so showing it would
    // stand out.
    BakiyeSatiri satir;
    satir.miktar = 10;
    satir.teslimEdilen = 4;
    satir.kalan = 6;
    satir.eldeki = 12.5;
    // With the second argument false, the elimizde widget is expected to stay hidden.
    pencere.Doldur(satir, false);
    // The old balance shows kalan and the ordered field shows miktar, both as whole numbers with
    // no decimals.
    EXPECT_EQ(pencere.findChild<QLabel *>(u"eskibakiye"_s)->text(), u"6"_s);
    EXPECT_EQ(pencere.findChild<QLabel *>(u"alinansiparis"_s)->text(), u"10"_s);
    EXPECT_TRUE(pencere.elimizde()->isHidden());

    // Typing 0 and pressing Return must not accept: the result stays Rejected.
    pencere.adet()->selectAll();
    QTest::keyClicks(pencere.adet(), u"0"_s);
    QTest::keyClick(pencere.adet(), Qt::Key_Return);
    EXPECT_EQ(pencere.result(), QDialog::Rejected);
    EXPECT_FALSE(pencere.isVisible() && pencere.result() == QDialog::Accepted);

    // The same key path with 7 accepts, and the spin box keeps the typed value.
    pencere.adet()->selectAll();
    QTest::keyClicks(pencere.adet(), u"7"_s);
    QTest::keyClick(pencere.adet(), Qt::Key_Return);
    EXPECT_EQ(pencere.result(), QDialog::Accepted);
    EXPECT_EQ(pencere.adet()->value(), 7);
}

// What a line of the balances looks like in the database.
struct Bakiye
{
    // Fields are in the column order of the SELECTs below. The defaulted == compares all three
    // exactly, so map equality checks every line's values.
    double kalan = 0;
    double miktar = 0;
    double fiyat = 0;
    bool operator==(const Bakiye &) const = default;
};

// Fixture for the tab. It keeps the tab, the account number and the dialog answer between its
// helpers, plus a record of the balance calls the server received.
class BakiyelerTesti : public AnaPencereTesti
{
protected:
    // The balances tab of `bilgisayar` working for `carino`, shown once; `once` runs just before.
    Tbakiyesiparisler &sekme(const QString &bilgisayar, int carino = 0,
                             const std::function<void()> &once = {})
    {
        // m_carino is taken from the session rather than from the argument, so the SQL helpers
        // query the account the server actually serves.
        SekmeDuzenegi &d = duzenek(bilgisayar, carino);
        m_carino = d.sunucu.sessionCopy()->CARINO();
        // Runs after the session exists and before the tab is built, so a fault set here hits the
        // very first load.
        if (once)
            once();
        // A second tab is built first, so that goster can switch away from the balances tab and
        // back to it.
        d.kur<BosSekme>(SekmeKimligi::StokListesi);
        m_sekme = &d.kur<BakiyelerSekmesi>(SekmeKimligi::Bakiyeler);
        d.pencere.resize(1366, 768);
        d.pencere.show();
        return goster();
    }

    // Shows the tab (again), with its new window, and waits until it has read everything.
    Tbakiyesiparisler &goster()
    {
        // Activating another tab first forces the balances tab to be shown again even when it is
        // already current. That is what makes a fresh window and a fresh load.
        m_duzenek->etkinlestir(SekmeKimligi::StokListesi);
        m_duzenek->etkinlestir(SekmeKimligi::Bakiyeler);
        // Holds until the load started by showing the tab is over, so the grid is filled when the
        // caller looks.
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        // m_dialogdaYap is read only when a dialog appears, so tests can set it after sekme. When
        // it is empty, every dialog is rejected.
        const auto cevap = [this](QDialog &dialog) {
            return m_dialogdaYap ? m_dialogdaYap(dialog) : int(QDialog::Rejected);
        };
        dialoglar.every<Tbakiyedegistir>(cevap);
        dialoglar.every<Tfiyatdegistir>(cevap);
        // May return a different object after each call, so callers must use the reference
        // returned here, not an earlier one.
        return *m_sekme->benimbakiyesiparisler();
    }

    // The open balances of the account as the server holds them, by balance line.
    std::map<int, Bakiye> sunucudakiler() const
    {
        // Keyed by SIRANO, so row order does not matter when it is compared with the grid. Lines
        // with nothing left are excluded.
        std::map<int, Bakiye> bakiyeler;
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(
            u"SELECT L.SIRANO, L.KALAN, L.MIKTAR, L.BIRIMFIYAT FROM SIPARISSATIRLARI L "
            u"JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO WHERE O.CARINO = ? AND L.KALAN > 0"_s);
        s.bind(1, m_carino);
        while (s.step())
            bakiyeler[s.columnInt(0)] = { s.columnDouble(1), s.columnDouble(2), s.columnDouble(3) };
        return bakiyeler;
    }

    // Builds the same map from the grid's rows so it can be compared with sunucudakiler. A missing
    // value converts to 0.
    static std::map<int, Bakiye> ekrandakiler(const Tbakiyesiparisler &pencere)
    {
        std::map<int, Bakiye> bakiyeler;
        const GridView &grid = *pencere.grid();
        for (int r = 0; r < grid.rowCount(); ++r)
            bakiyeler[grid.cellValue(r, u"SIRANO"_s).toInt()]
                = { grid.cellValue(r, u"KALAN"_s).toDouble(),
                    grid.cellValue(r, u"MIKTAR"_s).toDouble(),
                    grid.cellValue(r, u"BIRIMFIYAT"_s).toDouble() };
        return bakiyeler;
    }

    // The grand total of what is still open on the account's lines: the quantity left of each
    // priced by the money rule, added up as an order's totals are.
    double acikGenelToplam() const
    {
        // Only lines with KALAN above 0 are counted, each for KALAN units rather than MIKTAR. For
        // example, a line of 5 with 4 delivered adds the amounts of 1 unit.
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(
            u"SELECT L.KALAN, L.BIRIMFIYAT, L.INDIRIMORANI1, L.INDIRIMORANI2, L.INDIRIMORANI3, "
            u"L.INDIRIMORANI4, L.KDV FROM SIPARISSATIRLARI L JOIN SIPARISLER O "
            u"ON O.IDNO = L.SIPARISNO WHERE O.CARINO = ? AND L.KALAN > 0"_s);
        s.bind(1, m_carino);
        // Money::lineAmounts and Totals::add apply the four discount rates and VAT in the same way
        // the order totals do. The test therefore expects an exact match, not a near one.
        Money::Totals toplam;
        while (s.step()) {
            const Money::LineAmounts a = Money::lineAmounts(
                s.columnDouble(0), s.columnDouble(1),
                { s.columnDouble(2), s.columnDouble(3), s.columnDouble(4), s.columnDouble(5) },
                s.columnDouble(6));
            toplam.add(a.gross, a.discount, a.net, a.vat);
        }
        return toplam.total;
    }

    // The list is what the server holds, with the totals of what is open on its lines, and in
    // the tab the badge gives their grand total; or, when it could not be read, no rows, no
    // totals and no amount on the badge.
    void sunucudakiGibi(const Tbakiyesiparisler &pencere, bool okunamadi = false)
    {
        const QLabel *genelToplam = pencere.alt().toplamlar->geneltoplaml;
        // The badge is checked only when this window is the tab's current one. Windows opened from
        // the previous orders menu have no badge of their own.
        const bool sekmede = m_sekme && m_sekme->benimbakiyesiparisler() == &pencere;
        const QString rozet = m_duzenek->rozetler[SekmeKimligi::Bakiyeler];
        // After a failed load, the badge must be just the tab's name with no amount.
        if (okunamadi) {
            EXPECT_EQ(pencere.grid()->rowCount(), 0);
            EXPECT_TRUE(genelToplam->text().isEmpty());
            if (sekmede) {
                EXPECT_EQ(rozet, u"Bakiyeler"_s);
            }
            return;
        }
        EXPECT_EQ(ekrandakiler(pencere), sunucudakiler());
        const double genel = acikGenelToplam();
        // Compared as formatted text, so the label must use GenelToplamBicimi exactly.
        EXPECT_EQ(genelToplam->text(), formatFloat(genel, GenelToplamBicimi));
        if (sekmede) {
            EXPECT_EQ(rozet, BakiyeRozeti(genel));
        }
    }

    // Focuses the line `sirano`.
    static void odakla(Tbakiyesiparisler &pencere, int sirano)
    {
        // Every row is scanned and the last one with that SIRANO is focused.
        GridView &grid = *pencere.grid();
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (grid.cellValue(r, u"SIRANO"_s).toInt() == sirano)
                grid.setCurrentRow(r);
        }
        // If no row matched, the current row is unchanged and this fails. As an ASSERT inside a
        // helper, it ends only the helper, not the calling test.
        ASSERT_EQ(grid.cellValue(grid.currentRow(), u"SIRANO"_s).toInt(), sirano);
        // Focusing a row can start background work, such as loading the footer, which must end
        // before the next step.
        EXPECT_TRUE(BackgroundTask::waitForIdle());
    }

    // A line with at least `enAz` left, focused.
    int acikSatir(Tbakiyesiparisler &pencere, double enAz = 2)
    {
        // The map iterates by ascending SIRANO, so the lowest-numbered line with enough left is
        // chosen every run.
        for (const auto &[sirano, b] : sunucudakiler()) {
            if (b.kalan >= enAz) {
                odakla(pencere, sirano);
                return sirano;
            }
        }
        // Returns 0 when none qualifies; the failure is already recorded.
        ADD_FAILURE() << "no balance of " << enAz;
        return 0;
    }

    // The text arguments of the last call of `yontem` the server received.
    QVariantMap sonCagri(const QString &yontem)
    {
        // The same mutex guards the writes made by the observer in cagrilariIzle.
        std::lock_guard kilit(m_izKilidi);
        const auto yer = m_cagrilar.find(yontem);
        // An empty map when the method was never called, so value() then gives an invalid
        // QVariant.
        return yer == m_cagrilar.end() ? QVariantMap() : yer->second;
    }

    void cagrilariIzle()
    {
        sunucuyuIzle([this](const MethodCall &call) {
            // Keeps only calls whose name starts with Bakiye and does not contain "Ver"; the list
            // load BakiyelerVer2 is left out this way.
            if (!call.methodName().startsWith(u"Bakiye"_s) || call.methodName().contains(u"Ver"))
                return;
            QVariantMap degerler;
            // The same argument names are read for every recorded method, whether or not that
            // method sends them.
            for (const QString &ad : { u"stokno"_s, u"sepetsirano"_s, u"siparissirano"_s })
                degerler[ad] = call.int32(ad);
            for (const QString &ad : { u"Adet"_s, u"Bakiye"_s })
                degerler[ad] = call.number(ad);
            degerler[u"barkod"_s] = call.text(u"barkod");
            // Only the price call carries fiyat and ind.
            if (call.methodName() == u"BakiyeFiyatDegistir") {
                degerler[u"fiyat"_s] = call.number(u"fiyat");
                degerler[u"ind"_s] = call.number(u"ind");
            }
            std::lock_guard kilit(m_izKilidi);
            // Overwrites any earlier entry, so only the last call of each method is kept.
            m_cagrilar[call.methodName()] = degerler;
        });
    }

    BakiyelerSekmesi *m_sekme = nullptr;
    int m_carino = 0;
    std::function<int(QDialog &)> m_dialogdaYap;
    // Guards m_cagrilar.
    std::mutex m_izKilidi;
    // Last argument set per method name.
    std::map<QString, QVariantMap> m_cagrilar;
};

TEST_F(BakiyelerTesti, EveryShowingOfTheTabReadsTheBalancesAgainInANewWindow)
{
    Tbakiyesiparisler &ilk = sekme(u"DEMO-BAYI-1"_s);
    // Needs at least two rows, because a line is delivered away below and rows must remain.
    ASSERT_GT(ilk.grid()->rowCount(), 1);
    sunucudakiGibi(ilk);
    EXPECT_FALSE(ilk.alt().Button1->isVisible()) << "no \"Kapat\" in the tab";

    // "Excel Kaydet" and the menu's "Excel'e Aktar" write the list.
    for (const char *nasil : { "Button2", "ExcelAktar" }) {
        // Each way of exporting writes its own file in m_klasor, so one export cannot pass for the
        // other.
        const QString yol = m_klasor.filePath(QString::fromLatin1(nasil) + u".xls"_s);
        // The next file dialog gets this path as its answer.
        dialoglar.nextFileName(yol);
        // When no QAction carries the name, the footer's Button2 is clicked instead.
        if (QAction *menude = ilk.findChild<QAction *>(QString::fromLatin1(nasil)))
            menude->trigger();
        else
            ilk.alt().Button2->click();
        const xlsokuma::Sheet liste(yol);
        ASSERT_TRUE(liste.open()) << nasil;
        EXPECT_EQ(int(liste.rows()), ilk.grid()->rowCount() + 1); // the captions first
        EXPECT_EQ(liste.at(0, 0), xlsokuma::Cell(xlsokuma::Text { u"Sipariş Tarihi"_s }));
    }
    // A QPointer becomes null when the window it points at is destroyed.
    QPointer<Tbakiyesiparisler> eski = &ilk;

    // A balance delivered meanwhile is gone the next time the tab is shown.
    const int teslim = sunucudakiler().begin()->first;
    // Marks all of the line's uncancelled quantity as delivered. The line is then expected to
    // leave both the server query and the grid.
    veritabani().execute(
        u"UPDATE SIPARISSATIRLARI SET TESLIMEDILEN = MIKTAR - IPTALEDILEN WHERE SIRANO = %1"_s.arg(
            teslim));
    Tbakiyesiparisler &yeni = goster();
    // The old window is removed with a deferred delete, so pending deletes are run before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(eski.isNull()) << "the window of the last visit is gone";
    sunucudakiGibi(yeni);
    EXPECT_FALSE(ekrandakiler(yeni).contains(teslim));
    // One load for each showing of the tab.
    EXPECT_EQ(cagrilar().count(u"BakiyelerVer2"_s), 2);
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

// A line partly delivered counts with what is left of it, in the totals and in the tab's badge;
// the badge the server gives at start-up is the same amount.
TEST_F(BakiyelerTesti, TotalsAndBadgeCountWhatIsStillOpen)
{
    // Overwritten by sekme from the session; the SELECT below names account 1 itself.
    m_carino = 1;
    int sirano = 0;
    {
        // Looks for a line of at least 3 that is still wholly open. Its scope ends before the
        // update runs.
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(
            u"SELECT L.SIRANO FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
            u"WHERE O.CARINO = 1 AND L.KALAN = L.MIKTAR AND L.MIKTAR >= 3 LIMIT 1"_s);
        ASSERT_TRUE(s.step());
        sirano = s.columnInt(0);
    }
    // Leaves exactly 1 open: a line of 5 gets 4 delivered.
    veritabani().execute(
        u"UPDATE SIPARISSATIRLARI SET TESLIMEDILEN = MIKTAR - 1 WHERE SIRANO = %1"_s.arg(sirano));
    Tbakiyesiparisler &pencere = sekme(u"DEMO-BAYI-1"_s);
    ASSERT_EQ(sunucudakiler().at(sirano).kalan, 1);
    sunucudakiGibi(pencere);
    // The window's own total must equal the recomputed one as a double, not only as text.
    EXPECT_EQ(pencere.toplamlar().genelToplam, acikGenelToplam());

    const std::unique_ptr<SqlConnection> baglanti = this->baglanti();
    TServerMethods1Client proxy(baglanti->DBXConnection());
    // Asks the server directly for the badges of the session, as at start-up.
    DbxReader *rozetler = proxy.BalonGetir(oturum(u"DEMO-BAYI-1"_s));
    ASSERT_NE(rozetler, nullptr);
    ASSERT_TRUE(rozetler->Next());
    // The first row's value in column 4, formatted with BakiyeRozeti, must match the badge the tab
    // shows.
    EXPECT_EQ(BakiyeRozeti(rozetler->Value(4).toDouble()),
              m_duzenek->rozetler[SekmeKimligi::Bakiyeler]);

    // A balance deleted: the list, its totals and the badge follow.
    odakla(pencere, sirano);
    // Queues a Yes for the question that the delete asks.
    mesajlar.answer({ mrYes });
    pencere.B1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_FALSE(sunucudakiler().contains(sirano));
    sunucudakiGibi(pencere);
    EXPECT_TRUE(mesajlar.told().isEmpty()) << mesajlar.told().join(u" | "_s).toStdString();
}

// The footer is that of the focused line's order, without the seller's note.
TEST_F(BakiyelerTesti, TheFooterFollowsTheFocusedLinesOrder)
{
    // Gives every order of account 1 both notes, so the test can see which one the footer shows.
    veritabani().execute(u"UPDATE SIPARISLER SET SATICINOTU = 'satıcının notu', "
                         u"ALANNOTU = 'alanın notu' WHERE CARINO = 1"_s);
    Tbakiyesiparisler &pencere = sekme(u"DEMO-BAYI-1"_s);
    GridView &grid = *pencere.grid();
    // emplace keeps the first row met for each order, so each order is focused once.
    std::map<int, int> siparisSatiri; // order → a row of it
    for (int r = 0; r < grid.rowCount(); ++r)
        siparisSatiri.emplace(grid.cellValue(r, u"IDNO"_s).toInt(), r);
    ASSERT_GE(siparisSatiri.size(), 2u) << "balances of two orders at least";
    for (const auto &[idno, r] : siparisSatiri) {
        // Changing the current row reloads the footer; the wait lets that finish before the labels
        // are read.
        grid.setCurrentRow(r);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        const Storage::Database db = veritabani();
        Storage::Statement s
            = db.prepare(u"SELECT VEREN, ACIKLAMA FROM SIPARISLER WHERE IDNO = ?"_s);
        s.bind(1, idno);
        ASSERT_TRUE(s.step());
        // veren and sizin must follow the focused order's VEREN and ACIKLAMA. bizim shows ALANNOTU
        // and never SATICINOTU.
        EXPECT_EQ(pencere.alt().veren->text(), s.columnText(0)) << idno;
        EXPECT_EQ(pencere.alt().sizin->toPlainText(), s.columnText(1)) << idno;
        EXPECT_EQ(pencere.alt().bizim->toPlainText(), u"alanın notu"_s);
        EXPECT_FALSE(pencere.alt().sipdurun->text().isEmpty());
    }
    // Each order's footer was asked for once, however many of its lines were passed.
    EXPECT_EQ(cagrilar().count(u"SiparisAytintisiDip"_s), qsizetype(siparisSatiri.size()));
}

TEST_F(BakiyelerTesti, DeletingAsksWithNoPreselectedAndSendsTheLinesValues)
{
    // Started before the tab exists, so no call is missed.
    cagrilariIzle();
    Tbakiyesiparisler &pencere = sekme(u"DEMO-BAYI-1"_s);
    const int sirano = acikSatir(pencere);
    const GridView &grid = *pencere.grid();
    const int r = grid.currentRow();

    // Enter on the question keeps the balance.
    pencere.findChild<QAction *>(u"B1"_s)->trigger();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_EQ(mesajlar.shown().size(), 1);
    EXPECT_EQ(mesajlar.shown().front().text, u"Sipariş Bakiyesini Silmek İstiyor musunuz ?"_s);
    EXPECT_EQ(mesajlar.shown().front().defaultButton, mbNo);
    EXPECT_TRUE(sunucudakiler().contains(sirano));
    EXPECT_FALSE(cagrilar().contains(u"BakiyeDuzenle"_s));

    // Taken from the grid before the delete, because the row is gone afterwards.
    const QVariantMap beklenen = {
        { u"stokno"_s, grid.cellValue(r, u"STOK_STOKNO"_s) },
        { u"sepetsirano"_s, sirano },
        { u"siparissirano"_s, grid.cellValue(r, u"STOKHAR_NO"_s) },
        { u"Adet"_s, grid.cellValue(r, u"MIKTAR"_s) },
        { u"Bakiye"_s, grid.cellValue(r, u"KALAN"_s) },
        { u"barkod"_s, grid.cellValue(r, u"BARKOD"_s) },
    };
    // Forgets the first question, so the checks below see only what the second delete shows.
    mesajlar.clear();
    mesajlar.answer({ mrYes });
    pencere.B1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_FALSE(sunucudakiler().contains(sirano));
    sunucudakiGibi(pencere);
    EXPECT_TRUE(mesajlar.told().isEmpty()) << "no message follows a delete";
    const QVariantMap gonderilen = sonCagri(u"BakiyeDuzenle"_s);
    // Compared as text, so an int sent where the grid holds a double, or the other way round,
    // still matches.
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
        EXPECT_EQ(gonderilen.value(it.key()).toString(), it.value().toString())
            << it.key().toStdString();
}

TEST_F(BakiyelerTesti, ANewQuantityIsSentAsQuantityAndBalanceAndTheLineKeepsTheFocus)
{
    cagrilariIzle();
    Tbakiyesiparisler &pencere = sekme(u"DEMO-BAYI-1"_s);
    const int sirano = acikSatir(pencere);

    // "Vazgeç" in the dialog changes nothing; the question has "Evet" preselected.
    m_dialogdaYap = [](QDialog &) {
        return int(QDialog::Rejected);
    };
    pencere.B2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_EQ(mesajlar.shown().size(), 1);
    EXPECT_EQ(mesajlar.shown().front().defaultButton, mbYes);
    EXPECT_FALSE(cagrilar().contains(u"BakiyeDegistir"_s));

    // Snapshot of the line before the change, for the dialog check and for the miktar check
    // afterwards.
    const Bakiye once = sunucudakiler().at(sirano);
    // Captures once by reference; the lambda runs inside B2Click, while once is still alive.
    m_dialogdaYap = [&](QDialog &dialog) {
        auto &d = dynamic_cast<Tbakiyedegistir &>(dialog);
        EXPECT_EQ(d.findChild<QLabel *>(u"eskibakiye"_s)->text(), formatFloatGeneral(once.kalan));
        EXPECT_TRUE(d.elimizde()->isHidden()) << "a dealer does not see the stock on hand";
        // The new quantity of 1 must reach the server as both Adet and Bakiye.
        d.adet()->setValue(1);
        return int(QDialog::Accepted);
    };
    mesajlar.clear();
    pencere.B2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(sunucudakiler().at(sirano).kalan, 1);
    EXPECT_EQ(sunucudakiler().at(sirano).miktar, once.miktar) << "what was ordered stays";
    sunucudakiGibi(pencere);
    EXPECT_EQ(mesajlar.told(), QStringList { u"Bakiye Değiştirildi !"_s });
    EXPECT_EQ(sonCagri(u"BakiyeDegistir"_s).value(u"Adet"_s).toInt(), 1);
    EXPECT_EQ(sonCagri(u"BakiyeDegistir"_s).value(u"Bakiye"_s).toInt(), 1);
    // After the reload, the same line must still be current.
    EXPECT_EQ(pencere.grid()->cellValue(pencere.grid()->currentRow(), u"SIRANO"_s).toInt(), sirano);
}

// A representative of kind 2 changes price and discount: stock 0 and the line's quantity as both
// quantity and balance go to the server.
TEST_F(BakiyelerTesti, ARepresentativeOfKindTwoChangesPriceAndDiscount)
{
    cagrilariIzle();
    Tbakiyesiparisler &pencere = sekme(u"DEMO-TEMSILCI-2"_s, 1);
    // This user kind has the price item visible; acikSatir with 1 accepts any open line.
    ASSERT_TRUE(pencere.F1()->isVisible());
    const int sirano = acikSatir(pencere, 1);
    const GridView &grid = *pencere.grid();
    // Read before the dialog opens, because the change alters the row.
    const double birimFiyat = grid.cellValue(grid.currentRow(), u"BIRIMFIYAT"_s).toDouble();
    const double miktar = grid.cellValue(grid.currentRow(), u"MIKTAR"_s).toDouble();

    m_dialogdaYap = [&](QDialog &dialog) {
        auto &d = dynamic_cast<Tfiyatdegistir &>(dialog);
        EXPECT_DOUBLE_EQ(d.fiyat()->value(), birimFiyat);
        d.fiyat()->setValue(200);
        d.iskonto()->setValue(12.5);
        // These expected texts match the first case of the dialog test above.
        EXPECT_EQ(d.LBLNET()->text(), u"175,00"_s);
        EXPECT_EQ(d.LABELKDV()->text(), u"210,00"_s);
        return int(QDialog::Accepted);
    };
    pencere.F1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(sunucudakiler().at(sirano).fiyat, 200);
    sunucudakiGibi(pencere);
    EXPECT_EQ(mesajlar.told(), QStringList { u"Fiyat Değiştirildi !"_s });
    // The only message is the success notice; no question is asked first.
    EXPECT_TRUE(mesajlar.shown().size() == 1) << "no question before a price change";
    const QVariantMap gonderilen = sonCagri(u"BakiyeFiyatDegistir"_s);
    // stokno goes as 0. Adet and Bakiye both carry the line's MIKTAR, even when part of it has
    // been delivered.
    EXPECT_EQ(gonderilen.value(u"stokno"_s).toInt(), 0);
    EXPECT_DOUBLE_EQ(gonderilen.value(u"Adet"_s).toDouble(), miktar);
    EXPECT_DOUBLE_EQ(gonderilen.value(u"Bakiye"_s).toDouble(), miktar);
    EXPECT_DOUBLE_EQ(gonderilen.value(u"fiyat"_s).toDouble(), 200);
    EXPECT_DOUBLE_EQ(gonderilen.value(u"ind"_s).toDouble(), 12.5);
}

// What each kind of user sees, in the tab and in the window of the previous orders' menu.
TEST_F(BakiyelerTesti, ColumnsAndThePriceItemByKindOfUser)
{
    struct Durum
    {
        const char16_t *bilgisayar;
        int carino;
        bool ilkFiyat; // ILKFIYAT and "Fiyat Değiştir"
        bool eldeki;
        bool siparisler; // ALINANSIPARIS and VERILENSIPARIS, in the tab only
        bool durum;
    };
    // DEMO-BAYI-3 differs from DEMO-BAYI-1 only in not showing DURUM.
    const Durum durumlar[] = {
        { u"DEMO-BAYI-1", 0, false, false, false, true },
        { u"DEMO-TEMSILCI-1", 1, false, true, true, true },
        { u"DEMO-TEMSILCI-2", 1, true, true, true, true },
        { u"DEMO-BAYI-3", 0, false, false, false, false },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.bilgisayar).toStdString());
        // sekmede false stands for the window from the previous orders menu, where the two order
        // columns are never shown.
        const auto bak = [&](const Tbakiyesiparisler &p, bool sekmede) {
            const GridView &g = *p.grid();
            EXPECT_EQ(g.isColumnShown(u"ILKFIYAT"_s), d.ilkFiyat);
            EXPECT_EQ(g.isColumnCustomizable(u"ILKFIYAT"_s), d.ilkFiyat);
            EXPECT_EQ(p.F1()->isVisible(), d.ilkFiyat);
            EXPECT_EQ(g.isColumnShown(u"ELDEKI"_s), d.eldeki);
            EXPECT_EQ(g.isColumnShown(u"ALINANSIPARIS"_s), d.siparisler && sekmede);
            EXPECT_EQ(g.isColumnShown(u"VERILENSIPARIS"_s), d.siparisler && sekmede);
            EXPECT_EQ(g.isColumnShown(u"DURUM"_s), d.durum);
            EXPECT_EQ(g.isColumnCustomizable(u"DURUM"_s), d.durum);
        };
        bak(sekme(QString::fromUtf16(d.bilgisayar), d.carino), true);

        // Builds the previous orders tab, whose menu action opens the balances list in a window of
        // its own.
        auto &onceki = m_duzenek->kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
        bool gosterildi = false;
        // Handles the next Tbakiyesiparisler that is shown. gosterildi proves the handler ran and
        // its checks were made.
        dialoglar.next<Tbakiyesiparisler>([&](Tbakiyesiparisler &p) {
            EXPECT_TRUE(BackgroundTask::waitForIdle());
            // isVisibleTo is used because the window's own visibility may not hold while the
            // handler runs.
            EXPECT_TRUE(p.alt().Button1->isVisibleTo(&p)) << "\"Kapat\" in the window";
            sunucudakiGibi(p);
            bak(p, false);
            gosterildi = true;
        });
        onceki.findChild<QAction *>(u"SipariBakiyeleriniz1"_s)->trigger();
        EXPECT_TRUE(gosterildi);
    }
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

// The server's faults on the way of a balance action: one message, the list as the server holds
// it afterwards, and no success reported for what failed.
TEST_F(BakiyelerTesti, FaultsGiveOneMessageAndTheListTheServerHolds)
{
    const QString baglantiHatasi = u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;
    const QString okunamadi = u"Sunucudan gelen yanıt okunamadı. Lütfen tekrar deneyin."_s;
    enum class Eylem { Yukle, Sil, Degistir, Fiyat };
    struct Durum
    {
        const char *ad;
        Eylem eylem;
        FaultSettings ariza;
        QString mesaj;
        bool okunamadi = false; // the list could not be read
        bool yapildi = false; // the server carried the change out
    };
    const auto kesilir = [](const char *yontem) {
        FaultSettings f;
        f.cutMethods = { QString::fromLatin1(yontem) };
        return f;
    };
    const auto reddeder = [](const char *yontem) {
        FaultSettings f;
        f.failingMethods = { QString::fromLatin1(yontem) };
        return f;
    };
    FaultSettings bozuk;
    bozuk.malformedJson = true;
    FaultSettings baglantiYok;
    baglantiYok.refuseConnections = true;
    // A cut answer means the server did the change and the reply was lost, so yapildi is true. A
    // refusal leaves the data as it was. Without a connection even the reload fails, so okunamadi
    // is true.
    const Durum durumlar[] = {
        { "LoadRefused", Eylem::Yukle, reddeder("BakiyelerVer2"),
          u"BakiyelerVer2 bilerek hata verdi"_s, true },
        { "LoadNotJson", Eylem::Yukle, bozuk, okunamadi, true },
        { "DeleteAnswerCut", Eylem::Sil, kesilir("BakiyeDuzenle"), baglantiHatasi, false, true },
        { "DeleteRefused", Eylem::Sil, reddeder("BakiyeDuzenle"),
          u"BakiyeDuzenle bilerek hata verdi"_s },
        { "ChangeAnswerCut", Eylem::Degistir, kesilir("BakiyeDegistir"), baglantiHatasi, false,
          true },
        { "ChangeRefused", Eylem::Degistir, reddeder("BakiyeDegistir"),
          u"BakiyeDegistir bilerek hata verdi"_s },
        { "ChangeWithoutConnection", Eylem::Degistir, baglantiYok, baglantiHatasi, true },
        { "PriceAnswerCut", Eylem::Fiyat, kesilir("BakiyeFiyatDegistir"), baglantiHatasi, false,
          true },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        mesajlar.clear();
        // Accepts whichever dialog opens, with values that show whether the change landed: a
        // balance of 1 or a price of 321.
        m_dialogdaYap = [](QDialog &dialog) {
            if (auto *b = dynamic_cast<Tbakiyedegistir *>(&dialog))
                b->adet()->setValue(1);
            else if (auto *f = dynamic_cast<Tfiyatdegistir *>(&dialog))
                f->fiyat()->setValue(321);
            return int(QDialog::Accepted);
        };
        // Only the price case needs the representative, and temsilci doubles as account argument
        // 1.
        const bool temsilci = d.eylem == Eylem::Fiyat;
        Tbakiyesiparisler *pencere = nullptr;
        if (d.eylem == Eylem::Yukle) {
            // Load faults are set through once, so the first load of the tab meets them.
            pencere = &sekme(u"DEMO-BAYI-1"_s, 0, [&] { m_sunucu->setFaults(d.ariza); });
        } else {
            pencere = &sekme(temsilci ? u"DEMO-TEMSILCI-2"_s : u"DEMO-BAYI-1"_s, temsilci);
        }
        int sirano = 0;
        if (d.eylem != Eylem::Yukle) {
            sirano = acikSatir(*pencere);
            mesajlar.clear();
            mesajlar.answer({ mrYes });
            // Set only after the line is focused, so building and focusing the tab still succeed.
            m_sunucu->setFaults(d.ariza);
            if (d.eylem == Eylem::Sil)
                pencere->B1Click();
            else if (d.eylem == Eylem::Degistir)
                pencere->B2Click();
            else
                pencere->F1Click();
            ASSERT_TRUE(BackgroundTask::waitForIdle());
        }
        // Cleared before the checks, so the reload by goster at the end of the case succeeds.
        m_sunucu->setFaults({});

        // Exactly one message, and no success notice beside it.
        EXPECT_EQ(mesajlar.told(), QStringList { d.mesaj });
        sunucudakiGibi(*pencere, d.okunamadi);
        // The grid must not stay disabled after a failed action.
        EXPECT_TRUE(pencere->grid()->isEnabled());
        if (d.eylem == Eylem::Sil) {
            EXPECT_EQ(!sunucudakiler().contains(sirano), d.yapildi);
        } else if (d.eylem == Eylem::Degistir) {
            EXPECT_EQ(sunucudakiler().at(sirano).kalan == 1, d.yapildi);
        } else if (d.eylem == Eylem::Fiyat) {
            EXPECT_EQ(sunucudakiler().at(sirano).fiyat == 321, d.yapildi);
        }

        // Shown again once the fault is over, the tab reads the server's list.
        mesajlar.clear();
        // A successful reload leaves no message behind.
        sunucudakiGibi(goster());
        EXPECT_TRUE(mesajlar.texts().isEmpty());
    }
}

// A change sent for a balance that is no longer open (delivered or deleted elsewhere) is refused
// with the server's reason, and the list then shows the truth.
TEST_F(BakiyelerTesti, AChangeOfABalanceGoneMeanwhileIsRefusedNotReportedDone)
{
    Tbakiyesiparisler &pencere = sekme(u"DEMO-BAYI-1"_s);
    const int sirano = acikSatir(pencere);
    // Cancels everything not delivered, so the line has no open balance on the server while the
    // tab still lists it.
    veritabani().execute(
        u"UPDATE SIPARISSATIRLARI SET IPTALEDILEN = MIKTAR - TESLIMEDILEN WHERE SIRANO = %1"_s.arg(
            sirano));
    m_dialogdaYap = [](QDialog &dialog) {
        dynamic_cast<Tbakiyedegistir &>(dialog).adet()->setValue(3);
        return int(QDialog::Accepted);
    };
    mesajlar.clear();
    pencere.B2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // Exactly one message, carrying the server's reason rather than a success notice.
    ASSERT_EQ(mesajlar.told().size(), 1);
    EXPECT_TRUE(mesajlar.told().front().contains(u"açık bakiyesi kalmadı"_s))
        << mesajlar.told().front().toStdString();
    EXPECT_FALSE(sunucudakiler().contains(sirano));
    // The list drops the line once it is read again after the refusal.
    sunucudakiGibi(pencere);
}

} // namespace
