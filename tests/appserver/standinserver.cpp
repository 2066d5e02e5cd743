/*
 * SetUp starts a demo server over 500 stocks, opens the test's own Database on its file, then a
 * client connection and a proxy built on that connection. scalar reads the first column of the
 * first row, or gives -1 when there is none.
 */
#include "tests/appserver/standinserver.h"

using namespace Qt::StringLiterals;

void StandInServer::SetUp()
{
    m_server = std::make_unique<DemoServer>(demoWithStocks(500));
    m_db = std::make_unique<Storage::Database>(m_server->databasePath());
    m_connection = connect();
    m_proxy = std::make_unique<TServerMethods1Client>(m_connection->DBXConnection());
}

void StandInServer::TearDown()
{
    // Torn down in reverse order of dependence: the proxy uses the connection's DBXConnection, and
    // the connection talks to the server.
    m_proxy.reset();
    m_connection.reset();
    m_server.reset();
    m_db.reset();
}

std::unique_ptr<TSonucBilgisi> StandInServer::session(const QString &computerId)
{
    return m_server->session(computerId);
}

std::unique_ptr<TSonucBilgisi> copyOf(const TSonucBilgisi &record)
{
    auto result = std::make_unique<TSonucBilgisi>();
    result->Kopyala(record);
    return result;
}

qint64 StandInServer::scalar(QStringView sql, qint64 key)
{
    Storage::Statement query = m_db->prepare(sql);
    // :KEY is bound by name, so the SQL text must contain it.
    query.bind(":KEY", key);
    return query.step() ? query.columnInt64(0) : -1;
}

qint64 StandInServer::scalar(QStringView sql)
{
    Storage::Statement query = m_db->prepare(sql);
    return query.step() ? query.columnInt64(0) : -1;
}
