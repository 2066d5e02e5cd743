#pragma once

#include "appserver/methodcall.h"

#include <QSet>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

// Faults that tests switch on to see how the client copes.
struct FaultSettings
{
    int delayMs = 0; // every call waits this long before it is answered
    bool refuseConnections = false; // the listening socket is closed until this is switched off
    bool cutResponses = false; // answers stop halfway and the connection is dropped
    bool malformedJson = false; // answers are not valid JSON
    QSet<QString> failingMethods; // these methods answer HTTP 500 with an error message
    QSet<QString> cutMethods; // these methods do their work, then their answers are cut
};

// The server's certificate and key (PEM files) when it speaks https; both empty: plain http.
struct TlsSettings
{
    QString certificateFile; // the certificate, then any intermediate ones
    QString keyFile;
    bool enabled() const { return !certificateFile.isEmpty(); }
};

// The HTTP face of the stand-in server: the remote-method protocol of docs/protocol.md on
// cpp-httplib's thread pool. What each method does is the dispatcher's business.
class AppServer
{
public:
    // A request body above this is refused with an error answer before it is held in memory:
    // the largest call the client makes (a basket line, an order message) is a few kilobytes.
    static constexpr std::size_t MaxRequestBody = 8 * 1024 * 1024;
    // The longest delay a fault may ask for: above it one slow answer would hold a worker, and
    // the client's own call time-out (60 s), long past any use a test has for it.
    static constexpr int MaxDelayMs = 120000;

    using Dispatcher = std::function<void(MethodCall &call)>;
    // Extra GET paths (the vendor's web pages); return false when the path is not served.
    using WebHandler = std::function<bool(const QString &path, const QMap<QString, QString> &query,
                                          QByteArray &body, QByteArray &contentType)>;

    explicit AppServer(Dispatcher dispatcher);
    ~AppServer();
    AppServer(const AppServer &) = delete;
    AppServer &operator=(const AppServer &) = delete;

    // Binds and starts serving in a thread of its own; port 0 takes a free port. Throws Error
    // when the address cannot be bound.
    void start(const QString &address = QStringLiteral("127.0.0.1"), int port = 9090);
    void stop();
    // Blocks until stop() is called from another thread (the program's main).
    void wait();
    int port() const;
    QString address() const;

    // Takes effect at the next start(). The files are read then; a file that cannot be read or a
    // key that does not fit the certificate makes start() throw Error.
    void setTls(const TlsSettings &tls);

    void setWebHandler(WebHandler handler);
    // A delay above MaxDelayMs is taken as MaxDelayMs, a negative one as none.
    void setFaults(const FaultSettings &faults);
    // POST /kontrol, by which a test in another process of this machine switches the faults. Off
    // unless switched on here (korvani-sunucu --deneme-denetimi); off, the path answers 404.
    void setControlPathEnabled(bool enabled);
    FaultSettings faults() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
