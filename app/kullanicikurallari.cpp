/*
 * Applies a fixed table of per-user-kind visibility rules to the controls found under a window,
 * looked up by object name. Each row carries a predicate on the user kind, a target kind, the
 * object name and, for columns, a field and an optional caption. `KullaniciKurallariniUygula`
 * walks the rows in order and dispatches on the target kind. A row whose object, tab page or
 * column cannot be found is skipped without error.
 */
#include "app/kullanicikurallari.h"

#include "platform/widgets/gridview.h"

#include <QAction>
#include <QTabWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Kinds 1 and 2 are treated alike; the other predicates each pick kind 3, kind 4, or both.
bool temsilci(int tip)
{
    return tip == 1 || tip == 2;
}
bool tip3(int tip)
{
    return tip == 3;
}
bool tip4(int tip)
{
    return tip == 4;
}
bool tip3ya4(int tip)
{
    return tip == 3 || tip == 4;
}

using H = KullaniciKurali::Hedef;
using I = KullaniciKurali::Islem;

// Grid views by their names: stock list, campaign stocks, new stocks, basket.
const QString stokGrid = u"cxGrid1DBTableView1"_s;
const QString kampanyaGrid = u"cxGridDBTableViewkampanyali"_s;
const QString yeniGrid = u"cxGridDBTableView5"_s;
const QString sepetGrid = u"cxGridDBTableView1"_s;

// No kind matches both a show and a hide row for the same target. For example, `R1` is shown for
// kinds 1–2 and hidden for 3–4. Kind 4 loses the `skampanyali` tab, `R1`, and the `K` and
// `KAMPFIYAT` columns of the stock and new-stock grids. A kind matched by no predicate, such as 0,
// changes nothing.
const KullaniciKurali kurallar[] = {
    { temsilci, H::Kontrol, u"musteritus"_s, {}, {}, I::Goster },
    { temsilci, H::Kolon, stokGrid, u"KALAN"_s, {}, I::Goster },
    { temsilci, H::Kolon, stokGrid, u"DEPOBIRADET"_s, u"IZMIRADET"_s, I::Goster },
    { temsilci, H::Kolon, stokGrid, u"DEPOIKIADET"_s, u"ANTALYAADET"_s, I::Goster },
    { temsilci, H::Kolon, stokGrid, u"ALINANSIPARIS"_s, {}, I::Goster },
    { temsilci, H::Kolon, stokGrid, u"VERILENSIPARIS"_s, {}, I::Goster },
    { temsilci, H::Kolon, kampanyaGrid, u"KALAN"_s, {}, I::Goster },
    { temsilci, H::Kolon, kampanyaGrid, u"ALINANSIPARIS"_s, {}, I::Goster },
    { temsilci, H::Kolon, kampanyaGrid, u"VERILENSIPARIS"_s, {}, I::Goster },
    { temsilci, H::Kolon, yeniGrid, u"KALAN"_s, {}, I::Goster },
    { temsilci, H::Kolon, yeniGrid, u"ALINANSIPARIS"_s, {}, I::Goster },
    { temsilci, H::Kolon, yeniGrid, u"VERILENSIPARIS"_s, {}, I::Goster },
    { temsilci, H::Kolon, sepetGrid, u"KALAN"_s, u"Kalan"_s, I::Goster },
    { temsilci, H::MenuOgesi, u"R1"_s, {}, {}, I::Goster },
    { tip3, H::Kolon, sepetGrid, u"DURUM"_s, {}, I::Gizle },
    { tip4, H::Sekme, u"skampanyali"_s, {}, {}, I::Gizle },
    { tip4, H::Kolon, stokGrid, u"KAMPFIYAT"_s, {}, I::Gizle },
    { tip4, H::Kolon, stokGrid, u"K"_s, {}, I::Gizle },
    { tip4, H::Kolon, yeniGrid, u"K"_s, {}, I::Gizle },
    { tip4, H::Kolon, yeniGrid, u"KAMPFIYAT"_s, {}, I::Gizle },
    { tip3ya4, H::MenuOgesi, u"R1"_s, {}, {}, I::Gizle },
};

void sekmeGoster(QWidget &pencere, const QString &sayfaAdi, bool goster)
{
    // The page is found anywhere under the window, then every tab widget is asked for it; only the
    // tab widget that contains it hides or shows the tab.
    QWidget *sayfa = pencere.findChild<QWidget *>(sayfaAdi);
    if (!sayfa)
        return;
    for (QTabWidget *sekmeler : pencere.findChildren<QTabWidget *>()) {
        const int index = sekmeler->indexOf(sayfa);
        if (index >= 0)
            sekmeler->setTabVisible(index, goster);
    }
}

void kolonAyarla(QWidget &pencere, const KullaniciKurali &k)
{
    // A grid or column that does not exist is skipped, so rows for grids built later cost nothing
    // now.
    auto *grid = pencere.findChild<GridView *>(k.nesne);
    if (!grid || !grid->hasColumn(k.kolon))
        return;
    const bool goster = k.islem == I::Goster;
    // A non-empty caption is applied only when showing, so `DEPOBIRADET` appears as "IZMIRADET".
    // Column-chooser availability always follows the same flag as visibility.
    if (goster && !k.baslik.isEmpty())
        grid->setColumnCaption(k.kolon, k.baslik);
    grid->setColumnCustomizable(k.kolon, goster);
    grid->setColumnShown(k.kolon, goster);
}

} // namespace

std::span<const KullaniciKurali> kullaniciKurallari()
{
    return kurallar;
}

void KullaniciKurallariniUygula(QWidget &pencere, int musteriTipi)
{
    for (const KullaniciKurali &k : kurallar) {
        if (!k.tipIcin(musteriTipi))
            continue;
        const bool goster = k.islem == I::Goster;
        switch (k.hedef) {
        case H::Kontrol:
            if (QWidget *w = pencere.findChild<QWidget *>(k.nesne))
                w->setVisible(goster);
            break;
        case H::MenuOgesi:
            if (QAction *a = pencere.findChild<QAction *>(k.nesne))
                a->setVisible(goster);
            break;
        case H::Sekme:
            sekmeGoster(pencere, k.nesne, goster);
            break;
        case H::Kolon:
            kolonAyarla(pencere, k);
            break;
        }
    }
}
