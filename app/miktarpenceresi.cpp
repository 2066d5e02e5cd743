/*
 * Fills the quantity dialog from the current record of a dataset and reads the entered quantity
 * back. `ModAlanlari` picks the field names: list modes read stock-row fields, the basket mode
 * reads basket-line fields. `MiktarPenceresiAc` chains the steps: build the dialog, fill it, show
 * it modally, then read it. Cancel and an unreadable quantity both return an empty optional, the
 * latter after a warning.
 */
#include "app/miktarpenceresi.h"

#include "catalogue/parakutusu.h"
#include "catalogue/stokayarintiU.h"
#include "common/mesaj.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"

#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Where each mode reads its values from: the lists share the stock row's field names, a basket
// line has its own.
struct ModAlanlari
{
    // These are UTF-16 literals so the tables can be `constexpr`; each is turned into a QString at
    // the point of lookup.
    const char16_t *adi;
    const char16_t *oranlar[4];
    const char16_t *fiyat;
};
constexpr ModAlanlari listeAlanlari { u"ADI", { u"IND1", u"IND2", u"IND3", u"IND4" }, u"FIYAT" };
constexpr ModAlanlari sepetAlanlari { u"STOKADI",
                                      { u"INDIRIMORANI1", u"INDIRIMORANI2", u"INDIRIMORANI3",
                                        u"INDIRIMORANI4" },
                                      u"BIRIMFIYAT" };

// A missing field reads as an empty string here and as 0 in `sayi`, so a dataset without, for
// example, `KDV` fills the dialog with 0 rather than failing.
QString metin(const ClientDataSet &kaynak, const QString &alan)
{
    const Field *f = kaynak.FindField(alan);
    return f ? f->AsString() : QString();
}

double sayi(const ClientDataSet &kaynak, const QString &alan)
{
    const Field *f = kaynak.FindField(alan);
    return f ? f->AsFloat() : 0;
}

void kampanyaBasliklari(Tstokayarinti &pencere, const QString &indirimYazi)
{
    pencere.Label2()->setText(u"Kampanyalı Fiyat:"_s);
    pencere.indirimoran()->setText(u"Kampanyalı "_s + indirimYazi);
}

} // namespace

void MiktarPenceresiniDoldur(Tstokayarinti &pencere, const ClientDataSet &kaynak, MiktarModu mod,
                             int musteriTipi)
{
    const bool sepetSatiri = mod == MiktarModu::SepetSatiri;
    const ModAlanlari &alanlar = sepetSatiri ? sepetAlanlari : listeAlanlari;

    pencere.barkod()->setText(metin(kaynak, u"BARKOD"_s));
    pencere.adi()->setText(metin(kaynak, QString::fromUtf16(alanlar.adi)));
    pencere.marka()->setText(metin(kaynak, u"MARKA"_s));
    pencere.finishkod()->setText(metin(kaynak, u"FINISHKOD"_s));
    pencere.model()->setText(metin(kaynak, u"MODEL"_s));
    pencere.Setkdvoran(sayi(kaynak, u"KDV"_s));
    ParaKutusu *const oranKutulari[] = { pencere.edindirim1(), pencere.edindirim2(),
                                         pencere.edindirim3(), pencere.edindirim4() };
    for (int i = 0; i < 4; ++i)
        oranKutulari[i]->setValue(sayi(kaynak, QString::fromUtf16(alanlar.oranlar[i])));
    pencere.birimfiyat()->setValue(sayi(kaynak, QString::fromUtf16(alanlar.fiyat)));
    pencere.Setkoliadet(1);

    const QString indirimYazi = metin(kaynak, u"INDIRIMYAZI"_s);
    // The `K` flag is never consulted for a basket line. In list modes any positive value counts
    // as a campaign.
    const bool kampanya = !sepetSatiri && sayi(kaynak, u"K"_s) > 0;
    switch (mod) {
    case MiktarModu::StokListesi:
    case MiktarModu::YeniStoklar:
        // Stock list and new stocks differ only in the label's spacing around "%". The
        // campaign-stocks mode switches to campaign captions without looking at `K`.
        if (kampanya)
            kampanyaBasliklari(pencere, indirimYazi);
        else if (mod == MiktarModu::StokListesi)
            pencere.indirimoran()->setText(u"İndirim: %"_s + indirimYazi);
        else
            pencere.indirimoran()->setText(u"İndirim:  % "_s + indirimYazi);
        break;
    case MiktarModu::KampanyaliStoklar:
        kampanyaBasliklari(pencere, indirimYazi);
        break;
    case MiktarModu::SepetSatiri:
        // The stored quantity is truncated to an int, so 2.7 shows as 2.
        pencere.adet()->setValue(static_cast<int>(sayi(kaynak, u"MIKTAR"_s)));
        break;
    }
    // The second argument is false only in campaign-stocks mode.
    pencere.KullaniciTipiniUygula(musteriTipi, mod != MiktarModu::KampanyaliStoklar);
}

MiktarGirisi MiktarGirisiniOku(const Tstokayarinti &pencere)
{
    bool okundu = false;
    // Only a whole number above zero is accepted: "12" gives 12.0, while "", "0", "-3" or "1.5"
    // throw. Price and discounts are taken as the boxes hold them.
    const QString yazi = pencere.adet()->cleanText().trimmed();
    const int miktar = yazi.toInt(&okundu);
    if (!okundu || miktar <= 0)
        throw Error(
            u"Miktar okunamadı: \"%1\". Lütfen sıfırdan büyük bir tam sayı giriniz."_s.arg(yazi));
    return { .miktar = double(miktar),
             .fiyat = pencere.birimfiyat()->value(),
             .indirim = { pencere.edindirim1()->value(), pencere.edindirim2()->value(),
                          pencere.edindirim3()->value(), pencere.edindirim4()->value() } };
}

std::optional<MiktarGirisi> MiktarPenceresiAc(QWidget *sahip, const ClientDataSet &kaynak,
                                              int stokno, MiktarModu mod, int musteriTipi)
{
    Tstokayarinti pencere(sahip, stokno);
    MiktarPenceresiniDoldur(pencere, kaynak, mod, musteriTipi);
    // Any result other than `mrOk` counts as cancel.
    if (pencere.ShowModal() != mrOk)
        return std::nullopt;
    try {
        return MiktarGirisiniOku(pencere);
    } catch (const Error &e) {
        MesajGoster(e.message(), mtWarning, buttonSet({ mbOK }), mbOK);
        return std::nullopt;
    }
}
