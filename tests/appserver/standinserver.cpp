#include "tests/appserver/standinserver.h"

#include "appserver/demodata/demodata.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Built once per test program; each test copies it.
QString templateDatabase()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(u"template.db"_s);
        DemoData::Options options;
        options.stockCount = 500;
        DemoData::createDemoDatabase(file, options, false);
        return file;
    }();
    return path;
}

} // namespace

void StandInServer::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath(u"demo.db"_s);
    ASSERT_TRUE(QFile::copy(templateDatabase(), m_path));
    m_methods = std::make_unique<ServerMethods>(m_path);
    m_server = std::make_unique<AppServer>(m_methods->dispatcher());
    m_server->setWebHandler(m_methods->webHandler());
    m_server->start(u"127.0.0.1"_s, 0);
    m_db = std::make_unique<Storage::Database>(m_path);
    m_connection = connect();
    m_proxy = std::make_unique<TServerMethods1Client>(m_connection->DBXConnection());
}

void StandInServer::TearDown()
{
    m_proxy.reset();
    m_connection.reset();
    m_server.reset();
    m_methods.reset();
    m_db.reset();
}

std::unique_ptr<SqlConnection> StandInServer::connect() const
{
    auto connection = std::make_unique<SqlConnection>();
    connection->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    connection->Params().SetValues(u"Port"_s, QString::number(m_server->port()));
    connection->Open();
    return connection;
}

std::unique_ptr<TSonucBilgisi> StandInServer::session(const QString &computerId)
{
    const TSonucBilgisi *record = m_proxy->BuyukGetir(computerId);
    if (!record)
        return nullptr;
    return copyOf(*record);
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
    query.bind(":KEY", key);
    return query.step() ? query.columnInt64(0) : -1;
}

qint64 StandInServer::scalar(QStringView sql)
{
    Storage::Statement query = m_db->prepare(sql);
    return query.step() ? query.columnInt64(0) : -1;
}
