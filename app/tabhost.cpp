/*
 * Keeps one Context per added tab, pushed in the same order as the pages of the QTabWidget, so
 * indexOf can use a context's position in m_contexts as its page index. Contexts answer reads from
 * the host's shared services and send badges and activation back to the host. The host turns the
 * widget's currentChanged into gizlendi for the tab left and gosterildi for the tab chosen, and
 * turns customerChanged into musteriDegisti for every tab. m_current is the index last announced
 * (-1 before any), and m_adding keeps page insertion from counting as a switch.
 */
#include "app/tabhost.h"

#include "app/aramacubugu.h"
#include "app/tabcontext.h"
#include "ui/artwork.h"

#include <QApplication>
#include <QTabWidget>

#include <utility>

// The context one tab gets: every read is forwarded to the host or to what the host was given, and
// the three announcement methods let the host emit this tab's signals.
class TabHost::Context final : public TabContext
{
public:
    Context(TabHost &host, SekmeKimligi kimlik, QWidget *sayfa, GifAnimator *animasyon)
        : m_host(host)
        , m_kimlik(kimlik)
        , m_sayfa(sayfa)
        , m_animasyon(animasyon)
    {
    }

    SekmeKimligi kimlik() const override { return m_kimlik; }
    QWidget *sayfa() const override { return m_sayfa; }
    void rozetYaz(const QString &metin) override { m_host.writeBadge(m_kimlik, metin); }
    void etkinlestir() override { m_host.activate(m_kimlik); }
    void sekmeyiEtkinlestir(SekmeKimligi hedef) override { m_host.activate(hedef); }
    GifAnimator *animasyon() const override { return m_animasyon; }
    AramaCubugu &aramaCubugu() const override { return m_host.m_aramaCubugu; }
    SepetServisi &sepet() const override { return m_host.m_sepet; }
    const ServerAccess &sunucu() const override { return m_host.m_sunucu; }

    void gosterildiniBildir() { Q_EMIT gosterildi(); }
    void gizlendiginiBildir() { Q_EMIT gizlendi(); }
    void musteriDegistiginiBildir() { Q_EMIT musteriDegisti(); }

private:
    TabHost &m_host;
    const SekmeKimligi m_kimlik;
    QWidget *m_sayfa;
    GifAnimator *m_animasyon;
};

TabHost::TabHost(QTabWidget *tabs, AramaCubugu &aramaCubugu, SepetServisi &sepet,
                 const ServerAccess &sunucu)
    : m_tabs(tabs)
    , m_aramaCubugu(aramaCubugu)
    , m_sepet(sepet)
    , m_sunucu(sunucu)
{
    connect(m_tabs, &QTabWidget::currentChanged, this, &TabHost::currentChanged);
}

TabHost::~TabHost() = default;

void TabHost::deleteTabs()
{
    // Disconnecting before the delete means the index changes caused by destroying the pages never
    // reach currentChanged, so no context is told it was shown or hidden during teardown.
    disconnect(m_tabs, nullptr, this, nullptr);
    delete std::exchange(m_tabs, nullptr);
}

TabContext &TabHost::add(SekmeKimligi kimlik)
{
    const SekmeTanimi &tanim = sekmeTanimi(kimlik);
    auto *sayfa = new QWidget(m_tabs);
    sayfa->setObjectName(QString::fromUtf16(tanim.ad));
    // The first page added becomes the widget's current one; that is no switch of the user's.
    m_adding = true;
    m_tabs->addTab(sayfa, Artwork::tabIcon(tanim.ikon), QString::fromUtf16(tanim.baslik));
    m_adding = false;
    GifAnimator *animasyon = tanim.animasyon
        ? m_aramaCubugu.animasyonEkle(QString::fromUtf16(tanim.animasyon))
        : nullptr;
    // The reference returned below stays valid as the vector grows, because each Context lives on
    // the heap behind its unique_ptr.
    m_contexts.push_back(std::make_unique<Context>(*this, kimlik, sayfa, animasyon));
    return *m_contexts.back();
}

void TabHost::addAll()
{
    // First pass: every page and context exists before any tab's kur runs.
    for (const SekmeTanimi &tanim : sekmeTanimlari())
        add(tanim.kimlik);
    for (const auto &context : m_contexts) {
        if (auto kur = sekmeTanimi(context->kimlik()).kur)
            kur(*context);
    }
    // Set directly, without any announcement, so a later currentChanged or activate for this same
    // index returns early in currentChanged.
    m_current = m_tabs->currentIndex();
}

int TabHost::indexOf(SekmeKimligi kimlik) const
{
    // A linear search over the added contexts; -1 when the tab was never added.
    for (std::size_t i = 0; i < m_contexts.size(); ++i) {
        if (m_contexts[i]->kimlik() == kimlik)
            return int(i);
    }
    return -1;
}

void TabHost::activate(SekmeKimligi kimlik)
{
    const int index = indexOf(kimlik);
    if (index < 0)
        return;
    // setCurrentIndex to the index already current emits nothing, so the announcement is made
    // directly. This case arises when the widget shows the page but m_current does not match it
    // yet, for example -1 after add() without addAll().
    if (m_tabs->currentIndex() == index)
        currentChanged(index); // current in the widget, not yet shown
    else
        m_tabs->setCurrentIndex(index);
}

void TabHost::writeBadge(SekmeKimligi kimlik, const QString &metin)
{
    const int index = indexOf(kimlik);
    if (index >= 0)
        m_tabs->setTabText(index, metin);
    // Emitted even when the tab was never added, in which case no caption changes.
    Q_EMIT badgeWritten(kimlik, metin);
}

void TabHost::customerChanged()
{
    for (const auto &context : m_contexts)
        context->musteriDegistiginiBildir();
}

TabContext *TabHost::current() const
{
    // Relies on m_current being a valid index into m_contexts whenever it is not -1.
    return m_current >= 0 ? m_contexts[std::size_t(m_current)].get() : nullptr;
}

void TabHost::currentChanged(int index)
{
    // Ignores the switch made by inserting a page and ignores a repeat of the index already
    // announced, so each tab hears gosterildi once per switch.
    if (m_adding || index == m_current)
        return;
    const int onceki = std::exchange(m_current, index);
    // Keys go on into the tab that was chosen by keys (Ctrl+Tab from a grid).
    QWidget *odak = QApplication::focusWidget();
    QWidget *sayfa = m_tabs->widget(index);
    // Focus moves only when nothing visible holds it: after a key switch, the focus is left in the
    // page just hidden. A click in a visible widget keeps its focus.
    if (sayfa && (!odak || !odak->isVisible()))
        sayfa->setFocus(Qt::TabFocusReason);
    // onceki is -1 before the first announcement, and the widget reports -1 once it has no pages,
    // so both indices are checked before indexing.
    if (onceki >= 0 && onceki < int(m_contexts.size()))
        m_contexts[std::size_t(onceki)]->gizlendiginiBildir();
    if (index >= 0 && index < int(m_contexts.size()))
        m_contexts[std::size_t(index)]->gosterildiniBildir();
}
