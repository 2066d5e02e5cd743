/*
 * Tests the SQLite storage layer on files in a fresh temporary directory for each test. openStore
 * creates or upgrades a file through the schema migrations and refuses files that are newer or
 * foreign without writing to them. migrate applies each pending migration as a whole and records
 * its version. Statement binds by position or name and reads typed values, throwing Error on any
 * misuse. Transaction rolls back unless committed.
 */
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "platform/core/error.h"
#include "queries.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace Qt::StringLiterals;
using Storage::Database;
using Storage::Migration;
using Storage::Statement;

namespace {

// An unreadable file hashes to an empty array; the before-and-after comparisons rely on the file
// being readable both times.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

bool tableExists(const Database &db, const QString &name)
{
    Statement query
        = db.prepare(u"SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?");
    query.bind(1, name);
    query.step();
    return query.columnInt(0) == 1;
}

class DatabaseTest : public ::testing::Test
{
protected:
    // Each test gets its own directory, which is removed with its files when the fixture is
    // destroyed.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name = u"test.db"_s) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DatabaseTest, NewFileGetsTheWholeSchemaOnceWithWalAndForeignKeys)
{
    {
        Database db = Storage::openStore(path());
        EXPECT_EQ(db.userVersion(), Storage::latestSchemaVersion());
        EXPECT_EQ(queryText(db, u"PRAGMA journal_mode"), u"wal"_s);
        EXPECT_EQ(queryInt(db, u"PRAGMA foreign_keys"), 1);
        for (const QString &table :
             { u"STOKLAR"_s, u"STOKDEPO"_s, u"CARILER"_s, u"KULLANICILAR"_s, u"BILGISAYARLAR"_s,
               u"SEPET"_s, u"SIPARISLER"_s, u"SIPARISSATIRLARI"_s, u"CARIHAREKETLER"_s,
               u"FATURALAR"_s, u"TAHSILATSATIRLARI"_s, u"SANALPOSODEMELERI"_s, u"DUYURULAR"_s,
               u"BANNERLAR"_s }) {
            EXPECT_TRUE(tableExists(db, table)) << table.toStdString();
        }
        EXPECT_EQ(queryText(db, u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'PROGRAMSURUMU'"),
                  u"6"_s);
        // A row written here shows, after reopening, that the second open did not recreate or
        // clear the tables.
        db.execute(u"INSERT INTO TEMSILCILER (SATICINO, ADI) VALUES (1, 'Deneme')");
    }
    // Opening again applies nothing and keeps the data.
    Database again = Storage::openStore(path());
    EXPECT_EQ(again.userVersion(), Storage::latestSchemaVersion());
    EXPECT_EQ(queryInt(again, u"SELECT count(*) FROM TEMSILCILER"), 1);
}

TEST_F(DatabaseTest, FileOfANewerOrAnotherProgramIsRefusedAndLeftUntouched)
{
    struct Case
    {
        QString name;
        // A newer file is made by migrating first and then raising user_version, so only the
        // version differs from a valid store.
        bool ours; // made by this program before the change below
        QString sql;
        QString reason;
    };
    const Case cases[] = {
        { u"newer.db"_s, true,
          u"PRAGMA user_version = %1"_s.arg(Storage::latestSchemaVersion() + 1), u"newer"_s },
        { u"other.db"_s, false,
          u"CREATE TABLE NOTLAR (METIN TEXT); INSERT INTO NOTLAR VALUES ('önemli')"_s,
          u"not made by this program"_s },
    };
    for (const Case &c : cases) {
        {
            Database db(path(c.name));
            if (c.ours)
                Storage::migrate(db, Storage::schemaMigrations());
            db.execute(c.sql);
        }
        const QByteArray before = fileHash(path(c.name));
        try {
            Storage::openStore(path(c.name));
            ADD_FAILURE() << c.name.toStdString() << " was accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
        }
        // An unchanged hash shows the refusal happened before anything was written, not even a
        // journal mode change.
        EXPECT_EQ(fileHash(path(c.name)), before) << c.name.toStdString();
    }
}

TEST_F(DatabaseTest, FailingMigrationLeavesTheFileAtThePreviousVersion)
{
    const std::array<Migration, 2> broken = { {
        { 1, u"CREATE TABLE A (X INTEGER);" },
        { 2, u"CREATE TABLE B (Y INTEGER); INSERT INTO A VALUES (1); SELECT no_such_function();" },
    } };
    Database db(path());
    // Migration 2 fails at its third statement, after creating B and inserting into A.
    EXPECT_THROW(Storage::migrate(db, broken), Error);
    // Version 1 stays, B is absent and A is empty: migration 2's statements were all undone
    // together, while migration 1 stayed committed.
    EXPECT_EQ(db.userVersion(), 1);
    EXPECT_TRUE(tableExists(db, u"A"_s));
    EXPECT_FALSE(tableExists(db, u"B"_s));
    EXPECT_EQ(queryInt(db, u"SELECT count(*) FROM A"), 0);

    const std::array<Migration, 2> fixed = { {
        { 1, u"CREATE TABLE A (X INTEGER);" },
        { 2, u"CREATE TABLE B (Y INTEGER);" },
    } };
    // Migration 1 would fail on the existing table A if run again, so this passing shows migrate
    // resumes from the stored version.
    Storage::migrate(db, fixed);
    EXPECT_EQ(db.userVersion(), 2);
    EXPECT_TRUE(tableExists(db, u"B"_s));
}

TEST_F(DatabaseTest, FileThatIsNotADatabaseIsRefusedAndKept)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Bu bir veritabanı değil, sadece metin.\n");
    file.close();
    const QByteArray before = fileHash(path());
    // A text file is refused, and its unchanged hash shows it was not overwritten with a new
    // database.
    EXPECT_THROW(Database { path() }, Error);
    EXPECT_EQ(fileHash(path()), before);
    // A missing folder is an error, not created on the way.
    EXPECT_THROW(Database { m_dir.filePath(u"no/such/folder/x.db"_s) }, Error);
}

TEST_F(DatabaseTest, StatementBindsByPositionAndNameAndReadsValuesBack)
{
    Database db(path());
    db.execute(u"CREATE TABLE T (I INTEGER, R REAL, S TEXT, B BLOB, N TEXT)");
    const QByteArray blob("\x00\x01\xFFz", 4);
    const QString text = u"Şanzıman Yağı 75W-90 — ı İ ğ"_s;
    const qint64 big = std::numeric_limits<qint64>::max();
    db.prepare(u"INSERT INTO T VALUES (:I, :R, :S, :B, :N)")
        .bind(":I", big)
        .bind(":R", 1234.5)
        .bind(":S", text)
        .bind(":B", blob)
        .bindNull(":N")
        .execute();
    db.prepare(u"INSERT INTO T VALUES (?, ?, ?, ?, ?)")
        .bind(1, -7)
        .bind(2, 0.0)
        .bind(3, QString())
        .bind(4, QByteArray())
        .bind(5, u"x"_s)
        .execute();

    Statement rows = db.prepare(u"SELECT I, R, S, B, N, typeof(B) FROM T ORDER BY rowid");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.columnInt64(0), big);
    // INT64 max does not fit in an int, so reading it as one throws instead of truncating.
    EXPECT_THROW(rows.columnInt(0), Error);
    EXPECT_DOUBLE_EQ(rows.columnDouble(1), 1234.5);
    EXPECT_EQ(rows.columnText(2), text);
    EXPECT_EQ(rows.columnBlob(3), blob);
    EXPECT_TRUE(rows.isNull(4));
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.columnInt(0), -7);
    EXPECT_EQ(rows.columnText(2), QString());
    // An empty byte array is an empty blob, not NULL.
    EXPECT_EQ(rows.columnText(5), u"blob"_s);
    EXPECT_FALSE(rows.isNull(3));
    // Column 6 is past the last of the six columns, and reading it throws.
    EXPECT_THROW(rows.columnText(6), Error);
    EXPECT_FALSE(rows.step());
    // After step() returns false there is no current row, so reading any column throws.
    EXPECT_THROW(rows.columnText(0), Error);
}

TEST_F(DatabaseTest, MistakesInSqlOrParametersAreErrorsThatSayWhat)
{
    Database db(path());
    db.execute(u"CREATE TABLE T (I INTEGER NOT NULL)");
    try {
        db.prepare(u"SELEC I FROM T");
        FAIL() << "bad SQL was prepared";
    } catch (const Error &e) {
        // The error message quotes the SQL, so a failure in the server points at the query.
        EXPECT_TRUE(e.message().contains(u"SELEC I FROM T"_s)) << e.message().toStdString();
    }
    // Only a single statement may be prepared; trailing SQL is refused rather than silently
    // dropped.
    EXPECT_THROW(db.prepare(u"SELECT 1; SELECT 2"), Error);
    Statement insert = db.prepare(u"INSERT INTO T VALUES (:I)");
    EXPECT_THROW(insert.bind(":YOK", 1), Error);
    insert.bindNull(":I");
    // Binding NULL violates NOT NULL, and the failure surfaces at execute().
    EXPECT_THROW(insert.execute(), Error);
    // The statement is usable again after a failed run.
    insert.bind(":I", 5).execute();
    EXPECT_EQ(queryInt(db, u"SELECT I FROM T"), 5);
}

TEST_F(DatabaseTest, TransactionCommitsOnlyWhenTold)
{
    Database db(path());
    db.execute(u"CREATE TABLE T (I INTEGER)");
    {
        // A transaction left without commit() rolls back when it goes out of scope.
        Storage::Transaction t(db);
        db.execute(u"INSERT INTO T VALUES (1)");
    }
    EXPECT_EQ(queryInt(db, u"SELECT count(*) FROM T"), 0);
    try {
        // The rollback also happens when the scope is left by an exception.
        Storage::Transaction t(db);
        db.execute(u"INSERT INTO T VALUES (2)");
        throw Error(u"interrupted"_s);
    } catch (const Error &) {
    }
    EXPECT_EQ(queryInt(db, u"SELECT count(*) FROM T"), 0);
    {
        Storage::Transaction t(db);
        db.execute(u"INSERT INTO T VALUES (3)");
        t.commit();
        // A second commit on the same transaction is an error.
        EXPECT_THROW(t.commit(), Error);
    }
    EXPECT_EQ(queryInt(db, u"SELECT count(*) FROM T"), 1);
}
