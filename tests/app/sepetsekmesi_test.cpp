/*
 * Tests the basket tab and its order form: loading, totals, line marks, line edits, deletion,
 * order checks and sending, Excel export, column widths and a warning that arrives late. Each test
 * builds the tab with `sepetKur`, and most load it with `sepetiAc`, which activates the tab and
 * waits for its background calls. The tests then act through buttons, window actions, keys, mouse
 * clicks or the basket service directly. Results are checked in the widgets' text, in the client's
 * basket data set, and in the server's basket, read either over a separate connection by
 * `sunucuSepeti` or from the database. Message boxes and dialogs are answered by the fixture's
 * `mesajlar` and `dialoglar`.
 */
#include "app/kullanicikurallari.h"
#include "app/onaysip.h"
#include "app/sepetsekmesi.h"
#include "app/sepetservisi.h"
#include "app/siparisformu.h"
#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "platform/core/clientdataset.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/proxim.h"
#include "tests/app/anapencere.h"
#include "ui/excelkaydet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The connect routine's text, expected each time a call is made after the server has been stopped.
const QString baglantiHatasi = u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;

QString para(double deger)
{
    // Uses the default locale, so expected texts such as "2.234,50" hold only where that locale
    // groups digits with '.' and writes decimals with ','.
    return QLocale().toString(deger, 'f', 2);
}

// The basket tab on its own, against the stand-in server.
class SepetTesti : public AnaPencereTesti
{
protected:
    // `m_sepet` points into the arrangement `duzenek` returns, so it is usable only while that
    // arrangement lives; tests that loop over cases call this once for each case.
    void sepetKur(const QString &bilgisayar, int carino = 0)
    {
        SekmeDuzenegi &d = duzenek(bilgisayar, carino);
        m_sepet = &d.kur<SepetSekmesi>(SekmeKimligi::Sepet);
    }

    SepetSekmesi &sepet() const { return *m_sepet; }
    SiparisFormu &siparis() const { return *sepet().siparisFormu(); }
    GridView *grid() const { return sepet().grid(); }
    // The client's own copy of the basket, held by the basket service, as opposed to what the
    // server stores.
    ClientDataSet &sepetVerisi() const { return m_duzenek->sepet->sepet(); }
    SepetServisi &servis() const { return *m_duzenek->sepet; }
    QWidget &pencere() const { return m_duzenek->pencere; }
    // The map's operator[] inserts an empty text for a tab that has no badge yet, so an unwritten
    // badge reads as empty.
    QString rozet(SekmeKimligi sekme) const { return m_duzenek->rozetler[sekme]; }
    std::unique_ptr<TSonucBilgisi> oturumu() const { return m_duzenek->sunucu.sessionCopy(); }

    // Makes the basket the current tab, which loads it, and waits for the overdue warning.
    void sepetiAc()
    {
        m_duzenek->etkinlestir(SekmeKimligi::Sepet);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // Tests that click cells or type keys need real geometry and an exposed window, hence the
    // fixed size and the wait.
    void goster()
    {
        pencere().resize(1366, 768);
        pencere().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere()));
    }

    // A click, and what it started in the background.
    static void tikla(QAbstractButton *dugme)
    {
        dugme->click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // The basket as the server holds it, read over a connection of the test's own.
    std::unique_ptr<ClientDataSet> sunucuSepeti(int carino) const
    {
        // A connection of its own leaves the tab's connection and state untouched while the server
        // is read.
        auto b = baglanti();
        TServerMethods1Client proxy(b->DBXConnection());
        return std::move(proxy.SepetVer2(carino).data);
    }

    // SIRANO → SEC of every line.
    static std::map<int, int> secimler(ClientDataSet &ds)
    {
        std::map<int, int> s;
        for (ds.First(); !ds.Eof(); ds.Next())
            s[ds.FieldByName(u"SIRANO"_s)->AsInteger()] = ds.FieldByName(u"SEC"_s)->AsInteger();
        return s;
    }

    QStringList toplamlar() const
    {
        return { siparis().aratoplaml()->text(), siparis().indiriml()->text(),
                 siparis().nettutarl()->text(), siparis().vergil()->text(),
                 siparis().geneltoplaml()->text() };
    }

    // The five totals of the lines marked 1: their stored amounts added up in kuruş, the grand
    // total net plus the lines' own VAT.
    static QStringList beklenenToplamlar(ClientDataSet &ds)
    {
        // Each amount is rounded to kuruş before it is added, so three lines of 0.004 add up to 0
        // and not to 0.01. For lines (100, 10, 90, 18) and (50, 5, 45, 9), both marked, the result
        // is 150,00 / 15,00 / 135,00 / 27,00 / 162,00.
        const QString alanlar[]
            = { u"TUTAR"_s, u"INDIRIMTUTAR"_s, u"NETTUTAR"_s, u"VERGITUTARI"_s };
        qint64 toplam[4] = {};
        for (ds.First(); !ds.Eof(); ds.Next()) {
            // Only a mark of exactly 1 counts; marks of 0, 2 or any other value are skipped.
            if (ds.FieldByName(u"SEC"_s)->AsInteger() != 1)
                continue;
            for (int i = 0; i < 4; ++i)
                toplam[i] += qRound64(ds.FieldByName(alanlar[i])->AsFloat() * 100);
        }
        return { para(toplam[0] / 100.0), para(toplam[1] / 100.0), para(toplam[2] / 100.0),
                 para(toplam[3] / 100.0), para((toplam[2] + toplam[3]) / 100.0) };
    }

    QModelIndex hucre(int satir, const QString &alan) const
    {
        const DataSetModel *model = grid()->model();
        // The data set row is mapped to its view row, because the grid may order its rows
        // differently from the data set.
        return model->index(model->viewRowOf(satir), model->columnOf(alan));
    }

    void ciftTikla(int satir, const QString &alan)
    {
        QTableView *tablo = grid()->tableView();
        const QModelIndex index = hucre(satir, alan);
        // The cell is scrolled into view first, since `visualRect` gives no usable point for a
        // cell that is off-screen.
        tablo->scrollTo(index);
        const QPoint yer = tablo->visualRect(index).center();
        // The single click makes the cell current before the double click acts on it.
        QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(tablo->viewport(), Qt::LeftButton, {}, yer);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    void tetikle(const QString &eylem)
    {
        // The action must exist in the window under this object name.
        pencere().findChild<QAction *>(eylem)->trigger();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    int siparisSayisi(int carino) const
    {
        const Storage::Database db = veritabani();
        // Counts the customer's orders in the database, to tell whether an order was sent.
        Storage::Statement sorgu = db.prepare(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = ?");
        sorgu.bind(1, carino);
        sorgu.step();
        return sorgu.columnInt(0);
    }

    SepetSekmesi *m_sepet = nullptr;
};

TEST_F(SepetTesti, TotalsAreTheMarkedLinesStoredAmountsAddedUp)
{
    struct Satir
    {
        int sec;
        double tutar;
        double indirim;
        double vergi; // VERGITUTARI, at the line's own rate
    };
    struct Durum
    {
        const char *ad;
        std::vector<Satir> satirlar;
        QStringList beklenen;
    };
    // All five totals at zero, as displayed.
    const QStringList sifir(5, u"0,00"_s);
    const Durum durumlar[] = {
        { "none selected", { { 0, 100, 10, 18 }, { 0, 50, 5, 9 } }, sifir },
        { "two selected",
          { { 1, 100, 10, 18 }, { 1, 50, 5, 9 } },
          { u"150,00"_s, u"15,00"_s, u"135,00"_s, u"27,00"_s, u"162,00"_s } },
        { "only a mark of 1 counts",
          { { 2, 100, 10, 18 }, { 1, 50, 5, 9 }, { 0, 7, 1, 1.2 } },
          { u"50,00"_s, u"5,00"_s, u"45,00"_s, u"9,00"_s, u"54,00"_s } },
        { "thousands separators",
          { { 1, 1234.5, 0, 246.9 }, { 1, 1000, 234.5, 153.1 } },
          { u"2.234,50"_s, u"234,50"_s, u"2.000,00"_s, u"400,00"_s, u"2.400,00"_s } },
        // 20 % of the 2.000,00 net would be 400,00: each line has its own rate and its own
        // rounding, and the order stores their sum.
        { "the lines' own VAT, not 20 % of the net",
          { { 1, 1000, 0, 100 }, { 1, 0.03, 0, 0.01 }, { 1, 0.03, 0, 0.01 } },
          { u"1.000,06"_s, u"0,00"_s, u"1.000,06"_s, u"100,02"_s, u"1.100,08"_s } },
        // Three lines of 0.004 add up to 0.012, but each addition is rounded first.
        { "rounded after every addition",
          { { 1, 0.004, 0, 0 }, { 1, 0.004, 0, 0 }, { 1, 0.004, 0, 0 } },
          sifir },
        { "empty basket", {}, sifir },
    };
    sepetKur(u"DEMO-BAYI-1"_s);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ClientDataSet ds;
        ds.CreateDataSet({ { u"SEC"_s, FieldType::Integer },
                           { u"TUTAR"_s, FieldType::Float },
                           { u"INDIRIMTUTAR"_s, FieldType::Float },
                           { u"MIKTAR"_s, FieldType::Integer },
                           { u"NETTUTAR"_s, FieldType::Float },
                           { u"VERGITUTARI"_s, FieldType::Float } });
        // `netler` adds every line whether it is marked or not, since the NETTUTAR footer does the
        // same.
        double netler = 0;
        for (const Satir &s : d.satirlar) {
            ds.Append();
            ds.FieldByName(u"SEC"_s)->SetAsInteger(s.sec);
            ds.FieldByName(u"TUTAR"_s)->SetAsFloat(s.tutar);
            ds.FieldByName(u"INDIRIMTUTAR"_s)->SetAsFloat(s.indirim);
            // Every line has a quantity of 2, so the MIKTAR footer must read twice the line count.
            ds.FieldByName(u"MIKTAR"_s)->SetAsInteger(2);
            ds.FieldByName(u"NETTUTAR"_s)->SetAsFloat(s.tutar - s.indirim);
            ds.FieldByName(u"VERGITUTARI"_s)->SetAsFloat(s.vergi);
            ds.Post();
            netler += s.tutar - s.indirim;
        }
        // The money display format is set before the data set replaces the service's basket, as a
        // load would do.
        ParaBicimiUygula(ds);
        sepetVerisi().SetData(std::move(ds));
        // Totals are worked out explicitly here, because `SetData` alone does not load anything
        // from the server.
        sepet().SepetToplamlariHesapla();
        EXPECT_EQ(toplamlar(), d.beklenen);
        // The footer sums every line, selected or not.
        EXPECT_EQ(grid()->footerText(u"MIKTAR"_s), QString::number(2 * d.satirlar.size()));
        EXPECT_EQ(grid()->footerText(u"NETTUTAR"_s), para(netler));
    }
}

TEST_F(SepetTesti, ShowingTheTabLoadsTheBasketTheChoicesAndTheWarning)
{
    struct Durum
    {
        QString bilgisayar;
        int carino;
        int satirlar;
    };
    // Two dealers whose baskets hold 5 and 3 lines.
    for (const Durum &d : { Durum { u"DEMO-BAYI-1"_s, 1, 5 }, Durum { u"DEMO-BAYI-2"_s, 2, 3 } }) {
        SCOPED_TRACE(d.bilgisayar.toStdString());
        sepetKur(d.bilgisayar);
        // Building the tab loads nothing, so no badge has been written yet.
        EXPECT_TRUE(rozet(SekmeKimligi::Sepet).isEmpty());
        sepetiAc();
        EXPECT_TRUE(mesajlar.texts().isEmpty());
        // The badge reads the line count followed by "=Sepet".
        EXPECT_EQ(rozet(SekmeKimligi::Sepet), QString::number(d.satirlar) + u"=Sepet"_s);
        EXPECT_EQ(grid()->rowCount(), d.satirlar);
        // The VERILISTARIHI footer holds the row count.
        EXPECT_EQ(grid()->footerText(u"VERILISTARIHI"_s), QString::number(d.satirlar));
        EXPECT_EQ(sepetVerisi().FieldByName(u"BIRIMFIYAT"_s)->DisplayFormat(), ParaBicimi);
        EXPECT_EQ(toplamlar(), beklenenToplamlar(*sunucuSepeti(d.carino)));

        // Three delivery modes, with the second (id 2) chosen by default; no cargo type is chosen
        // (-1).
        EXPECT_EQ(siparis().teslimbox()->Count(), 3);
        EXPECT_EQ(siparis().teslimbox()->ItemIndex(), 1);
        EXPECT_EQ(siparis().teslimbox()->ItemText(1), u"Kargo ile Gönderim"_s);
        EXPECT_EQ(siparis().teslimbox()->ItemId(1), 2);
        EXPECT_EQ(siparis().boxkargo()->Count(), 3);
        EXPECT_EQ(siparis().boxkargo()->ItemIndex(), -1);

        const Storage::Database db = veritabani();
        Storage::Statement uyari = db.prepare(u"SELECT VADEUYARI FROM CARILER WHERE CARINO = ?");
        uyari.bind(1, d.carino);
        ASSERT_TRUE(uyari.step());
        // The overdue-warning label shows the customer's VADEUYARI as stored.
        EXPECT_EQ(sepet().lbluyarbakiye()->text(), uyari.columnText(0));
    }
    // The last case's warning is not empty, so for it the comparison above was not between two
    // empty texts.
    EXPECT_FALSE(sepet().lbluyarbakiye()->text().isEmpty());
}

TEST_F(SepetTesti, UserKindRulesReachTheBasketColumns)
{
    struct Durum
    {
        QString bilgisayar;
        int carino;
        bool kalan;
        bool durumSecilebilir;
    };
    // A representative sees KALAN and may customize it; the dealers do not. The third dealer also
    // may not customize DURUM.
    for (const Durum &d : { Durum { u"DEMO-TEMSILCI-1"_s, 1, true, true },
                            Durum { u"DEMO-BAYI-1"_s, 0, false, true },
                            Durum { u"DEMO-BAYI-3"_s, 0, false, false } }) {
        SCOPED_TRACE(d.bilgisayar.toStdString());
        sepetKur(d.bilgisayar, d.carino);
        // The rules are applied to the whole window, using the customer kind from the session.
        KullaniciKurallariniUygula(pencere(), oturumu()->MusteriTipi());
        EXPECT_EQ(grid()->isColumnShown(u"KALAN"_s), d.kalan);
        EXPECT_EQ(grid()->isColumnCustomizable(u"KALAN"_s), d.kalan);
        EXPECT_EQ(grid()->columnCaption(u"KALAN"_s), u"Kalan"_s);
        EXPECT_EQ(grid()->isColumnCustomizable(u"DURUM"_s), d.durumSecilebilir);
        EXPECT_FALSE(grid()->isColumnShown(u"DURUM"_s));
        // SEC is never offered for customizing, whatever the user kind.
        EXPECT_FALSE(grid()->isColumnCustomizable(u"SEC"_s));
    }
}

TEST_F(SepetTesti, DoubleClickTogglesTheMarkInTheSelectColumnAndEditsElsewhere)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    goster();
    sepetiAc();
    int acilan = 0;
    // The quantity window is replaced: it counts its openings, checks that it got the line's
    // stock, and returns nothing, as a cancel would.
    servis().setMiktarPenceresi(
        [&](QWidget *, const ClientDataSet &kaynak, int stokno, MiktarModu mod) {
            ++acilan;
            EXPECT_EQ(mod, MiktarModu::SepetSatiri);
            EXPECT_EQ(kaynak.FieldByName(u"STOKNO"_s)->AsInteger(), stokno);
            return std::optional<MiktarGirisi>();
        });
    ASSERT_TRUE(sepetVerisi().Locate(u"SEC"_s, 1));
    // `RecNo` counts from 1, while grid rows count from 0.
    const int satir = sepetVerisi().RecNo() - 1;
    const int sirano = sepetVerisi().FieldByName(u"SIRANO"_s)->AsInteger();
    const QStringList once = toplamlar();

    // A double click on the Seç cell only flips the mark: no editor opens, both the client and the
    // server hold 0, and the totals follow the server.
    ciftTikla(satir, u"SEC"_s);
    EXPECT_EQ(acilan, 0);
    EXPECT_EQ(sepetVerisi().value(satir, sepetVerisi().FieldByName(u"SEC"_s)->Index()).toInt(), 0);
    EXPECT_EQ(secimler(*sunucuSepeti(1))[sirano], 0);
    EXPECT_EQ(toplamlar(), beklenenToplamlar(*sunucuSepeti(1)));
    EXPECT_NE(toplamlar(), once);

    // Anywhere else, a double click opens the line editor; the cancelled edit leaves the mark as
    // it was.
    ciftTikla(satir, u"BARKOD"_s);
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(secimler(*sunucuSepeti(1))[sirano], 0);

    // "Satır Değiştir" on the "Seç" cell puts the mark back.
    grid()->tableView()->setCurrentIndex(hucre(satir, u"SEC"_s));
    // The "Satır Değiştir" action acts on the current cell, which here is Seç.
    tetikle(u"Deitir1"_s);
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(secimler(*sunucuSepeti(1))[sirano], 1);
    EXPECT_EQ(toplamlar(), once);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(SepetTesti, TheLineEditorSendsQuantityPriceAndRatesAndOnlyStaffSetPriceAndRates)
{
    struct Durum
    {
        const char *ad;
        QString bilgisayar;
        int carino;
        bool fiyatDegisir;
    };
    // Dealers buy at the server's price and rates whatever is sent; representatives set theirs.
    for (const Durum &d : { Durum { "dealer", u"DEMO-BAYI-1"_s, 0, false },
                            Durum { "representative", u"DEMO-TEMSILCI-1"_s, 1, true } }) {
        SCOPED_TRACE(d.ad);
        sepetKur(d.bilgisayar, d.carino);
        sepetiAc();
        // Both cases edit the first line of customer 1's basket, as the server holds it before the
        // change.
        std::unique_ptr<ClientDataSet> once = sunucuSepeti(1);
        once->First();
        const auto alan = [](const ClientDataSet &ds, const QString &ad) {
            return ds.FieldByName(ad)->AsFloat();
        };
        const int sirano = once->FieldByName(u"SIRANO"_s)->AsInteger();
        const double miktar = alan(*once, u"MIKTAR"_s);
        const double fiyat = alan(*once, u"BIRIMFIYAT"_s);
        const QStringList oranlar
            = { u"INDIRIMORANI1"_s, u"INDIRIMORANI2"_s, u"INDIRIMORANI3"_s, u"INDIRIMORANI4"_s };
        std::vector<double> eskiOranlar;
        for (const QString &oran : oranlar)
            eskiOranlar.push_back(alan(*once, oran));

        // The editor asks for two more of the item, a price of 12.34 and four new discount rates.
        servis().setMiktarPenceresi([&](QWidget *, const ClientDataSet &, int, MiktarModu) {
            return std::optional(MiktarGirisi {
                .miktar = miktar + 2, .fiyat = 12.34, .indirim = { 40, 30, 20, 10 } });
        });
        servis().SepetSatiriDuzenle(sirano);
        ASSERT_TRUE(BackgroundTask::waitForIdle());

        std::unique_ptr<ClientDataSet> sonra = sunucuSepeti(1);
        ASSERT_TRUE(sonra->Locate(u"SIRANO"_s, sirano));
        EXPECT_EQ(alan(*sonra, u"MIKTAR"_s), miktar + 2);
        // A dealer's price and rates stay as the server had them; a representative's are taken as
        // sent.
        EXPECT_EQ(alan(*sonra, u"BIRIMFIYAT"_s), d.fiyatDegisir ? 12.34 : fiyat);
        const double yeniOranlar[] = { 40, 30, 20, 10 };
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(alan(*sonra, oranlar[i]),
                      d.fiyatDegisir ? yeniOranlar[i] : eskiOranlar[std::size_t(i)])
                << i;
        }
        // The grid shows the reloaded line.
        ASSERT_TRUE(sepetVerisi().Locate(u"SIRANO"_s, sirano));
        // The client's copy has been reloaded and carries the new quantity.
        EXPECT_EQ(sepetVerisi().FieldByName(u"MIKTAR"_s)->AsInteger(), int(miktar) + 2);
        EXPECT_TRUE(mesajlar.texts().isEmpty());
        // The tab's connection is closed again once the edit has finished.
        EXPECT_FALSE(m_duzenek->bagc().Connected());
    }
}

TEST_F(SepetTesti, ALineChangeThatFailsIsShownAndChangesNothing)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    sepetVerisi().First();
    const int sirano = sepetVerisi().FieldByName(u"SIRANO"_s)->AsInteger();
    const int miktar = sepetVerisi().FieldByName(u"MIKTAR"_s)->AsInteger();
    // Captured by reference, so the second edit sends 3 instead of 0.
    double yeniMiktar = 0;
    servis().setMiktarPenceresi([&](QWidget *, const ClientDataSet &, int, MiktarModu) {
        return std::optional(MiktarGirisi { .miktar = yeniMiktar, .fiyat = 1 });
    });

    // The server refuses a quantity of 0: its reason is shown, not thrown at the user.
    servis().SepetSatiriDuzenle(sirano);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_EQ(mesajlar.count(), 1);
    EXPECT_EQ(mesajlar.shown().front().type, mtError);
    EXPECT_TRUE(mesajlar.texts().front().contains(u"Miktar"_s))
        << mesajlar.texts().front().toStdString();

    // Without a connection: the connect routine's message and nothing else.
    mesajlar.clear();
    yeniMiktar = 3;
    // Once the server is stopped, the next edit cannot connect.
    m_sunucu->stop();
    servis().SepetSatiriDuzenle(sirano);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(mesajlar.texts(), QStringList { baglantiHatasi });

    const Storage::Database db = veritabani();
    Storage::Statement sunucuda = db.prepare(u"SELECT MIKTAR FROM SEPET WHERE SIRANO = ?");
    sunucuda.bind(1, sirano);
    ASSERT_TRUE(sunucuda.step());
    // Neither failure changed the stored quantity, and the client still holds all 5 lines.
    EXPECT_EQ(sunucuda.columnInt(0), miktar);
    EXPECT_EQ(sepetVerisi().RecordCount(), 5);
}

// The server answers SepetGuncelle2 with something other than 1: nothing was changed. The user
// hears so, and the basket shows what the server holds.
TEST_F(SepetTesti, ALineChangeTheServerDoesNotTakeIsReported)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    sepetVerisi().First();
    const int sirano = sepetVerisi().FieldByName(u"SIRANO"_s)->AsInteger();
    const int miktar = sepetVerisi().FieldByName(u"MIKTAR"_s)->AsInteger();
    servis().setMiktarPenceresi([&](QWidget *, const ClientDataSet &, int, MiktarModu) {
        return std::optional(MiktarGirisi { .miktar = double(miktar + 1), .fiyat = 1 });
    });
    // Only SepetGuncelle2 is answered here (with 0); returning false lets every other method reach
    // the server.
    sunucuYerineCevapla([](MethodCall &call) {
        if (call.method().method != Method::SepetGuncelle2)
            return false;
        call.setResult(qint32(0));
        return true;
    });
    // SepetVer2 calls are counted before the edit, so that exactly one reload can be checked
    // afterwards.
    const int yuklemeler = int(cagrilar().count(u"SepetVer2"_s));
    servis().SepetSatiriDuzenle(sirano);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // The handler is removed so later calls reach the server as usual.
    sunucuYerineCevapla({});
    ASSERT_EQ(mesajlar.count(), 1);
    EXPECT_EQ(mesajlar.shown().front().type, mtWarning);
    EXPECT_TRUE(mesajlar.texts().front().startsWith(u"Satır değiştirilemedi"_s))
        << mesajlar.texts().front().toStdString();
    EXPECT_EQ(cagrilar().count(u"SepetVer2"_s), yuklemeler + 1);
    ASSERT_TRUE(sepetVerisi().Locate(u"SIRANO"_s, sirano));
    // The reload shows the quantity the server still holds.
    EXPECT_EQ(sepetVerisi().FieldByName(u"MIKTAR"_s)->AsInteger(), miktar);
}

// While a mark goes to a slow server the basket takes no input: a second key aimed at it is
// dropped, not replayed when the call ends, and the rest of the window stays usable.
TEST_F(SepetTesti, ActionsOnASlowServerHoldTheBasketOnlyAndDropWhatIsTypedAtIt)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    goster();
    // The window must be active for key clicks to reach the widget that has focus.
    QApplication::setActiveWindow(&pencere());
    sepetiAc();
    grid()->setCurrentRow(0);
    grid()->tableView()->setFocus();
    const int sirano = grid()->cellValue(0, u"SIRANO"_s).toInt();
    const int once = grid()->cellValue(0, u"SEC"_s).toInt();
    auto *animasyon = pencere().findChild<GifAnimator *>(u"gifsepet"_s);

    FaultSettings yavas;
    // Every server call is delayed by 400 ms, long enough to type and click while the mark is
    // being sent.
    yavas.delayMs = 400;
    m_sunucu->setFaults(yavas);
    // Space marks or unmarks the current line, and the basket is disabled while the call runs.
    QTest::keyClick(grid()->tableView(), Qt::Key_Space);
    EXPECT_FALSE(sepet().isEnabled());
    EXPECT_TRUE(animasyon->isVisibleTo(&pencere()));
    // Typed while the call runs: at the basket, and into the search box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::mouseDClick(grid()->tableView()->viewport(), Qt::LeftButton, {},
                       grid()->tableView()->visualRect(hucre(0, u"SEC"_s)).center());
    QLineEdit *araedit = m_duzenek->cubuk->araedit();
    EXPECT_TRUE(araedit->isEnabled());
    QTest::mouseClick(araedit, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), u"fren"_s);
    // The search box takes the typed text in capitals.
    EXPECT_EQ(araedit->text(), u"FREN"_s);

    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});
    EXPECT_TRUE(sepet().isEnabled());
    EXPECT_FALSE(animasyon->isVisibleTo(&pencere()));
    // Three attempts to flip the mark, but only the first ran, so the mark is the opposite of
    // `once`.
    EXPECT_EQ(grid()->cellValue(0, u"SEC"_s).toInt(), 1 - once) << "one mark, not three";
    EXPECT_EQ(secimler(*sunucuSepeti(1))[sirano], 1 - once);
    EXPECT_EQ(QApplication::focusWidget(), araedit) << "the user went on in the search box";
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(SepetTesti, DeletingALineAsksFirst)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    grid()->setCurrentRow(1);
    const int sirano = sepetVerisi().FieldByName(u"SIRANO"_s)->AsInteger();

    // The confirmation is answered with No.
    mesajlar.answer({ mrNo });
    tetikle(u"SatrSil1"_s);
    ASSERT_EQ(mesajlar.count(), 1);
    const MessageRequest soru = mesajlar.shown().front();
    EXPECT_EQ(soru.text, u"Satırı silmek istiyor musunuz "_s);
    EXPECT_EQ(soru.type, mtConfirmation);
    // A Yes/No question whose default is No, so a stray Enter keeps the line.
    EXPECT_EQ(soru.buttons, buttonSet({ mbYes, mbNo }));
    EXPECT_EQ(soru.defaultButton, mbNo);
    EXPECT_EQ(sunucuSepeti(1)->RecordCount(), 5);

    mesajlar.clear();
    mesajlar.answer({ mrYes });
    tetikle(u"SatrSil1"_s);
    EXPECT_EQ(mesajlar.texts(),
              QStringList({ u"Satırı silmek istiyor musunuz "_s, u"Satır silindi !"_s }));
    EXPECT_EQ(mesajlar.shown().back().type, mtInformation);
    std::unique_ptr<ClientDataSet> sonra = sunucuSepeti(1);
    EXPECT_EQ(sonra->RecordCount(), 4);
    EXPECT_FALSE(sonra->Locate(u"SIRANO"_s, sirano));
    EXPECT_EQ(grid()->rowCount(), 4);
    // The badge follows the new count after the reload.
    EXPECT_EQ(rozet(SekmeKimligi::Sepet), u"4=Sepet"_s);
}

TEST_F(SepetTesti, DeletingEverythingAsksOnlyWhenThereIsSomethingToDelete)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    // The basket was never loaded: nothing is asked.
    tetikle(u"HepsiniSil1"_s);
    EXPECT_TRUE(mesajlar.texts().isEmpty());

    sepetiAc();
    mesajlar.answer({ mrNo });
    tetikle(u"HepsiniSil1"_s);
    EXPECT_EQ(mesajlar.texts(), QStringList { u"Tüm Sepeti Silmek İstiyor musunuz "_s });
    EXPECT_EQ(mesajlar.shown().front().defaultButton, mbNo);
    EXPECT_EQ(sunucuSepeti(1)->RecordCount(), 5);

    mesajlar.clear();
    mesajlar.answer({ mrYes });
    tetikle(u"HepsiniSil1"_s);
    EXPECT_EQ(mesajlar.texts(),
              QStringList({ u"Tüm Sepeti Silmek İstiyor musunuz "_s, u"Sepet Silindi !"_s }));
    // After deleting everything, the server holds nothing, the badge reads 0 and every total is
    // zero.
    EXPECT_EQ(sunucuSepeti(1)->RecordCount(), 0);
    EXPECT_EQ(rozet(SekmeKimligi::Sepet), u"0=Sepet"_s);
    EXPECT_EQ(toplamlar(), QStringList(5, u"0,00"_s));

    // An empty basket asks nothing.
    mesajlar.clear();
    tetikle(u"HepsiniSil1"_s);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(SepetTesti, SelectAllAndNoneReachTheServer)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    auto *tumunuSec = pencere().findChild<QPushButton *>(u"Button4"_s);
    auto *secimleriKaldir = pencere().findChild<QPushButton *>(u"Button5"_s);
    // The first pass clears every mark with Button5, the second sets them all with Button4; each
    // time the server and the client must agree and the totals must follow.
    for (const int secim : { 0, 1 }) {
        SCOPED_TRACE(secim);
        tikla(secim == 1 ? tumunuSec : secimleriKaldir);
        for (const auto &[sirano, sec] : secimler(*sunucuSepeti(1)))
            EXPECT_EQ(sec, secim) << sirano;
        for (const auto &[sirano, sec] : secimler(sepetVerisi()))
            EXPECT_EQ(sec, secim) << sirano;
        EXPECT_EQ(toplamlar(), beklenenToplamlar(sepetVerisi()));
    }
    // After select-all the totals are not zero, so the basket has something to add up.
    EXPECT_NE(toplamlar(), QStringList(5, u"0,00"_s));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(SepetTesti, MarksThatCannotBeSentStayAsTheyWere)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    goster();
    sepetiAc();
    const std::map<int, int> once = secimler(sepetVerisi());
    const QStringList onceToplamlar = toplamlar();
    // From here on, every call fails to connect.
    m_sunucu->stop();

    ciftTikla(0, u"SEC"_s);
    EXPECT_EQ(mesajlar.texts(), QStringList { baglantiHatasi });
    // The failed mark is not applied to the client's copy, and the totals stay as they were.
    EXPECT_EQ(secimler(sepetVerisi()), once);
    EXPECT_EQ(toplamlar(), onceToplamlar);

    // Select-none stops at the first line that cannot be sent: one failed connection, one word.
    mesajlar.clear();
    // `beklemeler` counts the fixture's waits from zero, so the count below covers select-none
    // alone.
    beklemeler = 0;
    tikla(pencere().findChild<QPushButton *>(u"Button5"_s));
    EXPECT_EQ(mesajlar.texts(), QStringList { baglantiHatasi });
    EXPECT_EQ(beklemeler, 11);
    EXPECT_EQ(secimler(sepetVerisi()), once);
    EXPECT_EQ(toplamlar(), onceToplamlar);
}

TEST_F(SepetTesti, AReloadThatFailsKeepsWhatTheGridShowed)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    const QStringList onceToplamlar = toplamlar();
    m_sunucu->stop();
    bool okundu = true;
    // The callback receives whether the reload succeeded.
    servis().SepetiYenile([&](bool sonuc) { okundu = sonuc; });
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_FALSE(okundu);
    EXPECT_EQ(mesajlar.texts(), QStringList { baglantiHatasi });
    // The grid, the badge and the totals still show the last successful load.
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_EQ(rozet(SekmeKimligi::Sepet), u"5=Sepet"_s);
    EXPECT_EQ(toplamlar(), onceToplamlar);
}

TEST_F(SepetTesti, OrderChecksComeInOrder)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    goster();
    pencere().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere()));
    int sorulan = 0;
    // Counts every opening of the confirmation dialog and rejects it; the checks must stop each
    // attempt before the dialog opens.
    dialoglar.every<TONAYSIP>([&](TONAYSIP &) {
        ++sorulan;
        return int(QDialog::Rejected);
    });
    const int siparisler = siparisSayisi(1);
    struct Adim
    {
        const char *ad;
        std::function<void()> hazirla;
        QString uyari;
    };
    // The steps build on each other in order: each one prepares only what the previous warning
    // asked for, so the next check in line is reached.
    const Adim adimlar[] = {
        { "basket never loaded", [] {}, u"Gönderilecek Parça Yok "_s },
        { "lines but none selected",
          [&] {
              sepetiAc();
              tikla(pencere().findChild<QPushButton *>(u"Button5"_s));
          },
          u"Gönderilecek Parça Yok "_s },
        { "no delivery mode",
          [&] {
              tikla(pencere().findChild<QPushButton *>(u"Button4"_s));
              // Select-all first, so that the delivery check is reached; index -1 leaves no
              // delivery mode chosen.
              siparis().teslimbox()->SetItemIndex(-1);
          },
          u"Lütfen Teslim Durumu Seçiniz !"_s },
        { "no cargo type", [&] { siparis().teslimbox()->SetItemIndex(0); },
          u"Lütfen Kargo Türünü Seçiniz !"_s },
        { "blank company", [&] { tikla(siparis().boxkargo()->Dugme(0)); },
          u"Lütfen Kargo  Seçiniz !"_s },
    };
    for (const Adim &a : adimlar) {
        SCOPED_TRACE(a.ad);
        a.hazirla();
        mesajlar.clear();
        tikla(siparis().Button1());
        ASSERT_EQ(mesajlar.texts(), QStringList { a.uyari });
        EXPECT_EQ(mesajlar.shown().front().type, mtWarning);
    }
    // After the last warning, focus is on the company box.
    EXPECT_TRUE(siparis().kargocombo()->hasFocus());
    // Enter in the company box is "Gönder", the form's default button.
    mesajlar.clear();
    QTest::keyClick(siparis().kargocombo(), Qt::Key_Return);
    EXPECT_EQ(mesajlar.texts(), QStringList { u"Lütfen Kargo  Seçiniz !"_s });
    // No confirmation was asked and no order was written.
    EXPECT_EQ(sorulan, 0);
    EXPECT_EQ(siparisSayisi(1), siparisler);
}

TEST_F(SepetTesti, OneCompanyIsTakenAtOnceSeveralLeaveTheBlank)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    // Reads the cargo companies of one type over a separate connection, keeping the third column
    // of each row.
    const auto notlar = [this](int tur) {
        auto b = baglanti();
        TServerMethods1Client proxy(b->DBXConnection());
        DbxReader *satirlar = proxy.KargolarVer(tur);
        QStringList n;
        while (satirlar->Next())
            n << satirlar->Value(2).toString();
        return n;
    };
    QComboBox *firmalar = siparis().kargocombo();

    // This type has a single company: the box holds it after a blank entry and selects it at once,
    // showing its note.
    tikla(siparis().boxkargo()->Dugme(1));
    EXPECT_EQ(firmalar->count(), 2);
    EXPECT_EQ(firmalar->currentIndex(), 1);
    EXPECT_EQ(firmalar->currentText(), u"Anka Kargo"_s);
    EXPECT_EQ(siparis().uyarikargo()->text(), notlar(2).front());

    // This type has several companies: the blank entry is selected and no note is shown.
    tikla(siparis().boxkargo()->Dugme(0));
    EXPECT_EQ(firmalar->count(), 4);
    EXPECT_EQ(firmalar->currentIndex(), 0);
    EXPECT_EQ(firmalar->itemText(0), u" "_s);
    EXPECT_TRUE(siparis().uyarikargo()->text().isEmpty());

    // Index 2 is the second company of type 1, because the blank entry takes index 0.
    firmalar->setCurrentIndex(2);
    EXPECT_EQ(siparis().uyarikargo()->text(), notlar(1).at(1));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(SepetTesti, TheConfirmationSumsTheOrderUpAndNoSendsNothing)
{
    sepetKur(u"DEMO-BAYI-2"_s);
    sepetiAc();
    const int siparisler = siparisSayisi(2);
    siparis().aciklamagir()->setPlainText(u"Öğleden sonra alınacak."_s);
    tikla(siparis().boxkargo()->Dugme(0));
    siparis().kargocombo()->setCurrentIndex(2);
    QStringList ozet;
    QString uyari;
    // The summary lines and the warning are read from the dialog, which is then rejected.
    dialoglar.every<TONAYSIP>([&](TONAYSIP &onay) {
        ozet = onay.Label2()->text().split(u'\n');
        uyari = onay.Label3()->text();
        return int(QDialog::Rejected);
    });
    tikla(siparis().Button1());

    const QString tutar = siparis().geneltoplaml()->text();
    // The amount contains a '.', so it must be at least 1.000,00; the summary must carry it with
    // that grouping.
    EXPECT_TRUE(tutar.contains(u'.')) << tutar.toStdString();
    EXPECT_EQ(ozet,
              QStringList({
                  u"Kullanıcı: "_s + oturumu()->ADI(),
                  u"Cari     : "_s + oturumu()->CariAdi(),
                  u"Teslim   : Kargo ile Gönderim"_s,
                  u"Kargo    : Alıcı Ödemeli"_s,
                  u"Tutar    : "_s + tutar,
                  u"Kargo    : Çınar Kargo"_s,
                  u"Açıklama : Öğleden sonra alınacak."_s,
              }));
    EXPECT_FALSE(uyari.isEmpty());
    // The dialog repeats the basket's overdue warning.
    EXPECT_EQ(uyari, sepet().lbluyarbakiye()->text());

    // "Hayır": nothing sent, nothing changed.
    EXPECT_TRUE(mesajlar.texts().isEmpty());
    EXPECT_EQ(siparisSayisi(2), siparisler);
    EXPECT_EQ(sunucuSepeti(2)->RecordCount(), 3);
    EXPECT_EQ(siparis().aciklamagir()->toPlainText(), u"Öğleden sonra alınacak."_s);
}

TEST_F(SepetTesti, ASuccessfulOrderTakesTheSelectedLinesOnly)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    std::set<int> secilmeyenler;
    int secilenler = 0;
    for (const auto &[sirano, sec] : secimler(*sunucuSepeti(1))) {
        if (sec == 1)
            ++secilenler;
        else
            secilmeyenler.insert(sirano);
    }
    // Three of the five lines are marked before the order is sent.
    ASSERT_EQ(secilenler, 3);
    siparis().aciklamagir()->setPlainText(u"Acil\nGönderim"_s);
    tikla(siparis().boxkargo()->Dugme(1));
    dialoglar.every<TONAYSIP>([](TONAYSIP &) { return int(QDialog::Accepted); });
    tikla(siparis().Button1());

    EXPECT_EQ(mesajlar.texts(), QStringList { siparisGonderildi(1) });
    EXPECT_EQ(mesajlar.shown().front().type, mtInformation);
    std::set<int> kalanlar;
    for (const auto &[sirano, sec] : secimler(*sunucuSepeti(1)))
        kalanlar.insert(sirano);
    EXPECT_EQ(kalanlar, secilmeyenler);
    // Only the two unmarked lines remain on the server and in the grid, and the totals of the
    // marked lines drop to zero.
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(rozet(SekmeKimligi::Sepet), u"2=Sepet"_s);
    EXPECT_EQ(toplamlar(), QStringList(5, u"0,00"_s));
    // The description is cleared after sending.
    EXPECT_TRUE(siparis().aciklamagir()->toPlainText().isEmpty());
    // The choices stay for the next order.
    EXPECT_EQ(siparis().teslimbox()->ItemIndex(), 1);
    EXPECT_EQ(siparis().boxkargo()->ItemIndex(), 1);
    EXPECT_EQ(siparis().kargocombo()->currentText(), u"Anka Kargo"_s);

    const Storage::Database db = veritabani();
    Storage::Statement son
        = db.prepare(u"SELECT O.TESLIMID, O.KARGOID, F.ADI, F.KARGOID, O.ACIKLAMA, O.VERENIDNO, "
                     u"(SELECT count(*) FROM SIPARISSATIRLARI L WHERE L.SIPARISNO = O.IDNO) "
                     u"FROM SIPARISLER O JOIN KARGOFIRMALARI F ON F.SIRANO = O.KARGOFIRMANO "
                     u"WHERE O.CARINO = 1 ORDER BY O.IDNO DESC LIMIT 1");
    ASSERT_TRUE(son.step());
    EXPECT_EQ(son.columnInt(0), 2);
    EXPECT_EQ(son.columnInt(1), 2);
    EXPECT_EQ(son.columnText(2), u"Anka Kargo"_s);
    EXPECT_EQ(son.columnInt(3), 2);
    // The line break of the description is stored as CR LF.
    EXPECT_EQ(son.columnText(4), u"Acil\r\nGönderim"_s);
    // The order records the session's user as the one who placed it.
    EXPECT_EQ(son.columnInt(5), oturumu()->Sirano());
    // The order holds exactly the three marked lines.
    EXPECT_EQ(son.columnInt(6), 3);
}

TEST_F(SepetTesti, AFailedOrderKeepsTheBasketAndTheMessage)
{
    struct Durum
    {
        const char *ad;
        std::function<void()> onaydaOlan;
        QStringList mesajlar;
    };
    // Both cases break the order while the confirmation is open, so the checks before it pass.
    const Durum durumlar[] = {
        // The server answers false when it finds no selected line.
        { "the lines were deselected elsewhere",
          [this] {
              auto b = baglanti();
              TServerMethods1Client proxy(b->DBXConnection());
              // Every line is unmarked directly on the server, behind the tab's back.
              for (const auto &[sirano, sec] : secimler(*sunucuSepeti(1)))
                  proxy.SepetSecimGuncelle(sirano, 0);
          },
          { u"Sipariş Göndermede Hata"_s } },
        { "the server is gone",
          [this] { m_sunucu->stop(); },
          { u"Sipariş Göndermede Hata\n"_s + baglantiHatasi } },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        sepetKur(u"DEMO-BAYI-1"_s);
        sepetiAc();
        // Every line is marked first, so the order has lines to send.
        tikla(pencere().findChild<QPushButton *>(u"Button4"_s));
        mesajlar.clear();
        const int siparisler = siparisSayisi(1);
        siparis().aciklamagir()->setPlainText(u"Mesaj"_s);
        tikla(siparis().boxkargo()->Dugme(1));
        dialoglar.every<TONAYSIP>([&](TONAYSIP &) {
            d.onaydaOlan();
            return int(QDialog::Accepted);
        });
        tikla(siparis().Button1());
        EXPECT_EQ(mesajlar.texts(), d.mesajlar);
        EXPECT_EQ(mesajlar.shown().back().type, mtError);
        EXPECT_EQ(siparis().aciklamagir()->toPlainText(), u"Mesaj"_s);
        // The client keeps all 5 lines and the description, and no order is written.
        EXPECT_EQ(sepetVerisi().RecordCount(), 5);
        EXPECT_EQ(siparisSayisi(1), siparisler);
    }
}

TEST_F(SepetTesti, ExcelKaydetWritesTheBasketGrid)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    sepetiAc();
    QPushButton *excel = siparis().Button2();
    EXPECT_EQ(excel->text(), u"Excel Kaydet"_s);

    // An empty file name stands for a cancelled save dialog.
    dialoglar.nextFileName(QString());
    tikla(excel); // cancelled
    EXPECT_EQ(dialoglar.fileQuestions(), QStringList { u"Excel Kaydet"_s });
    // The cancelled save wrote no .xls file to the folder.
    EXPECT_TRUE(QDir(m_klasor.path()).entryList({ u"*.xls"_s }).isEmpty());

    const QString yol = m_klasor.filePath(u"sepet.xls"_s);
    dialoglar.nextFileName(yol);
    tikla(excel);
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    // A compound document, as every .xls is.
    EXPECT_EQ(dosya.read(4), QByteArray("\xD0\xCF\x11\xE0", 4));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(SepetTesti, ColumnLayoutFollowsTheScreenWidth)
{
    sepetKur(u"DEMO-BAYI-1"_s);
    goster();
    sepetiAc();
    const auto genislik = [this](const QString &alan) {
        return grid()->columnWidth(alan);
    };
    // Wide: widths by weight, but amounts and dates whole; the room comes from the text columns.
    sepet().KolonlariDuzenle(1153);
    // At this width the Seç column gives the unit width that the other columns are measured
    // against.
    const int birim = genislik(u"SEC"_s);
    EXPECT_GT(birim, 20);
    EXPECT_EQ(genislik(u"DEPOBIRDURUM"_s), birim);
    EXPECT_GT(genislik(u"BARKOD"_s), birim);
    EXPECT_LE(genislik(u"BARKOD"_s), 2 * birim);
    EXPECT_LE(genislik(u"STOKADI"_s), 3 * birim);
    // No cell is cut at this width.
    EXPECT_TRUE(grid()->cutCells().empty());

    sepet().KolonlariDuzenle(1152);
    // One pixel narrower, BARKOD and STOKADI no longer keep both their ratios to MIKTAR, so a
    // different layout takes over below 1153.
    EXPECT_FALSE(genislik(u"BARKOD"_s) == 2 * genislik(u"MIKTAR"_s)
                 && genislik(u"STOKADI"_s) == 3 * genislik(u"MIKTAR"_s));
}

TEST_F(SepetTesti, AWarningArrivingAfterTheWindowIsGoneIsDropped)
{
    sepetKur(u"DEMO-BAYI-2"_s);
    m_sunucu->stop();
    std::atomic<bool> basladi = false;
    std::atomic<bool> birak = false;
    // The pause blocks the background call until `birak` is set, and `basladi` tells the test that
    // the call has reached it.
    m_duzenek->setBekleme([&](int) {
        basladi = true;
        while (!birak)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    sepet().CariBakiyeUyariBak();
    // Waits up to about 5 seconds for the background call to start.
    for (int i = 0; i < 5000 && !basladi; ++i)
        QTest::qWait(1);
    ASSERT_TRUE(basladi.load());
    // The whole arrangement, with its window, is destroyed while the call is still held.
    m_duzenek.reset();
    // Released only after destruction, so the warning arrives with no window left.
    birak = true;
    EXPECT_TRUE(BackgroundTask::waitForIdle());
    // The late warning must be dropped without showing any message.
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

} // namespace
