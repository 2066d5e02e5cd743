#pragma once

#include "platform/remote/transport.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class DbxConnection;

// A name=value list with case-insensitive names, as connection parameters are written.
class ConnectionParams
{
public:
    QString Values(const QString &name) const;
    void SetValues(const QString &name, const QString &value);
    const QList<QPair<QString, QString>> &items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};

// The connection to the application server. Closed between operations: every operation opens
// it, creates a proxy on DBXConnection(), calls, and closes it again.
//
// Parameters in use: HostName, Port, DatasnapContext, CommunicationProtocol ("tcp/ip" means plain
// HTTP, "https" TLS), ConnectTimeout and CommunicationTimeout in milliseconds; the others are
// kept for completeness and do not change the wire.
class SqlConnection
{
public:
    using TransportFactory = std::function<std::unique_ptr<Transport>()>;

    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    QString ConnectionName() const { return m_connectionName; }
    QString DriverName() const { return m_driverName; }
    bool LoginPrompt() const { return m_loginPrompt; }
    ConnectionParams &Params() { return m_params; }
    const ConnectionParams &Params() const { return m_params; }

    // Throws Error when nothing answers at host and port within the connect time-out.
    void Open();
    void Close();
    bool Connected() const;

    // A new, closed connection with the same parameters and wire, owned by the caller.
    std::unique_ptr<SqlConnection> CloneConnection() const;

    // The command factory of the open connection; nullptr while closed.
    DbxConnection *DBXConnection() const;

    // Replaces the wire (the default is HTTP over libcurl). Takes effect at the next Open.
    void setTransportFactory(TransportFactory factory);

    TransportSettings transportSettings() const;

private:
    QString m_connectionName = QStringLiteral("DataSnapCONNECTION");
    QString m_driverName = QStringLiteral("DataSnap");
    bool m_loginPrompt = false;
    ConnectionParams m_params;
    TransportFactory m_transportFactory;
    std::unique_ptr<DbxConnection> m_dbx;
};

// Closes a connection when the scope ends, whatever the calls in between did. Declare it before
// the proxy that uses the connection, so the proxy goes first.
class ConnectionCloser
{
public:
    explicit ConnectionCloser(SqlConnection &connection)
        : m_connection(connection)
    {
    }
    ~ConnectionCloser() { m_connection.Close(); }
    ConnectionCloser(const ConnectionCloser &) = delete;
    ConnectionCloser &operator=(const ConnectionCloser &) = delete;

private:
    SqlConnection &m_connection;
};
