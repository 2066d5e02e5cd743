#pragma once

#include <QString>

#include <span>

class QWidget;

// What each kind of user sees: the rules applied once after login. One row per control or grid
// column; a row whose grid or column does not exist (yet) is skipped, so a grid that is added
// later is covered by its rows without further code.
struct KullaniciKurali
{
    enum class Hedef { Kontrol, MenuOgesi, Sekme, Kolon };
    enum class Islem {
        Goster, // visible; a column also becomes available in the column chooser
        Gizle, // hidden; a column also leaves the column chooser
    };

    bool (*tipIcin)(int musteriTipi);
    Hedef hedef;
    QString nesne; // objectName of the control, tab page or grid view
    QString kolon; // field of the column (Hedef::Kolon)
    QString baslik; // caption the column gets when shown, empty to keep its own
    Islem islem;
};

std::span<const KullaniciKurali> kullaniciKurallari();

// Applies the rows for `musteriTipi` to the controls under `pencere`, in table order.
void KullaniciKurallariniUygula(QWidget &pencere, int musteriTipi);
