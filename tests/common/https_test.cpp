/*
 * Tests sunucuAdresiOku, which turns the server address setting into host, port and scheme or a
 * refusal message, and BaglantiyaUygula, which carries that result into a SqlConnection's
 * transport settings. WebSayfasi::sayfaDenetle and navigate are checked to open only https pages
 * or plain http to this machine. The Https fixture trusts the test certificate authority for each
 * test and drops it afterwards; giris parses an https address for a chosen host, applies it to a
 * new connection and asks the demo server for a dealer's login record through
 * ServerCall::runOnWorker. The last test expects AppServer to refuse to start with a certificate
 * and key it cannot use.
 */
#include "common/ayarlar.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "platform/remote/curlglobal.h"
#include "platform/remote/sqlconnection.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "tests/support/demoserver.h"
#include "tests/support/testcertificates.h"
#include "ui/websayfasi.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every refusal message ends with this text; the checks below compare endings against it.
const QString dagitici = u"\r\nLütfen dağıtıcınıza başvurun."_s;

TEST(SunucuAdresi, AddressSettingNamesHostPortAndSchemeAndRefusesPlainHttpToOtherHosts)
{
    struct Satir
    {
        const char *ad;
        QString deger;
        QString sunucu; // empty: refused
        int port;
        bool https;
    };
    const Satir satirlar[] = {
        { "https host, default port", u"https://b2b.example"_s, u"b2b.example"_s, 9090, true },
        { "https host with port", u"https://b2b.example:8443"_s, u"b2b.example"_s, 8443, true },
        { "trailing slash", u" https://b2b.example:8443/ "_s, u"b2b.example"_s, 8443, true },
        { "scheme in capitals", u"HTTPS://B2B.example"_s, u"b2b.example"_s, 9090, true },
        { "bare remote host means https", u"b2b.example:7000"_s, u"b2b.example"_s, 7000, true },
        { "bare loopback means http", u"127.0.0.1"_s, u"127.0.0.1"_s, 9090, false },
        { "http loopback allowed", u"http://localhost:9091"_s, u"localhost"_s, 9091, false },
        { "https loopback", u"https://127.0.0.1:9443"_s, u"127.0.0.1"_s, 9443, true },
        { "http remote refused", u"http://b2b.example"_s, {}, 9090, false },
        { "http to a name that only starts like loopback",
          u"http://127.0.0.1.example"_s,
          {},
          9090,
          false },
        { "other scheme", u"ftp://b2b.example"_s, {}, 9090, false },
        { "a path", u"https://b2b.example/datasnap"_s, {}, 9090, false },
        { "user and password", u"https://a:b@b2b.example"_s, {}, 9090, false },
        { "empty port", u"https://b2b.example:"_s, {}, 9090, false },
        { "port zero", u"https://b2b.example:0"_s, {}, 9090, false },
        { "port too large", u"https://b2b.example:70000"_s, {}, 9090, false },
        { "space in the name", u"https://b2b example"_s, {}, 9090, false },
        { "empty", u"  "_s, {}, 9090, false },
    };
    for (const Satir &s : satirlar) {
        SCOPED_TRACE(s.ad);
        const DagitimAyarlari a = sunucuAdresiOku(s.deger, 9090);
        // For a refusal only the message and the empty host are checked; port and https are not.
        if (s.sunucu.isEmpty()) {
            EXPECT_FALSE(a.hata.isEmpty());
            EXPECT_TRUE(a.hata.endsWith(dagitici)) << a.hata.toStdString();
            EXPECT_TRUE(a.sunucu.isEmpty());
            continue;
        }
        EXPECT_TRUE(a.hata.isEmpty()) << a.hata.toStdString();
        EXPECT_EQ(a.sunucu, s.sunucu);
        EXPECT_EQ(a.port, s.port);
        EXPECT_EQ(a.https, s.https);
    }
    // Remote plain http gets its own wording, checked by a fragment of it.
    EXPECT_TRUE(sunucuAdresiOku(u"http://b2b.example"_s, 9090).hata.contains(u"yalnız https"_s));
}

TEST(SunucuAdresi, ConnectionFollowsTheSetting)
{
    SqlConnection baglanti;
    // The port in the address wins over the default; the loopback address below takes the default
    // 9091 and switches the scheme to http.
    BaglantiyaUygula(baglanti, sunucuAdresiOku(u"https://b2b.example:8443"_s, 9090));
    EXPECT_EQ(baglanti.transportSettings().scheme, u"https"_s);
    EXPECT_EQ(baglanti.transportSettings().host, u"b2b.example"_s);
    EXPECT_EQ(baglanti.transportSettings().port, 8443);
    BaglantiyaUygula(baglanti, sunucuAdresiOku(u"127.0.0.1"_s, 9091));
    EXPECT_EQ(baglanti.transportSettings().scheme, u"http"_s);
    EXPECT_EQ(baglanti.transportSettings().port, 9091);
}

TEST(WebSayfasi, PageIsShownOnlyOverHttpsOrPlainHttpToThisMachine)
{
    struct Satir
    {
        const char *ad;
        QString adres;
        bool acilir;
    };
    const Satir satirlar[] = {
        { "https remote", u"https://odeme.example/pemvola.html?carino=1"_s, true },
        { "http loopback", u"http://127.0.0.1:9090/pemvola.html"_s, true },
        { "http localhost", u"http://localhost/pemvola.html"_s, true },
        { "http remote refused", u"http://odeme.example/pemvola.html"_s, false },
        { "ftp refused", u"ftp://odeme.example/pemvola.html"_s, false },
        { "file refused", u"file:///etc/passwd"_s, false },
        { "script refused", u"javascript:alert(1)"_s, false },
        { "no host", u"https:///pemvola.html"_s, false },
    };
    for (const Satir &s : satirlar) {
        SCOPED_TRACE(s.ad);
        // An empty result from sayfaDenetle means the page may be opened.
        EXPECT_EQ(WebSayfasi::sayfaDenetle(QUrl(s.adres)).isEmpty(), s.acilir);
    }

    WebSayfasi sayfa(u"Sanal Pos"_s, u"açıklama"_s, false);
    // A refused address leaves the page without a URL, the adres label shows the refusal, and the
    // tarayicidaAc button is disabled until an allowed address is opened.
    sayfa.navigate(QUrl(u"http://odeme.example/pemvola.html"_s));
    EXPECT_TRUE(sayfa.url().isEmpty());
    EXPECT_TRUE(sayfa.findChild<QLabel *>(u"adres"_s)->text().contains(u"açılmadı"_s));
    EXPECT_FALSE(sayfa.findChild<QPushButton *>(u"tarayicidaAc"_s)->isEnabled());
    sayfa.navigate(QUrl(u"https://odeme.example/pemvola.html"_s));
    EXPECT_EQ(sayfa.url(), QUrl(u"https://odeme.example/pemvola.html"_s));
    EXPECT_TRUE(sayfa.findChild<QPushButton *>(u"tarayicidaAc"_s)->isEnabled());
}

const TestCertificates &sertifikalar()
{
    // Built on first use and shared by every test in the process.
    static const TestCertificates certificates;
    return certificates;
}

// The stand-in server over https on loopback, the client trusting the test authority.
class Https : public ::testing::Test
{
protected:
    void SetUp() override { setExtraAuthorityFile(sertifikalar().authorityFile()); }
    // Clears the extra authority so later tests trust only what they set themselves.
    void TearDown() override { setExtraAuthorityFile({}); }

    void sunucuSertifikasi(const TestCertificates::Pair &pair)
    {
        // Replaces the server's TLS setup; the refusal test passes empty settings to make it speak
        // plain http.
        m_sunucu.setTls({ pair.certificate, pair.key });
    }

    // Connects to the server as `host` by the address setting and asks for the login record of
    // the demo dealer, through the same path as every call of the program.
    CallOutcome giris(const QString &host, QString &adi)
    {
        const DagitimAyarlari ayar
            = sunucuAdresiOku(u"https://%1:%2"_s.arg(host).arg(m_sunucu.port()), 9090);
        EXPECT_TRUE(ayar.hata.isEmpty());
        SqlConnection baglanti;
        BaglantiyaUygula(baglanti, ayar);
        const TSonucBilgisi bos;
        return ServerCall::runOnWorker(
            baglanti, [this](int) { ++m_bekleme; }, bos,
            [&adi](CallScope &c) {
                // adi is written only when a record comes back, so on failure it stays empty.
                if (const TSonucBilgisi *kayit = c.proxy.BuyukGetir(u"DEMO-BAYI-1"_s))
                    adi = kayit->ADI();
            });
    }

    DemoServer m_sunucu { demoWithStocks(50) };
    int m_bekleme = 0;
};

TEST_F(Https, LoginRecordArrivesOverHttpsFromAServerTheAuthorityVouchesFor)
{
    // Read straight from the demo server's session, not over the network, as the reference value.
    const QString beklenen = m_sunucu.session(u"DEMO-BAYI-1"_s)->ADI(); // over plain http
    ASSERT_FALSE(beklenen.isEmpty());
    sunucuSertifikasi(sertifikalar().loopback());
    // One certificate must serve both the address and the name of the loopback host.
    for (const QString &host : { u"127.0.0.1"_s, u"localhost"_s }) {
        SCOPED_TRACE(host.toStdString());
        QString adi;
        const CallOutcome sonuc = giris(host, adi);
        EXPECT_TRUE(sonuc.ok()) << sonuc.userMessage().toStdString();
        EXPECT_EQ(adi, beklenen);
    }
}

TEST_F(Https, UntrustedServerIsRefusedAtOnceWithWhatIsWrong)
{
    // Each expected message is the specific reason followed by this shared ending.
    const QString kesildi = u"; bağlantı güvenli olmadığı için kesildi."_s + dagitici;
    const QString eksikDosya = QDir::temp().filePath(u"korvani-yok-boyle-bir-dosya.pem"_s);
    struct Satir
    {
        const char *ad;
        const TestCertificates::Pair *sertifika; // null: the server speaks plain http
        QString kurulus; // the extra authority file the client trusts
        QString mesaj;
    };
    const TestCertificates &s = sertifikalar();
    const Satir satirlar[] = {
        { "unknown authority", &s.unknownAuthority(), s.authorityFile(),
          u"Sunucunun (127.0.0.1) güvenlik sertifikasını tanınmayan bir kuruluş vermiş"_s
              + kesildi },
        { "test authority not trusted",
          &s.loopback(),
          {},
          u"Sunucunun (127.0.0.1) güvenlik sertifikasını tanınmayan bir kuruluş vermiş"_s
              + kesildi },
        { "certificate for another host", &s.otherHost(), s.authorityFile(),
          u"Sunucunun güvenlik sertifikası 127.0.0.1 adına verilmemiş"_s + kesildi },
        { "expired certificate", &s.expired(), s.authorityFile(),
          u"Sunucunun (127.0.0.1) güvenlik sertifikasının süresi dolmuş"_s + kesildi },
        { "server speaks plain http", nullptr, s.authorityFile(),
          u"Sunucuyla (127.0.0.1) güvenli bağlantı (https) kurulamadı"_s + kesildi },
        { "authority file missing", &s.loopback(), eksikDosya,
          u"Ek sertifika kuruluşu dosyası okunamadı (%1)"_s.arg(eksikDosya) + kesildi },
    };
    for (const Satir &satir : satirlar) {
        SCOPED_TRACE(satir.ad);
        if (satir.sertifika)
            sunucuSertifikasi(*satir.sertifika);
        else
            m_sunucu.setTls({});
        // Set on every case because one case trusts nothing extra and one points at a missing
        // file; TearDown clears it after the loop.
        setExtraAuthorityFile(satir.kurulus);
        // Reset per case so the check below counts only this call.
        m_bekleme = 0;
        QString adi;
        const CallOutcome sonuc = giris(u"127.0.0.1"_s, adi);
        EXPECT_EQ(sonuc.status, CallOutcome::Failed);
        EXPECT_EQ(sonuc.userMessage(), satir.mesaj);
        EXPECT_TRUE(adi.isEmpty());
        EXPECT_EQ(m_bekleme, 0) << "the same certificate comes back: no second attempt";
    }
}

TEST(HttpsServer, CertificateThatCannotBeUsedStopsTheStart)
{
    const TestCertificates &s = sertifikalar();
    // A missing file pair, and a certificate with another certificate's key.
    const TlsSettings bozuk[] = {
        { u"/yok/sunucu.pem"_s, u"/yok/sunucu.key"_s },
        { s.loopback().certificate, s.otherHost().key }, // a key of another certificate
    };
    for (const TlsSettings &tls : bozuk) {
        SCOPED_TRACE(tls.keyFile.toStdString());
        AppServer sunucu([](MethodCall &) {});
        sunucu.setTls(tls);
        // start must throw Error for either pair.
        EXPECT_THROW(sunucu.start(u"127.0.0.1"_s, 0), Error);
    }
}

} // namespace
