#include "appserver/methodcall.h"
#include "appserver/storage/database.h"
#include "common/belgeac.h"
#include "common/serveraccess.h"
#include "orders/bakiyesiparisler.h"
#include "orders/tarihsec.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "signin/seccari.h"
#include "tests/support/demoserver.h"
#include "tests/support/dialoganswers.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/turkishlocale.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The customer selection of a representative against the stand-in server and a small demo
// database; the server notes the search texts and report requests it receives. Reports go to
// the Documents folder of a home of the test's own and are opened in the test's place.
class CariSecimi : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        TurkishLocaleTest::SetUp();
        m_sunucu = std::make_unique<DemoServer>(
            demoWithStocks(200), [this](MethodCall &call, const AppServer::Dispatcher &dagit) {
                if (call.methodName() == u"CariAra"_s) {
                    QMutexLocker kilit(&m_kilit);
                    m_arananlar << call.text(u"aranan");
                }
                if (call.methodName() == u"RaporGetir"_s) {
                    QMutexLocker kilit(&m_kilit);
                    m_raporlar << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(call.int32(u"raporno"))
                                      .arg(call.int32(u"bolum"))
                                      .arg(call.int32(u"idno"))
                                      .arg(call.int32(u"carino"))
                                      .arg(call.text(u"saticiadi"))
                                      .arg(call.number(u"tarih1"))
                                      .arg(call.number(u"tarih2"));
                }
                dagit(call);
                if (call.methodName() == u"RaporGetir"_s && m_eksikRapor)
                    call.setOut(u"size", qint64(1 << 20)); // more than the stream holds
            });
        m_yol = m_sunucu->databasePath();
        m_sunucu->pointAt(m_bagc);
        m_eskiEv = qgetenv("HOME");
        qputenv("HOME", m_ev.path().toUtf8());
        setBelgeAcici([this](const QString &acilan) {
            m_acilanlar << acilan;
            return true;
        });
    }

    void TearDown() override
    {
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        m_pencere.reset();
        m_sunucu.reset();
        setBelgeAcici({});
        qputenv("HOME", m_eskiEv);
        TurkishLocaleTest::TearDown();
    }

    // The window of the representative on `bilgisayar`, its counts read.
    Tseccari &ac(const QString &bilgisayar)
    {
        m_bilgi.Kopyala(*m_sunucu->session(bilgisayar));
        return yenidenAc();
    }

    // The window again for the session as it stands, its counts read.
    Tseccari &yenidenAc()
    {
        m_erisim.setPause([](int) {});
        m_pencere = std::make_unique<Tseccari>(m_erisim, m_bilgi);
        m_pencere->SepetSayisiYaz();
        m_pencere->TusSonuclari();
        m_pencere->show();
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        return *m_pencere;
    }

    int sayi(const QString &sorgu, int deger) const
    {
        const Storage::Database db(m_yol);
        Storage::Statement s = db.prepare(sorgu);
        s.bind(1, deger);
        EXPECT_TRUE(s.step());
        return s.columnInt(0);
    }

    QStringList arananlar()
    {
        QMutexLocker kilit(&m_kilit);
        return m_arananlar;
    }

    QStringList raporlar()
    {
        QMutexLocker kilit(&m_kilit);
        return std::exchange(m_raporlar, {});
    }

    // Answers the date window with `ilk` and `son` and notes what it asked for.
    void tarihlerleCevapla(QDate ilk, QDate son)
    {
        m_dialoglar.every<Ttarihsec>([this, ilk, son](Ttarihsec &t) {
            m_tarihEtiketleri << (t.Label2()->isHidden() ? u"tek"_s : t.Label2()->text());
            t.DateTimePicker1()->setDate(ilk);
            t.DateTimePicker2()->setDate(son);
            return int(QDialog::Accepted);
        });
    }

    QTemporaryDir m_ev;
    QByteArray m_eskiEv;
    QStringList m_acilanlar;
    QStringList m_tarihEtiketleri;
    std::atomic_bool m_eksikRapor = false;
    QString m_yol;
    DialogAnswers m_dialoglar;
    std::unique_ptr<DemoServer> m_sunucu;
    SqlConnection m_bagc;
    TSonucBilgisi m_bilgi;
    ServerAccess m_erisim { m_bagc, m_bilgi };
    std::unique_ptr<Tseccari> m_pencere;
    MessageRecorder m_mesajlar;
    QMutex m_kilit;
    QStringList m_arananlar;
    QStringList m_raporlar;
};

TEST_F(CariSecimi, OpensEmptyWithTheCountsThenListsAndShowsTheFocusedCustomer)
{
    Tseccari &p = ac(u"DEMO-TEMSILCI-1"_s);
    EXPECT_EQ(p.windowTitle(), u"Cari Seçimi"_s);
    EXPECT_EQ(p.grid()->rowCount(), 0);
    EXPECT_FALSE(p.bilgiler()->isVisible());
    // The six state buttons carry the server's counts.
    for (int kod = 2; kod <= 7; ++kod)
        EXPECT_FALSE(p.dugme(kod)->text().isEmpty()) << kod;

    // Enter in the empty search lists every customer of the representative, the first focused.
    QTest::keyClick(p.NEdit1(), Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const int saticiNo = m_bilgi.SaticiNo();
    EXPECT_EQ(p.grid()->rowCount(),
              sayi(u"SELECT count(*) FROM CARILER WHERE SATICINO = ? AND AKTIF = 1"_s, saticiNo));
    ASSERT_EQ(p.grid()->currentRow(), 0);
    EXPECT_TRUE(p.bilgiler()->isVisible());
    EXPECT_EQ(p.deger(u"carikod"_s)->text(), p.grid()->cellValue(0, u"CARIKOD"_s).toString());
    EXPECT_EQ(p.deger(u"ilce"_s)->text(),
              p.grid()->cellValue(0, u"ILCE"_s).toString() + u'/'
                  + p.grid()->cellValue(0, u"IL"_s).toString());
    EXPECT_TRUE(
        p.deger(u"bakiye"_s)->text().endsWith(p.grid()->cellValue(0, u"DURUM"_s).toString()));

    // A state button lists the customers with orders in that state: as many as its count.
    p.dugme(7)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(QString::number(p.grid()->rowCount()), p.dugme(7)->text());
    EXPECT_TRUE(m_mesajlar.texts().isEmpty()) << m_mesajlar.texts().join(u" | "_s).toStdString();
}

// Typed text is in capitals the Turkish way; a dotless ı left in it goes to the server as i.
TEST_F(CariSecimi, TheSearchTextAsTheServerReceivesIt)
{
    Tseccari &p = ac(u"DEMO-TEMSILCI-1"_s);
    QTest::keyClicks(p.NEdit1(), u"izmir"_s);
    EXPECT_EQ(p.NEdit1()->text(), u"İZMİR"_s);
    QTest::keyClick(p.NEdit1(), Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_GT(p.grid()->rowCount(), 0);

    p.NEdit1()->setText(u"  karaıncı  "_s); // pasted, not typed
    p.CariListele();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(arananlar(), (QStringList { u"İZMİR"_s, u"karainci"_s }));
}

TEST_F(CariSecimi, SecWritesTheCustomerIntoTheSessionAndVazgecClosesWithoutAChoice)
{
    Tseccari &p = ac(u"DEMO-TEMSILCI-2"_s);
    p.CariSec(); // nothing focused: nothing happens
    EXPECT_EQ(p.result(), 0);

    p.dugme(0)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_GT(p.grid()->rowCount(), 1);
    p.grid()->setCurrentRow(1);
    const int carino = p.grid()->cellValue(1, u"CARINO"_s).toInt();
    QTest::keyClick(p.grid()->tableView(), Qt::Key_Return);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(m_bilgi.CARINO(), carino);
    EXPECT_EQ(m_bilgi.carikod(), p.grid()->cellValue(1, u"CARIKOD"_s).toString());
    EXPECT_EQ(m_bilgi.CariAdi(), p.grid()->cellValue(1, u"CARIADI"_s).toString());

    // "Vazgeç" closes without a choice and leaves the session's customer; the opener decides
    // what that means (the login ends the program).
    Tseccari &yeniden = ac(u"DEMO-TEMSILCI-2"_s);
    m_bilgi.SetCARINO(carino);
    yeniden.dugme(0)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    yeniden.grid()->setCurrentRow(0);
    yeniden.findChild<QPushButton *>(u"Button2"_s)->click();
    EXPECT_FALSE(yeniden.isVisible());
    EXPECT_EQ(yeniden.result(), QDialog::Rejected);
    EXPECT_EQ(m_bilgi.CARINO(), carino);
}

// The counts read when the window opens, under each fault: one message for the two of them, the
// buttons without counts, and once the fault is over the window lists customers.
TEST_F(CariSecimi, CountsThatCannotBeReadGiveOneMessage)
{
    struct Satir
    {
        const char *ad;
        FaultSettings ariza;
        bool durdu;
        QString mesaj;
    };
    const QString baglantiHatasi = u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;
    FaultSettings baglantiYok;
    baglantiYok.refuseConnections = true;
    FaultSettings bozuk;
    bozuk.malformedJson = true;
    FaultSettings sepetReddi;
    sepetReddi.failingMethods = { u"SepetSayisi"_s };
    const Satir satirlar[] = {
        { "server stopped", {}, true, baglantiHatasi },
        { "connections refused", baglantiYok, false, baglantiHatasi },
        { "answers not JSON", bozuk, false,
          u"Sunucudan gelen yanıt okunamadı. Lütfen tekrar deneyin."_s },
        { "basket count refused", sepetReddi, false, u"SepetSayisi bilerek hata verdi"_s },
    };
    for (const Satir &satir : satirlar) {
        SCOPED_TRACE(satir.ad);
        m_mesajlar.clear();
        m_bilgi.Kopyala(*m_sunucu->session(u"DEMO-TEMSILCI-1"_s));
        const int port = m_sunucu->port();
        m_sunucu->setFaults(satir.ariza);
        if (satir.durdu)
            m_sunucu->stop();
        Tseccari &p = yenidenAc();
        m_sunucu->setFaults({});
        if (satir.durdu)
            m_sunucu->start(port);

        EXPECT_EQ(m_mesajlar.told(), QStringList { satir.mesaj });
        EXPECT_TRUE(p.dugme(1)->text().isEmpty());
        EXPECT_TRUE(p.dugme(0)->isEnabled());
        p.dugme(0)->click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        EXPECT_GT(p.grid()->rowCount(), 0);
        EXPECT_EQ(m_mesajlar.told().size(), 1);
    }
}

// Each report item sends its report number twice, the user, the account, the representative
// name and the dates as the rules of the menu say; the PDF lands under the name of the sum rule
// and is opened.
TEST_F(CariSecimi, TheReportMenuAsksTheDatesAndSendsWhatEachReportNeeds)
{
    struct Durum
    {
        const char *ad;
        QString temsilci; // computer id
        void (Tseccari::*oge)();
        bool ikiTarih;
        int raporno;
        enum { Satir, Hicbiri } cari;
        enum { SatirSaticisi, KendiAdi, Nokta } ad2;
    };
    const Durum durumlar[] = {
        { "summary of the focused customer", u"DEMO-TEMSILCI-1"_s, &Tseccari::C1Click, false, 6,
          Durum::Satir, Durum::SatirSaticisi },
        { "purchases and sales of the focused customer", u"DEMO-TEMSILCI-1"_s,
          &Tseccari::CariAlSatTablosuSatcl1Click, true, 7, Durum::Satir, Durum::SatirSaticisi },
        { "receivables of a kind-1 representative", u"DEMO-TEMSILCI-1"_s,
          &Tseccari::CariTopluAlacakVadeleri1Click, false, 6, Durum::Hicbiri, Durum::KendiAdi },
        { "receivables of a kind-2 representative", u"DEMO-TEMSILCI-2"_s,
          &Tseccari::CariTopluAlacakVadeleri1Click, false, 6, Durum::Hicbiri, Durum::Nokta },
    };
    const QDate ilk(2025, 9, 1);
    const QDate son(2025, 11, 28);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        Tseccari &p = ac(d.temsilci);
        p.dugme(0)->click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        ASSERT_GT(p.grid()->rowCount(), 1);
        // The session works for the first customer; the second is focused.
        m_bilgi.SetCARINO(p.grid()->cellValue(0, u"CARINO"_s).toInt());
        p.grid()->setCurrentRow(1);
        const int satirCarisi = p.grid()->cellValue(1, u"CARINO"_s).toInt();
        const int cari = d.cari == Durum::Satir ? satirCarisi : 0;
        const QString ad = d.ad2 == Durum::SatirSaticisi
            ? p.grid()->cellValue(1, u"SATICISI"_s).toString()
            : d.ad2 == Durum::KendiAdi ? m_bilgi.ADI()
                                       : u"."_s;
        const QString yol = Tseccari::RaporYolu(d.raporno, cari);
        m_acilanlar.clear();
        m_tarihEtiketleri.clear();
        tarihlerleCevapla(ilk, son);

        (p.*d.oge)();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        EXPECT_EQ(m_tarihEtiketleri, QStringList { d.ikiTarih ? u"Tarih 1:"_s : u"tek"_s });
        const QDate bitis = d.ikiTarih ? son : ilk;
        EXPECT_EQ(raporlar(),
                  QStringList { u"%1 %1 %2 %3 %4 %5 %6"_s.arg(d.raporno)
                                    .arg(m_bilgi.Sirano())
                                    .arg(cari)
                                    .arg(ad)
                                    .arg(QDate(1899, 12, 30).daysTo(ilk))
                                    .arg(QDate(1899, 12, 30).daysTo(bitis)) });
        EXPECT_EQ(yol, m_ev.filePath(u"Documents/rapor%1.pdf"_s.arg(cari + d.raporno)));
        QFile pdf(yol);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        EXPECT_EQ(m_acilanlar, QStringList { yol });
        EXPECT_TRUE(m_mesajlar.texts().isEmpty())
            << m_mesajlar.texts().join(u" | "_s).toStdString();
    }

    // The name adds account and report number: the summary of customer 1 and the purchases
    // table of account 0 share a file.
    EXPECT_EQ(Tseccari::RaporYolu(6, 1), Tseccari::RaporYolu(7, 0));
    // The largest account number does not wrap round into a negative name.
    EXPECT_TRUE(
        Tseccari::RaporYolu(9, std::numeric_limits<int>::max()).endsWith(u"rapor2147483656.pdf"_s));

    // Closing the date window asks for nothing.
    m_dialoglar.every<Ttarihsec>([](Ttarihsec &) { return int(QDialog::Rejected); });
    m_pencere->C1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_TRUE(raporlar().isEmpty());
}

// A report that arrives shorter than announced is not saved: the earlier complete file of its
// name stays as it was, nothing opens, and the user is told.
TEST_F(CariSecimi, AReportThatDoesNotArriveWholeKeepsTheEarlierFile)
{
    Tseccari &p = ac(u"DEMO-TEMSILCI-1"_s);
    p.dugme(0)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const int cari = p.grid()->cellValue(0, u"CARINO"_s).toInt();
    const QString yol = Tseccari::RaporYolu(6, cari);
    tarihlerleCevapla(QDate(2025, 11, 28), QDate(2025, 11, 28));
    p.C1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    QFile onceki(yol);
    ASSERT_TRUE(onceki.open(QIODevice::WriteOnly | QIODevice::Truncate));
    onceki.write("%PDF-1.4 daha once indirilen");
    onceki.close();

    m_eksikRapor = true;
    m_acilanlar.clear();
    p.C1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_TRUE(onceki.open(QIODevice::ReadOnly));
    EXPECT_EQ(onceki.readAll(), QByteArray("%PDF-1.4 daha once indirilen"));
    EXPECT_TRUE(m_acilanlar.isEmpty());
    EXPECT_EQ(m_mesajlar.told().size(), 1);

    // With no customer focused the two customer reports ask nothing; the receivables of all
    // customers need none.
    EXPECT_EQ(raporlar().size(), 2);
    p.NEdit1()->setText(u"ZZQQ"_s);
    p.CariListele();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    ASSERT_EQ(p.grid()->currentRow(), -1);
    m_eksikRapor = false;
    p.C1Click();
    p.CariAlSatTablosuSatcl1Click();
    p.CariTopluAlacakVadeleri1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const QStringList istenen = raporlar();
    ASSERT_EQ(istenen.size(), 1);
    EXPECT_TRUE(istenen.front().startsWith(u"6 6 "_s + QString::number(m_bilgi.Sirano()) + u" 0 "))
        << istenen.front().toStdString();
}

// "Bakiyelerini Göster" shows the focused customer's balances with the representative's columns
// and leaves the session's customer as it was.
TEST_F(CariSecimi, BakiyeleriniGosterOpensTheBalancesOfTheFocusedCustomer)
{
    Tseccari &p = ac(u"DEMO-TEMSILCI-2"_s);
    p.dugme(0)->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const int cari = sayi(u"SELECT O.CARINO FROM SIPARISSATIRLARI L JOIN SIPARISLER O "
                          u"ON O.IDNO = L.SIPARISNO WHERE L.KALAN > 0 AND O.CARINO > ? "
                          u"GROUP BY O.CARINO ORDER BY count(*) DESC LIMIT 1"_s,
                          0);
    int satir = 0;
    while (satir < p.grid()->rowCount() && p.grid()->cellValue(satir, u"CARINO"_s).toInt() != cari)
        ++satir;
    ASSERT_LT(satir, p.grid()->rowCount());
    p.grid()->setCurrentRow(satir);
    const int oncekiCari = m_bilgi.CARINO();

    int satirlar = -1;
    QStringList sutunlar;
    bool fiyatDegistir = false;
    m_dialoglar.every<Tbakiyesiparisler>([&](Tbakiyesiparisler &b) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !b.calisiyor(); }, 60000));
        satirlar = b.grid()->rowCount();
        for (const QString &alan :
             { u"ILKFIYAT"_s, u"ELDEKI"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s })
            if (b.grid()->isColumnShown(alan))
                sutunlar << alan;
        fiyatDegistir = b.F1()->isVisible();
        return int(QDialog::Rejected);
    });
    p.B1Click();
    EXPECT_EQ(satirlar,
              sayi(u"SELECT count(*) FROM SIPARISSATIRLARI L JOIN SIPARISLER O "
                   u"ON O.IDNO = L.SIPARISNO WHERE L.KALAN > 0 AND O.CARINO = ?"_s,
                   cari));
    EXPECT_GT(satirlar, 0);
    EXPECT_EQ(
        sutunlar,
        (QStringList { u"ILKFIYAT"_s, u"ELDEKI"_s, u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s }));
    EXPECT_TRUE(fiyatDegistir);
    EXPECT_EQ(m_bilgi.CARINO(), oncekiCari);
    EXPECT_TRUE(m_mesajlar.texts().isEmpty()) << m_mesajlar.texts().join(u" | "_s).toStdString();
}

} // namespace
