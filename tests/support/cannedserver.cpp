/*
 * Runs a loopback HTTP server that answers every GET and POST with one reply set by the test. The
 * setters write the reply, headers and delivery under the shared mutex, and answer() reads them on
 * the server's thread for each request. The constructor binds and starts listening before it
 * returns. The destructor wakes stalled replies before it stops the server and joins its thread.
 */
#include "tests/support/cannedserver.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

struct CannedServer::Private
{
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests = 0;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    int status = 200;
    std::string body;
    std::string contentType;
    Delivery delivery = Delivery::Whole;
    std::map<std::string, std::string> headers;
    httplib::Headers lastRequestHeaders;

    void answer(const httplib::Request &req, httplib::Response &res)
    {
        // Counted outside the lock, so requests() reads the atomic without taking the mutex.
        ++requests;
        std::lock_guard lock(mutex);
        // Kept under the mutex for lastRequestHeader(), so it always reflects the most recently
        // answered request.
        lastRequestHeaders = req.headers;
        res.status = status;
        for (const auto &[name, value] : headers)
            res.set_header(name, value);
        switch (delivery) {
        case Delivery::Whole:
            res.set_content(body, contentType.c_str());
            break;
        case Delivery::Chunked:
            // The body is copied into the provider, so a later setReply does not change a reply
            // already going out. The provider gets the offset sent so far and writes at most 16
            // KiB a call: a 40 KiB body goes as 16, 16 and 8 KiB, then done() at offset 40960.
            res.set_chunked_content_provider(
                contentType, [body = body](size_t offset, httplib::DataSink &sink) {
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    return sink.write(body.data() + offset,
                                      std::min<size_t>(16 * 1024, body.size() - offset));
                });
            break;
        case Delivery::Cut:
        case Delivery::Stall:
            // The full length is announced, but only body.size() / 2 bytes are written: 10 of a
            // 21-byte body. Returning false then drops the connection. Stall first waits until the
            // destructor sets stopped; the wait releases the mutex, so setters and other requests
            // still go on.
            res.set_content_provider(body.size(), contentType,
                                     [this, body = body, stall = delivery == Delivery::Stall](
                                         size_t, size_t, httplib::DataSink &sink) {
                                         sink.write(body.data(), body.size() / 2);
                                         if (stall) {
                                             std::unique_lock wait(mutex);
                                             stopping.wait(wait, [this] { return stopped; });
                                         }
                                         return false; // drops the connection
                                     });
            break;
        }
    }
};

CannedServer::CannedServer()
    : d(std::make_unique<Private>())
{
    d->http.Post(
        ".*", [this](const httplib::Request &req, httplib::Response &res) { d->answer(req, res); });
    d->http.Get(
        ".*", [this](const httplib::Request &req, httplib::Response &res) { d->answer(req, res); });
    // Binding here, before the thread starts, means port() is known as soon as the constructor
    // returns.
    d->port = d->http.bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->http.listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!d->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CannedServer::~CannedServer()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopped = true;
    }
    d->stopping.notify_all();
    d->http.stop();
    d->thread.join();
}

int CannedServer::port() const
{
    return d->port;
}

void CannedServer::setReply(int status, QByteArray body, QByteArray contentType)
{
    std::lock_guard lock(d->mutex);
    d->status = status;
    d->body = body.toStdString();
    d->contentType = contentType.toStdString();
}

void CannedServer::setDelivery(Delivery delivery)
{
    std::lock_guard lock(d->mutex);
    d->delivery = delivery;
}

void CannedServer::setHeader(const QByteArray &name, const QByteArray &value)
{
    std::lock_guard lock(d->mutex);
    d->headers[name.toStdString()] = value.toStdString();
}

int CannedServer::requests() const
{
    return d->requests;
}

QByteArray CannedServer::lastRequestHeader(const QByteArray &name) const
{
    std::lock_guard lock(d->mutex);
    const auto found = d->lastRequestHeaders.find(name.toStdString());
    return found == d->lastRequestHeaders.end() ? QByteArray()
                                                : QByteArray::fromStdString(found->second);
}
