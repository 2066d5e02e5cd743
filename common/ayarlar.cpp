/*
 * Reads the distributor settings from environment variables with built-in defaults and checks the
 * server and web addresses, refusing plain http to any host but this machine. dagitimAyarlari ties
 * these together: the port, then the server through sunucuAdresiOku, then the web base, the
 * download host and the authority file. The remaining functions copy the result into a
 * connection's parameters or into the libcurl authority setting.
 */
#include "common/ayarlar.h"

#include "common/ayarlar_varsayilan.h"
#include "platform/remote/curlglobal.h"
#include "platform/remote/sqlconnection.h"

#include <QByteArray>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QString fromEnvironment(const char *name, const char *builtIn)
{
    const QString value = qEnvironmentVariable(name).trimmed();
    // A variable that is unset, empty or only blanks falls back to the built-in default.
    return value.isEmpty() ? QString::fromUtf8(builtIn) : value;
}

const QString dagiticiyaSorun = u"\r\nLütfen dağıtıcınıza başvurun."_s;

QString guvensizMesaji(const QString &ne, const QString &adres)
{
    return u"%1 güvenli değil: \"%2\". Şifreler, fiyatlar ve siparişler ağda açık gitmesin diye "
           u"program başka bir bilgisayara yalnız https ile bağlanır."_s.arg(ne, adres)
        + dagiticiyaSorun;
}

} // namespace

bool yerelAdresMi(const QString &host)
{
    QString h = host.toLower();
    // Brackets are stripped so that "[::1]", the form a URL host may take, counts as local.
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    if (h == u"localhost"_s || h == u"::1"_s)
        return true;
    const QStringList parcalar = h.split(u'.');
    if (parcalar.size() != 4 || parcalar.first() != u"127"_s)
        return false;
    for (const QString &p : parcalar) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || n > 255 || p.isEmpty())
            return false;
    }
    return true;
}

DagitimAyarlari sunucuAdresiOku(const QString &deger, int port)
{
    DagitimAyarlari a;
    a.port = port;
    const QString metin = deger.trimmed();
    const auto gecersiz = [&a, &metin] {
        a.hata
            = u"Sunucu adresi geçersiz: \"%1\". Beklenen biçim https://sunucu[:kapı]."_s.arg(metin)
            + dagiticiyaSorun;
        return a;
    };
    const bool semali = metin.contains(u"://"_s);
    // A bare address is given a placeholder scheme so that QUrl reads it as host and port:
    // "sunucu:8443" becomes host "sunucu" with port 8443.
    const QUrl url(semali ? metin : u"x://"_s + metin, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    const QString yol = url.path();
    if (metin.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()
        || url.hasQuery() || url.hasFragment() || !(yol.isEmpty() || yol == u"/"_s)
        || (semali && sema != u"http"_s && sema != u"https"_s))
        return gecersiz();
    // QUrl takes "host:" as no port; an address that starts a port must give one.
    QString yetki = semali ? metin.mid(metin.indexOf(u"://"_s) + 3) : metin;
    yetki = yetki.left(yetki.indexOf(u'/'));
    if (yetki.endsWith(u':') || url.port() == 0)
        return gecersiz();
    if (url.port() > 0)
        a.port = url.port();
    a.sunucu = url.host();
    const bool yerel = yerelAdresMi(a.sunucu);
    // Without a scheme, only this machine is reached over plain http: "localhost" gives http and
    // "sunucu" gives https.
    a.https = semali ? sema == u"https"_s : !yerel;
    if (!a.https && !yerel) {
        a.hata = guvensizMesaji(u"Sunucu adresi"_s, metin);
        // Clearing the host leaves nothing to connect to, and the error is kept beside it.
        a.sunucu.clear();
    }
    return a;
}

QString webAdresiDenetle(const QString &adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (sema != u"http"_s && sema != u"https"_s))
        return u"Web adresi geçersiz: \"%1\"."_s.arg(adres) + dagiticiyaSorun;
    if (sema == u"http"_s && !yerelAdresMi(url.host()))
        return guvensizMesaji(u"Web adresi"_s, adres);
    return {};
}

DagitimAyarlari dagitimAyarlari()
{
    bool ok = false;
    int port = qEnvironmentVariableIntValue("KORVANI_PORT", &ok);
    // An unset, unparsable or out-of-range KORVANI_PORT falls back to 9090.
    if (!ok || port <= 0 || port > 65535)
        port = 9090;
    DagitimAyarlari a
        = sunucuAdresiOku(fromEnvironment("KORVANI_SUNUCU", KORVANI_DEFAULT_SUNUCU), port);
    a.webAdresi = fromEnvironment("KORVANI_WEB", KORVANI_DEFAULT_WEB);
    // The trailing "/" lets page names be appended directly, as FormShow does with the picture
    // page.
    if (!a.webAdresi.endsWith(u'/'))
        a.webAdresi += u'/';
    // The web address is checked only when the server passed, so the server's error is the one
    // kept.
    if (a.hata.isEmpty())
        a.hata = webAdresiDenetle(a.webAdresi);
    a.indirme = fromEnvironment("KORVANI_INDIRME", KORVANI_DEFAULT_INDIRME);
    a.sertifikaDosyasi
        = fromEnvironment("KORVANI_SERTIFIKA_DOSYASI", KORVANI_DEFAULT_SERTIFIKA_DOSYASI);
    return a;
}

void SunucuyaYonelt(SqlConnection &connection, const DagitimAyarlari &ayarlar)
{
    connection.Params().SetValues(u"HostName"_s, ayarlar.sunucu);
    connection.Params().SetValues(u"CommunicationProtocol"_s,
                                  ayarlar.https ? u"https"_s : u"tcp/ip"_s);
}

void BaglantiyaUygula(SqlConnection &connection, const DagitimAyarlari &ayarlar)
{
    SunucuyaYonelt(connection, ayarlar);
    connection.Params().SetValues(u"Port"_s, QString::number(ayarlar.port));
}

void SertifikaKurulusunuAyarla(const DagitimAyarlari &ayarlar)
{
    setExtraAuthorityFile(ayarlar.sertifikaDosyasi);
}
