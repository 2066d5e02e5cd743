#pragma once

#include "common/servercall.h"

#include <functional>
#include <type_traits>
#include <utility>

class DataSource;
class GridView;
class ServerAccess;
class QWidget;

// The load pattern of a tab that fills its grid in the background: a start step on the UI
// thread, the load on a worker through a ServerCaller (a private clone of the main connection),
// and a completion step on the UI thread.
//
// While a load runs, showing its tab again starts nothing: the running load fills the same
// dataset and its completion shows the result, so two loads never write one dataset at once.
class TabLoader
{
public:
    struct Parts
    {
        QWidget *animation = nullptr; // the tab's loading animation in the search bar
        QWidget *disabled = nullptr; // disabled while loading: the grid, or the search box
        GridView *view = nullptr; // detached from its source while loading (none: unbound)
        DataSource *source = nullptr;
    };

    // Completions are dropped once `context` (the tab) is gone.
    TabLoader(const ServerAccess &access, QObject *context, Parts parts);

    bool isRunning() const { return m_running; }
    // The caller the loads go through; on the UI thread it also tells the session's customer.
    const ServerCaller &caller() const { return m_caller; }

    // The load runs on the worker and may fill the tab's dataset, which no view watches
    // meanwhile; what it returns reaches `finish` by value, as with ServerCaller::run. `finish`
    // is the tab's own finishing on the UI thread (badges, column fitting): it takes (outcome) or
    // (outcome, value) and runs after the grid is bound and enabled again and before a failure is
    // reported. False when a load of this tab is still running and nothing was started.
    template<class L, class F = std::nullptr_t>
    requires std::invocable<L &, CallScope &>
    bool start(L load, F finish = nullptr)
    {
        if (!begin())
            return false;
        using T = std::invoke_result_t<L &, CallScope &>;
        if constexpr (std::is_void_v<T>) {
            m_caller.run(
                CallLock(), std::move(load),
                [this, finish = std::move(finish)](const CallOutcome &outcome) mutable {
                    end(outcome, [&] {
                        if constexpr (!std::is_null_pointer_v<F>)
                            finish(outcome);
                    });
                },
                ServerCall::Messages::Quiet);
        } else {
            m_caller.run(
                CallLock(), std::move(load),
                [this, finish = std::move(finish)](const CallOutcome &outcome, T value) mutable {
                    end(outcome, [&] {
                        if constexpr (!std::is_null_pointer_v<F>)
                            finish(outcome, std::move(value));
                    });
                },
                ServerCall::Messages::Quiet);
        }
        return true;
    }

private:
    bool begin();
    void end(const CallOutcome &outcome, const std::function<void()> &finish);

    // The caller holds no lock of its own: the grid is bound again before the lock lets go.
    ServerCaller m_caller;
    Parts m_parts;
    CallLock m_lock;
    bool m_running = false;
};
