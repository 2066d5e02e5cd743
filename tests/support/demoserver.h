#pragma once

#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "platform/remote/sqlconnection.h"
#include "server/baglantiu.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class MethodCall;

// The stand-in server in-process, over HTTP on a free loopback port (its remote methods and its
// web pages), on a copy of a small demo database that is this server's alone, so that what one
// test stores never reaches another. The demo database of each size is built once per test
// program and copied.
class DemoServer
{
public:
    // Sees every call on the server's thread, with the server's own dispatcher: it answers the
    // call itself, or passes it on (and may look at or change the answer afterwards).
    using Intercept = std::function<void(MethodCall &call, const AppServer::Dispatcher &dispatch)>;

    explicit DemoServer(const DemoData::Options &options, Intercept intercept = {});
    ~DemoServer();

    int port() const { return m_server->port(); }
    // The database file, to open beside the server and read what a call stored.
    const QString &databasePath() const { return m_path; }
    Storage::Database database() const { return Storage::Database(m_path); }
    ServerMethods &methods() { return *m_methods; }
    // Stops listening, as a server that has gone away; start() listens again on `port`.
    void stop() { m_server->stop(); }
    void start(int port);
    // Serves https with `tls` from now on (restarts on the same port); an empty one, plain http.
    void setTls(const TlsSettings &tls)
    {
        m_server->stop();
        m_server->setTls(tls);
        m_server->start(QStringLiteral("127.0.0.1"), port());
    }
    // Faults the server shows from now on (slow, cut or broken answers, failing methods).
    void setFaults(const FaultSettings &faults) { m_server->setFaults(faults); }

    // Points `connection` at the server.
    void pointAt(SqlConnection &connection) const;
    // A new open client connection to the server.
    std::unique_ptr<SqlConnection> connect() const;
    // The session record the server gives a computer id, as the login keeps it; null for none.
    std::unique_ptr<TSonucBilgisi> session(const QString &computerId) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<ServerMethods> m_methods;
    std::unique_ptr<AppServer> m_server;
};

// The demo database with `stocks` stocks and the generator's other defaults.
DemoData::Options demoWithStocks(int stocks);
