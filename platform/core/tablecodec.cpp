/*
 * Converts a ClientDataSet to and from a column-oriented JSON table: a "table" member holds one
 * 13-element definition per column, and each column's cells follow as an array under a member
 * named after that column. decodeTable parses with simdjson on-demand. Decoder reads the
 * definitions, builds an empty dataset with matching fields, then rewinds the object and fills
 * each field's Storage straight from its array; the first column read fixes the row count. Any
 * malformed input throws Error, and the target dataset gets the decoded data only after every step
 * has succeeded. encodeTable writes the same shape back, deriving wire type codes and declared
 * sizes from each field.
 */
#include "platform/core/tablecodec.h"

#include "platform/core/clientdataset.h"
#include "platform/core/clientdataset_p.h"
#include "platform/core/error.h"
#include "platform/core/tablecodec_simdjson.h"

#include <QHash>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

using namespace Qt::StringLiterals;
using namespace DataSetInternal;
namespace od = simdjson::ondemand;

// Reaches the internal members of Field and ClientDataSet, so the codec can fill and read column
// storage directly instead of setting values row by row.
class TableCodecAccess
{
public:
    using Storage = Field::Storage;

    // Returns the field's column storage: decoding writes cells into it and encoding reads them
    // from it.
    static Storage &storage(Field &field) { return *field.m_storage; }
    static const Storage &storage(const Field &field) { return *field.m_storage; }

    // Makes the rows written straight into the columns part of the dataset, cursor on the first.
    static void setRowCount(ClientDataSet &dataSet, int rows)
    {
        dataSet.d->rowCount = rows;
        // The cursor is on row 0 when there are rows and on -1 for an empty set; bof is set in
        // both cases, and eof only when the set is empty.
        dataSet.d->current = rows > 0 ? 0 : -1;
        dataSet.d->bof = true;
        dataSet.d->eof = rows == 0;
    }
};

namespace {

using Storage = TableCodecAccess::Storage;

// Wire type codes and sub-types.
enum WireType {
    AnsiString = 1,
    DateType = 2,
    BlobType = 3,
    BooleanType = 4,
    Int16 = 5,
    Int32 = 6,
    DoubleType = 7,
    Bcd = 8,
    Bytes = 9,
    TimeType = 10,
    DateTimeType = 11,
    UInt16 = 12,
    UInt32 = 13,
    Int64 = 18,
    UInt64 = 19,
    TimeStamp = 24,
    CurrencyType = 25,
    WideString = 26,
    Single = 27,
    Int8 = 28,
    UInt8 = 29,
    BinaryBlob = 33,
};

// These are read from the fourth definition element. Only Money and WideMemo affect classify:
// Money turns a double into currency, and WideMemo makes a blob's bytes decode as UTF-16LE.
enum SubType { Money = 21, Memo = 22, Binary = 23, WideMemo = 32 };

// Element count of each column definition: readMeta requires exactly this many, and encodeTable
// writes exactly this many.
constexpr int metaArity = 13;

// How the cells of a column are read: the field class alone does not say it (a wide memo is a
// blob whose bytes are UTF-16LE, a time is text of another shape than a date).
enum class Reader { Text, Integer, LargeInt, Float, Boolean, Date, Time, DateTime, Blob, WideMemo };

// One column definition from the metadata: its field type, how its cells are parsed, the accepted
// integer range, and whether its data member has been seen yet.
struct Column
{
    QString name;
    FieldType type = FieldType::String;
    Reader reader = Reader::Text;
    // Inclusive bounds that only the integer readers consult. For example, an Int8 column gets
    // -128..127, so a cell of 200 fails.
    qint64 min = 0;
    qint64 max = 0;
    // Set once the column's data array has been read. A second member with the same key fails, and
    // so does a column still unset at the end.
    bool decoded = false;
};

// Maps a wire code and sub-type to a field type and a reader, filling the column; returns false
// for any code not listed, which readMeta reports as unknown. UInt32 becomes LargeInt because its
// upper half does not fit in qint32.
bool classify(qint64 code, qint64 subType, Column &column)
{
    // Integer fields get the 32-bit reader; every wider field gets the 64-bit reader.
    auto integer = [&column](FieldType type, qint64 min, qint64 max) {
        column.type = type;
        column.reader = type == FieldType::Integer ? Reader::Integer : Reader::LargeInt;
        column.min = min;
        column.max = max;
        return true;
    };
    auto other = [&column](FieldType type, Reader reader) {
        column.type = type;
        column.reader = reader;
        return true;
    };
    switch (code) {
    case AnsiString:
    case WideString:
        return other(FieldType::String, Reader::Text);
    case Int8:
        return integer(FieldType::Integer, -128, 127);
    case UInt8:
        return integer(FieldType::Integer, 0, 255);
    case Int16:
        return integer(FieldType::Integer, -32768, 32767);
    case UInt16:
        return integer(FieldType::Integer, 0, 65535);
    case Int32:
        return integer(FieldType::Integer, std::numeric_limits<qint32>::min(),
                       std::numeric_limits<qint32>::max());
    case UInt32:
        return integer(FieldType::LargeInt, 0, std::numeric_limits<quint32>::max());
    case Int64:
        return integer(FieldType::LargeInt, std::numeric_limits<qint64>::min(),
                       std::numeric_limits<qint64>::max());
    case UInt64:
        // Stored signed: values past the signed range are refused rather than wrapped.
        return integer(FieldType::LargeInt, 0, std::numeric_limits<qint64>::max());
    case DoubleType:
        // A double whose sub-type is Money becomes currency; any other sub-type leaves it a plain
        // float.
        return other(subType == Money ? FieldType::Currency : FieldType::Float, Reader::Float);
    case Single:
        return other(FieldType::Float, Reader::Float);
    case Bcd:
    case CurrencyType:
        return other(FieldType::Currency, Reader::Float);
    case BooleanType:
        return other(FieldType::Boolean, Reader::Boolean);
    case DateType:
        return other(FieldType::Date, Reader::Date);
    case TimeType:
        return other(FieldType::Time, Reader::Time);
    case DateTimeType:
    case TimeStamp:
        return other(FieldType::DateTime, Reader::DateTime);
    case BlobType:
    case Bytes:
    case BinaryBlob:
        // Only the WideMemo sub-type changes how a blob's cells decode; the field type stays Blob
        // either way.
        return other(FieldType::Blob, subType == WideMemo ? Reader::WideMemo : Reader::Blob);
    default:
        return false;
    }
}

// Every decoding error ends here as an Error of the BadAnswer kind with a fixed prefix, so nothing
// is ever returned half-decoded.
[[noreturn]] void fail(const QString &detail)
{
    throw Error(u"Tablo verisi hatalı: "_s + detail, Error::Kind::BadAnswer);
}

// Turns a simdjson error code into text for fail.
QString jsonError(simdjson::error_code error)
{
    return u"geçersiz JSON (%1)"_s.arg(QString::fromUtf8(simdjson::error_message(error)));
}

QString columnRef(const QString &name)
{
    return u"\"%1\" sütunu"_s.arg(name);
}

// Copies a UTF-8 view into a QString; the view's bytes only need to stay alive during the call.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Names the JSON kind of a value for error messages; a value whose type cannot be read gets a
// generic wording.
QString describe(od::value &value)
{
    od::json_type type;
    if (value.type().get(type))
        return u"geçersiz bir değer"_s;
    switch (type) {
    case od::json_type::array:
        return u"dizi"_s;
    case od::json_type::object:
        return u"nesne"_s;
    case od::json_type::number:
        return u"sayı"_s;
    case od::json_type::string:
        return u"metin"_s;
    case od::json_type::boolean:
        return u"true/false"_s;
    case od::json_type::null:
        return u"null"_s;
    }
    return u"geçersiz bir değer"_s;
}

// Gives the raw source text of a scalar for messages, with trailing whitespace trimmed and
// anything past 40 bytes cut off and marked with an ellipsis.
QString rawToken(od::value &value)
{
    std::string_view raw = value.raw_json_token();
    while (!raw.empty()
           && (raw.back() == ' ' || raw.back() == '\n' || raw.back() == '\r' || raw.back() == '\t'))
        raw.remove_suffix(1);
    if (raw.size() > 40)
        return fromView(raw.substr(0, 40)) + u"…"_s;
    return fromView(raw);
}

// True only when the null check itself succeeds and finds null. An error in the check counts as
// not null, so the caller then reports a wrong type.
bool takeNull(od::value &value)
{
    bool null = false;
    return !value.is_null().get(null) && null;
}

// Fixed-width decimal digits; false when any is not a digit.
bool digits(std::string_view text, std::size_t pos, std::size_t count, unsigned &out)
{
    if (pos + count > text.size())
        return false;
    unsigned value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        // A character below '0' wraps to a large unsigned value, so this one comparison rejects
        // characters on both sides of the digit range.
        const unsigned digit = unsigned(text[i]) - unsigned('0');
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

// "YYYY-MM-DD" at `pos`.
bool parseDate(std::string_view text, std::size_t &pos, qint64 &days)
{
    unsigned y = 0, m = 0, d = 0;
    // The first digits call bounds the start, and the size check then makes the separator reads at
    // pos+4 and pos+7 safe. For example, "2024-03-02" gives y 2024, m 3, d 2.
    if (!digits(text, pos, 4, y) || text.size() < pos + 10 || text[pos + 4] != '-'
        || !digits(text, pos + 5, 2, m) || text[pos + 7] != '-' || !digits(text, pos + 8, 2, d))
        return false;
    // Rejects impossible dates such as month 13 or 30 February through daysInMonth; year 0 is
    // refused.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return false;
    // Days are counted from dayNumberEpoch, the same origin writeDayNumber adds back when writing.
    days = daysFromCivil(y, m, d) - dayNumberEpoch;
    pos += 10;
    return true;
}

// "hh:nn:ss" at `pos`.
bool parseTime(std::string_view text, std::size_t &pos, qint64 &ms)
{
    unsigned h = 0, n = 0, s = 0;
    if (!digits(text, pos, 2, h) || text.size() < pos + 8 || text[pos + 2] != ':'
        || !digits(text, pos + 3, 2, n) || text[pos + 5] != ':' || !digits(text, pos + 6, 2, s))
        return false;
    if (h > 23 || n > 59 || s > 59)
        return false;
    // Adds to ms, and parseMilliseconds later adds the fraction to the same total. For example,
    // "13:05:09" adds (46800+300+9)*1000 = 47109000.
    ms += (qint64(h) * 3600 + n * 60 + s) * 1000;
    pos += 8;
    return true;
}

// An optional ".<ms>": the millisecond count in one to three digits, unpadded (".5" is 5 ms).
bool parseMilliseconds(std::string_view text, std::size_t &pos, qint64 &ms)
{
    // No dot means no fraction, which counts as success; a dot with no digit after it fails.
    if (pos == text.size() || text[pos] != '.')
        return true;
    ++pos;
    const std::size_t start = pos;
    unsigned value = 0;
    // At most three digits are taken; a fourth leaves pos short of the end, which parseDayNumber
    // rejects. For example, ".50" gives 50 ms.
    while (pos < text.size() && pos - start < 3 && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + unsigned(text[pos++] - '0');
    if (pos == start)
        return false;
    ms += value;
    return true;
}

// Parses a cell's text into a day number according to the column's reader. The whole text must be
// consumed, so trailing characters fail. A time has no date, so days stay 0; a date has no time,
// so ms stays 0.
bool parseDayNumber(Reader reader, std::string_view text, double &out)
{
    std::size_t pos = 0;
    qint64 days = 0;
    qint64 ms = 0;
    switch (reader) {
    case Reader::Date:
        if (!parseDate(text, pos, days))
            return false;
        break;
    case Reader::Time:
        if (!parseTime(text, pos, ms) || !parseMilliseconds(text, pos, ms))
            return false;
        break;
    // DateTime: "2024-03-02 13:05:09.50" gives the date, then 47109000 + 50 ms. The time part is
    // optional, and the fraction may follow the date directly.
    default:
        if (!parseDate(text, pos, days))
            return false;
        // At midnight the time is left out: "2024-03-02.0".
        if (pos < text.size() && text[pos] == ' ') {
            ++pos;
            if (!parseTime(text, pos, ms))
                return false;
        }
        if (!parseMilliseconds(text, pos, ms))
            return false;
        break;
    }
    if (pos != text.size())
        return false;
    // dayNumber combines the day count and the milliseconds into the stored double.
    out = dayNumber(days, ms);
    return true;
}

// Holds the state of one table decode: the column definitions, the name-to-index map used to find
// data members, the row count fixed by the first column read, and buffers reused from column to
// column.
class Decoder
{
public:
    // Reads the definitions from "table", creates a dataset whose fields follow them in order,
    // then walks all members again and fills each column's storage. The target is replaced only at
    // the end, so a failure leaves it as it was.
    void decode(od::object object, ClientDataSet &target)
    {
        od::value table;
        // The search may pass over other members, so column data seen before "table" is not read
        // here; the second pass reads it.
        simdjson::error_code error = object.find_field_unordered("table").get(table);
        if (error == simdjson::NO_SUCH_FIELD)
            fail(u"\"table\" üyesi yok"_s);
        if (error)
            fail(jsonError(error));
        od::array meta;
        error = table.get_array().get(meta);
        if (error == simdjson::INCORRECT_TYPE)
            fail(u"\"table\" üyesi bir dizi değil"_s);
        if (error)
            fail(jsonError(error));
        readMeta(meta);

        // Field order equals m_columns order, so a column's index in m_byKey is also its field
        // index in fresh.
        ClientDataSet fresh;
        std::vector<FieldDef> defs;
        defs.reserve(m_columns.size());
        for (const Column &column : m_columns)
            defs.push_back({ column.name, column.type });
        fresh.CreateDataSet(defs);

        // "table" need not come first: the columns are read in a second pass over the members.
        bool more = false;
        // The on-demand object must be rewound before it can be iterated again after the search
        // for "table".
        if ((error = object.reset().get(more)))
            fail(jsonError(error));
        for (auto member : object) {
            od::field field;
            if ((error = std::move(member).get(field)))
                fail(jsonError(error));
            std::string_view key;
            if ((error = field.unescaped_key().get(key)))
                fail(jsonError(error));
            // Keys match exactly. The case-folded duplicate check in readMeta keeps two
            // definitions from differing only in case.
            const auto it = m_byKey.find(std::string(key));
            if (it == m_byKey.end())
                continue; // "table" itself, or a member that is no column: not ours to read
            Column &column = m_columns[it->second];
            if (column.decoded)
                fail(columnRef(column.name) + u" iki kez var"_s);
            od::value value = field.value();
            od::array values;
            error = value.get_array().get(values);
            if (error == simdjson::INCORRECT_TYPE)
                fail(columnRef(column.name) + u" bir dizi değil, "_s + describe(value));
            if (error)
                fail(columnRef(column.name) + u": "_s + jsonError(error));
            // Cells go straight into the field's storage; the row count is set afterwards by
            // setRowCount.
            readColumn(column, values, TableCodecAccess::storage(*fresh.Fields(int(it->second))));
            column.decoded = true;
        }
        for (const Column &column : m_columns) {
            if (!column.decoded)
                fail(columnRef(column.name) + u" tanımlı ama verisi yok"_s);
        }
        // m_rows stays -1 when no column was defined, which gives an empty set.
        TableCodecAccess::setRowCount(fresh, m_rows < 0 ? 0 : int(m_rows));
        target.SetData(std::move(fresh));
    }

private:
    // Reads each definition in order: the name at element 0, the wire code at 1 and the sub-type
    // at 3, while the other elements are only counted. A definition fails if it has the wrong
    // element count, an unknown code, or a name already used (compared case-folded).
    void readMeta(od::array meta)
    {
        QHash<QString, int> folded;
        std::size_t index = 0;
        for (auto entry : meta) {
            ++index;
            od::value value;
            simdjson::error_code error = std::move(entry).get(value);
            if (error)
                fail(jsonError(error));
            od::array definition;
            error = value.get_array().get(definition);
            if (error == simdjson::INCORRECT_TYPE)
                fail(u"%1. sütunun tanımı bir dizi değil"_s.arg(index));
            if (error)
                fail(jsonError(error));
            Column column;
            // Messages locate the definition by its 1-based position until the column name is
            // known, and by the name after that.
            QString where = u"%1. sütunun tanımı"_s.arg(index);
            int64_t code = 0;
            int64_t subType = 0;
            int arity = 0;
            for (auto item : definition) {
                od::value v;
                if ((error = std::move(item).get(v)))
                    fail(where + u": "_s + jsonError(error));
                std::string_view name;
                switch (arity) {
                case 0:
                    if (v.get_string().get(name))
                        fail(where + u": ad metin değil, "_s + describe(v));
                    column.name = fromView(name);
                    if (column.name.isEmpty())
                        fail(where + u": ad boş"_s);
                    // Its data would share the key of the column definitions.
                    if (column.name == u"table"_s)
                        fail(where + u": \"table\" bir sütun adı olamaz"_s);
                    where = columnRef(column.name) + u" tanımı"_s;
                    break;
                case 1:
                    if (v.get_int64().get(code))
                        fail(where + u": veri türü tam sayı değil, "_s + describe(v));
                    break;
                case 3:
                    if (v.get_int64().get(subType))
                        fail(where + u": alt tür tam sayı değil, "_s + describe(v));
                    break;
                default:
                    break; // scale, size, precision and flags do not change how cells are read
                }
                ++arity;
            }
            if (arity != metaArity)
                fail(where + u": %1 yerine %2 öğe var"_s.arg(metaArity).arg(arity));
            if (!classify(code, subType, column))
                fail(where + u": veri türü %1 bilinmiyor"_s.arg(code));
            // Names that are equal after case folding, such as "Name" and "NAME", count as
            // duplicates.
            const QString key = column.name.toCaseFolded();
            if (folded.contains(key))
                fail(columnRef(column.name) + u" iki kez tanımlanmış"_s);
            folded.insert(key, int(m_columns.size()));
            // m_byKey keeps the exact name, because data members are looked up by their exact key.
            m_byKey.emplace(column.name.toStdString(), m_columns.size());
            m_columns.push_back(std::move(column));
        }
    }

    // Row numbers in messages are 1-based.
    [[noreturn]] void cellFail(const Column &column, std::size_t row, const QString &detail)
    {
        fail(columnRef(column.name) + u", %1. satır: "_s.arg(row + 1) + detail);
    }

    // Reports the expected kind and the kind received. The raw token is added only for scalars,
    // not for arrays or objects.
    [[noreturn]] void wrongType(const Column &column, std::size_t row, od::value &value,
                                const QString &expected)
    {
        od::json_type type;
        const bool scalar = !value.type().get(type) && type != od::json_type::array
            && type != od::json_type::object;
        cellFail(column, row,
                 expected + u" bekleniyordu, "_s + describe(value) + u" geldi"_s
                     + (scalar ? u": "_s + rawToken(value) : QString()));
    }

    // Calls `cell(value, row)` for every element; the first column fixes the row count, which
    // every later column must match.
    template<typename CellReader>
    void forEachCell(const Column &column, od::array &values, CellReader &&cell)
    {
        // readColumn has already set m_rows before any call reaches here, so this cast never sees
        // -1.
        const std::size_t rows = std::size_t(m_rows);
        std::size_t row = 0;
        for (auto element : values) {
            od::value value;
            if (const simdjson::error_code error = std::move(element).get(value))
                fail(columnRef(column.name) + u": "_s + jsonError(error));
            // Checked before the cell is read, so an extra element fails without being stored.
            if (row == rows)
                fail(columnRef(column.name)
                     + u" uzun: %1 satır bekleniyordu (\"%2\" sütunu gibi)"_s.arg(rows).arg(
                         m_firstColumn));
            cell(value, row);
            ++row;
        }
        if (row != rows)
            fail(columnRef(column.name)
                 + u" kısa: %1 satır var, %2 bekleniyordu (\"%3\" sütunu gibi)"_s.arg(row)
                       .arg(rows)
                       .arg(m_firstColumn));
    }

    // The first column to arrive, in member order, has its elements counted to fix m_rows, and
    // later length messages name it. Each column then reserves that many cells and parses them by
    // its reader. A null cell sets the null bit and stores a placeholder, so every vector keeps
    // exactly one entry per row.
    void readColumn(const Column &column, od::array &values, Storage &storage)
    {
        if (m_rows < 0) {
            std::size_t count = 0;
            if (const simdjson::error_code error = values.count_elements().get(count))
                fail(columnRef(column.name) + u": "_s + jsonError(error));
            // Rows must fit an int, the type setRowCount takes.
            if (count > std::size_t(std::numeric_limits<int>::max()))
                fail(columnRef(column.name) + u": %1 satır çok fazla"_s.arg(count));
            m_rows = qint64(count);
            m_firstColumn = column.name;
        }
        const std::size_t rows = std::size_t(m_rows);
        storage.reserve(column.type, rows);
        switch (column.reader) {
        case Reader::Integer:
        case Reader::LargeInt:
            readIntegers(column, values, storage);
            break;
        case Reader::Float:
            forEachCell(column, values, [&](od::value &value, std::size_t row) {
                double v = 0;
                if (value.get_double().get(v)) {
                    if (!takeNull(value))
                        wrongType(column, row, value, u"sayı"_s);
                    storage.nulls.set(row, rows);
                    v = 0;
                }
                storage.doubles.push_back(v);
            });
            break;
        case Reader::Boolean:
            forEachCell(column, values, [&](od::value &value, std::size_t row) {
                bool v = false;
                if (value.get_bool().get(v)) {
                    if (!takeNull(value))
                        wrongType(column, row, value, u"true/false"_s);
                    storage.nulls.set(row, rows);
                    v = false;
                }
                storage.bools.push_back(quint8(v));
            });
            break;
        case Reader::Date:
        case Reader::Time:
        case Reader::DateTime:
            forEachCell(column, values, [&](od::value &value, std::size_t row) {
                double v = 0;
                std::string_view text;
                if (value.get_string().get(text)) {
                    if (!takeNull(value))
                        wrongType(column, row, value, u"tarih metni"_s);
                    storage.nulls.set(row, rows);
                    v = 0;
                } else if (!parseDayNumber(column.reader, text, v)) {
                    // The expected shape shown in the message is chosen by the reader.
                    static const QString shapes[]
                        = { u"YYYY-AA-GG"_s, u"SS:DD:ss"_s, u"YYYY-AA-GG SS:DD:ss.<ms>"_s };
                    const QString &shape = shapes[column.reader == Reader::Date       ? 0
                                                      : column.reader == Reader::Time ? 1
                                                                                      : 2];
                    cellFail(column, row,
                             u"\"%1\" geçerli bir tarih-saat değil (%2 bekleniyordu)"_s.arg(
                                 fromView(text.substr(0, 40)), shape));
                }
                storage.doubles.push_back(v);
            });
            break;
        case Reader::Text: {
            // The unescaped texts stay valid in the parser until the document is done: they are
            // copied once, into an arena of the exact size.
            m_texts.clear();
            m_texts.reserve(rows);
            std::size_t total = 0;
            forEachCell(column, values, [&](od::value &value, std::size_t row) {
                std::string_view text;
                if (value.get_string().get(text)) {
                    if (!takeNull(value))
                        wrongType(column, row, value, u"metin"_s);
                    storage.nulls.set(row, rows);
                    text = {};
                }
                m_texts.push_back(text);
                total += text.size();
            });
            // Spans hold 32-bit offsets and lengths, so one column's text is limited to 4 GiB.
            if (total > std::numeric_limits<quint32>::max())
                fail(columnRef(column.name) + u": metinler 4 GB sınırını aşıyor"_s);
            // Second pass: each view is copied right after the previous one, and its offset and
            // length are stored as the cell's span.
            storage.arena.resize(total);
            char *out = storage.arena.data();
            quint32 offset = 0;
            for (const std::string_view text : m_texts) {
                // An empty view, including a null cell's, is not copied, so memcpy is never given
                // its data pointer.
                if (!text.empty())
                    std::memcpy(out + offset, text.data(), text.size());
                storage.spans.push_back({ offset, quint32(text.size()) });
                offset += quint32(text.size());
            }
            break;
        }
        case Reader::Blob:
        case Reader::WideMemo:
            // The bytes of all cells collect in m_scratch through keep, then become the arena in a
            // single copy.
            m_scratch.clear();
            forEachCell(column, values, [&](od::value &value, std::size_t row) {
                storage.spans.push_back(readBytes(column, value, row, storage, rows));
            });
            storage.arena.assign(m_scratch.begin(), m_scratch.end());
            break;
        }
    }

    // Reads each cell as an int64, checks it against the column's inclusive range, and stores it
    // as qint32 or qint64.
    void readIntegers(const Column &column, od::array &values, Storage &storage)
    {
        const std::size_t rows = std::size_t(m_rows);
        const bool large = column.reader == Reader::LargeInt;
        forEachCell(column, values, [&](od::value &value, std::size_t row) {
            int64_t v = 0;
            if (value.get_int64().get(v)) {
                if (takeNull(value)) {
                    storage.nulls.set(row, rows);
                    v = 0;
                } else {
                    // An integer literal that get_int64 refuses is beyond 64 bits; "1e3" or
                    // "2.0" is no integer literal at all.
                    od::json_type type;
                    const QString raw = rawToken(value);
                    if (!value.type().get(type) && type == od::json_type::number
                        && !raw.contains(u'.') && !raw.contains(u'e', Qt::CaseInsensitive))
                        outOfRange(column, row, value);
                    // Reached for strings, booleans, arrays, objects, and numbers written with a
                    // fraction or an exponent.
                    wrongType(column, row, value, u"tam sayı"_s);
                }
            } else if (v < column.min || v > column.max) {
                outOfRange(column, row, value);
            }
            // The range check above makes the qint32 cast lossless.
            if (large)
                storage.larges.push_back(v);
            else
                storage.ints.push_back(qint32(v));
        });
    }

    [[noreturn]] void outOfRange(const Column &column, std::size_t row, od::value &value)
    {
        cellFail(column, row,
                 u"%1 değeri %2 ile %3 aralığının dışında"_s.arg(rawToken(value))
                     .arg(column.min)
                     .arg(column.max));
    }

    // Appends bytes to m_scratch and returns their span within it; the size check keeps every
    // offset within quint32.
    Span keep(const Column &column, const char *data, std::size_t size)
    {
        if (m_scratch.size() + size > std::numeric_limits<quint32>::max())
            fail(columnRef(column.name) + u": metinler 4 GB sınırını aşıyor"_s);
        const Span span { quint32(m_scratch.size()), quint32(size) };
        m_scratch.insert(m_scratch.end(), data, data + size);
        return span;
    }

    // A blob cell is a JSON array of numbers 0..255, or null. The bytes go into m_bytes first. A
    // plain blob keeps them as they are, while a wide memo's bytes are read as UTF-16LE pairs and
    // stored as UTF-8.
    Span readBytes(const Column &column, od::value &value, std::size_t row, Storage &storage,
                   std::size_t rows)
    {
        od::array bytes;
        if (value.get_array().get(bytes)) {
            if (!takeNull(value))
                wrongType(column, row, value, u"bayt dizisi"_s);
            storage.nulls.set(row, rows);
            return {};
        }
        m_bytes.clear();
        std::size_t index = 0;
        for (auto element : bytes) {
            od::value item;
            if (const simdjson::error_code error = std::move(element).get(item))
                cellFail(column, row, jsonError(error));
            uint64_t byte = 0;
            // get_uint64 refuses negatives and non-integers, and values over 255 fail as well.
            if (item.get_uint64().get(byte) || byte > 255)
                cellFail(column, row,
                         u"%1. bayt 0 ile 255 arasında bir sayı değil: %2"_s.arg(index + 1).arg(
                             rawToken(item)));
            m_bytes.push_back(char(byte));
            ++index;
        }
        if (column.reader == Reader::Blob)
            return keep(column, m_bytes.data(), m_bytes.size());
        // A wide memo's text is kept as UTF-8 like every other text.
        if (m_bytes.size() % 2 != 0)
            cellFail(column, row, u"UTF-16 metnin bayt sayısı tek (%1)"_s.arg(m_bytes.size()));
        QString text(qsizetype(m_bytes.size() / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto low = quint8(m_bytes[std::size_t(2 * i)]);
            const auto high = quint8(m_bytes[std::size_t(2 * i + 1)]);
            // Little-endian pairs: for example, bytes [65,0] give U+0041, "A".
            text[i] = QChar(char16_t(low | (high << 8)));
        }
        const QByteArray utf8 = text.toUtf8();
        return keep(column, utf8.constData(), std::size_t(utf8.size()));
    }

    std::vector<Column> m_columns;
    // Maps the exact column name to its index in m_columns, which is also its index among the
    // dataset's fields.
    std::unordered_map<std::string, std::size_t> m_byKey;
    // -1 until the first column read sets it.
    qint64 m_rows = -1;
    QString m_firstColumn;
    std::vector<std::string_view> m_texts; // the current text column's cells
    std::vector<char> m_scratch; // the current blob column's bytes
    // One blob cell's bytes, cleared and reused for each cell.
    std::vector<char> m_bytes;
};

// Each table gets a fresh Decoder, so no state carries over from one table to the next.
void decodeObject(od::object object, ClientDataSet &target)
{
    Decoder decoder;
    decoder.decode(object, target);
}

// Writing.

class Writer
{
public:
    // Appends JSON pieces to one QByteArray reserved up front. Callers place every separator
    // themselves, and take hands the bytes over.
    explicit Writer(std::size_t reserve) { m_out.reserve(qsizetype(reserve)); }

    void raw(char c) { m_out.append(c); }
    void raw(std::string_view text) { m_out.append(text.data(), qsizetype(text.size())); }

    template<typename Integer>
    void integer(Integer value)
    {
        char buffer[24];
        // 24 characters fit any 64-bit integer with its sign.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr - buffer);
    }

    void number(double value)
    {
        char buffer[32];
        // to_chars without a format writes the shortest text that reads back to the same double.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr - buffer);
    }

    // Writes a quoted JSON string from UTF-8 bytes, copying unescaped runs in one append each.
    // Bytes at or above 0x20 other than quote and backslash, including multi-byte UTF-8, pass
    // through unchanged.
    void string(const char *data, std::size_t size)
    {
        static const char hex[] = "0123456789abcdef";
        m_out.append('"');
        std::size_t run = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            m_out.append(data + run, qsizetype(i - run));
            run = i + 1;
            switch (c) {
            case '"':
                m_out.append("\\\"", 2);
                break;
            case '\\':
                m_out.append("\\\\", 2);
                break;
            case '\n':
                m_out.append("\\n", 2);
                break;
            case '\r':
                m_out.append("\\r", 2);
                break;
            case '\t':
                m_out.append("\\t", 2);
                break;
            case '\b':
                m_out.append("\\b", 2);
                break;
            case '\f':
                m_out.append("\\f", 2);
                break;
            default: {
                const char escape[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 15] };
                m_out.append(escape, 6);
                break;
            }
            }
        }
        // Flushes the run after the last escaped byte, or the whole input when nothing was
        // escaped.
        m_out.append(data + run, qsizetype(size - run));
        m_out.append('"');
    }

    void string(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        string(utf8.constData(), std::size_t(utf8.size()));
    }

    // Zero-pads to the width: for example, 7 at width 2 gives "07". The width may be at most 8,
    // the buffer size.
    void digits(unsigned value, int width)
    {
        char buffer[8];
        for (int i = width - 1; i >= 0; --i) {
            buffer[i] = char('0' + value % 10);
            value /= 10;
        }
        m_out.append(buffer, width);
    }

    // Moves the buffer out rather than copying it.
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

// Picks one wire code per field type, and classify maps each of these codes back to the same field
// type. The last return only covers values outside the switch.
int wireType(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return WideString;
    case FieldType::Integer:
        return Int32;
    case FieldType::LargeInt:
        return Int64;
    case FieldType::Float:
        return DoubleType;
    case FieldType::Currency:
        return CurrencyType;
    case FieldType::Boolean:
        return BooleanType;
    case FieldType::Date:
        return DateType;
    case FieldType::Time:
        return TimeType;
    case FieldType::DateTime:
        return DateTimeType;
    case FieldType::Blob:
        return BinaryBlob;
    }
    return WideString;
}

// The declared size: characters for texts (code points, at least 1), bytes otherwise.
int wireSize(const Field &field, const Storage &storage, std::size_t rows)
{
    switch (field.DataType()) {
    case FieldType::String: {
        // Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "çay" is 4 bytes but
        // 3 code points. Starting at 1 keeps an empty column, or one of empty texts, at 1.
        std::size_t longest = 1;
        for (std::size_t row = 0; row < rows; ++row) {
            const CellView v = storage.read(FieldType::String, row);
            std::size_t count = 0;
            for (qsizetype i = 0; i < v.size; ++i)
                count += (static_cast<unsigned char>(v.data[i]) & 0xC0) != 0x80;
            longest = std::max(longest, count);
        }
        // Clamped so the count fits the int written into the definition.
        return int(std::min<std::size_t>(longest, std::numeric_limits<int>::max()));
    }
    case FieldType::Integer:
    case FieldType::Date:
    case FieldType::Time:
        return 4;
    case FieldType::Boolean:
        return 2;
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::DateTime:
        return 8;
    case FieldType::Blob:
        return 0;
    }
    return 0;
}

// Encoding errors name the field and the 1-based row.
[[noreturn]] void encodeFail(const Field &field, std::size_t row, const QString &detail)
{
    throw Error(u"Tablo yazılamadı: \"%1\" sütunu, %2. satır: %3"_s.arg(field.FieldName())
                    .arg(row + 1)
                    .arg(detail));
}

// Writes a date, time or date-time cell in a text shape that parseDayNumber accepts.
void writeDayNumber(Writer &out, const Field &field, std::size_t row, double value)
{
    constexpr double first = double(daysFromCivil(1, 1, 1) - dayNumberEpoch);
    constexpr double last = double(daysFromCivil(9999, 12, 31) - dayNumberEpoch);
    // Values must lie strictly within one day beyond the span of years 1 to 9999; NaN and
    // infinities fail as well.
    if (!std::isfinite(value) || value <= first - 1 || value >= last + 1)
        encodeFail(field, row, u"%1 günü 1-9999 yılları dışında"_s.arg(value));
    const DayAndTime split = splitDayNumber(value);
    const FieldType type = field.DataType();
    // A time cell writes only the hh:nn:ss of the time of day; the day and the milliseconds are
    // dropped.
    if (type == FieldType::Time) {
        const qint64 seconds = split.ms / 1000;
        out.raw('"');
        out.digits(unsigned(seconds / 3600), 2);
        out.raw(':');
        out.digits(unsigned(seconds / 60 % 60), 2);
        out.raw(':');
        out.digits(unsigned(seconds % 60), 2);
        out.raw('"');
        return;
    }
    const CivilDate date = civilFromDays(split.days + dayNumberEpoch);
    // Checked again after splitting, because a value within the one-day margin of the first check
    // can still split to a day outside years 1 to 9999.
    if (date.year < 1 || date.year > 9999)
        encodeFail(field, row, u"%1 günü 1-9999 yılları dışında"_s.arg(value));
    out.raw('"');
    out.digits(unsigned(date.year), 4);
    out.raw('-');
    out.digits(date.month, 2);
    out.raw('-');
    out.digits(date.day, 2);
    if (type == FieldType::DateTime) {
        // At midnight (ms 0) the time is left out. The fraction is always written unpadded: 50 ms
        // becomes ".50", which parseMilliseconds reads back as 50.
        if (split.ms != 0) {
            const qint64 seconds = split.ms / 1000;
            out.raw(' ');
            out.digits(unsigned(seconds / 3600), 2);
            out.raw(':');
            out.digits(unsigned(seconds / 60 % 60), 2);
            out.raw(':');
            out.digits(unsigned(seconds % 60), 2);
        }
        out.raw('.');
        out.integer(split.ms % 1000);
    }
    out.raw('"');
}

// A null cell is written as JSON null whatever the column type; other cells take the forms the
// decoder reads.
void writeCell(Writer &out, const Field &field, const Storage &storage, std::size_t row)
{
    const CellView v = storage.read(field.DataType(), row);
    if (v.null) {
        out.raw("null");
        return;
    }
    switch (field.DataType()) {
    case FieldType::String:
        out.string(v.data, std::size_t(v.size));
        break;
    case FieldType::Integer:
    case FieldType::LargeInt:
        out.integer(v.i);
        break;
    case FieldType::Boolean:
        out.raw(v.i ? std::string_view("true") : std::string_view("false"));
        break;
    case FieldType::Float:
    case FieldType::Currency:
        // JSON has no NaN or infinity, so such values fail instead of being written.
        if (!std::isfinite(v.f))
            encodeFail(field, row, u"%1 JSON'da yazılamaz"_s.arg(v.f));
        out.number(v.f);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        writeDayNumber(out, field, row, v.f);
        break;
    case FieldType::Blob:
        // Blobs are written as arrays of byte values 0..255, the form readBytes takes.
        out.raw('[');
        for (qsizetype i = 0; i < v.size; ++i) {
            if (i > 0)
                out.raw(',');
            out.integer(unsigned(static_cast<unsigned char>(v.data[i])));
        }
        out.raw(']');
        break;
    }
}

} // namespace

void decodeTable(const QByteArray &json, ClientDataSet &target)
{
    // Kept per thread: a new parser for every table pays for fresh pages of index memory about
    // five times the size of the text. A pool thread that ends frees it.
    thread_local od::parser parser;
    simdjson::padded_string padded;
    od::document document;
    simdjson::error_code error;
    // The parser reads up to SIMDJSON_PADDING bytes past the end; a buffer whose allocation
    // already has that room is read in place.
    const auto size = std::size_t(json.size());
    if (std::size_t(json.capacity()) >= size + simdjson::SIMDJSON_PADDING) {
        error = parser.iterate(json.constData(), size, std::size_t(json.capacity())).get(document);
    } else {
        padded = simdjson::padded_string(json.constData(), size);
        error = parser.iterate(padded).get(document);
    }
    if (error)
        fail(jsonError(error));
    od::object object;
    error = document.get_object().get(object);
    if (error == simdjson::INCORRECT_TYPE)
        fail(u"JSON nesnesi bekleniyordu"_s);
    if (error)
        fail(jsonError(error));

    // Decoding into a local set means any failure, including trailing content, leaves target
    // unchanged.
    ClientDataSet decoded;
    decodeObject(object, decoded);
    const char *rest = nullptr;
    // current_location succeeds only while unread content remains after the object, so success
    // here means trailing content.
    if (!document.current_location().get(rest))
        fail(u"tablodan sonra fazladan içerik var"_s);
    target.SetData(std::move(decoded));
}

// Decodes a table that sits as a value inside a larger document, so no trailing-content check is
// made here. The Decoder sets target only once decoding has succeeded.
void decodeTable(simdjson::ondemand::value value, ClientDataSet &target)
{
    od::object object;
    const simdjson::error_code error = value.get_object().get(object);
    if (error == simdjson::INCORRECT_TYPE)
        fail(u"tablo bir JSON nesnesi değil"_s);
    if (error)
        fail(jsonError(error));
    decodeObject(object, target);
}

// Writes "table" with one definition per field, then one member per field holding its cells in row
// order. An inactive set gives {"table":[]}.
QByteArray encodeTable(const ClientDataSet &source)
{
    const int columns = source.Active() ? source.FieldCount() : 0;
    const auto rows = std::size_t(source.Active() ? source.RecordCount() : 0);
    std::size_t estimate = 16;
    for (int c = 0; c < columns; ++c) {
        const Field &field = *source.Fields(c);
        // Only a reservation size, allowing 8 bytes per cell plus a tenth over the arena for
        // escapes; the output grows past it when needed.
        estimate += 64 + std::size_t(field.FieldName().size()) * 2 + rows * 8
            + TableCodecAccess::storage(field).arena.size() * 11 / 10;
    }
    for (int c = 0; c < columns; ++c) {
        // Checked before writing anything, because a column named "table" would repeat the
        // definitions' key, which readMeta refuses when reading.
        if (source.Fields(c)->FieldName() == u"table"_s)
            throw Error(u"Tablo yazılamadı: \"table\" bir sütun adı olamaz"_s);
    }
    Writer out(estimate);
    out.raw("{\"table\":[");
    for (int c = 0; c < columns; ++c) {
        const Field &field = *source.Fields(c);
        if (c > 0)
            out.raw(',');
        out.raw('[');
        out.string(field.FieldName());
        out.raw(',');
        out.integer(wireType(field.DataType()));
        out.raw(',');
        // Element 2 is the column's index, and element 3, the sub-type, is 0, so a currency or
        // blob is re-read by its code alone. readMeta reads only elements 0, 1 and 3.
        out.integer(c);
        out.raw(",0,0,");
        const int size = wireSize(field, TableCodecAccess::storage(field), rows);
        out.integer(size);
        out.raw(',');
        // For strings only, the size is repeated in element 6.
        out.integer(field.DataType() == FieldType::String ? size : 0);
        // Brings the definition to the 13 elements readMeta requires.
        out.raw(",0,true,false,0,false,false]");
    }
    out.raw(']');
    for (int c = 0; c < columns; ++c) {
        const Field &field = *source.Fields(c);
        const Storage &storage = TableCodecAccess::storage(field);
        out.raw(',');
        // Each column's cells follow as a member keyed by the field name, matching the exact-name
        // lookup in decode.
        out.string(field.FieldName());
        out.raw(":[");
        for (std::size_t row = 0; row < rows; ++row) {
            if (row > 0)
                out.raw(',');
            writeCell(out, field, storage, row);
        }
        out.raw(']');
    }
    out.raw('}');
    return out.take();
}
