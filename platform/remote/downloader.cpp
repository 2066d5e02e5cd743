#include "platform/remote/downloader.h"

#include "platform/remote/curlglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSaveFile>

#include <curl/curl.h>

#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

enum class Stop { None, Cancelled, HttpStatus, TooLarge, File };

// Set when the application object begins to go. Its destructor waits for the pool threads, so a
// download still under way would hold the ending program open until the server finished or fell
// silent for the whole silence limit; from then on every download counts as cancelled.
std::atomic<bool> programEnding { false };

void endAllDownloads()
{
    programEnding = true;
}

bool isSuccess(long status)
{
    return status >= 200 && status <= 299;
}

QString statusText(long status, const QString &address)
{
    if (status == 404)
        return u"Dosya sunucuda bulunamadı (HTTP 404): %1"_s.arg(address);
    if (status == 401 || status == 403)
        return u"Dosyayı indirme izni yok (HTTP %1): %2"_s.arg(status).arg(address);
    if (status >= 500 && status <= 599) {
        return u"Sunucu bir hata bildirdi (HTTP %1); bir süre sonra tekrar deneyin: %2"_s
            .arg(status)
            .arg(address);
    }
    return u"Sunucu beklenmeyen bir yanıt verdi (HTTP %1): %2"_s.arg(status).arg(address);
}

QString transportText(CURLcode code, const char *detail, const QUrl &url, long status)
{
    const QString address = url.toDisplayString();
    const QString why = QString::fromUtf8(detail && *detail ? detail : curl_easy_strerror(code));
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        if (status >= 300 && status <= 399) {
            return u"Sunucu indirmeyi izin verilmeyen bir adrese yönlendirdi: %1"_s.arg(address);
        }
        return u"Yalnız http ve https adresleri indirilebilir: %1"_s.arg(address);
    case CURLE_URL_MALFORMAT:
        return u"İndirme adresi geçersiz: \"%1\""_s.arg(address);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return u"Sunucu adı bulunamadı (%1); internet bağlantınızı denetleyip tekrar deneyin."_s
            .arg(url.host());
    case CURLE_COULDNT_CONNECT:
        return u"Sunucuya bağlanılamadı (%1); internet bağlantınızı denetleyip tekrar deneyin."_s
            .arg(url.authority());
    case CURLE_OPERATION_TIMEDOUT:
        return u"Sunucudan zamanında yanıt gelmedi (%1); bir süre sonra tekrar deneyin."_s.arg(
            address);
    case CURLE_TOO_MANY_REDIRECTS:
        return u"Sunucu indirmeyi çok fazla kez yönlendirdi: %1"_s.arg(address);
    default:
        return u"İndirme başarısız oldu (%1): %2"_s.arg(address, why);
    }
}

} // namespace

// What the callbacks of one transfer work on.
struct Downloader::Transfer
{
    Downloader *owner;
    CURL *curl = nullptr;
    QByteArray *body = nullptr; // memory target
    QSaveFile *file = nullptr; // file target
    qint64 written = 0; // bytes of the body taken so far (after decoding)
    Stop stop = Stop::None;

    static size_t write(char *data, size_t size, size_t count, void *user);
    static int progress(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t);
};

size_t Downloader::Transfer::write(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    if (t->owner->stopRequested()) {
        t->stop = Stop::Cancelled;
        return 0;
    }
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    // An error page is not the file: stop reading it, the status is reported afterwards.
    if (!isSuccess(status)) {
        t->stop = Stop::HttpStatus;
        return 0;
    }
    const qsizetype n = qsizetype(size * count);
    const qint64 maxBytes = t->owner->m_target.maxBytes;
    if (maxBytes >= 0 && t->written + n > maxBytes) {
        t->stop = Stop::TooLarge;
        return 0;
    }
    t->written += n;
    if (t->body) {
        QByteArray &body = *t->body;
        // Grown by hand so that the buffer never reserves more than the cap.
        if (body.capacity() < body.size() + n)
            body.reserve(
                qsizetype(qMin<qint64>(qMax(body.capacity() * 2, body.size() + n), maxBytes)));
        body.append(data, n);
    } else if (t->file->write(data, n) != n) {
        t->stop = Stop::File;
        return 0;
    }
    return size * count;
}

int Downloader::Transfer::progress(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t,
                                   curl_off_t)
{
    auto *t = static_cast<Transfer *>(user);
    t->owner->m_total = qint64(dltotal);
    t->owner->m_received = qint64(dlnow);
    if (t->owner->stopRequested()) {
        t->stop = Stop::Cancelled;
        return 1;
    }
    return 0;
}

Downloader::Downloader(QUrl url, DownloadTarget target, DownloadOptions options)
    : m_url(std::move(url))
    , m_target(std::move(target))
    , m_options(std::move(options))
{
    // Post routines run first thing in the application object's destructor.
    static std::once_flag registered;
    std::call_once(registered, [] { qAddPostRoutine(endAllDownloads); });
}

bool Downloader::stopRequested() const
{
    return m_cancel || programEnding;
}

const DownloadResult &Downloader::run()
{
    m_result = {};
    m_total = 0;
    m_received = 0;
    using Failure = DownloadResult::Failure;
    const auto fail = [this](Failure failure, const QString &error) -> const DownloadResult & {
        m_result.ok = false;
        m_result.failure = failure;
        m_result.body.clear();
        m_result.error = error;
        return m_result;
    };
    const auto fileError = [this](const QSaveFile &file) {
        return u"%1 yazılamıyor: %2"_s.arg(QDir::toNativeSeparators(m_target.path),
                                           file.errorString());
    };
    const QString cancelled = u"İndirme iptal edildi."_s;
    if (stopRequested())
        return fail(Failure::Cancelled, cancelled);

    // An uncommitted QSaveFile removes its temporary file: whatever fails below saves nothing
    // and leaves an existing file as it was.
    std::unique_ptr<QSaveFile> file;
    if (!m_target.path.isEmpty()) {
        file = std::make_unique<QSaveFile>(m_target.path);
        if (!file->open(QIODevice::WriteOnly))
            return fail(Failure::File, fileError(*file));
    }

    initCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!curl)
        return fail(Failure::Transport, u"İndirme başlatılamadı: HTTP istemcisi kurulamadı."_s);
    curl_slist *headerList = nullptr;
    for (const QByteArray &header : m_options.headers)
        headerList = curl_slist_append(headerList, header.constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList,
                                                                              &curl_slist_free_all);

    Transfer transfer { this, curl.get() };
    if (file)
        transfer.file = file.get();
    else
        transfer.body = &m_result.body;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = m_url.toEncoded();

    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    if (headers)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (!m_options.userAgent.isEmpty())
        curl_easy_setopt(h, CURLOPT_USERAGENT, m_options.userAgent.constData());
    if (!m_options.acceptEncoding.isEmpty())
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, m_options.acceptEncoding.constData());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(m_options.maxRedirects));
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, m_options.redirectProtocols.constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_options.silenceTimeoutS));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    applyTrust(h);
    if (m_target.maxBytes >= 0) // refuses an announced length over the cap before any body
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_target.maxBytes));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // The progress call comes about once a second even while nothing arrives, so a cancel ends
    // a download soon also on a server that has gone quiet.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(h);

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    m_result.status = int(status);
    char *type = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        m_result.contentType = QByteArray(type);
    // Both count the bytes as they travel, before any decoding.
    curl_off_t announced = -1;
    curl_off_t arrived = 0;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &arrived);
    if (announced >= 0)
        m_total = qint64(announced);
    m_received = qint64(arrived);

    if (stopRequested() || transfer.stop == Stop::Cancelled)
        return fail(Failure::Cancelled, cancelled);
    // An error status wins over what went wrong while its page was being refused; a redirect
    // that could not be followed is reported by what stopped it.
    const bool errorStatus = status >= 400 || (code == CURLE_OK && !isSuccess(status));
    if (transfer.stop == Stop::HttpStatus || errorStatus)
        return fail(Failure::HttpStatus, statusText(status, m_url.toDisplayString()));
    if (transfer.stop == Stop::TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return fail(Failure::TooLarge,
                    u"Dosya izin verilen boyuttan (%1) büyük: %2"_s.arg(
                        QLocale().formattedDataSize(m_target.maxBytes, 1,
                                                    QLocale::DataSizeTraditionalFormat),
                        m_url.toDisplayString()));
    }
    if (transfer.stop == Stop::File)
        return fail(Failure::File, fileError(*file));
    // libcurl reports a cut body itself; the counts are compared as well, so that the rule
    // "the announced length or nothing" does not rest on how it ended.
    const bool shortBody = code == CURLE_PARTIAL_FILE
        || (code == CURLE_OK && announced >= 0 && arrived != announced);
    if (shortBody) {
        const QString counts = announced >= 0 ? u"%1 / %2 bayt geldi"_s.arg(arrived).arg(announced)
                                              : u"%1 bayt geldi"_s.arg(arrived);
        return fail(Failure::Incomplete,
                    u"Bağlantı dosyanın tamamı gelmeden kesildi (%1); tekrar deneyin: %2"_s.arg(
                        counts, m_url.toDisplayString()));
    }
    if (const QString tls = tlsFailureMessage(h, code, errorText, m_url.host()); !tls.isEmpty())
        return fail(Failure::Transport, tls);
    if (code != CURLE_OK)
        return fail(Failure::Transport, transportText(code, errorText, m_url, status));
    if (file && !file->commit())
        return fail(Failure::File, fileError(*file));
    m_result.ok = true;
    return m_result;
}
