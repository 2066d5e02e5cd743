#include "app/bakiyelersekmesi.h"

#include "app/tabcontext.h"
#include "orders/bakiyesiparisler.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/gifanimator.h"

#include <QVBoxLayout>

QString BakiyeRozeti(double tutar)
{
    return rozetMetni(SekmeKimligi::Bakiyeler, formatFloatGeneral(tutar));
}

BakiyelerSekmesi::BakiyelerSekmesi(TabContext &sekme)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
{
    setObjectName(QStringLiteral("bakiyelersekmesi"));
    auto *sayfa = new QVBoxLayout(sekme.sayfa());
    sayfa->setContentsMargins(0, 0, 0, 0);
    sayfa->addWidget(this);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    // Takes the focus the tab page is given until its window is there to pass it on to.
    setFocusPolicy(Qt::StrongFocus);
    sekme.sayfa()->setFocusProxy(this);
    connect(&sekme, &TabContext::gosterildi, this, &BakiyelerSekmesi::sTabbakiyelerShow);
    connect(&sekme, &TabContext::gizlendi, this, &BakiyelerSekmesi::sTabbakiyelerHide);
}

void BakiyelerSekmesi::sTabbakiyelerShow()
{
    sTabbakiyelerHide();
    // The keys chose this tab when the focus came to the empty page: it goes on to the list.
    const bool odakBurada = window()->focusWidget() == this;
    m_pencere = new Tbakiyesiparisler(m_sekme.sunucu(), Tbakiyesiparisler::Yer::Sekme,
                                      m_sekme.animasyon(), this);
    layout()->addWidget(m_pencere);
    m_pencere->show();
    setFocusProxy(m_pencere);
    if (odakBurada)
        m_pencere->setFocus(Qt::TabFocusReason);
    // After a change too the list is read again: the badge follows every reading, and a list
    // that could not be read has no amount.
    Tbakiyesiparisler *pencere = m_pencere;
    connect(pencere, &Tbakiyesiparisler::bakiyelerOkundu, this, [this, pencere](bool okundu) {
        if (pencere == m_pencere)
            m_sekme.rozetYaz(okundu ? BakiyeRozeti(pencere->toplamlar().genelToplam)
                                    : sekmeBasligi(SekmeKimligi::Bakiyeler));
    });
    pencere->BakiyeAlalim();
}

void BakiyelerSekmesi::sTabbakiyelerHide()
{
    if (!m_pencere)
        return;
    // Its calls still under way end unheard; what it held is dropped with it.
    setFocusProxy(nullptr);
    m_pencere->hide();
    m_pencere->deleteLater();
    m_pencere = nullptr;
}
