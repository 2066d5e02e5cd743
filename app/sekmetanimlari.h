#pragma once

#include <span>

class QWidget;
class TabContext;

// One tab of the main window: its page name, design caption, icon, loading animation, and the
// function that builds its contents in the page. A new tab is one class and one row here.
struct SekmeTanimi
{
    const char16_t *ad;
    const char16_t *baslik;
    int ikon;
    // The tab's loading animation in the search bar; nullptr for a tab that loads nothing.
    const char16_t *animasyon;
    // Builds the tab into `sekme.sayfa()`; nullptr for a tab whose contents are not there yet.
    QWidget *(*kur)(TabContext &sekme);
};

// The tabs in their fixed order.
std::span<const SekmeTanimi> sekmeTanimlari();
