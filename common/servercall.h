#pragma once

#include "common/serveraccess.h"
#include "platform/core/error.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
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
    // For a proxy method that takes the whole session record.
    std::unique_ptr<TSonucBilgisi> sessionCopy() const;
    // The session's customer (`CARINO`), its kind of customer (`MusteriTipi`) and its user
    // (`Sirano`).
    int carino() const;
    int musteriTipi() const;
    int sirano() const;

private:
    const TSonucBilgisi &m_session;
};

// What the calls share: how a failure is told, the work and completion of a call, and the
// worker's half that the login uses, which has no session and no ServerAccess yet. Windows, tabs
// and services call through a ServerCaller.
namespace ServerCall {

enum class Messages { Show, Quiet };

using Work = std::function<void(CallScope &scope)>;
using Done = std::function<void(const CallOutcome &outcome)>;

// The worker's half of a call: connects `connection` with the retry rule and `pause` (no
// message), runs `work`, closes it.
CallOutcome runOnWorker(SqlConnection &connection, const ServerAccess::Pause &pause,
                        const TSonucBilgisi &session, const Work &work);

// Shows the message for a failed outcome as a user action does.
void showFailure(const CallOutcome &outcome);

} // namespace ServerCall

// The one way a window, tab or service calls the server: made once with the window's
// ServerAccess, its owner and the lock its calls hold by default. On the UI thread run() takes the
// lock and makes a clone of the main connection and a copy of the session; on a worker the clone
// is connected with the retry rule (11 attempts), `work` runs on a proxy over it, and the clone is
// closed again whatever happened; then, on the UI thread, the lock lets go, a failure is shown
// (unless `messages` is Quiet) and `done` runs with the outcome and, by value, what `work`
// returned:
//
//     m_cagiran.run([](CallScope &c) { return c.proxy.SepetSayisi(c.sessionCopy()); },
//                   [this](const CallOutcome &s, int sayi) { ... });
//
// `work` may throw Error: that is a failure, recorded in the error log; the user reads its message
// if it is a refusal or the program's own, a fixed text otherwise. `work` must copy what it keeps
// out of the proxy's results.
//
// `done` takes (outcome) when `work` returns nothing, else (outcome, value); after a failure the
// value is a default-made one. A work that returns a value must return a default-constructible,
// movable type. When the owner is destroyed before a call ends, nothing more happens on the UI
// thread, the lock's release included. The caller lives as long as its owner, usually as a
// member of it.
class ServerCaller
{
public:
    using Messages = ServerCall::Messages;

    ServerCaller(const ServerAccess &access, QObject *owner, CallLock lock = {});

    // The lock of run() without one; for a window whose widgets are made after the caller.
    void setLock(CallLock lock) { m_lock = std::move(lock); }
    const ServerAccess &access() const { return m_access; }

    template<class W, class D = std::nullptr_t>
    requires std::invocable<W &, CallScope &>
    void run(W work, D done = nullptr, Messages messages = Messages::Show)
    {
        run(m_lock, std::move(work), std::move(done), messages);
    }

    // The same with `lock` held instead of the default one.
    template<class W, class D = std::nullptr_t>
    requires std::invocable<W &, CallScope &>
    void run(const CallLock &lock, W work, D done = nullptr, Messages messages = Messages::Show);

    // Calls started and not yet through their completion.
    bool busy() const { return *m_inFlight > 0; }

    // UI thread: the session's customer and kind of customer as they stand now.
    int carino() const;
    int musteriTipi() const;

private:
    using Done = ServerCall::Done;
    void start(const CallLock &lock, ServerCall::Work work, Done done, Messages messages);

    const ServerAccess &m_access;
    QObject *m_owner;
    CallLock m_lock;
    // Shared with the completions, which count down whether or not this object is still there.
    std::shared_ptr<int> m_inFlight = std::make_shared<int>(0);
};

template<class W, class D>
requires std::invocable<W &, CallScope &>
void ServerCaller::run(const CallLock &lock, W work, D done, Messages messages)
{
    using T = std::invoke_result_t<W &, CallScope &>;
    if constexpr (std::is_void_v<T>) {
        Done bitti;
        if constexpr (!std::is_null_pointer_v<D>)
            bitti = std::move(done);
        start(lock, std::move(work), std::move(bitti), messages);
    } else {
        static_assert(std::is_default_constructible_v<T> && std::is_move_constructible_v<T>,
                      "the value a work returns is default-made after a failure and moved");
        // The value goes from the worker to the completion, which runs after the work has ended.
        auto sonuc = std::make_shared<std::optional<T>>();
        Done bitti;
        if constexpr (!std::is_null_pointer_v<D>) {
            static_assert(std::is_invocable_v<D &, const CallOutcome &, T &&>,
                          "done takes (const CallOutcome &, T)");
            bitti = [sonuc, done = std::move(done)](const CallOutcome &outcome) mutable {
                done(outcome, sonuc->has_value() ? std::move(**sonuc) : T {});
            };
        }
        start(
            lock,
            [sonuc, work = std::move(work)](CallScope &scope) mutable {
                sonuc->emplace(work(scope));
            },
            std::move(bitti), messages);
    }
}
