#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A relay on a free loopback port between the client and a server, for faults of the wire
// itself: it passes requests and answers through one exchange at a time, counts the remote calls
// per method as they cross, and can lose the answer to a call after the server has carried it
// out, closing the client's connection before any byte of the answer reaches it. Point the client
// at port() instead of the server's port.
class WireRelay
{
public:
    explicit WireRelay(int serverPort);
    ~WireRelay();
    WireRelay(const WireRelay &) = delete;
    WireRelay &operator=(const WireRelay &) = delete;

    int port() const;

    // After `after` more calls of `method` have passed, the next one reaches the server, which
    // carries it out, but its answer is lost: the client's connection is closed before any byte
    // of it.
    void loseAnswer(const QString &method, int after = 0);
    // Calls of `method` that crossed the relay so far.
    int calls(const QString &method) const;
    // Connections the client opened to the relay so far.
    int connections() const;
    // The body of the last call of `method`; empty when none crossed.
    QByteArray lastBody(const QString &method) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
