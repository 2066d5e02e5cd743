#pragma once

#include "appserver/storage/database.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Methods {

// Connections to the server's database for the HTTP layer's worker threads. A SQLite connection
// serves one thread at a time, so a handler borrows one for the length of its call and gives it
// back; the pool grows to the number of calls that ran at once, up to MaxConnections, and a call
// beyond that waits for one to come back. The write-ahead log lets the readers work beside a
// writer.
class ConnectionPool
{
public:
    // Each connection keeps its own page cache (2 MB) and statements. With one for each of the
    // 64 worker threads, 50 busy clients kept 50 caches half cold, filling them for minutes,
    // while the processor cores ran a few calls at a time anyway.
    static constexpr std::size_t MaxConnections = 16;

    // Opens the first connection, migrating the file to the current schema; throws Error when the
    // file cannot be used.
    explicit ConnectionPool(const QString &path);
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool &) = delete;
    ConnectionPool &operator=(const ConnectionPool &) = delete;

    class Lease
    {
    public:
        Lease(ConnectionPool &pool, std::unique_ptr<Storage::Database> database);
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        Storage::Database &database() { return *m_database; }

    private:
        ConnectionPool &m_pool;
        std::unique_ptr<Storage::Database> m_database;
    };

    Lease acquire();
    QString path() const { return m_path; }
    // Taken by every write transaction of the server (see WriteTransaction).
    std::mutex &writes() { return m_writes; }

private:
    std::unique_ptr<Storage::Database> open() const;
    static void prepareConnection(Storage::Database &database);
    void release(std::unique_ptr<Storage::Database> database);

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::size_t m_open = 0; // idle and lent out
    std::mutex m_writes;
    std::vector<std::unique_ptr<Storage::Database>> m_idle;
};

} // namespace Methods
