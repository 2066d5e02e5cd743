#include "platform/methodcatalogue.h"

#include <QHash>


namespace {

constexpr ParamInfo pDSServerModuleCreate[] = {
    {u"Sender", ParamType::Object, ParamDirection::In, u"TObject"},
};
constexpr ParamInfo pEchoString[] = {
    {u"Value", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pReverseString[] = {
    {u"Value", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pStokAra[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"carino", ParamType::Text, ParamDirection::In, u""},
    {u"satici", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetVer2[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetVerDravik[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetVerLunor[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pOncekiSiparisler[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pOncekiSiparisler2[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pCariEkstreVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pCariEkstreVer2[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"TARIH1", ParamType::Double, ParamDirection::In, u""},
    {u"TARIH2", ParamType::Double, ParamDirection::In, u""},
};
constexpr ParamInfo pCariEkstreVer2Baslik[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"tarih1", ParamType::Double, ParamDirection::In, u""},
};
constexpr ParamInfo pYenilerVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pFaskoYenilerVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pYenilerVerMobile[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pKampanyaliVer[] = {
    {u"cario", ParamType::Int32, ParamDirection::In, u""},
    {u"satici", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pKampanyaliVer2[] = {
    {u"cario", ParamType::Int32, ParamDirection::In, u""},
    {u"satici", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pKampanyaliVer2Lunor[] = {
    {u"cario", ParamType::Int32, ParamDirection::In, u""},
    {u"satici", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pFaskoKampanyaliVer[] = {
    {u"cario", ParamType::Int32, ParamDirection::In, u""},
    {u"satici", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pKampanyaliVermMobil[] = {
    {u"cario", ParamType::Int32, ParamDirection::In, u""},
    {u"satici", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pBakiyelerVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pBakiyelerVer2[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pBuyukGetir[] = {
    {u"idsi", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pResimVer5[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"boy", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pSAnalPosPdfVer[] = {
    {u"sirano", ParamType::Int32, ParamDirection::In, u""},
    {u"boy", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pResimVer6[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"boy", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pStokAraDravik[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetir[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirZelbo[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirPimra[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirGostaval[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirLunor[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirHolvik[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirJendel[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirKimbra[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraGetirLortax[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraMervok2[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pYenilerVer2[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pYenilerVer2Lunor[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pNubrel[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pDravikStokAra[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraFasko[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pStokAraMervok[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pKargolarVer[] = {
    {u"gn", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetEkle[] = {
    {u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"barkod", ParamType::Text, ParamDirection::In, u""},
    {u"stokadi", ParamType::Text, ParamDirection::In, u""},
    {u"miktar", ParamType::Double, ParamDirection::In, u""},
    {u"kdv", ParamType::Double, ParamDirection::In, u""},
    {u"fiyat", ParamType::Double, ParamDirection::In, u""},
    {u"indirim", ParamType::Double, ParamDirection::In, u""},
    {u"verenid", ParamType::Int32, ParamDirection::In, u""},
    {u"k", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetEkle2[] = {
    {u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"barkod", ParamType::Text, ParamDirection::In, u""},
    {u"stokadi", ParamType::Text, ParamDirection::In, u""},
    {u"miktar", ParamType::Double, ParamDirection::In, u""},
    {u"kdv", ParamType::Double, ParamDirection::In, u""},
    {u"fiyat", ParamType::Double, ParamDirection::In, u""},
    {u"ind1", ParamType::Double, ParamDirection::In, u""},
    {u"verenid", ParamType::Int32, ParamDirection::In, u""},
    {u"k", ParamType::Int32, ParamDirection::In, u""},
    {u"ind2", ParamType::Double, ParamDirection::In, u""},
    {u"ind3", ParamType::Double, ParamDirection::In, u""},
    {u"ind4", ParamType::Double, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetGuncelle[] = {
    {u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"barkod", ParamType::Text, ParamDirection::In, u""},
    {u"stokadi", ParamType::Text, ParamDirection::In, u""},
    {u"miktar", ParamType::Double, ParamDirection::In, u""},
    {u"kdv", ParamType::Double, ParamDirection::In, u""},
    {u"fiyat", ParamType::Double, ParamDirection::In, u""},
    {u"indirim", ParamType::Double, ParamDirection::In, u""},
    {u"verenid", ParamType::Int32, ParamDirection::In, u""},
    {u"_sepetsirano", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetGuncelle2[] = {
    {u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"barkod", ParamType::Text, ParamDirection::In, u""},
    {u"stokadi", ParamType::Text, ParamDirection::In, u""},
    {u"miktar", ParamType::Double, ParamDirection::In, u""},
    {u"kdv", ParamType::Double, ParamDirection::In, u""},
    {u"fiyat", ParamType::Double, ParamDirection::In, u""},
    {u"ind1", ParamType::Double, ParamDirection::In, u""},
    {u"verenid", ParamType::Int32, ParamDirection::In, u""},
    {u"_sepetsirano", ParamType::Int32, ParamDirection::In, u""},
    {u"ind2", ParamType::Double, ParamDirection::In, u""},
    {u"ind3", ParamType::Double, ParamDirection::In, u""},
    {u"ind4", ParamType::Double, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetHepsiniSil[] = {
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pCikisGonder[] = {
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pSepetSatirSil[] = {
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"satirno", ParamType::Int32, ParamDirection::In, u""},
    {u"aciklamam", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pSiparisKaydet[] = {
    {u"BB", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"_carino", ParamType::Int32, ParamDirection::In, u""},
    {u"_teslim", ParamType::Int32, ParamDirection::In, u""},
    {u"_kargo", ParamType::Int32, ParamDirection::In, u""},
    {u"_aciklama", ParamType::Text, ParamDirection::In, u""},
    {u"_verenid", ParamType::Int32, ParamDirection::In, u""},
    {u"_kargoyeni", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pOncekiler[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSiparisAyrintisi[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"idnosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSiparisAyrintisi2[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"idnosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pFaturaGetir[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"idnosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pFaturaAltGetir[] = {
    {u"idnosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pTahsilat[] = {
    {u"idnosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSanalposSiranoVer[] = {
    {u"idnosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pBakiyeDuzenle[] = {
    {u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"sepetsirano", ParamType::Int32, ParamDirection::In, u""},
    {u"siparissirano", ParamType::Int32, ParamDirection::In, u""},
    {u"Adet", ParamType::Double, ParamDirection::In, u""},
    {u"Bakiye", ParamType::Double, ParamDirection::In, u""},
    {u"barkod", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pBakiyeDegistir[] = {
    {u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"sepetsirano", ParamType::Int32, ParamDirection::In, u""},
    {u"siparissirano", ParamType::Int32, ParamDirection::In, u""},
    {u"Adet", ParamType::Double, ParamDirection::In, u""},
    {u"Bakiye", ParamType::Double, ParamDirection::In, u""},
    {u"barkod", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pBakiyeFiyatDegistir[] = {
    {u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"sepetsirano", ParamType::Int32, ParamDirection::In, u""},
    {u"siparissirano", ParamType::Int32, ParamDirection::In, u""},
    {u"Adet", ParamType::Double, ParamDirection::In, u""},
    {u"Bakiye", ParamType::Double, ParamDirection::In, u""},
    {u"barkod", ParamType::Text, ParamDirection::In, u""},
    {u"fiyat", ParamType::Double, ParamDirection::In, u""},
    {u"ind", ParamType::Double, ParamDirection::In, u""},
};
constexpr ParamInfo pSiparisAytintisiDip[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"siranosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pCariAra[] = {
    {u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"aranan", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetSayisi[] = {
    {u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pTusSonuclariVer[] = {
    {u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pCariSepetVer[] = {
    {u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"n", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pDosyaIndir[] = {
    {u"size", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pBelgeIndir[] = {
    {u"sirano", ParamType::Int32, ParamDirection::In, u""},
    {u"size", ParamType::Int64, ParamDirection::Out, u""},
    {u"adi", ParamType::Text, ParamDirection::Out, u""},
};
constexpr ParamInfo pBelgeIndir2[] = {
    {u"sirano", ParamType::Int32, ParamDirection::In, u""},
    {u"size", ParamType::Int64, ParamDirection::Out, u""},
    {u"adi", ParamType::Text, ParamDirection::Out, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pBannerResimVer[] = {
    {u"size", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pBannerResimVer2[] = {
    {u"size", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pBannerResimVer3[] = {
    {u"size", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pRaporGetir[] = {
    {u"raporno", ParamType::Int32, ParamDirection::In, u""},
    {u"bolum", ParamType::Int32, ParamDirection::In, u""},
    {u"idno", ParamType::Int32, ParamDirection::In, u""},
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"saticiadi", ParamType::Text, ParamDirection::In, u""},
    {u"tarih1", ParamType::Double, ParamDirection::In, u""},
    {u"tarih2", ParamType::Double, ParamDirection::In, u""},
    {u"size", ParamType::Int64, ParamDirection::Out, u""},
};
constexpr ParamInfo pKurlariAl[] = {
    {u"usd", ParamType::Double, ParamDirection::Out, u""},
    {u"eur", ParamType::Double, ParamDirection::Out, u""},
};
constexpr ParamInfo pBalonGetir[] = {
    {u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pTumSiparislerVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSepetSecimGuncelle[] = {
    {u"sirano", ParamType::Int32, ParamDirection::In, u""},
    {u"secim", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pMobilStokara[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"neresi", ParamType::Int32, ParamDirection::In, u""},
    {u"nekadar", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pMobilStokNoAra[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pSepetMobilVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pMailGonserCari[] = {
    {u"idsi", ParamType::Text, ParamDirection::In, u""},
    {u"baslik", ParamType::Text, ParamDirection::In, u""},
    {u"firmaadi", ParamType::Text, ParamDirection::In, u""},
    {u"adres1", ParamType::Text, ParamDirection::In, u""},
    {u"adres2", ParamType::Text, ParamDirection::In, u""},
    {u"ilce", ParamType::Text, ParamDirection::In, u""},
    {u"sehir", ParamType::Text, ParamDirection::In, u""},
    {u"telefon", ParamType::Text, ParamDirection::In, u""},
    {u"fax", ParamType::Text, ParamDirection::In, u""},
    {u"vd", ParamType::Text, ParamDirection::In, u""},
    {u"vn", ParamType::Text, ParamDirection::In, u""},
    {u"yetkili", ParamType::Text, ParamDirection::In, u""},
    {u"kullaniciadi", ParamType::Text, ParamDirection::In, u""},
    {u"sifre", ParamType::Text, ParamDirection::In, u""},
    {u"mail", ParamType::Text, ParamDirection::In, u""},
    {u"kargoambar", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pMailGonserCariNormal[] = {
    {u"idsi", ParamType::Text, ParamDirection::In, u""},
    {u"baslik", ParamType::Text, ParamDirection::In, u""},
    {u"firmaadi", ParamType::Text, ParamDirection::In, u""},
    {u"adres1", ParamType::Text, ParamDirection::In, u""},
    {u"adres2", ParamType::Text, ParamDirection::In, u""},
    {u"ilce", ParamType::Text, ParamDirection::In, u""},
    {u"sehir", ParamType::Text, ParamDirection::In, u""},
    {u"telefon", ParamType::Text, ParamDirection::In, u""},
    {u"fax", ParamType::Text, ParamDirection::In, u""},
    {u"vd", ParamType::Text, ParamDirection::In, u""},
    {u"vn", ParamType::Text, ParamDirection::In, u""},
    {u"yetkili", ParamType::Text, ParamDirection::In, u""},
    {u"kullaniciadi", ParamType::Text, ParamDirection::In, u""},
    {u"sifre", ParamType::Text, ParamDirection::In, u""},
    {u"mail", ParamType::Text, ParamDirection::In, u""},
    {u"kargoambar", ParamType::Text, ParamDirection::In, u""},
    {u"konu", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pMobilCariBilgisiGetir[] = {
    {u"sirano", ParamType::Int32, ParamDirection::In, u""},
    {u"_idsi", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pAcilisREklamVer[] = {
    {u"sira", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pMobilStokaraGeri[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"neresi", ParamType::Int32, ParamDirection::In, u""},
    {u"nekadar", ParamType::Int32, ParamDirection::In, u""},
    {u"geri", ParamType::Callback, ParamDirection::In, u""},
};
constexpr ParamInfo pMobilStokaraAdimli[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"neresi", ParamType::Int32, ParamDirection::In, u""},
    {u"nekadar", ParamType::Int32, ParamDirection::In, u""},
    {u"ilk", ParamType::Int32, ParamDirection::In, u""},
    {u"Adet", ParamType::Int32, ParamDirection::In, u""},
    {u"kalan", ParamType::Boolean, ParamDirection::Out, u""},
    {u"toplam", ParamType::Int32, ParamDirection::Out, u""},
};
constexpr ParamInfo pFaskodeAra[] = {
    {u"s", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pBuyukResimVer[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
    {u"boy", ParamType::Int32, ParamDirection::Out, u""},
};
constexpr ParamInfo pHttpResimVer[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pHttpResimVer2[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pHttpResimVer3[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pKucukResimVer[] = {
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSifremiUnuttum[] = {
    {u"idsi", ParamType::Text, ParamDirection::In, u""},
    {u"mailvarmi", ParamType::Int32, ParamDirection::Out, u""},
};
constexpr ParamInfo pBalonGetir2[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"sepet", ParamType::Int32, ParamDirection::Out, u""},
    {u"yenistok", ParamType::Int32, ParamDirection::Out, u""},
    {u"kampnayali", ParamType::Int32, ParamDirection::Out, u""},
    {u"duyuru", ParamType::Int32, ParamDirection::Out, u""},
    {u"Bakiye", ParamType::Int32, ParamDirection::Out, u""},
    {u"dosya", ParamType::Int32, ParamDirection::Out, u""},
};
constexpr ParamInfo pMobilSiparisKaydet[] = {
    {u"idnosu", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pRaporAlinanSiparisler[] = {
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"tarih1", ParamType::Double, ParamDirection::In, u""},
    {u"tarih2", ParamType::Double, ParamDirection::In, u""},
};
constexpr ParamInfo pRaporEnCokSatilanStoklar[] = {
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"tarih1", ParamType::Double, ParamDirection::In, u""},
    {u"tarih2", ParamType::Double, ParamDirection::In, u""},
};
constexpr ParamInfo pCariDurumVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pAramaGonderAl[] = {
    {u"b", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"Adet", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pSiparisAlinirmi[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pCariVadeGunGecmismiBul[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pCariVadeGunGecmismiPravik[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
};
constexpr ParamInfo pAltGrupVer[] = {
    {u"anagrup", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pStokAraGetirQorm[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"_deparman", ParamType::Text, ParamDirection::In, u""},
    {u"_anagrup", ParamType::Text, ParamDirection::In, u""},
    {u"_altgrup", ParamType::Text, ParamDirection::In, u""},
    {u"_kampanya", ParamType::Boolean, ParamDirection::In, u""},
    {u"_yeni", ParamType::Boolean, ParamDirection::In, u""},
    {u"_var", ParamType::Boolean, ParamDirection::In, u""},
    {u"_resim", ParamType::Boolean, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pSartelStokAraGetir[] = {
    {u"kod", ParamType::Text, ParamDirection::In, u""},
    {u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
};
constexpr ParamInfo pSiparisKaydetJendel[] = {
    {u"BB", ParamType::Object, ParamDirection::In, u"TSonucBilgisi"},
    {u"_carino", ParamType::Int32, ParamDirection::In, u""},
    {u"_teslim", ParamType::Int32, ParamDirection::In, u""},
    {u"_kargo", ParamType::Int32, ParamDirection::In, u""},
    {u"_aciklama", ParamType::Text, ParamDirection::In, u""},
    {u"_verenid", ParamType::Int32, ParamDirection::In, u""},
    {u"_kargoyeni", ParamType::Int32, ParamDirection::In, u""},
    {u"ekindirim", ParamType::Double, ParamDirection::In, u""},
    {u"ebilgi", ParamType::Text, ParamDirection::In, u""},
};
constexpr ParamInfo pStokHareketVer[] = {
    {u"carino", ParamType::Int32, ParamDirection::In, u""},
    {u"stokno", ParamType::Int32, ParamDirection::In, u""},
};

// HttpResimVer3 declares a file stream, but the proxy reads no result for it: ResultKind::None.
constexpr MethodInfo catalogue[] = {
    {Method::DSServerModuleCreate, u"DSServerModuleCreate", pDSServerModuleCreate, ResultKind::None, u"", false},
    {Method::EchoString, u"EchoString", pEchoString, ResultKind::Text, u"", false},
    {Method::ReverseString, u"ReverseString", pReverseString, ResultKind::Text, u"", false},
    {Method::StokAra, u"StokAra", pStokAra, ResultKind::Table, u"", false},
    {Method::SepetVer, u"SepetVer", pSepetVer, ResultKind::Table, u"", false},
    {Method::SepetVer2, u"SepetVer2", pSepetVer2, ResultKind::DataPacket, u"", true},
    {Method::SepetVerDravik, u"SepetVerDravik", pSepetVerDravik, ResultKind::DataPacket, u"", false},
    {Method::SepetVerLunor, u"SepetVerLunor", pSepetVerLunor, ResultKind::DataPacket, u"", false},
    {Method::OncekiSiparisler, u"OncekiSiparisler", pOncekiSiparisler, ResultKind::Table, u"", true},
    {Method::OncekiSiparisler2, u"OncekiSiparisler2", pOncekiSiparisler2, ResultKind::Table, u"", false},
    {Method::CariEkstreVer, u"CariEkstreVer", pCariEkstreVer, ResultKind::Table, u"", true},
    {Method::CariEkstreVer2, u"CariEkstreVer2", pCariEkstreVer2, ResultKind::Table, u"", false},
    {Method::CariEkstreVer2Baslik, u"CariEkstreVer2Baslik", pCariEkstreVer2Baslik, ResultKind::Table, u"", false},
    {Method::YenilerVer, u"YenilerVer", pYenilerVer, ResultKind::Table, u"", false},
    {Method::FaskoYenilerVer, u"FaskoYenilerVer", pFaskoYenilerVer, ResultKind::Table, u"", false},
    {Method::YenilerVerMobile, u"YenilerVerMobile", pYenilerVerMobile, ResultKind::Table, u"", false},
    {Method::KampanyaliVer, u"KampanyaliVer", pKampanyaliVer, ResultKind::Table, u"", false},
    {Method::KampanyaliVer2, u"KampanyaliVer2", pKampanyaliVer2, ResultKind::DataPacket, u"", true},
    {Method::KampanyaliVer2Lunor, u"KampanyaliVer2Lunor", pKampanyaliVer2Lunor, ResultKind::DataPacket, u"", false},
    {Method::FaskoKampanyaliVer, u"FaskoKampanyaliVer", pFaskoKampanyaliVer, ResultKind::Table, u"", false},
    {Method::KampanyaliVermMobil, u"KampanyaliVermMobil", pKampanyaliVermMobil, ResultKind::Table, u"", false},
    {Method::DuyuruVer, u"DuyuruVer", {}, ResultKind::Table, u"", false},
    {Method::DuyuruVer2, u"DuyuruVer2", {}, ResultKind::Table, u"", false},
    {Method::BakiyelerVer, u"BakiyelerVer", pBakiyelerVer, ResultKind::Table, u"", false},
    {Method::BakiyelerVer2, u"BakiyelerVer2", pBakiyelerVer2, ResultKind::Table, u"", true},
    {Method::BuyukGetir, u"BuyukGetir", pBuyukGetir, ResultKind::Object, u"TSonucBilgisi", true},
    {Method::ResimVer5, u"ResimVer5", pResimVer5, ResultKind::Stream, u"", false},
    {Method::SAnalPosPdfVer, u"SAnalPosPdfVer", pSAnalPosPdfVer, ResultKind::Stream, u"", true},
    {Method::ResimVer6, u"ResimVer6", pResimVer6, ResultKind::JsonArray, u"", false},
    {Method::StokAraDravik, u"StokAraDravik", pStokAraDravik, ResultKind::Table, u"", false},
    {Method::StokAraGetir, u"StokAraGetir", pStokAraGetir, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirZelbo, u"StokAraGetirZelbo", pStokAraGetirZelbo, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirPimra, u"StokAraGetirPimra", pStokAraGetirPimra, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirGostaval, u"StokAraGetirGostaval", pStokAraGetirGostaval, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirLunor, u"StokAraGetirLunor", pStokAraGetirLunor, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirHolvik, u"StokAraGetirHolvik", pStokAraGetirHolvik, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirJendel, u"StokAraGetirJendel", pStokAraGetirJendel, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirKimbra, u"StokAraGetirKimbra", pStokAraGetirKimbra, ResultKind::DataPacket, u"", false},
    {Method::StokAraGetirLortax, u"StokAraGetirLortax", pStokAraGetirLortax, ResultKind::DataPacket, u"", true},
    {Method::StokAraMervok2, u"StokAraMervok2", pStokAraMervok2, ResultKind::DataPacket, u"", false},
    {Method::YenilerVer2, u"YenilerVer2", pYenilerVer2, ResultKind::DataPacket, u"", true},
    {Method::YenilerVer2Lunor, u"YenilerVer2Lunor", pYenilerVer2Lunor, ResultKind::DataPacket, u"", false},
    {Method::Nubrel, u"Nubrel", pNubrel, ResultKind::Table, u"", false},
    {Method::DravikStokAra, u"DravikStokAra", pDravikStokAra, ResultKind::Table, u"", false},
    {Method::StokAraFasko, u"StokAraFasko", pStokAraFasko, ResultKind::Table, u"", false},
    {Method::StokAraMervok, u"StokAraMervok", pStokAraMervok, ResultKind::Table, u"", false},
    {Method::TeslimVer, u"TeslimVer", {}, ResultKind::Table, u"", true},
    {Method::KargoVer, u"KargoVer", {}, ResultKind::Table, u"", true},
    {Method::KargolarVer, u"KargolarVer", pKargolarVer, ResultKind::Table, u"", true},
    {Method::SepetEkle, u"SepetEkle", pSepetEkle, ResultKind::Int32, u"", false},
    {Method::SepetEkle2, u"SepetEkle2", pSepetEkle2, ResultKind::Int32, u"", true},
    {Method::SepetGuncelle, u"SepetGuncelle", pSepetGuncelle, ResultKind::Int32, u"", false},
    {Method::SepetGuncelle2, u"SepetGuncelle2", pSepetGuncelle2, ResultKind::Int32, u"", true},
    {Method::SepetHepsiniSil, u"SepetHepsiniSil", pSepetHepsiniSil, ResultKind::Int32, u"", true},
    {Method::CikisGonder, u"CikisGonder", pCikisGonder, ResultKind::None, u"", false},
    {Method::SepetSatirSil, u"SepetSatirSil", pSepetSatirSil, ResultKind::Int32, u"", true},
    {Method::SiparisKaydet, u"SiparisKaydet", pSiparisKaydet, ResultKind::Boolean, u"", true},
    {Method::Oncekiler, u"Oncekiler", pOncekiler, ResultKind::Table, u"", false},
    {Method::SiparisAyrintisi, u"SiparisAyrintisi", pSiparisAyrintisi, ResultKind::Table, u"", false},
    {Method::SiparisAyrintisi2, u"SiparisAyrintisi2", pSiparisAyrintisi2, ResultKind::Table, u"", true},
    {Method::FaturaGetir, u"FaturaGetir", pFaturaGetir, ResultKind::Table, u"", true},
    {Method::FaturaAltGetir, u"FaturaAltGetir", pFaturaAltGetir, ResultKind::Table, u"", true},
    {Method::Tahsilat, u"Tahsilat", pTahsilat, ResultKind::Table, u"", true},
    {Method::SanalposSiranoVer, u"SanalposSiranoVer", pSanalposSiranoVer, ResultKind::Int32, u"", true},
    {Method::BakiyeDuzenle, u"BakiyeDuzenle", pBakiyeDuzenle, ResultKind::Int32, u"", true},
    {Method::BakiyeDegistir, u"BakiyeDegistir", pBakiyeDegistir, ResultKind::Int32, u"", true},
    {Method::BakiyeFiyatDegistir, u"BakiyeFiyatDegistir", pBakiyeFiyatDegistir, ResultKind::Int32, u"", true},
    {Method::SiparisAytintisiDip, u"SiparisAytintisiDip", pSiparisAytintisiDip, ResultKind::Object, u"TSiparisDipAyrinti", true},
    {Method::CariAra, u"CariAra", pCariAra, ResultKind::Table, u"", true},
    {Method::SepetSayisi, u"SepetSayisi", pSepetSayisi, ResultKind::Int32, u"", true},
    {Method::TusSonuclariVer, u"TusSonuclariVer", pTusSonuclariVer, ResultKind::Object, u"TTusSonuclari", true},
    {Method::CariSepetVer, u"CariSepetVer", pCariSepetVer, ResultKind::Table, u"", true},
    {Method::DosyaIndir, u"DosyaIndir", pDosyaIndir, ResultKind::Stream, u"", false},
    {Method::BelgeIndir, u"BelgeIndir", pBelgeIndir, ResultKind::Stream, u"", false},
    {Method::BelgeIndir2, u"BelgeIndir2", pBelgeIndir2, ResultKind::Stream, u"", false},
    {Method::KayanYaziGetir, u"KayanYaziGetir", {}, ResultKind::Text, u"", true},
    {Method::BannerResimVer, u"BannerResimVer", pBannerResimVer, ResultKind::Stream, u"", true},
    {Method::BannerResimVer2, u"BannerResimVer2", pBannerResimVer2, ResultKind::Stream, u"", true},
    {Method::BannerResimVer3, u"BannerResimVer3", pBannerResimVer3, ResultKind::Stream, u"", true},
    {Method::RaporGetir, u"RaporGetir", pRaporGetir, ResultKind::Stream, u"", true},
    {Method::KurlariAl, u"KurlariAl", pKurlariAl, ResultKind::Int32, u"", false},
    {Method::BalonGetir, u"BalonGetir", pBalonGetir, ResultKind::Table, u"", true},
    {Method::TumSiparislerVer, u"TumSiparislerVer", pTumSiparislerVer, ResultKind::Table, u"", true},
    {Method::SepetSecimGuncelle, u"SepetSecimGuncelle", pSepetSecimGuncelle, ResultKind::None, u"", true},
    {Method::MobilStokara, u"MobilStokara", pMobilStokara, ResultKind::Object, u"TMobilStoklar", false},
    {Method::MobilStokNoAra, u"MobilStokNoAra", pMobilStokNoAra, ResultKind::Object, u"TMobilStok", false},
    {Method::SepetMobilVer, u"SepetMobilVer", pSepetMobilVer, ResultKind::Object, u"TMobilSepetler", false},
    {Method::MailGonserCari, u"MailGonserCari", pMailGonserCari, ResultKind::Int32, u"", true},
    {Method::MailGonserCariNormal, u"MailGonserCariNormal", pMailGonserCariNormal, ResultKind::Int32, u"", true},
    {Method::MobilCariBilgisiGetir, u"MobilCariBilgisiGetir", pMobilCariBilgisiGetir, ResultKind::Object, u"TMobilCariBilgisi", true},
    {Method::AcilisReklamAdet, u"AcilisReklamAdet", {}, ResultKind::Int32, u"", true},
    {Method::AcilisREklamVer, u"AcilisREklamVer", pAcilisREklamVer, ResultKind::Object, u"TAcilisEkran", true},
    {Method::AcilisEkranlarVer, u"AcilisEkranlarVer", {}, ResultKind::Object, u"TAcilisEkranlar", false},
    {Method::AcilisEkranlarVer2, u"AcilisEkranlarVer2", {}, ResultKind::Object, u"TAcilisEkranlariki", true},
    {Method::MobilStokaraGeri, u"MobilStokaraGeri", pMobilStokaraGeri, ResultKind::Int32, u"", false},
    {Method::MobilStokaraAdimli, u"MobilStokaraAdimli", pMobilStokaraAdimli, ResultKind::Object, u"TMobilStoklar", false},
    {Method::DepartmanlariGetir, u"DepartmanlariGetir", {}, ResultKind::Table, u"", false},
    {Method::FaskodeAra, u"FaskodeAra", pFaskodeAra, ResultKind::Table, u"", false},
    {Method::DosyaListesi, u"DosyaListesi", {}, ResultKind::Table, u"", false},
    {Method::DosyaListesi2, u"DosyaListesi2", {}, ResultKind::Table, u"", false},
    {Method::AcilisEkranlariVerData, u"AcilisEkranlariVerData", {}, ResultKind::Table, u"", false},
    {Method::BuyukResimVer, u"BuyukResimVer", pBuyukResimVer, ResultKind::Text, u"", false},
    {Method::HttpResimVer, u"HttpResimVer", pHttpResimVer, ResultKind::None, u"", false},
    {Method::HttpResimVer2, u"HttpResimVer2", pHttpResimVer2, ResultKind::None, u"", false},
    {Method::HttpResimVer3, u"HttpResimVer3", pHttpResimVer3, ResultKind::None, u"", false},
    {Method::KucukResimVer, u"KucukResimVer", pKucukResimVer, ResultKind::Text, u"", false},
    {Method::SifremiUnuttum, u"SifremiUnuttum", pSifremiUnuttum, ResultKind::Boolean, u"", false},
    {Method::BalonGetir2, u"BalonGetir2", pBalonGetir2, ResultKind::Int32, u"", false},
    {Method::MobilSiparisKaydet, u"MobilSiparisKaydet", pMobilSiparisKaydet, ResultKind::Int32, u"", false},
    {Method::RaporAlinanSiparisler, u"RaporAlinanSiparisler", pRaporAlinanSiparisler, ResultKind::Table, u"", true},
    {Method::RaporEnCokSatilanStoklar, u"RaporEnCokSatilanStoklar", pRaporEnCokSatilanStoklar, ResultKind::Table, u"", true},
    {Method::CariDurumVer, u"CariDurumVer", pCariDurumVer, ResultKind::Text, u"", true},
    {Method::AramaGonderAl, u"AramaGonderAl", pAramaGonderAl, ResultKind::None, u"", false},
    {Method::CarileriVer, u"CarileriVer", {}, ResultKind::JsonArray, u"", false},
    {Method::UmbrixVer, u"UmbrixVer", {}, ResultKind::Stream, u"", false},
    {Method::SiparisAlinirmi, u"SiparisAlinirmi", pSiparisAlinirmi, ResultKind::Text, u"", false},
    {Method::CariVadeGunGecmismiBul, u"CariVadeGunGecmismiBul", pCariVadeGunGecmismiBul, ResultKind::Text, u"", true},
    {Method::CariVadeGunGecmismiPravik, u"CariVadeGunGecmismiPravik", pCariVadeGunGecmismiPravik, ResultKind::Text, u"", false},
    {Method::DepartmanlariVer, u"DepartmanlariVer", {}, ResultKind::Text, u"", false},
    {Method::AnaGrupVer, u"AnaGrupVer", {}, ResultKind::Text, u"", false},
    {Method::AltGrupVer, u"AltGrupVer", pAltGrupVer, ResultKind::Text, u"", false},
    {Method::StokAraGetirQorm, u"StokAraGetirQorm", pStokAraGetirQorm, ResultKind::DataPacket, u"", false},
    {Method::SartelStokAraGetir, u"SartelStokAraGetir", pSartelStokAraGetir, ResultKind::DataPacket, u"", false},
    {Method::EkfiyatIndirimVer, u"EkfiyatIndirimVer", {}, ResultKind::Text, u"", false},
    {Method::SiparisKaydetJendel, u"SiparisKaydetJendel", pSiparisKaydetJendel, ResultKind::Boolean, u"", false},
    {Method::StokHareketVer, u"StokHareketVer", pStokHareketVer, ResultKind::DataPacket, u"", false},
};

constexpr bool inProxyOrder()
{
    for (std::size_t i = 0; i < std::size(catalogue); ++i) {
        if (static_cast<std::size_t>(catalogue[i].method) != i)
            return false;
    }
    return true;
}
static_assert(std::size(catalogue) == 126);
static_assert(inProxyOrder(), "the catalogue must list the methods in the order of enum Method");

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::span<const MethodInfo> methodCatalogue()
{
    return catalogue;
}

const MethodInfo &methodInfo(Method method)
{
    return catalogue[static_cast<std::size_t>(method)];
}

const MethodInfo *findMethod(QStringView name)
{
    static const QHash<QString, const MethodInfo *> byName = [] {
        QHash<QString, const MethodInfo *> index;
        for (const MethodInfo &info : catalogue)
            index.insert(view(info.name).toString(), &info);
        return index;
    }();
    return byName.value(name.toString(), nullptr);
}

QStringView paramTypeName(ParamType type)
{
    switch (type) {
    case ParamType::Text: return u"text";
    case ParamType::Int32: return u"int32";
    case ParamType::Int64: return u"int64";
    case ParamType::Double: return u"double";
    case ParamType::Boolean: return u"boolean";
    case ParamType::Object: return u"object";
    case ParamType::Callback: return u"callback";
    }
    return u"?";
}

QStringView resultKindName(ResultKind kind)
{
    switch (kind) {
    case ResultKind::None: return u"none";
    case ResultKind::Table: return u"table";
    case ResultKind::DataPacket: return u"data packet";
    case ResultKind::Text: return u"text";
    case ResultKind::Int32: return u"int32";
    case ResultKind::Boolean: return u"boolean";
    case ResultKind::Stream: return u"stream";
    case ResultKind::JsonArray: return u"JSON array";
    case ResultKind::Object: return u"object";
    }
    return u"?";
}
