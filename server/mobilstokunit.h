/*
 * Declares the records and lists of one server unit as transfer objects. Each record's fields are
 * written once as an X-macro list and expanded three times: into public accessors, into private
 * members with an F prefix, and, in the source file, into the description rows used for
 * marshalling. The list types derive from TransferList, which owns its items and exposes them as
 * one array field named FItems. TAcilisEkranlariki holds its screens in a named array field
 * instead and lets a caller move them out. Stock items get a default unit and tax rate on
 * construction, and the customer, stock and basket records offer Kopyala to copy another instance
 * field by field.
 */
#pragma once

#include "platform/core/jsonmarshal.h"

#include <utility>

// Unit mobilstokunit: customer master data, announcement screens, stock items and basket lines
// with their lists. The unit and class names, the field names, their order and their types are
// the server's and must not change.

// The generic owning list behind TAcilisEkranlar, TMobilStoklar and TMobilSepetler: one field
// FItems, the items in order; destroying the list destroys them.
template<class Item>
class TransferList : public TransferObject
{
public:
    // The array size converted to Qt's signed size type, so it can be compared directly with the
    // indices that at() takes.
    qsizetype count() const { return qsizetype(FItems.size()); }
    // Converts the signed index to size_t and dereferences the owning pointer stored there, so the
    // caller gets the item itself and not its holder. The list keeps ownership, so a caller that
    // needs the item after the list is gone must copy it.
    const Item &at(qsizetype index) const { return *FItems.at(size_t(index)); }
    // The non-const overload lets a caller change an item in place while the list still owns it.
    Item &at(qsizetype index) { return *FItems.at(size_t(index)); }
    // Read-only view of the whole owned array, for callers that iterate over the items without
    // taking them over.
    const ObjectArray<Item> &items() const { return FItems; }
    // The list takes ownership and adds the item at the end, so with three items already held the
    // new one is at(3).
    void append(std::unique_ptr<Item> item) { FItems.push_back(std::move(item)); }
    // Empties the array, so count() returns zero afterwards.
    void clear() { FItems.clear(); }

protected:
    // Protected, so only the derived list classes use it when they build their own descriptions.
    // It can name the private FItems because it is itself a member of TransferList.
    static FieldDescription itemsField()
    {
        // Every derived list therefore appears in marshalled form as one object array named
        // FItems.
        return transferField<FieldKind::ObjectArray, &TransferList::FItems>(
            QStringLiteral("FItems"));
    }

private:
    // The items in insertion order, each held through an owning pointer; this is the only field a
    // list carries.
    ObjectArray<Item> FItems;
};

// One announcement screen. Resim is the picture as hexadecimal text, two digits per byte.
#define TACILISEKRAN_FIELDS(X)                                                                     \
    X(Integer, SiraNo)                                                                             \
    X(String, Resim)                                                                               \
    X(String, Baslik)                                                                              \
    X(String, Arama)

// The accessors and the storage both come from TACILISEKRAN_FIELDS, so they cannot disagree about
// names or types, and the same list drives the description in the source file.
class TAcilisEkran : public TransferObject
{
    // The macro declares staticClassDescription in the class; the source file defines it for each
    // record and list.
    KORVANI_TRANSFER_OBJECT
public:
    // Expands each field row into public accessors for the stored value.
    TACILISEKRAN_FIELDS(KORVANI_TRANSFER_PROPERTY)

private:
    // One private member per field row, named with an F prefix, as FBirim and FKDV show in the
    // stock item constructor.
    TACILISEKRAN_FIELDS(KORVANI_TRANSFER_MEMBER)
};

// An owning list of screens; its description consists only of the inherited FItems field.
class TAcilisEkranlar : public TransferList<TAcilisEkran>
{
    // Gives the list its own class name and description; TransferList itself declares neither.
    KORVANI_TRANSFER_OBJECT
};

// Announcement screens as one array field. The holder owns the screens: they go when it goes, so
// a caller that keeps one past the holder's life takes it out of the array with TakeEkranlar.
class TAcilisEkranlariki : public TransferObject
{
    KORVANI_TRANSFER_OBJECT
public:
    // Read-only access: the array and its screens stay owned by this holder.
    const ObjectArray<TAcilisEkran> &Ekranlar() const { return FEkranlar; }
    // Replaces the whole array and destroys the screens held before. The argument is taken by
    // value, so a caller passes it in with std::move.
    void SetEkranlar(ObjectArray<TAcilisEkran> value) { FEkranlar = std::move(value); }
    // Moves the array out and leaves an empty one behind, so a second call returns an empty array
    // and the holder no longer destroys the screens it handed out.
    ObjectArray<TAcilisEkran> TakeEkranlar() { return std::exchange(FEkranlar, {}); }

private:
    // The only described field; the source file registers it as an object array named FEkranlar.
    ObjectArray<TAcilisEkran> FEkranlar;
};

// Master data of one customer account.
#define TMOBILCARIBILGISI_FIELDS(X)                                                                \
    X(String, BILGISAYARID)                                                                        \
    X(String, SEHIR)                                                                               \
    X(String, FAX1)                                                                                \
    X(String, SATICIMAIL)                                                                          \
    X(String, SATICIADI)                                                                           \
    X(String, CARIADI)                                                                             \
    X(String, EMAIL)                                                                               \
    X(String, VERGIDAIRESI)                                                                        \
    X(String, YETKILI)                                                                             \
    X(String, AltGrup)                                                                             \
    X(String, TEL2)                                                                                \
    X(String, SIFRE)                                                                               \
    X(String, GSM)                                                                                 \
    X(String, TEL1)                                                                                \
    X(String, ADRES2)                                                                              \
    X(Double, TLBORC)                                                                              \
    X(Double, TLALACAK)                                                                            \
    X(String, ADRES1)                                                                              \
    X(String, ULKE)                                                                                \
    X(String, AnaGrup)                                                                             \
    X(Integer, CARINO)                                                                             \
    X(Double, TLBAKIYE)                                                                            \
    X(String, VERGINO)                                                                             \
    X(String, MAIL)                                                                                \
    X(String, OzelKod)                                                                             \
    X(String, KULLANICIADI)                                                                        \
    X(String, SATICITELEFON)                                                                       \
    X(String, CARIKOD)                                                                             \
    X(String, FAX2)                                                                                \
    X(String, ILCE)

// CARINO is the only integer field and TLBORC, TLALACAK and TLBAKIYE the only floating-point ones;
// every other field is text.
class TMobilCariBilgisi : public TransferObject
{
    KORVANI_TRANSFER_OBJECT
public:
    // Takes every field from source through copyFields, including SIFRE; unlike
    // TMobilStok::Kopyala, it keeps none of the receiver's values.
    void Kopyala(const TMobilCariBilgisi &source);

    TMOBILCARIBILGISI_FIELDS(KORVANI_TRANSFER_PROPERTY)

private:
    // Storage for the thirty fields of the list above, one F-prefixed member per row.
    TMOBILCARIBILGISI_FIELDS(KORVANI_TRANSFER_MEMBER)
};

// One stock item.
#define TMOBILSTOK_FIELDS(X)                                                                       \
    X(Integer, StokNo)                                                                             \
    X(Integer, ResimVar)                                                                           \
    X(String, Resim)                                                                               \
    X(Integer, Yeni)                                                                               \
    X(String, Departman)                                                                           \
    X(Double, VerilenSiparis)                                                                      \
    X(String, AltGrup)                                                                             \
    X(Integer, Durum)                                                                              \
    X(String, Renk)                                                                                \
    X(String, Birim)                                                                               \
    X(Double, KDV)                                                                                 \
    X(Double, AlinanSiparis)                                                                       \
    X(Double, Isk2)                                                                                \
    X(String, AnaGrup)                                                                             \
    X(String, Kod)                                                                                 \
    X(Double, Isk3)                                                                                \
    X(Double, ListeFiyati)                                                                         \
    X(String, Beden)                                                                               \
    X(Double, NetFiyat)                                                                            \
    X(Double, Isk1)                                                                                \
    X(Double, KDVliFiyat)                                                                          \
    X(Double, Isk4)                                                                                \
    X(String, OzelKod)                                                                             \
    X(Integer, Kampnayali)                                                                         \
    X(String, Barkod)                                                                              \
    X(Double, IndirimOran)                                                                         \
    X(Double, Kalan)                                                                               \
    X(String, UreticiKod)                                                                          \
    X(Double, KampanyaliFiyat)                                                                     \
    X(String, OemNo)                                                                               \
    X(Integer, BarkodNo)                                                                           \
    X(String, PKod)                                                                                \
    X(String, DpKod)                                                                               \
    X(String, Adi)                                                                                 \
    X(Double, Fiyat)

// A stock item whose fields come from TMOBILSTOK_FIELDS; it is the only record in this unit with a
// constructor of its own.
class TMobilStok : public TransferObject
{
    KORVANI_TRANSFER_OBJECT
public:
    // Sets Birim to "ADET" and KDV to 20, so an item built locally already has a unit and a tax
    // rate.
    TMobilStok();
    // Copies every field except PKod and DpKod, which keep the receiver's values.
    void Kopyala(const TMobilStok &source);

    TMOBILSTOK_FIELDS(KORVANI_TRANSFER_PROPERTY)

private:
    // The F-prefixed members that the constructor and Kopyala read and write directly.
    TMOBILSTOK_FIELDS(KORVANI_TRANSFER_MEMBER)
};

// An owning list of stock items; MobilStokara and MobilStokaraAdimli return it.
class TMobilStoklar : public TransferList<TMobilStok>
{
    KORVANI_TRANSFER_OBJECT
};

// One basket line. TARIH and VERILISTARIHI are day numbers.
#define TMOBILSEPET_FIELDS(X)                                                                      \
    X(Integer, KARGOID)                                                                            \
    X(Integer, StokNo)                                                                             \
    X(Date, TARIH)                                                                                 \
    X(Integer, SIRANO)                                                                             \
    X(String, CARIADI)                                                                             \
    X(Date, VERILISTARIHI)                                                                         \
    X(Integer, Durum)                                                                              \
    X(Double, MIKTAR)                                                                              \
    X(Integer, VERENIDNO)                                                                          \
    X(Double, NETTUTAR)                                                                            \
    X(Double, KDVLITUTAR)                                                                          \
    X(Double, KDV)                                                                                 \
    X(Integer, AKTAR)                                                                              \
    X(String, SAAT)                                                                                \
    X(Double, VERGITUTARI)                                                                         \
    X(String, PKod)                                                                                \
    X(String, MODEL)                                                                               \
    X(Double, INDIRIMTUTAR)                                                                        \
    X(Integer, STOK_STOKNO)                                                                        \
    X(Double, BIRIMFIYAT)                                                                          \
    X(Integer, SEC)                                                                                \
    X(String, OEM2)                                                                                \
    X(String, OEM3)                                                                                \
    X(String, AnaGrup)                                                                             \
    X(String, MARKA)                                                                               \
    X(String, VEREN)                                                                               \
    X(String, STOKADI)                                                                             \
    X(String, OEM1)                                                                                \
    X(Integer, CARINO)                                                                             \
    X(Integer, VERENSIRANO)                                                                        \
    X(Integer, ACIKLAMA)                                                                           \
    X(Double, INDIRIMORANI2)                                                                       \
    X(String, OEM4)                                                                                \
    X(String, KUR)                                                                                 \
    X(Double, INDIRIMORANI3)                                                                       \
    X(Integer, SIPARISNO)                                                                          \
    X(Double, IDNO)                                                                                \
    X(String, OzelKod)                                                                             \
    X(String, DpKod)                                                                               \
    X(Double, KURTL)                                                                               \
    X(Double, INDIRIMORANI1)                                                                       \
    X(String, DIGERADI)                                                                            \
    X(String, Barkod)                                                                              \
    X(Double, TUTAR)                                                                               \
    X(String, URETICIKODU)                                                                         \
    X(Double, Kalan)                                                                               \
    X(String, FINISHKOD)                                                                           \
    X(String, CARIKOD)                                                                             \
    X(Double, NETBIRIMFIYAT)                                                                       \
    X(String, OemNo)                                                                               \
    X(Integer, TESLIMID)                                                                           \
    X(Integer, ResimVar)                                                                           \
    X(String, Resim)

// A basket line. Its Kopyala copies every field, so, unlike a stock item, it keeps no PKod or
// DpKod of its own during a copy.
class TMobilSepet : public TransferObject
{
    KORVANI_TRANSFER_OBJECT
public:
    // Copies all fields of source through copyFields.
    void Kopyala(const TMobilSepet &source);

    TMOBILSEPET_FIELDS(KORVANI_TRANSFER_PROPERTY)

private:
    TMOBILSEPET_FIELDS(KORVANI_TRANSFER_MEMBER)
};

// An owning list of basket lines; SepetMobilVer returns it.
class TMobilSepetler : public TransferList<TMobilSepet>
{
    KORVANI_TRANSFER_OBJECT
};
