#include "platform/widgets/backgroundtask.h"
#include "promotion/kullanicikayit.h"
#include "promotion/mailform.h"
#include "tests/promotion/iletisimsunucusu.h"
#include "tests/support/wirerelay.h"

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

    // Without a connection nothing went out: one message that asks to try again.
    m_mesajlar.clear();
    m_sunucu->stop();
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_mesajlar.texts(),
              QStringList { u"Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s });
    EXPECT_EQ(istekler(u"MAIL"_s).size(), 2);
}

// The mail rides the connection that read the account's details; the server stores it, and the
// connection closes before any byte of the answer. The mail goes over the wire once, the user
// reads that its delivery could not be checked, the text stays, and the same text goes again
// only after a yes.
TEST_F(Iletisim, AMailWhoseAnswerIsLostIsStoredOnceAndSentAgainOnlyAfterAYes)
{
    const QString dogrulanamadi
        = u"Mailinizin iletilip iletilmediği doğrulanamadı: sunucunun yanıtı gelmeden bağlantı "
          u"kesildi.\r\nMail iletilmiş olabilir; metniniz pencerede duruyor."_s;
    const QString tekrarMi = u"Bu mail daha önce gönderilmiş olabilir: önceki gönderimin sonucu "
                             u"doğrulanamadı.\r\nAynı maili yeniden göndermek istiyor musunuz ?"_s;
    WireRelay hat(m_sunucu->port());
    m_bagc.Params().SetValues(u"Port"_s, QString::number(hat.port()));
    Tmailform p(m_erisim, u"DEMO-BAYI-1"_s);
    p.baslik()->setText(u"Fiyat sorusu"_s);
    p.konu()->setPlainText(u"Fren balatası"_s);

    hat.loseAnswer(u"MailGonserCariNormal"_s);
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(hat.calls(u"MailGonserCariNormal"_s), 1);
    EXPECT_EQ(istekler(u"MAIL"_s).size(), 1);
    EXPECT_EQ(m_mesajlar.texts(), QStringList { dogrulanamadi });
    EXPECT_EQ(p.konu()->toPlainText(), u"Fren balatası"_s);

    // The same text: asked first; "Hayır" sends nothing, "Evet" sends it.
    for (const ModalResult cevap : { mrNo, mrYes }) {
        m_mesajlar.clear();
        m_mesajlar.answer({ cevap });
        p.Button2Click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        QStringList beklenen { tekrarMi };
        if (cevap == mrYes)
            beklenen << u"Mail Gönderildi !"_s;
        EXPECT_EQ(m_mesajlar.texts(), beklenen);
    }
    EXPECT_EQ(istekler(u"MAIL"_s).size(), 2);

    // A text whose delivery is known goes without a question; so does another text.
    m_mesajlar.clear();
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_mesajlar.texts(), QStringList { u"Mail Gönderildi !"_s });
    hat.loseAnswer(u"MailGonserCariNormal"_s);
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_mesajlar.clear();
    p.konu()->setPlainText(u"Disk"_s);
    p.Button2Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_mesajlar.texts(), QStringList { u"Mail Gönderildi !"_s });
    EXPECT_EQ(istekler(u"MAIL"_s).size(), 5);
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
