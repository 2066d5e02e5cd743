#include "tests/support/cannedserver.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

struct CannedServer::Private
{
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    int status = 200;
    std::string body;
    std::string contentType;

    void answer(const httplib::Request &, httplib::Response &res)
    {
        std::lock_guard lock(mutex);
        res.status = status;
        res.set_content(body, contentType.c_str());
    }
};

CannedServer::CannedServer()
    : d(std::make_unique<Private>())
{
    d->http.Post(".*", [this](const httplib::Request &req, httplib::Response &res) { d->answer(req, res); });
    d->http.Get(".*", [this](const httplib::Request &req, httplib::Response &res) { d->answer(req, res); });
    d->port = d->http.bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->http.listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!d->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CannedServer::~CannedServer()
{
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
