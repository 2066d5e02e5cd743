#pragma once

// Internals of ClientDataSet shared with the table codec, which fills columns directly.

#include "platform/core/clientdataset.h"

#include <QHash>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace DataSetInternal {

// A string or blob cell: a slice of its column's byte arena.
struct Span
{
    quint32 offset = 0;
    quint32 length = 0;
};

// One bit per row. Columns without nulls keep no words at all; a word is looked up only when it
// exists, so rows appended after the last null need no growth.
class NullMask
{
public:
    bool test(std::size_t row) const
    {
        const std::size_t word = row >> 6;
        return word < m_bits.size() && ((m_bits[word] >> (row & 63)) & 1u) != 0;
    }
    void set(std::size_t row, std::size_t rowCount)
    {
        const std::size_t words = (std::max(rowCount, row + 1) + 63) / 64;
        if (m_bits.size() < words)
            m_bits.resize(words, 0);
        m_bits[row >> 6] |= quint64(1) << (row & 63);
    }
    void reset(std::size_t row)
    {
        const std::size_t word = row >> 6;
        if (word < m_bits.size())
            m_bits[word] &= ~(quint64(1) << (row & 63));
    }
    // Removes the bit of `row`, moving the bits of the rows after it down by one.
    void erase(std::size_t row)
    {
        const std::size_t word = row >> 6;
        if (word >= m_bits.size())
            return;
        const unsigned bit = unsigned(row & 63);
        const quint64 low = bit == 0 ? 0 : (m_bits[word] & ((quint64(1) << bit) - 1));
        const quint64 high = bit == 63 ? 0 : ((m_bits[word] >> (bit + 1)) << bit);
        m_bits[word] = low | high;
        for (std::size_t w = word + 1; w < m_bits.size(); ++w) {
            m_bits[w - 1] |= (m_bits[w] & 1u) << 63;
            m_bits[w] >>= 1;
        }
    }
    void clear() { m_bits = {}; }
    std::size_t bytes() const { return m_bits.capacity() * sizeof(quint64); }

private:
    std::vector<quint64> m_bits;
};

// A value being edited, and the common form through which values move between field types.
// Integer, LargeInt and Boolean use `i`; Float, Currency and the date kinds use `f`; String and
// Blob use `bytes` (UTF-8 for strings).
struct Cell
{
    bool null = true;
    qint64 i = 0;
    double f = 0.0;
    QByteArray bytes;
};

// A stored value read in place: `data` points into the column's arena or an edit buffer.
struct CellView
{
    bool null = true;
    qint64 i = 0;
    double f = 0.0;
    const char *data = nullptr;
    qsizetype size = 0;
};

// Day numbers count days from 1899-12-30. Before that day the time of day is subtracted, so
// -1.25 is 1899-12-29 06:00: the whole part is the date, the fraction's magnitude the time.
constexpr qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

constexpr qint64 dayNumberEpoch = daysFromCivil(1899, 12, 30);

struct CivilDate
{
    qint64 year;
    unsigned month;
    unsigned day;
};

constexpr CivilDate civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return { qint64(yoe) + era * 400 + (m <= 2), m, d };
}

constexpr bool isLeapYear(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr unsigned daysInMonth(qint64 y, unsigned m)
{
    constexpr unsigned days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

constexpr qint64 msPerDay = 86'400'000;

// Combines a day (days from 1899-12-30) and milliseconds into the day of that time of day.
inline double dayNumber(qint64 days, qint64 ms)
{
    const double fraction = double(ms) / double(msPerDay);
    return days < 0 ? double(days) - fraction : double(days) + fraction;
}

// Splits a day number into its date (days from 1899-12-30) and the time of day in whole
// milliseconds, rounded; a time that rounds up to midnight moves to the next day.
struct DayAndTime
{
    qint64 days;
    qint64 ms;
};

DayAndTime splitDayNumber(double value);

} // namespace DataSetInternal

struct Field::Storage
{
    std::vector<qint32> ints; // Integer
    std::vector<qint64> larges; // LargeInt
    std::vector<double> doubles; // Float, Currency, Date, Time, DateTime
    std::vector<quint8> bools; // Boolean
    std::vector<char> arena; // String, Blob: the bytes of every cell, back to back
    std::vector<DataSetInternal::Span> spans;
    std::size_t garbage = 0; // arena bytes no span refers to any more
    DataSetInternal::NullMask nulls;

    DataSetInternal::CellView read(FieldType type, std::size_t row) const;
    // Appends the cell as row `row`, which must be the number of rows stored so far.
    void append(FieldType type, const DataSetInternal::Cell &cell, std::size_t row);
    void write(FieldType type, std::size_t row, const DataSetInternal::Cell &cell);
    void erase(FieldType type, std::size_t row);
    void reserve(FieldType type, std::size_t rows);
    void clear();
    std::size_t bytes() const;
    // Whether `size` more bytes still fit the 32-bit offsets of the arena.
    bool fits(std::size_t size) const;

private:
    DataSetInternal::Span store(const char *data, std::size_t size);
    void compact();
};

struct ClientDataSet::Private
{
    bool active = false;
    State state = State::Inactive;
    std::vector<std::unique_ptr<Field>> fields;
    QHash<QString, int> fieldIndex; // by case-folded name
    int rowCount = 0;
    int current = -1;
    bool bof = true;
    bool eof = true;

    std::vector<DataSetInternal::Cell> buffer; // the row being edited or inserted
    bool modified = false;
    int currentBeforeInsert = -1;

    int disableCount = 0;
    bool changedWhileDisabled = false;
    std::vector<DataSetObserver *> observers;
};
