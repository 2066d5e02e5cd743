/*
 * Tests the previous-orders tab and the windows it opens: the order detail with its totals and
 * notes, export to XLS, and the list of every order line. Each result is checked against the
 * database behind the server. SiparisAyrintisi fills Tayrinti_siparis directly from in-memory
 * rows. OncekiSiparislerTesti builds a window with a BosSekme on the stock-list page so goster can
 * show the tab again, and registers a handler that reads each detail window into m_gorulen while
 * it is open. A fault switched on for one server method is switched off right after the call it
 * targets, so later steps run against a working server.
 */
#include "app/oncekisiparisler.h"
#include "common/parabicimi.h"
#include "orders/ayrintisiparis.h"
#include "orders/evrakparcalari.h"
#include "orders/tumsiparisler.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "tests/app/anapencere.h"
#include "tests/support/xlssheet.h"
#include "ui/excelkaydet.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Amounts are shown in the Turkish conventions.
class SiparisAyrintisi : public TurkishLocaleTest
{
};

// The totals of the order detail: every line's stored amounts added up, the VAT the lines' own,
// and the grand total with at least two integer digits.
TEST_F(SiparisAyrintisi, TotalsAreEveryLinesStoredAmountsAddedUp)
{
    // Only TUTAR, INDIRIMTUTAR and VERGITUTARI are given; NETTUTAR is written below as TUTAR minus
    // INDIRIMTUTAR.
    struct Satir
    {
        double tutar;
        double indirim;
        double vergi; // VERGITUTARI, at the line's own rate
    };
    struct Durum
    {
        const char *ad;
        std::vector<Satir> satirlar;
        QStringList beklenen; // Toplam, İndirim Toplam, Ara Toplam, Vergi, Genel Toplam
    };
    // The grand total keeps at least two integer digits. For example, 4,17 plus VAT 0,83 makes
    // 5,00, which is shown as 05,00, and no lines show 00,00. In the thousands case, 1234,5 + 1000
    // gives 2.234,50; minus 234,50 of discount that is 2.000,00; VAT 246,9 + 153,1 is 400,00; and
    // the grand total is 2.400,00.
    const Durum durumlar[] = {
        { "two lines",
          { { 100, 10, 18 }, { 50, 5, 9 } },
          { u"150,00"_s, u"15,00"_s, u"135,00"_s, u"27,00"_s, u"162,00"_s } },
        { "a subtotal of 4.17",
          { { 4.17, 0, 0.83 } },
          { u"4,17"_s, u"0,00"_s, u"4,17"_s, u"0,83"_s, u"05,00"_s } },
        { "no lines", {}, { u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"00,00"_s } },
        { "thousands",
          { { 1234.5, 0, 246.9 }, { 1000, 234.5, 153.1 } },
          { u"2.234,50"_s, u"234,50"_s, u"2.000,00"_s, u"400,00"_s, u"2.400,00"_s } },
        // A stock at 10 % VAT beside one at 20 %: 20 % of the net would be 40,00.
        { "each line at its own VAT rate",
          { { 100, 0, 10 }, { 100, 0, 20 } },
          { u"200,00"_s, u"0,00"_s, u"200,00"_s, u"30,00"_s, u"230,00"_s } },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ClientDataSet satirlar;
        satirlar.CreateDataSet({ { u"TUTAR"_s, FieldType::Float },
                                 { u"INDIRIMTUTAR"_s, FieldType::Float },
                                 { u"NETTUTAR"_s, FieldType::Float },
                                 { u"VERGITUTARI"_s, FieldType::Float } });
        for (const Satir &s : d.satirlar) {
            satirlar.Append();
            satirlar.FieldByName(u"TUTAR"_s)->SetAsFloat(s.tutar);
            satirlar.FieldByName(u"INDIRIMTUTAR"_s)->SetAsFloat(s.indirim);
            satirlar.FieldByName(u"NETTUTAR"_s)->SetAsFloat(s.tutar - s.indirim);
            satirlar.FieldByName(u"VERGITUTARI"_s)->SetAsFloat(s.vergi);
            satirlar.Post();
        }
        Tayrinti_siparis pencere;
        // Doldur takes the rows by move together with an empty footer. The five labels are
        // compared in the same order as beklenen.
        pencere.Doldur(std::move(satirlar), TSiparisDipAyrinti {});
        EXPECT_EQ((QStringList {
                      pencere.toplamlar().aratoplaml->text(), pencere.toplamlar().indiriml->text(),
                      pencere.toplamlar().nettutarl->text(), pencere.toplamlar().vergil->text(),
                      pencere.toplamlar().geneltoplaml->text() }),
                  d.beklenen);
    }
}

TEST_F(SiparisAyrintisi, TheSellersNoteFollowsTheReceiversNoteUnlessItIsBlank)
{
    struct Durum
    {
        const char *ad;
        QString bizim;
        QString satici;
        QString gorunen;
    };
    // The seller's note is appended under a dashed line and a "Satıcı Notu:" heading. The note
    // keeps its own spaces, but a note made only of spaces is dropped entirely; with no note of
    // our own, the text starts with the dashes.
    const Durum durumlar[] = {
        { "both", u"Hazırlanıyor"_s, u"Yarın kargoda"_s,
          u"Hazırlanıyor\n----------------------\nSatıcı Notu:\nYarın kargoda"_s },
        { "seller only", {}, u" Ara "_s, u"----------------------\nSatıcı Notu:\n Ara "_s },
        { "blank seller note", u"Hazırlanıyor"_s, u"   "_s, u"Hazırlanıyor"_s },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        TSiparisDipAyrinti dip;
        dip.SetBizimMesaj(d.bizim);
        dip.SetSaticiNotu(d.satici);
        dip.SetVeren(u"A & B Otomotiv"_s);
        Tayrinti_siparis pencere;
        // An empty data set is enough here, since only the footer's note and giver labels are
        // checked.
        pencere.Doldur(ClientDataSet(), dip);
        EXPECT_EQ(pencere.bizim()->toPlainText(), d.gorunen);
        EXPECT_EQ(pencere.veren()->text(), u"A & B Otomotiv"_s);
    }
}

class OncekiSiparislerTesti : public AnaPencereTesti
{
protected:
    // Builds a window for the computer name, keeps the tab pointer, and routes every detail window
    // through ayrintiyiOku.
    OncekiSiparisler &sekme(const QString &bilgisayar = u"DEMO-BAYI-1"_s)
    {
        SekmeDuzenegi &d = duzenek(bilgisayar);
        m_sekme = &d.kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
        dialoglar.every<Tayrinti_siparis>(
            [this](Tayrinti_siparis &pencere) { ayrintiyiOku(pencere); });
        d.pencere.resize(1366, 700);
        d.pencere.show();
        return *m_sekme;
    }

    // Switches to the stock-list page and back so the tab is activated anew on every call, then
    // waits for the read that activation starts.
    void goster()
    {
        m_duzenek->etkinlestir(SekmeKimligi::StokListesi);
        m_duzenek->etkinlestir(SekmeKimligi::OncekiSiparisler);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // Runs a query expected to yield one row and returns its first column as an int; a query with
    // no row fails with the query text.
    int sayi(const QString &sorgu) const
    {
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(sorgu);
        EXPECT_TRUE(s.step()) << sorgu.toStdString();
        return s.columnInt(0);
    }

    // What the detail window showed, read while it was open.
    struct Gorulen
    {
        int satirlar = 0;
        QStringList toplamlar;
        QString durum;
        QString mesaj;
        // Starts true and turns false as soon as any checked cell in any row does not fit its
        // column.
        bool tutarlarSigiyor = true;
    };

    // Called while the detail dialog is up. It sizes and shows the window so that column widths
    // are real and lets pending events run. It then records the row count, the five totals, the
    // status and the message, and checks that TUTAR, NETTUTAR and VERILISTARIHI fit in every row.
    // Finally it hands the window to m_ayrintidaYap when a test has set one.
    void ayrintiyiOku(Tayrinti_siparis &pencere)
    {
        pencere.resize(1266, 618);
        pencere.show();
        QCoreApplication::processEvents();
        Gorulen g;
        GridView &grid = *pencere.grid();
        g.satirlar = grid.rowCount();
        g.toplamlar
            = { pencere.toplamlar().aratoplaml->text(), pencere.toplamlar().indiriml->text(),
                pencere.toplamlar().nettutarl->text(), pencere.toplamlar().vergil->text(),
                pencere.toplamlar().geneltoplaml->text() };
        g.durum = pencere.sipdurun()->text();
        g.mesaj = pencere.sizin()->toPlainText();
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (const QString &alan : { u"TUTAR"_s, u"NETTUTAR"_s, u"VERILISTARIHI"_s })
                g.tutarlarSigiyor = g.tutarlarSigiyor && grid.cellTextFits(r, alan);
        }
        m_gorulen = g;
        if (m_ayrintidaYap)
            m_ayrintidaYap(pencere);
    }

    OncekiSiparisler *m_sekme = nullptr;
    // Stays empty until a detail window has been read, so a test can tell whether any window was
    // shown at all.
    std::optional<Gorulen> m_gorulen;
    std::function<void(Tayrinti_siparis &)> m_ayrintidaYap;
};

TEST_F(OncekiSiparislerTesti, EveryShowingReadsTheAccountsOrdersAgain)
{
    // A page to come from, so that the tab is shown twice.
    SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
    d.kur<BosSekme>(SekmeKimligi::StokListesi);
    m_sekme = &d.kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
    goster();
    const int siparisler = sayi(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s);
    ASSERT_GT(siparisler, 0);
    EXPECT_EQ(m_sekme->grid()->rowCount(), siparisler);
    EXPECT_EQ(m_sekme->grid()->columnWidth(u"VERENINNOTU"_s), 200);

    // An order given meanwhile shows the next time the tab is shown.
    {
        Storage::Database db = veritabani();
        // Copies one of the account's orders as a new row. IDNO is left out of the column list, so
        // the database gives it a new value while every listed column repeats an existing order.
        db.execute(
            u"INSERT INTO SIPARISLER (CARINO, TARIH, VERENIDNO, VEREN, TESLIMID, KARGOID, "
            u"KARGOFIRMANO, DURUM, ACIKLAMA, ALANNOTU, SATICINOTU, KUR, KURTL, TUTAR, "
            u"INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM) SELECT CARINO, TARIH, VERENIDNO, "
            u"VEREN, TESLIMID, KARGOID, KARGOFIRMANO, DURUM, ACIKLAMA, ALANNOTU, SATICINOTU, "
            u"KUR, KURTL, TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM FROM SIPARISLER "
            u"WHERE CARINO = 1 LIMIT 1"_s);
    }
    goster();
    EXPECT_EQ(m_sekme->grid()->rowCount(), siparisler + 1);
    // Two showings must make two OncekiSiparisler calls, so the list is read again each time
    // instead of being kept between showings.
    EXPECT_EQ(cagrilar().count(u"OncekiSiparisler"_s), 2);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(OncekiSiparislerTesti, TheDetailShowsTheOrdersLinesTotalsAndFooter)
{
    SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
    d.kur<BosSekme>(SekmeKimligi::StokListesi);
    m_sekme = &d.kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
    dialoglar.every<Tayrinti_siparis>([this](Tayrinti_siparis &pencere) { ayrintiyiOku(pencere); });
    d.pencere.show();
    goster();

    GridView &liste = *m_sekme->grid();
    ASSERT_GT(liste.rowCount(), 0);
    liste.setCurrentRow(0);
    // The first order's IDNO ties the detail's line count and totals to what is stored for that
    // order.
    const int idno = liste.cellValue(0, u"IDNO"_s).toInt();
    m_sekme->findChild<QAction *>(u"S1"_s)->trigger();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_TRUE(m_gorulen);

    EXPECT_EQ(m_gorulen->satirlar,
              sayi(u"SELECT count(*) FROM SIPARISSATIRLARI WHERE SIPARISNO = %1"_s.arg(idno)));
    // The totals the server stores for the order.
    const Storage::Database db = veritabani();
    Storage::Statement s = db.prepare(u"SELECT TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM "
                                      u"FROM SIPARISLER WHERE IDNO = ?"_s);
    s.bind(1, idno);
    ASSERT_TRUE(s.step());
    // The four ordinary totals use ParaBicimi and the grand total uses GenelToplamBicimi, compared
    // with the labels as read while the window was open.
    EXPECT_EQ(m_gorulen->toplamlar,
              (QStringList { formatFloat(s.columnDouble(0), ParaBicimi),
                             formatFloat(s.columnDouble(1), ParaBicimi),
                             formatFloat(s.columnDouble(2), ParaBicimi),
                             formatFloat(s.columnDouble(3), ParaBicimi),
                             formatFloat(s.columnDouble(4), GenelToplamBicimi) }));
    EXPECT_FALSE(m_gorulen->durum.isEmpty());
    Storage::Statement mesaj = db.prepare(u"SELECT ACIKLAMA FROM SIPARISLER WHERE IDNO = ?"_s);
    mesaj.bind(1, idno);
    ASSERT_TRUE(mesaj.step());
    EXPECT_EQ(m_gorulen->mesaj, mesaj.columnText(0));
    EXPECT_TRUE(m_gorulen->tutarlarSigiyor) << "amounts and dates are never cut at 1366 px";
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(OncekiSiparislerTesti, ADetailThatCannotBeReadOpensNoWindowAndSaysWhy)
{
    SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
    d.kur<BosSekme>(SekmeKimligi::StokListesi);
    m_sekme = &d.kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
    dialoglar.every<Tayrinti_siparis>([this](Tayrinti_siparis &pencere) { ayrintiyiOku(pencere); });
    goster();
    m_sekme->grid()->setCurrentRow(0);

    FaultSettings ariza;
    // While the footer call fails, the test expects no window at all, exactly one message naming
    // the method, and the list still enabled, so the retry below succeeds once the fault is gone.
    ariza.failingMethods = { u"SiparisAytintisiDip"_s };
    m_sunucu->setFaults(ariza);
    m_sekme->S1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});
    EXPECT_FALSE(m_gorulen) << "no window with lines but no footer";
    EXPECT_EQ(mesajlar.texts(), QStringList { u"SiparisAytintisiDip bilerek hata verdi"_s });
    EXPECT_TRUE(m_sekme->grid()->isEnabled());

    mesajlar.clear();
    m_sekme->S1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_TRUE(m_gorulen);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(OncekiSiparislerTesti, TheListAndTheDetailExportToXls)
{
    SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
    d.kur<BosSekme>(SekmeKimligi::StokListesi);
    m_sekme = &d.kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
    goster();
    QString yol = m_klasor.filePath(u"siparisler.xls"_s);
    // The file dialog answers with this path. The sheet is opened right after the trigger, without
    // waiting for background tasks.
    dialoglar.nextFileName(yol);
    m_sekme->findChild<QAction *>(u"ExcelAktar"_s)->trigger();
    const xlsokuma::Sheet liste(yol);
    ASSERT_TRUE(liste.open());
    EXPECT_EQ(int(liste.rows()), m_sekme->grid()->rowCount() + 1); // the captions first
    EXPECT_EQ(liste.at(0, 0), xlsokuma::Cell(xlsokuma::Text { u"Sipariş No"_s }));

    m_sekme->grid()->setCurrentRow(0);
    yol = m_klasor.filePath(u"ayrinti.xls"_s);
    dialoglar.nextFileName(yol);
    int satirlar = 0;
    // Inside the detail window, Button2 exports its lines to the next file name. The line count
    // recorded here must equal the sheet's rows minus the caption row.
    dialoglar.every<Tayrinti_siparis>([&](Tayrinti_siparis &pencere) {
        satirlar = pencere.grid()->rowCount();
        pencere.Button2()->click();
    });
    m_sekme->S1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const xlsokuma::Sheet ayrinti(yol);
    ASSERT_TRUE(ayrinti.open());
    EXPECT_GT(satirlar, 0);
    EXPECT_EQ(int(ayrinti.rows()), satirlar + 1);
}

// "Tüm Siparişler": every order line of the account with the footer's count and sums, in the
// columns of the user's kind, amounts and dates whole at 1366 px; a list that cannot be read is
// empty and says why.
TEST_F(OncekiSiparislerTesti, TumSiparislerShowsEveryOrderLineOfTheAccount)
{
    struct Durum
    {
        const char *ad;
        QString bilgisayar;
        QString cari; // the account worked for
        bool eldeki;
        bool durum;
    };
    // Dealers work for their own account and the representative for the lowest-numbered account
    // whose SATICINO is 1. ELDEKI is shown only for the representative, and DURUM is hidden for
    // the kind-3 dealer.
    const Durum durumlar[] = {
        { "dealer", u"DEMO-BAYI-1"_s, u"SELECT 1"_s, false, true },
        { "dealer of kind 3", u"DEMO-BAYI-3"_s, u"SELECT 3"_s, false, false },
        { "representative", u"DEMO-TEMSILCI-1"_s,
          u"SELECT min(CARINO) FROM CARILER WHERE SATICINO = 1"_s, true, true },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int cari = sayi(d.cari);
        SekmeDuzenegi &duz = duzenek(d.bilgisayar, cari);
        m_sekme = &duz.kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
        struct
        {
            int stokno = -1;
            int satirlar = -1;
            QString miktar;
            QString kalan;
            bool eldeki = false;
            bool durum = false;
            size_t kesik = 0;
        } g;
        // Waits up to a minute for the window's load to finish, then sizes it to the same 1266 by
        // 618 as the detail window and records what it shows. It expects stokno 0, a row count
        // equal to the account's order lines, and MIKTAR and KALAN footers matching the database
        // sums in ParaBicimi.
        dialoglar.every<Ttumsiparisler>([&](Ttumsiparisler &pencere) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !pencere.calisiyor(); }, 60000));
            pencere.resize(1266, 618);
            pencere.show();
            QCoreApplication::processEvents();
            GridView &grid = *pencere.grid();
            g = { pencere.stokno(),
                  grid.rowCount(),
                  grid.footerText(u"MIKTAR"_s),
                  grid.footerText(u"KALAN"_s),
                  grid.isColumnShown(u"ELDEKI"_s),
                  grid.isColumnShown(u"DURUM"_s),
                  grid.cutCells().size() };
        });
        m_sekme->findChild<QAction *>(u"T1"_s)->trigger();
        // Joins each order line to its order and keeps those of the worked account; the same
        // condition serves the row count and both sums.
        const QString kosul = u" FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = "
                              u"L.SIPARISNO WHERE O.CARINO = %1"_s.arg(cari);
        EXPECT_EQ(g.stokno, 0);
        EXPECT_EQ(g.satirlar, sayi(u"SELECT count(*)"_s + kosul));
        EXPECT_GT(g.satirlar, 0);
        EXPECT_EQ(g.miktar, formatFloat(sayi(u"SELECT total(L.MIKTAR)"_s + kosul), ParaBicimi));
        EXPECT_EQ(g.kalan, formatFloat(sayi(u"SELECT total(L.KALAN)"_s + kosul), ParaBicimi));
        EXPECT_EQ(g.eldeki, d.eldeki);
        EXPECT_EQ(g.durum, d.durum);
        EXPECT_EQ(g.kesik, 0u) << "amounts and dates are never cut at 1366 px";
        EXPECT_TRUE(mesajlar.texts().isEmpty());
    }

    // With TumSiparislerVer failing, the window still opens but its grid must be empty, and
    // exactly one message must name the failing method.
    FaultSettings ariza;
    ariza.failingMethods = { u"TumSiparislerVer"_s };
    m_sunucu->setFaults(ariza);
    int satirlar = -1;
    dialoglar.every<Ttumsiparisler>([&](Ttumsiparisler &pencere) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pencere.calisiyor(); }, 60000));
        satirlar = pencere.grid()->rowCount();
    });
    m_sekme->T1Click();
    m_sunucu->setFaults({});
    EXPECT_EQ(satirlar, 0);
    EXPECT_EQ(mesajlar.texts(), QStringList { u"TumSiparislerVer bilerek hata verdi"_s });
}

} // namespace
