#include "app/tanitimbantlari.h"

#include "platform/core/streamresult.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/marquee.h"
#include "server/proxim.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int YaziSatiri = 40;

using ResimMetodu = QIODevice *(TServerMethods1Client::*)(qint64 &size);

// Whether the call went through. Only a connection that could not be made is reported.
bool gecti(const ServerCall::Prepared &cagri)
{
    if (cagri.outcome().status == CallOutcome::NoConnection)
        ServerCall::showFailure(cagri.outcome());
    return cagri.outcome().ok();
}

// A banner's bytes: empty when the server has no such banner (size 0), nothing when the call
// failed or the stream did not bring exactly `size` bytes.
std::optional<QByteArray> resimIndir(ServerCall::Prepared &cagri, ResimMetodu metot)
{
    std::optional<QByteArray> resim;
    cagri.run([&](CallScope &c) {
        qint64 boy = 0;
        QIODevice *akis = (c.proxy.*metot)(boy);
        resim = boy == 0 ? std::optional(QByteArray()) : readStreamResult(akis, boy);
    });
    return gecti(cagri) ? resim : std::nullopt;
}

} // namespace

TanitimBantlari::TanitimBantlari(QWidget *pencere)
{
    m_baslik = new GifAnimator(pencere);
    m_baslik->setObjectName(u"RxGIFAnimator1"_s);
    m_baslik->setFixedSize(409, 100);
    m_baslik->setStretch(true);

    m_serit = new GifAnimator(pencere);
    m_serit->setObjectName(u"RxGIFAnimator2"_s);
    m_serit->setFixedHeight(0);

    m_panel = new QFrame(pencere);
    m_panel->setObjectName(u"Panel5"_s);
    m_panel->setFixedHeight(YaziSatiri);
    auto *dikey = new QVBoxLayout(m_panel);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    m_image3 = new QLabel(m_panel);
    m_image3->setObjectName(u"Image3"_s);
    m_image3->hide();

    m_resimBandi = new Marquee(m_panel);
    m_resimBandi->setObjectName(u"RealTimeMarquee1"_s);
    m_resimBandi->setFixedHeight(0);
    m_resimBandi->setItemSpacing(5);
    m_resimBandi->setDrawItemHandler(
        [image3 = m_image3](int, QPixmap &resim) { resim = image3->pixmap(); });
    m_resimBandi->addOwnerDrawnItem();
    m_resimBandi->hide();
    dikey->addWidget(m_resimBandi, 1);

    m_kayanyazi = new Marquee(m_panel);
    m_kayanyazi->setObjectName(u"kayanyazi"_s);
    m_kayanyazi->setFixedHeight(YaziSatiri);
    QFont yazi(u"Arial"_s);
    yazi.setPixelSize(24);
    m_kayanyazi->setFont(yazi);
    m_kayanyazi->setItemSpacing(5);
    dikey->addWidget(m_kayanyazi);
}

void TanitimBantlari::KayanYaziYukle(ServerCall::Prepared &cagri)
{
    QString yazi;
    cagri.run([&](CallScope &c) { yazi = c.proxy.KayanYaziGetir(); });
    if (!gecti(cagri))
        return;
    BackgroundTask::RunOnUiThread([&] {
        if (!m_kayanyazi)
            return;
        m_kayanyazi->stop();
        m_kayanyazi->clearItems();
        if (!yazi.trimmed().isEmpty())
            m_kayanyazi->addHtmlItem(yazi);
        m_kayanyazi->start();
    });
}

void TanitimBantlari::BannerREsimAl(ServerCall::Prepared &cagri)
{
    const std::optional<QByteArray> resim
        = resimIndir(cagri, &TServerMethods1Client::BannerResimVer);
    if (!resim || resim->isEmpty())
        return;
    BackgroundTask::RunOnUiThread([&] {
        if (m_baslik)
            m_baslik->loadFromData(*resim);
    });
}

void TanitimBantlari::BannerREsimAlUst(ServerCall::Prepared &cagri)
{
    const std::optional<QByteArray> resim
        = resimIndir(cagri, &TServerMethods1Client::BannerResimVer2);
    if (!resim)
        return;
    BackgroundTask::RunOnUiThread([&] {
        if (!m_serit)
            return;
        if (resim->isEmpty()) {
            m_serit->clear();
            m_serit->setFixedHeight(0);
        } else if (m_serit->loadFromData(*resim)) {
            m_serit->setFixedHeight(m_serit->pictureSize().height());
        }
    });
}

void TanitimBantlari::BannerREsimAlAlt(ServerCall::Prepared &cagri)
{
    const std::optional<QByteArray> resim
        = resimIndir(cagri, &TServerMethods1Client::BannerResimVer3);
    if (!resim)
        return;
    if (resim->isEmpty()) {
        BackgroundTask::RunOnUiThread([&] {
            if (m_panel)
                m_panel->setFixedHeight(YaziSatiri);
        });
        return;
    }
    // Ten bytes or fewer cannot be a bitmap: its file header alone is fourteen.
    if (resim->size() <= 10)
        return;
    const QImage bitmap = QImage::fromData(*resim);
    if (bitmap.isNull())
        return;
    BackgroundTask::RunOnUiThread([&] {
        if (!m_panel || !m_resimBandi || !m_image3)
            return;
        m_image3->setPixmap(QPixmap::fromImage(bitmap));
        m_resimBandi->setFixedHeight(bitmap.height());
        m_panel->setFixedHeight(bitmap.height() + YaziSatiri);
        m_resimBandi->show();
        m_resimBandi->start();
    });
}
