#pragma once

#include "appserver/storage/database.h"
#include "platform/core/clientdataset.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace Methods {

// One column of a table answer: the name and field class the client reads, and the SQL
// expression that gives its value. Answers are declared as lists of these, so the column names
// and types a window relies on stand side by side with where they come from.
struct QueryColumn
{
    QString name;
    FieldType type;
    QString expression;
};
using QueryColumns = std::vector<QueryColumn>;

// SQL expressions that turn a stored ISO date text into the client's day number (days since
// 1899-12-30, the time as the fraction); NULL stays NULL.
QString dayNumber(QStringView isoExpression);
QString dateDayNumber(QStringView isoExpression); // the date alone, the time dropped

// The ISO date of a client day number, for comparing with stored dates. Throws Error for a value
// outside the years 1 to 9999.
QString isoDateOf(double dayNumber);

// "SELECT <the expressions of the columns> <rest>": the rest (FROM, WHERE, ORDER BY) uses bound
// parameters only, never values.
class TableQuery
{
public:
    TableQuery(const Storage::Database &database, const QueryColumns &columns, QStringView rest);
    TableQuery(const Storage::Database &database, const QueryColumns &columns, const QString &rest)
        : TableQuery(database, columns, QStringView(rest))
    {
    }

    template<typename T>
    TableQuery &bind(const char *name, const T &value)
    {
        m_query.bind(name, value);
        return *this;
    }

    // Opens the dataset with the columns and appends every row of the query.
    void fill(ClientDataSet &table);

private:
    const QueryColumns &m_columns;
    Storage::Statement m_query;
};

// The columns without rows: a list that is empty still tells the client its columns.
void createTable(ClientDataSet &table, const QueryColumns &columns);

// SQL functions the queries use, added to every connection of the server:
//   YUVARLA(x)                        money rounded to kuruş as Money::round does
//   NETFIYAT(price, r1, r2, r3, r4)   net unit price after the cascaded discounts
//   INDIRIMYAZISI(r1, r2, r3, r4)     the rates as Money::ratesText writes them ("10+5+2,5")
void installSqlFunctions(Storage::Database &database);

} // namespace Methods
