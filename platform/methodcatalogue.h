#pragma once

#include <QStringView>

#include <span>
#include <string_view>

// The server's published methods, in the proxy's order. The proxy (one typed wrapper per entry)
// and the stand-in server (dispatch) are both driven by this one table; a method's ordinals are
// the positions of its parameters here, out parameters included, and the result comes after
// the last one.

enum class ParamType { Text, Int32, Int64, Double, Boolean, Object, Callback };
enum class ParamDirection { In, Out };
enum class ResultKind { None, Table, DataPacket, Text, Int32, Boolean, Stream, JsonArray, Object };
// Whether a call changes what the server holds. A call that changes something goes over the wire
// at most once: when its answer is lost, the server may have carried it out, and sending it again
// could carry it out twice (an order stored twice, a mail sent twice).
enum class Effect { Reads, Changes };

enum class Method {
    DSServerModuleCreate,
    EchoString,
    ReverseString,
    StokAra,
    SepetVer,
    SepetVer2,
    SepetVerDravik,
    SepetVerLunor,
    OncekiSiparisler,
    OncekiSiparisler2,
    CariEkstreVer,
    CariEkstreVer2,
    CariEkstreVer2Baslik,
    YenilerVer,
    FaskoYenilerVer,
    YenilerVerMobile,
    KampanyaliVer,
    KampanyaliVer2,
    KampanyaliVer2Lunor,
    FaskoKampanyaliVer,
    KampanyaliVermMobil,
    DuyuruVer,
    DuyuruVer2,
    BakiyelerVer,
    BakiyelerVer2,
    BuyukGetir,
    ResimVer5,
    SAnalPosPdfVer,
    ResimVer6,
    StokAraDravik,
    StokAraGetir,
    StokAraGetirZelbo,
    StokAraGetirPimra,
    StokAraGetirGostaval,
    StokAraGetirLunor,
    StokAraGetirHolvik,
    StokAraGetirJendel,
    StokAraGetirKimbra,
    StokAraGetirLortax,
    StokAraMervok2,
    YenilerVer2,
    YenilerVer2Lunor,
    Nubrel,
    DravikStokAra,
    StokAraFasko,
    StokAraMervok,
    TeslimVer,
    KargoVer,
    KargolarVer,
    SepetEkle,
    SepetEkle2,
    SepetGuncelle,
    SepetGuncelle2,
    SepetHepsiniSil,
    CikisGonder,
    SepetSatirSil,
    SiparisKaydet,
    Oncekiler,
    SiparisAyrintisi,
    SiparisAyrintisi2,
    FaturaGetir,
    FaturaAltGetir,
    Tahsilat,
    SanalposSiranoVer,
    BakiyeDuzenle,
    BakiyeDegistir,
    BakiyeFiyatDegistir,
    SiparisAytintisiDip,
    CariAra,
    SepetSayisi,
    TusSonuclariVer,
    CariSepetVer,
    DosyaIndir,
    BelgeIndir,
    BelgeIndir2,
    KayanYaziGetir,
    BannerResimVer,
    BannerResimVer2,
    BannerResimVer3,
    RaporGetir,
    KurlariAl,
    BalonGetir,
    TumSiparislerVer,
    SepetSecimGuncelle,
    MobilStokara,
    MobilStokNoAra,
    SepetMobilVer,
    MailGonserCari,
    MailGonserCariNormal,
    MobilCariBilgisiGetir,
    AcilisReklamAdet,
    AcilisREklamVer,
    AcilisEkranlarVer,
    AcilisEkranlarVer2,
    MobilStokaraGeri,
    MobilStokaraAdimli,
    DepartmanlariGetir,
    FaskodeAra,
    DosyaListesi,
    DosyaListesi2,
    AcilisEkranlariVerData,
    BuyukResimVer,
    HttpResimVer,
    HttpResimVer2,
    HttpResimVer3,
    KucukResimVer,
    SifremiUnuttum,
    BalonGetir2,
    MobilSiparisKaydet,
    RaporAlinanSiparisler,
    RaporEnCokSatilanStoklar,
    CariDurumVer,
    AramaGonderAl,
    CarileriVer,
    UmbrixVer,
    SiparisAlinirmi,
    CariVadeGunGecmismiBul,
    CariVadeGunGecmismiPravik,
    DepartmanlariVer,
    AnaGrupVer,
    AltGrupVer,
    StokAraGetirQorm,
    SartelStokAraGetir,
    EkfiyatIndirimVer,
    SiparisKaydetJendel,
    StokHareketVer,
};

struct ParamInfo
{
    std::u16string_view name;
    ParamType type;
    ParamDirection direction;
    std::u16string_view className; // transfer-object class of an Object parameter, else empty
};

struct MethodInfo
{
    Method method;
    std::u16string_view name;
    std::span<const ParamInfo> params;
    ResultKind result;
    std::u16string_view resultClass; // transfer-object class of an Object result, else empty
    bool calledByClient; // used by our windows; the others are published but unused
    Effect effect;
};

// All methods in proxy order; methodCatalogue()[i].method == Method(i).
std::span<const MethodInfo> methodCatalogue();
const MethodInfo &methodInfo(Method method);
// nullptr when the server publishes no method of that name (names are case-sensitive).
const MethodInfo *findMethod(QStringView name);

QStringView paramTypeName(ParamType type);
QStringView resultKindName(ResultKind kind);
