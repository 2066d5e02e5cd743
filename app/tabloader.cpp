#include "app/tabloader.h"

#include "common/serveraccess.h"
#include "platform/application.h"
#include "platform/backgroundtask.h"
#include "platform/gridview.h"
#include "platform/sqlconnection.h"
#include "server/baglantiu.h"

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

    struct Durum
    {
        std::unique_ptr<SqlConnection> baglanti;
        std::unique_ptr<TSonucBilgisi> oturum;
        ServerAccess::Pause bekle;
        CallOutcome sonuc;
    };
    auto durum = std::make_shared<Durum>();
    durum->baglanti = m_access.BaglantiKopyasi();
    durum->oturum = m_access.OturumKopyasi();
    durum->bekle = m_access.pause();
    CallLock kilit({ m_parts.disabled }, m_parts.animation);
    kilit.hold();
    if (m_parts.view) {
        m_parts.view->beginUpdate();
        if (m_parts.source)
            m_parts.view->setDataSource(nullptr);
    }

    BackgroundTask::Run(
        m_context,
        [durum, load = std::move(load)] {
            durum->sonuc
                = ServerCall::runOnWorker(*durum->baglanti, durum->bekle, *durum->oturum, load);
        },
        [this, durum, kilit, finish = std::move(finish)]() mutable {
            if (m_parts.view) {
                if (m_parts.source)
                    m_parts.view->setDataSource(m_parts.source);
                m_parts.view->endUpdate();
            }
            kilit.release();
            m_running = false;
            if (finish)
                finish(durum->sonuc);
            if (durum->sonuc.status == CallOutcome::Failed && !m_parts.failureIsConnectionError)
                Application::showException(durum->sonuc.error);
            else if (!durum->sonuc.ok())
                ServerCall::showFailure({ CallOutcome::NoConnection, {} });
        });
    return true;
}
