#include "catalogue/asyncresimu.h"

#include "platform/backgroundtask.h"

#include <QPainter>

#include <curl/curl.h>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

constexpr long baglantiSuresiMs = 15000;
constexpr long yanitSuresiSn = 30;
// A product picture is a few hundred kilobytes; anything far larger is not one.
constexpr qsizetype enBuyukResim = 32 * 1024 * 1024;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// Shared by the control and its worker. The worker writes everything but `cancel`; the control
// reads the answer only in the completion step, after the worker has ended.
struct TAsyncResim::Download
{
    QByteArray url;
    std::atomic<bool> cancel { false };

    long status = 0;
    bool ok = false;
    QByteArray contentType;
    QByteArray body;

    void run();

private:
    static size_t write(char *data, size_t size, size_t count, void *user);
    static int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
};

size_t TAsyncResim::Download::write(char *data, size_t size, size_t count, void *user)
{
    auto *self = static_cast<Download *>(user);
    const qsizetype n = qsizetype(size * count);
    if (self->cancel || self->body.size() + n > enBuyukResim)
        return 0;
    self->body.append(data, n);
    return size * count;
}

int TAsyncResim::Download::progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Download *>(user)->cancel ? 1 : 0;
}

void TAsyncResim::Download::run()
{
    initCurlOnce();
    CURL *curl = curl_easy_init();
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, baglantiSuresiMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, yanitSuresiSn);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Download::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // The progress call comes about once a second even while nothing arrives, so a closed
    // window's download ends soon also on a server that has gone quiet.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Download::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char *type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        contentType = QByteArray(type);
    curl_easy_cleanup(curl);
    ok = result == CURLE_OK && status >= 200 && status <= 299;
}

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
        m_download->cancel = true;
}

void TAsyncResim::SetUrl(const QString &url)
{
    if (url == FUrl)
        return;
    FUrl = url;
    if (m_download) {
        m_download->cancel = true;
        m_download.reset();
    }
    if (url.isEmpty())
        return;
    auto download = std::make_shared<Download>();
    download->url = url.toUtf8();
    m_download = download;
    BackgroundTask::Run(
        this, [download] { download->run(); },
        [this, download] {
            if (download != m_download)
                return;
            m_download.reset();
            Geldi(*download);
        });
}

void TAsyncResim::Geldi(const Download &download)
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
