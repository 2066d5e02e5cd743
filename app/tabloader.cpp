/*
 * Brackets each background load of a tab. begin claims the tab, holds the lock that disables a
 * widget and runs the animation, and freezes the grid with its source detached. end undoes these
 * steps in reverse order, then runs the tab's finish and last reports any failure.
 */
#include "app/tabloader.h"

#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"

TabLoader::TabLoader(const ServerAccess &access, QObject *context, Parts parts)
    : m_caller(access, context)
    , m_parts(parts)
    , m_lock({ parts.disabled }, parts.animation)
{
}

bool TabLoader::begin()
{
    if (m_running)
        return false;
    m_running = true;
    m_lock.hold();
    if (m_parts.view) {
        m_parts.view->beginUpdate();
        if (m_parts.source)
            m_parts.view->setDataSource(nullptr);
    }
    return true;
}

void TabLoader::end(const CallOutcome &outcome, const std::function<void()> &finish)
{
    if (m_parts.view) {
        if (m_parts.source)
            m_parts.view->setDataSource(m_parts.source);
        m_parts.view->endUpdate();
    }
    m_lock.release();
    // Cleared before finish runs, so finish may start the next load at once.
    m_running = false;
    finish();
    ServerCall::showFailure(outcome);
}
