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

int sayac(QWidget *w)
{
    return w->property(kilitSayaci).toInt();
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
        if (!w)
            continue;
        w->setProperty(kilitSayaci, sayac(w) + 1);
        w->setEnabled(false);
    }
    for (const QPointer<QWidget> &a : m_animations) {
        if (!a)
            continue;
        a->setProperty(kilitSayaci, sayac(a) + 1);
        a->show();
    }
}

void CallLock::release()
{
    for (const QPointer<QWidget> &w : m_widgets) {
        if (!w)
            continue;
        const int kalan = std::max(0, sayac(w) - 1);
        w->setProperty(kilitSayaci, kalan);
        if (kalan == 0)
            w->setEnabled(true);
    }
    for (const QPointer<QWidget> &a : m_animations) {
        if (!a)
            continue;
        const int kalan = std::max(0, sayac(a) - 1);
        a->setProperty(kilitSayaci, kalan);
        if (kalan == 0)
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

void run(const ServerAccess &access, QObject *context, CallLock lock, Work work, Done done,
         Messages messages)
{
    struct Durum
    {
        std::unique_ptr<SqlConnection> baglanti;
        std::unique_ptr<TSonucBilgisi> oturum;
        ServerAccess::Pause bekle;
        CallOutcome sonuc;
    };
    auto durum = std::make_shared<Durum>();
    durum->baglanti = access.BaglantiKopyasi();
    durum->oturum = access.OturumKopyasi();
    durum->bekle = access.pause();
    lock.hold();
    BackgroundTask::Run(
        context,
        [durum, work = std::move(work)] {
            durum->sonuc = runOnWorker(*durum->baglanti, durum->bekle, *durum->oturum, work);
        },
        [durum, lock, done = std::move(done), messages]() mutable {
            lock.release();
            if (messages == Messages::Show)
                showFailure(durum->sonuc);
            if (done)
                done(durum->sonuc);
        });
}

} // namespace ServerCall
