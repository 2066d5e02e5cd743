#include "platform/core/error.h"
#include "tests/appserver/standinserver.h"

#include <QDate>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

// Every published method, called through the client's proxy against the demo database, answers
// a well-formed value of its declared kind: the proxy decodes each answer by the catalogue and
// throws on anything else.

namespace {

// Counts whole days from the fixed base day to `date` as a double, the form these proxy calls take
// for dates. The base day itself gives 0 and earlier days give negative numbers.
double dayNumber(QDate date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

// Inputs shared by every call. The record numbers default to 0, and the test sets them, checking
// that each is positive, before any call runs.
struct Args
{
    TServerMethods1Client &p;
    const TSonucBilgisi &dealer; // BAYI1, account 1
    const TSonucBilgisi &manager; // TEMSILCI2 (kind 2) working for one of its customers
    int stock = 0; // a stock with a picture
    int order = 0; // an order of account 1
    int invoice = 0; // an invoice movement of account 1
    int collection = 0; // a collection movement with a card payment
    int payment = 0; // that card payment
    int backorder = 0; // an order line with a balance, of the manager's customer
    int deletedBackorder = 0; // another one, for the delete (a deleted balance takes no change)
    int reportUser = 0; // TEMSILCI1
    int carrier = 0; // a carrier of cargo kind 1
    // Stays an empty std::function until the test assigns it; calling it before that would throw
    // std::bad_function_call.
    std::function<int()> basketLine {}; // a line of account 1's basket, made when there is none
    double from = dayNumber(QDate(2025, 6, 1));
    double to = dayNumber(QDate(2025, 11, 28));

    // Each call receives a new unique_ptr from `copyOf`, so a call that takes its session argument
    // never holds `dealer` or `manager` themselves.
    std::unique_ptr<TSonucBilgisi> d() const { return copyOf(dealer); }
    std::unique_ptr<TSonucBilgisi> m() const { return copyOf(manager); }
};

// An ASSERT inside a void helper returns only from the helper, so the calling lambda carries on
// after a failure.
void table(DbxReader *reader)
{
    ASSERT_NE(reader, nullptr);
}

void packet(const DataPacket &packet)
{
    ASSERT_NE(packet.data, nullptr);
    EXPECT_TRUE(packet.data->Active());
}

// The null check comes first so that size() is never called on a null stream. The stream's length
// must equal the reported size.
void stream(QIODevice *stream, qint64 size)
{
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->size(), size);
}

using Call = std::function<void(Args &)>;

const std::map<Method, Call> &calls()
{
    // A function-local static, built once on first use and returned by reference thereafter.
    static const std::map<Method, Call> calls = {
        { Method::DSServerModuleCreate,
          [](Args &a) {
              // Nothing is returned to check: the call passes if the proxy throws no Error.
              a.p.DSServerModuleCreate(nullptr);
          } },
        { Method::EchoString,
          [](Args &a) {
              // Turkish letters and a character outside the BMP, which UTF-16 holds as a surrogate
              // pair, must survive the round trip unchanged.
              EXPECT_EQ(a.p.EchoString(u"şey 😀"_s), u"şey 😀"_s);
          } },
        { Method::ReverseString,
          [](Args &a) {
              // The expected "ç😀ba" keeps the emoji's two UTF-16 units in order, so the reversal
              // must work by code point rather than by unit.
              EXPECT_EQ(a.p.ReverseString(u"ab😀ç"_s), u"ç😀ba"_s);
          } },
        { Method::StokAra,
          [](Args &a) {
              table(a.p.StokAra(u"FREN"_s, u"1"_s, 0));
          } },
        { Method::SepetVer,
          [](Args &a) {
              table(a.p.SepetVer(1));
          } },
        { Method::SepetVer2,
          [](Args &a) {
              packet(a.p.SepetVer2(1));
          } },
        { Method::SepetVerDravik,
          [](Args &a) {
              packet(a.p.SepetVerDravik(1));
          } },
        { Method::SepetVerLunor,
          [](Args &a) {
              packet(a.p.SepetVerLunor(1));
          } },
        { Method::OncekiSiparisler,
          [](Args &a) {
              table(a.p.OncekiSiparisler(1));
          } },
        { Method::OncekiSiparisler2,
          [](Args &a) {
              table(a.p.OncekiSiparisler2(1));
          } },
        { Method::CariEkstreVer,
          [](Args &a) {
              table(a.p.CariEkstreVer(1));
          } },
        { Method::CariEkstreVer2,
          [](Args &a) {
              // The statement for account 1 over the period from `from` to `to`.
              table(a.p.CariEkstreVer2(1, a.from, a.to));
          } },
        { Method::CariEkstreVer2Baslik,
          [](Args &a) {
              table(a.p.CariEkstreVer2Baslik(1, a.from));
          } },
        { Method::YenilerVer,
          [](Args &a) {
              table(a.p.YenilerVer(1));
          } },
        { Method::FaskoYenilerVer,
          [](Args &a) {
              table(a.p.FaskoYenilerVer(1));
          } },
        { Method::YenilerVerMobile,
          [](Args &a) {
              table(a.p.YenilerVerMobile(1));
          } },
        { Method::KampanyaliVer,
          [](Args &a) {
              table(a.p.KampanyaliVer(1, 0));
          } },
        { Method::KampanyaliVer2,
          [](Args &a) {
              packet(a.p.KampanyaliVer2(1, 0));
          } },
        { Method::KampanyaliVer2Lunor,
          [](Args &a) {
              packet(a.p.KampanyaliVer2Lunor(1, 0));
          } },
        { Method::FaskoKampanyaliVer,
          [](Args &a) {
              table(a.p.FaskoKampanyaliVer(1, 0));
          } },
        { Method::KampanyaliVermMobil,
          [](Args &a) {
              table(a.p.KampanyaliVermMobil(1, 0));
          } },
        { Method::DuyuruVer,
          [](Args &a) {
              table(a.p.DuyuruVer());
          } },
        { Method::DuyuruVer2,
          [](Args &a) {
              table(a.p.DuyuruVer2());
          } },
        { Method::BakiyelerVer,
          [](Args &a) {
              table(a.p.BakiyelerVer(1));
          } },
        { Method::BakiyelerVer2,
          [](Args &a) {
              table(a.p.BakiyelerVer2(1));
          } },
        { Method::BuyukGetir,
          [](Args &a) {
              EXPECT_NE(a.p.BuyukGetir(u"DEMO-BAYI-1"_s), nullptr);
          } },
        { Method::ResimVer5,
          [](Args &a) {
              qint64 size = -1;
              // `size` starts at -1, so a method that never sets it fails the check that follows.
              QIODevice *s = a.p.ResimVer5(a.stock, size);
              EXPECT_GT(size, 0);
              stream(s, size);
          } },
        { Method::SAnalPosPdfVer,
          [](Args &a) {
              qint64 size = -1;
              QIODevice *s = a.p.SAnalPosPdfVer(a.payment, size);
              EXPECT_GT(size, 0);
              stream(s, size);
          } },
        { Method::ResimVer6,
          [](Args &a) {
              qint64 size = -1;
              // The answer is a JSON array with one element per byte, so its length must equal
              // `size`.
              const QJsonArray bytes = a.p.ResimVer6(a.stock, size);
              EXPECT_GT(size, 0);
              EXPECT_EQ(bytes.size(), size);
          } },
        { Method::StokAraDravik,
          [](Args &a) {
              // Each search gets its own session copy from a.d().
              table(a.p.StokAraDravik(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetir,
          [](Args &a) {
              packet(a.p.StokAraGetir(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirZelbo,
          [](Args &a) {
              packet(a.p.StokAraGetirZelbo(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirPimra,
          [](Args &a) {
              packet(a.p.StokAraGetirPimra(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirGostaval,
          [](Args &a) {
              packet(a.p.StokAraGetirGostaval(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirLunor,
          [](Args &a) {
              packet(a.p.StokAraGetirLunor(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirHolvik,
          [](Args &a) {
              packet(a.p.StokAraGetirHolvik(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirJendel,
          [](Args &a) {
              packet(a.p.StokAraGetirJendel(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirKimbra,
          [](Args &a) {
              packet(a.p.StokAraGetirKimbra(u"FREN"_s, a.d()));
          } },
        { Method::StokAraGetirLortax,
          [](Args &a) {
              packet(a.p.StokAraGetirLortax(u"FREN"_s, a.d()));
          } },
        { Method::StokAraMervok2,
          [](Args &a) {
              packet(a.p.StokAraMervok2(u"FREN"_s, a.d()));
          } },
        { Method::YenilerVer2,
          [](Args &a) {
              packet(a.p.YenilerVer2(1));
          } },
        { Method::YenilerVer2Lunor,
          [](Args &a) {
              packet(a.p.YenilerVer2Lunor(1));
          } },
        { Method::Nubrel,
          [](Args &a) {
              table(a.p.Nubrel(u"FREN"_s, a.d()));
          } },
        { Method::DravikStokAra,
          [](Args &a) {
              table(a.p.DravikStokAra(u"FREN"_s, a.d()));
          } },
        { Method::StokAraFasko,
          [](Args &a) {
              table(a.p.StokAraFasko(u"FREN"_s, a.d()));
          } },
        { Method::StokAraMervok,
          [](Args &a) {
              table(a.p.StokAraMervok(u"FREN"_s, a.d()));
          } },
        { Method::TeslimVer,
          [](Args &a) {
              table(a.p.TeslimVer());
          } },
        { Method::KargoVer,
          [](Args &a) {
              table(a.p.KargoVer());
          } },
        { Method::KargolarVer,
          [](Args &a) {
              table(a.p.KargolarVer(1));
          } },
        { Method::SepetEkle,
          [](Args &a) {
              EXPECT_EQ(a.p.SepetEkle(a.d(), 1, a.stock, {}, {}, 2, 20, 0, 0, 0, 0), 1);
          } },
        { Method::SepetEkle2,
          [](Args &a) {
              EXPECT_EQ(a.p.SepetEkle2(a.d(), 1, a.stock, {}, {}, 1, 20, 0, 0, 0, 0, 0, 0, 0), 1);
          } },
        { Method::SepetGuncelle,
          [](Args &a) {
              // Takes its line from `basketLine`, so a line exists even if an earlier call emptied
              // the basket.
              EXPECT_EQ(a.p.SepetGuncelle(a.d(), 1, 0, {}, {}, 3, 20, 0, 0, 0, a.basketLine()), 1);
          } },
        { Method::SepetGuncelle2,
          [](Args &a) {
              EXPECT_EQ(
                  a.p.SepetGuncelle2(a.d(), 1, 0, {}, {}, 4, 20, 0, 0, 0, a.basketLine(), 0, 0, 0),
                  1);
          } },
        { Method::SepetHepsiniSil,
          [](Args &a) {
              // Zero passes as well, since the basket may already be empty when this runs.
              EXPECT_GE(a.p.SepetHepsiniSil(a.d()), 0);
          } },
        { Method::CikisGonder,
          [](Args &a) {
              a.p.CikisGonder(a.d());
          } },
        { Method::SepetSatirSil,
          [](Args &a) {
              EXPECT_EQ(a.p.SepetSatirSil(a.d(), a.basketLine(), u"x"_s), 1);
          } },
        { Method::SiparisKaydet,
          [](Args &a) {
              // Called only for its side effect, so the basket holds a selected line before the
              // order is saved.
              a.basketLine();
              EXPECT_TRUE(a.p.SiparisKaydet(a.d(), 1, 1, 1, u"mesaj"_s, 0, a.carrier));
          } },
        { Method::Oncekiler,
          [](Args &a) {
              table(a.p.Oncekiler(1));
          } },
        { Method::SiparisAyrintisi,
          [](Args &a) {
              // `order` is the highest order number of account 1.
              table(a.p.SiparisAyrintisi(1, a.order));
          } },
        { Method::SiparisAyrintisi2,
          [](Args &a) {
              table(a.p.SiparisAyrintisi2(1, a.order));
          } },
        { Method::FaturaGetir,
          [](Args &a) {
              table(a.p.FaturaGetir(1, a.invoice));
          } },
        { Method::FaturaAltGetir,
          [](Args &a) {
              table(a.p.FaturaAltGetir(a.invoice));
          } },
        { Method::Tahsilat,
          [](Args &a) {
              table(a.p.Tahsilat(a.collection));
          } },
        { Method::SanalposSiranoVer,
          [](Args &a) {
              // `payment` was read from SANALPOSODEMELERI by the same collection's IDNO, so the
              // server's answer must be that sequence number.
              EXPECT_EQ(a.p.SanalposSiranoVer(a.collection), a.payment);
          } },
        { Method::BakiyeDuzenle,
          [](Args &a) {
              EXPECT_EQ(a.p.BakiyeDuzenle(a.m(), 0, 0, a.deletedBackorder, 1, 1, {}), 1);
          } },
        { Method::BakiyeDegistir,
          [](Args &a) {
              // Runs on `backorder`, the line found with a KALAN above 1.
              EXPECT_EQ(a.p.BakiyeDegistir(a.m(), 0, 0, a.backorder, 2, 2, {}), 1);
          } },
        { Method::BakiyeFiyatDegistir,
          [](Args &a) {
              EXPECT_EQ(a.p.BakiyeFiyatDegistir(a.m(), 0, 0, a.backorder, 2, 2, {}, 100, 10), 1);
          } },
        { Method::SiparisAytintisiDip,
          [](Args &a) {
              EXPECT_NE(a.p.SiparisAytintisiDip(0, a.order), nullptr);
          } },
        { Method::CariAra,
          [](Args &a) {
              table(a.p.CariAra(a.m(), {}));
          } },
        { Method::SepetSayisi,
          [](Args &a) {
              EXPECT_GE(a.p.SepetSayisi(a.m()), 0);
          } },
        { Method::TusSonuclariVer,
          [](Args &a) {
              EXPECT_NE(a.p.TusSonuclariVer(a.m()), nullptr);
          } },
        { Method::CariSepetVer,
          [](Args &a) {
              table(a.p.CariSepetVer(a.m(), 2));
          } },
        { Method::DosyaIndir,
          [](Args &a) {
              // Checks only that the stream's length equals the reported size, so a size of zero
              // passes.
              qint64 size = -1;
              QIODevice *s = a.p.DosyaIndir(size);
              stream(s, size);
          } },
        { Method::BelgeIndir,
          [](Args &a) {
              qint64 size = -1;
              QString name;
              QIODevice *s = a.p.BelgeIndir(1, size, name);
              stream(s, size);
          } },
        { Method::BelgeIndir2,
          [](Args &a) {
              qint64 size = -1;
              QString name;
              QIODevice *s = a.p.BelgeIndir2(1, size, name, a.d());
              stream(s, size);
          } },
        { Method::KayanYaziGetir,
          [](Args &a) {
              EXPECT_FALSE(a.p.KayanYaziGetir().isEmpty());
          } },
        { Method::BannerResimVer,
          [](Args &a) {
              // Unlike the file download, each banner must also report a size above 0.
              qint64 size = -1;
              QIODevice *s = a.p.BannerResimVer(size);
              stream(s, size);
              EXPECT_GT(size, 0);
          } },
        { Method::BannerResimVer2,
          [](Args &a) {
              qint64 size = -1;
              QIODevice *s = a.p.BannerResimVer2(size);
              stream(s, size);
              EXPECT_GT(size, 0);
          } },
        { Method::BannerResimVer3,
          [](Args &a) {
              qint64 size = -1;
              QIODevice *s = a.p.BannerResimVer3(size);
              stream(s, size);
              EXPECT_GT(size, 0);
          } },
        { Method::RaporGetir,
          [](Args &a) {
              qint64 size = -1;
              // Both period bounds are `to`. The unnamed numbers are passed as they are.
              QIODevice *s = a.p.RaporGetir(6, 6, a.reportUser, 1, {}, a.to, a.to, size);
              stream(s, size);
              EXPECT_GT(size, 0);
          } },
        { Method::KurlariAl,
          [](Args &a) {
              // The rates are not checked; the call passes if nothing is thrown.
              double usd = -1;
              double eur = -1;
              a.p.KurlariAl(usd, eur);
          } },
        { Method::BalonGetir,
          [](Args &a) {
              table(a.p.BalonGetir(a.d()));
          } },
        { Method::TumSiparislerVer,
          [](Args &a) {
              table(a.p.TumSiparislerVer(1, 0));
          } },
        { Method::SepetSecimGuncelle,
          [](Args &a) {
              // `basketLine` sets the line's selection to 1 first, and this call then sets it to
              // 0.
              a.p.SepetSecimGuncelle(a.basketLine(), 0);
          } },
        { Method::MobilStokara,
          [](Args &a) {
              EXPECT_NE(a.p.MobilStokara(u"FREN"_s, a.d(), 0, 10), nullptr);
          } },
        { Method::MobilStokNoAra,
          [](Args &a) {
              EXPECT_NE(a.p.MobilStokNoAra(a.stock, a.d()), nullptr);
          } },
        { Method::SepetMobilVer,
          [](Args &a) {
              EXPECT_NE(a.p.SepetMobilVer(1), nullptr);
          } },
        { Method::MailGonserCari,
          [](Args &a) {
              EXPECT_EQ(a.p.MailGonserCari(u"DEMO-BAYI-1"_s, u"Şifre"_s, {}, {}, {}, {}, {}, {}, {},
                                           {}, {}, {}, {}, {}, {}, {}),
                        1);
          } },
        { Method::MailGonserCariNormal,
          [](Args &a) {
              EXPECT_EQ(a.p.MailGonserCariNormal(u"DEMO-BAYI-1"_s, u"Konu"_s, {}, {}, {}, {}, {},
                                                 {}, {}, {}, {}, {}, {}, {}, {}, {}, u"metin"_s),
                        1);
          } },
        { Method::MobilCariBilgisiGetir,
          [](Args &a) {
              EXPECT_NE(a.p.MobilCariBilgisiGetir(0, u"DEMO-BAYI-1"_s), nullptr);
          } },
        { Method::AcilisReklamAdet,
          [](Args &a) {
              // Needs at least one advert in the demo data.
              EXPECT_GT(a.p.AcilisReklamAdet(), 0);
          } },
        { Method::AcilisREklamVer,
          [](Args &a) {
              EXPECT_NE(a.p.AcilisREklamVer(0), nullptr);
          } },
        { Method::AcilisEkranlarVer,
          [](Args &a) {
              EXPECT_NE(a.p.AcilisEkranlarVer(), nullptr);
          } },
        { Method::AcilisEkranlarVer2,
          [](Args &a) {
              EXPECT_NE(a.p.AcilisEkranlarVer2(), nullptr);
          } },
        { Method::MobilStokaraGeri,
          [](Args &a) {
              // The wire has no callback channel: the proxy refuses the call.
              EXPECT_THROW(a.p.MobilStokaraGeri(u"FREN"_s, a.d(), 0, 10, nullptr), Error);
          } },
        { Method::MobilStokaraAdimli,
          [](Args &a) {
              // `total` starts at -1, so the call must set it for the check to pass.
              bool more = false;
              int total = -1;
              EXPECT_NE(a.p.MobilStokaraAdimli(u"FREN"_s, a.d(), 0, 0, 0, 5, more, total), nullptr);
              EXPECT_GE(total, 0);
          } },
        { Method::DepartmanlariGetir,
          [](Args &a) {
              table(a.p.DepartmanlariGetir());
          } },
        { Method::FaskodeAra,
          [](Args &a) {
              table(a.p.FaskodeAra(u"FREN"_s));
          } },
        { Method::DosyaListesi,
          [](Args &a) {
              table(a.p.DosyaListesi());
          } },
        { Method::DosyaListesi2,
          [](Args &a) {
              table(a.p.DosyaListesi2());
          } },
        { Method::AcilisEkranlariVerData,
          [](Args &a) {
              table(a.p.AcilisEkranlariVerData());
          } },
        { Method::BuyukResimVer,
          [](Args &a) {
              // Two hex characters per byte: a size of 3 must give a string of 6.
              int size = -1;
              const QString hex = a.p.BuyukResimVer(a.stock, size);
              EXPECT_EQ(hex.size(), 2 * size);
          } },
        { Method::HttpResimVer,
          [](Args &a) {
              a.p.HttpResimVer(a.stock);
          } },
        { Method::HttpResimVer2,
          [](Args &a) {
              a.p.HttpResimVer2(a.stock);
          } },
        { Method::HttpResimVer3,
          [](Args &a) {
              a.p.HttpResimVer3(a.stock);
          } },
        { Method::KucukResimVer,
          [](Args &a) {
              EXPECT_FALSE(a.p.KucukResimVer(a.stock).isEmpty());
          } },
        { Method::SifremiUnuttum,
          [](Args &a) {
              int mail = -1;
              EXPECT_TRUE(a.p.SifremiUnuttum(u"DEMO-BAYI-1"_s, mail));
          } },
        { Method::BalonGetir2,
          [](Args &a) {
              // Six out counters are filled, but only the basket's is checked.
              int basket = -1, fresh = -1, campaign = -1, news = -1, balance = -1, files = -1;
              a.p.BalonGetir2(1, basket, fresh, campaign, news, balance, files);
              EXPECT_GE(basket, 0);
          } },
        { Method::MobilSiparisKaydet,
          [](Args &a) {
              a.p.MobilSiparisKaydet(a.order);
          } },
        { Method::RaporAlinanSiparisler,
          [](Args &a) {
              table(a.p.RaporAlinanSiparisler(a.m(), a.from, a.to));
          } },
        { Method::RaporEnCokSatilanStoklar,
          [](Args &a) {
              table(a.p.RaporEnCokSatilanStoklar(a.m(), a.from, a.to));
          } },
        { Method::CariDurumVer,
          [](Args &a) {
              EXPECT_FALSE(a.p.CariDurumVer(1).isEmpty());
          } },
        { Method::AramaGonderAl,
          [](Args &a) {
              a.p.AramaGonderAl(a.d(), u"FREN"_s, 3);
          } },
        { Method::CarileriVer,
          [](Args &a) {
              EXPECT_FALSE(a.p.CarileriVer().isEmpty());
          } },
        { Method::UmbrixVer,
          [](Args &a) {
              EXPECT_NE(a.p.UmbrixVer(), nullptr);
          } },
        { Method::SiparisAlinirmi,
          [](Args &a) {
              // Account 1 must get an empty string.
              EXPECT_EQ(a.p.SiparisAlinirmi(1), QString());
          } },
        { Method::CariVadeGunGecmismiBul,
          [](Args &a) {
              a.p.CariVadeGunGecmismiBul(1);
          } },
        { Method::CariVadeGunGecmismiPravik,
          [](Args &a) {
              a.p.CariVadeGunGecmismiPravik(1);
          } },
        { Method::DepartmanlariVer,
          [](Args &a) {
              EXPECT_FALSE(a.p.DepartmanlariVer().isEmpty());
          } },
        { Method::AnaGrupVer,
          [](Args &a) {
              EXPECT_FALSE(a.p.AnaGrupVer().isEmpty());
          } },
        { Method::AltGrupVer,
          [](Args &a) {
              // The subgroups under the given main group must not be empty.
              EXPECT_FALSE(a.p.AltGrupVer(u"FREN SİSTEMİ"_s).isEmpty());
          } },
        { Method::StokAraGetirQorm,
          [](Args &a) {
              packet(a.p.StokAraGetirQorm(u"FREN"_s, {}, {}, {}, false, false, true, false, a.d()));
          } },
        { Method::SartelStokAraGetir,
          [](Args &a) {
              packet(a.p.SartelStokAraGetir(u"FREN"_s, a.d()));
          } },
        { Method::EkfiyatIndirimVer,
          [](Args &a) {
              a.p.EkfiyatIndirimVer();
          } },
        { Method::SiparisKaydetJendel,
          [](Args &a) {
              // As for the other order save: `basketLine` makes sure the basket has a line first.
              a.basketLine();
              EXPECT_TRUE(a.p.SiparisKaydetJendel(a.d(), 1, 1, 1, {}, 0, a.carrier, 0, {}));
          } },
        { Method::StokHareketVer,
          [](Args &a) {
              packet(a.p.StokHareketVer(1, a.stock));
          } },
    };
    return calls;
}

} // namespace

TEST_F(StandInServer, EveryMethodAnswersAValueOfItsDeclaredKind)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    // Not const, because its CARINO is moved to the customer found below.
    auto manager = session(u"DEMO-TEMSILCI-2"_s);
    ASSERT_TRUE(dealer && manager);
    int backorder = 0;
    int deletedBackorder = 0;
    {
        // Takes the lowest order line with KALAN above 1 among accounts whose SATICINO is the
        // manager's, and points the manager's session at that line's account.
        Storage::Statement line = db().prepare(
            u"SELECT O.CARINO, L.SIRANO FROM SIPARISSATIRLARI L "
            u"JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO JOIN CARILER C ON C.CARINO = O.CARINO "
            u"WHERE C.SATICINO = ? AND L.KALAN > 1 ORDER BY L.SIRANO LIMIT 1");
        line.bind(1, manager->SaticiNo());
        ASSERT_TRUE(line.step());
        manager->SetCARINO(line.columnInt(0));
        backorder = line.columnInt(1);
        // A second line of the same account with KALAN above 0 and a different SIRANO, so the
        // delete call and the two change calls work on different lines.
        Storage::Statement other = db().prepare(
            u"SELECT L.SIRANO FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
            u"WHERE O.CARINO = ? AND L.KALAN > 0 AND L.SIRANO <> ? ORDER BY L.SIRANO LIMIT 1");
        other.bind(1, manager->CARINO()).bind(2, backorder);
        ASSERT_TRUE(other.step());
        deletedBackorder = other.columnInt(0);
    }

    // Aggregate initialisation in member order: the proxy, the dealer and the manager; the rest
    // keep their defaults until set below.
    Args args { proxy(), *dealer, *manager };
    args.stock = int(scalar(u"SELECT min(STOKNO) FROM STOKLAR WHERE RESIMNO IS NOT NULL"));
    args.order = int(scalar(u"SELECT max(IDNO) FROM SIPARISLER WHERE CARINO = 1"));
    args.invoice = int(scalar(u"SELECT min(F.IDNO) FROM FATURALAR F "
                              u"JOIN CARIHAREKETLER H ON H.IDNO = F.IDNO WHERE H.CARINO = 1"));
    args.collection = int(scalar(u"SELECT min(P.IDNO) FROM SANALPOSODEMELERI P "
                                 u"JOIN CARIHAREKETLER H ON H.IDNO = P.IDNO WHERE H.CARINO = 1"));
    // `:KEY` is bound to the collection number, so this is that collection's card payment.
    args.payment
        = int(scalar(u"SELECT SIRANO FROM SANALPOSODEMELERI WHERE IDNO = :KEY", args.collection));
    args.backorder = backorder;
    args.deletedBackorder = deletedBackorder;
    args.reportUser = int(scalar(u"SELECT SIRANO FROM KULLANICILAR WHERE ADI = 'TEMSILCI1'"));
    args.carrier = int(scalar(u"SELECT min(SIRANO) FROM KARGOFIRMALARI WHERE KARGOID = 1"));
    // Captures by reference, so each call sees the current basket. If account 1's lowest line is
    // missing (0 or less), it adds one with the dealer's session and takes the highest SIRANO. It
    // then marks the line selected before returning it.
    args.basketLine = [&] {
        qint64 line = scalar(u"SELECT min(SIRANO) FROM SEPET WHERE CARINO = 1");
        if (line <= 0) {
            proxy().SepetEkle2(copyOf(*dealer), 1, args.stock, {}, {}, 1, 20, 0, 0, 0, 0, 0, 0, 0);
            line = scalar(u"SELECT max(SIRANO) FROM SEPET WHERE CARINO = 1");
        }
        proxy().SepetSecimGuncelle(int(line), 1);
        return int(line);
    };
    // The two balance lines are not in this list; their queries' ASSERTs already required them.
    for (const int id : { args.stock, args.order, args.invoice, args.collection, args.payment,
                          args.reportUser, args.carrier })
        ASSERT_GT(id, 0);

    // Equal sizes plus a successful lookup for every catalogue entry mean the map holds exactly
    // one call per catalogued method.
    ASSERT_EQ(calls().size(), methodCatalogue().size());
    for (const MethodInfo &info : methodCatalogue()) {
        // Built from the pointer and length, so the name need not end in a null character.
        const QString name = QStringView(info.name.data(), qsizetype(info.name.size())).toString();
        SCOPED_TRACE(name.toStdString());
        const auto call = calls().find(info.method);
        ASSERT_NE(call, calls().end());
        // An Error is recorded as a failure for this method and the loop goes on; any other
        // exception type ends the test.
        try {
            call->second(args);
        } catch (const Error &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}
