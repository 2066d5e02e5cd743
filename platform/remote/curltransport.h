#pragma once

#include "platform/remote/transport.h"

#include <memory>

// HTTP/1.1 over libcurl: one easy handle per open connection, so that the calls of one
// connection reuse its keep-alive TCP connection. A handle is used by one thread at a time,
// which the connection's ownership rules already guarantee.
class CurlTransport final : public Transport
{
public:
    CurlTransport();
    ~CurlTransport() override;

    void open(const TransportSettings &settings) override;
    void close() override;
    bool isOpen() const override;
    TransportReply post(const QByteArray &path, const QByteArray &body,
                        const QList<QPair<QByteArray, QByteArray>> &headers,
                        Resend resend) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
