#pragma once

#include "app/sekmetanimlari.h"
#include "platform/widgets/gridcolumn.h"

#include <QObject>

#include <span>

class AramaCubugu;
class GifAnimator;
class GridView;
class QWidget;
class SepetServisi;
class ServerAccess;

// What the main window shares with one of its tabs, and nothing more: the tab gets this in place
// of the window. A tab builds itself inside its page, writes its own badge, may make itself the
// current tab and hears when it is shown or hidden; it reaches the server through `sunucu`
// (clones of the connection, copies of the session, the retry pause), the basket through
// `sepet`, and the search bar's requests through `aramaCubugu`.
//
// The main window implements it once per tab; tests implement it with a bare page.
class TabContext : public QObject
{
    Q_OBJECT

public:
    ~TabContext() override;

    virtual SekmeKimligi kimlik() const = 0;
    // The tab's page; the tab fills it. Its window owns the tab's modal windows.
    virtual QWidget *sayfa() const = 0;
    // The tab caption as it stands in `metin`.
    virtual void rozetYaz(const QString &metin) = 0;
    // The tab's badge with a count: "3=Sepet".
    void rozeteSayiYaz(qint64 adet);
    // Makes the tab the current one.
    virtual void etkinlestir() = 0;
    // Makes another tab the current one (an announcement leads there).
    virtual void sekmeyiEtkinlestir(SekmeKimligi hedef) = 0;
    // The tab's loading animation in the search bar; null for a tab without one.
    virtual GifAnimator *animasyon() const = 0;
    virtual AramaCubugu &aramaCubugu() const = 0;
    virtual SepetServisi &sepet() const = 0;
    virtual const ServerAccess &sunucu() const = 0;

Q_SIGNALS:
    // The tab became the current one.
    void gosterildi();
    // Another tab became the current one.
    void gizlendi();
    // The session works for another customer now (a representative's switch).
    void musteriDegisti();
};

// The list of a tab that is one grid: puts `sekme` (the tab's own widget) on its page, filling it,
// and in it a grid named `ad` with `kolonlar`, rows and headers 40 px high; the page passes its
// focus to the grid.
GridView *sekmeGridiKur(TabContext &baglam, QWidget *sekme, const QString &ad,
                        std::span<const GridColumn> kolonlar);
