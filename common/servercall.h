#pragma once

#include "common/serveraccess.h"
#include "platform/core/error.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class SqlConnection;
class TServerMethods1Client;
class TSonucBilgisi;

// What a user action holds still while its server call runs: the widgets that take no input
// meanwhile (disabled, so a click or key aimed at them is dropped, not queued for later) and the
// loading animation that shows instead. Locks nest: a widget held by two actions comes back when
// the last one lets go. Focus that was inside a held widget returns to it when it comes back,
// unless the user has put the focus elsewhere meanwhile.
class CallLock
{
public:
    CallLock() = default;
    CallLock(std::initializer_list<QWidget *> widgets, QWidget *animation = nullptr);

    // The widgets and animations of both.
    CallLock operator+(const CallLock &other) const;
    // The widgets alone, or the animations alone: an action of several steps holds its widgets
    // throughout and shows its animation only while the server is asked.
    CallLock widgets() const;
    CallLock animations() const;

    void hold();
    void release();

private:
    std::vector<QPointer<QWidget>> m_widgets;
    std::vector<QPointer<QWidget>> m_animations;
    QPointer<QWidget> m_focus; // the focus inside a held widget when the lock began
    quint64 m_userFocusMoves = 0; // the focus moves the user had made by then
};

// How a server call ended.
struct CallOutcome
{
    enum Status { Done, NoConnection, Failed };
    Status status = Done;
    QString error; // Failed: the error's message, technical for transport and answer failures
    Error::Kind kind = Error::Kind::Ordinary; // Failed: the error's kind

    bool ok() const { return status == Done; }
    bool refused() const { return status == Failed && kind == Error::Kind::Refused; }
    // The one message a user reads for this outcome.
    QString userMessage() const;
};

// What the work of a call gets on its worker: the proxy on a connection of its own, and fresh
// copies of the session record as it stood when the action started.
class CallScope
{
public:
    CallScope(TServerMethods1Client &serverProxy, const TSonucBilgisi &session);

    TServerMethods1Client &proxy;
    std::unique_ptr<TSonucBilgisi> sessionCopy() const;

private:
    const TSonucBilgisi &m_session;
};

// The one way a user action calls the server. On the UI thread the lock is taken and a clone of
// the main connection and a copy of the session are made; on a worker the clone is connected
// with the retry rule (11 attempts), `work` runs on a proxy over it, and the clone is closed
// again whatever happened; then, on the UI thread, the lock lets go, a failure is shown (unless
// `messages` is Quiet) and `done` runs with the outcome. `work` may throw Error: that is a
// failure, recorded in the error log; the user reads its message if it is a refusal or the
// program's own, a fixed text otherwise. `work` must copy what it keeps out of the proxy's results.
// When `context` is destroyed before the call ends, nothing more happens on the UI thread.
namespace ServerCall {

enum class Messages { Show, Quiet };

using Work = std::function<void(CallScope &scope)>;
using Done = std::function<void(const CallOutcome &outcome)>;

void run(const ServerAccess &access, QObject *context, CallLock lock, Work work, Done done = {},
         Messages messages = Messages::Show);

// The worker's half, for background steps that run several calls in a row: connects
// `connection` with the retry rule and `pause` (no message), runs `work`, closes it.
CallOutcome runOnWorker(SqlConnection &connection, const ServerAccess::Pause &pause,
                        const TSonucBilgisi &session, const Work &work);

// What a call takes to its worker, made on the UI thread: a clone of the main connection, a copy
// of the session and the pause. run() goes on the worker; the outcome is read afterwards.
class Prepared
{
public:
    explicit Prepared(const ServerAccess &access);
    ~Prepared();

    void run(const Work &work);
    const CallOutcome &outcome() const { return m_outcome; }

private:
    std::unique_ptr<SqlConnection> m_connection;
    std::unique_ptr<TSonucBilgisi> m_session;
    ServerAccess::Pause m_pause;
    CallOutcome m_outcome;
};

// Shows the message for a failed outcome as a user action does.
void showFailure(const CallOutcome &outcome);

} // namespace ServerCall
