/*
 * Holds a compile-time table describing each proxy method: its wire name, its parameter list
 * (name, type, direction, object class name), its result kind and result class name, a boolean
 * flag, and an Effect of Reads or Changes. Entries sit at the index equal to their Method value,
 * which static assertions check entry by entry, so methodInfo is a plain array index. findMethod
 * builds a name-keyed hash once, on first use. Parameter lists are separate constexpr arrays in an
 * anonymous namespace, and methods without parameters use an empty list.
 */
#include "platform/methodcatalogue.h"

#include <QHash>

namespace {

// Object parameters such as this one carry their class name in the fourth field, and every
// non-object parameter in these lists leaves it empty. The catalogue pairs this list with
// ResultKind::None.
constexpr ParamInfo pDSServerModuleCreate[] = {
    { u"Sender", ParamType::Object, ParamDirection::In, u"TObject" },
};
// EchoString and ReverseString each take one Text input and, per the catalogue, return Text. The
// two lists are separate arrays, so changing one leaves the other as it is.
constexpr ParamInfo pEchoString[] = {
    { u"Value", ParamType::Text, ParamDirection::In, u"" },
};
constexpr ParamInfo pReverseString[] = {
    { u"Value", ParamType::Text, ParamDirection::In, u"" },
};
// Three inputs in this order: two Text and one Int32. StokAra returns a Table. Array order is the
// order any reader of the span sees, so inserting an entry shifts the index of every later one.
constexpr ParamInfo pStokAra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"carino", ParamType::Text, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// One Int32 input. The catalogue gives SepetVer a Table result, while the next three lists,
// identical in content, belong to methods that return a DataPacket.
constexpr ParamInfo pSepetVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Same single Int32 entry as pSepetVer. SepetVer2 is the only method in this group whose catalogue
// flag is true.
constexpr ParamInfo pSepetVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Each method keeps its own array, like the lists around it, so editing one method's parameters
// cannot alter another's.
constexpr ParamInfo pSepetVerDravik[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pSepetVerLunor[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Both OncekiSiparisler lists take only an Int32 and both methods return a Table. Only the first
// has a true flag in the catalogue.
constexpr ParamInfo pOncekiSiparisler[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pOncekiSiparisler2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// The single-input form. pCariEkstreVer2 below keeps this Int32 at index 0 and appends two Double
// inputs.
constexpr ParamInfo pCariEkstreVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Three inputs, an Int32 then two Doubles, all In. The method's only output is therefore its Table
// result.
constexpr ParamInfo pCariEkstreVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"TARIH1", ParamType::Double, ParamDirection::In, u"" },
    { u"TARIH2", ParamType::Double, ParamDirection::In, u"" },
};
// Keeps the Int32 and the first Double of the list above but drops the second Double. The
// catalogue returns a Table here too.
constexpr ParamInfo pCariEkstreVer2Baslik[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"tarih1", ParamType::Double, ParamDirection::In, u"" },
};
// One Int32. The three lists in this group go with Table results, whereas the lists starting with
// pYenilerVer2 further down pair the same shape with DataPacket results.
constexpr ParamInfo pYenilerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pFaskoYenilerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pYenilerVerMobile[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Two Int32 inputs. The five lists of this shape share their parameter names but not their result
// kind: three of the methods return a Table and two return a DataPacket.
constexpr ParamInfo pKampanyaliVer[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pKampanyaliVer2[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pKampanyaliVer2Lunor[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pFaskoKampanyaliVer[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pKampanyaliVermMobil[] = {
    { u"cario", ParamType::Int32, ParamDirection::In, u"" },
    { u"satici", ParamType::Int32, ParamDirection::In, u"" },
};
// One Int32 input. BakiyelerVer and BakiyelerVer2 both return a Table, and apart from name and
// enum value their catalogue entries differ only in the flag.
constexpr ParamInfo pBakiyelerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pBakiyelerVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// A Text input whose method returns an Object of class TSonucBilgisi. Several other lists take
// that same class as an input parameter.
constexpr ParamInfo pBuyukGetir[] = {
    { u"idsi", ParamType::Text, ParamDirection::In, u"" },
};
// Directions matter here. stokno is In, and boy is an Int64 Out next to the Stream result, so one
// call yields two values.
constexpr ParamInfo pResimVer5[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int64, ParamDirection::Out, u"" },
};
// Same In/Out pattern as pResimVer5 with a Stream result, but keyed by sirano instead of stokno.
constexpr ParamInfo pSAnalPosPdfVer[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int64, ParamDirection::Out, u"" },
};
// Same two parameters as pResimVer5, but the catalogue gives this method a JsonArray result rather
// than a Stream.
constexpr ParamInfo pResimVer6[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int64, ParamDirection::Out, u"" },
};
// This Text-plus-TSonucBilgisi pair opens a run of lists with identical content. The method for
// this first one returns a Table.
constexpr ParamInfo pStokAraDravik[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// This list and the nine identical ones after it all go with DataPacket results. Of those ten
// methods, only one has its catalogue flag set to true.
constexpr ParamInfo pStokAraGetir[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraGetirZelbo[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraGetirPimra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraGetirGostaval[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraGetirLunor[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// bilgi is an Object, so its class name sits in the fourth field. That is what tells TSonucBilgisi
// apart from the TObject taken by pDSServerModuleCreate.
constexpr ParamInfo pStokAraGetirHolvik[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraGetirJendel[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraGetirKimbra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraGetirLortax[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraMervok2[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Same single Int32 as pYenilerVer, but both lists whose names start with pYenilerVer2 go with
// DataPacket results.
constexpr ParamInfo pYenilerVer2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pYenilerVer2Lunor[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Another Text-plus-object pair. This one and the three after it return a Table rather than a
// DataPacket.
constexpr ParamInfo pNubrel[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pDravikStokAra[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraFasko[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pStokAraMervok[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The one Int32 input is all that sets this apart from TeslimVer and KargoVer. Those two have
// empty lists, and all three return a Table.
constexpr ParamInfo pKargolarVer[] = {
    { u"gn", ParamType::Int32, ParamDirection::In, u"" },
};
// Eleven inputs with the object first. SepetEkle is marked Effect::Changes and returns Int32.
// Positions matter: pSepetEkle2 keeps the first eight entries plus verenid and k at the same
// indexes, renames indirim to ind1, and appends three Doubles.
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
// Fourteen inputs. Index 8 holds ind1 where pSepetEkle has indirim, and ind2 to ind4 sit at
// indexes 11 to 13, after k rather than next to ind1.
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
// Matches pSepetEkle entry for entry except the last, which is _sepetsirano instead of k. Both
// methods are Effect::Changes with an Int32 result.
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
// Applies the pSepetEkle2 layout to the update: _sepetsirano at index 10, then ind2 to ind4 at
// indexes 11 to 13.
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
// A single object input. SepetHepsiniSil changes state and returns Int32.
constexpr ParamInfo pSepetHepsiniSil[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Same list as above, but CikisGonder has ResultKind::None with Effect::Changes, so the catalogue
// expects no result even though the call changes state.
constexpr ParamInfo pCikisGonder[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Object, Int32 and Text, in that order. The method returns Int32 and is marked as changing state.
constexpr ParamInfo pSepetSatirSil[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"satirno", ParamType::Int32, ParamDirection::In, u"" },
    { u"aciklamam", ParamType::Text, ParamDirection::In, u"" },
};
// Seven inputs headed by an object named BB. The result is Boolean rather than the Int32 that most
// state-changing methods in the catalogue return.
constexpr ParamInfo pSiparisKaydet[] = {
    { u"BB", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"_carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"_teslim", ParamType::Int32, ParamDirection::In, u"" },
    { u"_kargo", ParamType::Int32, ParamDirection::In, u"" },
    { u"_aciklama", ParamType::Text, ParamDirection::In, u"" },
    { u"_verenid", ParamType::Int32, ParamDirection::In, u"" },
    { u"_kargoyeni", ParamType::Int32, ParamDirection::In, u"" },
};
// Single Int32 input. Oncekiler returns a Table, like the OncekiSiparisler pair above.
constexpr ParamInfo pOncekiler[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Two Int32 inputs. This list, pSiparisAyrintisi2 and pFaturaGetir share this shape, and all three
// methods return a Table.
constexpr ParamInfo pSiparisAyrintisi[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pSiparisAyrintisi2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pFaturaGetir[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// Only idnosu. The next two lists repeat it, but SanalposSiranoVer returns Int32 where
// FaturaAltGetir and Tahsilat return a Table.
constexpr ParamInfo pFaturaAltGetir[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pTahsilat[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pSanalposSiranoVer[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// Seven inputs: the object first, then three Int32, two Double and one Text. BakiyeDegistir uses
// an identical list, and both return Int32 and change state.
constexpr ParamInfo pBakiyeDuzenle[] = {
    { u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"sepetsirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"siparissirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"Adet", ParamType::Double, ParamDirection::In, u"" },
    { u"Bakiye", ParamType::Double, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
};
constexpr ParamInfo pBakiyeDegistir[] = {
    { u"k", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"sepetsirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"siparissirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"Adet", ParamType::Double, ParamDirection::In, u"" },
    { u"Bakiye", ParamType::Double, ParamDirection::In, u"" },
    { u"barkod", ParamType::Text, ParamDirection::In, u"" },
};
// The pBakiyeDegistir list with fiyat and ind appended at indexes 7 and 8, both Double.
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
// Two Int32 inputs. The method returns an Object whose class, TSiparisDipAyrinti, is named in the
// catalogue entry's result-class field rather than here.
constexpr ParamInfo pSiparisAytintisiDip[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"siranosu", ParamType::Int32, ParamDirection::In, u"" },
};
// An object then a Text. CariAra returns a Table.
constexpr ParamInfo pCariAra[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"aranan", ParamType::Text, ParamDirection::In, u"" },
};
// One object input. SepetSayisi returns Int32, while TusSonuclariVer, with the same list, returns
// an Object of class TTusSonuclari.
constexpr ParamInfo pSepetSayisi[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
constexpr ParamInfo pTusSonuclariVer[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// The object followed by an Int32 named n. CariSepetVer returns a Table.
constexpr ParamInfo pCariSepetVer[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"n", ParamType::Int32, ParamDirection::In, u"" },
};
// No inputs at all, only an Int64 Out. A parameterless call still yields two values: the Stream
// result and size.
constexpr ParamInfo pDosyaIndir[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
// One In and two Outs, size as Int64 and adi as Text, on top of the Stream result.
constexpr ParamInfo pBelgeIndir[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
    { u"adi", ParamType::Text, ParamDirection::Out, u"" },
};
// Directions interleave here: the In object comes after the two Outs, so code walking this span
// cannot assume every Out comes last.
constexpr ParamInfo pBelgeIndir2[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
    { u"adi", ParamType::Text, ParamDirection::Out, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Same lone Int64 Out as pDosyaIndir. The three banner lists are identical and all go with Stream
// results.
constexpr ParamInfo pBannerResimVer[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
constexpr ParamInfo pBannerResimVer2[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
constexpr ParamInfo pBannerResimVer3[] = {
    { u"size", ParamType::Int64, ParamDirection::Out, u"" },
};
// Seven In entries (four Int32, one Text at index 4 and two Doubles at indexes 5 and 6), then the
// Int64 Out at index 7, with a Stream result.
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
// No inputs and two Double Outs, while the catalogue records the result itself as Int32.
constexpr ParamInfo pKurlariAl[] = {
    { u"usd", ParamType::Double, ParamDirection::Out, u"" },
    { u"eur", ParamType::Double, ParamDirection::Out, u"" },
};
// One object input with a Table result. pBalonGetir2 further down instead takes an Int32 and
// returns six Int32 Outs.
constexpr ParamInfo pBalonGetir[] = {
    { u"bil", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Two Int32 inputs with a Table result.
constexpr ParamInfo pTumSiparislerVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// Two Int32 inputs. The method changes state and returns nothing (ResultKind::None).
constexpr ParamInfo pSepetSecimGuncelle[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"secim", ParamType::Int32, ParamDirection::In, u"" },
};
// Four inputs. The two related lists further down grow from these same four in the same order, so
// indexes 0 to 3 agree across all three.
constexpr ParamInfo pMobilStokara[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"neresi", ParamType::Int32, ParamDirection::In, u"" },
    { u"nekadar", ParamType::Int32, ParamDirection::In, u"" },
};
// Int32 first and object second, the reverse of the Text-first search lists. The result is an
// Object of class TMobilStok.
constexpr ParamInfo pMobilStokNoAra[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// Single Int32. Returns an Object of class TMobilSepetler.
constexpr ParamInfo pSepetMobilVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Sixteen Text inputs and nothing else. The method changes state and returns Int32.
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
// The pMailGonserCari list with konu appended as the seventeenth entry, at index 16.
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
// An Int32 then a Text. The result is an Object of class TMobilCariBilgisi.
constexpr ParamInfo pMobilCariBilgisiGetir[] = {
    { u"sirano", ParamType::Int32, ParamDirection::In, u"" },
    { u"_idsi", ParamType::Text, ParamDirection::In, u"" },
};
// One Int32 input, returning an Object of class TAcilisEkran. AcilisReklamAdet, which has no
// parameters, returns Int32 instead.
constexpr ParamInfo pAcilisREklamVer[] = {
    { u"sira", ParamType::Int32, ParamDirection::In, u"" },
};
// pMobilStokara plus a Callback at index 4, the only Callback entry in these lists. The catalogue
// gives this method an Int32 result.
constexpr ParamInfo pMobilStokaraGeri[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"neresi", ParamType::Int32, ParamDirection::In, u"" },
    { u"nekadar", ParamType::Int32, ParamDirection::In, u"" },
    { u"geri", ParamType::Callback, ParamDirection::In, u"" },
};
// pMobilStokara plus two Int32 inputs and two Outs, a Boolean at index 6 and an Int32 at index 7.
// The result is an Object of class TMobilStoklar, the same as MobilStokara.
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
// A single Text input named s, with a Table result.
constexpr ParamInfo pFaskodeAra[] = {
    { u"s", ParamType::Text, ParamDirection::In, u"" },
};
// Same names as pResimVer5, but here boy is an Int32 Out and the result kind is Text.
constexpr ParamInfo pBuyukResimVer[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
    { u"boy", ParamType::Int32, ParamDirection::Out, u"" },
};
// The three HttpResimVer lists each take one Int32 and all go with ResultKind::None.
constexpr ParamInfo pHttpResimVer[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pHttpResimVer2[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pHttpResimVer3[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// Same single Int32 as the HttpResimVer lists, but with a Text result.
constexpr ParamInfo pKucukResimVer[] = {
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};
// A Text in, an Int32 Out and a Boolean result. The method is marked as changing state.
constexpr ParamInfo pSifremiUnuttum[] = {
    { u"idsi", ParamType::Text, ParamDirection::In, u"" },
    { u"mailvarmi", ParamType::Int32, ParamDirection::Out, u"" },
};
// One Int32 in and six Int32 Outs at indexes 1 to 6. The catalogue also gives an Int32 result, so
// a call yields seven integers.
constexpr ParamInfo pBalonGetir2[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"sepet", ParamType::Int32, ParamDirection::Out, u"" },
    { u"yenistok", ParamType::Int32, ParamDirection::Out, u"" },
    { u"kampnayali", ParamType::Int32, ParamDirection::Out, u"" },
    { u"duyuru", ParamType::Int32, ParamDirection::Out, u"" },
    { u"Bakiye", ParamType::Int32, ParamDirection::Out, u"" },
    { u"dosya", ParamType::Int32, ParamDirection::Out, u"" },
};
// Single Int32. The method changes state and returns Int32.
constexpr ParamInfo pMobilSiparisKaydet[] = {
    { u"idnosu", ParamType::Int32, ParamDirection::In, u"" },
};
// An object then two Doubles. The next list is identical, and both methods return a Table.
constexpr ParamInfo pRaporAlinanSiparisler[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"tarih1", ParamType::Double, ParamDirection::In, u"" },
    { u"tarih2", ParamType::Double, ParamDirection::In, u"" },
};
constexpr ParamInfo pRaporEnCokSatilanStoklar[] = {
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"tarih1", ParamType::Double, ParamDirection::In, u"" },
    { u"tarih2", ParamType::Double, ParamDirection::In, u"" },
};
// Single Int32 with a Text result, like the three lists after it.
constexpr ParamInfo pCariDurumVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// Object, Text and Int32. The method is marked Effect::Changes and returns nothing.
constexpr ParamInfo pAramaGonderAl[] = {
    { u"b", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"Adet", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pSiparisAlinirmi[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pCariVadeGunGecmismiBul[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
constexpr ParamInfo pCariVadeGunGecmismiPravik[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
};
// A Text input. AltGrupVer returns Text, as do the parameterless DepartmanlariVer and AnaGrupVer.
constexpr ParamInfo pAltGrupVer[] = {
    { u"anagrup", ParamType::Text, ParamDirection::In, u"" },
};
// Nine inputs: four Text, four Booleans at indexes 4 to 7, and the object last. In the other
// search lists the object follows kod at index 1. Returns a DataPacket.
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
// The Text-plus-object pair again, this time with a DataPacket result.
constexpr ParamInfo pSartelStokAraGetir[] = {
    { u"kod", ParamType::Text, ParamDirection::In, u"" },
    { u"bilgi", ParamType::Object, ParamDirection::In, u"TSonucBilgisi" },
};
// pSiparisKaydet's seven entries followed by a Double at index 7 and a Text at index 8. The result
// is Boolean with Effect::Changes, like SiparisKaydet.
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
// Two Int32 inputs with a DataPacket result. This list backs the last catalogue entry, which the
// checks below require to sit at index 125.
constexpr ParamInfo pStokHareketVer[] = {
    { u"carino", ParamType::Int32, ParamDirection::In, u"" },
    { u"stokno", ParamType::Int32, ParamDirection::In, u"" },
};

// HttpResimVer3 declares a file stream, but the proxy reads no result for it: ResultKind::None.
constexpr MethodInfo catalogue[] = {
    { Method::DSServerModuleCreate, u"DSServerModuleCreate", pDSServerModuleCreate,
      ResultKind::None, u"", false, Effect::Reads },
    { Method::EchoString, u"EchoString", pEchoString, ResultKind::Text, u"", false, Effect::Reads },
    { Method::ReverseString, u"ReverseString", pReverseString, ResultKind::Text, u"", false,
      Effect::Reads },
    { Method::StokAra, u"StokAra", pStokAra, ResultKind::Table, u"", false, Effect::Reads },
    { Method::SepetVer, u"SepetVer", pSepetVer, ResultKind::Table, u"", false, Effect::Reads },
    { Method::SepetVer2, u"SepetVer2", pSepetVer2, ResultKind::DataPacket, u"", true,
      Effect::Reads },
    { Method::SepetVerDravik, u"SepetVerDravik", pSepetVerDravik, ResultKind::DataPacket, u"",
      false, Effect::Reads },
    { Method::SepetVerLunor, u"SepetVerLunor", pSepetVerLunor, ResultKind::DataPacket, u"", false,
      Effect::Reads },
    { Method::OncekiSiparisler, u"OncekiSiparisler", pOncekiSiparisler, ResultKind::Table, u"",
      true, Effect::Reads },
    { Method::OncekiSiparisler2, u"OncekiSiparisler2", pOncekiSiparisler2, ResultKind::Table, u"",
      false, Effect::Reads },
    { Method::CariEkstreVer, u"CariEkstreVer", pCariEkstreVer, ResultKind::Table, u"", true,
      Effect::Reads },
    { Method::CariEkstreVer2, u"CariEkstreVer2", pCariEkstreVer2, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::CariEkstreVer2Baslik, u"CariEkstreVer2Baslik", pCariEkstreVer2Baslik,
      ResultKind::Table, u"", false, Effect::Reads },
    { Method::YenilerVer, u"YenilerVer", pYenilerVer, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::FaskoYenilerVer, u"FaskoYenilerVer", pFaskoYenilerVer, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::YenilerVerMobile, u"YenilerVerMobile", pYenilerVerMobile, ResultKind::Table, u"",
      false, Effect::Reads },
    { Method::KampanyaliVer, u"KampanyaliVer", pKampanyaliVer, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::KampanyaliVer2, u"KampanyaliVer2", pKampanyaliVer2, ResultKind::DataPacket, u"", true,
      Effect::Reads },
    { Method::KampanyaliVer2Lunor, u"KampanyaliVer2Lunor", pKampanyaliVer2Lunor,
      ResultKind::DataPacket, u"", false, Effect::Reads },
    { Method::FaskoKampanyaliVer, u"FaskoKampanyaliVer", pFaskoKampanyaliVer, ResultKind::Table,
      u"", false, Effect::Reads },
    { Method::KampanyaliVermMobil, u"KampanyaliVermMobil", pKampanyaliVermMobil, ResultKind::Table,
      u"", false, Effect::Reads },
    { Method::DuyuruVer, u"DuyuruVer", {}, ResultKind::Table, u"", false, Effect::Reads },
    { Method::DuyuruVer2, u"DuyuruVer2", {}, ResultKind::Table, u"", false, Effect::Reads },
    { Method::BakiyelerVer, u"BakiyelerVer", pBakiyelerVer, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::BakiyelerVer2, u"BakiyelerVer2", pBakiyelerVer2, ResultKind::Table, u"", true,
      Effect::Reads },
    { Method::BuyukGetir, u"BuyukGetir", pBuyukGetir, ResultKind::Object, u"TSonucBilgisi", true,
      Effect::Reads },
    { Method::ResimVer5, u"ResimVer5", pResimVer5, ResultKind::Stream, u"", false, Effect::Reads },
    { Method::SAnalPosPdfVer, u"SAnalPosPdfVer", pSAnalPosPdfVer, ResultKind::Stream, u"", true,
      Effect::Reads },
    { Method::ResimVer6, u"ResimVer6", pResimVer6, ResultKind::JsonArray, u"", false,
      Effect::Reads },
    { Method::StokAraDravik, u"StokAraDravik", pStokAraDravik, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::StokAraGetir, u"StokAraGetir", pStokAraGetir, ResultKind::DataPacket, u"", false,
      Effect::Reads },
    { Method::StokAraGetirZelbo, u"StokAraGetirZelbo", pStokAraGetirZelbo, ResultKind::DataPacket,
      u"", false, Effect::Reads },
    { Method::StokAraGetirPimra, u"StokAraGetirPimra", pStokAraGetirPimra, ResultKind::DataPacket,
      u"", false, Effect::Reads },
    { Method::StokAraGetirGostaval, u"StokAraGetirGostaval", pStokAraGetirGostaval,
      ResultKind::DataPacket, u"", false, Effect::Reads },
    { Method::StokAraGetirLunor, u"StokAraGetirLunor", pStokAraGetirLunor, ResultKind::DataPacket,
      u"", false, Effect::Reads },
    { Method::StokAraGetirHolvik, u"StokAraGetirHolvik", pStokAraGetirHolvik,
      ResultKind::DataPacket, u"", false, Effect::Reads },
    { Method::StokAraGetirJendel, u"StokAraGetirJendel", pStokAraGetirJendel,
      ResultKind::DataPacket, u"", false, Effect::Reads },
    { Method::StokAraGetirKimbra, u"StokAraGetirKimbra", pStokAraGetirKimbra,
      ResultKind::DataPacket, u"", false, Effect::Reads },
    { Method::StokAraGetirLortax, u"StokAraGetirLortax", pStokAraGetirLortax,
      ResultKind::DataPacket, u"", true, Effect::Reads },
    { Method::StokAraMervok2, u"StokAraMervok2", pStokAraMervok2, ResultKind::DataPacket, u"",
      false, Effect::Reads },
    { Method::YenilerVer2, u"YenilerVer2", pYenilerVer2, ResultKind::DataPacket, u"", true,
      Effect::Reads },
    { Method::YenilerVer2Lunor, u"YenilerVer2Lunor", pYenilerVer2Lunor, ResultKind::DataPacket, u"",
      false, Effect::Reads },
    { Method::Nubrel, u"Nubrel", pNubrel, ResultKind::Table, u"", false, Effect::Reads },
    { Method::DravikStokAra, u"DravikStokAra", pDravikStokAra, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::StokAraFasko, u"StokAraFasko", pStokAraFasko, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::StokAraMervok, u"StokAraMervok", pStokAraMervok, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::TeslimVer, u"TeslimVer", {}, ResultKind::Table, u"", true, Effect::Reads },
    { Method::KargoVer, u"KargoVer", {}, ResultKind::Table, u"", true, Effect::Reads },
    { Method::KargolarVer, u"KargolarVer", pKargolarVer, ResultKind::Table, u"", true,
      Effect::Reads },
    { Method::SepetEkle, u"SepetEkle", pSepetEkle, ResultKind::Int32, u"", false, Effect::Changes },
    { Method::SepetEkle2, u"SepetEkle2", pSepetEkle2, ResultKind::Int32, u"", true,
      Effect::Changes },
    { Method::SepetGuncelle, u"SepetGuncelle", pSepetGuncelle, ResultKind::Int32, u"", false,
      Effect::Changes },
    { Method::SepetGuncelle2, u"SepetGuncelle2", pSepetGuncelle2, ResultKind::Int32, u"", true,
      Effect::Changes },
    { Method::SepetHepsiniSil, u"SepetHepsiniSil", pSepetHepsiniSil, ResultKind::Int32, u"", true,
      Effect::Changes },
    { Method::CikisGonder, u"CikisGonder", pCikisGonder, ResultKind::None, u"", false,
      Effect::Changes },
    { Method::SepetSatirSil, u"SepetSatirSil", pSepetSatirSil, ResultKind::Int32, u"", true,
      Effect::Changes },
    { Method::SiparisKaydet, u"SiparisKaydet", pSiparisKaydet, ResultKind::Boolean, u"", true,
      Effect::Changes },
    { Method::Oncekiler, u"Oncekiler", pOncekiler, ResultKind::Table, u"", false, Effect::Reads },
    { Method::SiparisAyrintisi, u"SiparisAyrintisi", pSiparisAyrintisi, ResultKind::Table, u"",
      false, Effect::Reads },
    { Method::SiparisAyrintisi2, u"SiparisAyrintisi2", pSiparisAyrintisi2, ResultKind::Table, u"",
      true, Effect::Reads },
    { Method::FaturaGetir, u"FaturaGetir", pFaturaGetir, ResultKind::Table, u"", true,
      Effect::Reads },
    { Method::FaturaAltGetir, u"FaturaAltGetir", pFaturaAltGetir, ResultKind::Table, u"", true,
      Effect::Reads },
    { Method::Tahsilat, u"Tahsilat", pTahsilat, ResultKind::Table, u"", true, Effect::Reads },
    { Method::SanalposSiranoVer, u"SanalposSiranoVer", pSanalposSiranoVer, ResultKind::Int32, u"",
      true, Effect::Reads },
    { Method::BakiyeDuzenle, u"BakiyeDuzenle", pBakiyeDuzenle, ResultKind::Int32, u"", true,
      Effect::Changes },
    { Method::BakiyeDegistir, u"BakiyeDegistir", pBakiyeDegistir, ResultKind::Int32, u"", true,
      Effect::Changes },
    { Method::BakiyeFiyatDegistir, u"BakiyeFiyatDegistir", pBakiyeFiyatDegistir, ResultKind::Int32,
      u"", true, Effect::Changes },
    { Method::SiparisAytintisiDip, u"SiparisAytintisiDip", pSiparisAytintisiDip, ResultKind::Object,
      u"TSiparisDipAyrinti", true, Effect::Reads },
    { Method::CariAra, u"CariAra", pCariAra, ResultKind::Table, u"", true, Effect::Reads },
    { Method::SepetSayisi, u"SepetSayisi", pSepetSayisi, ResultKind::Int32, u"", true,
      Effect::Reads },
    { Method::TusSonuclariVer, u"TusSonuclariVer", pTusSonuclariVer, ResultKind::Object,
      u"TTusSonuclari", true, Effect::Reads },
    { Method::CariSepetVer, u"CariSepetVer", pCariSepetVer, ResultKind::Table, u"", true,
      Effect::Reads },
    { Method::DosyaIndir, u"DosyaIndir", pDosyaIndir, ResultKind::Stream, u"", false,
      Effect::Reads },
    { Method::BelgeIndir, u"BelgeIndir", pBelgeIndir, ResultKind::Stream, u"", false,
      Effect::Reads },
    { Method::BelgeIndir2, u"BelgeIndir2", pBelgeIndir2, ResultKind::Stream, u"", false,
      Effect::Reads },
    { Method::KayanYaziGetir, u"KayanYaziGetir", {}, ResultKind::Text, u"", true, Effect::Reads },
    { Method::BannerResimVer, u"BannerResimVer", pBannerResimVer, ResultKind::Stream, u"", true,
      Effect::Reads },
    { Method::BannerResimVer2, u"BannerResimVer2", pBannerResimVer2, ResultKind::Stream, u"", true,
      Effect::Reads },
    { Method::BannerResimVer3, u"BannerResimVer3", pBannerResimVer3, ResultKind::Stream, u"", true,
      Effect::Reads },
    { Method::RaporGetir, u"RaporGetir", pRaporGetir, ResultKind::Stream, u"", true,
      Effect::Reads },
    { Method::KurlariAl, u"KurlariAl", pKurlariAl, ResultKind::Int32, u"", false, Effect::Reads },
    { Method::BalonGetir, u"BalonGetir", pBalonGetir, ResultKind::Table, u"", true, Effect::Reads },
    { Method::TumSiparislerVer, u"TumSiparislerVer", pTumSiparislerVer, ResultKind::Table, u"",
      true, Effect::Reads },
    { Method::SepetSecimGuncelle, u"SepetSecimGuncelle", pSepetSecimGuncelle, ResultKind::None, u"",
      true, Effect::Changes },
    { Method::MobilStokara, u"MobilStokara", pMobilStokara, ResultKind::Object, u"TMobilStoklar",
      false, Effect::Reads },
    { Method::MobilStokNoAra, u"MobilStokNoAra", pMobilStokNoAra, ResultKind::Object, u"TMobilStok",
      false, Effect::Reads },
    { Method::SepetMobilVer, u"SepetMobilVer", pSepetMobilVer, ResultKind::Object,
      u"TMobilSepetler", false, Effect::Reads },
    { Method::MailGonserCari, u"MailGonserCari", pMailGonserCari, ResultKind::Int32, u"", true,
      Effect::Changes },
    { Method::MailGonserCariNormal, u"MailGonserCariNormal", pMailGonserCariNormal,
      ResultKind::Int32, u"", true, Effect::Changes },
    { Method::MobilCariBilgisiGetir, u"MobilCariBilgisiGetir", pMobilCariBilgisiGetir,
      ResultKind::Object, u"TMobilCariBilgisi", true, Effect::Reads },
    { Method::AcilisReklamAdet,
      u"AcilisReklamAdet",
      {},
      ResultKind::Int32,
      u"",
      true,
      Effect::Reads },
    { Method::AcilisREklamVer, u"AcilisREklamVer", pAcilisREklamVer, ResultKind::Object,
      u"TAcilisEkran", true, Effect::Reads },
    { Method::AcilisEkranlarVer,
      u"AcilisEkranlarVer",
      {},
      ResultKind::Object,
      u"TAcilisEkranlar",
      false,
      Effect::Reads },
    { Method::AcilisEkranlarVer2,
      u"AcilisEkranlarVer2",
      {},
      ResultKind::Object,
      u"TAcilisEkranlariki",
      true,
      Effect::Reads },
    { Method::MobilStokaraGeri, u"MobilStokaraGeri", pMobilStokaraGeri, ResultKind::Int32, u"",
      false, Effect::Reads },
    { Method::MobilStokaraAdimli, u"MobilStokaraAdimli", pMobilStokaraAdimli, ResultKind::Object,
      u"TMobilStoklar", false, Effect::Reads },
    { Method::DepartmanlariGetir,
      u"DepartmanlariGetir",
      {},
      ResultKind::Table,
      u"",
      false,
      Effect::Reads },
    { Method::FaskodeAra, u"FaskodeAra", pFaskodeAra, ResultKind::Table, u"", false,
      Effect::Reads },
    { Method::DosyaListesi, u"DosyaListesi", {}, ResultKind::Table, u"", false, Effect::Reads },
    { Method::DosyaListesi2, u"DosyaListesi2", {}, ResultKind::Table, u"", false, Effect::Reads },
    { Method::AcilisEkranlariVerData,
      u"AcilisEkranlariVerData",
      {},
      ResultKind::Table,
      u"",
      false,
      Effect::Reads },
    { Method::BuyukResimVer, u"BuyukResimVer", pBuyukResimVer, ResultKind::Text, u"", false,
      Effect::Reads },
    { Method::HttpResimVer, u"HttpResimVer", pHttpResimVer, ResultKind::None, u"", false,
      Effect::Reads },
    { Method::HttpResimVer2, u"HttpResimVer2", pHttpResimVer2, ResultKind::None, u"", false,
      Effect::Reads },
    { Method::HttpResimVer3, u"HttpResimVer3", pHttpResimVer3, ResultKind::None, u"", false,
      Effect::Reads },
    { Method::KucukResimVer, u"KucukResimVer", pKucukResimVer, ResultKind::Text, u"", false,
      Effect::Reads },
    { Method::SifremiUnuttum, u"SifremiUnuttum", pSifremiUnuttum, ResultKind::Boolean, u"", false,
      Effect::Changes },
    { Method::BalonGetir2, u"BalonGetir2", pBalonGetir2, ResultKind::Int32, u"", false,
      Effect::Reads },
    { Method::MobilSiparisKaydet, u"MobilSiparisKaydet", pMobilSiparisKaydet, ResultKind::Int32,
      u"", false, Effect::Changes },
    { Method::RaporAlinanSiparisler, u"RaporAlinanSiparisler", pRaporAlinanSiparisler,
      ResultKind::Table, u"", true, Effect::Reads },
    { Method::RaporEnCokSatilanStoklar, u"RaporEnCokSatilanStoklar", pRaporEnCokSatilanStoklar,
      ResultKind::Table, u"", true, Effect::Reads },
    { Method::CariDurumVer, u"CariDurumVer", pCariDurumVer, ResultKind::Text, u"", true,
      Effect::Reads },
    { Method::AramaGonderAl, u"AramaGonderAl", pAramaGonderAl, ResultKind::None, u"", false,
      Effect::Changes },
    { Method::CarileriVer, u"CarileriVer", {}, ResultKind::JsonArray, u"", false, Effect::Reads },
    { Method::UmbrixVer, u"UmbrixVer", {}, ResultKind::Stream, u"", false, Effect::Reads },
    { Method::SiparisAlinirmi, u"SiparisAlinirmi", pSiparisAlinirmi, ResultKind::Text, u"", false,
      Effect::Reads },
    { Method::CariVadeGunGecmismiBul, u"CariVadeGunGecmismiBul", pCariVadeGunGecmismiBul,
      ResultKind::Text, u"", true, Effect::Reads },
    { Method::CariVadeGunGecmismiPravik, u"CariVadeGunGecmismiPravik", pCariVadeGunGecmismiPravik,
      ResultKind::Text, u"", false, Effect::Reads },
    { Method::DepartmanlariVer,
      u"DepartmanlariVer",
      {},
      ResultKind::Text,
      u"",
      false,
      Effect::Reads },
    { Method::AnaGrupVer, u"AnaGrupVer", {}, ResultKind::Text, u"", false, Effect::Reads },
    { Method::AltGrupVer, u"AltGrupVer", pAltGrupVer, ResultKind::Text, u"", false, Effect::Reads },
    { Method::StokAraGetirQorm, u"StokAraGetirQorm", pStokAraGetirQorm, ResultKind::DataPacket, u"",
      false, Effect::Reads },
    { Method::SartelStokAraGetir, u"SartelStokAraGetir", pSartelStokAraGetir,
      ResultKind::DataPacket, u"", false, Effect::Reads },
    { Method::EkfiyatIndirimVer,
      u"EkfiyatIndirimVer",
      {},
      ResultKind::Text,
      u"",
      false,
      Effect::Reads },
    { Method::SiparisKaydetJendel, u"SiparisKaydetJendel", pSiparisKaydetJendel,
      ResultKind::Boolean, u"", false, Effect::Changes },
    { Method::StokHareketVer, u"StokHareketVer", pStokHareketVer, ResultKind::DataPacket, u"",
      false, Effect::Reads },
};

// Compares each entry's Method value with its position, so catalogue[i] describes the method whose
// enum value is i; methodInfo relies on this to index without searching. Example: the fourth entry
// is StokAra, so Method::StokAra must have the value 3.
constexpr bool inProxyOrder()
{
    // Returns false at the first mismatch. An entry added out of order, or a Method value that
    // skips a number, makes this false and the build fails.
    for (std::size_t i = 0; i < std::size(catalogue); ++i) {
        if (static_cast<std::size_t>(catalogue[i].method) != i)
            return false;
    }
    return true;
}
// Pins the entry count, so adding or removing a table entry without updating this number stops the
// build.
static_assert(std::size(catalogue) == 126);
// Evaluated at compile time. Together with the count check, it ties catalogue indexes 0 to 125 to
// Method values 0 to 125.
static_assert(inProxyOrder(), "the catalogue must list the methods in the order of enum Method");

// Builds a QStringView over the same UTF-16 characters. The length is passed explicitly, so no
// terminating null is needed. The view borrows the storage, which for the catalogue's literals
// lasts the whole program.
QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Returns a span over the static array. It stays valid for the program's lifetime and iterates the
// entries in Method order.
std::span<const MethodInfo> methodCatalogue()
{
    return catalogue;
}

// Indexes directly by enum value, with no range check. The caller must pass one of the enumerators
// the catalogue lists, and inProxyOrder guarantees the entry found describes that very method.
const MethodInfo &methodInfo(Method method)
{
    return catalogue[static_cast<std::size_t>(method)];
}

// Looks up by exact, case-sensitive wire name. Returns a pointer into the static array, or nullptr
// for any name not in the table, including an empty one.
const MethodInfo *findMethod(QStringView name)
{
    // Built on the first call only. C++ runs a function-local static's initialiser once even when
    // threads call concurrently, and the stored pointers stay valid because the catalogue is
    // static.
    static const QHash<QString, const MethodInfo *> byName = [] {
        QHash<QString, const MethodInfo *> index;
        // Keys are owning QString copies of the names. If two entries ever shared a name, insert
        // would keep the later one.
        for (const MethodInfo &info : catalogue)
            index.insert(view(info.name).toString(), &info);
        return index;
    }();
    // value() with nullptr as the default inserts nothing on a miss. toString() copies the query
    // once per lookup to match the QString keys.
    return byName.value(name.toString(), nullptr);
}

// Maps each ParamType to a short lowercase name. The returned views point at string literals, so
// callers may keep them.
QStringView paramTypeName(ParamType type)
{
    // There is no default case, so compilers that warn on unhandled enumerators will flag a newly
    // added ParamType. The return after the switch covers values that are not named enumerators.
    switch (type) {
    case ParamType::Text:
        return u"text";
    case ParamType::Int32:
        return u"int32";
    case ParamType::Int64:
        return u"int64";
    case ParamType::Double:
        return u"double";
    case ParamType::Boolean:
        return u"boolean";
    case ParamType::Object:
        return u"object";
    case ParamType::Callback:
        return u"callback";
    }
    // Reached only for a value outside the named enumerators, such as an integer cast to
    // ParamType.
    return u"?";
}

// Same pattern for ResultKind. Two of the names contain a space and one has capitals, so callers
// should not assume single lowercase tokens.
QStringView resultKindName(ResultKind kind)
{
    switch (kind) {
    case ResultKind::None:
        return u"none";
    case ResultKind::Table:
        return u"table";
    case ResultKind::DataPacket:
        return u"data packet";
    case ResultKind::Text:
        return u"text";
    case ResultKind::Int32:
        return u"int32";
    case ResultKind::Boolean:
        return u"boolean";
    case ResultKind::Stream:
        return u"stream";
    case ResultKind::JsonArray:
        return u"JSON array";
    case ResultKind::Object:
        return u"object";
    }
    // Same fallback as in paramTypeName, for a ResultKind value that matches no named enumerator.
    return u"?";
}
