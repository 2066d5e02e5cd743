/*
 * Builds the request window: a page that fills the space above a fixed-height bottom panel holding
 * one close button. The navigation and address calls pass straight through to that page.
 */
#include "signin/formistekyeniu.h"

#include "ui/websayfasi.h"
#include "ui/windowparts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tformistekyeni::Tformistekyeni(QWidget *parent, bool gomuluTarayici)
    : QDialog(parent)
{
    setObjectName(u"formistekyeni"_s);
    setWindowTitle(u"Korvani B2B İstek Formu"_s);
    setFixedSize(clientWidth, clientHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The embedded browser is used only when the caller asks for it and the page's own default
    // also allows it.
    m_sayfa = new WebSayfasi(u"Bu bilgisayar henüz kayıtlı değil."_s,
                             u"Kayıt isteğinizi göndermek için istek formunu tarayıcınızda açın:"_s,
                             gomuluTarayici && WebSayfasi::gomuluVarsayilan(), this);
    m_sayfa->setObjectName(u"sitem"_s);
    layout->addWidget(m_sayfa, 1);

    QFrame *panel = addBottomPanel(this, layout, u"Panel1"_s);
    panel->setFixedHeight(41);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(8, 6, 8, 6);
    panelLayout->addStretch(1);
    auto *kapat = new QPushButton(u"Kapat"_s, panel);
    kapat->setObjectName(u"Button1"_s);
    // With auto-default off, a focused button does not become the dialog's default, so Enter is
    // not turned into a click.
    kapat->setAutoDefault(false);
    kapat->setMinimumWidth(90);
    panelLayout->addWidget(kapat);

    // The button accepts the dialog, while the close box rejects it, so the modal result tells the
    // two apart.
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
}

Tformistekyeni::~Tformistekyeni() = default;

void Tformistekyeni::navigate(const QUrl &url)
{
    m_sayfa->navigate(url);
}

QUrl Tformistekyeni::url() const
{
    return m_sayfa->url();
}

bool Tformistekyeni::hasEmbeddedBrowser() const
{
    return m_sayfa->hasEmbeddedBrowser();
}

void Tformistekyeni::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    QDialog::showEvent(event);
}
