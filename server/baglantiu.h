/*
 * Declares three server records, each from one X-macro field list. Each list is expanded three
 * times: into public accessors with KORVANI_TRANSFER_PROPERTY, into private storage with
 * KORVANI_TRANSFER_MEMBER, and in baglantiu.cpp into the rows of the class description. Adding,
 * removing or reordering a row therefore changes all three at once.
 */
#pragma once

#include "platform/core/jsonmarshal.h"

// Unit baglantiu: the session record and the small result records. The unit and class names,
// the field names, their order and their types are the server's and must not change.

// The session record: who is signed in and this computer's identity. The main window keeps one;
// every server call gets a fresh copy made with Kopyala.
#define TSONUCBILGISI_FIELDS(X)                                                                    \
    X(String, BILGISAYARID)                                                                        \
    X(String, SaticiMail)                                                                          \
    X(Integer, Sirano)                                                                             \
    X(String, CariAdi)                                                                             \
    X(String, SIFRE)                                                                               \
    X(Integer, SaticiNo)                                                                           \
    X(Integer, CARINO)                                                                             \
    X(Integer, AKTIF)                                                                              \
    X(String, Kullanicimail)                                                                       \
    X(String, ADI)                                                                                 \
    X(String, SaticiTelefon)                                                                       \
    X(String, carikod)                                                                             \
    X(Boolean, Varmi)                                                                              \
    X(String, SaticiAdi)                                                                           \
    X(String, BilgiSayarAdi)                                                                       \
    X(String, Disip)                                                                               \
    X(String, Icip)                                                                                \
    X(String, BilgisayarKullanici)                                                                 \
    X(Integer, MusteriTipi)                                                                        \
    X(Integer, Version)

// The Object type of many In parameters in methodcatalogue.cpp, and of BuyukGetir's result.
class TSonucBilgisi : public TransferObject
{
    // The macro brings in the staticClassDescription that baglantiu.cpp defines.
    KORVANI_TRANSFER_OBJECT
public:
    // The only constructor of the three records; it sets MusteriTipi and Version to 1.
    TSonucBilgisi();
    // Overwrites each field with source's value through copyFields.
    void Kopyala(const TSonucBilgisi &source);

    // One public accessor set per row of the list above, in list order.
    TSONUCBILGISI_FIELDS(KORVANI_TRANSFER_PROPERTY)

private:
    // Storage for the same rows; only the accessors reach it.
    TSONUCBILGISI_FIELDS(KORVANI_TRANSFER_MEMBER)
};

// The footer of one order.
#define TSIPARISDIPAYRINTI_FIELDS(X)                                                               \
    X(String, SizinMesaj)                                                                          \
    X(String, Durumu)                                                                              \
    X(String, Veren)                                                                               \
    X(String, Kargo)                                                                               \
    X(String, BizimMesaj)                                                                          \
    X(String, TeslimCinsi)                                                                         \
    X(String, KargoCinsi)                                                                          \
    X(String, SaticiNotu)

// Result class of SiparisAytintisiDip in the method catalogue; all eight fields are String.
class TSiparisDipAyrinti : public TransferObject
{
    KORVANI_TRANSFER_OBJECT
public:
    // Copies every field from source, like TSonucBilgisi::Kopyala.
    void Kopyala(const TSiparisDipAyrinti &source);

    TSIPARISDIPAYRINTI_FIELDS(KORVANI_TRANSFER_PROPERTY)

private:
    TSIPARISDIPAYRINTI_FIELDS(KORVANI_TRANSFER_MEMBER)
};

// The counts on the order-status buttons.
#define TTUSSONUCLARI_FIELDS(X)                                                                    \
    X(Integer, Alindi)                                                                             \
    X(Integer, Onaylandi)                                                                          \
    X(Integer, ParcaliHazirlandi)                                                                  \
    X(Integer, SevkEdildi)                                                                         \
    X(Integer, Hazirlandi)                                                                         \
    X(Integer, Goruldu)

// Result class of TusSonuclariVer in the method catalogue; all six fields are Integer.
class TTusSonuclari : public TransferObject
{
    KORVANI_TRANSFER_OBJECT
public:
    // Copies the six counts from source.
    void Kopyala(const TTusSonuclari &source);

    TTUSSONUCLARI_FIELDS(KORVANI_TRANSFER_PROPERTY)

private:
    TTUSSONUCLARI_FIELDS(KORVANI_TRANSFER_MEMBER)
};
