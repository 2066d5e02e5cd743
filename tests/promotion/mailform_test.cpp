#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "common/serveraccess.h"
#include "platform/backgroundtask.h"
#include "platform/sqlconnection.h"
#include "promotion/kullanicikayit.h"
#include "promotion/mailform.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/turkishlocale.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MailMetni, LinesAreJoinedWithCommasQuotingWhatNeedsIt)
{
    const struct
    {
        QStringList satirlar;
        QString metin;
    } durumlar[] = {
        { { u"a b"_s, u"c"_s }, u"\"a b\",c"_s },
        { { u"tek"_s }, u"tek"_s },
        { { QString(), u"y"_s }, u",y"_s },
        { { u"virgül, var"_s }, u"\"virgül, var\""_s },
        { { u"a,b"_s }, u"\"a,b\""_s },
        { { u"dedi \"evet\""_s }, u"\"dedi \"\"evet\"\"\""_s },
        { { u"sekme\tvar"_s }, u"\"sekme\tvar\""_s },
        { { u"Türkçe_şğü"_s }, u"Türkçe_şğü"_s },
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(Tmailform::satirlariBirlestir(d.satirlar), d.metin);
}

// The two windows against the stand-in server on a copy of a small demo database, as the dealer
// of DEMO-BAYI-1.
class Iletisim : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        TurkishLocaleTest::SetUp();
        static QTemporaryDir klasor;
        static const QString ornek = [] {
            const QString dosya = klasor.filePath(u"ornek.db"_s);
            DemoData::Options secenekler;
            secenekler.stockCount = 100;
            secenekler.customerCount = 5;
            DemoData::createDemoDatabase(dosya, secenekler, false);
            return dosya;
        }();
        m_yol = m_klasor.filePath(u"demo.db"_s);
        ASSERT_TRUE(QFile::copy(ornek, m_yol));
        m_metotlar = std::make_unique<ServerMethods>(m_yol);
        m_sunucu = std::make_unique<AppServer>(m_metotlar->dispatcher());
        m_sunucu->start(u"127.0.0.1"_s, 0);
        m_bagc.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        m_bagc.Params().SetValues(u"Port"_s, QString::number(m_sunucu->port()));
        SqlConnection b;
        b.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        b.Params().SetValues(u"Port"_s, QString::number(m_sunucu->port()));
        b.Open();
        TServerMethods1Client proxy(b.DBXConnection());
        m_bilgi.Kopyala(*proxy.BuyukGetir(u"DEMO-BAYI-1"_s));
        m_erisim.setPause([](int) {});
    }

    void TearDown() override
    {
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        m_sunucu.reset();
        TurkishLocaleTest::TearDown();
    }

    // The stored requests of a kind: column → value, oldest first.
    QList<QMap<QString, QString>> istekler(const QString &tur) const
    {
        const Storage::Database db(m_yol);
        Storage::Statement s = db.prepare(
            u"SELECT BILGISAYARID, BASLIK, KONU, FIRMAADI, ADRES1, ADRES2, YETKILI, KULLANICIADI, "
            u"SIFRE, MAIL FROM ISTEKLER WHERE TUR = ? ORDER BY SIRANO"_s);
        s.bind(1, tur);
        const QStringList adlar
            = { u"BILGISAYARID"_s, u"BASLIK"_s,  u"KONU"_s,         u"FIRMAADI"_s, u"ADRES1"_s,
                u"ADRES2"_s,       u"YETKILI"_s, u"KULLANICIADI"_s, u"SIFRE"_s,    u"MAIL"_s };
        QList<QMap<QString, QString>> satirlar;
        while (s.step()) {
            QMap<QString, QString> satir;
            for (int i = 0; i < adlar.size(); ++i)
                satir[adlar[i]] = s.columnText(i);
            satirlar << satir;
        }
        return satirlar;
    }

    QString cariAlani(const QString &alan) const
    {
        const Storage::Database db(m_yol);
        Storage::Statement s
            = db.prepare(QString(u"SELECT "_s + alan + u" FROM CARILER WHERE CARINO = 1"));
        EXPECT_TRUE(s.step());
        return s.columnText(0);
    }

    QTemporaryDir m_klasor;
    QString m_yol;
    std::unique_ptr<ServerMethods> m_metotlar;
    std::unique_ptr<AppServer> m_sunucu;
    SqlConnection m_bagc;
    TSonucBilgisi m_bilgi;
    ServerAccess m_erisim { m_bagc, m_bilgi };
    MessageRecorder m_mesajlar;
};

// The texts are checked first; a mail goes with the account's details and its lines joined, and
// the same mail can go twice from the open window.
TEST_F(Iletisim, AMailIsCheckedThenSentWithTheAccountsDetailsAsOftenAsAsked)
{
    Tmailform p(m_erisim, u"DEMO-BAYI-1"_s);
    p.show();
    EXPECT_EQ(p.windowTitle(), u"Mail Gönder"_s);
    p.baslik()->setText(u"   "_s);
    p.Button2Click();
    p.baslik()->setText(u"Fiyat sorusu"_s);
    p.Button2Click();
    EXPECT_EQ(m_mesajlar.texts(),
              (QStringList { u"Lütfen Başlık Giriniz !"_s, u"Lütfen Konu Giriniz !"_s }));
    EXPECT_EQ(p.focusWidget(), p.konu());

    m_mesajlar.clear();
    p.konu()->setPlainText(u"a b\nc\n"_s);
    for (int i = 0; i < 2; ++i) {
        p.Button2Click();
        EXPECT_FALSE(p.gonder()->isEnabled());
        p.reject(); // not while it is being sent
        EXPECT_TRUE(p.isVisible());
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }
    EXPECT_EQ(m_mesajlar.texts(), (QStringList { u"Mail Gönderildi !"_s, u"Mail Gönderildi !"_s }));
    const auto gelen = istekler(u"MAIL"_s);
    ASSERT_EQ(gelen.size(), 2);
    EXPECT_EQ(gelen[0], gelen[1]);
    EXPECT_EQ(gelen[0][u"KONU"_s], u"\"a b\",c"_s);
    EXPECT_EQ(gelen[0][u"BASLIK"_s], u"Fiyat sorusu"_s);
    EXPECT_EQ(gelen[0][u"BILGISAYARID"_s], u"DEMO-BAYI-1"_s);
    EXPECT_EQ(gelen[0][u"FIRMAADI"_s], cariAlani(u"CARIADI"_s));
    EXPECT_EQ(gelen[0][u"ADRES1"_s], cariAlani(u"ADRES1"_s));
    EXPECT_TRUE(p.gonder()->isEnabled());

    // An answer lost on its way back: one message that asks to try again.
    m_mesajlar.clear();
    FaultSettings ariza;
    ariza.cutMethods = { u"MailGonserCariNormal"_s };
    m_sunucu->setFaults(ariza);
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_mesajlar.texts(),
              QStringList { u"Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s });
}

// The request window starts with the session's names and the account's address read from the
// server; the required fields are checked in order and the request goes as typed.
TEST_F(Iletisim, APasswordRequestNeedsItsFieldsAndGoesAsTyped)
{
    Tkullanicikayit p(m_erisim, u"DEMO-BAYI-1"_s);
    p.Doldur();
    p.show();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(p.windowTitle(), u"Şifre Değiştirme İsteği"_s);
    EXPECT_EQ(p.lblid()->text(), u"Bilgisayar ID: DEMO-BAYI-1"_s);
    EXPECT_EQ(p.alan(u"kullaniciadi"_s)->text(), m_bilgi.ADI());
    EXPECT_EQ(p.alan(u"firmaadi"_s)->text(), m_bilgi.CariAdi());
    EXPECT_EQ(p.alan(u"adres1"_s)->text(), cariAlani(u"ADRES1"_s));
    EXPECT_EQ(p.alan(u"sehir"_s)->text(), cariAlani(u"IL"_s));

    p.alan(u"adres2"_s)->clear(); // may be empty
    p.Button2Click();
    EXPECT_EQ(m_mesajlar.texts(), QStringList { u"Yetkili  boş olamaz !"_s });
    EXPECT_EQ(p.focusWidget(), p.alan(u"yetkili"_s));

    m_mesajlar.clear();
    p.alan(u"yetkili"_s)->setText(u"Ayşe Kaya"_s);
    p.alan(u"kullaniciadi"_s)->setText(u"YENIKULLANICI"_s);
    p.alan(u"sifre"_s)->setText(u"gizli 1"_s);
    p.alan(u"mail"_s)->setText(u"ayse@example.com "_s);
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_mesajlar.texts(), QStringList { u"İsteğiniz Gönderildi!"_s });
    const auto gelen = istekler(u"SIFRE"_s);
    ASSERT_EQ(gelen.size(), 1);
    EXPECT_EQ(gelen[0][u"BASLIK"_s], u"Şifre Değiştirme İsteği"_s);
    EXPECT_EQ(gelen[0][u"KULLANICIADI"_s], u"YENIKULLANICI"_s);
    EXPECT_EQ(gelen[0][u"SIFRE"_s], u"gizli 1"_s);
    EXPECT_EQ(gelen[0][u"MAIL"_s], u"ayse@example.com "_s);
    EXPECT_EQ(gelen[0][u"ADRES2"_s], QString());
    EXPECT_TRUE(p.isVisible());
}

} // namespace
