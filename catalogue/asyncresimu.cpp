#include "catalogue/asyncresimu.h"

#include "platform/remote/downloader.h"
#include "platform/widgets/backgroundtask.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// A product picture is a few hundred kilobytes; anything far larger is not one.
constexpr qint64 enBuyukResim = 32 * 1024 * 1024;

} // namespace

TAsyncResim::TAsyncResim(QWidget *AOwner)
    : QWidget(AOwner)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

TAsyncResim::~TAsyncResim()
{
    // BackgroundTask drops the completion of a destroyed context; the flag ends the transfer.
    if (m_download)
        m_download->cancel();
}

void TAsyncResim::SetUrl(const QString &url)
{
    if (url == FUrl)
        return;
    FUrl = url;
    if (m_download) {
        m_download->cancel();
        m_download.reset();
    }
    if (url.isEmpty())
        return;
    auto download = std::make_shared<Downloader>(QUrl(url), DownloadTarget::memory(enBuyukResim));
    m_download = download;
    BackgroundTask::Run(
        this, [download] { download->run(); },
        [this, download] {
            if (download != m_download)
                return;
            m_download.reset();
            Geldi(download->result());
        });
}

void TAsyncResim::Geldi(const DownloadResult &download)
{
    // An error page is not the picture, whatever type it claims.
    if (!download.ok || download.body.isEmpty())
        return;
    if (ResimTuruSec(download.contentType, download.body))
        update();
}

bool TAsyncResim::ResimTuruSec(const QByteArray &contentType, const QByteArray &body)
{
    // The type is compared whole, so a value with parameters ("image/png; q=1") is no picture.
    const QByteArray type = contentType.trimmed().toLower();
    const char *format = nullptr;
    if (type == "image/png")
        format = "PNG";
    else if (type == "image/bmp")
        format = "BMP";
    else if (type == "image/jpeg" || type == "image/jpg")
        format = "JPEG";
    if (!format)
        return false;
    QImage image;
    if (!image.loadFromData(body, format))
        return false;
    m_resim = std::move(image);
    Q_EMIT ResimDegisti();
    return true;
}

void TAsyncResim::paintEvent(QPaintEvent *)
{
    if (m_resim.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = m_resim.size();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(rect()).center());
    painter.drawImage(target, m_resim);
}
