#pragma once

#include <QString>

#include <span>

class QWidget;
class TabContext;

// The main window's tabs, in their fixed order.
enum class SekmeKimligi {
    StokListesi,
    Sepet,
    OncekiSiparisler,
    CariEkstre,
    YeniStoklar,
    KampanyaliStoklar,
    Duyurular,
    Bakiyeler,
    SanalPos,
};

// One tab of the main window: its page name, design caption, the name its badge gives after the
// count, icon, loading animation, and the function that builds its contents in the page. A new
// tab is one class, one id and one row here.
struct SekmeTanimi
{
    SekmeKimligi kimlik;
    const char16_t *ad;
    const char16_t *baslik;
    const char16_t *rozetAdi;
    int ikon;
    // The tab's loading animation in the search bar; nullptr for a tab that loads nothing.
    const char16_t *animasyon;
    // Builds the tab into `sekme.sayfa()`; nullptr for a tab whose contents are not there yet.
    QWidget *(*kur)(TabContext &sekme);
};

// The tabs in their fixed order: a tab's position is its id's.
std::span<const SekmeTanimi> sekmeTanimlari();
const SekmeTanimi &sekmeTanimi(SekmeKimligi kimlik);

// A tab's design caption, which is also its badge while nothing is counted.
QString sekmeBasligi(SekmeKimligi kimlik);
// A tab's badge: a count or an amount, "=", the tab's badge name ("3=Sepet", "0=Bakiyeler").
QString rozetMetni(SekmeKimligi kimlik, const QString &deger);
