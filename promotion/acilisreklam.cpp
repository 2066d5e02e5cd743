/*
 * A dialog that shows the opening adverts the server sends, one at a time. The constructor builds
 * a bold title, a clickable picture, previous and next arrows, a loading animation, a counter and
 * a close button, then asks for advert 1. REsimGoster fetches the advert count, title, search word
 * and hex-encoded picture in one server call. On success it stores them together, and the arrows
 * use m_sirasi and m_adet to stay within 1..m_adet. Clicking the picture accepts the dialog if the
 * advert has a search word and rejects it otherwise, and the picture is rescaled to the label on
 * every resize.
 */
#include "promotion/acilisreklam.h"

#include "common/metinkodlama.h"
#include "platform/core/error.h"
#include "platform/widgets/gifanimator.h"
#include "server/mobilstokunit.h"
#include "server/proxim.h"
#include "ui/artwork.h"

#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One fetched advert, built by the call's first function and handed to its second.
struct Reklam
{
    // The total number of adverts the server reported during this fetch.
    int adet = 0;
    QString baslik;
    QString arama;
    QImage resim;
};

} // namespace

Tacilisreklam::Tacilisreklam(const ServerAccess &sunucu, QWidget *parent)
    : QDialog(parent)
    , m_cagiran(sunucu, this)
{
    setObjectName(u"acilisreklam"_s);
    setWindowTitle(u"Korvani B2B"_s);
    resize(606, 480);
    auto *dikey = new QVBoxLayout(this);
    m_Label1 = new QLabel(this);
    m_Label1->setObjectName(u"Label1"_s);
    m_Label1->setAlignment(Qt::AlignCenter);
    m_Label1->setTextFormat(Qt::PlainText);
    QFont kalin = m_Label1->font();
    kalin.setBold(true);
    kalin.setPixelSize(16);
    m_Label1->setFont(kalin);
    m_Label1->setContentsMargins(0, 10, 0, 10);
    dikey->addWidget(m_Label1);

    m_resim = new QLabel(this);
    m_resim->setObjectName(u"cxImage1"_s);
    m_resim->setAlignment(Qt::AlignCenter);
    m_resim->setMinimumSize(200, 150);
    // An Ignored policy lets the label shrink below the pixmap, so the picture is scaled to the
    // label instead of the label growing to fit the picture.
    m_resim->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_resim->setCursor(Qt::PointingHandCursor);
    m_resim->installEventFilter(this);
    dikey->addWidget(m_resim, 1);

    auto *alt = new QHBoxLayout;
    m_Button1 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
    m_Button1->setObjectName(u"Button1"_s);
    m_Button1->setToolTip(u"Önceki"_s);
    m_Button2 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    m_Button2->setObjectName(u"Button2"_s);
    m_Button2->setToolTip(u"Sonraki"_s);
    GifAnimator *gif = loadingAnimation(this, u"gifstokara"_s);
    m_animasyon = gif;
    m_Label2 = new QLabel(this);
    m_Label2->setObjectName(u"Label2"_s);
    auto *kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"Button1xxx"_s);
    for (QPushButton *b : { m_Button1, m_Button2, kapat }) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the keys are the window's
    }
    alt->addWidget(m_Button1);
    alt->addWidget(m_Button2);
    alt->addWidget(gif);
    alt->addStretch(1);
    alt->addWidget(m_Label2);
    alt->addStretch(1);
    alt->addWidget(kapat);
    dikey->addLayout(alt);
    connect(m_Button1, &QPushButton::clicked, this, &Tacilisreklam::Button1Click);
    connect(m_Button2, &QPushButton::clicked, this, &Tacilisreklam::Button2Click);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    m_cagiran.setLock(CallLock({ m_Button1, m_Button2 }, m_animasyon));
    REsimGoster(1);
}

void Tacilisreklam::REsimGoster(int i)
{
    m_cagiran.run(
        [i](CallScope &c) {
            Reklam reklam;
            reklam.adet = c.proxy.AcilisReklamAdet();
            // i counts from 1 and the proxy's index from 0, so advert 1 is index 0.
            const TAcilisEkran *e = c.proxy.AcilisREklamVer(i - 1);
            if (!e)
                throw Error(u"%1. açılış reklamı yok."_s.arg(i), Error::Kind::BadAnswer);
            reklam.baslik = e->Baslik();
            reklam.arama = e->Arama();
            // The picture arrives as hex text. If the decoded bytes are not a readable image, the
            // result is a null image, which ends the call as a BadAnswer error.
            reklam.resim = QImage::fromData(HexCoz(e->Resim()));
            if (reklam.resim.isNull())
                throw Error(u"%1. açılış reklamının resmi okunamadı."_s.arg(i),
                            Error::Kind::BadAnswer);
            return reklam;
        },
        [this, i](const CallOutcome &sonuc, Reklam reklam) {
            // Only a lost connection is reported here. Any other failure leaves the previous
            // advert, counter and search word on screen.
            if (sonuc.status == CallOutcome::NoConnection)
                ServerCall::showFailure(sonuc);
            if (sonuc.ok()) {
                // The advert shown, its counter and its word change together.
                m_adet = reklam.adet;
                m_sirasi = i;
                m_arama = reklam.arama;
                m_Label1->setText(reklam.baslik);
                m_resmi = QPixmap::fromImage(reklam.resim);
                resmiYerlestir();
            }
            // The counter is written only once some advert has been shown. For example, after
            // advert 2 of 5 it reads "2 / 5", and a failed move to 3 leaves it unchanged.
            if (m_sirasi > 0)
                m_Label2->setText(u"%1 / %2"_s.arg(m_sirasi).arg(m_adet));
        },
        ServerCall::Messages::Quiet);
}

void Tacilisreklam::Button1Click()
{
    // Goes back only from advert 2 or later, and not while yukleniyor() is true.
    if (!yukleniyor() && m_sirasi > 1)
        REsimGoster(m_sirasi - 1);
}

void Tacilisreklam::Button2Click()
{
    // m_sirasi > 0 means an advert has been shown, and with 5 adverts the fifth is the last one
    // that can be reached.
    if (!yukleniyor() && m_sirasi > 0 && m_sirasi < m_adet)
        REsimGoster(m_sirasi + 1);
}

void Tacilisreklam::cxImage1Click()
{
    // A search word that is empty or only whitespace closes the dialog as rejected.
    if (m_arama.trimmed().isEmpty())
        reject();
    else
        accept();
}

void Tacilisreklam::keyPressEvent(QKeyEvent *event)
{
    // The arrows navigate even with modifiers held. Escape, or any unmodified key, closes the
    // dialog. Other keys pressed with modifiers are ignored.
    if (event->key() == Qt::Key_Left)
        Button1Click();
    else if (event->key() == Qt::Key_Right)
        Button2Click();
    else if (event->modifiers() == Qt::NoModifier || event->key() == Qt::Key_Escape)
        reject();
}

bool Tacilisreklam::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release over the picture counts as a click, and returning true keeps the label
    // from handling it as well.
    if (watched == m_resim && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        cxImage1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tacilisreklam::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The picture is rescaled from the stored original m_resmi each time, so repeated resizes do
    // not degrade it.
    resmiYerlestir();
}

void Tacilisreklam::resmiYerlestir()
{
    // Nothing is set before the first advert arrives.
    if (!m_resmi.isNull())
        m_resim->setPixmap(
            m_resmi.scaled(m_resim->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
