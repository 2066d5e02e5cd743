/*
 * Builds table answers from SQL and adds the server's SQL functions. A TableQuery prepares a
 * SELECT over its columns' expressions plus the caller's rest, and fill() creates the dataset's
 * fields from the same list, so query column i feeds field i. setCell converts each non-NULL value
 * by its field's type. dayNumber and isoDateOf convert between stored ISO dates and the client's
 * day numbers, and installSqlFunctions registers YUVARLA, NETFIYAT and INDIRIMYAZISI, which price
 * with the same Money rules the handlers use.
 */
#include "appserver/methods/querytable.h"

#include "platform/core/error.h"
#include "platform/core/money.h"

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

// Day numbers of 0001-01-01 and 9999-12-31.
constexpr double FirstDay = -693593;
constexpr double LastDay = 2958465;

// For example, columns SIRANO and SIRA with the rest "FROM DUYURULAR" give "SELECT SIRANO, SIRA
// FROM DUYURULAR".
QString makeSelect(const QueryColumns &columns, QStringView rest)
{
    QStringList expressions;
    expressions.reserve(qsizetype(columns.size()));
    for (const QueryColumn &c : columns)
        expressions += c.expression;
    return u"SELECT "_s + expressions.join(u", "_s) + u' ' + rest;
}

void setCell(Field &field, const Storage::Statement &query, int column)
{
    // The field's declared type picks the reader, not the stored type, so an integer column read
    // into a Float field comes out as a double.
    switch (field.DataType()) {
    case FieldType::String:
        field.SetAsString(query.columnText(column));
        break;
    case FieldType::Integer:
        field.SetAsInteger(query.columnInt(column));
        break;
    case FieldType::LargeInt:
        field.SetAsLargeInt(query.columnInt64(column));
        break;
    case FieldType::Float:
    case FieldType::Currency:
        field.SetAsFloat(query.columnDouble(column));
        break;
    case FieldType::Boolean:
        // Any non-zero integer reads as true.
        field.SetAsBoolean(query.columnInt64(column) != 0);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        // Dates arrive as the day numbers dayNumber() makes in SQL, with the time of day as the
        // fraction.
        field.SetAsDateTime(query.columnDouble(column));
        break;
    case FieldType::Blob:
        field.SetAsBytes(query.columnBlob(column));
        break;
    }
}

double argument(sqlite3_value *value)
{
    // SQLite converts the value: NULL reads as 0.0, and text is turned into a number as SQLite
    // does.
    return sqlite3_value_double(value);
}

void yuvarla(sqlite3_context *context, int, sqlite3_value **values)
{
    // NULL in gives NULL out, so an empty amount stays empty instead of becoming 0.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, Money::round(argument(values[0])));
}

void netFiyat(sqlite3_context *context, int, sqlite3_value **values)
{
    const std::array<double, 4> rates
        = { argument(values[1]), argument(values[2]), argument(values[3]), argument(values[4]) };
    // A quantity of 1 and a VAT of 0 make the line's net the unit price after the four discounts;
    // a NULL rate reads as 0, which means no discount.
    sqlite3_result_double(context, Money::lineAmounts(1, argument(values[0]), rates, 0).net);
}

void indirimYazisi(sqlite3_context *context, int, sqlite3_value **values)
{
    const std::array<double, 4> rates
        = { argument(values[0]), argument(values[1]), argument(values[2]), argument(values[3]) };
    // Written without allocating where the rates allow: this runs for every row of a stock list.
    Money::RatesBuffer text;
    const std::size_t size = Money::writeRatesText(rates, text);
    // A size of 0 sends the rates to ratesText instead. SQLITE_TRANSIENT makes SQLite copy the
    // bytes, which is needed because both buffers are locals.
    if (size > 0) {
        sqlite3_result_text(context, text.data(), int(size), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray slow = Money::ratesText(rates).toUtf8();
    sqlite3_result_text(context, slow.constData(), int(slow.size()), SQLITE_TRANSIENT);
}

} // namespace

QString dayNumber(QStringView isoExpression)
{
    // 2415018.5 is the Julian day of 1899-12-30 at midnight, so 1900-01-01 gives 2 and noon adds
    // 0.5. julianday of NULL is NULL.
    return u"(julianday("_s + isoExpression + u") - 2415018.5)"_s;
}

QString dateDayNumber(QStringView isoExpression)
{
    // date() drops the time first, so any time on 1900-01-01 gives 2.
    return u"(julianday(date("_s + isoExpression + u")) - 2415018.5)"_s;
}

QString isoDateOf(double dayNumber)
{
    // NaN and the infinities fail isfinite. The bound LastDay + 1 lets any time on 9999-12-31
    // pass, for example 2958465.9.
    if (!std::isfinite(dayNumber) || dayNumber < FirstDay || dayNumber >= LastDay + 1)
        throw Error(u"Geçersiz tarih: %1"_s.arg(dayNumber));
    // Whole days: before day 0 the time of day counts backwards (-1.25 is 1899-12-29 06:00).
    const qint64 day = qint64(std::trunc(dayNumber));
    const QDate date = QDate(1899, 12, 30).addDays(day);
    return date.toString(Qt::ISODate);
}

// Only a reference to `columns` is kept, and fill() reads it again, so the list must outlive the
// query.
TableQuery::TableQuery(const Storage::Database &database, const QueryColumns &columns,
                       QStringView rest)
    : m_columns(columns)
    , m_query(database.prepare(makeSelect(columns, rest)))
{
}

void TableQuery::fill(ClientDataSet &table)
{
    // Fields are created from the same list makeSelect used, so field i is query column i.
    createTable(table, m_columns);
    std::vector<Field *> fields;
    fields.reserve(m_columns.size());
    for (int i = 0; i < table.FieldCount(); ++i)
        fields.push_back(table.Fields(i));
    while (m_query.step()) {
        table.Append();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // A NULL cell is left as Append made it.
            if (!m_query.isNull(int(i)))
                setCell(*fields[i], m_query, int(i));
        }
        table.Post();
    }
}

void createTable(ClientDataSet &table, const QueryColumns &columns)
{
    std::vector<FieldDef> defs;
    defs.reserve(columns.size());
    for (const QueryColumn &c : columns)
        defs.push_back({ c.name, c.type });
    table.CreateDataSet(defs);
}

void installSqlFunctions(Storage::Database &database)
{
    struct Function
    {
        const char *name;
        int arguments;
        void (*call)(sqlite3_context *, int, sqlite3_value **);
    };
    static constexpr Function functions[] = {
        { "YUVARLA", 1, &yuvarla },
        { "NETFIYAT", 5, &netFiyat },
        { "INDIRIMYAZISI", 4, &indirimYazisi },
    };
    for (const Function &f : functions) {
        // SQLITE_DETERMINISTIC tells SQLite that equal arguments give equal results. The fixed
        // argument count means a call with any other count fails when its statement is prepared.
        const int result = sqlite3_create_function_v2(database.handle(), f.name, f.arguments,
                                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                      f.call, nullptr, nullptr, nullptr);
        // Stops at the first function that cannot be added, with an error naming it.
        if (result != SQLITE_OK)
            throw Error(u"SQL işlevi %1 eklenemedi"_s.arg(QString::fromLatin1(f.name)));
    }
}

} // namespace Methods
