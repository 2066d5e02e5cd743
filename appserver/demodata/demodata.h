#pragma once

#include <QDate>
#include <QString>

namespace Storage {
class Database;
}

namespace DemoData {

struct Options
{
    int stockCount = 20000;
    int customerCount = 600;
    quint64 seed = 1;
    // Orders, statements and new items are dated back from this day. A fixed default keeps the
    // database identical from run to run; pass today to have fresh-looking dates.
    QDate referenceDate = QDate(2025, 11, 28);
};

// Limits that keep a mistyped option from filling the disk.
inline constexpr int MaxStockCount = 1000000;
inline constexpr int MinCustomerCount = 5;
inline constexpr int MaxCustomerCount = 5000;

struct Summary
{
    int stocks = 0;
    int pictures = 0;
    int stocksWithPicture = 0;
    int customers = 0;
    int users = 0;
    int orders = 0;
    int orderLines = 0;
    int invoices = 0;
    int statementRows = 0;
    int basketLines = 0;
};

// Fills an empty database of the current schema with demo data, in one transaction: either all
// of it is there afterwards or nothing is. The same options give the same content.
Summary generate(Storage::Database &database, const Options &options);

// Builds a demo database file at path. The file is built under a temporary name beside it and
// moved into place when complete, so an interrupted run leaves no half-filled database. An
// existing file is replaced only when replace is true (the server must not have it open).
Summary createDemoDatabase(const QString &path, const Options &options, bool replace);

} // namespace DemoData
