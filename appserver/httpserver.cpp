/*
 * Serves the remote-method protocol over cpp-httplib, plain or over TLS. A POST or GET under the
 * method path is turned into a MethodCall, handed to the dispatcher, and answered as JSON or raw
 * bytes. Any other GET goes to the optional web handler. Request threads and the setters share the
 * FaultSettings behind faultsMutex; each request copies them once and reads that copy. start()
 * binds and runs the accept loop on its own thread, stop() halts and joins it and wakes wait(),
 * and switching refuseConnections stops or restarts the listener on the same port.
 */
#include "appserver/httpserver.h"

#include "platform/core/error.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QUrl>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The charset keeps cpp-httplib from compressing answers: with "br" in Accept-Encoding (libcurl
// offers it) it brotli-encodes every plain "application/json" body at the highest quality, which
// costs far more time than the call itself. Answers go to a local client or a LAN.
constexpr char jsonType[] = "application/json; charset=utf-8";
const std::string basePath = "/datasnap/rest/TServerMethods1/";
// Sizes the pool that configure installs, so at most this many keep-alive clients are served at
// the same time.
constexpr std::size_t WorkerThreads = 64;

// Builds a compact one-key object, {"error":"<message>"}, the body of every error answer in this
// file.
std::string errorBody(const QString &message)
{
    QJsonObject o;
    o.insert(u"error"_s, message);
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

bool isLoopback(const std::string &address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address == "::ffff:127.0.0.1";
}

const std::string controlPath = "/kontrol";

// Works in long long before narrowing, so a huge value from strtoll cannot overflow the int: -5
// gives 0, 500000 gives MaxDelayMs (120000).
int clampedDelay(long long ms)
{
    return int(std::clamp<long long>(ms, 0, AppServer::MaxDelayMs));
}

// With no certificate file set the server speaks plain http; otherwise it needs an OpenSSL build,
// and a build without it throws instead of silently falling back to http.
std::unique_ptr<httplib::Server> makeServer(const TlsSettings &tls)
{
    if (!tls.enabled())
        return std::make_unique<httplib::Server>();
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    // Turns the paths into the local 8-bit file-name encoding that the C-string constructor below
    // takes.
    const QByteArray certificate = QFile::encodeName(tls.certificateFile);
    const QByteArray key = QFile::encodeName(tls.keyFile);
    auto server = std::make_unique<httplib::SSLServer>(certificate.constData(), key.constData());
    // is_valid() is false when the certificate or key cannot be loaded, and that surfaces as an
    // Error from start().
    if (!server->is_valid())
        throw Error(u"Sertifika (%1) ya da anahtarı (%2) okunamadı veya birbirine uymuyor"_s.arg(
            tls.certificateFile, tls.keyFile));
    return server;
#else
    throw Error(u"Bu derlemede https yok (sunucu OpenSSL olmadan derlendi)"_s);
#endif
}

} // namespace

// Holds everything the request handlers touch. The handlers run on pool threads, so fields read
// there are atomic or guarded by faultsMutex.
struct AppServer::Private
{
    Dispatcher dispatcher;
    WebHandler webHandler;

    // A new server is made on each listen; halt() destroys it only after its thread has been
    // joined.
    std::unique_ptr<httplib::Server> http;
    TlsSettings tls;
    std::thread thread;
    std::string address = "127.0.0.1";
    // Atomic because port() may be read from other threads while listen() stores the bound port.
    std::atomic<int> port { 0 };

    mutable std::mutex faultsMutex;
    FaultSettings faults;
    // Counter for session ids handed out to calls that arrive without one; atomic because many
    // workers take numbers at once.
    std::atomic<quint64> nextSession { 1 };
    // Checked by the control handler on each request, so switching it takes effect without a
    // restart.
    std::atomic<bool> controlPathEnabled { false };

    std::mutex stopMutex;
    std::condition_variable stopped;
    // Guarded by stopMutex together with the condition variable, so that wait() cannot miss the
    // change made by stop().
    bool running = false;

    // Returns a copy, so the caller can use the settings after the lock is released while the
    // setters replace them.
    FaultSettings currentFaults() const
    {
        std::lock_guard lock(faultsMutex);
        return faults;
    }

    void listen(int wantedPort);
    void halt();
    void servePost(const std::string &body, const httplib::Request &req, httplib::Response &res);
    void serveCall(const QString &name, const QJsonArray &inputs, bool json,
                   const httplib::Request &req, httplib::Response &res);
    void configure(httplib::Server &server);
};

void AppServer::Private::configure(httplib::Server &server)
{
    // A keep-alive connection holds a worker thread for as long as it stays open, so the pool
    // needs a thread for every client that keeps one open at the same time. With cpp-httplib's
    // default of 8 the ninth client waited until another closed its connection.
    server.new_task_queue = [] {
        return new httplib::ThreadPool(WorkerThreads);
    };
    // A body whose length is announced above the limit is skipped unread (status 413 until the
    // handler below answers); a chunked one is cut off by the handler itself.
    server.set_payload_max_length(MaxRequestBody);
    // Allows up to 1000 requests on one kept-alive connection before the server closes it.
    server.set_keep_alive_max_count(1000);
    server.set_tcp_nodelay(true); // headers and body go out in separate writes

    // Runs before routing on the worker thread. Returning Unhandled lets the request go on to its
    // normal handler after the sleep.
    server.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &) {
        // The switch itself is never slowed, so that a test can always take a delay back.
        if (req.path == controlPath)
            return httplib::Server::HandlerResponse::Unhandled;
        // Read again for every request, so a new delay applies to the next call; the sleep holds
        // one of the pool's workers for its whole length.
        const int delay = currentFaults().delayMs;
        if (delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // The method name sits in double quotes and may hold no quote or slash, with an optional
    // trailing slash: /datasnap/rest/TServerMethods1/"Foo"/ gives matches[1] = Foo.
    const std::string callPath = R"re(/datasnap/rest/TServerMethods1/"([^"/]+)"/?)re";
    server.Post(callPath,
                [this](const httplib::Request &req, httplib::Response &res,
                       const httplib::ContentReader &content) {
                    std::string body;
                    bool tooLarge = false;
                    // The reader yields false when the callback stops it or the body cannot be
                    // read; tooLarge tells the two cases apart.
                    const bool read = content([&](const char *data, size_t length) {
                        if (body.size() + length > MaxRequestBody) {
                            tooLarge = true;
                            return false;
                        }
                        body.append(data, length);
                        return true;
                    });
                    // A body announced too large and one that grows too large while being read get
                    // the same 500 with a JSON message naming the method and the limit in MiB (8).
                    if (tooLarge || res.status == 413) {
                        res.status = 500;
                        // What is left of a chunked body would be read as the next request.
                        if (tooLarge)
                            res.set_header("Connection", "close");
                        res.set_content(
                            errorBody(u"%1: istek gövdesi %2 MiB sınırını aşıyor; istek işlenmedi"_s
                                          .arg(QString::fromStdString(req.matches[1]))
                                          .arg(MaxRequestBody / (1024 * 1024))),
                            jsonType);
                        return;
                    }
                    // Any other read failure gets a bare 400 with no body.
                    if (!read) {
                        res.status = 400;
                        return;
                    }
                    servePost(body, req, res);
                });
    // A call without a body at all never reaches the reader above.
    server.Post(callPath, [this](const httplib::Request &req, httplib::Response &res) {
        servePost(req.body, req, res);
    });

    // Here the name is unquoted and the rest of the path is the arguments:
    // /datasnap/rest/TServerMethods1/Foo/1/abc gives matches[1] = Foo and matches[2] = "/1/abc".
    server.Get(R"re(/datasnap/rest/TServerMethods1/([^/"]+)(/.*)?)re",
               [this](const httplib::Request &req, httplib::Response &res) {
                   const QString name = QString::fromStdString(req.matches[1]);
                   // An unknown name gets empty inputs here and is answered 501 by serveCall.
                   const MethodInfo *method = findMethod(name);
                   const QJsonArray inputs = method
                       ? pathInputs(*method, QString::fromStdString(req.matches[2]))
                       : QJsonArray();
                   // The query parameter json=true makes even a stream-only method answer in JSON.
                   serveCall(name, inputs, req.get_param_value("json") == "true", req, res);
               });

    // Faults can also be switched by a test in another process, from this machine only, and only
    // on a server started for tests: anyone else on the machine could otherwise break it.
    server.Post(controlPath, [this](const httplib::Request &req, httplib::Response &res) {
        if (!controlPathEnabled) {
            res.status = 404;
            return;
        }
        if (!isLoopback(req.remote_addr)) {
            res.status = 403;
            return;
        }
        // Held across all the updates, so a request copying the faults sees either none of this
        // request's changes or all of them.
        std::lock_guard lock(faultsMutex);
        // strtoll with no end pointer reads a non-numeric value as 0 (no delay), and clampedDelay
        // bounds the rest. Only the four fault fields named here can be set; cutMethods is not
        // reachable this way.
        if (req.has_param("gecikme"))
            faults.delayMs
                = clampedDelay(std::strtoll(req.get_param_value("gecikme").c_str(), nullptr, 10));
        if (req.has_param("kes"))
            faults.cutResponses = req.get_param_value("kes") == "1";
        if (req.has_param("bozuk"))
            faults.malformedJson = req.get_param_value("bozuk") == "1";
        // The list replaces the old set rather than adding to it. "a, b" gives {a, b}, and an
        // empty value clears the set.
        if (req.has_param("hata")) {
            faults.failingMethods.clear();
            const QString list = QString::fromStdString(req.get_param_value("hata"));
            for (const QString &m : list.split(u',', Qt::SkipEmptyParts))
                faults.failingMethods.insert(m.trimmed());
        }
        // An empty JSON object confirms the change.
        res.set_content("{}", jsonType);
    });

    // Registered after the method routes; cpp-httplib tries routes in the order they were added,
    // so the method paths are matched first.
    server.Get(R"(/(.*))", [this](const httplib::Request &req, httplib::Response &res) {
        // A query key given more than once keeps a single value here, because QMap::insert
        // replaces an existing key.
        QMap<QString, QString> query;
        for (const auto &[key, value] : req.params)
            query.insert(QString::fromStdString(key), QString::fromStdString(value));
        QByteArray body;
        QByteArray contentType;
        if (webHandler
            && webHandler(QString::fromStdString(req.matches[1]), query, body, contentType)) {
            res.set_content(body.toStdString(), contentType.toStdString());
            return;
        }
        // Also the answer when no web handler is set.
        res.status = 404;
    });
}

void AppServer::Private::servePost(const std::string &body, const httplib::Request &req,
                                   httplib::Response &res)
{
    // Both POST routes share the quoted-name pattern, so the first capture is the method name.
    const QString name = QString::fromStdString(req.matches[1]);
    QJsonArray inputs;
    // A body that is not {"_parameters":[...]} ends here with 500 before the method is looked up.
    try {
        inputs = requestInputs(name, QByteArray::fromStdString(body));
    } catch (const Error &e) {
        res.status = 500;
        res.set_content(errorBody(e.message()), jsonType);
        return;
    }
    serveCall(name, inputs, req.get_param_value("json") == "true", req, res);
}

void AppServer::Private::serveCall(const QString &name, const QJsonArray &inputs, bool json,
                                   const httplib::Request &req, httplib::Response &res)
{
    std::string session = req.get_header_value("Pragma");
    const auto pos = session.find("dssession=");
    // A client that sent no dssession gets a fresh number. Every answer after this point, errors
    // included, carries it, and the first one issued is 1.
    if (pos == std::string::npos) {
        res.set_header("Pragma",
                       "dssession=" + std::to_string(nextSession++) + ",dssessionexpires=1200000");
    }

    // An unknown method is answered 501.
    const MethodInfo *method = findMethod(name);
    if (!method) {
        res.status = 501;
        res.set_content(errorBody(u"TServerMethods1.%1 diye bir yöntem yok"_s.arg(name)), jsonType);
        return;
    }

    // One copy is used for the whole call, so a fault change during dispatch cannot mix old and
    // new settings within one answer.
    const FaultSettings f = currentFaults();
    if (f.failingMethods.contains(name)) {
        res.status = 500;
        res.set_content(errorBody(u"%1 bilerek hata verdi"_s.arg(name)), jsonType);
        return;
    }

    QByteArray body;
    const char *contentType = jsonType;
    try {
        // The constructor checks the inputs against the declared parameters and throws Error,
        // which is answered as 500 below.
        MethodCall call(*method, inputs);
        dispatcher(call);
        // Raw bytes are sent only when the method has a stream result and no out parameters, and
        // the client did not ask for JSON.
        if (!json && call.hasOnlyStreamOutput()) {
            body = call.streamResult();
            contentType = "application/octet-stream";
        } else {
            body = call.answer();
        }
    } catch (const Error &e) {
        res.status = 500;
        res.set_content(errorBody(e.message()), jsonType);
        return;
    } catch (const std::exception &e) {
        res.status = 500;
        res.set_content(errorBody(QString::fromUtf8(e.what())), jsonType);
        return;
    }

    // Keeps the first half of the real answer behind a fixed opening: a 10-byte body becomes the
    // prefix plus 5 bytes, with nothing closed.
    if (f.malformedJson)
        body = "{\"result\":[{\"type\":" + body.left(body.size() / 2);
    if (f.cutResponses || f.cutMethods.contains(name)) {
        // Promise the whole body, send half of it, then drop the connection.
        auto shared = std::make_shared<QByteArray>(std::move(body));
        // For a 100-byte body the provider is first called at offset 0 and writes bytes 0–49. At
        // offset 50 it writes nothing and returns false, which makes cpp-httplib abort the
        // response after Content-Length 100 was announced.
        res.set_content_provider(size_t(shared->size()), contentType,
                                 [shared](size_t offset, size_t, httplib::DataSink &sink) {
                                     const size_t half = size_t(shared->size()) / 2;
                                     if (offset < half)
                                         sink.write(shared->constData() + offset, half - offset);
                                     return offset < half;
                                 });
        return;
    }
    res.set_content(body.constData(), size_t(body.size()), contentType);
}

void AppServer::Private::listen(int wantedPort)
{
    // A fresh server is built and configured on every listen, so TLS settings and a restart after
    // refuseConnections both start from a clean state.
    http = makeServer(tls);
    configure(*http);
    // Port 0 asks the system for a free port; bind_to_any_port gives back the port it got, or a
    // value of 0 or less on failure.
    if (wantedPort == 0) {
        const int bound = http->bind_to_any_port(address);
        if (bound <= 0)
            throw Error(
                u"%1 adresinde boş bir kapı bulunamadı"_s.arg(QString::fromStdString(address)));
        // The bound port is kept, so a later listen(d->port) after refuseConnections binds the
        // same port again.
        port = bound;
    } else {
        if (!http->bind_to_port(address, wantedPort))
            throw Error(u"%1:%2 dinlenemiyor (kapı kullanımda olabilir)"_s
                            .arg(QString::fromStdString(address))
                            .arg(wantedPort));
        port = wantedPort;
    }
    // The thread gets a raw pointer; the server object must outlive it, and halt() joins the
    // thread before resetting http.
    httplib::Server *server = http.get();
    // Shared with the thread so that the flag is still alive if listen_after_bind returns early.
    // In that case the wait loop below still ends.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    thread = std::thread([server, finished] {
        server->listen_after_bind();
        *finished = true;
    });
    // stop() does nothing until the accept loop runs, so a server stopped right after starting
    // would otherwise listen forever.
    while (!server->is_running() && !*finished)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// stop() ends the accept loop, join() waits for the thread to leave listen_after_bind, and only
// then is the server freed. Reversing the order would free it while in use.
void AppServer::Private::halt()
{
    if (http)
        http->stop();
    if (thread.joinable())
        thread.join();
    // Safe to call twice: with no server and no thread every step does nothing.
    http.reset();
}

AppServer::AppServer(Dispatcher dispatcher)
    : d(std::make_unique<Private>())
{
    d->dispatcher = std::move(dispatcher);
}

AppServer::~AppServer()
{
    stop();
}

void AppServer::start(const QString &address, int port)
{
    // Starting again first stops any server that is already running.
    stop();
    d->address = address.toStdString();
    d->listen(port);
    // Set only after listen() succeeded; if it throws, running stays false and wait() would not
    // block.
    std::lock_guard lock(d->stopMutex);
    d->running = true;
}

void AppServer::stop()
{
    d->halt();
    // The server is halted before running is cleared, so wait() returns only once the serving
    // thread has been joined.
    std::lock_guard lock(d->stopMutex);
    d->running = false;
    d->stopped.notify_all();
}

void AppServer::wait()
{
    std::unique_lock lock(d->stopMutex);
    // Returns at once when the server is not running, including when it was never started.
    d->stopped.wait(lock, [this] { return !d->running; });
}

int AppServer::port() const
{
    return d->port;
}

QString AppServer::address() const
{
    return QString::fromStdString(d->address);
}

void AppServer::setTls(const TlsSettings &tls)
{
    d->tls = tls;
}

void AppServer::setWebHandler(WebHandler handler)
{
    d->webHandler = std::move(handler);
}

void AppServer::setFaults(const FaultSettings &faults)
{
    bool refuseChanged = false;
    {
        std::lock_guard lock(d->faultsMutex);
        // Compared under the lock, so only a change of this flag starts or stops the listener;
        // setting the same value again does nothing.
        refuseChanged = d->faults.refuseConnections != faults.refuseConnections;
        d->faults = faults;
        // A delay of -1 is stored as 0 and 200000 as 120000, the same bounds as the control path.
        d->faults.delayMs = clampedDelay(faults.delayMs);
    }
    // The lock has been released by now: halt() waits for the serving thread, whose request
    // handlers take faultsMutex.
    if (!refuseChanged)
        return;
    // Turning refusal off listens again on the stored port, so clients reconnect to the address
    // they already used.
    if (faults.refuseConnections)
        d->halt(); // nothing listens: connection attempts are refused
    else
        d->listen(d->port);
}

void AppServer::setControlPathEnabled(bool enabled)
{
    d->controlPathEnabled = enabled;
}

FaultSettings AppServer::faults() const
{
    return d->currentFaults();
}
