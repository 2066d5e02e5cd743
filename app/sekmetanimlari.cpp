/*
 * Holds the fixed table of the main window's tabs and the lookups over it. Each row gives a tab's
 * id, page name, caption, badge name, icon, loading animation and the function that builds it. A
 * compile-time check keeps every row at the position of its id, so sekmeTanimi indexes the array
 * directly. sekmeBasligi and rozetMetni build their text from the row that sekmeTanimi returns.
 */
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

// One builder per tab class: it constructs the tab with the tab context, and the tab places itself
// in the context's page.
template<typename Sekme>
QWidget *kur(TabContext &sekme)
{
    return new Sekme(sekme);
}

// A badge name of nullptr: the badge names the tab by its caption.
constexpr SekmeTanimi tanimlar[] = {
    { SekmeKimligi::StokListesi, u"sstoklistesi", u"Stok Listesi", nullptr, 0, u"gifstokara",
      kur<StokListesi> },
    { SekmeKimligi::Sepet, u"ssepet", u"Sepet", nullptr, 8, u"gifsepet", kur<SepetSekmesi> },
    { SekmeKimligi::OncekiSiparisler, u"sonceki", u"Önceki Siparişler", nullptr, 3, u"gifoncekiler",
      kur<OncekiSiparisler> },
    { SekmeKimligi::CariEkstre, u"sccariekstre", u"Cari Ekstre", nullptr, 1, u"gifekstre",
      kur<CariEkstre> },
    { SekmeKimligi::YeniStoklar, u"syeniler", u"Yeni Stoklar", nullptr, 10, u"gifyeniler",
      kur<YeniStoklar> },
    { SekmeKimligi::KampanyaliStoklar, u"skampanyali", u"Kampanyalı Stoklar", u"Kampanyalı", 6,
      u"gifkampanyali", kur<KampanyaliStoklar> },
    { SekmeKimligi::Duyurular, u"sTabSheetduyuru", u"Duyurular", nullptr, 5, u"gifduyuru",
      kur<Duyurular> },
    { SekmeKimligi::Bakiyeler, u"sTabbakiyeler", u"Bakiyeler", nullptr, 7, u"gifbakiyeler",
      kur<BakiyelerSekmesi> },
    { SekmeKimligi::SanalPos, u"ss", u"Sanal Pos", nullptr, 12, nullptr, kur<SanalPos> },
};

// A tab's id is its row: sekmeTanimi() looks a tab up by position.
constexpr bool kimliklerSirada()
{
    for (std::size_t i = 0; i < std::size(tanimlar); ++i) {
        // Each row must hold the id equal to its position.
        if (static_cast<std::size_t>(tanimlar[i].kimlik) != i)
            return false;
    }
    // The row count must also equal the last id plus one, so no id lacks a row.
    return std::size(tanimlar) == static_cast<std::size_t>(SekmeKimligi::SanalPos) + 1;
}
static_assert(kimliklerSirada(), "the rows follow SekmeKimligi, one row per tab");

} // namespace

std::span<const SekmeTanimi> sekmeTanimlari()
{
    return tanimlar;
}

const SekmeTanimi &sekmeTanimi(SekmeKimligi kimlik)
{
    // Indexing by id relies on the compile-time check above.
    return tanimlar[static_cast<std::size_t>(kimlik)];
}

QString sekmeBasligi(SekmeKimligi kimlik)
{
    return QString::fromUtf16(sekmeTanimi(kimlik).baslik);
}

QString rozetMetni(SekmeKimligi kimlik, const QString &deger)
{
    const SekmeTanimi &tanim = sekmeTanimi(kimlik);
    // The badge name is used when a row has one, otherwise the caption: "4" for Sepet gives
    // "4=Sepet", "2" for KampanyaliStoklar gives "2=Kampanyalı".
    return deger + u'=' + QString::fromUtf16(tanim.rozetAdi ? tanim.rozetAdi : tanim.baslik);
}
