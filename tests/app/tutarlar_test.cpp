/*
 * Checks that the money amounts the client shows for basket lines and orders match what the server
 * stores. SetUp clears the dealer account's basket, zeroes its INDIRIM, and prices the first
 * active stocks, one per `tablo` row, with that row's list price, four cascaded rates and VAT.
 * Tests then install a quantity-window factory through `miktarPenceresi` and add stocks with
 * `ekle`, which fetches the stock-list row from the server and hands it to the basket. Texts
 * captured inside the window callbacks are compared, through `para`, with values read back from
 * the SEPET and SIPARISLER rows. Every test depends on `m_carino` and `m_stoklar` as SetUp filled
 * them.
 */
#include "app/miktarpenceresi.h"
#include "app/onaysip.h"
#include "app/oncekisiparisler.h"
#include "app/sepetsekmesi.h"
#include "app/sepetservisi.h"
#include "app/siparisformu.h"
#include "catalogue/parakutusu.h"
#include "catalogue/stokayarintiU.h"
#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "orders/ayrintisiparis.h"
#include "orders/evrakparcalari.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridview.h"
#include "server/proxim.h"
#include "tests/app/anapencere.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// A stock as the server prices it for the dealer, and the quantity typed in the quantity window.
struct Satir
{
    // Label passed to SCOPED_TRACE so a failure names its row.
    const char *ad;
    double fiyat;
    // Four cascaded discount rates in percent, bound in order to ISK1 to ISK4.
    std::array<double, 4> oranlar;
    // VAT rate in percent, bound to KDV.
    double kdv;
    int miktar;
};

// Prices that are no whole kuruş after their cascaded discounts, quantities of 1, 5 and 9999, and
// VAT rates other than 20 %.
const Satir tablo[] = {
    { "5 at 441,68 less 10 and 2 %", 441.68, { 10, 2, 0, 0 }, 20, 5 },
    { "9999 at 441,68 less 10 and 2 %", 441.68, { 10, 2, 0, 0 }, 20, 9999 },
    { "9999 at 538,63 less three rates", 538.63, { 12.5, 5, 3, 0 }, 20, 9999 },
    { "1 at 0,07 less a third", 0.07, { 33.33, 0, 0, 0 }, 20, 1 },
    { "1 at 17,99 less four rates, 10 % VAT", 17.99, { 15, 7.5, 2.5, 1 }, 10, 1 },
    { "5 at 1.234,57, 1 % VAT", 1234.57, { 0, 0, 0, 0 }, 1, 5 },
    { "9999 at 99,99 less half", 99.99, { 50, 0, 0, 0 }, 20, 9999 },
};

// Both labels and stored doubles go through this one format, so a shown amount and a stored one
// agree only when they round to the same text.
QString para(double deger)
{
    return formatFloat(deger, ParaBicimi);
}

// The dealer's basket, emptied, then filled with the table's lines through the real quantity
// window, filled from the server's stock rows as the stock list fills it.
class TutarTesti : public AnaPencereTesti
{
protected:
    // Pairs a stock number and barcode read from STOKLAR with the `tablo` row used to price it.
    // `satir` points into the static table, so it stays valid for the whole test.
    struct Stok
    {
        int stokno;
        QString barkod;
        const Satir *satir;
    };

    void SetUp() override
    {
        AnaPencereTesti::SetUp();
        m_carino = oturum(bayi.toString())->CARINO();
        const Storage::Database db = veritabani();
        // Empties the basket and sets the account's INDIRIM to 0, so earlier runs' lines and that
        // column play no part in the amounts.
        db.prepare(u"DELETE FROM SEPET WHERE CARINO = ?"_s).bind(1, m_carino).execute();
        db.prepare(u"UPDATE CARILER SET INDIRIM = 0 WHERE CARINO = ?"_s)
            .bind(1, m_carino)
            .execute();
        Storage::Statement stoklar = db.prepare(
            u"SELECT STOKNO, BARKOD FROM STOKLAR WHERE AKTIF = 1 ORDER BY STOKNO LIMIT ?"_s);
        // The LIMIT equals the table's row count, and ordering by STOKNO pairs the rows with
        // stocks the same way on every run. If there are fewer active stocks than rows, the ASSERT
        // ends SetUp.
        stoklar.bind(1, qint64(std::size(tablo)));
        for (const Satir &s : tablo) {
            ASSERT_TRUE(stoklar.step());
            m_stoklar.push_back({ stoklar.columnInt(0), stoklar.columnText(1), &s });
        }
        // Finishes the SELECT before STOKLAR is written by the update below.
        stoklar.reset();
        Storage::Statement fiyat = db.prepare(
            u"UPDATE STOKLAR SET LISTEFIYAT = ?, ISK1 = ?, ISK2 = ?, ISK3 = ?, ISK4 = ?, KDV = ?, "
            u"KAMPANYA = 0, KAMPFIYAT = 0 WHERE STOKNO = ?"_s);
        // One prepared statement is reused for every stock. Rates go to parameters 2 to 5 in the
        // order of `oranlar`, VAT to 6 and the stock number to 7.
        for (const Stok &stok : m_stoklar) {
            fiyat.bind(1, stok.satir->fiyat);
            for (int i = 0; i < 4; ++i)
                fiyat.bind(2 + i, stok.satir->oranlar[std::size_t(i)]);
            fiyat.bind(6, stok.satir->kdv).bind(7, stok.stokno).execute();
        }
    }

    // The quantity window the basket opens: the real one, filled as for a user of `musteriTipi`;
    // `kullan` acts in it as the user would, then it is accepted.
    static void miktarPenceresi(SekmeDuzenegi &d, int musteriTipi,
                                std::function<void(Tstokayarinti &)> kullan)
    {
        // Replaces the basket's quantity window with a real Tstokayarinti built for `stokno` and
        // filled from the source row and mode. `musteriTipi` and `kullan` are captured by value,
        // so the factory outlives this call. The returned optional always holds what
        // MiktarGirisiniOku reads, so no path cancels.
        d.sepet->setMiktarPenceresi([musteriTipi, kullan](QWidget *, const ClientDataSet &kaynak,
                                                          int stokno, MiktarModu mod) {
            Tstokayarinti p(nullptr, stokno);
            MiktarPenceresiniDoldur(p, kaynak, mod, musteriTipi);
            // Shown before `kullan` runs, so the focus and key events the callbacks send go to a
            // visible window.
            p.show();
            kullan(p);
            return std::optional(MiktarGirisiniOku(p));
        });
    }

    // Adds the stock from its row of the stock list, as the session searching sees it.
    void ekle(SekmeDuzenegi &d, const Stok &stok, const QString &bilgisayar, int carino = 0)
    {
        // Opens its own connection and searches by barcode with the session for `bilgisayar` and
        // `carino`. Locate then makes the wanted stock the current row, which is the row
        // ListedenEkle adds.
        auto baglanti = this->baglanti();
        TServerMethods1Client proxy(baglanti->DBXConnection());
        DataPacket liste = proxy.StokAraGetirLortax(stok.barkod, oturum(bilgisayar, carino));
        ASSERT_TRUE(liste.data);
        ASSERT_TRUE(liste.data->Locate(u"STOK_STOKNO"_s, stok.stokno));
        d.sepet->ListedenEkle(*liste.data, MiktarModu::StokListesi, {});
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // Adds every stock of the table as the dealer, typing its quantity, and keeps what the window
    // showed ("İndirim", "Tutar") by stock number.
    void tabloyuEkle(SekmeDuzenegi &d)
    {
        // Customer type 0 is the dealer's. selectAll makes the typed quantity replace the field's
        // content instead of being appended to it.
        miktarPenceresi(d, 0, [this](Tstokayarinti &p) {
            p.adet()->selectAll();
            QTest::keyClicks(p.adet(), QString::number(satirOf(p.stokno()).miktar));
            // Read after typing, so the texts are the window's amounts recalculated for the new
            // quantity.
            m_gosterilen[p.stokno()] = { p.indtutar()->text(), p.geneltutar()->text() };
        });
        for (const Stok &stok : m_stoklar) {
            SCOPED_TRACE(stok.satir->ad);
            ekle(d, stok, bayi.toString());
        }
        // One entry per stock shows the window opened once for each stock added.
        ASSERT_EQ(m_gosterilen.size(), m_stoklar.size());
    }

    // Columns of the stock's basket line as the server stores it.
    std::vector<double> sepetSatiri(int stokno, const QString &alanlar) const
    {
        const Storage::Database db = veritabani();
        // `alanlar` is spliced into the SQL as given. Every column is read back as a double, and a
        // missing line gives an empty vector that the callers' size checks catch.
        const QString sorgu
            = u"SELECT "_s + alanlar + u" FROM SEPET WHERE CARINO = ? AND STOKNO = ?"_s;
        Storage::Statement s = db.prepare(sorgu);
        s.bind(1, m_carino).bind(2, stokno);
        std::vector<double> degerler;
        if (s.step()) {
            for (int i = 0; i < s.columnCount(); ++i)
                degerler.push_back(s.columnDouble(i));
        }
        return degerler;
    }

    // Linear search over `m_stoklar`. An unknown stock records a failure and falls back to the
    // first table row, so the caller can continue.
    const Satir &satirOf(int stokno) const
    {
        for (const Stok &stok : m_stoklar) {
            if (stok.stokno == stokno)
                return *stok.satir;
        }
        ADD_FAILURE() << "stock " << stokno << " is not in the table";
        return tablo[0];
    }

    // The five totals of the account's last order as the server stores them, in the money
    // format; the grand total in `genelBicim`.
    QStringList sonSiparisToplamlari(int &idno, const QString &genelBicim = ParaBicimi) const
    {
        const Storage::Database db = veritabani();
        Storage::Statement s
            = db.prepare(u"SELECT IDNO, TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM "
                         u"FROM SIPARISLER WHERE CARINO = ? ORDER BY IDNO DESC LIMIT 1"_s);
        s.bind(1, m_carino);
        if (!s.step())
            return {};
        idno = s.columnInt(0);
        // The first four totals use ParaBicimi, and the grand total uses `genelBicim` because the
        // order detail shows it in GenelToplamBicimi.
        return { para(s.columnDouble(1)), para(s.columnDouble(2)), para(s.columnDouble(3)),
                 para(s.columnDouble(4)), formatFloat(s.columnDouble(5), genelBicim) };
    }

    static constexpr QStringView bayi = u"DEMO-BAYI-1";
    // A representative who works for the dealer's account.
    static constexpr QStringView temsilci = u"DEMO-TEMSILCI-1";
    int m_carino = 0;
    std::vector<Stok> m_stoklar;
    // The window's "İndirim" and "Tutar" texts by stock number. A later opening for the same stock
    // overwrites its entry.
    std::map<int, QStringList> m_gosterilen;
};

TEST_F(TutarTesti, TheQuantityWindowShowsTheLineTheServerStores)
{
    SekmeDuzenegi &d = duzenek(bayi.toString());
    tabloyuEkle(d);

    for (const Stok &stok : m_stoklar) {
        SCOPED_TRACE(stok.satir->ad);
        const std::vector<double> satir
            = sepetSatiri(stok.stokno, u"MIKTAR, BIRIMFIYAT, INDIRIMTUTAR, KDVLITUTAR"_s);
        ASSERT_EQ(satir.size(), 4u);
        // The comparisons are exact on doubles, so quantity and unit price must come back from the
        // database unchanged, for example 441.68.
        EXPECT_EQ(satir[0], stok.satir->miktar);
        EXPECT_EQ(satir[1], stok.satir->fiyat);
        EXPECT_EQ(m_gosterilen[stok.stokno], (QStringList { para(satir[2]), para(satir[3]) }));
    }
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

TEST_F(TutarTesti, TotalsConfirmationAndOrderDetailShowTheOrderTheServerStores)
{
    SekmeDuzenegi &d = duzenek(bayi.toString());
    SepetSekmesi &sepet = d.kur<SepetSekmesi>(SekmeKimligi::Sepet);
    OncekiSiparisler &oncekiler = d.kur<OncekiSiparisler>(SekmeKimligi::OncekiSiparisler);
    // The window is sized and shown so that the column-width check on the previous-orders grid
    // measures real widths.
    d.pencere.resize(1366, 768);
    d.pencere.show();
    tabloyuEkle(d);
    d.etkinlestir(SekmeKimligi::Sepet);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_EQ(sepet.grid()->rowCount(), int(std::size(tablo)));

    SiparisFormu &form = *sepet.siparisFormu();
    // The five labels are read before the order is sent, while the basket still holds every line.
    const QStringList etiketler
        = { form.aratoplaml()->text(), form.indiriml()->text(), form.nettutarl()->text(),
            form.vergil()->text(), form.geneltoplaml()->text() };
    // Clicks the first button of `boxkargo` and waits for the work it starts before `kargocombo`
    // is set to index 1.
    form.boxkargo()->Dugme(0)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    form.kargocombo()->setCurrentIndex(1);
    QString onaydakiTutar;
    // "Tutar" is 5 characters, followed by 4 spaces, a colon and a space, 11 in all, so mid(11) is
    // the amount alone. Accepting lets the order go on.
    dialoglar.every<TONAYSIP>([&](TONAYSIP &onay) {
        for (const QString &satir : onay.Label2()->text().split(u'\n')) {
            if (satir.startsWith(u"Tutar    : "_s))
                onaydakiTutar = satir.mid(11);
        }
        return int(QDialog::Accepted);
    });
    form.Button1()->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // The only message expected is the sent notice for this account.
    ASSERT_EQ(mesajlar.texts(), QStringList { siparisGonderildi(m_carino) });

    // The basket's labels and the confirmation's "Tutar" are the order as the server stored it.
    int idno = 0;
    const QStringList saklanan = sonSiparisToplamlari(idno);
    ASSERT_EQ(saklanan.size(), 5);
    EXPECT_EQ(etiketler, saklanan);
    EXPECT_EQ(onaydakiTutar, saklanan.last());

    // The previous orders list it, and the order detail opened from there shows the same totals.
    QStringList ayrintidaki;
    dialoglar.every<Tayrinti_siparis>([&](Tayrinti_siparis &pencere) {
        const ToplamGrubu &t = pencere.toplamlar();
        ayrintidaki = { t.aratoplaml->text(), t.indiriml->text(), t.nettutarl->text(),
                        t.vergil->text(), t.geneltoplaml->text() };
    });
    d.etkinlestir(SekmeKimligi::OncekiSiparisler);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    GridView &liste = *oncekiler.grid();
    int satir = 0;
    // Linear search for the grid row whose IDNO is the stored order's.
    while (satir < liste.rowCount() && liste.cellValue(satir, u"IDNO"_s).toInt() != idno)
        ++satir;
    ASSERT_LT(satir, liste.rowCount());
    // Its row shows the grand total beside the amount before discounts and VAT ("Tutar").
    EXPECT_TRUE(liste.isColumnShown(u"GENELTOPLAM"_s));
    EXPECT_EQ(liste.columnCaption(u"GENELTOPLAM"_s), u"Genel Toplam"_s);
    const DataSetModel &model = *liste.model();
    // The cell text as the model renders it must equal the confirmation's amount, the stored grand
    // total.
    EXPECT_EQ(
        model.index(model.viewRowOf(satir), model.columnOf(u"GENELTOPLAM"_s)).data().toString(),
        onaydakiTutar);
    EXPECT_TRUE(liste.cellTextFits(satir, u"GENELTOPLAM"_s));
    liste.setCurrentRow(satir);
    // Action S1 opens the detail, and the handler registered above captures its totals.
    oncekiler.findChild<QAction *>(u"S1"_s)->trigger();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(ayrintidaki, sonSiparisToplamlari(idno, GenelToplamBicimi));
}

TEST_F(TutarTesti, F4ChangesThePriceOnlyWhereTheChangeIsSentAndAsItIsShown)
{
    struct Durum
    {
        const char *ad;
        QString bilgisayar;
        int carino;
        int musteriTipi;
        double saklanan;
    };
    // 441,68 less 20 % VAT is 368,0666…: a representative's price becomes 368,07, the price shown;
    // a dealer's stays the server's, so the window keeps showing it.
    const Durum durumlar[] = {
        { "dealer", bayi.toString(), 0, 0, 441.68 },
        { "representative", temsilci.toString(), 1, 1, 368.07 },
    };
    const Stok &stok = m_stoklar.front();
    for (const Durum &durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        // Each case starts from an empty basket, so `sepetSatiri` reads only this case's line.
        veritabani().prepare(u"DELETE FROM SEPET WHERE CARINO = ?"_s).bind(1, m_carino).execute();
        SekmeDuzenegi &d = duzenek(durum.bilgisayar, durum.carino);
        QStringList gosterilen;
        miktarPenceresi(d, durum.musteriTipi, [&gosterilen](Tstokayarinti &p) {
            // F4 is released with the VAT-inclusive field focused; the unit price and total are
            // read after the window reacts to it.
            p.kdvdahiltutar()->setFocus();
            QTest::keyRelease(p.kdvdahiltutar(), Qt::Key_F4);
            gosterilen = { p.birimfiyat()->text(), p.geneltutar()->text() };
        });
        ekle(d, stok, durum.bilgisayar, durum.carino);
        const std::vector<double> satir = sepetSatiri(stok.stokno, u"BIRIMFIYAT, KDVLITUTAR"_s);
        ASSERT_EQ(satir.size(), 2u);
        EXPECT_EQ(satir[0], durum.saklanan);
        EXPECT_EQ(gosterilen, (QStringList { para(satir[0]), para(satir[1]) }));
    }
}

// "İsk" 30 typed on a line of 5 at 441,68 less 10 and 2 %.
TEST_F(TutarTesti, RatesARepresentativeTypesOnABasketLineAreSentAndStored)
{
    // A representative's session working for the dealer's account `m_carino`.
    SekmeDuzenegi &d = duzenek(temsilci.toString(), m_carino);
    const Stok &stok = m_stoklar.front();
    // The first add types quantity 5 only, leaving the stock's own rates of 10 and 2.
    miktarPenceresi(d, 1, [](Tstokayarinti &p) {
        p.adet()->selectAll();
        QTest::keyClicks(p.adet(), u"5"_s);
    });
    ekle(d, stok, temsilci.toString(), m_carino);
    // The basket's sequence number for the stock; anything above 0 means the line exists.
    const int sirano = d.sepet->SepettekiSatir(stok.stokno);
    ASSERT_GT(sirano, 0);

    QMutex kilit;
    QList<double> gonderilen;
    // The watcher may run on another thread, so the list is guarded by the mutex. Each
    // SepetGuncelle2 call appends its four rates.
    sunucuyuIzle([&](const MethodCall &call) {
        if (call.methodName() != u"SepetGuncelle2"_s)
            return;
        QMutexLocker k(&kilit);
        for (const QString &ad : { u"ind1"_s, u"ind2"_s, u"ind3"_s, u"ind4"_s })
            gonderilen << call.number(ad);
    });
    QStringList gosterilen;
    miktarPenceresi(d, 1, [&gosterilen](Tstokayarinti &p) {
        p.edindirim1()->selectAll();
        QTest::keyClicks(p.edindirim1(), u"30"_s);
        gosterilen = { p.indirimoran()->text(), p.indtutar()->text(), p.geneltutar()->text() };
    });
    // Reopens the window for the line; the callback above types 30 into the first rate.
    d.sepet->SepetSatiriDuzenle(sirano);
    ASSERT_TRUE(BackgroundTask::waitForIdle());

    // 2.208,40 less 30 % and 2 %: 1.514,96 net, 693,44 off, 1.817,95 with VAT.
    EXPECT_EQ(gosterilen, (QStringList { u"İndirim: %30+2"_s, u"693,44"_s, u"1.817,95"_s }));
    {
        QMutexLocker k(&kilit);
        // Exactly one update, with the typed 30 and the stock's second rate of 2 kept.
        EXPECT_EQ(gonderilen, (QList<double> { 30, 2, 0, 0 }));
    }
    const std::vector<double> satir
        = sepetSatiri(stok.stokno, u"INDIRIMORANI1, INDIRIMORANI2, INDIRIMTUTAR, KDVLITUTAR"_s);
    ASSERT_EQ(satir.size(), 4u);
    EXPECT_EQ(satir[0], 30);
    EXPECT_EQ(satir[1], 2);
    EXPECT_EQ(gosterilen.mid(1), (QStringList { para(satir[2]), para(satir[3]) }));
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

} // namespace
