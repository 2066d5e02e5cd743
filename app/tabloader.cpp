#include "app/tabloader.h"

#include "app/form1.h"
#include "common/mesaj.h"
#include "platform/backgroundtask.h"
#include "platform/gifanimator.h"
#include "platform/gridview.h"

using namespace Qt::StringLiterals;

TabLoader::TabLoader(TForm1 &form, Parts parts)
    : m_form(form)
    , m_parts(parts)
{
}

bool TabLoader::start(Load load, Finish finish)
{
    if (m_running)
        return false;
    m_running = true;

    // Start step.
    auto hata = std::make_shared<bool>(false);
    if (m_parts.animation)
        m_parts.animation->show();
    if (m_parts.disabled)
        m_parts.disabled->setEnabled(false);
    if (m_parts.view) {
        m_parts.view->beginUpdate();
        if (m_parts.source)
            m_parts.view->setDataSource(nullptr);
    }
    // The clone reads bagc, which only the UI thread uses.
    std::shared_ptr<SqlConnection> kopya = m_form.bagc().CloneConnection();

    BackgroundTask::Run(
        &m_form,
        [load = std::move(load), kopya, hata] { *hata = load(*kopya); },
        [this, finish = std::move(finish), hata] {
            if (m_parts.view) {
                if (m_parts.source)
                    m_parts.view->setDataSource(m_parts.source);
                m_parts.view->endUpdate();
            }
            if (m_parts.disabled)
                m_parts.disabled->setEnabled(true);
            if (finish)
                finish(*hata);
            if (m_parts.animation)
                m_parts.animation->hide();
            m_running = false;
            if (*hata) {
                MesajGoster(u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s, mtError,
                            buttonSet({mbOK}), mbOK);
            }
        });
    return true;
}
