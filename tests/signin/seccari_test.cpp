#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "common/serveraccess.h"
#include "platform/backgroundtask.h"
#include "platform/gridview.h"
#include "platform/sqlconnection.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "signin/seccari.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/turkishlocale.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The customer selection of a representative against the stand-in server and a small demo
// database; the server notes the search texts it receives.
class CariSecimi : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        TurkishLocaleTest::SetUp();
        static QTemporaryDir klasor;
        static const QString yol = [] {
            const QString dosya = klasor.filePath(u"cari.db"_s);
            DemoData::Options secenekler;
            secenekler.stockCount = 200;
            DemoData::createDemoDatabase(dosya, secenekler, false);
            return dosya;
        }();
        m_yol = yol;
        m_metotlar = std::make_unique<ServerMethods>(m_yol);
        m_sunucu = std::make_unique<AppServer>(
            [this, dagit = m_metotlar->dispatcher()](MethodCall &call) {
                if (call.methodName() == u"CariAra"_s) {
                    QMutexLocker kilit(&m_kilit);
                    m_arananlar << call.text(u"aranan");
                }
                dagit(call);
            });
        m_sunucu->start(u"127.0.0.1"_s, 0);
        m_bagc.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        m_bagc.Params().SetValues(u"Port"_s, QString::number(m_sunucu->port()));
    }

    void TearDown() override
    {
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        m_pencere.reset();
        m_sunucu.reset();
        TurkishLocaleTest::TearDown();
    }

    // The window of the representative on `bilgisayar`, its counts read.
    Tseccari &ac(const QString &bilgisayar)
    {
        SqlConnection b;
        b.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        b.Params().SetValues(u"Port"_s, QString::number(m_sunucu->port()));
        b.Open();
        TServerMethods1Client proxy(b.DBXConnection());
        m_bilgi.Kopyala(*proxy.BuyukGetir(bilgisayar));
        m_erisim.setPause([](int) {});
        m_pencere = std::make_unique<Tseccari>(m_erisim, m_bilgi);
        m_pencere->setSonlandirici([this](int kod) { m_bitis << kod; });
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

    QString m_yol;
    std::unique_ptr<ServerMethods> m_metotlar;
    std::unique_ptr<AppServer> m_sunucu;
    SqlConnection m_bagc;
    TSonucBilgisi m_bilgi;
    ServerAccess m_erisim { m_bagc, m_bilgi };
    std::unique_ptr<Tseccari> m_pencere;
    MessageRecorder m_mesajlar;
    QList<int> m_bitis;
    QMutex m_kilit;
    QStringList m_arananlar;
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

TEST_F(CariSecimi, SecWritesTheCustomerIntoTheSessionAndVazgecEndsTheProgram)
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

    p.findChild<QPushButton *>(u"Button2"_s)->click();
    EXPECT_EQ(m_bitis, QList<int> { 0 });
}

} // namespace
