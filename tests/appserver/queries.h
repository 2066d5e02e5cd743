#pragma once

#include "appserver/storage/database.h"

#include <QString>
#include <QStringView>

// One-value queries for tests; each throws the storage error when the SQL is wrong.
inline qint64 queryInt(const Storage::Database &db, QStringView sql)
{
    Storage::Statement query = db.prepare(sql);
    return query.step() ? query.columnInt64(0) : -1;
}

inline double queryDouble(const Storage::Database &db, QStringView sql)
{
    Storage::Statement query = db.prepare(sql);
    return query.step() ? query.columnDouble(0) : -1;
}

inline QString queryText(const Storage::Database &db, QStringView sql)
{
    Storage::Statement query = db.prepare(sql);
    return query.step() ? query.columnText(0) : QString();
}
