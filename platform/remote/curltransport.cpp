#include "platform/remote/curltransport.h"

#include "platform/core/error.h"
#include "platform/core/errorlog.h"
#include "platform/remote/curlglobal.h"

#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace {

// Spare bytes after every body, so the JSON decoder can read it in place without a copy.
constexpr qsizetype bodyPadding = 64;

struct Receiver
{
    TransportReply *reply;
    qint64 maxBytes;
    bool tooLarge = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *r = static_cast<Receiver *>(user);
    const qsizetype n = qsizetype(size * count);
    if (r->reply->body.size() + n > r->maxBytes) {
        r->tooLarge = true;
        return 0; // makes libcurl abort the transfer
    }
    QByteArray &body = r->reply->body;
    if (body.capacity() < body.size() + n + bodyPadding)
        body.reserve(std::max(body.capacity() * 2, body.size() + n + bodyPadding));
    body.append(data, n);
    return size * count;
}

size_t readHeader(char *data, size_t size, size_t count, void *user)
{
    auto *reply = static_cast<TransportReply *>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-type")
            reply->contentType = value;
        else if (name == "pragma")
            reply->pragma = value;
    } else if (line.startsWith("HTTP/")) {
        // A new status line (after a redirect or "100 Continue") starts a new header block.
        reply->contentType.clear();
        reply->pragma.clear();
    }
    return size * count;
}

// libcurl asks before every attempt to send the request: once normally, and once more when it sends
// the request again by itself on a new connection because the reused one closed before any byte
// of the answer came. A request that must not go twice is stopped at its second attempt.
struct Attempts
{
    Resend resend;
    int count = 0;
    bool refused = false;
};

int beforeSending(void *user, char *, char *, int, int)
{
    auto *a = static_cast<Attempts *>(user);
    if (++a->count > 1 && a->resend == Resend::Never) {
        a->refused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

QString curlMessage(CURLcode code, const char *detail)
{
    const QString text = detail && *detail ? QString::fromUtf8(detail)
                                           : QString::fromUtf8(curl_easy_strerror(code));
    return text;
}

// A failure of the secure connection comes back the same on every attempt and the dealer has to
// hear what it is, so it is the program's own message, not the connection message of a
// transport failure; libcurl's text goes to the log beside it.
Error tlsError(const QString &message, CURLcode code, const char *detail)
{
    ErrorLog::record(u"TLS: %1"_s.arg(curlMessage(code, detail)));
    return Error(message, Error::Kind::Ordinary);
}

QByteArray baseUrl(const TransportSettings &s)
{
    return s.scheme.toUtf8() + "://" + s.host.toUtf8() + ':' + QByteArray::number(s.port);
}

} // namespace

struct CurlTransport::Private
{
    CURL *handle = nullptr;
    TransportSettings settings;

    void reset()
    {
        if (handle)
            curl_easy_cleanup(handle);
        handle = nullptr;
    }
};

CurlTransport::CurlTransport()
    : d(std::make_unique<Private>())
{
    initCurlOnce();
}

CurlTransport::~CurlTransport()
{
    d->reset();
}

void CurlTransport::open(const TransportSettings &settings)
{
    close();
    if (settings.host.isEmpty() || settings.port <= 0 || settings.port > 65535)
        throw Error(u"Sunucu adresi geçersiz: \"%1:%2\""_s.arg(settings.host).arg(settings.port));

    CURL *probe = curl_easy_init();
    if (!probe)
        throw Error(u"HTTP istemcisi başlatılamadı"_s, Error::Kind::Transport);
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = baseUrl(settings) + '/';
    curl_easy_setopt(probe, CURLOPT_URL, url.constData());
    curl_easy_setopt(probe, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(probe, CURLOPT_CONNECTTIMEOUT_MS, long(settings.connectTimeoutMs));
    curl_easy_setopt(probe, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(probe, CURLOPT_ERRORBUFFER, errorText);
    applyTrust(probe);
    const CURLcode code = curl_easy_perform(probe);
    const QString tls = tlsFailureMessage(probe, code, errorText, settings.host);
    curl_easy_cleanup(probe);
    if (!tls.isEmpty())
        throw tlsError(tls, code, errorText);
    if (code != CURLE_OK) {
        throw Error(u"Sunucuya bağlanılamadı (%1:%2): %3"_s.arg(settings.host)
                        .arg(settings.port)
                        .arg(curlMessage(code, errorText)),
                    Error::Kind::Transport);
    }

    d->handle = curl_easy_init();
    if (!d->handle)
        throw Error(u"HTTP istemcisi başlatılamadı"_s, Error::Kind::Transport);
    d->settings = settings;
}

void CurlTransport::close()
{
    d->reset();
}

bool CurlTransport::isOpen() const
{
    return d->handle != nullptr;
}

TransportReply CurlTransport::post(const QByteArray &path, const QByteArray &body,
                                   const QList<QPair<QByteArray, QByteArray>> &headers,
                                   Resend resend)
{
    if (!d->handle)
        throw Error(u"Bağlantı açık değil"_s, Error::Kind::Transport);

    CURL *h = d->handle;
    curl_easy_reset(h); // keeps the live connection and its caches, clears the last call's options

    TransportReply reply;
    reply.body.reserve(16 * 1024);
    Receiver receiver { &reply, d->settings.maxBodyBytes };
    Attempts attempts { resend };
    char errorText[CURL_ERROR_SIZE] = {};

    const QByteArray url = baseUrl(d->settings) + path;
    curl_slist *list = nullptr;
    for (const auto &[name, value] : headers)
        list = curl_slist_append(list, QByteArray(name + ": " + value).constData());
    list = curl_slist_append(list, "Expect:"); // no "100 Continue" round trip for large bodies

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(d->settings.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(d->settings.callTimeoutMs));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(d->settings.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &reply);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, beforeSending);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, &attempts);
    applyTrust(h);

    const CURLcode code = curl_easy_perform(h);
    curl_slist_free_all(list);

    if (attempts.refused) {
        throw Error(u"Bağlantı yanıt gelmeden kapandı; istek sunucuya ulaşmış olabilir, yeniden "
                    u"gönderilmedi"_s,
                    Error::Kind::Transport);
    }

    if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        throw Error(u"Sunucunun yanıtı izin verilen boyuttan (%1 MB) büyük"_s.arg(
                        d->settings.maxBodyBytes / (1024 * 1024)),
                    Error::Kind::Transport);
    }
    if (const QString tls = tlsFailureMessage(h, code, errorText, d->settings.host); !tls.isEmpty())
        throw tlsError(tls, code, errorText);
    if (code == CURLE_OPERATION_TIMEDOUT)
        throw Error(u"Sunucu zamanında yanıt vermedi: %1"_s.arg(curlMessage(code, errorText)),
                    Error::Kind::Transport);
    if (code != CURLE_OK)
        throw Error(u"Sunucuyla iletişim kesildi: %1"_s.arg(curlMessage(code, errorText)),
                    Error::Kind::Transport);

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    reply.status = int(status);
    return reply;
}
