#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <atomic>

// How a download talks to the server.
struct DownloadOptions
{
    int connectTimeoutMs = 15000;
    // A limit on silence, not on the whole transfer: a large file on a slow line may take
    // minutes as long as bytes keep coming.
    int silenceTimeoutS = 30;
    int maxRedirects = 5;
    // The schemes a redirect may lead to, as libcurl writes them: "https" keeps a download that
    // began on https from being led to plain http.
    QByteArray redirectProtocols = "http,https";
    QByteArray userAgent; // empty: none sent
    QList<QByteArray> headers; // whole lines, "Name: value"
    // Encodings announced in Accept-Encoding ("gzip, deflate"). libcurl decodes the body, so the
    // target receives the file itself. Empty: none announced.
    QByteArray acceptEncoding;
};

// Where the body goes.
struct DownloadTarget
{
    // Into DownloadResult::body; a body longer than `maxBytes` is a failure.
    static DownloadTarget memory(qint64 maxBytes) { return { QString(), maxBytes }; }
    // Into the file at `path`, whose folder must exist. The body is written to a temporary file
    // beside it, which replaces the file only when the whole body has arrived.
    // A body longer than `maxBytes` (when not negative) is a failure and leaves no file.
    static DownloadTarget file(const QString &path, qint64 maxBytes = -1)
    {
        return { path, maxBytes };
    }

    QString path; // empty: memory
    qint64 maxBytes = -1;
};

struct DownloadResult
{
    enum class Failure { None, Cancelled, HttpStatus, TooLarge, Incomplete, Transport, File };

    bool ok = false;
    Failure failure = Failure::None;
    int status = 0; // HTTP status of the last answer; 0 when none came
    QByteArray contentType;
    QByteArray body; // memory target, only when ok
    QString error; // for the user, in Turkish; empty when ok
};

// One HTTP GET over libcurl (redirects within http and https), into memory or into a file.
// A download either delivers the whole body of a 2xx answer or fails and keeps nothing: an
// error status, a body shorter than its Content-Length, a cut connection, a cancel.
//
// Threads: `run` blocks and belongs on a worker (BackgroundTask::Run); `cancel`, `total` and
// `received` may be called from any thread meanwhile; `result` is read after `run` has returned.
class Downloader
{
public:
    Downloader(QUrl url, DownloadTarget target, DownloadOptions options = {});
    Downloader(const Downloader &) = delete;
    Downloader &operator=(const Downloader &) = delete;

    const DownloadResult &run();
    const DownloadResult &result() const { return m_result; }

    // Ends the transfer at its next chunk or progress call (about once a second even while the
    // server is silent); a download cancelled before it starts sends no request. The end of the
    // program (the application object's destruction) cancels every download the same way.
    void cancel() { m_cancel = true; }
    bool isCancelled() const { return m_cancel; }

    // Bytes announced by Content-Length (0 while unknown) and bytes received so far, as they
    // travel: for a compressed answer both count the compressed bytes.
    qint64 total() const { return m_total; }
    qint64 received() const { return m_received; }

    QUrl url() const { return m_url; }

private:
    struct Transfer;

    bool stopRequested() const;

    const QUrl m_url;
    const DownloadTarget m_target;
    const DownloadOptions m_options;
    std::atomic<bool> m_cancel { false };
    std::atomic<qint64> m_total { 0 };
    std::atomic<qint64> m_received { 0 };
    DownloadResult m_result;
};
