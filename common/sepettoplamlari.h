#pragma once

class ClientDataSet;

// The five totals of the selected lines of a basket or an order, as the server stores them for
// the order (TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM).
struct SepetToplamlari
{
    double araToplam = 0; // gross
    double indirim = 0;
    double netTutar = 0; // before VAT
    double vergi = 0;
    double genelToplam = 0;
};

// The totals of the lines whose SEC is 1: the order they would make, with the lines' stored
// TUTAR, INDIRIMTUTAR, NETTUTAR and VERGITUTARI added up by the money rule (platform/core/money.h),
// so the VAT is each line's own. The cursor stays. Throws Error when a field is missing.
SepetToplamlari SepetToplamlariniHesapla(const ClientDataSet &sepet);
// The same totals over every line of an order (the order detail), whatever its marks.
SepetToplamlari SiparisToplamlariniHesapla(const ClientDataSet &satirlar);
