/*
 * Relays HTTP on loopback between a client and a server, with one thread for each client
 * connection. The constructor binds a listener on a free port and starts the acceptor thread;
 * Private::accept starts a pump running serve for every client it takes, and serve reads each
 * request whole with Reader, tallies it per method under the mutex, sends it over its own server
 * connection, waits for the whole answer and passes it back, or drops the client when that answer
 * is to be lost. Client and server sockets are kept in openSockets so the destructor can shut them
 * down and wake blocked pumps before joining them.
 */
#include "tests/support/wirerelay.h"

#include <QHash>
#include <QUrl>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int loopbackSocket()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("WireRelay: socket() failed");
    return fd;
}

sockaddr_in loopback(int port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Loops because send may take only part of the bytes; MSG_NOSIGNAL turns a write to a closed peer
// into a failure here instead of a SIGPIPE that would end the test process.
bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n
            = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// One HTTP message (request or answer) read whole: the head, then as many body bytes as
// Content-Length says, or up to the end of a chunked body, or up to the end of the connection.
// `complete` is false when the connection ended first; `bytes` then holds what came.
struct Message
{
    QByteArray bytes;
    bool complete = false;
};

class Reader
{
public:
    explicit Reader(int fd)
        : m_fd(fd)
    {
    }

    Message read()
    {
        Message m;
        qsizetype headEnd = -1;
        // If the connection ends before a full head has come, whatever was buffered is returned as
        // an incomplete message.
        while ((headEnd = m_buffer.indexOf("\r\n\r\n")) < 0) {
            if (!fill())
                return take(m, m_buffer.size());
        }
        const qsizetype bodyStart = headEnd + 4;
        const QByteArray head = m_buffer.left(headEnd).toLower();
        qsizetype end = -1;
        const qsizetype lengthAt = head.indexOf("\r\ncontent-length:");
        if (lengthAt >= 0) {
            // sizeof counts the terminating NUL, hence the -1; valueAt is just past the colon. For
            // "content-length: 12" the trimmed value gives 12, so end is bodyStart + 12.
            const qsizetype valueAt = lengthAt + qsizetype(sizeof("\r\ncontent-length:")) - 1;
            const qsizetype lineEnd = head.indexOf("\r\n", valueAt);
            end = bodyStart
                + head.mid(valueAt, lineEnd < 0 ? -1 : lineEnd - valueAt).trimmed().toLongLong();
        } else if (head.contains("\r\ntransfer-encoding: chunked")) {
            qsizetype last = -1;
            // The search starts two bytes back, at the head's last CRLF, so an empty chunked body
            // ("0\r\n\r\n" right after the head) is found too; the match is 7 bytes long, so last
            // + 7 is just past the final blank line.
            while ((last = m_buffer.indexOf("\r\n0\r\n\r\n", bodyStart - 2)) < 0) {
                if (!fill())
                    return take(m, m_buffer.size());
            }
            end = last + 7;
        } else if (head.startsWith("http/")) {
            while (fill()) { }
            return take(m, m_buffer.size(), true);
        } else {
            end = bodyStart; // a request without a body
        }
        // Bytes past end stay in m_buffer and start the next read, so a message sent right behind
        // this one is not lost.
        while (m_buffer.size() < end) {
            if (!fill())
                return take(m, m_buffer.size());
        }
        return take(m, end, true);
    }

private:
    bool fill()
    {
        // Blocks until data arrives; zero (peer closed) and errors both return false, which read
        // takes as the connection's end.
        char chunk[16384];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        m_buffer.append(chunk, n);
        return true;
    }

    Message take(Message &m, qsizetype n, bool complete = false)
    {
        m.bytes = m_buffer.left(n);
        // A message is complete only if it holds bytes, so a clean close with nothing buffered
        // ends the serve loop.
        m.complete = complete && !m.bytes.isEmpty();
        m_buffer.remove(0, n);
        return m;
    }

    int m_fd;
    QByteArray m_buffer;
};

// "POST /datasnap/rest/TServerMethods1/%22SiparisKaydet%22/?json=true HTTP/1.1" gives
// "SiparisKaydet"; any other request gives its path.
QString methodOf(const QByteArray &request)
{
    const qsizetype lineEnd = request.indexOf("\r\n");
    const QList<QByteArray> parts = request.left(lineEnd).split(' ');
    if (parts.size() < 2)
        return {};
    // Decoded first, so %22 in the path becomes the quote the method name is found between.
    const QString path = QUrl::fromPercentEncoding(parts[1]);
    const qsizetype open = path.indexOf(u'"');
    const qsizetype close = path.indexOf(u'"', open + 1);
    // Without a pair of quotes the whole decoded path is the key, so plain paths are counted per
    // path.
    return open >= 0 && close > open ? path.mid(open + 1, close - open - 1) : path;
}

// The body as it crossed the wire: still chunk-framed when the message was chunked.
QByteArray bodyOf(const QByteArray &message)
{
    const qsizetype headEnd = message.indexOf("\r\n\r\n");
    return headEnd < 0 ? QByteArray() : message.mid(headEnd + 4);
}

} // namespace

struct WireRelay::Private
{
    int serverPort = 0;
    int listener = -1;
    int port = 0;
    std::thread acceptor;
    std::atomic<bool> stopping { false };

    mutable std::mutex mutex;
    QHash<QString, int> calls;
    QHash<QString, int> toLose; // the call of that method whose answer is lost; 1 = the next
    QHash<QString, QByteArray> lastBodies;
    // Counts every accepted client connection; a new connection means the client reconnected.
    int connections = 0;
    // The client and server sockets still open; the destructor shuts each one down to wake its
    // pump.
    std::set<int> openSockets;
    // Only the acceptor adds to it, under the mutex; threads are joined only in the destructor,
    // after the acceptor has stopped.
    std::vector<std::thread> pumps;

    void accept();
    void serve(int client);
    int track(int fd)
    {
        std::lock_guard lock(mutex);
        openSockets.insert(fd);
        return fd;
    }
    void release(int fd)
    {
        // A server socket that was never opened stays -1, so releasing it does nothing.
        if (fd < 0)
            return;
        {
            std::lock_guard lock(mutex);
            openSockets.erase(fd);
        }
        ::close(fd);
    }
};

WireRelay::WireRelay(int serverPort)
    : d(std::make_unique<Private>())
{
    d->serverPort = serverPort;
    d->listener = loopbackSocket();
    // SO_REUSEADDR lets the bind succeed while ports from earlier relays linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(d->listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back into d->port.
    sockaddr_in a = loopback(0);
    if (::bind(d->listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || ::listen(d->listener, 64) != 0)
        throw std::runtime_error("WireRelay: cannot listen on loopback");
    socklen_t length = sizeof a;
    ::getsockname(d->listener, reinterpret_cast<sockaddr *>(&a), &length);
    d->port = ntohs(a.sin_port);
    // Started last, once the listener is bound and the port known; the thread reaches state
    // through this, which must outlive it, as the destructor ensures by joining.
    d->acceptor = std::thread([this] { d->accept(); });
}

WireRelay::~WireRelay()
{
    // stopping is set before the shutdown, so the accept4 failure the shutdown causes makes the
    // acceptor return instead of retrying.
    d->stopping = true;
    ::shutdown(d->listener, SHUT_RDWR);
    d->acceptor.join();
    ::close(d->listener);
    {
        // Wakes every pump from its blocking read; each closes its own sockets.
        std::lock_guard lock(d->mutex);
        for (int fd : d->openSockets)
            ::shutdown(fd, SHUT_RDWR);
    }
    // Joined after the lock is dropped, because each pump takes the mutex in release before it can
    // finish.
    for (std::thread &t : d->pumps)
        t.join();
}

int WireRelay::port() const
{
    return d->port;
}

void WireRelay::loseAnswer(const QString &method, int after)
{
    std::lock_guard lock(d->mutex);
    // Stored as a countdown: after = 0 stores 1, so the very next call is lost; after = 2 stores
    // 3, so the third call from now is lost.
    d->toLose[method] = after + 1;
}

int WireRelay::calls(const QString &method) const
{
    std::lock_guard lock(d->mutex);
    return d->calls.value(method);
}

int WireRelay::connections() const
{
    std::lock_guard lock(d->mutex);
    return d->connections;
}

QByteArray WireRelay::lastBody(const QString &method) const
{
    std::lock_guard lock(d->mutex);
    return d->lastBodies.value(method);
}

void WireRelay::Private::accept()
{
    for (;;) {
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            // A failed accept outside shutdown is retried.
            if (stopping)
                return;
            continue;
        }
        std::lock_guard lock(mutex);
        // Checked again under the lock, so a client accepted during shutdown gets no pump.
        if (stopping) {
            ::close(client);
            return;
        }
        ++connections;
        openSockets.insert(client);
        pumps.emplace_back([this, client] { serve(client); });
    }
}

void WireRelay::Private::serve(int client)
{
    // Disables Nagle's algorithm so small requests and answers are sent at once instead of waiting
    // to be coalesced.
    const int yes = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    int server = -1;
    Reader fromClient(client);
    std::unique_ptr<Reader> fromServer;
    while (!stopping) {
        const Message request = fromClient.read();
        // The client closed or sent a truncated request; both end this connection.
        if (!request.complete)
            break;
        const QString method = methodOf(request.bytes);
        bool lose = false;
        {
            std::lock_guard lock(mutex);
            // Counted and its body recorded before it is forwarded, so a call counts even if the
            // server cannot be reached.
            ++calls[method];
            lastBodies[method] = bodyOf(request.bytes);
            if (toLose.value(method) > 0)
                lose = --toLose[method] == 0;
        }
        // The server connection is opened at the first request and reused for the client's later
        // ones: one server connection per client connection.
        if (server < 0) {
            server = track(loopbackSocket());
            ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            const sockaddr_in a = loopback(serverPort);
            if (::connect(server, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0)
                break; // the client sees its connection close, as with the server itself gone
            fromServer = std::make_unique<Reader>(server);
        }
        if (!sendAll(server, request.bytes))
            break;
        // The whole answer is awaited, so the server has done its work when the client's
        // connection closes.
        const Message answer = fromServer->read();
        // A lost answer breaks only after the server has answered, so the work is done while the
        // client gets no byte of it; an incomplete answer is passed on and then the connection
        // ends.
        if (lose || !sendAll(client, answer.bytes) || !answer.complete)
            break;
    }
    // Server first, then client; each release removes the socket from openSockets before closing
    // it.
    release(server);
    release(client);
}
