/*
 * Tests the virtual POS tab. The payment address built by `SanalPos::OdemeAdresi` is fetched from
 * the test server with an HTTP client, and every value it carries must come back unchanged. Each
 * showing of the tab must call CariDurumVer and point the tab's web page at the payment address
 * for the customer's balance. When that call fails, the tab must return to the stock list with a
 * connection message. The fixture turns embedded pages off for every test and back on afterwards.
 * `kur` builds a blank stock-list tab and the POS tab, and `goster` moves from the first to the
 * second so the POS tab is shown anew.
 */
#include "app/sanalpossekmesi.h"
#include "common/ayarlar.h"
#include "platform/widgets/backgroundtask.h"
#include "tests/app/anapencere.h"
#include "tests/app/sekmeduzenegi.h"
#include "ui/websayfasi.h"

#include <QUrl>

#include <gtest/gtest.h>
#include <httplib.h>

using namespace Qt::StringLiterals;

namespace {

class SanalPosTesti : public AnaPencereTesti
{
protected:
    void SetUp() override
    {
        AnaPencereTesti::SetUp();
        WebSayfasi::setGomuluVarsayilan(false); // no page is loaded in tests
    }

    void TearDown() override
    {
        // Restored before the base teardown so later tests in the same process start with the
        // default.
        WebSayfasi::setGomuluVarsayilan(true);
        AnaPencereTesti::TearDown();
    }

    SanalPos &kur(const QString &bilgisayar)
    {
        SekmeDuzenegi &d = duzenek(bilgisayar);
        // The blank stock-list tab gives `goster` a tab to leave, and it is where a failed balance
        // read sends the user.
        d.kur<BosSekme>(SekmeKimligi::StokListesi);
        m_sekme = &d.kur<SanalPos>(SekmeKimligi::SanalPos);
        return *m_sekme;
    }

    // Activating the stock list first makes the POS activation a fresh showing, even when the POS
    // tab was already current.
    void goster()
    {
        m_duzenek->etkinlestir(SekmeKimligi::StokListesi);
        m_duzenek->etkinlestir(SekmeKimligi::SanalPos);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    SanalPos *m_sekme = nullptr;
};

// The page gets the values exactly as the client had them, whatever they hold: the stand-in
// server's page shows what it received.
TEST_F(SanalPosTesti, ThePaymentPageReceivesEveryValueAsItIs)
{
    // The name mixes &, +, <>, % and #, each of which URL encoding or HTML would alter if the
    // values were not passed through exactly.
    const QString firma = u"Şen & Oğlu + Ortak <A.Ş.> %20 #1"_s;
    const QUrl adres = SanalPos::OdemeAdresi(u"http://127.0.0.1:%1/"_s.arg(m_sunucu->port()), 120,
                                             firma, u"1234.50"_s);
    EXPECT_EQ(adres.path(), u"/pemvola.html"_s);
    httplib::Client client("127.0.0.1", m_sunucu->port());
    const auto sayfa
        = client.Get(adres.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded)
                         .toStdString());
    ASSERT_TRUE(sayfa);
    EXPECT_EQ(sayfa->status, 200);
    const QString html = QString::fromStdString(sayfa->body);
    for (const auto &[alan, deger] :
         { std::pair { u"carino"_s, u"120"_s }, std::pair { u"sube"_s, u"MERKEZ"_s },
           std::pair { u"firmasi"_s, firma }, std::pair { u"bakiye"_s, u"1234.50"_s } }) {
        // The page HTML-escapes what it shows, so each expected value is escaped the same way
        // before it is searched for in the cell with its id.
        EXPECT_TRUE(html.contains(u"id=\""_s + alan + u"\">" + deger.toHtmlEscaped() + u"</td>"))
            << alan.toStdString() << ": " << html.toStdString();
    }
}

// Every showing reads the balance again and opens the page for the customer; a balance that
// cannot be read leads back to the stock list with the connection message.
TEST_F(SanalPosTesti, EveryShowingReadsTheBalanceAndOpensThePage)
{
    // The queries below read customer 1, the customer of this computer's session.
    SanalPos &s = kur(u"DEMO-BAYI-1"_s);
    goster();
    goster();
    // Two showings make two balance reads, not one cached read.
    EXPECT_EQ(cagrilar().count(u"CariDurumVer"_s), 2);
    const Storage::Database db = veritabani();
    Storage::Statement bakiye
        = db.prepare(u"SELECT TLBAKIYE FROM CARIBAKIYELER WHERE CARINO = 1"_s);
    ASSERT_TRUE(bakiye.step());
    Storage::Statement ad = db.prepare(u"SELECT CARIADI FROM CARILER WHERE CARINO = 1"_s);
    ASSERT_TRUE(ad.step());
    EXPECT_EQ(s.sitem()->url(),
              SanalPos::OdemeAdresi(dagitimAyarlari().webAdresi, 1, ad.columnText(0),
                                    QString::number(bakiye.columnDouble(0), 'f', 2)));
    EXPECT_EQ(m_duzenek->etkinSayfa(), u"ss"_s);
    EXPECT_TRUE(mesajlar.texts().isEmpty());

    FaultSettings ariza;
    ariza.failingMethods = { u"CariDurumVer"_s };
    // Only CariDurumVer fails, and the faults are cleared right after the showing so that later
    // calls are not affected.
    m_sunucu->setFaults(ariza);
    goster();
    m_sunucu->setFaults({});
    EXPECT_EQ(mesajlar.texts(),
              QStringList { u"Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"_s });
    EXPECT_EQ(m_duzenek->etkinSayfa(), u"sstoklistesi"_s);
}

} // namespace
