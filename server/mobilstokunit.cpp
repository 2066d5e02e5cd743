/*
 * Builds, once per class, the field descriptions the transfer layer uses to marshal this unit's
 * records and lists, and defines the default and copy rules for the stock, customer and basket
 * records. Each description is a function-local static, so it is built on first use and then
 * shared by every later call.
 */
#include "server/mobilstokunit.h"

using namespace Qt::StringLiterals;

const ClassDescription &TAcilisEkran::staticClassDescription()
{
    using Self = TAcilisEkran;
    // The row macro walks the same field list that the header expands into properties and members,
    // so the description lists every field in the header's order.
    static const ClassDescription description = describeTransferClass<Self>(
        u"mobilstokunit"_s, u"TAcilisEkran"_s, { TACILISEKRAN_FIELDS(KORVANI_TRANSFER_FIELD_ROW) });
    return description;
}

const ClassDescription &TAcilisEkranlar::staticClassDescription()
{
    // List classes describe one array field through TransferList::itemsField, so each of them is
    // marshalled as a single FItems array.
    static const ClassDescription description = describeTransferClass<TAcilisEkranlar>(
        u"mobilstokunit"_s, u"TAcilisEkranlar"_s, { itemsField() });
    return description;
}

const ClassDescription &TAcilisEkranlariki::staticClassDescription()
{
    // The holder's private FEkranlar member is registered directly as an object array, under the
    // same name as the member.
    static const ClassDescription description = describeTransferClass<TAcilisEkranlariki>(
        u"mobilstokunit"_s, u"TAcilisEkranlariki"_s,
        { transferField<FieldKind::ObjectArray, &TAcilisEkranlariki::FEkranlar>(u"FEkranlar"_s) });
    return description;
}

void TMobilCariBilgisi::Kopyala(const TMobilCariBilgisi &source)
{
    // copyFields takes every described field from source, with no field excepted.
    copyFields(*this, source);
}

const ClassDescription &TMobilCariBilgisi::staticClassDescription()
{
    using Self = TMobilCariBilgisi;
    static const ClassDescription description
        = describeTransferClass<Self>(u"mobilstokunit"_s, u"TMobilCariBilgisi"_s,
                                      { TMOBILCARIBILGISI_FIELDS(KORVANI_TRANSFER_FIELD_ROW) });
    return description;
}

TMobilStok::TMobilStok()
{
    // These defaults give a new stock item a unit and a tax rate before any other value is
    // assigned; the other records in this unit set no defaults in their constructors.
    FBirim = u"ADET"_s;
    FKDV = 20;
}

void TMobilStok::Kopyala(const TMobilStok &source)
{
    // PKod and DpKod are saved before copyFields overwrites every field and are put back after it,
    // so a receiver whose PKod is "A" still holds "A" whatever the source carries.
    const QString pKod = FPKod;
    const QString dpKod = FDpKod;
    copyFields(*this, source);
    FPKod = pKod;
    FDpKod = dpKod;
}

const ClassDescription &TMobilStok::staticClassDescription()
{
    using Self = TMobilStok;
    static const ClassDescription description = describeTransferClass<Self>(
        u"mobilstokunit"_s, u"TMobilStok"_s, { TMOBILSTOK_FIELDS(KORVANI_TRANSFER_FIELD_ROW) });
    return description;
}

const ClassDescription &TMobilStoklar::staticClassDescription()
{
    static const ClassDescription description = describeTransferClass<TMobilStoklar>(
        u"mobilstokunit"_s, u"TMobilStoklar"_s, { itemsField() });
    return description;
}

void TMobilSepet::Kopyala(const TMobilSepet &source)
{
    copyFields(*this, source);
}

const ClassDescription &TMobilSepet::staticClassDescription()
{
    using Self = TMobilSepet;
    static const ClassDescription description = describeTransferClass<Self>(
        u"mobilstokunit"_s, u"TMobilSepet"_s, { TMOBILSEPET_FIELDS(KORVANI_TRANSFER_FIELD_ROW) });
    return description;
}

const ClassDescription &TMobilSepetler::staticClassDescription()
{
    static const ClassDescription description = describeTransferClass<TMobilSepetler>(
        u"mobilstokunit"_s, u"TMobilSepetler"_s, { itemsField() });
    return description;
}
