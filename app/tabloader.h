#pragma once

#include "common/servercall.h"

#include <functional>

class DataSource;
class GridView;
class ServerAccess;
class QWidget;

// The load pattern of a tab that fills its grid in the background: a start step on the UI
// thread, the load on a worker with a private clone of the main connection, and a completion
// step on the UI thread.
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

    // Tab-specific finishing on the UI thread (badges, column fitting), after the grid is bound
    // and enabled again and before a failure is reported.
    using Finish = std::function<void(const CallOutcome &outcome)>;

    // Completions are dropped once `context` (the tab) is gone.
    TabLoader(const ServerAccess &access, QObject *context, Parts parts);

    bool isRunning() const { return m_running; }
    // The load runs on the worker and may fill the tab's dataset, which no view watches
    // meanwhile. False when a load of this tab is still running and nothing was started.
    bool start(ServerCall::Work load, Finish finish);

private:
    const ServerAccess &m_access;
    QObject *m_context;
    Parts m_parts;
    bool m_running = false;
};
