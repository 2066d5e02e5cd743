/*
 * Defines the copy and the class description of the three records declared in baglantiu.h. Each
 * Kopyala hands this object and source to copyFields. Each staticClassDescription builds its
 * description once, from the unit name, the class name and the rows of the record's field macro,
 * and returns that same object on every later call.
 */
#include "server/baglantiu.h"

using namespace Qt::StringLiterals;

TSonucBilgisi::TSonucBilgisi()
{
    // Only these two fields are set here; a new session record starts with both at 1.
    FMusteriTipi = 1;
    FVersion = 1;
}

void TSonucBilgisi::Kopyala(const TSonucBilgisi &source)
{
    copyFields(*this, source);
}

const ClassDescription &TSonucBilgisi::staticClassDescription()
{
    using Self = TSonucBilgisi;
    // A function-local static, built on first use; its rows come from the same macro that declares
    // the members, so the description and the fields stay in step.
    static const ClassDescription description = describeTransferClass<Self>(
        u"baglantiu"_s, u"TSonucBilgisi"_s, { TSONUCBILGISI_FIELDS(KORVANI_TRANSFER_FIELD_ROW) });
    return description;
}

void TSiparisDipAyrinti::Kopyala(const TSiparisDipAyrinti &source)
{
    copyFields(*this, source);
}

const ClassDescription &TSiparisDipAyrinti::staticClassDescription()
{
    using Self = TSiparisDipAyrinti;
    static const ClassDescription description
        = describeTransferClass<Self>(u"baglantiu"_s, u"TSiparisDipAyrinti"_s,
                                      { TSIPARISDIPAYRINTI_FIELDS(KORVANI_TRANSFER_FIELD_ROW) });
    return description;
}

void TTusSonuclari::Kopyala(const TTusSonuclari &source)
{
    copyFields(*this, source);
}

const ClassDescription &TTusSonuclari::staticClassDescription()
{
    using Self = TTusSonuclari;
    static const ClassDescription description = describeTransferClass<Self>(
        u"baglantiu"_s, u"TTusSonuclari"_s, { TTUSSONUCLARI_FIELDS(KORVANI_TRANSFER_FIELD_ROW) });
    return description;
}
