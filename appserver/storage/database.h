#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

namespace Storage {

class Database;
class StatementCache;

// One prepared statement. Values are always bound, never pasted into the SQL text. Binding
// positions start at 1 as in SQLite; names include their prefix (":CARINO").
class Statement
{
public:
    Statement(const Database &database, QStringView sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int position, int value);
    Statement &bind(int position, qint64 value);
    Statement &bind(int position, double value);
    Statement &bind(int position, QStringView value);
    Statement &bind(int position, const QString &value)
    {
        return bind(position, QStringView(value));
    }
    Statement &bind(int position, const QByteArray &blob);
    Statement &bindNull(int position);

    template<typename T>
    Statement &bind(const char *name, const T &value)
    {
        return bind(parameterPosition(name), value);
    }
    Statement &bindNull(const char *name) { return bindNull(parameterPosition(name)); }
    int parameterPosition(const char *name) const;

    // Advances to the next row: true while there is one, false when the statement is done.
    bool step();
    // Runs a statement that returns no rows to its end.
    void execute();
    // Makes the statement ready to run again; bindings stay unless cleared.
    void reset();
    void clearBindings();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    int columnInt(int column) const;
    qint64 columnInt64(int column) const;
    double columnDouble(int column) const;
    QString columnText(int column) const;
    QByteArray columnBlob(int column) const;

private:
    void check(int result, const char *what) const;
    void checkColumn(int column) const;
    void release() noexcept;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::weak_ptr<StatementCache> m_cache; // where the statement goes back when done
    bool m_hasRow = false;
};

// A connection to one SQLite file: write-ahead log, foreign keys enforced, and a busy timeout so
// that a second connection of the server waits for a writer instead of failing at once. One
// connection is used by one thread at a time. Prepared statements are kept for the next
// prepare() of the same text: parsing the longer queries cost more than running them.
class Database
{
public:
    explicit Database(const QString &path);
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    Statement prepare(QStringView sql) const { return Statement(*this, sql); }
    // Runs SQL text of one or more statements that take no values (schema, pragmas).
    void execute(QStringView sql);

    int userVersion() const;
    qint64 lastInsertRowId() const;
    int changes() const;
    // True while a statement of this connection has stepped and not yet been reset or finished:
    // it holds a read snapshot.
    bool hasOpenStatement() const;

private:
    friend class Statement;

    void close() noexcept;

    sqlite3 *m_db = nullptr;
    QString m_path;
    std::shared_ptr<StatementCache> m_cache;
};

// Commits only when told to; leaving the scope without commit() rolls everything back, also
// when an exception passes through.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_open = true;
};

// Schema changes are numbered scripts; the number of the last one applied is kept in the
// file's user_version.
struct Migration
{
    int version;
    QStringView sql;
};

// Applies, in order and each in a transaction of its own, the migrations that are newer than
// the file. A file written by a newer program (a version above the last known migration) or by
// another program (tables but no version) is refused untouched; a failing migration leaves the
// file at the version before it.
void migrate(Database &database, std::span<const Migration> migrations);

} // namespace Storage
