#include "common/servercall.h"

#include "common/baglantikur.h"
#include "common/mesaj.h"
#include "platform/application.h"
#include "platform/backgroundtask.h"
#include "platform/error.h"
#include "platform/sqlconnection.h"
#include "server/baglantiu.h"
#include "server/proxim.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// How many locks hold a widget, kept on the widget itself so that locks of different actions
// agree.
constexpr const char *kilitSayaci = "korvaniCallLocks";

// Counts one lock more (+1) or one fewer (-1) on `w`; true when the first came or the last went.
bool say(QWidget *w, int fark)
{
    const int once = w->property(kilitSayaci).toInt();
    const int sonra = std::max(0, once + fark);
    w->setProperty(kilitSayaci, sonra);
    return (once == 0) != (sonra == 0);
}

bool icinde(const QWidget *w, const QWidget *kap)
{
    return w && kap && (w == kap || kap->isAncestorOf(w));
}

} // namespace

CallLock::CallLock(std::initializer_list<QWidget *> widgets, QWidget *animation)
{
    for (QWidget *w : widgets) {
        if (w)
            m_widgets.emplace_back(w);
    }
    if (animation)
        m_animations.emplace_back(animation);
}

CallLock CallLock::operator+(const CallLock &other) const
{
    CallLock toplam = *this;
    toplam.m_widgets.insert(toplam.m_widgets.end(), other.m_widgets.begin(), other.m_widgets.end());
    toplam.m_animations.insert(toplam.m_animations.end(), other.m_animations.begin(),
                               other.m_animations.end());
    return toplam;
}

CallLock CallLock::widgets() const
{
    CallLock kilit;
    kilit.m_widgets = m_widgets;
    return kilit;
}

CallLock CallLock::animations() const
{
    CallLock kilit;
    kilit.m_animations = m_animations;
    return kilit;
}

void CallLock::hold()
{
    QWidget *odak = QApplication::focusWidget();
    for (const QPointer<QWidget> &w : m_widgets) {
        if (w && icinde(odak, w))
            m_focus = odak;
    }
    // A disabled widget gives its focus to the next one in the chain, where keys typed meanwhile
    // would land. The window itself holds it instead: keys go nowhere until the lock lets go.
    if (m_focus) {
        m_focusMoved = m_focus->window();
        m_focusMoved->setFocus(Qt::OtherFocusReason);
    }
    for (const QPointer<QWidget> &w : m_widgets) {
        if (w && say(w, +1))
            w->setEnabled(false);
    }
    for (const QPointer<QWidget> &a : m_animations) {
        if (a && say(a, +1))
            a->show();
    }
}

void CallLock::release()
{
    for (const QPointer<QWidget> &w : m_widgets) {
        if (w && say(w, -1))
            w->setEnabled(true);
    }
    for (const QPointer<QWidget> &a : m_animations) {
        if (a && say(a, -1))
            a->hide();
    }
    // The focus goes back where the user left it, unless the user has put it elsewhere since.
    if (m_focus && m_focus->isEnabled() && m_focus->isVisible()
        && (QApplication::focusWidget() == m_focusMoved || !QApplication::focusWidget()))
        m_focus->setFocus(Qt::OtherFocusReason);
    m_focus.clear();
    m_focusMoved.clear();
}

CallScope::CallScope(TServerMethods1Client &serverProxy, const TSonucBilgisi &session)
    : proxy(serverProxy)
    , m_session(session)
{
}

std::unique_ptr<TSonucBilgisi> CallScope::OturumKopyasi() const
{
    auto kopya = std::make_unique<TSonucBilgisi>();
    kopya->Kopyala(m_session);
    return kopya;
}

namespace ServerCall {

QString connectionMessage()
{
    return u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;
}

CallOutcome runOnWorker(SqlConnection &connection, const ServerAccess::Pause &pause,
                        const TSonucBilgisi &session, const Work &work)
{
    if (!BaglantiKur(connection, 0, pause))
        return { CallOutcome::NoConnection, {} };
    ConnectionCloser kapat(connection);
    try {
        TServerMethods1Client proxy(connection.DBXConnection());
        CallScope scope(proxy, session);
        work(scope);
    } catch (const Error &e) {
        return { CallOutcome::Failed, e.message() };
    }
    return {};
}

void showFailure(const CallOutcome &outcome)
{
    switch (outcome.status) {
    case CallOutcome::Done:
        return;
    case CallOutcome::NoConnection:
        MesajGoster(connectionMessage(), mtError, buttonSet({ mbOK }), mbOK);
        return;
    case CallOutcome::Failed:
        Application::showException(outcome.error);
        return;
    }
}

Prepared::Prepared(const ServerAccess &access)
    : m_connection(access.BaglantiKopyasi())
    , m_session(access.OturumKopyasi())
    , m_pause(access.pause())
{
}

Prepared::~Prepared() = default;

void Prepared::run(const Work &work)
{
    m_outcome = runOnWorker(*m_connection, m_pause, *m_session, work);
}

void run(const ServerAccess &access, QObject *context, CallLock lock, Work work, Done done,
         Messages messages)
{
    auto cagri = std::make_shared<Prepared>(access);
    lock.hold();
    BackgroundTask::Run(
        context, [cagri, work = std::move(work)] { cagri->run(work); },
        [cagri, lock, done = std::move(done), messages]() mutable {
            lock.release();
            if (messages == Messages::Show)
                showFailure(cagri->outcome());
            if (done)
                done(cagri->outcome());
        });
}

} // namespace ServerCall
