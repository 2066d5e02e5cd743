#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One request/response exchange with the application server. The remote-call layer talks only to
// this interface, so another wire can be added without touching the callers.
struct TransportReply
{
    int status = 0;
    QByteArray contentType;
    QByteArray pragma; // the server's "Pragma" header, which carries the session id
    QByteArray body; // allocated with spare room for the JSON decoder's padding
};

struct TransportSettings
{
    QString scheme = QStringLiteral("http");
    QString host;
    int port = 0;
    int connectTimeoutMs = 5000;
    int callTimeoutMs = 60000;
    qint64 maxBodyBytes = qint64(512) * 1024 * 1024;
};

// Whether a request may go over the wire again when a reused keep-alive connection turns out to
// have closed before any byte of the answer came. The server may have carried the request out
// before the connection closed, so only a request that changes nothing may be sent again; for
// the others that case is a lost answer.
enum class Resend { Allowed, Never };

class Transport
{
public:
    virtual ~Transport() = default;

    // Proves that something accepts connections at host and port (and completes TLS for https)
    // within the connect time-out; throws Error otherwise.
    virtual void open(const TransportSettings &settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Sends one POST to `path` (already percent-encoded, starting with '/'); throws Error when no
    // complete response arrives (refused, time-out, cut off, larger than allowed).
    virtual TransportReply post(const QByteArray &path, const QByteArray &body,
                                const QList<QPair<QByteArray, QByteArray>> &headers, Resend resend)
        = 0;
};
