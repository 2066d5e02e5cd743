#include "signin/formistekyeniu.h"

#include "platform/windowparts.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef KORVANI_WEBENGINE
#include <QWebEngineView>
#endif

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

#ifdef KORVANI_WEBENGINE
    m_embedded = gomuluTarayici;
    if (m_embedded)
        m_browser = new QWebEngineView(this);
#else
    Q_UNUSED(gomuluTarayici)
#endif
    if (!m_browser)
        m_browser = createFallback();
    m_browser->setObjectName(u"sitem"_s);
    layout->addWidget(m_browser, 1);

    QFrame *panel = addBottomPanel(this, layout, u"Panel1"_s);
    panel->setFixedHeight(41);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(8, 6, 8, 6);
    panelLayout->addStretch(1);
    auto *kapat = new QPushButton(u"Kapat"_s, panel);
    kapat->setObjectName(u"Button1"_s);
    kapat->setAutoDefault(false);
    kapat->setMinimumWidth(90);
    panelLayout->addWidget(kapat);

    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
}

Tformistekyeni::~Tformistekyeni() = default;

QWidget *Tformistekyeni::createFallback()
{
    auto *page = new QWidget(this);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(16);
    layout->addStretch(1);

    auto *heading = new QLabel(u"Bu bilgisayar henüz kayıtlı değil."_s, page);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    auto *explanation
        = new QLabel(u"Kayıt isteğinizi göndermek için istek formunu tarayıcınızda açın:"_s, page);
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    m_addressLabel = new QLabel(page);
    m_addressLabel->setObjectName(u"adres"_s);
    m_addressLabel->setAlignment(Qt::AlignCenter);
    m_addressLabel->setWordWrap(true);
    m_addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_addressLabel);

    auto *open = new QPushButton(u"Tarayıcıda Aç"_s, page);
    open->setObjectName(u"tarayicidaAc"_s);
    open->setAutoDefault(false);
    open->setMinimumWidth(160);
    layout->addWidget(open, 0, Qt::AlignCenter);
    layout->addStretch(2);

    connect(open, &QPushButton::clicked, this, [this] {
        if (m_url.isValid())
            QDesktopServices::openUrl(m_url);
    });
    return page;
}

void Tformistekyeni::navigate(const QUrl &url)
{
    m_url = url;
#ifdef KORVANI_WEBENGINE
    if (m_embedded) {
        static_cast<QWebEngineView *>(m_browser)->setUrl(url);
        return;
    }
#endif
    m_addressLabel->setText(url.toDisplayString());
}

void Tformistekyeni::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    QDialog::showEvent(event);
}
