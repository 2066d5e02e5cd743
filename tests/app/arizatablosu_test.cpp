#include "app/cariekstre.h"
#include "app/onaysip.h"
#include "app/oncekisiparisler.h"
#include "app/sepetsekmesi.h"
#include "app/sepetservisi.h"
#include "app/siparisformu.h"
#include "app/stoklistesi.h"
#include "common/parabicimi.h"
#include "common/sepettoplamlari.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "tests/app/anapencere.h"
#include "tests/support/wirerelay.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

// The server's faults, one row each: a user action, what goes wrong on the server or the network
// while it runs, the one message the user must see, and what must hold afterwards. After every
// row the program still takes input, the basket shows what the server's database holds, and once
// the fault has ended the same action succeeds without applying anything twice.

namespace {

const QString baglantiHatasi = u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;
const QString okunamadi = u"Sunucudan gelen yanıt okunamadı. Lütfen tekrar deneyin."_s;
const QString reddetti(const char *yontem)
{
    return QString::fromLatin1(yontem) + u" bilerek hata verdi"_s;
}

enum class Eylem {
    Ara, // a new search in the stock list
    Ekle, // a stock from the list into the basket, through the quantity window
    SepetiAc, // showing the basket tab reads the basket
    SatirDegistir, // a basket line's quantity
    SatirSil,
    HepsiniSil,
    Isaretle, // one line's mark
    HepsiniSec, // "Hepsini Seç"
    Gonder, // the order
    KargoTuru, // a cargo type loads its companies
};

enum class Sunucu { Calisiyor, Durdu };

// An answer lost on the wire: the call rides a connection an earlier call of the same action
// opened, the server carries it out, and the connection closes before any byte of the answer.
struct KayipYanit
{
    const char *yontem = nullptr; // none: nothing is lost
    int atla = 0; // calls of the method that pass before the one whose answer is lost
    int teldeKez = 0; // calls of the method the action may put on the wire
};

struct Satir
{
    const char *ad;
    Eylem eylem;
    FaultSettings ariza;
    QString mesaj; // the one message of the failure; empty: none
    Sunucu sunucu = Sunucu::Calisiyor; // Durdu: the server is stopped during the action
    KayipYanit kayip = {};
};

void PrintTo(const Satir &satir, std::ostream *os)
{
    *os << satir.ad;
}

FaultSettings baglantiYok()
{
    FaultSettings f;
    f.refuseConnections = true;
    return f;
}

FaultSettings kesik()
{
    FaultSettings f;
    f.cutResponses = true;
    return f;
}

FaultSettings bozuk()
{
    FaultSettings f;
    f.malformedJson = true;
    return f;
}

FaultSettings yavas()
{
    FaultSettings f;
    f.delayMs = 300;
    return f;
}

// The server carries the call out, then its answer is cut.
FaultSettings kesilir(const char *yontem)
{
    FaultSettings f;
    f.cutMethods = { QString::fromLatin1(yontem) };
    return f;
}

// The server refuses the call with a reason.
FaultSettings reddeder(const char *yontem)
{
    FaultSettings f;
    f.failingMethods = { QString::fromLatin1(yontem) };
    return f;
}

const Satir arizalar[] = {
    { "SearchWithoutConnection", Eylem::Ara, baglantiYok(), baglantiHatasi },
    { "SearchAnswerCut", Eylem::Ara, kesik(), baglantiHatasi },
    { "SearchAnswerNotJson", Eylem::Ara, bozuk(), okunamadi },
    { "SearchRefused", Eylem::Ara, reddeder("StokAraGetirLortax"), reddetti("StokAraGetirLortax") },
    { "SearchSlowServer", Eylem::Ara, yavas(), {} },
    { "SearchServerStopped", Eylem::Ara, {}, baglantiHatasi, Sunucu::Durdu },
    { "AddAnswerCut", Eylem::Ekle, kesilir("SepetEkle2"), baglantiHatasi },
    { "AddRefused", Eylem::Ekle, reddeder("SepetEkle2"), reddetti("SepetEkle2") },
    { "AddWithoutConnection", Eylem::Ekle, baglantiYok(), baglantiHatasi },
    { "BasketLoadRefused", Eylem::SepetiAc, reddeder("SepetVer2"), reddetti("SepetVer2") },
    { "BasketLoadNotJson", Eylem::SepetiAc, bozuk(), okunamadi },
    { "BasketLoadServerStopped", Eylem::SepetiAc, {}, baglantiHatasi, Sunucu::Durdu },
    { "LineChangeAnswerCut", Eylem::SatirDegistir, kesilir("SepetGuncelle2"), baglantiHatasi },
    { "LineChangeRefused", Eylem::SatirDegistir, reddeder("SepetGuncelle2"),
      reddetti("SepetGuncelle2") },
    { "LineChangeSlowServer", Eylem::SatirDegistir, yavas(), {} },
    { "DeleteAnswerCut", Eylem::SatirSil, kesilir("SepetSatirSil"), baglantiHatasi },
    { "DeleteRefused", Eylem::SatirSil, reddeder("SepetSatirSil"), reddetti("SepetSatirSil") },
    { "DeleteAllAnswerCut", Eylem::HepsiniSil, kesilir("SepetHepsiniSil"), baglantiHatasi },
    { "MarkAnswerCut", Eylem::Isaretle, kesilir("SepetSecimGuncelle"), baglantiHatasi },
    { "MarkRefused", Eylem::Isaretle, reddeder("SepetSecimGuncelle"),
      reddetti("SepetSecimGuncelle") },
    { "MarkAllAnswersCut", Eylem::HepsiniSec, kesik(), baglantiHatasi },
    { "OrderAnswerCut", Eylem::Gonder, kesilir("SiparisKaydet"),
      u"Siparişiniz Gönderildi !\nSipariş No: %1"_s },
    { "OrderRefused", Eylem::Gonder, reddeder("SiparisKaydet"),
      u"Sipariş Göndermede Hata\n"_s + reddetti("SiparisKaydet") },
    { "OrderWithoutConnection", Eylem::Gonder, baglantiYok(),
      u"Sipariş Göndermede Hata\n"_s + baglantiHatasi },
    { "OrderAnswersNotJson", Eylem::Gonder, bozuk(), u"Sipariş Göndermede Hata\n"_s + okunamadi },
    { "OrderAnswerLostOnAReusedConnection",
      Eylem::Gonder,
      {},
      u"Siparişiniz Gönderildi !\nSipariş No: %1"_s,
      Sunucu::Calisiyor,
      { "SiparisKaydet", 0, 1 } },
    { "MarkAllSecondAnswerLostOnAReusedConnection",
      Eylem::HepsiniSec,
      {},
      baglantiHatasi,
      Sunucu::Calisiyor,
      { "SepetSecimGuncelle", 1, 2 } },
    { "CargoCompaniesRefused", Eylem::KargoTuru, reddeder("KargolarVer"), reddetti("KargolarVer") },
};

class ArizaTablosu : public AnaPencereTesti, public ::testing::WithParamInterface<Satir>
{
protected:
    void SetUp() override
    {
        AnaPencereTesti::SetUp();
        SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
        m_liste = &d.kur<StokListesi>(SekmeKimligi::StokListesi);
        m_sepet = &d.kur<SepetSekmesi>(SekmeKimligi::Sepet);
        d.sepet->setMiktarPenceresi([this](QWidget *, const ClientDataSet &, int, MiktarModu) {
            return std::optional(MiktarGirisi { .miktar = m_miktar, .fiyat = 1 });
        });
        dialoglar.every<TONAYSIP>([](TONAYSIP &) { return int(QDialog::Accepted); });
        d.pencere.show();

        // A search done and the basket read, as a dealer has them before the action.
        d.cubuk->araedit()->setText(u"FREN"_s);
        m_liste->araeditEnter();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        d.etkinlestir(SekmeKimligi::Sepet);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        siparis().boxkargo()->Dugme(1)->click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        ASSERT_EQ(sepet().RecordCount(), 5);
        ASSERT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
    }

    ClientDataSet &sepet() const { return m_duzenek->sepet->sepet(); }
    SiparisFormu &siparis() const { return *m_sepet->siparisFormu(); }
    QString rozet(SekmeKimligi sekme) const
    {
        const auto yer = m_duzenek->rozetler.find(sekme);
        return yer == m_duzenek->rozetler.end() ? QString() : yer->second;
    }

    int sayi(const QString &sorgu) const
    {
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(sorgu);
        EXPECT_TRUE(s.step()) << sorgu.toStdString();
        return s.columnInt(0);
    }

    // The first stock of the list that has no line in the basket.
    int sepetteOlmayanSatir() const
    {
        GridView &stoklar = *m_liste->grid();
        for (int satir = 0; satir < stoklar.rowCount(); ++satir) {
            if (!m_duzenek->sepet->SepettekiSatir(
                    stoklar.cellValue(satir, u"STOK_STOKNO"_s).toInt()))
                return satir;
        }
        return -1;
    }

    // Everything one action needs to know beforehand, and what it changed afterwards.
    struct Once
    {
        int stokSatiri = -1;
        int stokno = 0;
        int sirano = 0; // the basket line acted on
        int sec = 0; // its mark as the grid showed it
        int satirSayisi = 0; // basket lines in the database
        int siparisler = 0;
        int aramaSatirlari = 0;
        QString aramaRozeti;
    };

    Once hazirla()
    {
        Once o;
        o.satirSayisi = sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s);
        o.siparisler = sayi(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s);
        o.aramaSatirlari = m_liste->grid()->rowCount();
        o.aramaRozeti = rozet(SekmeKimligi::StokListesi);
        GridView &satirlar = *m_sepet->grid();
        if (satirlar.rowCount() > 0) {
            satirlar.setCurrentRow(0);
            o.sirano = satirlar.cellValue(0, u"SIRANO"_s).toInt();
            o.sec = satirlar.cellValue(0, u"SEC"_s).toInt();
        }
        o.stokSatiri = sepetteOlmayanSatir();
        if (o.stokSatiri >= 0) {
            o.stokno = m_liste->grid()->cellValue(o.stokSatiri, u"STOK_STOKNO"_s).toInt();
            m_liste->grid()->setCurrentRow(o.stokSatiri);
        }
        return o;
    }

    void yap(Eylem eylem, const Once &o)
    {
        switch (eylem) {
        case Eylem::Ara:
            m_duzenek->cubuk->araedit()->setText(u"FILTRE"_s);
            m_liste->araeditEnter();
            break;
        case Eylem::Ekle:
            m_miktar = 2;
            m_liste->grid()->setCurrentRow(o.stokSatiri);
            m_liste->SepeteEkle();
            break;
        case Eylem::SepetiAc:
            m_duzenek->etkinlestir(SekmeKimligi::StokListesi);
            m_duzenek->etkinlestir(SekmeKimligi::Sepet);
            break;
        case Eylem::SatirDegistir:
            m_miktar = 7;
            m_duzenek->sepet->SepetSatiriDuzenle(o.sirano);
            break;
        case Eylem::SatirSil:
            mesajlar.answer({ mrYes });
            m_duzenek->pencere.findChild<QAction *>(u"SatrSil1"_s)->trigger();
            break;
        case Eylem::HepsiniSil:
            mesajlar.answer({ mrYes });
            m_duzenek->pencere.findChild<QAction *>(u"HepsiniSil1"_s)->trigger();
            break;
        case Eylem::Isaretle:
            m_sepet->SecimiDegistir();
            break;
        case Eylem::HepsiniSec:
            m_sepet->Button4Click();
            break;
        case Eylem::Gonder:
            // A basket tab shown again has read its choices again: the cargo type is chosen anew.
            if (siparis().boxkargo()->ItemIndex() < 0) {
                siparis().boxkargo()->Dugme(1)->click();
                EXPECT_TRUE(BackgroundTask::waitForIdle());
            }
            siparis().Button1()->click();
            break;
        case Eylem::KargoTuru:
            siparis().boxkargo()->Dugme(2)->click();
            break;
        }
    }

    // What the grid, the badge and the totals show is what the server's database holds; a
    // basket that could not be read shows no rows, no count and no totals.
    void sepetSunucudakiGibi()
    {
        const QString sepetRozeti = rozet(SekmeKimligi::Sepet);
        GridView &grid = *m_sepet->grid();
        if (sepetRozeti == u"Sepet"_s) {
            EXPECT_EQ(grid.rowCount(), 0);
            EXPECT_TRUE(siparis().geneltoplaml()->text().isEmpty());
            return;
        }
        std::map<int, std::pair<double, int>> sunucuda;
        const Storage::Database db = veritabani();
        Storage::Statement s
            = db.prepare(u"SELECT SIRANO, MIKTAR, SEC FROM SEPET WHERE CARINO = 1"_s);
        while (s.step())
            sunucuda[s.columnInt(0)] = { s.columnDouble(1), s.columnInt(2) };
        std::map<int, std::pair<double, int>> ekranda;
        for (int satir = 0; satir < grid.rowCount(); ++satir) {
            ekranda[grid.cellValue(satir, u"SIRANO"_s).toInt()]
                = { grid.cellValue(satir, u"MIKTAR"_s).toDouble(),
                    grid.cellValue(satir, u"SEC"_s).toInt() };
        }
        EXPECT_EQ(ekranda, sunucuda);
        EXPECT_EQ(sepetRozeti, u"%1=Sepet"_s.arg(sunucuda.size()));
        EXPECT_EQ(siparis().geneltoplaml()->text(),
                  formatFloat(SepetToplamlariniHesapla(sepet()).genelToplam, ParaBicimi));
    }

    // The program takes input again: nothing stays locked, and a key typed into the search box
    // arrives there.
    void girdiAliniyor()
    {
        QLineEdit *kutu = m_duzenek->cubuk->araedit();
        EXPECT_TRUE(kutu->isEnabled());
        EXPECT_TRUE(m_sepet->isEnabled());
        EXPECT_TRUE(m_liste->grid()->isEnabled());
        const QString once = kutu->text();
        kutu->setFocus();
        kutu->end(false);
        QTest::keyClick(kutu, Qt::Key_X);
        EXPECT_EQ(kutu->text(), QString(once + u'X'));
        kutu->setText(once);
    }

    // What the action has done once it succeeded, whether on the first try or the second.
    void etkisi(Eylem eylem, const Once &o)
    {
        switch (eylem) {
        case Eylem::Ara:
            EXPECT_GT(m_liste->grid()->rowCount(), 0);
            EXPECT_EQ(rozet(SekmeKimligi::StokListesi),
                      u"%1=Stok Listesi"_s.arg(m_liste->grid()->rowCount()));
            break;
        case Eylem::Ekle:
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1 AND STOKNO = %1"_s.arg(
                          o.stokno)),
                      1);
            EXPECT_EQ(
                sayi(u"SELECT MIKTAR FROM SEPET WHERE CARINO = 1 AND STOKNO = %1"_s.arg(o.stokno)),
                2);
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s), o.satirSayisi + 1);
            break;
        case Eylem::SepetiAc:
            EXPECT_EQ(rozet(SekmeKimligi::Sepet), u"%1=Sepet"_s.arg(o.satirSayisi));
            break;
        case Eylem::SatirDegistir:
            EXPECT_EQ(sayi(u"SELECT MIKTAR FROM SEPET WHERE SIRANO = %1"_s.arg(o.sirano)), 7);
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s), o.satirSayisi);
            break;
        case Eylem::SatirSil:
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE SIRANO = %1"_s.arg(o.sirano)), 0);
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s), o.satirSayisi - 1);
            break;
        case Eylem::HepsiniSil:
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s), 0);
            break;
        case Eylem::Isaretle:
            // A second toggle starts from what the grid showed after the first; either way the
            // database and the grid agree (checked above).
            break;
        case Eylem::HepsiniSec:
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1 AND SEC = 0"_s), 0);
            break;
        case Eylem::Gonder:
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s),
                      o.siparisler + 1);
            EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1 AND SEC = 1"_s), 0);
            break;
        case Eylem::KargoTuru:
            EXPECT_EQ(siparis().kargocombo()->count(),
                      1
                          + sayi(u"SELECT count(*) FROM KARGOFIRMALARI WHERE KARGOID = %1"_s.arg(
                              siparis().boxkargo()->ItemId(2))));
            break;
        }
    }

    StokListesi *m_liste = nullptr;
    SepetSekmesi *m_sepet = nullptr;
    double m_miktar = 2;
};

TEST_P(ArizaTablosu, OneMessageTheServersTruthAndTheSameActionAfterwards)
{
    const Satir &satir = GetParam();
    const Once once = hazirla();
    ASSERT_TRUE(satir.eylem != Eylem::Ekle || once.stokSatiri >= 0);

    const int port = m_sunucu->port();
    std::unique_ptr<WireRelay> hat;
    if (satir.kayip.yontem) {
        hat = std::make_unique<WireRelay>(port);
        m_duzenek->bagc().Params().SetValues(u"Port"_s, QString::number(hat->port()));
        hat->loseAnswer(QString::fromLatin1(satir.kayip.yontem), satir.kayip.atla);
    }
    m_sunucu->setFaults(satir.ariza);
    if (satir.sunucu == Sunucu::Durdu)
        m_sunucu->stop();
    yap(satir.eylem, once);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});
    if (satir.sunucu == Sunucu::Durdu)
        m_sunucu->start(port);

    // A call that changes something went over the wire at most once per user action.
    if (hat) {
        const QString yontem = QString::fromLatin1(satir.kayip.yontem);
        EXPECT_EQ(hat->calls(yontem), satir.kayip.teldeKez);
        EXPECT_EQ(cagrilar().count(yontem), satir.kayip.teldeKez);
    }

    // One failure, one message, exactly as the user reads it.
    QString beklenen = satir.mesaj;
    if (beklenen.contains(u"%1"_s))
        beklenen = beklenen.arg(sayi(u"SELECT max(IDNO) FROM SIPARISLER WHERE CARINO = 1"_s));
    EXPECT_EQ(mesajlar.told(), beklenen.isEmpty() ? QStringList() : QStringList { beklenen })
        << mesajlar.told().join(u" | "_s).toStdString();
    girdiAliniyor();
    sepetSunucudakiGibi();
    if (satir.eylem == Eylem::Ara && !beklenen.isEmpty()) {
        // A search that failed replaced nothing.
        EXPECT_EQ(m_liste->grid()->rowCount(), once.aramaSatirlari);
        EXPECT_EQ(rozet(SekmeKimligi::StokListesi), once.aramaRozeti);
    }

    // The fault is over: the same action again, without restarting anything. An action the
    // server had carried out is not carried out a second time.
    mesajlar.clear();
    if (rozet(SekmeKimligi::Sepet) == u"Sepet"_s) {
        // A basket left unread is read again first, as showing its tab does.
        m_duzenek->etkinlestir(SekmeKimligi::StokListesi);
        m_duzenek->etkinlestir(SekmeKimligi::Sepet);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }
    if (satir.eylem == Eylem::SatirDegistir || satir.eylem == Eylem::Isaretle
        || satir.eylem == Eylem::SatirSil) {
        GridView &satirlar = *m_sepet->grid();
        for (int r = 0; r < satirlar.rowCount(); ++r) {
            if (satirlar.cellValue(r, u"SIRANO"_s).toInt() == once.sirano)
                satirlar.setCurrentRow(r);
        }
    }
    const bool zatenYapildi
        = satir.eylem == Eylem::SatirSil && !sepet().Locate(u"SIRANO"_s, once.sirano);
    if (!zatenYapildi)
        yap(satir.eylem, once);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    for (const MessageRequest &m : mesajlar.shown())
        EXPECT_NE(m.type, mtError) << m.text.toStdString();
    sepetSunucudakiGibi();
    etkisi(satir.eylem, once);
}

// The tabs that read a whole list when they are shown: a failed reading says so once and
// replaces nothing, the tab takes input again, and the next showing reads the list whole.
class SekmeArizalari : public AnaPencereTesti
{
};

TEST_F(SekmeArizalari, ListTabsThatCannotReadTheirListSayItOnceAndKeepWhatTheyShowed)
{
    struct Durum
    {
        const char *ad;
        SekmeKimligi sekme;
        FaultSettings ariza;
        QString mesaj;
    };
    const Durum durumlar[] = {
        { "OrdersRefused", SekmeKimligi::OncekiSiparisler, reddeder("OncekiSiparisler"),
          reddetti("OncekiSiparisler") },
        { "OrdersAnswerCut", SekmeKimligi::OncekiSiparisler, kesik(), baglantiHatasi },
        { "OrdersNotJson", SekmeKimligi::OncekiSiparisler, bozuk(), okunamadi },
        { "StatementRefused", SekmeKimligi::CariEkstre, reddeder("CariEkstreVer"),
          reddetti("CariEkstreVer") },
        { "StatementWithoutConnection", SekmeKimligi::CariEkstre, baglantiYok(), baglantiHatasi },
        { "StatementNotJson", SekmeKimligi::CariEkstre, bozuk(), okunamadi },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        SekmeDuzenegi &duzen = duzenek(u"DEMO-BAYI-1"_s);
        duzen.kur<BosSekme>(SekmeKimligi::StokListesi);
        GridView *grid = d.sekme == SekmeKimligi::OncekiSiparisler
            ? duzen.kur<OncekiSiparisler>(d.sekme).grid()
            : duzen.kur<CariEkstre>(d.sekme).grid();
        const auto goster = [&] {
            duzen.etkinlestir(SekmeKimligi::StokListesi);
            duzen.etkinlestir(d.sekme);
            EXPECT_TRUE(BackgroundTask::waitForIdle());
        };
        goster();
        const int satirlar = grid->rowCount();
        ASSERT_GT(satirlar, 0);

        mesajlar.clear();
        m_sunucu->setFaults(d.ariza);
        goster();
        m_sunucu->setFaults({});
        EXPECT_EQ(mesajlar.texts(), QStringList { d.mesaj });
        EXPECT_EQ(grid->rowCount(), satirlar);
        EXPECT_TRUE(grid->isEnabled());

        mesajlar.clear();
        goster();
        EXPECT_TRUE(mesajlar.texts().isEmpty());
        EXPECT_EQ(grid->rowCount(), satirlar);
    }
}

INSTANTIATE_TEST_SUITE_P(Satirlar, ArizaTablosu, ::testing::ValuesIn(arizalar),
                         [](const ::testing::TestParamInfo<Satir> &p) {
                             return std::string(p.param.ad);
                         });

} // namespace
