/*
 * Describes 126 remote methods. Each method has a table of parameter rows, giving each row's name,
 * type and direction and, for an Object row, its class; the class is empty for every other row.
 * Each method also has one catalogue row holding its name, its parameter table, its result kind
 * and result class, whether it reads or changes, its enum Method value and a boolean. The rows sit
 * in the order of enum Method, which two static_asserts check at build time, so methodInfo can
 * index the array by the enum value. findMethod looks a row up by name through a hash built on
 * first use. Both hand out pointers into the constant array, valid for the whole run.
 */
#include "server/methodcatalogue.h"

#include <QHash>

namespace {

// The only Object row whose class is TObject rather than a baglantiu record; the method returns
// nothing and only reads.
constexpr ParamInfo pDSServerModuleCreate[] = {
    { u"Sender", ParamType::Object, ParamDirection::In, u"TObject" },
};
// A single Text input; EchoString returns Text.
constexpr ParamInfo pEchoString[] = {
    { u"Value", ParamType::Text, ParamDirection::In, u"" },
};
// The same single Text row as pEchoString, in a separate array; ReverseString also returns Text.
constexpr ParamInfo pReverseString[] = {
    { u"Value", ParamType::Text, ParamDirection::In, u"" },
};
// carino is Text here, while every other carino row in this file is Int32; satici is Int32 and
// StokAra returns a Table.
constexpr ParamInfo pStokAra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"carino", ParamType::Text, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// The one-row carino table; SepetVer returns a Table.
constexpr ParamInfo pSepetVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The same carino input, but SepetVer2 returns a DataPacket.
constexpr ParamInfo pSepetVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The same input as pSepetVer2, also with a DataPacket result.
constexpr ParamInfo pSepetVerDravik[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Again the single carino row with a DataPacket result.
constexpr ParamInfo pSepetVerLunor[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// OncekiSiparisler takes only carino and returns a Table.
constexpr ParamInfo pOncekiSiparisler[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The same input and result kind as pOncekiSiparisler.
constexpr ParamInfo pOncekiSiparisler2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// CariEkstreVer takes only carino and returns a Table.
constexpr ParamInfo pCariEkstreVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Extends pCariEkstreVer with two Double inputs, TARIH1 and TARIH2, whose names are in capitals,
// unlike tarih1 in the next table.
constexpr ParamInfo pCariEkstreVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"TARIH1", ParamType::Double, ParamDirection::In, u"" },
    { u"TARIH2", ParamType::Double, ParamDirection::In, u"" },
};
// carino and a single Double, tarih1; the result is a Table.
constexpr ParamInfo pCariEkstreVer2Baslik[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"tarih1", ParamType::Double, ParamDirection::In, u"" },
};
// YenilerVer takes carino and returns a Table.
constexpr ParamInfo pYenilerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The same single carino row; FaskoYenilerVer returns a Table.
constexpr ParamInfo pFaskoYenilerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The same single carino row; YenilerVerMobile returns a Table.
constexpr ParamInfo pYenilerVerMobile[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The first row is named cario, not carino, here and in the four campaign tables below; satici
// follows as Int32.
constexpr ParamInfo pKampanyaliVer[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// The same two rows as pKampanyaliVer, but KampanyaliVer2 returns a DataPacket.
constexpr ParamInfo pKampanyaliVer2[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// The same rows again; KampanyaliVer2Lunor also returns a DataPacket.
constexpr ParamInfo pKampanyaliVer2Lunor[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// cario and satici again; FaskoKampanyaliVer returns a Table.
constexpr ParamInfo pFaskoKampanyaliVer[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// cario and satici again; KampanyaliVermMobil returns a Table.
constexpr ParamInfo pKampanyaliVermMobil[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// BakiyelerVer takes carino and returns a Table.
constexpr ParamInfo pBakiyelerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The same input and result kind as pBakiyelerVer.
constexpr ParamInfo pBakiyelerVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// A single Text input; BuyukGetir returns an Object of class TSonucBilgisi, the session record.
constexpr ParamInfo pBuyukGetir[] = {
    { u"idsi", ParamType::Text, ParamDirection::In, u"" },
};
// Besides the Stream result, boy comes back as an Int64 Out parameter.
constexpr ParamInfo pResimVer5[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int64, ParamDirection::Out, u"" },
};
// The same shape as pResimVer5, with sirano as the input; the result is a Stream.
constexpr ParamInfo pSAnalPosPdfVer[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int64, ParamDirection::Out, u"" },
};
// The same rows as pResimVer5, but ResimVer6 returns a JsonArray instead of a Stream.
constexpr ParamInfo pResimVer6[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int64, ParamDirection::Out, u"" },
};
// A search text plus the session record; StokAraDravik returns a Table.
constexpr ParamInfo pStokAraDravik[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The kod-and-session pair again; StokAraGetir returns a DataPacket.
constexpr ParamInfo pStokAraGetir[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; the result is a DataPacket.
constexpr ParamInfo pStokAraGetirZelbo[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; the result is a DataPacket.
constexpr ParamInfo pStokAraGetirPimra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; StokAraGetirGostaval returns a DataPacket.
constexpr ParamInfo pStokAraGetirGostaval[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; the result is a DataPacket.
constexpr ParamInfo pStokAraGetirLunor[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; the result is a DataPacket.
constexpr ParamInfo pStokAraGetirHolvik[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; StokAraGetirJendel returns a DataPacket.
constexpr ParamInfo pStokAraGetirJendel[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; the result is a DataPacket.
constexpr ParamInfo pStokAraGetirKimbra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; StokAraGetirLortax returns a DataPacket.
constexpr ParamInfo pStokAraGetirLortax[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; StokAraMervok2 returns a DataPacket, while StokAraMervok below returns a Table.
constexpr ParamInfo pStokAraMervok2[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// carino only; YenilerVer2 returns a DataPacket, unlike the Table of YenilerVer.
constexpr ParamInfo pYenilerVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// carino only; the result is a DataPacket like YenilerVer2's.
constexpr ParamInfo pYenilerVer2Lunor[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// kod and the session record; Nubrel returns a Table.
constexpr ParamInfo pNubrel[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; DravikStokAra returns a Table.
constexpr ParamInfo pDravikStokAra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; StokAraFasko returns a Table.
constexpr ParamInfo pStokAraFasko[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The same pair; StokAraMervok returns a Table.
constexpr ParamInfo pStokAraMervok[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// A single Int32 gn; KargolarVer returns a Table, while TeslimVer and KargoVer next to it take no
// parameters.
constexpr ParamInfo pKargolarVer[] = {
    { u"gn", ParamType::Int32, ParamDirection::In, u"" },
};
// Eleven inputs with the session record first; SepetEkle changes data and returns an Int32.
constexpr ParamInfo pSepetEkle[] = {
    { u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
    { u"stokadi", ParamType::Text, ParamDirection::In, u"" },
    { u"miktar", ParamType::Double, ParamDirection::In, u"" },
    { u"kdv", ParamType::Double, ParamDirection::In, u"" },
    { u"fiyat", ParamType::Double, ParamDirection::In, u"" },
    { u"indirim", ParamType::Double, ParamDirection::In, u"" },
    { u"verenid", ParamType::Int32, ParamDirection::In, u"" },
    { u"k", ParamType::Int32, ParamDirection::In, u"" },
};
// ind1 stands where pSepetEkle has indirim, and ind2 to ind4 follow k, so the first eleven rows
// match pSepetEkle type for type.
constexpr ParamInfo pSepetEkle2[] = {
    { u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
    { u"stokadi", ParamType::Text, ParamDirection::In, u"" },
    { u"miktar", ParamType::Double, ParamDirection::In, u"" },
    { u"kdv", ParamType::Double, ParamDirection::In, u"" },
    { u"fiyat", ParamType::Double, ParamDirection::In, u"" },
    { u"ind1", ParamType::Double, ParamDirection::In, u"" },
    { u"verenid", ParamType::Int32, ParamDirection::In, u"" },
    { u"k", ParamType::Int32, ParamDirection::In, u"" },
    { u"ind2", ParamType::Double, ParamDirection::In, u"" },
    { u"ind3", ParamType::Double, ParamDirection::In, u"" },
    { u"ind4", ParamType::Double, ParamDirection::In, u"" },
};
// pSepetEkle's rows with _sepetsirano in place of k in the last position.
constexpr ParamInfo pSepetGuncelle[] = {
    { u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
    { u"stokadi", ParamType::Text, ParamDirection::In, u"" },
    { u"miktar", ParamType::Double, ParamDirection::In, u"" },
    { u"kdv", ParamType::Double, ParamDirection::In, u"" },
    { u"fiyat", ParamType::Double, ParamDirection::In, u"" },
    { u"indirim", ParamType::Double, ParamDirection::In, u"" },
    { u"verenid", ParamType::Int32, ParamDirection::In, u"" },
    { u"_sepetsirano", ParamType::Int32, ParamDirection::In, u"" },
};
// Relates to pSepetEkle2 as pSepetGuncelle does to pSepetEkle: _sepetsirano in place of k, with
// ind2 to ind4 still after it.
constexpr ParamInfo pSepetGuncelle2[] = {
    { u"bilgim", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
    { u"stokadi", ParamType::Text, ParamDirection::In, u"" },
    { u"miktar", ParamType::Double, ParamDirection::In, u"" },
    { u"kdv", ParamType::Double, ParamDirection::In, u"" },
    { u"fiyat", ParamType::Double, ParamDirection::In, u"" },
    { u"ind1", ParamType::Double, ParamDirection::In, u"" },
    { u"verenid", ParamType::Int32, ParamDirection::In, u"" },
    { u"_sepetsirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"ind2", ParamType::Double, ParamDirection::In, u"" },
    { u"ind3", ParamType::Double, ParamDirection::In, u"" },
    { u"ind4", ParamType::Double, ParamDirection::In, u"" },
};
// Only the session record; SepetHepsiniSil changes data and returns an Int32.
constexpr ParamInfo pSepetHepsiniSil[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Only the session record; CikisGonder changes data and returns nothing.
constexpr ParamInfo pCikisGonder[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The session record, an Int32 row number and a Text; SepetSatirSil changes data and returns an
// Int32.
constexpr ParamInfo pSepetSatirSil[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"satirno", ParamType::Int32, ParamDirection::In, u"" },
    { u"aciklamam", ParamType::Text, ParamDirection::In, u"" },
};
// The session record comes first as BB, then six inputs; SiparisKaydet changes data and returns a
// Boolean.
constexpr ParamInfo pSiparisKaydet[] = {
    { u"BB", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"_carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"_teslim", ParamType::Int32, ParamDirection::In, u"" },
    { u"_kargo", ParamType::Int32, ParamDirection::In, u"" },
    { u"_aciklama", ParamType::Text, ParamDirection::In, u"" },
    { u"_verenid", ParamType::Int32, ParamDirection::In, u"" },
    { u"_kargoyeni", ParamType::Int32, ParamDirection::In, u"" },
};
// carino only; Oncekiler returns a Table.
constexpr ParamInfo pOncekiler[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// carino and idnosu, both Int32; SiparisAyrintisi returns a Table.
constexpr ParamInfo pSiparisAyrintisi[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// The same two rows and the same result kind as pSiparisAyrintisi.
constexpr ParamInfo pSiparisAyrintisi2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// carino and idnosu; FaturaGetir returns a Table.
constexpr ParamInfo pFaturaGetir[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// idnosu alone, without carino; FaturaAltGetir returns a Table.
constexpr ParamInfo pFaturaAltGetir[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// idnosu alone; Tahsilat returns a Table.
constexpr ParamInfo pTahsilat[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// idnosu alone; SanalposSiranoVer only reads and returns an Int32.
constexpr ParamInfo pSanalposSiranoVer[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// The session record as k, then three Int32, two Double and a Text; BakiyeDuzenle changes data and
// returns an Int32.
constexpr ParamInfo pBakiyeDuzenle[] = {
    { u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"sepetsirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"siparissirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"Adet", ParamType::Double, ParamDirection::In, u"" },
    { u"Bakiye", ParamType::Double, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
};
// Row for row the same as pBakiyeDuzenle; BakiyeDegistir also changes data and returns an Int32.
constexpr ParamInfo pBakiyeDegistir[] = {
    { u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"sepetsirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"siparissirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"Adet", ParamType::Double, ParamDirection::In, u"" },
    { u"Bakiye", ParamType::Double, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
};
// pBakiyeDegistir's seven rows plus Double fiyat and ind at the end.
constexpr ParamInfo pBakiyeFiyatDegistir[] = {
    { u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"sepetsirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"siparissirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"Adet", ParamType::Double, ParamDirection::In, u"" },
    { u"Bakiye", ParamType::Double, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
    { u"fiyat", ParamType::Double, ParamDirection::In, u"" },
    { u"ind", ParamType::Double, ParamDirection::In, u"" },
};
// carino and siranosu; SiparisAytintisiDip returns an Object of class TSiparisDipAyrinti.
constexpr ParamInfo pSiparisAytintisiDip[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"siranosu", ParamType::Int32, ParamDirection::In, u"" },
};
// The session record and a Text aranan; CariAra returns a Table.
constexpr ParamInfo pCariAra[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"aranan", ParamType::Text, ParamDirection::In, u"" },
};
// Only the session record; SepetSayisi only reads and returns an Int32.
constexpr ParamInfo pSepetSayisi[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Only the session record; TusSonuclariVer returns an Object of class TTusSonuclari.
constexpr ParamInfo pTusSonuclariVer[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The session record and an Int32 n; CariSepetVer returns a Table.
constexpr ParamInfo pCariSepetVer[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"n", ParamType::Int32, ParamDirection::In, u"" },
};
// No inputs, only an Int64 size coming back beside the Stream result.
constexpr ParamInfo pDosyaIndir[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
// One input, sirano, and two Out rows, the Int64 size and the Text adi.
constexpr ParamInfo pBelgeIndir[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
    { u"adi", ParamType::Text, ParamDirection::Out, u"" },
};
// pBelgeIndir's rows with the session record added after the Out rows, so the rows are not grouped
// by direction.
constexpr ParamInfo pBelgeIndir2[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
    { u"adi", ParamType::Text, ParamDirection::Out, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// No inputs; an Int64 size comes back beside the Stream result.
constexpr ParamInfo pBannerResimVer[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
// Identical to pBannerResimVer.
constexpr ParamInfo pBannerResimVer2[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
// Identical to pBannerResimVer.
constexpr ParamInfo pBannerResimVer3[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
// Seven inputs, two of them Double, and an Int64 size Out; RaporGetir returns a Stream.
constexpr ParamInfo pRaporGetir[] = {
    { u"raporno", ParamType::Int32, ParamDirection::In, u"" },
    { u"bolum", ParamType::Int32, ParamDirection::In, u"" },
    { u"idno", ParamType::Int32, ParamDirection::In, u"" },
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"saticiadi", ParamType::Text, ParamDirection::In, u"" },
    { u"tarih1", ParamType::Double, ParamDirection::In, u"" },
    { u"tarih2", ParamType::Double, ParamDirection::In, u"" },
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
// No inputs; usd and eur come back as Double Out rows, while the result itself is an Int32.
constexpr ParamInfo pKurlariAl[] = {
    { u"usd", ParamType::Double, ParamDirection::Out, u"" },
    { u"eur", ParamType::Double, ParamDirection::Out, u"" },
};
// Only the session record; BalonGetir returns a Table.
constexpr ParamInfo pBalonGetir[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// carino and stokno; TumSiparislerVer returns a Table.
constexpr ParamInfo pTumSiparislerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// Two Int32 inputs; SepetSecimGuncelle changes data and returns nothing.
constexpr ParamInfo pSepetSecimGuncelle[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"secim", ParamType::Int32, ParamDirection::In, u"" },
};
// kod and the session record, then two Int32; MobilStokara returns an Object of class
// TMobilStoklar.
constexpr ParamInfo pMobilStokara[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"neresi", ParamType::Int32, ParamDirection::In, u"" },
    { u"nekadar", ParamType::Int32, ParamDirection::In, u"" },
};
// stokno and the session record; MobilStokNoAra returns an Object of class TMobilStok.
constexpr ParamInfo pMobilStokNoAra[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// carino only; SepetMobilVer returns an Object of class TMobilSepetler.
constexpr ParamInfo pSepetMobilVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Sixteen Text inputs. Tkullanicikayit sends its id, a fixed heading and then d[0] to d[13], which
// follow the rows from firmaadi to kargoambar in this order. The result is an Int32 and the method
// changes data.
constexpr ParamInfo pMailGonserCari[] = {
    { u"idsi", ParamType::Text, ParamDirection::In, u"" },
    { u"baslik", ParamType::Text, ParamDirection::In, u"" },
    { u"firmaadi", ParamType::Text, ParamDirection::In, u"" },
    { u"adres1", ParamType::Text, ParamDirection::In, u"" },
    { u"adres2", ParamType::Text, ParamDirection::In, u"" },
    { u"ilce", ParamType::Text, ParamDirection::In, u"" },
    { u"sehir", ParamType::Text, ParamDirection::In, u"" },
    { u"telefon", ParamType::Text, ParamDirection::In, u"" },
    { u"fax", ParamType::Text, ParamDirection::In, u"" },
    { u"vd", ParamType::Text, ParamDirection::In, u"" },
    { u"vn", ParamType::Text, ParamDirection::In, u"" },
    { u"yetkili", ParamType::Text, ParamDirection::In, u"" },
    { u"kullaniciadi", ParamType::Text, ParamDirection::In, u"" },
    { u"sifre", ParamType::Text, ParamDirection::In, u"" },
    { u"mail", ParamType::Text, ParamDirection::In, u"" },
    { u"kargoambar", ParamType::Text, ParamDirection::In, u"" },
};
// pMailGonserCari's sixteen rows plus konu; Tmailform fills them from the account it reads, with
// an empty kargoambar and its joined lines as konu.
constexpr ParamInfo pMailGonserCariNormal[] = {
    { u"idsi", ParamType::Text, ParamDirection::In, u"" },
    { u"baslik", ParamType::Text, ParamDirection::In, u"" },
    { u"firmaadi", ParamType::Text, ParamDirection::In, u"" },
    { u"adres1", ParamType::Text, ParamDirection::In, u"" },
    { u"adres2", ParamType::Text, ParamDirection::In, u"" },
    { u"ilce", ParamType::Text, ParamDirection::In, u"" },
    { u"sehir", ParamType::Text, ParamDirection::In, u"" },
    { u"telefon", ParamType::Text, ParamDirection::In, u"" },
    { u"fax", ParamType::Text, ParamDirection::In, u"" },
    { u"vd", ParamType::Text, ParamDirection::In, u"" },
    { u"vn", ParamType::Text, ParamDirection::In, u"" },
    { u"yetkili", ParamType::Text, ParamDirection::In, u"" },
    { u"kullaniciadi", ParamType::Text, ParamDirection::In, u"" },
    { u"sifre", ParamType::Text, ParamDirection::In, u"" },
    { u"mail", ParamType::Text, ParamDirection::In, u"" },
    { u"kargoambar", ParamType::Text, ParamDirection::In, u"" },
    { u"konu", ParamType::Text, ParamDirection::In, u"" },
};
// An Int32 sirano and a Text _idsi; both dialogs pass 0 and the computer id, and the result is an
// Object of class TMobilCariBilgisi.
constexpr ParamInfo pMobilCariBilgisiGetir[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"_idsi", ParamType::Text, ParamDirection::In, u"" },
};
// A single Int32 sira; AcilisREklamVer, with its capital E, returns an Object of class
// TAcilisEkran.
constexpr ParamInfo pAcilisREklamVer[] = {
    { u"sira", ParamType::Int32, ParamDirection::In, u"" },
};
// The only Callback row in the file comes last, after the same four rows as pMobilStokara; the
// result is an Int32.
constexpr ParamInfo pMobilStokaraGeri[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"neresi", ParamType::Int32, ParamDirection::In, u"" },
    { u"nekadar", ParamType::Int32, ParamDirection::In, u"" },
    { u"geri", ParamType::Callback, ParamDirection::In, u"" },
};
// Six inputs followed by two Out rows, the Boolean kalan and the Int32 toplam; the result is an
// Object of class TMobilStoklar.
constexpr ParamInfo pMobilStokaraAdimli[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"neresi", ParamType::Int32, ParamDirection::In, u"" },
    { u"nekadar", ParamType::Int32, ParamDirection::In, u"" },
    { u"ilk", ParamType::Int32, ParamDirection::In, u"" },
    { u"Adet", ParamType::Int32, ParamDirection::In, u"" },
    { u"kalan", ParamType::Boolean, ParamDirection::Out, u"" },
    { u"toplam", ParamType::Int32, ParamDirection::Out, u"" },
};
// A single Text s; FaskodeAra returns a Table.
constexpr ParamInfo pFaskodeAra[] = {
    { u"s", ParamType::Text, ParamDirection::In, u"" },
};
// boy comes back as Int32 here but as Int64 in the ResimVer5, ResimVer6 and SAnalPosPdfVer tables;
// the result is Text.
constexpr ParamInfo pBuyukResimVer[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int32, ParamDirection::Out, u"" },
};
// stokno only; the catalogue gives HttpResimVer no result.
constexpr ParamInfo pHttpResimVer[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// stokno only; HttpResimVer2 likewise has no result.
constexpr ParamInfo pHttpResimVer2[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// stokno only; see the note above the catalogue for its result.
constexpr ParamInfo pHttpResimVer3[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// stokno only; KucukResimVer returns Text.
constexpr ParamInfo pKucukResimVer[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// idsi in and an Int32 mailvarmi out; SifremiUnuttum changes data and returns a Boolean.
constexpr ParamInfo pSifremiUnuttum[] = {
    { u"idsi", ParamType::Text, ParamDirection::In, u"" },
    { u"mailvarmi", ParamType::Int32, ParamDirection::Out, u"" },
};
// carino in and six Int32 Out rows, one of them named kampnayali as it stands; the result is an
// Int32.
constexpr ParamInfo pBalonGetir2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"sepet", ParamType::Int32, ParamDirection::Out, u"" },
    { u"yenistok", ParamType::Int32, ParamDirection::Out, u"" },
    { u"kampnayali", ParamType::Int32, ParamDirection::Out, u"" },
    { u"duyuru", ParamType::Int32, ParamDirection::Out, u"" },
    { u"Bakiye", ParamType::Int32, ParamDirection::Out, u"" },
    { u"dosya", ParamType::Int32, ParamDirection::Out, u"" },
};
// idnosu only; MobilSiparisKaydet changes data and returns an Int32.
constexpr ParamInfo pMobilSiparisKaydet[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// The session record and two Double inputs; RaporAlinanSiparisler returns a Table.
constexpr ParamInfo pRaporAlinanSiparisler[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"tarih1", ParamType::Double, ParamDirection::In, u"" },
    { u"tarih2", ParamType::Double, ParamDirection::In, u"" },
};
// The same three rows as pRaporAlinanSiparisler; the result is a Table.
constexpr ParamInfo pRaporEnCokSatilanStoklar[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"tarih1", ParamType::Double, ParamDirection::In, u"" },
    { u"tarih2", ParamType::Double, ParamDirection::In, u"" },
};
// carino only; CariDurumVer returns Text.
constexpr ParamInfo pCariDurumVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The session record as b, then kod and Adet; AramaGonderAl changes data and returns nothing.
constexpr ParamInfo pAramaGonderAl[] = {
    { u"b", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"Adet", ParamType::Int32, ParamDirection::In, u"" },
};
// carino only; SiparisAlinirmi returns Text.
constexpr ParamInfo pSiparisAlinirmi[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// carino only; the result is Text.
constexpr ParamInfo pCariVadeGunGecmismiBul[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// carino only; the result is Text, as for the method above.
constexpr ParamInfo pCariVadeGunGecmismiPravik[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// A single Text anagrup; AltGrupVer returns Text, while AnaGrupVer takes no parameters.
constexpr ParamInfo pAltGrupVer[] = {
    { u"anagrup", ParamType::Text, ParamDirection::In, u"" },
};
// Nine rows: kod, three Text, four Boolean and, unlike the other kod tables, the session record
// last rather than second; the result is a DataPacket.
constexpr ParamInfo pStokAraGetirQorm[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"_deparman", ParamType::Text, ParamDirection::In, u"" },
    { u"_anagrup", ParamType::Text, ParamDirection::In, u"" },
    { u"_altgrup", ParamType::Text, ParamDirection::In, u"" },
    { u"_kampanya", ParamType::Boolean, ParamDirection::In, u"" },
    { u"_yeni", ParamType::Boolean, ParamDirection::In, u"" },
    { u"_var", ParamType::Boolean, ParamDirection::In, u"" },
    { u"_resim", ParamType::Boolean, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// kod and the session record; SartelStokAraGetir returns a DataPacket.
constexpr ParamInfo pSartelStokAraGetir[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// pSiparisKaydet's seven rows plus a Double ekindirim and a Text ebilgi; SiparisKaydetJendel
// changes data and returns a Boolean.
constexpr ParamInfo pSiparisKaydetJendel[] = {
    { u"BB", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"_carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"_teslim", ParamType::Int32, ParamDirection::In, u"" },
    { u"_kargo", ParamType::Int32, ParamDirection::In, u"" },
    { u"_aciklama", ParamType::Text, ParamDirection::In, u"" },
    { u"_verenid", ParamType::Int32, ParamDirection::In, u"" },
    { u"_kargoyeni", ParamType::Int32, ParamDirection::In, u"" },
    { u"ekindirim", ParamType::Double, ParamDirection::In, u"" },
    { u"ebilgi", ParamType::Text, ParamDirection::In, u"" },
};
// carino and stokno; StokHareketVer returns a DataPacket.
constexpr ParamInfo pStokHareketVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};

// HttpResimVer3 declares a file stream, but the proxy reads no result for it: ResultKind::None.
constexpr MethodInfo catalogue[] = {
    { { u"DSServerModuleCreate", pDSServerModuleCreate, ResultKind::None, u"", Effect::Reads },
      Method::DSServerModuleCreate,
      false },
    { { u"EchoString", pEchoString, ResultKind::Text, u"", Effect::Reads },
      Method::EchoString,
      false },
    { { u"ReverseString", pReverseString, ResultKind::Text, u"", Effect::Reads },
      Method::ReverseString,
      false },
    { { u"StokAra", pStokAra, ResultKind::Table, u"", Effect::Reads }, Method::StokAra, false },
    { { u"SepetVer", pSepetVer, ResultKind::Table, u"", Effect::Reads }, Method::SepetVer, false },
    { { u"SepetVer2", pSepetVer2, ResultKind::DataPacket, u"", Effect::Reads },
      Method::SepetVer2,
      true },
    { { u"SepetVerDravik", pSepetVerDravik, ResultKind::DataPacket, u"", Effect::Reads },
      Method::SepetVerDravik,
      false },
    { { u"SepetVerLunor", pSepetVerLunor, ResultKind::DataPacket, u"", Effect::Reads },
      Method::SepetVerLunor,
      false },
    { { u"OncekiSiparisler", pOncekiSiparisler, ResultKind::Table, u"", Effect::Reads },
      Method::OncekiSiparisler,
      true },
    { { u"OncekiSiparisler2", pOncekiSiparisler2, ResultKind::Table, u"", Effect::Reads },
      Method::OncekiSiparisler2,
      false },
    { { u"CariEkstreVer", pCariEkstreVer, ResultKind::Table, u"", Effect::Reads },
      Method::CariEkstreVer,
      true },
    { { u"CariEkstreVer2", pCariEkstreVer2, ResultKind::Table, u"", Effect::Reads },
      Method::CariEkstreVer2,
      false },
    { { u"CariEkstreVer2Baslik", pCariEkstreVer2Baslik, ResultKind::Table, u"", Effect::Reads },
      Method::CariEkstreVer2Baslik,
      false },
    { { u"YenilerVer", pYenilerVer, ResultKind::Table, u"", Effect::Reads },
      Method::YenilerVer,
      false },
    { { u"FaskoYenilerVer", pFaskoYenilerVer, ResultKind::Table, u"", Effect::Reads },
      Method::FaskoYenilerVer,
      false },
    { { u"YenilerVerMobile", pYenilerVerMobile, ResultKind::Table, u"", Effect::Reads },
      Method::YenilerVerMobile,
      false },
    { { u"KampanyaliVer", pKampanyaliVer, ResultKind::Table, u"", Effect::Reads },
      Method::KampanyaliVer,
      false },
    { { u"KampanyaliVer2", pKampanyaliVer2, ResultKind::DataPacket, u"", Effect::Reads },
      Method::KampanyaliVer2,
      true },
    { { u"KampanyaliVer2Lunor", pKampanyaliVer2Lunor, ResultKind::DataPacket, u"", Effect::Reads },
      Method::KampanyaliVer2Lunor,
      false },
    { { u"FaskoKampanyaliVer", pFaskoKampanyaliVer, ResultKind::Table, u"", Effect::Reads },
      Method::FaskoKampanyaliVer,
      false },
    { { u"KampanyaliVermMobil", pKampanyaliVermMobil, ResultKind::Table, u"", Effect::Reads },
      Method::KampanyaliVermMobil,
      false },
    { { u"DuyuruVer", {}, ResultKind::Table, u"", Effect::Reads }, Method::DuyuruVer, false },
    { { u"DuyuruVer2", {}, ResultKind::Table, u"", Effect::Reads }, Method::DuyuruVer2, false },
    { { u"BakiyelerVer", pBakiyelerVer, ResultKind::Table, u"", Effect::Reads },
      Method::BakiyelerVer,
      false },
    { { u"BakiyelerVer2", pBakiyelerVer2, ResultKind::Table, u"", Effect::Reads },
      Method::BakiyelerVer2,
      true },
    { { u"BuyukGetir", pBuyukGetir, ResultKind::Object, u"TSonucBilgisi", Effect::Reads },
      Method::BuyukGetir,
      true },
    { { u"ResimVer5", pResimVer5, ResultKind::Stream, u"", Effect::Reads },
      Method::ResimVer5,
      false },
    { { u"SAnalPosPdfVer", pSAnalPosPdfVer, ResultKind::Stream, u"", Effect::Reads },
      Method::SAnalPosPdfVer,
      true },
    { { u"ResimVer6", pResimVer6, ResultKind::JsonArray, u"", Effect::Reads },
      Method::ResimVer6,
      false },
    { { u"StokAraDravik", pStokAraDravik, ResultKind::Table, u"", Effect::Reads },
      Method::StokAraDravik,
      false },
    { { u"StokAraGetir", pStokAraGetir, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetir,
      false },
    { { u"StokAraGetirZelbo", pStokAraGetirZelbo, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirZelbo,
      false },
    { { u"StokAraGetirPimra", pStokAraGetirPimra, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirPimra,
      false },
    { { u"StokAraGetirGostaval", pStokAraGetirGostaval, ResultKind::DataPacket, u"",
        Effect::Reads },
      Method::StokAraGetirGostaval,
      false },
    { { u"StokAraGetirLunor", pStokAraGetirLunor, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirLunor,
      false },
    { { u"StokAraGetirHolvik", pStokAraGetirHolvik, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirHolvik,
      false },
    { { u"StokAraGetirJendel", pStokAraGetirJendel, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirJendel,
      false },
    { { u"StokAraGetirKimbra", pStokAraGetirKimbra, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirKimbra,
      false },
    { { u"StokAraGetirLortax", pStokAraGetirLortax, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirLortax,
      true },
    { { u"StokAraMervok2", pStokAraMervok2, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraMervok2,
      false },
    { { u"YenilerVer2", pYenilerVer2, ResultKind::DataPacket, u"", Effect::Reads },
      Method::YenilerVer2,
      true },
    { { u"YenilerVer2Lunor", pYenilerVer2Lunor, ResultKind::DataPacket, u"", Effect::Reads },
      Method::YenilerVer2Lunor,
      false },
    { { u"Nubrel", pNubrel, ResultKind::Table, u"", Effect::Reads }, Method::Nubrel, false },
    { { u"DravikStokAra", pDravikStokAra, ResultKind::Table, u"", Effect::Reads },
      Method::DravikStokAra,
      false },
    { { u"StokAraFasko", pStokAraFasko, ResultKind::Table, u"", Effect::Reads },
      Method::StokAraFasko,
      false },
    { { u"StokAraMervok", pStokAraMervok, ResultKind::Table, u"", Effect::Reads },
      Method::StokAraMervok,
      false },
    { { u"TeslimVer", {}, ResultKind::Table, u"", Effect::Reads }, Method::TeslimVer, true },
    { { u"KargoVer", {}, ResultKind::Table, u"", Effect::Reads }, Method::KargoVer, true },
    { { u"KargolarVer", pKargolarVer, ResultKind::Table, u"", Effect::Reads },
      Method::KargolarVer,
      true },
    { { u"SepetEkle", pSepetEkle, ResultKind::Int32, u"", Effect::Changes },
      Method::SepetEkle,
      false },
    { { u"SepetEkle2", pSepetEkle2, ResultKind::Int32, u"", Effect::Changes },
      Method::SepetEkle2,
      true },
    { { u"SepetGuncelle", pSepetGuncelle, ResultKind::Int32, u"", Effect::Changes },
      Method::SepetGuncelle,
      false },
    { { u"SepetGuncelle2", pSepetGuncelle2, ResultKind::Int32, u"", Effect::Changes },
      Method::SepetGuncelle2,
      true },
    { { u"SepetHepsiniSil", pSepetHepsiniSil, ResultKind::Int32, u"", Effect::Changes },
      Method::SepetHepsiniSil,
      true },
    { { u"CikisGonder", pCikisGonder, ResultKind::None, u"", Effect::Changes },
      Method::CikisGonder,
      false },
    { { u"SepetSatirSil", pSepetSatirSil, ResultKind::Int32, u"", Effect::Changes },
      Method::SepetSatirSil,
      true },
    { { u"SiparisKaydet", pSiparisKaydet, ResultKind::Boolean, u"", Effect::Changes },
      Method::SiparisKaydet,
      true },
    { { u"Oncekiler", pOncekiler, ResultKind::Table, u"", Effect::Reads },
      Method::Oncekiler,
      false },
    { { u"SiparisAyrintisi", pSiparisAyrintisi, ResultKind::Table, u"", Effect::Reads },
      Method::SiparisAyrintisi,
      false },
    { { u"SiparisAyrintisi2", pSiparisAyrintisi2, ResultKind::Table, u"", Effect::Reads },
      Method::SiparisAyrintisi2,
      true },
    { { u"FaturaGetir", pFaturaGetir, ResultKind::Table, u"", Effect::Reads },
      Method::FaturaGetir,
      true },
    { { u"FaturaAltGetir", pFaturaAltGetir, ResultKind::Table, u"", Effect::Reads },
      Method::FaturaAltGetir,
      true },
    { { u"Tahsilat", pTahsilat, ResultKind::Table, u"", Effect::Reads }, Method::Tahsilat, true },
    { { u"SanalposSiranoVer", pSanalposSiranoVer, ResultKind::Int32, u"", Effect::Reads },
      Method::SanalposSiranoVer,
      true },
    { { u"BakiyeDuzenle", pBakiyeDuzenle, ResultKind::Int32, u"", Effect::Changes },
      Method::BakiyeDuzenle,
      true },
    { { u"BakiyeDegistir", pBakiyeDegistir, ResultKind::Int32, u"", Effect::Changes },
      Method::BakiyeDegistir,
      true },
    { { u"BakiyeFiyatDegistir", pBakiyeFiyatDegistir, ResultKind::Int32, u"", Effect::Changes },
      Method::BakiyeFiyatDegistir,
      true },
    { { u"SiparisAytintisiDip", pSiparisAytintisiDip, ResultKind::Object, u"TSiparisDipAyrinti",
        Effect::Reads },
      Method::SiparisAytintisiDip,
      true },
    { { u"CariAra", pCariAra, ResultKind::Table, u"", Effect::Reads }, Method::CariAra, true },
    { { u"SepetSayisi", pSepetSayisi, ResultKind::Int32, u"", Effect::Reads },
      Method::SepetSayisi,
      true },
    { { u"TusSonuclariVer", pTusSonuclariVer, ResultKind::Object, u"TTusSonuclari", Effect::Reads },
      Method::TusSonuclariVer,
      true },
    { { u"CariSepetVer", pCariSepetVer, ResultKind::Table, u"", Effect::Reads },
      Method::CariSepetVer,
      true },
    { { u"DosyaIndir", pDosyaIndir, ResultKind::Stream, u"", Effect::Reads },
      Method::DosyaIndir,
      false },
    { { u"BelgeIndir", pBelgeIndir, ResultKind::Stream, u"", Effect::Reads },
      Method::BelgeIndir,
      false },
    { { u"BelgeIndir2", pBelgeIndir2, ResultKind::Stream, u"", Effect::Reads },
      Method::BelgeIndir2,
      false },
    { { u"KayanYaziGetir", {}, ResultKind::Text, u"", Effect::Reads },
      Method::KayanYaziGetir,
      true },
    { { u"BannerResimVer", pBannerResimVer, ResultKind::Stream, u"", Effect::Reads },
      Method::BannerResimVer,
      true },
    { { u"BannerResimVer2", pBannerResimVer2, ResultKind::Stream, u"", Effect::Reads },
      Method::BannerResimVer2,
      true },
    { { u"BannerResimVer3", pBannerResimVer3, ResultKind::Stream, u"", Effect::Reads },
      Method::BannerResimVer3,
      true },
    { { u"RaporGetir", pRaporGetir, ResultKind::Stream, u"", Effect::Reads },
      Method::RaporGetir,
      true },
    { { u"KurlariAl", pKurlariAl, ResultKind::Int32, u"", Effect::Reads },
      Method::KurlariAl,
      false },
    { { u"BalonGetir", pBalonGetir, ResultKind::Table, u"", Effect::Reads },
      Method::BalonGetir,
      true },
    { { u"TumSiparislerVer", pTumSiparislerVer, ResultKind::Table, u"", Effect::Reads },
      Method::TumSiparislerVer,
      true },
    { { u"SepetSecimGuncelle", pSepetSecimGuncelle, ResultKind::None, u"", Effect::Changes },
      Method::SepetSecimGuncelle,
      true },
    { { u"MobilStokara", pMobilStokara, ResultKind::Object, u"TMobilStoklar", Effect::Reads },
      Method::MobilStokara,
      false },
    { { u"MobilStokNoAra", pMobilStokNoAra, ResultKind::Object, u"TMobilStok", Effect::Reads },
      Method::MobilStokNoAra,
      false },
    { { u"SepetMobilVer", pSepetMobilVer, ResultKind::Object, u"TMobilSepetler", Effect::Reads },
      Method::SepetMobilVer,
      false },
    { { u"MailGonserCari", pMailGonserCari, ResultKind::Int32, u"", Effect::Changes },
      Method::MailGonserCari,
      true },
    { { u"MailGonserCariNormal", pMailGonserCariNormal, ResultKind::Int32, u"", Effect::Changes },
      Method::MailGonserCariNormal,
      true },
    { { u"MobilCariBilgisiGetir", pMobilCariBilgisiGetir, ResultKind::Object, u"TMobilCariBilgisi",
        Effect::Reads },
      Method::MobilCariBilgisiGetir,
      true },
    { { u"AcilisReklamAdet", {}, ResultKind::Int32, u"", Effect::Reads },
      Method::AcilisReklamAdet,
      true },
    { { u"AcilisREklamVer", pAcilisREklamVer, ResultKind::Object, u"TAcilisEkran", Effect::Reads },
      Method::AcilisREklamVer,
      true },
    { { u"AcilisEkranlarVer", {}, ResultKind::Object, u"TAcilisEkranlar", Effect::Reads },
      Method::AcilisEkranlarVer,
      false },
    { { u"AcilisEkranlarVer2", {}, ResultKind::Object, u"TAcilisEkranlariki", Effect::Reads },
      Method::AcilisEkranlarVer2,
      true },
    { { u"MobilStokaraGeri", pMobilStokaraGeri, ResultKind::Int32, u"", Effect::Reads },
      Method::MobilStokaraGeri,
      false },
    { { u"MobilStokaraAdimli", pMobilStokaraAdimli, ResultKind::Object, u"TMobilStoklar",
        Effect::Reads },
      Method::MobilStokaraAdimli,
      false },
    { { u"DepartmanlariGetir", {}, ResultKind::Table, u"", Effect::Reads },
      Method::DepartmanlariGetir,
      false },
    { { u"FaskodeAra", pFaskodeAra, ResultKind::Table, u"", Effect::Reads },
      Method::FaskodeAra,
      false },
    { { u"DosyaListesi", {}, ResultKind::Table, u"", Effect::Reads }, Method::DosyaListesi, false },
    { { u"DosyaListesi2", {}, ResultKind::Table, u"", Effect::Reads },
      Method::DosyaListesi2,
      false },
    { { u"AcilisEkranlariVerData", {}, ResultKind::Table, u"", Effect::Reads },
      Method::AcilisEkranlariVerData,
      false },
    { { u"BuyukResimVer", pBuyukResimVer, ResultKind::Text, u"", Effect::Reads },
      Method::BuyukResimVer,
      false },
    { { u"HttpResimVer", pHttpResimVer, ResultKind::None, u"", Effect::Reads },
      Method::HttpResimVer,
      false },
    { { u"HttpResimVer2", pHttpResimVer2, ResultKind::None, u"", Effect::Reads },
      Method::HttpResimVer2,
      false },
    { { u"HttpResimVer3", pHttpResimVer3, ResultKind::None, u"", Effect::Reads },
      Method::HttpResimVer3,
      false },
    { { u"KucukResimVer", pKucukResimVer, ResultKind::Text, u"", Effect::Reads },
      Method::KucukResimVer,
      false },
    { { u"SifremiUnuttum", pSifremiUnuttum, ResultKind::Boolean, u"", Effect::Changes },
      Method::SifremiUnuttum,
      false },
    { { u"BalonGetir2", pBalonGetir2, ResultKind::Int32, u"", Effect::Reads },
      Method::BalonGetir2,
      false },
    { { u"MobilSiparisKaydet", pMobilSiparisKaydet, ResultKind::Int32, u"", Effect::Changes },
      Method::MobilSiparisKaydet,
      false },
    { { u"RaporAlinanSiparisler", pRaporAlinanSiparisler, ResultKind::Table, u"", Effect::Reads },
      Method::RaporAlinanSiparisler,
      true },
    { { u"RaporEnCokSatilanStoklar", pRaporEnCokSatilanStoklar, ResultKind::Table, u"",
        Effect::Reads },
      Method::RaporEnCokSatilanStoklar,
      true },
    { { u"CariDurumVer", pCariDurumVer, ResultKind::Text, u"", Effect::Reads },
      Method::CariDurumVer,
      true },
    { { u"AramaGonderAl", pAramaGonderAl, ResultKind::None, u"", Effect::Changes },
      Method::AramaGonderAl,
      false },
    { { u"CarileriVer", {}, ResultKind::JsonArray, u"", Effect::Reads },
      Method::CarileriVer,
      false },
    { { u"UmbrixVer", {}, ResultKind::Stream, u"", Effect::Reads }, Method::UmbrixVer, false },
    { { u"SiparisAlinirmi", pSiparisAlinirmi, ResultKind::Text, u"", Effect::Reads },
      Method::SiparisAlinirmi,
      false },
    { { u"CariVadeGunGecmismiBul", pCariVadeGunGecmismiBul, ResultKind::Text, u"", Effect::Reads },
      Method::CariVadeGunGecmismiBul,
      true },
    { { u"CariVadeGunGecmismiPravik", pCariVadeGunGecmismiPravik, ResultKind::Text, u"",
        Effect::Reads },
      Method::CariVadeGunGecmismiPravik,
      false },
    { { u"DepartmanlariVer", {}, ResultKind::Text, u"", Effect::Reads },
      Method::DepartmanlariVer,
      false },
    { { u"AnaGrupVer", {}, ResultKind::Text, u"", Effect::Reads }, Method::AnaGrupVer, false },
    { { u"AltGrupVer", pAltGrupVer, ResultKind::Text, u"", Effect::Reads },
      Method::AltGrupVer,
      false },
    { { u"StokAraGetirQorm", pStokAraGetirQorm, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokAraGetirQorm,
      false },
    { { u"SartelStokAraGetir", pSartelStokAraGetir, ResultKind::DataPacket, u"", Effect::Reads },
      Method::SartelStokAraGetir,
      false },
    { { u"EkfiyatIndirimVer", {}, ResultKind::Text, u"", Effect::Reads },
      Method::EkfiyatIndirimVer,
      false },
    { { u"SiparisKaydetJendel", pSiparisKaydetJendel, ResultKind::Boolean, u"", Effect::Changes },
      Method::SiparisKaydetJendel,
      false },
    { { u"StokHareketVer", pStokHareketVer, ResultKind::DataPacket, u"", Effect::Reads },
      Method::StokHareketVer,
      false }

};

// True when row i carries Method value i for every i; methodInfo depends on this to index the
// array by the enum. If two rows were swapped, row 3 would carry Method 4 and the build would stop
// at the assert below.
constexpr bool inProxyOrder()
{
    for (std::size_t i = 0; i < std::size(catalogue); ++i) {
        // The enum is cast to an index so it can be compared with the row's position.
        if (static_cast<std::size_t>(catalogue[i].method) != i)
            return false;
    }
    return true;
}
// Adding a method needs a new row, a new enum value in the same position and a new count here, or
// the build fails.
static_assert(std::size(catalogue) == 126);
// Checked at compile time, so a misordered row is never shipped.
static_assert(inProxyOrder(), "the catalogue must list the methods in the order of enum Method");

// Wraps the char16_t text without copying; the views stay valid because they point into string
// literals that live for the whole run.
QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// A span over the constant array, in enum order.
std::span<const MethodInfo> methodCatalogue()
{
    return catalogue;
}

// Precondition: method must be one of the 126 enumerators, since the value is used as an array
// index; the order check makes the row at that index the method's own.
const MethodInfo &methodInfo(Method method)
{
    return catalogue[static_cast<std::size_t>(method)];
}

// Exact, case-sensitive match on the name; an unknown name gives null, so AcilisREklamVer is found
// only with its capital E.
const MethodInfo *findMethod(QStringView name)
{
    // Built on the first call only; C++ runs the initialization of a function-local static once,
    // even when threads race to it.
    static const QHash<QString, const MethodInfo *> byName = [] {
        QHash<QString, const MethodInfo *> index;
        // QHash::insert replaces an existing key, so if two rows shared a name the later one would
        // win; the stored pointers point into the array, which never moves.
        for (const MethodInfo &info : catalogue)
            index.insert(view(info.name).toString(), &info);
        return index;
    }();
    // The hash is keyed by QString, so each lookup copies the name into one.
    return byName.value(name.toString(), nullptr);
}
