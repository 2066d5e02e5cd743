#pragma once

#include <QPointer>

#include <functional>
#include <memory>

class DataSource;
class GridView;
class SqlConnection;
class TForm1;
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
        QWidget *disabled = nullptr;  // disabled while loading: the grid, or the search box
        GridView *view = nullptr;     // detached from its source while loading (none: unbound)
        DataSource *source = nullptr;
    };

    // Runs on the worker with the connection clone, not yet opened; returns `hata`: true when
    // the load could not connect or failed in a way it reports as a connection failure.
    using Load = std::function<bool(SqlConnection &kopya)>;
    // Tab-specific finishing on the UI thread (badges, column fitting), before the animation is
    // hidden and before the connection error is shown.
    using Finish = std::function<void(bool hata)>;

    TabLoader(TForm1 &form, Parts parts);

    bool isRunning() const { return m_running; }
    // False when a load of this tab is still running and nothing was started.
    bool start(Load load, Finish finish);

private:
    TForm1 &m_form;
    Parts m_parts;
    bool m_running = false;
};
