#include "app/sekmetanimlari.h"

#include "app/bakiyelersekmesi.h"
#include "app/cariekstre.h"
#include "app/duyurularsekmesi.h"
#include "app/hazirlistesekmesi.h"
#include "app/oncekisiparisler.h"
#include "app/sanalpossekmesi.h"
#include "app/sepetsekmesi.h"
#include "app/stoklistesi.h"

namespace {

template<typename Sekme>
QWidget *kur(TabContext &sekme)
{
    return new Sekme(sekme);
}

const SekmeTanimi tanimlar[] = {
    { u"sstoklistesi", u"Stok Listesi", 0, u"gifstokara", kur<StokListesi> },
    { u"ssepet", u"Sepet", 8, u"gifsepet", kur<SepetSekmesi> },
    { u"sonceki", u"Önceki Siparişler", 3, u"gifoncekiler", kur<OncekiSiparisler> },
    { u"sccariekstre", u"Cari Ekstre", 1, u"gifekstre", kur<CariEkstre> },
    { u"syeniler", u"Yeni Stoklar", 10, u"gifyeniler", kur<YeniStoklar> },
    { u"skampanyali", u"Kampanyalı Stoklar", 6, u"gifkampanyali", kur<KampanyaliStoklar> },
    { u"sTabSheetduyuru", u"Duyurular", 5, u"gifduyuru", kur<Duyurular> },
    { u"sTabbakiyeler", u"Bakiyeler", 7, u"gifbakiyeler", kur<BakiyelerSekmesi> },
    { u"ss", u"Sanal Pos", 12, nullptr, kur<SanalPos> },
};

} // namespace

std::span<const SekmeTanimi> sekmeTanimlari()
{
    return tanimlar;
}
