/*
 * Keeps connection parameters as a case-insensitive name=value list and turns them into a live
 * connection. The constructor seeds the defaults. Open closes any earlier connection, builds a
 * transport from the injected factory or libcurl, opens it with settings derived from the
 * parameters, and wraps it in a DbxConnection. Close drops that DbxConnection; Connected and
 * DBXConnection only report on it.
 */
#include "platform/remote/sqlconnection.h"

#include "platform/core/error.h"
#include "platform/remote/curltransport.h"
#include "platform/remote/dbxcommand.h"

using namespace Qt::StringLiterals;

QString ConnectionParams::Values(const QString &name) const
{
    // The first name matching in any case wins, so "hostname" finds "HostName"; a name not present
    // yields an empty string.
    for (const auto &[key, value] : m_items) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

void ConnectionParams::SetValues(const QString &name, const QString &value)
{
    // An existing name keeps its spelling and position and only its value changes; only a new name
    // is appended.
    for (auto &[key, stored] : m_items) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            stored = value;
            return;
        }
    }
    m_items.append({ name, value });
}

SqlConnection::SqlConnection()
{
    m_params.SetValues(u"DriverUnit"_s, u"Data.DBXDataSnap"_s);
    m_params.SetValues(u"DatasnapContext"_s, u"datasnap/"_s);
    m_params.SetValues(u"HostName"_s, u"localhost"_s);
    m_params.SetValues(u"Port"_s, u"9090"_s);
    m_params.SetValues(u"CommunicationProtocol"_s, u"tcp/ip"_s);
    m_params.SetValues(u"Filters"_s, u"{}"_s);
    m_params.SetValues(u"DSProxyPort"_s, u"8090"_s);
    m_params.SetValues(u"ConnectTimeout"_s, u"5000"_s);
    m_params.SetValues(u"CommunicationTimeout"_s, u"60000"_s);
}

SqlConnection::~SqlConnection() = default;

TransportSettings SqlConnection::transportSettings() const
{
    TransportSettings s;
    const QString protocol = m_params.Values(u"CommunicationProtocol"_s).toLower();
    // Only "https" in any case selects TLS; "tcp/ip" and every other protocol mean plain http.
    s.scheme = protocol == u"https" ? u"https"_s : u"http"_s;
    s.host = m_params.Values(u"HostName"_s);
    bool ok = false;
    s.port = m_params.Values(u"Port"_s).toInt(&ok);
    if (!ok)
        s.port = 0;
    // A missing, non-numeric, zero or negative time-out keeps the struct's default: ConnectTimeout
    // "abc" leaves 5000 ms.
    const auto millis = [this](const QString &name, int fallback) {
        bool valid = false;
        const int value = m_params.Values(name).toInt(&valid);
        return valid && value > 0 ? value : fallback;
    };
    s.connectTimeoutMs = millis(u"ConnectTimeout"_s, s.connectTimeoutMs);
    s.callTimeoutMs = millis(u"CommunicationTimeout"_s, s.callTimeoutMs);
    return s;
}

void SqlConnection::Open()
{
    // If transport->open throws, the connection stays closed, since the old DbxConnection is
    // already gone.
    Close();
    std::unique_ptr<Transport> transport
        = m_transportFactory ? m_transportFactory() : std::make_unique<CurlTransport>();
    transport->open(transportSettings());
    QString context = m_params.Values(u"DatasnapContext"_s);
    // An empty context becomes "datasnap/", and "ds" becomes "ds/".
    if (context.isEmpty())
        context = u"datasnap/"_s;
    if (!context.endsWith(u'/'))
        context += u'/';
    m_dbx = std::make_unique<DbxConnection>(std::move(transport), context);
}

void SqlConnection::Close()
{
    m_dbx.reset();
}

bool SqlConnection::Connected() const
{
    return m_dbx != nullptr;
}

std::unique_ptr<SqlConnection> SqlConnection::CloneConnection() const
{
    auto clone = std::make_unique<SqlConnection>();
    clone->m_connectionName = m_connectionName;
    clone->m_driverName = m_driverName;
    clone->m_loginPrompt = m_loginPrompt;
    clone->m_params = m_params;
    clone->m_transportFactory = m_transportFactory;
    return clone;
}

DbxConnection *SqlConnection::DBXConnection() const
{
    return m_dbx.get();
}

void SqlConnection::setTransportFactory(TransportFactory factory)
{
    m_transportFactory = std::move(factory);
}
