/*
 * Routes each client method to its handler and serves a few web pages. The registrations list is
 * checked at compile time for duplicates and turned into a table indexed by the Method value.
 * dispatch() looks up the handler, leases a connection from the pool, resolves the session caller
 * when the method carries one, and then calls the handler. serveWebPage matches the request path
 * against webPages by its trailing segments and leases a connection only for a match. dispatcher()
 * and webHandler() wrap these calls in lambdas that capture this, so the ServerMethods must
 * outlive them.
 */
#include "appserver/methods/servermethods.h"

#include "appserver/methods/connectionpool.h"
#include "appserver/methods/handlers.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;
using namespace Methods;

namespace {

struct Registration
{
    Method method;
    Handler handler;
};

// Which handler answers which method. Variants of a method that carry a dealer's name, and the
// older numberings of a list, share the handler of the variant the client calls. Methods absent
// here answer the empty value of their kind: DSServerModuleCreate, CikisGonder, AramaGonderAl,
// HttpResimVer*, KurlariAl, DosyaIndir, BelgeIndir*, DosyaListesi*, UmbrixVer,
// MobilSiparisKaydet, EkfiyatIndirimVer, and MobilStokaraGeri, whose callback this wire cannot
// carry.
constexpr Registration registrations[] = {
    { Method::EchoString, &EchoString },
    { Method::ReverseString, &ReverseString },

    { Method::StokAra, &StokAra },
    { Method::StokAraGetirLortax, &StokAraGetirLortax },
    { Method::StokAraDravik, &StokAraGetirLortax },
    { Method::StokAraGetir, &StokAraGetirLortax },
    { Method::StokAraGetirZelbo, &StokAraGetirLortax },
    { Method::StokAraGetirPimra, &StokAraGetirLortax },
    { Method::StokAraGetirGostaval, &StokAraGetirLortax },
    { Method::StokAraGetirLunor, &StokAraGetirLortax },
    { Method::StokAraGetirHolvik, &StokAraGetirLortax },
    { Method::StokAraGetirJendel, &StokAraGetirLortax },
    { Method::StokAraGetirKimbra, &StokAraGetirLortax },
    { Method::StokAraMervok2, &StokAraGetirLortax },
    { Method::Nubrel, &StokAraGetirLortax },
    { Method::DravikStokAra, &StokAraGetirLortax },
    { Method::StokAraFasko, &StokAraGetirLortax },
    { Method::StokAraMervok, &StokAraGetirLortax },
    { Method::SartelStokAraGetir, &StokAraGetirLortax },
    { Method::StokAraGetirQorm, &StokAraGetirQorm },
    { Method::FaskodeAra, &FaskodeAra },
    { Method::YenilerVer2, &YenilerVer2 },
    { Method::YenilerVer, &YenilerVer2 },
    { Method::FaskoYenilerVer, &YenilerVer2 },
    { Method::YenilerVerMobile, &YenilerVer2 },
    { Method::YenilerVer2Lunor, &YenilerVer2 },
    { Method::KampanyaliVer2, &KampanyaliVer2 },
    { Method::KampanyaliVer, &KampanyaliVer2 },
    { Method::KampanyaliVer2Lunor, &KampanyaliVer2 },
    { Method::FaskoKampanyaliVer, &KampanyaliVer2 },
    { Method::KampanyaliVermMobil, &KampanyaliVer2 },
    { Method::MobilStokara, &MobilStokara },
    { Method::MobilStokaraAdimli, &MobilStokaraAdimli },
    { Method::MobilStokNoAra, &MobilStokNoAra },
    { Method::ResimVer5, &ResimVer5 },
    { Method::ResimVer6, &ResimVer6 },
    { Method::BuyukResimVer, &BuyukResimVer },
    { Method::KucukResimVer, &KucukResimVer },
    { Method::DepartmanlariGetir, &DepartmanlariGetir },
    { Method::DepartmanlariVer, &DepartmanlariVer },
    { Method::AnaGrupVer, &AnaGrupVer },
    { Method::AltGrupVer, &AltGrupVer },
    { Method::StokHareketVer, &StokHareketVer },

    { Method::SepetVer2, &SepetVer2 },
    { Method::SepetVer, &SepetVer2 },
    { Method::SepetVerDravik, &SepetVer2 },
    { Method::SepetVerLunor, &SepetVer2 },
    { Method::SepetMobilVer, &SepetMobilVer },
    { Method::SepetEkle2, &SepetEkle2 },
    { Method::SepetEkle, &SepetEkle },
    { Method::SepetGuncelle2, &SepetGuncelle2 },
    { Method::SepetGuncelle, &SepetGuncelle },
    { Method::SepetSatirSil, &SepetSatirSil },
    { Method::SepetHepsiniSil, &SepetHepsiniSil },
    { Method::SepetSecimGuncelle, &SepetSecimGuncelle },

    { Method::TeslimVer, &TeslimVer },
    { Method::KargoVer, &KargoVer },
    { Method::KargolarVer, &KargolarVer },
    { Method::SiparisKaydet, &SiparisKaydet },
    { Method::SiparisKaydetJendel, &SiparisKaydetJendel },
    { Method::OncekiSiparisler, &OncekiSiparisler },
    { Method::OncekiSiparisler2, &OncekiSiparisler },
    { Method::Oncekiler, &OncekiSiparisler },
    { Method::SiparisAyrintisi2, &SiparisAyrintisi2 },
    { Method::SiparisAyrintisi, &SiparisAyrintisi2 },
    { Method::SiparisAytintisiDip, &SiparisAytintisiDip },
    { Method::BakiyelerVer2, &BakiyelerVer2 },
    { Method::BakiyelerVer, &BakiyelerVer2 },
    { Method::TumSiparislerVer, &TumSiparislerVer },
    { Method::BakiyeDuzenle, &BakiyeDuzenle },
    { Method::BakiyeDegistir, &BakiyeDegistir },
    { Method::BakiyeFiyatDegistir, &BakiyeFiyatDegistir },

    { Method::BuyukGetir, &BuyukGetir },
    { Method::CariEkstreVer, &CariEkstreVer },
    { Method::CariEkstreVer2, &CariEkstreVer2 },
    { Method::CariEkstreVer2Baslik, &CariEkstreVer2Baslik },
    { Method::FaturaGetir, &FaturaGetir },
    { Method::FaturaAltGetir, &FaturaAltGetir },
    { Method::Tahsilat, &Tahsilat },
    { Method::SanalposSiranoVer, &SanalposSiranoVer },
    { Method::SAnalPosPdfVer, &SAnalPosPdfVer },
    { Method::CariDurumVer, &CariDurumVer },
    { Method::CariVadeGunGecmismiBul, &CariVadeGunGecmismiBul },
    { Method::CariVadeGunGecmismiPravik, &CariVadeGunGecmismiBul },
    { Method::SiparisAlinirmi, &SiparisAlinirmi },
    { Method::MobilCariBilgisiGetir, &MobilCariBilgisiGetir },
    { Method::SifremiUnuttum, &SifremiUnuttum },

    { Method::CariAra, &CariAra },
    { Method::CariSepetVer, &CariSepetVer },
    { Method::SepetSayisi, &SepetSayisi },
    { Method::TusSonuclariVer, &TusSonuclariVer },
    { Method::CarileriVer, &CarileriVer },
    { Method::RaporGetir, &RaporGetir },
    { Method::RaporAlinanSiparisler, &RaporAlinanSiparisler },
    { Method::RaporEnCokSatilanStoklar, &RaporEnCokSatilanStoklar },

    { Method::KayanYaziGetir, &KayanYaziGetir },
    { Method::BannerResimVer, &BannerResimVer },
    { Method::BannerResimVer2, &BannerResimVer2 },
    { Method::BannerResimVer3, &BannerResimVer3 },
    { Method::AcilisReklamAdet, &AcilisReklamAdet },
    { Method::AcilisREklamVer, &AcilisREklamVer },
    { Method::AcilisEkranlarVer, &AcilisEkranlarVer },
    { Method::AcilisEkranlarVer2, &AcilisEkranlarVer2 },
    { Method::DuyuruVer, &DuyuruVer },
    { Method::DuyuruVer2, &DuyuruVer },
    { Method::AcilisEkranlariVerData, &DuyuruVer },
    { Method::BalonGetir, &BalonGetir },
    { Method::BalonGetir2, &BalonGetir2 },
    { Method::MailGonserCari, &MailGonserCari },
    { Method::MailGonserCariNormal, &MailGonserCariNormal },
};

// handlers is indexed by the Method value, so this count must be greater than every Method value.
constexpr std::size_t MethodCount = 126;

constexpr bool registeredOnce()
{
    // One counter per method. A second registration of a method fails the static_assert below
    // instead of silently replacing the first one in handlerTable.
    std::array<int, MethodCount> seen {};
    for (const Registration &r : registrations) {
        if (++seen[std::size_t(r.method)] > 1)
            return false;
    }
    return true;
}
static_assert(registeredOnce(), "a method has two handlers");

constexpr std::array<Handler, MethodCount> handlerTable()
{
    // Value-initialized, so a method without a registration keeps a null handler, which dispatch()
    // and hasHandler() read as having no handler.
    std::array<Handler, MethodCount> table {};
    for (const Registration &r : registrations)
        table[std::size_t(r.method)] = r.handler;
    return table;
}

constexpr std::array<Handler, MethodCount> handlers = handlerTable();

bool pictureOfStock(const Storage::Database &db, const QMap<QString, QString> &query,
                    QByteArray &body, QByteArray &contentType)
{
    bool ok = false;
    // The id is trimmed, so "?id= 42 " asks for stock 42. A missing or non-numeric id leaves body
    // as it came in.
    const qint64 stock = query.value(u"id"_s).trimmed().toLongLong(&ok);
    contentType = "application/octet-stream";
    if (ok)
        productPicture(db, stock, body, contentType);
    // Returns true even for a bad id, so this path is always answered by this page.
    return true;
}

// The registration request page a computer that is not registered yet is sent to. The demo's
// page only says what the distributor's page would ask for.
bool registrationRequestPage(const Storage::Database &, const QMap<QString, QString> &query,
                             QByteArray &body, QByteArray &contentType)
{
    // The id is HTML-escaped before it is inserted, so text such as <b> shows as written instead
    // of becoming markup.
    const QString id = query.value(u"id"_s).trimmed();
    contentType = "text/html; charset=utf-8";
    body = (u"<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\">"
            u"<title>Korvani B2B İstek Formu</title></head>"
            u"<body style=\"font-family:sans-serif;margin:2em\">"
            u"<h2>Korvani B2B Kayıt İsteği</h2>"
            u"<p>Bu bilgisayar henüz bir kullanıcıya kayıtlı değil.</p>"
            u"<p>Bilgisayar numarası: <b>"_s
            + id.toHtmlEscaped()
            + u"</b></p><p>Kaydınız için bu numarayı satış temsilcinize iletiniz.</p>"
              u"</body></html>"_s)
               .toUtf8();
    return true;
}

// The setup program of the update. The demo's is a harmless script that only says what it is.
bool setupDownload(const Storage::Database &, const QMap<QString, QString> &, QByteArray &body,
                   QByteArray &contentType)
{
    // The query is ignored, and every request gets the same bytes.
    contentType = "application/octet-stream";
    body = "#!/bin/sh\n"
           "# Korvani B2B demo setup: the stand-in server's placeholder for the real installer.\n"
           "echo 'Korvani B2B demo kurulumu: gercek kurulum programinin yerini tutar.'\n";
    return true;
}

// The web payment page: what it received, the account, its name and balance, shown back as
// text. The demo takes no card.
bool paymentPage(const Storage::Database &, const QMap<QString, QString> &query, QByteArray &body,
                 QByteArray &contentType)
{
    // Builds one table row per key: the label, then the query's value, escaped, in a cell whose id
    // is the key. A key the query lacks shows an empty cell.
    const auto satir = [&query](const QString &baslik, const QString &anahtar) -> QString {
        return u"<tr><th style=\"text-align:left;padding-right:1em\">"_s + baslik
            + u"</th><td id=\""_s + anahtar + u"\">"_s + query.value(anahtar).toHtmlEscaped()
            + u"</td></tr>"_s;
    };
    contentType = "text/html; charset=utf-8";
    body = (u"<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\">"
            u"<title>Korvani B2B Sanal Pos</title></head>"
            u"<body style=\"font-family:sans-serif;margin:2em\">"
            u"<h2>Korvani B2B Sanal Pos</h2><table>"_s
            + satir(u"Cari No"_s, u"carino"_s) + satir(u"Şube"_s, u"sube"_s)
            + satir(u"Firma"_s, u"firmasi"_s) + satir(u"Bakiye"_s, u"bakiye"_s)
            + u"</table><p>Bu, deneme sunucusunun ödeme sayfasıdır; kart bilgisi alınmaz.</p>"
              u"</body></html>"_s)
               .toUtf8();
    return true;
}

// The vendor's web pages.
struct WebPage
{
    // `serve` fills the body and the content type and returns whether the page answered.
    QStringView path;
    bool (*serve)(const Storage::Database &, const QMap<QString, QString> &, QByteArray &,
                  QByteArray &);
};

// Searched in order; the first page whose name ends the path answers.
constexpr WebPage webPages[] = {
    { u"resimgoster.ashx", &pictureOfStock },
    { u"formmailgonder.aspx", &registrationRequestPage },
    { u"exe/KorvaniSetup.exe", &setupDownload },
    { u"pemvola.html", &paymentPage },
};

bool pathNames(QStringView path, QStringView page)
{
    // A case-insensitive suffix that must start a path segment: "/site/ResimGoster.ashx" names
    // resimgoster.ashx, "/xresimgoster.ashx" does not because an x comes before it, and a path
    // equal to the page matches.
    if (!path.endsWith(page, Qt::CaseInsensitive))
        return false;
    return path.size() == page.size() || path.at(path.size() - page.size() - 1) == u'/';
}

} // namespace

// The pool is made from databasePath, and each call and page leases its connection from it.
ServerMethods::ServerMethods(const QString &databasePath)
    : m_pool(std::make_unique<ConnectionPool>(databasePath))
{
}

ServerMethods::~ServerMethods() = default;

void ServerMethods::dispatch(MethodCall &call) const
{
    const Handler handler = handlers[std::size_t(call.method().method)];
    // A method with no handler and no session record returns at once, without taking a connection,
    // and keeps the empty answer of its kind.
    if (!handler && sessionParameter(call.method()).isEmpty())
        return;
    ConnectionPool::Lease lease = m_pool->acquire();
    Context context { lease.database(), m_pool->writes() };
    // Checked here for every method that carries the session record, those without a handler of
    // their own included, so that no method answers for a user or an account it should not.
    const QStringView record = sessionParameter(call.method());
    // The caller lives on this frame until the handler returns, so context.session stays valid for
    // the whole call. It stays null for methods without a session record.
    std::optional<Caller> caller;
    if (!record.isEmpty()) {
        caller = callerOf(context.db, call, record);
        context.session = &*caller;
    }
    // A method that has a session record but no handler ends here, once the caller has been
    // checked.
    if (handler)
        handler(context, call);
}

bool ServerMethods::serveWebPage(const QString &path, const QMap<QString, QString> &query,
                                 QByteArray &body, QByteArray &contentType) const
{
    for (const WebPage &page : webPages) {
        if (pathNames(path, page.path)) {
            // The lease is taken only for a matching page and is held while that page is served.
            ConnectionPool::Lease lease = m_pool->acquire();
            return page.serve(lease.database(), query, body, contentType);
        }
    }
    // When no page matches, the answer is false and the path is left to the caller.
    return false;
}

AppServer::Dispatcher ServerMethods::dispatcher() const
{
    // Captures this, so the lambda must not be called after the ServerMethods is destroyed.
    return [this](MethodCall &call) {
        dispatch(call);
    };
}

AppServer::WebHandler ServerMethods::webHandler() const
{
    return [this](const QString &path, const QMap<QString, QString> &query, QByteArray &body,
                  QByteArray &contentType) {
        return serveWebPage(path, query, body, contentType);
    };
}

bool ServerMethods::hasHandler(Method method)
{
    // False for each method the registrations list leaves out.
    return handlers[std::size_t(method)] != nullptr;
}
