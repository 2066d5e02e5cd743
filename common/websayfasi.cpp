/*
 * Shows a web page in one of two ways. With KORVANI_WEBENGINE built in and embedding asked for, it
 * uses a QWebEngineView. Otherwise it shows a white panel with a title, a description, the address
 * as selectable text and a button that opens the address in the desktop browser. navigate stores
 * the URL and sends it to whichever of the two was built, and a process-wide atomic flag holds the
 * default embed choice.
 */
#include "common/websayfasi.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <atomic>

#ifdef KORVANI_WEBENGINE
#include <QWebEngineView>
#endif

using namespace Qt::StringLiterals;

namespace {

// Atomic so that the default can be read and set from any thread without a lock.
std::atomic_bool gomuluMu = true;

} // namespace

bool WebSayfasi::gomuluVarsayilan()
{
    return gomuluMu;
}

void WebSayfasi::setGomuluVarsayilan(bool gomulu)
{
    gomuluMu = gomulu;
}

WebSayfasi::WebSayfasi(const QString &baslik, const QString &aciklama, bool gomulu, QWidget *parent)
    : QWidget(parent)
{
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
#ifdef KORVANI_WEBENGINE
    // The embedded view fills the widget without margins and none of the panel is built; navigate
    // then uses only the view.
    if (gomulu) {
        m_browser = new QWebEngineView(this);
        dikey->addWidget(m_browser);
        return;
    }
#else
    Q_UNUSED(gomulu)
#endif
    setAutoFillBackground(true);
    QPalette renk = palette();
    renk.setColor(QPalette::Window, Qt::white);
    setPalette(renk);
    dikey->setContentsMargins(40, 40, 40, 40);
    dikey->setSpacing(16);
    dikey->addStretch(1);

    auto *ust = new QLabel(baslik, this);
    QFont buyuk = ust->font();
    buyuk.setPixelSize(18);
    buyuk.setBold(true);
    ust->setFont(buyuk);
    ust->setAlignment(Qt::AlignCenter);
    dikey->addWidget(ust);

    auto *alt = new QLabel(aciklama, this);
    alt->setAlignment(Qt::AlignCenter);
    alt->setWordWrap(true);
    dikey->addWidget(alt);

    m_adres = new QLabel(this);
    m_adres->setObjectName(u"adres"_s);
    m_adres->setAlignment(Qt::AlignCenter);
    m_adres->setWordWrap(true);
    m_adres->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dikey->addWidget(m_adres);

    auto *ac = new QPushButton(u"Tarayıcıda Aç"_s, this);
    ac->setObjectName(u"tarayicidaAc"_s);
    ac->setAutoDefault(false);
    ac->setMinimumWidth(160);
    dikey->addWidget(ac, 0, Qt::AlignCenter);
    dikey->addStretch(2);
    connect(ac, &QPushButton::clicked, this, [this] {
        // An invalid or never-set address makes the button do nothing.
        if (m_url.isValid())
            QDesktopServices::openUrl(m_url);
    });
}

void WebSayfasi::navigate(const QUrl &url)
{
    m_url = url;
#ifdef KORVANI_WEBENGINE
    if (m_browser) {
        static_cast<QWebEngineView *>(m_browser)->setUrl(url);
        return;
    }
#endif
    m_adres->setText(url.toDisplayString());
}
