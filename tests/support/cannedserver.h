#pragma once

#include <QByteArray>

#include <memory>

// An HTTP server on a free loopback port that answers every request with the reply it was
// given, whatever was asked: for feeding the client answers no real server would send.
class CannedServer
{
public:
    CannedServer();
    ~CannedServer();

    int port() const;
    void setReply(int status, QByteArray body, QByteArray contentType = "application/json");

private:
    struct Private;
    std::unique_ptr<Private> d;
};
