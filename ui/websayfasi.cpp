/*
 * Shows a page either in an embedded QWebEngineView with an address line above it, or, without the
 * engine or when embedding is off, as a static panel whose button hands the address to the desktop
 * browser. A file-wide flag and reason, set through the static setters, choose the default and
 * give the text the static panel shows. navigate checks each address with sayfaDenetle first. A
 * refused address clears m_url, disables the button and blanks the embedded view; an accepted one
 * is stored and shown in whichever form the widget has.
 */
#include "ui/websayfasi.h"

#include "common/ayarlar.h"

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

// Read by gomuluVarsayilan; it stays on unless setGomuluVarsayilan turns it off.
std::atomic_bool gomuluMu = true;
// Set once at start, before any window.
QString gomulmemeNedeni;

#ifdef KORVANI_WEBENGINE
// The host first, where the eye falls; then the whole address.
QString adresSatiri(const QUrl &url)
{
    if (url.host().isEmpty())
        return url.toDisplayString();
    return url.host() + u"  —  "_s + url.toDisplayString();
}
#endif

} // namespace

bool WebSayfasi::gomuluVarsayilan()
{
    return gomuluMu;
}

void WebSayfasi::setGomuluVarsayilan(bool gomulu, const QString &neden)
{
    gomuluMu = gomulu;
    // The reason is kept only while embedding is off, so turning embedding back on drops any
    // earlier text.
    gomulmemeNedeni = gomulu ? QString() : neden;
}

QString WebSayfasi::sayfaDenetle(const QUrl &url)
{
    const QString sema = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty()
        && (sema == u"https"_s || (sema == u"http"_s && yerelAdresMi(url.host()))))
        return {};
    return u"Sayfa güvenli bir adreste değil, açılmadı: %1\nYalnız https adresleri açılır. Lütfen "
           u"dağıtıcınıza başvurun."_s.arg(url.toDisplayString());
}

WebSayfasi::WebSayfasi(const QString &baslik, const QString &aciklama, bool gomulu, QWidget *parent)
    : QWidget(parent)
{
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
#ifdef KORVANI_WEBENGINE
    if (gomulu) {
        m_adres = new QLabel(this);
        m_adres->setObjectName(u"adres"_s);
        m_adres->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_adres->setContentsMargins(6, 3, 6, 3);
        dikey->addWidget(m_adres);
        auto *view = new QWebEngineView(this);
        m_browser = view;
        dikey->addWidget(m_browser, 1);
        // The page may move on by itself (a redirect, a link): the line follows what is shown.
        connect(view, &QWebEngineView::urlChanged, this,
                [this](const QUrl &url) { m_adres->setText(adresSatiri(url)); });
        // Returning here leaves m_ac null, and navigate checks for that before use.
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

    // The reason appears only on a non-embedded page, and only when one was set.
    if (!gomulu && !gomulmemeNedeni.isEmpty()) {
        auto *neden = new QLabel(gomulmemeNedeni, this);
        neden->setObjectName(u"neden"_s);
        neden->setAlignment(Qt::AlignCenter);
        neden->setWordWrap(true);
        dikey->addWidget(neden);
    }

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
    m_ac = ac;
    ac->setObjectName(u"tarayicidaAc"_s);
    ac->setAutoDefault(false);
    ac->setMinimumWidth(160);
    dikey->addWidget(ac, 0, Qt::AlignCenter);
    dikey->addStretch(2);
    // m_url is valid only after an accepted navigate, so before that, or after a refusal, the
    // button does nothing.
    connect(ac, &QPushButton::clicked, this, [this] {
        if (m_url.isValid())
            QDesktopServices::openUrl(m_url);
    });
}

void WebSayfasi::navigate(const QUrl &url)
{
    if (const QString neden = sayfaDenetle(url); !neden.isEmpty()) {
        m_url.clear();
        m_adres->setText(neden);
        if (m_ac)
            m_ac->setEnabled(false);
#ifdef KORVANI_WEBENGINE
        if (m_browser)
            static_cast<QWebEngineView *>(m_browser)->setUrl(QUrl(u"about:blank"_s));
#endif
        return;
    }
    m_url = url;
    if (m_ac)
        m_ac->setEnabled(true);
#ifdef KORVANI_WEBENGINE
    if (m_browser) {
        m_adres->setText(adresSatiri(url));
        static_cast<QWebEngineView *>(m_browser)->setUrl(url);
        return;
    }
#endif
    // Without a browser, the static panel shows the full address on its own.
    m_adres->setText(url.toDisplayString());
}
