#include "appserver/methods/connectionpool.h"

#include "appserver/methods/querytable.h"
#include "appserver/storage/schema.h"

namespace Methods {

ConnectionPool::ConnectionPool(const QString &path)
    : m_path(path)
{
    auto first = std::make_unique<Storage::Database>(Storage::openStore(path));
    prepareConnection(*first);
    m_idle.push_back(std::move(first));
}

ConnectionPool::~ConnectionPool() = default;

std::unique_ptr<Storage::Database> ConnectionPool::open() const
{
    auto database = std::make_unique<Storage::Database>(m_path);
    prepareConnection(*database);
    return database;
}

void ConnectionPool::prepareConnection(Storage::Database &database)
{
    installSqlFunctions(database);
}

ConnectionPool::Lease ConnectionPool::acquire()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            std::unique_ptr<Storage::Database> database = std::move(m_idle.back());
            m_idle.pop_back();
            return Lease(*this, std::move(database));
        }
    }
    return Lease(*this, open());
}

void ConnectionPool::release(std::unique_ptr<Storage::Database> database)
{
    std::lock_guard lock(m_mutex);
    m_idle.push_back(std::move(database));
}

ConnectionPool::Lease::Lease(ConnectionPool &pool, std::unique_ptr<Storage::Database> database)
    : m_pool(pool)
    , m_database(std::move(database))
{
}

ConnectionPool::Lease::~Lease()
{
    if (m_database)
        m_pool.release(std::move(m_database));
}

} // namespace Methods
