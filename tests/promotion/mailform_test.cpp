#include "platform/backgroundtask.h"
#include "promotion/kullanicikayit.h"
#include "promotion/mailform.h"
#include "tests/promotion/iletisimsunucusu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
    // Each warning names the field by its label: "Konu:" for the subject, "Mail:" for the text.
    EXPECT_EQ(m_mesajlar.texts(),
              (QStringList { u"Lütfen Konu Giriniz !"_s, u"Lütfen Mail Giriniz !"_s }));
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
// server; the required fields are checked in order and the request goes as typed. User name and
// password are typed in capitals, as the login takes them.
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
    p.alan(u"kullaniciadi"_s)->clear();
    QTest::keyClicks(p.alan(u"kullaniciadi"_s), u"yeniKullanici"_s);
    QTest::keyClicks(p.alan(u"sifre"_s), u"gizli 1"_s);
    EXPECT_EQ(p.alan(u"sifre"_s)->text(), u"GIZLI 1"_s);
    p.alan(u"mail"_s)->setText(u"ayse@example.com "_s);
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_mesajlar.texts(), QStringList { u"İsteğiniz Gönderildi!"_s });
    const auto gelen = istekler(u"SIFRE"_s);
    ASSERT_EQ(gelen.size(), 1);
    EXPECT_EQ(gelen[0][u"BASLIK"_s], u"Şifre Değiştirme İsteği"_s);
    EXPECT_EQ(gelen[0][u"KULLANICIADI"_s], u"YENIKULLANICI"_s);
    EXPECT_EQ(gelen[0][u"SIFRE"_s], u"GIZLI 1"_s);
    EXPECT_EQ(gelen[0][u"MAIL"_s], u"ayse@example.com "_s);
    EXPECT_EQ(gelen[0][u"ADRES2"_s], QString());
    EXPECT_TRUE(p.isVisible());
}

} // namespace
