#include "app/tabloader.h"

#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"

#include <memory>

TabLoader::TabLoader(const ServerAccess &access, QObject *context, Parts parts)
    : m_access(access)
    , m_context(context)
    , m_parts(parts)
{
}

bool TabLoader::start(ServerCall::Work load, Finish finish)
{
    if (m_running)
        return false;
    m_running = true;

    auto cagri = std::make_shared<ServerCall::Prepared>(m_access);
    CallLock kilit({ m_parts.disabled }, m_parts.animation);
    kilit.hold();
    if (m_parts.view) {
        m_parts.view->beginUpdate();
        if (m_parts.source)
            m_parts.view->setDataSource(nullptr);
    }

    BackgroundTask::Run(
        m_context, [cagri, load = std::move(load)] { cagri->run(load); },
        [this, cagri, kilit, finish = std::move(finish)]() mutable {
            if (m_parts.view) {
                if (m_parts.source)
                    m_parts.view->setDataSource(m_parts.source);
                m_parts.view->endUpdate();
            }
            kilit.release();
            m_running = false;
            const CallOutcome &sonuc = cagri->outcome();
            if (finish)
                finish(sonuc);
            ServerCall::showFailure(sonuc);
        });
    return true;
}
