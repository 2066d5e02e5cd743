/*
 * A thin SQLite wrapper. Database owns one connection opened without SQLite's own mutex, so a
 * connection and its statements must be used from one thread at a time. Statement prepares exactly
 * one SQL statement, binds values by position, steps through rows and reads typed columns, turning
 * each failed call into an Error that quotes the statement text. Prepared statements are reused
 * through a per-connection StatementCache: Statement takes an idle one by its text, and on
 * destruction resets it and gives it back, or finalizes it when the cache is gone. Transaction
 * pairs BEGIN IMMEDIATE with COMMIT and rolls back on destruction. migrate applies numbered schema
 * scripts and records progress in user_version.
 */
#include "appserver/storage/database.h"

#include "platform/core/error.h"

#include <QHash>

#include <sqlite3.h>

#include <limits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace Storage {

namespace {

// A writer holds the file for at most the length of one request; waiting this long covers it.
constexpr int BusyTimeoutMs = 5000;

// A null handle means SQLite could not allocate a connection at all, so there is no message to
// read from it.
QString sqliteMessage(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
}

// Collapses whitespace and cuts at 117 characters plus "...", keeping quoted SQL in messages to
// 120 characters.
QString shortened(QStringView sql)
{
    const QString flat = sql.toString().simplified();
    return flat.size() > 120 ? flat.left(117) + u"..."_s : flat;
}

} // namespace

// Idle prepared statements of one connection by their text. Texts put together at run time
// (a word list, a column list) could be many, so only the first MaxTexts are kept.
class StatementCache
{
public:
    // Counts distinct texts; each text may hold any number of idle copies.
    static constexpr qsizetype MaxTexts = 128;

    StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;
    ~StatementCache() { clear(); }

    // Returns the most recently given idle statement for exactly this text, or null so that the
    // caller prepares a fresh one. The caller owns it until it calls give.
    sqlite3_stmt *take(const QByteArray &sql)
    {
        const auto it = m_idle.find(sql);
        if (it == m_idle.end() || it->empty())
            return nullptr;
        sqlite3_stmt *stmt = it->back();
        it->pop_back();
        return stmt;
    }

    // Resets and unbinds before pooling, so the next taker starts with no row and no bindings. The
    // key is the statement's stored text, which matches the key take looks up. Once MaxTexts texts
    // are held, a statement with a new text is finalized; texts already held keep growing their
    // lists.
    void give(sqlite3_stmt *stmt)
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        const QByteArray sql(sqlite3_sql(stmt));
        auto it = m_idle.find(sql);
        if (it == m_idle.end()) {
            if (m_idle.size() >= MaxTexts) {
                sqlite3_finalize(stmt);
                return;
            }
            it = m_idle.insert(sql, {});
        }
        it->push_back(stmt);
    }

    // Finalizes only idle statements. Statements currently held by a Statement are not in the map
    // and are left to their owner.
    void clear()
    {
        for (const std::vector<sqlite3_stmt *> &statements : std::as_const(m_idle)) {
            for (sqlite3_stmt *stmt : statements)
                sqlite3_finalize(stmt);
        }
        m_idle.clear();
    }

private:
    // Keeps a list per text, so several Statements with the same text can be open at once, each
    // with its own sqlite3_stmt.
    QHash<QByteArray, std::vector<sqlite3_stmt *>> m_idle;
};

// Tries the cache first, and only a miss prepares with SQLITE_PREPARE_PERSISTENT. Throws on a
// closed database, a prepare error, a text with no statement, or a text with trailing extra
// statements.
Statement::Statement(const Database &database, QStringView sql)
    : m_db(database.handle())
{
    if (!m_db)
        throw Error(u"cannot prepare a statement on a closed database"_s);
    const QByteArray utf8 = sql.toUtf8();
    // The cache is reached only through lock() in release, so a Statement that outlives its
    // Database finalizes its statement instead of pooling it.
    m_cache = database.m_cache;
    if ((m_stmt = database.m_cache->take(utf8)))
        return;
    const char *tail = nullptr;
    const int result = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()),
                                          SQLITE_PREPARE_PERSISTENT, &m_stmt, &tail);
    if (result != SQLITE_OK) {
        throw Error(u"cannot prepare \"%1\": %2"_s.arg(shortened(sql), sqliteMessage(m_db)));
    }
    // Preparation succeeds with a null statement when the text holds only whitespace or comments.
    if (!m_stmt)
        throw Error(u"no statement in \"%1\""_s.arg(shortened(sql)));
    // A second statement in the text would be silently ignored: refuse it instead.
    if (tail && QByteArrayView(tail).trimmed().size() > 0) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw Error(u"more than one statement in \"%1\""_s.arg(shortened(sql)));
    }
}

Statement::~Statement()
{
    release();
}

// Returns the statement to the cache if the cache still exists, otherwise finalizes it. Nulling
// m_stmt makes a second call do nothing.
void Statement::release() noexcept
{
    if (!m_stmt)
        return;
    if (const std::shared_ptr<StatementCache> cache = m_cache.lock())
        cache->give(m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

// The moved-from Statement is left holding nothing, so its destructor does nothing.
Statement::Statement(Statement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_cache(std::move(other.m_cache))
    , m_hasRow(std::exchange(other.m_hasRow, false))
{
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        // The target's own statement goes back to its cache before it takes over the other's.
        release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cache = std::move(other.m_cache);
        m_hasRow = std::exchange(other.m_hasRow, false);
    }
    return *this;
}

// The message quotes the statement's text and the connection's last SQLite error.
void Statement::check(int result, const char *what) const
{
    if (result != SQLITE_OK) {
        throw Error(u"%1 failed in \"%2\": %3"_s.arg(
            QString::fromLatin1(what), QString::fromUtf8(sqlite3_sql(m_stmt)).simplified(),
            sqliteMessage(m_db)));
    }
}

Statement &Statement::bind(int position, int value)
{
    check(sqlite3_bind_int(m_stmt, position, value), "binding");
    return *this;
}

Statement &Statement::bind(int position, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, position, value), "binding");
    return *this;
}

Statement &Statement::bind(int position, double value)
{
    check(sqlite3_bind_double(m_stmt, position, value), "binding");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed on
// return.
Statement &Statement::bind(int position, QStringView value)
{
    const QByteArray utf8 = value.toUtf8();
    check(sqlite3_bind_text64(m_stmt, position, utf8.constData(), sqlite3_uint64(utf8.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8),
          "binding");
    return *this;
}

Statement &Statement::bind(int position, const QByteArray &blob)
{
    // An empty QByteArray may have no data pointer, which SQLite would store as NULL.
    static const char empty = 0;
    const char *data = blob.isEmpty() ? &empty : blob.constData();
    check(
        sqlite3_bind_blob64(m_stmt, position, data, sqlite3_uint64(blob.size()), SQLITE_TRANSIENT),
        "binding");
    return *this;
}

Statement &Statement::bindNull(int position)
{
    check(sqlite3_bind_null(m_stmt, position), "binding");
    return *this;
}

// SQLite returns 0 for an unknown name, and that becomes an Error. The name includes its prefix
// character, as in ":id".
int Statement::parameterPosition(const char *name) const
{
    const int position = sqlite3_bind_parameter_index(m_stmt, name);
    if (position == 0) {
        throw Error(u"no parameter %1 in \"%2\""_s.arg(
            QString::fromUtf8(name), QString::fromUtf8(sqlite3_sql(m_stmt)).simplified()));
    }
    return position;
}

// Returns true for each row and false once the statement is done. On an error the message is read
// first, then the statement is reset so it can be reused, then the Error is thrown.
bool Statement::step()
{
    const int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW) {
        m_hasRow = true;
        return true;
    }
    m_hasRow = false;
    if (result == SQLITE_DONE)
        return false;
    const QString message = sqliteMessage(m_db);
    sqlite3_reset(m_stmt);
    throw Error(u"executing \"%1\" failed: %2"_s.arg(
        QString::fromUtf8(sqlite3_sql(m_stmt)).simplified(), message));
}

// Steps through and discards every row, then resets, so the statement can run again or go back to
// the cache idle. Bindings are kept.
void Statement::execute()
{
    while (step()) { }
    reset();
}

// Keeps the bindings; clearBindings is the call that drops them.
void Statement::reset()
{
    m_hasRow = false;
    // The error of the last step was reported by step() already.
    sqlite3_reset(m_stmt);
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    if (column < 0 || column >= columnCount())
        throw Error(
            u"no column %1 in \"%2\""_s.arg(column).arg(QString::fromUtf8(sqlite3_sql(m_stmt))));
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// Every column read needs a current row from the last step. m_hasRow is false after done, after an
// error and after a reset.
void Statement::checkColumn(int column) const
{
    if (!m_hasRow)
        throw Error(
            u"no current row in \"%1\""_s.arg(QString::fromUtf8(sqlite3_sql(m_stmt)).simplified()));
    if (column < 0 || column >= sqlite3_data_count(m_stmt)) {
        throw Error(u"no column %1 in \"%2\""_s.arg(column).arg(
            QString::fromUtf8(sqlite3_sql(m_stmt)).simplified()));
    }
}

bool Statement::isNull(int column) const
{
    checkColumn(column);
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// Reads 64 bits and refuses values outside int rather than truncating: 3000000000 throws. NULL
// reads as 0.
int Statement::columnInt(int column) const
{
    const qint64 value = columnInt64(column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw Error(u"value %1 of column %2 does not fit a 32-bit integer"_s.arg(value).arg(
            QString::fromUtf8(sqlite3_column_name(m_stmt, column))));
    }
    return int(value);
}

qint64 Statement::columnInt64(int column) const
{
    checkColumn(column);
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::columnDouble(int column) const
{
    checkColumn(column);
    return sqlite3_column_double(m_stmt, column);
}

// A NULL column gives a null QString. The length comes from sqlite3_column_bytes, so embedded NUL
// characters are kept.
QString Statement::columnText(int column) const
{
    checkColumn(column);
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

// SQLite gives a null pointer both for NULL and for a zero-length blob, so both come back as an
// empty QByteArray.
QByteArray Statement::columnBlob(int column) const
{
    checkColumn(column);
    const void *data = sqlite3_column_blob(m_stmt, column);
    return data ? QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column))
                : QByteArray();
}

// Extended result codes make error messages precise, and the busy timeout makes a locked file wait
// up to 5 s before the call fails.
Database::Database(const QString &path)
    : m_path(path)
{
    const QByteArray file = path.toUtf8();
    const int result = sqlite3_open_v2(
        file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
        nullptr);
    if (result != SQLITE_OK) {
        // The message is read before close, because sqlite3_open_v2 can leave a handle even on
        // failure and close frees it.
        const QString message = sqliteMessage(m_db);
        close();
        throw Error(u"cannot open database %1: %2"_s.arg(path, message));
    }
    m_cache = std::make_shared<StatementCache>();
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    try {
        // The first read of the header tells a non-database file apart before anything is written.
        prepare(u"SELECT count(*) FROM sqlite_schema").execute();
        // foreign_keys is a per-connection setting, so every connection must set it. WAL lets
        // readers on other connections go on while one connection writes.
        execute(
            u"PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    } catch (const Error &e) {
        close();
        throw Error(u"cannot use %1 as a database: %2"_s.arg(path, e.message()));
    }
}

Database::~Database()
{
    close();
}

Database::Database(Database &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_path(std::move(other.m_path))
    , m_cache(std::move(other.m_cache))
{
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        m_cache = std::move(other.m_cache);
    }
    return *this;
}

// Calling this again does nothing, since the cache is already reset and m_db is null.
void Database::close() noexcept
{
    // Statements still out are finalized by their owners; close_v2 waits for them.
    m_cache.reset();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// sqlite3_exec runs every statement in the text in turn, unlike Statement, which refuses a second
// one. Nothing run here is cached.
void Database::execute(QStringView sql)
{
    if (!m_db)
        throw Error(u"the database is closed"_s);
    const QByteArray utf8 = sql.toUtf8();
    char *message = nullptr;
    const int result = sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : sqliteMessage(m_db);
        sqlite3_free(message);
        throw Error(u"executing \"%1\" failed: %2"_s.arg(shortened(sql), text));
    }
}

int Database::userVersion() const
{
    Statement query = prepare(u"PRAGMA user_version");
    query.step();
    return query.columnInt(0);
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const
{
    return sqlite3_changes(m_db);
}

// True if any statement of the connection, cached or held, has stepped without reaching done or
// being reset.
bool Database::hasOpenStatement() const
{
    for (sqlite3_stmt *s = sqlite3_next_stmt(m_db, nullptr); s; s = sqlite3_next_stmt(m_db, s)) {
        if (sqlite3_stmt_busy(s))
            return true;
    }
    return false;
}

Transaction::Transaction(Database &database)
    : m_db(database)
{
    // IMMEDIATE takes the write lock now, so a busy file shows up here and not halfway through.
    m_db.execute(u"BEGIN IMMEDIATE");
}

// Rolls back when commit was not reached, for example after an exception in between. Errors are
// ignored because a destructor must not throw, and nothing is done if the connection is closed.
Transaction::~Transaction()
{
    if (m_open && m_db.handle())
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// m_open is cleared only after COMMIT succeeds, so a failed COMMIT leaves the rollback to the
// destructor.
void Transaction::commit()
{
    if (!m_open)
        throw Error(u"the transaction is already finished"_s);
    m_db.execute(u"COMMIT");
    m_open = false;
}

// migrations[i] must carry version i + 1. With current at 2 and 4 known, scripts 3 and 4 run, each
// in its own transaction that also sets user_version. A failure therefore leaves the file at the
// last completed version.
void migrate(Database &database, std::span<const Migration> migrations)
{
    for (std::size_t i = 0; i < migrations.size(); ++i) {
        if (migrations[i].version != int(i) + 1)
            throw Error(u"migration %1 is numbered %2"_s.arg(i + 1).arg(migrations[i].version));
    }
    const int known = int(migrations.size());
    const int current = database.userVersion();
    if (current > known) {
        throw Error(u"database %1 has schema version %2, newer than the %3 this program knows"_s
                        .arg(database.path())
                        .arg(current)
                        .arg(known));
    }
    if (current < 0)
        throw Error(
            u"database %1 has the invalid schema version %2"_s.arg(database.path()).arg(current));
    // Version 0 with no tables is a new file and is migrated; version 0 with existing tables is
    // refused.
    if (current == 0) {
        // Tables without a schema version belong to some other program's file: leave it alone.
        Statement tables = database.prepare(u"SELECT count(*) FROM sqlite_schema");
        tables.step();
        if (tables.columnInt(0) > 0)
            throw Error(
                u"database %1 has tables but no schema version; it was not made by this program"_s
                    .arg(database.path()));
    }
    for (int version = current + 1; version <= known; ++version) {
        Transaction transaction(database);
        try {
            database.execute(migrations[std::size_t(version - 1)].sql);
            // PRAGMA takes no bound values; the number is our own constant.
            database.execute(u"PRAGMA user_version = %1"_s.arg(version));
        } catch (const Error &e) {
            throw Error(
                u"migration to schema version %1 failed: %2"_s.arg(version).arg(e.message()));
        }
        transaction.commit();
    }
}

} // namespace Storage
