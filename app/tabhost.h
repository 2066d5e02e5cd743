#pragma once

#include "app/sekmetanimlari.h"

#include <QObject>

#include <memory>
#include <vector>

class AramaCubugu;
class QTabWidget;
class SepetServisi;
class ServerAccess;
class TabContext;

// The tabs of a window: for each tab added, a page in `tabs`, named, captioned, with its icon and
// its loading animation in the search bar as its row of the tab table says, and the context the
// tab sees in place of the window. The main window adds every tab of the table; a test adds the
// ones it tries. Nothing is shown at first: the first tab made current (by a click, by a tab, or by
// activate) hears that it is shown, then each switch tells the tab left and the tab chosen.
class TabHost : public QObject
{
    Q_OBJECT

public:
    // The four outlive the host, but for `tabs`: the owner ends with deleteTabs().
    TabHost(QTabWidget *tabs, AramaCubugu &aramaCubugu, SepetServisi &sepet,
            const ServerAccess &sunucu);
    ~TabHost() override;

    // Deletes `tabs` and with it the tabs, which hold their contexts: before the host goes.
    // Tearing the pages down changes the current tab, which nobody is to hear of any more.
    void deleteTabs();

    // Adds the page of tab `kimlik` and returns its context, for the tab to be built on.
    TabContext &add(SekmeKimligi kimlik);
    template<typename T>
    T &add(SekmeKimligi kimlik)
    {
        return *new T(add(kimlik));
    }
    // Adds every tab of the table in order, then builds each one (so that a tab may look at the
    // others' badges). The tab current in `tabs` afterwards, the first, counts as shown.
    void addAll();

    // Makes the tab current; nothing when it was not added.
    void activate(SekmeKimligi kimlik);
    // The tab's caption becomes `metin`.
    void writeBadge(SekmeKimligi kimlik, const QString &metin);
    // Tells every tab that the session works for another customer now.
    void customerChanged();
    // The tab shown last; null before any.
    TabContext *current() const;

Q_SIGNALS:
    void badgeWritten(SekmeKimligi kimlik, const QString &metin);

private:
    class Context;

    int indexOf(SekmeKimligi kimlik) const;
    void currentChanged(int index);

    QTabWidget *m_tabs;
    AramaCubugu &m_aramaCubugu;
    SepetServisi &m_sepet;
    const ServerAccess &m_sunucu;
    std::vector<std::unique_ptr<Context>> m_contexts;
    int m_current = -1;
    bool m_adding = false;
};
