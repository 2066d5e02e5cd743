#include "common/servercall.h"

#include "common/baglantikur.h"
#include "common/mesaj.h"
#include "platform/core/error.h"
#include "platform/core/errorlog.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/backgroundtask.h"
#include "server/baglantiu.h"
#include "server/proxim.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>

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

// Counts, per window, the moves of the focus that the user makes (a click, Tab, a shortcut), as
// opposed to those the toolkit makes itself when windows open, close or become active. A dialog
// that opens meanwhile moves the focus within itself and does not count for the window below.
class KullaniciOdagi : public QObject
{
public:
    static quint64 sayi(const QWidget *pencere)
    {
        static KullaniciOdagi *izleyici = [] {
            auto *i = new KullaniciOdagi(qApp);
            qApp->installEventFilter(i);
            return i;
        }();
        return izleyici->m_sayilar.value(pencere);
    }

protected:
    bool eventFilter(QObject *nesne, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !nesne->isWidgetType())
            return false;
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            ++m_sayilar[static_cast<QWidget *>(nesne)->window()];
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
    // Keys are only compared, never followed.
    QHash<const QWidget *, quint64> m_sayilar;
};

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
    // The window's own focus widget: the window need not be the active one (a bare X server
    // activates nothing).
    for (const QPointer<QWidget> &w : m_widgets) {
        if (w && icinde(w->window()->focusWidget(), w))
            m_focus = w->window()->focusWidget();
    }
    // A disabled widget gives its focus to the next one in the chain, where keys typed meanwhile
    // would land. The window itself holds it instead: keys go nowhere until the lock lets go.
    if (m_focus) {
        m_userFocusMoves = KullaniciOdagi::sayi(m_focus->window());
        m_focus->window()->setFocus(Qt::OtherFocusReason);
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
    // The focus goes back where the user left it, unless the user has put it elsewhere since (a
    // window that opened and closed meanwhile does not count).
    if (m_focus && m_focus->isEnabled() && m_focus->isVisible()
        && KullaniciOdagi::sayi(m_focus->window()) == m_userFocusMoves)
        m_focus->setFocus(Qt::OtherFocusReason);
    m_focus.clear();
}

CallScope::CallScope(TServerMethods1Client &serverProxy, const TSonucBilgisi &session)
    : proxy(serverProxy)
    , m_session(session)
{
}

std::unique_ptr<TSonucBilgisi> CallScope::sessionCopy() const
{
    auto kopya = std::make_unique<TSonucBilgisi>();
    kopya->Kopyala(m_session);
    return kopya;
}

int CallScope::carino() const
{
    return m_session.CARINO();
}

int CallScope::musteriTipi() const
{
    return m_session.MusteriTipi();
}

int CallScope::sirano() const
{
    return m_session.Sirano();
}

QString CallOutcome::userMessage() const
{
    switch (status) {
    case Done:
        return {};
    case NoConnection:
        return Error::connectionMessage();
    case Failed:
        return Error::userMessage(kind, error);
    }
    return {};
}

namespace ServerCall {

CallOutcome runOnWorker(SqlConnection &connection, const ServerAccess::Pause &pause,
                        const TSonucBilgisi &session, const Work &work)
{
    try {
        if (!BaglantiKur(connection, 0, pause))
            return { CallOutcome::NoConnection, {} };
    } catch (const Error &e) {
        return { CallOutcome::Failed, e.message(), e.kind() };
    }
    ConnectionCloser kapat(connection);
    try {
        TServerMethods1Client proxy(connection.DBXConnection());
        CallScope scope(proxy, session);
        work(scope);
    } catch (const Error &e) {
        ErrorLog::record(e);
        return { CallOutcome::Failed, e.message(), e.kind() };
    }
    return {};
}

void showFailure(const CallOutcome &outcome)
{
    switch (outcome.status) {
    case CallOutcome::Done:
        return;
    case CallOutcome::NoConnection:
    case CallOutcome::Failed:
        MesajGoster(outcome.userMessage(), mtError, buttonSet({ mbOK }), mbOK);
        return;
    }
}

} // namespace ServerCall

namespace {

// What a call takes to its worker, made on the UI thread: a clone of the main connection, a copy
// of the session and the pause. run() goes on the worker; the outcome is read afterwards.
class Prepared
{
public:
    explicit Prepared(const ServerAccess &access);
    ~Prepared();

    void run(const ServerCall::Work &work);
    const CallOutcome &outcome() const { return m_outcome; }

private:
    std::unique_ptr<SqlConnection> m_connection;
    std::unique_ptr<TSonucBilgisi> m_session;
    ServerAccess::Pause m_pause;
    CallOutcome m_outcome;
};

Prepared::Prepared(const ServerAccess &access)
    : m_connection(access.connectionCopy())
    , m_session(access.sessionCopy())
    , m_pause(access.pause())
{
}

Prepared::~Prepared() = default;

void Prepared::run(const ServerCall::Work &work)
{
    m_outcome = ServerCall::runOnWorker(*m_connection, m_pause, *m_session, work);
}

} // namespace

ServerCaller::ServerCaller(const ServerAccess &access, QObject *owner, CallLock lock)
    : m_access(access)
    , m_owner(owner)
    , m_lock(std::move(lock))
{
}

int ServerCaller::carino() const
{
    return m_access.sessionCopy()->CARINO();
}

int ServerCaller::musteriTipi() const
{
    return m_access.sessionCopy()->MusteriTipi();
}

void ServerCaller::start(const CallLock &lock, ServerCall::Work work, Done done, Messages messages)
{
    auto cagri = std::make_shared<Prepared>(m_access);
    CallLock kilit = lock;
    kilit.hold();
    ++*m_inFlight;
    BackgroundTask::Run(
        m_owner, [cagri, work = std::move(work)] { cagri->run(work); },
        [cagri, kilit, suren = m_inFlight, done = std::move(done), messages]() mutable {
            kilit.release();
            if (messages == Messages::Show)
                ServerCall::showFailure(cagri->outcome());
            // Still busy while the failure is shown: the window stays as it was until the user
            // has read it.
            --*suren;
            if (done)
                done(cagri->outcome());
        });
}
