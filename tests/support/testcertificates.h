#pragma once

#include <QString>
#include <QTemporaryDir>

// A test certificate authority and server certificates, made with OpenSSL when the test runs and
// written as PEM files into a temporary folder of their own, so that the stand-in server can speak
// https and the client can trust the authority through its extra authority file.
class TestCertificates
{
public:
    struct Pair
    {
        QString certificate;
        QString key;
    };

    TestCertificates();

    // The authority's certificate: the file the client is told to trust.
    QString authorityFile() const { return m_authority; }
    // Signed by the authority, valid now, for 127.0.0.1 and localhost.
    const Pair &loopback() const { return m_loopback; }
    // Signed by the authority, valid now, for another host name only (baska.example).
    const Pair &otherHost() const { return m_otherHost; }
    // Signed by the authority for 127.0.0.1 and localhost, but expired yesterday.
    const Pair &expired() const { return m_expired; }
    // For 127.0.0.1 and localhost, valid now, signed by an authority the client does not know.
    const Pair &unknownAuthority() const { return m_unknownAuthority; }

private:
    QTemporaryDir m_dir;
    QString m_authority;
    Pair m_loopback;
    Pair m_otherHost;
    Pair m_expired;
    Pair m_unknownAuthority;
};
