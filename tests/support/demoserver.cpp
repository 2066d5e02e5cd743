#include "tests/support/demoserver.h"

#include "server/proxim.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// The key uses only the two counts: 50 stocks and 10 customers give "50-10" and demo-50-10.db. The
// static mutex makes concurrent servers wait for a single build.
QString templateDatabase(const DemoData::Options &options)
{
    static std::mutex mutex;
    static QTemporaryDir dir;
    static QHash<QString, QString> built;
    const QString key = u"%1-%2"_s.arg(options.stockCount).arg(options.customerCount);
    std::lock_guard lock(mutex);
    if (const auto found = built.constFind(key); found != built.cend())
        return *found;
    const QString file = dir.filePath(u"demo-%1.db"_s.arg(key));
    DemoData::createDemoDatabase(file, options, false);
    built.insert(key, file);
    return file;
}

} // namespace

DemoData::Options demoWithStocks(int stocks)
{
    DemoData::Options options;
    options.stockCount = stocks;
    return options;
}

DemoServer::DemoServer(const DemoData::Options &options, Intercept intercept)
{
    EXPECT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath(u"demo.db"_s);
    // The copy is this server's alone, so what it stores never reaches another test.
    EXPECT_TRUE(QFile::copy(templateDatabase(options), m_path));
    m_methods = std::make_unique<ServerMethods>(m_path);
    AppServer::Dispatcher dispatch = m_methods->dispatcher();
    if (intercept) {
        // The original dispatcher is captured by value, so the intercept can pass the call on to
        // it.
        dispatch = [intercept = std::move(intercept), dispatch](MethodCall &call) {
            intercept(call, dispatch);
        };
    }
    m_server = std::make_unique<AppServer>(std::move(dispatch));
    m_server->setWebHandler(m_methods->webHandler());
    m_server->start(u"127.0.0.1"_s, 0);
}

DemoServer::~DemoServer() = default;

void DemoServer::start(int port)
{
    m_server->start(u"127.0.0.1"_s, port);
}

void DemoServer::pointAt(SqlConnection &connection) const
{
    connection.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    connection.Params().SetValues(u"Port"_s, QString::number(port()));
}

std::unique_ptr<SqlConnection> DemoServer::connect() const
{
    auto connection = std::make_unique<SqlConnection>();
    pointAt(*connection);
    connection->Open();
    return connection;
}

std::unique_ptr<TSonucBilgisi> DemoServer::session(const QString &computerId) const
{
    const std::unique_ptr<SqlConnection> connection = connect();
    TServerMethods1Client proxy(connection->DBXConnection());
    // Copied with Kopyala so the returned record outlives the proxy and the connection.
    const TSonucBilgisi *record = proxy.BuyukGetir(computerId);
    if (!record)
        return nullptr;
    auto copy = std::make_unique<TSonucBilgisi>();
    copy->Kopyala(*record);
    return copy;
}
