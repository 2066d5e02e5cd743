#pragma once

#include <QByteArray>

#include <memory>

// An HTTP server on a free loopback port that answers every request with the reply it was
// given, whatever was asked: for feeding the client answers no real server would send.
class CannedServer
{
public:
    // How the body goes out after the headers.
    enum class Delivery {
        Whole, // all of it, with its Content-Length
        Chunked, // all of it in chunks, no length announced
        Cut, // the whole length is announced, half the body is sent, the connection dropped
        Stall, // the whole length is announced, half the body is sent, then nothing until the
               // server is destroyed
    };

    CannedServer();
    ~CannedServer();

    int port() const;
    void setReply(int status, QByteArray body, QByteArray contentType = "application/json");
    void setDelivery(Delivery delivery);
    // An extra header on every reply from now on ("Location" of a redirect).
    void setHeader(const QByteArray &name, const QByteArray &value);
    // Requests answered or being answered.
    int requests() const;
    // A header of the last request; empty when it had none of that name.
    QByteArray lastRequestHeader(const QByteArray &name) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
