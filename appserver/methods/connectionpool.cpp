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
    m_open = 1;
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
    // 512 KiB instead of SQLite's 2 MB: up to MaxConnections caches copy the same hot pages of
    // the stock tables, which the system's file cache holds once anyway. With 2 MB each the soak's
    // memory kept growing for ten minutes as the caches filled; the processor time per call did
    // not get worse with the smaller ones.
    database.execute(u"PRAGMA cache_size = -512");
}

ConnectionPool::Lease ConnectionPool::acquire()
{
    {
        std::unique_lock lock(m_mutex);
        m_returned.wait(lock, [this] { return !m_idle.empty() || m_open < MaxConnections; });
        if (!m_idle.empty()) {
            std::unique_ptr<Storage::Database> database = std::move(m_idle.back());
            m_idle.pop_back();
            return Lease(*this, std::move(database));
        }
        ++m_open;
    }
    try {
        return Lease(*this, open());
    } catch (...) {
        std::lock_guard lock(m_mutex);
        --m_open;
        m_returned.notify_one();
        throw;
    }
}

void ConnectionPool::release(std::unique_ptr<Storage::Database> database)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(database));
    }
    m_returned.notify_one();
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
