#include "app/onaysip.h"
#include "app/sepetsekmesi.h"
#include "app/sepetservisi.h"
#include "app/siparisformu.h"
#include "app/stoklistesi.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "tests/app/anapencere.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The basket after a call that failed on its way back: the server had done the work, but its
// answer was cut (or the call was refused). The client must show what the server holds, report
// what the server did, and never apply anything twice.
class HataSonrasiTesti : public AnaPencereTesti
{
protected:
    void SetUp() override
    {
        AnaPencereTesti::SetUp();
        SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
        m_liste = &d.kur<StokListesi>(SekmeKimligi::StokListesi);
        m_sepet = &d.kur<SepetSekmesi>(SekmeKimligi::Sepet);
    }

    void sepetiAc()
    {
        m_duzenek->etkinlestir(SekmeKimligi::Sepet);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // The server does these calls, then cuts their answers.
    void kes(const QSet<QString> &yontemler)
    {
        FaultSettings hata;
        hata.cutMethods = yontemler;
        m_sunucu->setFaults(hata);
    }

    int say(const QString &sorgu) const
    {
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(sorgu);
        EXPECT_TRUE(s.step());
        return s.columnInt(0);
    }

    QString rozet() const { return m_duzenek->rozetler[SekmeKimligi::Sepet]; }
    ClientDataSet &sepet() const { return m_duzenek->sepet->sepet(); }
    SiparisFormu &siparis() const { return *m_sepet->siparisFormu(); }

    StokListesi *m_liste = nullptr;
    SepetSekmesi *m_sepet = nullptr;
};

TEST_F(HataSonrasiTesti, AnOrderTheServerStoredIsReportedAsSentWithItsNumber)
{
    sepetiAc();
    const int siparisler = say(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s);
    siparis().boxkargo()->Dugme(1)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    dialoglar.every<TONAYSIP>([](TONAYSIP &) { return int(QDialog::Accepted); });
    kes({ u"SiparisKaydet"_s });
    siparis().Button1()->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});

    const int enYeni = say(u"SELECT max(IDNO) FROM SIPARISLER WHERE CARINO = 1"_s);
    EXPECT_EQ(say(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s), siparisler + 1);
    EXPECT_EQ(mesajlar.texts(),
              QStringList { u"Siparişiniz Gönderildi !\nSipariş No: %1"_s.arg(enYeni) });
    EXPECT_EQ(mesajlar.shown().front().type, mtInformation);
    // The ordered lines are gone from the grid as from the server; a second "Gönder" finds
    // nothing to send and sends nothing.
    EXPECT_EQ(sepet().RecordCount(), say(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s));
    EXPECT_EQ(rozet(), u"%1=Sepet"_s.arg(sepet().RecordCount()));
    EXPECT_TRUE(siparis().aciklamagir()->toPlainText().isEmpty());
    mesajlar.clear();
    siparis().Button1()->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(mesajlar.texts(), QStringList { u"Gönderilecek Parça Yok "_s });
    EXPECT_EQ(say(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s), siparisler + 1);
}

// Whatever SiparisKaydet answers, or if its answer is lost, the account's orders tell the user
// whether the order is stored; the basket then shows what the server holds.
TEST_F(HataSonrasiTesti, AnOrderIsReportedByWhatTheServerStoredWhateverItAnswered)
{
    enum class Sunucuda { Kaydeder, Kaydetmez };
    struct Durum
    {
        const char *ad;
        Sunucuda sunucuda;
        bool sonraOkunmaz; // the account's orders cannot be read after the order
        QString mesaj; // %1: the new order's number
    };
    const Durum durumlar[] = {
        { "stored and answered false", Sunucuda::Kaydeder, false,
          u"Siparişiniz Gönderildi !\nSipariş No: %1"_s },
        { "nothing stored, answered false", Sunucuda::Kaydetmez, false,
          u"Sipariş Göndermede Hata"_s },
        { "stored, answered false, orders unreadable afterwards", Sunucuda::Kaydeder, true,
          u"Siparişinizin kaydedilip kaydedilmediği doğrulanamadı.\nBağlantı düzelince Önceki "
          u"Siparişler sekmesine bakın; sipariş orada yoksa yeniden gönderin."_s },
    };
    sepetiAc();
    siparis().boxkargo()->Dugme(1)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    dialoglar.every<TONAYSIP>([](TONAYSIP &) { return int(QDialog::Accepted); });
    veritabani().execute(u"CREATE TABLE SEPET_ONCE AS SELECT * FROM SEPET WHERE CARINO = 1; UPDATE "
                         u"SEPET_ONCE SET SEC = 1");
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        mesajlar.clear();
        // Each case starts from the same basket, every line marked.
        Storage::Database db = veritabani();
        db.execute(u"DELETE FROM SEPET WHERE CARINO = 1");
        db.execute(u"INSERT INTO SEPET SELECT * FROM SEPET_ONCE");
        m_duzenek->sepet->SepetiYenile();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        ASSERT_GT(sepet().RecordCount(), 0);
        const int siparisler = say(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s);
        sunucuYerineCevapla([&](MethodCall &call) {
            if (call.methodName() != u"SiparisKaydet"_s)
                return false;
            if (d.sunucuda == Sunucuda::Kaydeder)
                m_sunucu->methods().dispatch(call);
            call.setResult(false);
            if (d.sonraOkunmaz) {
                FaultSettings f;
                f.failingMethods = { u"OncekiSiparisler"_s };
                m_sunucu->setFaults(f);
            }
            return true;
        });
        const int okumalar = int(cagrilar().count(u"SepetVer2"_s));
        siparis().Button1()->click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        sunucuYerineCevapla({});
        m_sunucu->setFaults({});

        const bool kaydedildi = d.sunucuda == Sunucuda::Kaydeder;
        EXPECT_EQ(say(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = 1"_s),
                  siparisler + (kaydedildi ? 1 : 0));
        EXPECT_EQ(mesajlar.texts(),
                  QStringList { d.mesaj.contains(u"%1"_s) ? d.mesaj.arg(
                                    say(u"SELECT max(IDNO) FROM SIPARISLER WHERE CARINO = 1"_s))
                                                          : d.mesaj });
        EXPECT_GT(cagrilar().count(u"SepetVer2"_s), okumalar); // the basket was read again
        EXPECT_EQ(sepet().RecordCount(), say(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s));
    }
}

TEST_F(HataSonrasiTesti, ALineAddedDespiteAFailureShowsAndIsNotAddedTwice)
{
    m_duzenek->cubuk->araedit()->setText(u"FREN"_s);
    m_liste->araeditEnter();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    sepetiAc();
    GridView &stoklar = *m_liste->grid();
    int satir = 0;
    while (satir < stoklar.rowCount()
           && m_duzenek->sepet->SepettekiSatir(stoklar.cellValue(satir, u"STOK_STOKNO"_s).toInt()))
        ++satir;
    ASSERT_LT(satir, stoklar.rowCount());
    const int stokno = stoklar.cellValue(satir, u"STOK_STOKNO"_s).toInt();
    const int onceki = sepet().RecordCount();
    QList<MiktarModu> acilanlar;
    m_duzenek->sepet->setMiktarPenceresi([&](QWidget *, const ClientDataSet &, int, MiktarModu m) {
        acilanlar << m;
        return std::optional(MiktarGirisi { .miktar = 2, .fiyat = 1 });
    });

    kes({ u"SepetEkle2"_s });
    stoklar.setCurrentRow(satir);
    m_liste->SepeteEkle();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});
    EXPECT_EQ(mesajlar.count(), 1) << mesajlar.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(sepet().RecordCount(), onceki + 1);
    EXPECT_EQ(rozet(), u"%1=Sepet"_s.arg(onceki + 1));
    EXPECT_NE(m_duzenek->sepet->SepettekiSatir(stokno), 0);

    // The same stock again changes its line rather than adding it a second time.
    stoklar.setCurrentRow(satir);
    m_liste->SepeteEkle();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(acilanlar, QList({ MiktarModu::StokListesi, MiktarModu::SepetSatiri }));
    EXPECT_EQ(say(u"SELECT count(*) FROM SEPET WHERE CARINO = 1 AND STOKNO = %1"_s.arg(stokno)), 1);
    EXPECT_EQ(say(u"SELECT MIKTAR FROM SEPET WHERE CARINO = 1 AND STOKNO = %1"_s.arg(stokno)), 2);
}

// A delete or a mark whose answer is cut, and a first load the server refuses: afterwards the
// grid, the badge and the totals say what the server holds, with one message for one failure.
TEST_F(HataSonrasiTesti, AfterAFailedBasketActionTheGridShowsWhatTheServerHolds)
{
    sepetiAc();
    GridView &satirlar = *m_sepet->grid();

    // A delete the server carried out.
    satirlar.setCurrentRow(0);
    const int silinen = satirlar.cellValue(0, u"SIRANO"_s).toInt();
    mesajlar.answer({ mrYes });
    kes({ u"SepetSatirSil"_s });
    m_duzenek->pencere.findChild<QAction *>(u"SatrSil1"_s)->trigger();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});
    ASSERT_EQ(mesajlar.count(), 2) << mesajlar.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(mesajlar.shown().back().type, mtError) << "no \"Satır silindi !\" for a failure";
    EXPECT_FALSE(sepet().Locate(u"SIRANO"_s, silinen));
    EXPECT_EQ(satirlar.rowCount(), 4);
    EXPECT_EQ(rozet(), u"4=Sepet"_s);

    // A mark the server took.
    mesajlar.clear();
    satirlar.setCurrentRow(0);
    const int sirano = satirlar.cellValue(0, u"SIRANO"_s).toInt();
    const int yeni = 1 - satirlar.cellValue(0, u"SEC"_s).toInt();
    kes({ u"SepetSecimGuncelle"_s });
    m_sepet->SecimiDegistir();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});
    EXPECT_EQ(mesajlar.count(), 1);
    ASSERT_TRUE(sepet().Locate(u"SIRANO"_s, sirano));
    EXPECT_EQ(sepet().FieldByName(u"SEC"_s)->AsInteger(), yeni);
    EXPECT_EQ(say(u"SELECT SEC FROM SEPET WHERE SIRANO = %1"_s.arg(sirano)), yeni);
}

TEST_F(HataSonrasiTesti, ABasketThatCouldNotBeReadShowsNoCountAndNoTotals)
{
    // The start-up badge said how many lines the server had.
    m_duzenek->rozetler[SekmeKimligi::Sepet] = u"5=Sepet"_s;
    FaultSettings hata;
    hata.failingMethods = { u"SepetVer2"_s };
    m_sunucu->setFaults(hata);
    sepetiAc();
    m_sunucu->setFaults({});
    EXPECT_EQ(mesajlar.count(), 1);
    EXPECT_EQ(m_sepet->grid()->rowCount(), 0);
    EXPECT_EQ(rozet(), u"Sepet"_s);
    EXPECT_TRUE(siparis().geneltoplaml()->text().isEmpty());
    EXPECT_TRUE(siparis().aratoplaml()->text().isEmpty());

    // Once the server answers again, showing the tab again shows the basket.
    m_duzenek->etkinlestir(SekmeKimligi::StokListesi);
    sepetiAc();
    EXPECT_EQ(m_sepet->grid()->rowCount(), 5);
    EXPECT_EQ(rozet(), u"5=Sepet"_s);
    EXPECT_FALSE(siparis().geneltoplaml()->text().isEmpty());
}

} // namespace
