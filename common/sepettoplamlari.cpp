/*
 * Adds up the stored amounts of basket or order lines into five totals through Money::Totals. The
 * basket variant keeps only lines whose SEC is 1, and the order variant takes every line. Both
 * public functions go through the one helper in the anonymous namespace.
 */
#include "common/sepettoplamlari.h"

#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/core/money.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// The totals of the lines (only those marked in SEC when `yalnizSecilenler`), added up from their
// stored amounts as the server adds up an order's.
SepetToplamlari toplamlar(const ClientDataSet &satirlar, bool yalnizSecilenler)
{
    // A closed dataset gives all-zero totals instead of failing on the field lookups below.
    if (!satirlar.Active())
        return {};
    // An index of -1 turns off the SEC filter in the loop. Rows are read by row and column through
    // a const dataset, so the cursor is not moved.
    const int sec = yalnizSecilenler ? satirlar.FieldByName(u"SEC"_s)->Index() : -1;
    const int tutar = satirlar.FieldByName(u"TUTAR"_s)->Index();
    const int indirim = satirlar.FieldByName(u"INDIRIMTUTAR"_s)->Index();
    const int net = satirlar.FieldByName(u"NETTUTAR"_s)->Index();
    const int vergi = satirlar.FieldByName(u"VERGITUTARI"_s)->Index();
    Money::Totals t;
    for (int satir = 0; satir < satirlar.RecordCount(); ++satir) {
        if (sec >= 0 && satirlar.value(satir, sec).toInt() != 1)
            continue;
        t.add(satirlar.value(satir, tutar).toDouble(), satirlar.value(satir, indirim).toDouble(),
              satirlar.value(satir, net).toDouble(), satirlar.value(satir, vergi).toDouble());
    }
    return { .araToplam = t.gross,
             .indirim = t.discount,
             .netTutar = t.net,
             .vergi = t.vat,
             .genelToplam = t.total };
}

} // namespace

SepetToplamlari SepetToplamlariniHesapla(const ClientDataSet &sepet)
{
    return toplamlar(sepet, true);
}

SepetToplamlari SiparisToplamlariniHesapla(const ClientDataSet &satirlar)
{
    return toplamlar(satirlar, false);
}
