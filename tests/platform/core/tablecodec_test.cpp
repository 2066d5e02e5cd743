/*
 * Tests the JSON table codec. encodeTable turns a ClientDataSet into an object whose "table"
 * member holds a 13-entry definition for each column, plus one member per column, named after it,
 * holding that column's cells as an array. decodeTable reads that form back, either from bytes or
 * from a simdjson on-demand value. The helpers build wire text (meta, bytes), fill a dataset with
 * every field class (fillEveryType), capture everything observable (snapshot) and turn a thrown
 * Error into its message (errorOf). The tests cover round trips, each wire type code, member
 * order, embedded tables, refusal of bad input without touching the target, truncated or damaged
 * input, and values JSON cannot carry.
 */
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/core/tablecodec.h"
#include "platform/core/tablecodec_simdjson.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

// One column definition of the wire form: 13 entries.
std::string meta(const std::string &name, int type, int subType = 0)
{
    // Lays out the definition as name, type, 0, subType, then nine fixed entries, 13 in all. Only
    // the name, type and subtype vary between the tests that use it.
    return "[\"" + name + "\"," + std::to_string(type) + ",0," + std::to_string(subType)
        + ",0,0,0,0,false,false,0,false,false]";
}

QByteArray bytes(const std::string &s)
{
    // Builds the array from an explicit size, so the bytes are copied as given without relying on
    // a terminator.
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Everything a test can observe of a dataset, as text, to prove that a failure changed nothing.
std::string snapshot(ClientDataSet &ds)
{
    // The current record number is part of the snapshot, so a failed decode that only moved the
    // cursor would still show as a change.
    std::string out = ds.Active() ? "active" : "inactive";
    out += " recno " + std::to_string(ds.RecNo()) + "\n";
    for (int c = 0; c < ds.FieldCount(); ++c)
        out += ds.Fields(c)->FieldName().toStdString() + ":"
            + fieldTypeName(ds.Fields(c)->DataType()).toStdString() + " ";
    out += "\n";
    for (int r = 0; r < ds.RecordCount(); ++r) {
        for (int c = 0; c < ds.FieldCount(); ++c)
            out += ds.isNull(r, c) ? "null|" : ds.value(r, c).toString().toStdString() + "|";
        out += "\n";
    }
    return out;
}

// A dataset with a column of every field class: a row of ordinary values, a row of nulls and a
// row of extremes.
void fillEveryType(ClientDataSet &ds)
{
    ds.CreateDataSet({ { u"METIN"_s, FieldType::String },
                       { u"TAM"_s, FieldType::Integer },
                       { u"BUYUK"_s, FieldType::LargeInt },
                       { u"ONDALIK"_s, FieldType::Float },
                       { u"PARA"_s, FieldType::Currency },
                       { u"MANTIK"_s, FieldType::Boolean },
                       { u"TARIH"_s, FieldType::Date },
                       { u"SAAT"_s, FieldType::Time },
                       { u"ZAMAN"_s, FieldType::DateTime },
                       { u"IKILI"_s, FieldType::Blob } });
    // Writes into the record currently being appended, between an Append and its Post.
    auto set = [&ds](int c, const QVariant &v) {
        ds.Fields(c)->SetAsVariant(v);
    };

    ds.Append();
    set(0, u"Fren balatası \"ön\" \\ arka\n\tİşçi 🚗"_s);
    set(1, -42);
    set(2, Q_INT64_C(9007199254740993));
    set(3, 1234.5678);
    set(4, 0.1);
    set(5, true);
    set(6, QDate(2024, 3, 2));
    set(7, QTime(13, 45, 10));
    set(8, QDateTime(QDate(2024, 3, 2), QTime(13, 45, 10, 5)));
    set(9, "\x00\x01\xff"_ba);
    ds.Post();

    // Appending and posting with nothing set gives a row in which every column is null.
    ds.Append();
    ds.Post();

    QByteArray all;
    // Every byte value from 0 to 255 goes into one blob, so no byte may be lost or altered by the
    // encoding.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QString controls;
    // All characters below U+0020 are ones that JSON strings must escape, so each of them tests
    // the string escaping.
    for (char16_t ch = 0; ch < 0x20; ++ch)
        controls.append(QChar(ch));
    ds.Append();
    set(0, QString(controls + u"\u2028\u007f"_s));
    set(1, std::numeric_limits<qint32>::min());
    set(2, std::numeric_limits<qint64>::max());
    set(3, -0.0);
    set(4, std::numeric_limits<double>::max());
    set(5, false);
    set(6, QDate(1, 1, 1));
    set(7, QTime(23, 59, 59));
    set(8, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    set(9, all);
    ds.Post();

    // Fourth row: an empty string and an empty blob, which must stay values rather than become
    // null, plus the smallest positive double and a day number below zero.
    ds.Append();
    set(0, QString(u""_s)); // empty, not null
    set(3, 5e-324);
    set(4, 1e21);
    // 1899-12-29 06:00, before the day numbers' origin: -1.25.
    ds.Fields(8)->SetAsDateTime(-1.25);
    set(6, QDate(1899, 12, 29));
    set(9, QByteArray()); // an empty blob is still a value
    ds.Post();
    ds.Append();
    set(8, QDateTime(QDate(2024, 3, 2), QTime(0, 0))); // midnight: the time part is left out
    ds.Post();
    // Leaves the cursor on the first record, so later tests start from a known position.
    ds.First();
}

// Returns the empty string when decoding succeeds, so a HasSubstr check against a non-empty
// message then fails.
std::string errorOf(const QByteArray &json, ClientDataSet &target)
{
    try {
        decodeTable(json, target);
    } catch (const Error &e) {
        return e.message().toStdString();
    }
    return {};
}

} // namespace

TEST(TableCodec, RoundTripKeepsEveryTypeAndNull)
{
    ClientDataSet source;
    fillEveryType(source);
    // The later comparison of encodeTable(decoded) against this output requires encoding to be
    // deterministic.
    const QByteArray json = encodeTable(source);

    // The output is plain JSON that any reader accepts.
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
    EXPECT_EQ(doc.object().value(u"METIN"_s).toArray().at(0).toString(),
              source.value(0, 0).toString());
    // Column ZAMAN, row index 4, is the midnight value from fillEveryType.
    EXPECT_EQ(doc.object().value(u"ZAMAN"_s).toArray().at(4).toString(), u"2024-03-02.0"_s);
    // 5 ms is written as ".5": the digits after the dot are a count of milliseconds, not a decimal
    // fraction, which is why ".50" reads back as 50 ms in the next test.
    EXPECT_EQ(doc.object().value(u"ZAMAN"_s).toArray().at(0).toString(),
              u"2024-03-02 13:45:10.5"_s);

    ClientDataSet decoded;
    decodeTable(json, decoded);
    ASSERT_EQ(decoded.FieldCount(), source.FieldCount());
    ASSERT_EQ(decoded.RecordCount(), source.RecordCount());
    // A freshly decoded table must have its cursor on the first record.
    EXPECT_EQ(decoded.RecNo(), 1);
    for (int c = 0; c < source.FieldCount(); ++c) {
        EXPECT_EQ(decoded.Fields(c)->FieldName(), source.Fields(c)->FieldName());
        EXPECT_EQ(decoded.Fields(c)->DataType(), source.Fields(c)->DataType());
        for (int r = 0; r < source.RecordCount(); ++r) {
            SCOPED_TRACE(source.Fields(c)->FieldName().toStdString() + " row " + std::to_string(r));
            EXPECT_EQ(decoded.isNull(r, c), source.isNull(r, c));
            // QVariant equality covers both the value and its type, so an Integer column decoding
            // as a double would fail here.
            EXPECT_EQ(decoded.value(r, c), source.value(r, c));
        }
    }
    // -0.0 compares equal to 0.0, so only the sign bit shows that the negative zero in row index
    // 2, column ONDALIK, survived.
    EXPECT_TRUE(std::signbit(decoded.value(2, 3).toDouble()));
    // Record numbers count from 1, so 4 selects the row whose ZAMAN was set to day number -1.25.
    decoded.SetRecNo(4);
    EXPECT_DOUBLE_EQ(decoded.FieldByName(u"ZAMAN"_s)->AsDateTime(), -1.25);
    // Decoding and re-encoding must give back exactly the same bytes.
    EXPECT_EQ(encodeTable(decoded), json);
}

TEST(TableCodec, ReadsEveryWireTypeIntoItsFieldClass)
{
    struct Case
    {
        int type;
        int subType;
        const char *cell;
        FieldType expected;
        QVariant value;
    };
    // Each case is one wire type and subtype with a sample cell. It shows that several codes fold
    // into one FieldType and that subtype can change the class: 7 alone reads as Float, but 7 with
    // subtype 21 reads as Currency.
    const Case cases[] = {
        { 1, 0, R"("abc")", FieldType::String, u"abc"_s },
        { 26, 0, R"("\u00e7\"")", FieldType::String, u"ç\""_s },
        { 5, 0, "-32768", FieldType::Integer, -32768 },
        { 6, 0, "2147483647", FieldType::Integer, 2147483647 },
        { 12, 0, "65535", FieldType::Integer, 65535 },
        { 28, 0, "-128", FieldType::Integer, -128 },
        { 29, 0, "255", FieldType::Integer, 255 },
        { 13, 0, "4294967295", FieldType::LargeInt, Q_INT64_C(4294967295) },
        { 18, 0, "-9223372036854775808", FieldType::LargeInt, std::numeric_limits<qint64>::min() },
        { 19, 0, "9223372036854775807", FieldType::LargeInt, std::numeric_limits<qint64>::max() },
        { 7, 0, "1.5", FieldType::Float, 1.5 },
        { 7, 0, "3", FieldType::Float, 3.0 },
        { 7, 21, "2.25", FieldType::Currency, 2.25 },
        { 27, 0, "0.25", FieldType::Float, 0.25 },
        { 8, 0, "12.34", FieldType::Currency, 12.34 },
        { 25, 0, "1e3", FieldType::Currency, 1000.0 },
        { 4, 0, "true", FieldType::Boolean, true },
        { 2, 0, R"("2024-03-02")", FieldType::Date, QDate(2024, 3, 2) },
        { 10, 0, R"("13:45:10")", FieldType::Time, QTime(13, 45, 10) },
        { 11, 0, R"("2024-03-02 13:45:10.5")", FieldType::DateTime,
          QDateTime(QDate(2024, 3, 2), QTime(13, 45, 10, 5)) },
        { 11, 0, R"("2024-03-02 13:45:10.50")", FieldType::DateTime,
          QDateTime(QDate(2024, 3, 2), QTime(13, 45, 10, 50)) },
        { 11, 0, R"("2024-03-02.0")", FieldType::DateTime,
          QDateTime(QDate(2024, 3, 2), QTime(0, 0)) },
        { 24, 0, R"("2024-02-29 23:59:59.999")", FieldType::DateTime,
          QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)) },
        { 3, 0, "[104,105]", FieldType::Blob, "hi"_ba },
        { 3, 22, "[195,167]", FieldType::Blob, "\xc3\xa7"_ba },
        { 3, 32, "[231,0,61,216,151,222]", FieldType::Blob, u"ç🚗"_s.toUtf8() },
        { 9, 23, "[0,255]", FieldType::Blob, "\x00\xff"_ba },
        { 33, 0, "[]", FieldType::Blob, QByteArray("") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.subType) + " " + c.cell);
        // A second null cell follows every sample, so each wire type must also accept null and
        // produce two rows.
        const std::string json
            = "{\"table\":[" + meta("A", c.type, c.subType) + "],\"A\":[" + c.cell + ",null]}";
        ClientDataSet ds;
        decodeTable(bytes(json), ds);
        ASSERT_EQ(ds.FieldCount(), 1);
        EXPECT_EQ(ds.Fields(0)->DataType(), c.expected);
        ASSERT_EQ(ds.RecordCount(), 2);
        EXPECT_FALSE(ds.isNull(0, 0));
        EXPECT_EQ(ds.value(0, 0), c.value);
        EXPECT_TRUE(ds.isNull(1, 0));
    }
}

TEST(TableCodec, AcceptsAnEmptyResultAndMembersInAnyOrder)
{
    ClientDataSet ds;
    // A table with no columns still opens the dataset, and it re-encodes to the same text.
    decodeTable("{\"table\":[]}"_ba, ds);
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.FieldCount(), 0);
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(encodeTable(ds), "{\"table\":[]}"_ba);

    // Data members come before "table" here and an unknown member is present, so decoding must not
    // depend on member order and must skip members that are not columns.
    const std::string json = "{\"B\":[\"x\",\"y\"],\"extra\":{\"ignored\":[1]},\"table\":["
        + meta("A", 6) + "," + meta("B", 26) + "],\"A\":[1,2]}";
    // Decoding into a dataset that already holds a table replaces its columns and rows.
    decodeTable(bytes(json), ds);
    ASSERT_EQ(ds.FieldCount(), 2);
    EXPECT_EQ(ds.Fields(0)->FieldName(), u"A"_s); // column order is the meta order
    EXPECT_EQ(ds.value(1, 0).toInt(), 2);
    EXPECT_EQ(ds.value(1, 1).toString(), u"y"_s);

    // Columns without rows.
    decodeTable(bytes("{\"table\":[" + meta("A", 6) + "],\"A\":[]}"), ds);
    EXPECT_EQ(ds.FieldCount(), 1);
    EXPECT_EQ(ds.RecordCount(), 0);
    // With no rows the cursor is at the end, not on a record.
    EXPECT_TRUE(ds.Eof());
}

TEST(TableCodec, DecodesATableInsideAResultArray)
{
    const std::string json
        = "{\"result\":[5,{\"A\":[7,8],\"table\":[" + meta("A", 6) + "]},\"son\"]}";
    // The simdjson parser needs its input padded, which padded_string provides.
    simdjson::padded_string padded(json);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc = parser.iterate(padded);
    simdjson::ondemand::array result = doc["result"].get_array();
    ClientDataSet ds;
    std::vector<std::string> rest;
    int index = 0;
    // On-demand values must be read in order. The loop can reach the third element only if
    // decodeTable(value, ds) fully consumed the second one.
    for (auto element : result) {
        simdjson::ondemand::value value = element.value();
        if (index == 1)
            decodeTable(value, ds);
        else if (index == 0)
            rest.push_back(std::to_string(int64_t(value.get_int64())));
        else
            rest.push_back(std::string(std::string_view(value.get_string())));
        ++index;
    }
    EXPECT_EQ(rest, (std::vector<std::string> { "5", "son" }));
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.value(1, 0).toInt(), 8);
}

TEST(TableCodec, RefusesMalformedTablesAndLeavesTheTargetAsItWas)
{
    const std::string a = meta("A", 6);
    const std::string b = meta("B", 26);
    struct Case
    {
        const char *name;
        std::string json;
        const char *message;
    };
    // Each case gives malformed input and a part of the expected message. Row and byte positions
    // in the messages count from 1: the second row is "2. satır" and in [1,256] the bad byte is
    // reported as the 2nd. The duplicate-column case shows that "A" and "a" count as the same
    // name.
    const Case cases[] = {
        { "empty input", "", "geçersiz JSON" },
        { "not JSON", "{\"table\":", "geçersiz JSON" },
        { "array instead of object", "[]", "JSON nesnesi bekleniyordu" },
        { "no table member", "{\"A\":[1]}", "\"table\" üyesi yok" },
        { "table is not an array", "{\"table\":{}}", "\"table\" üyesi bir dizi değil" },
        { "meta entry is not an array", "{\"table\":[5]}", "1. sütunun tanımı bir dizi değil" },
        { "meta with 12 entries",
          "{\"table\":[[\"A\",6,0,0,0,4,0,0,false,false,0,false]],\"A\":[]}",
          "\"A\" sütunu tanımı: 13 yerine 12 öğe var" },
        { "meta with 14 entries",
          "{\"table\":[[\"A\",6,0,0,0,4,0,0,false,false,0,false,false,1]],\"A\":[]}",
          "13 yerine 14 öğe var" },
        { "empty meta", "{\"table\":[[]]}", "1. sütunun tanımı: 13 yerine 0" },
        { "name not a text", "{\"table\":[[1,6,0,0,0,0,0,0,false,false,0,false,false]]}",
          "1. sütunun tanımı: ad metin değil" },
        { "empty name", "{\"table\":[" + meta("", 6) + "]}", "ad boş" },
        { "type not a number", "{\"table\":[[\"A\",\"6\",0,0,0,0,0,0,false,false,0,false,false]]}",
          "\"A\" sütunu tanımı: veri türü tam sayı değil" },
        { "unknown type code", "{\"table\":[" + meta("A", 99) + "],\"A\":[]}",
          "\"A\" sütunu tanımı: veri türü 99 bilinmiyor" },
        { "duplicate column", "{\"table\":[" + a + "," + meta("a", 6) + "],\"A\":[],\"a\":[]}",
          "\"a\" sütunu iki kez tanımlanmış" },
        { "column data missing", "{\"table\":[" + a + "," + b + "],\"A\":[1]}",
          "\"B\" sütunu tanımlı ama verisi yok" },
        { "column data not an array", "{\"table\":[" + a + "],\"A\":5}",
          "\"A\" sütunu bir dizi değil, sayı" },
        { "column data twice", "{\"table\":[" + a + "],\"A\":[1],\"A\":[2]}",
          "\"A\" sütunu iki kez var" },
        { "second column shorter", "{\"table\":[" + a + "," + b + "],\"A\":[1,2],\"B\":[\"x\"]}",
          "\"B\" sütunu kısa: 1 satır var, 2 bekleniyordu (\"A\" sütunu gibi)" },
        { "second column longer", "{\"table\":[" + a + "," + b + "],\"A\":[1],\"B\":[\"x\",\"y\"]}",
          "\"B\" sütunu uzun" },
        { "text in an integer column", "{\"table\":[" + a + "],\"A\":[1,\"2\"]}",
          "\"A\" sütunu, 2. satır: tam sayı bekleniyordu, metin geldi: \"2\"" },
        { "fraction in an integer column", "{\"table\":[" + a + "],\"A\":[1.5]}",
          "tam sayı bekleniyordu, sayı geldi: 1.5" },
        { "integer in exponent form", "{\"table\":[" + a + "],\"A\":[1e3]}",
          "tam sayı bekleniyordu, sayı geldi: 1e3" },
        { "column named table", "{\"table\":[" + meta("table", 6) + "],\"table\":[1]}",
          "\"table\" bir sütun adı olamaz" },
        { "int32 out of range", "{\"table\":[" + a + "],\"A\":[2147483648]}",
          "\"A\" sütunu, 1. satır: 2147483648 değeri -2147483648 ile 2147483647 aralığının "
          "dışında" },
        { "int16 out of range", "{\"table\":[" + meta("A", 5) + "],\"A\":[40000]}",
          "aralığının dışında" },
        { "uint8 negative", "{\"table\":[" + meta("A", 29) + "],\"A\":[-1]}",
          "aralığının dışında" },
        { "uint64 past the signed range",
          "{\"table\":[" + meta("A", 19) + "],\"A\":[9223372036854775808]}", "aralığının dışında" },
        { "int64 far past its range",
          "{\"table\":[" + meta("A", 18) + "],\"A\":[-123456789012345678901234]}",
          "-123456789012345678901234 değeri" },
        { "text in a double column", "{\"table\":[" + meta("A", 7) + "],\"A\":[\"1,5\"]}",
          "sayı bekleniyordu, metin geldi" },
        { "number in a boolean column", "{\"table\":[" + meta("A", 4) + "],\"A\":[1]}",
          "true/false bekleniyordu, sayı geldi" },
        { "number in a text column", "{\"table\":[" + b + "],\"B\":[\"x\",3]}",
          "\"B\" sütunu, 2. satır: metin bekleniyordu, sayı geldi" },
        { "array in a text column", "{\"table\":[" + b + "],\"B\":[[\"x\"]]}",
          "metin bekleniyordu, dizi geldi" },
        { "impossible date", "{\"table\":[" + meta("A", 2) + "],\"A\":[\"2023-02-29\"]}",
          "\"2023-02-29\" geçerli bir tarih-saat değil" },
        { "date with a time", "{\"table\":[" + meta("A", 2) + "],\"A\":[\"2024-03-02 10:00:00\"]}",
          "geçerli bir tarih-saat değil" },
        { "date-time with T",
          "{\"table\":[" + meta("A", 11) + "],\"A\":[\"2024-03-02T10:00:00.0\"]}",
          "geçerli bir tarih-saat değil" },
        { "milliseconds of four digits",
          "{\"table\":[" + meta("A", 11) + "],\"A\":[\"2024-03-02.1000\"]}",
          "geçerli bir tarih-saat değil" },
        { "hour 24", "{\"table\":[" + meta("A", 10) + "],\"A\":[\"24:00:00\"]}",
          "geçerli bir tarih-saat değil" },
        { "number in a date column", "{\"table\":[" + meta("A", 2) + "],\"A\":[45353]}",
          "tarih metni bekleniyordu, sayı geldi" },
        { "byte above 255", "{\"table\":[" + meta("A", 33) + "],\"A\":[[1,256]]}",
          "\"A\" sütunu, 1. satır: 2. bayt 0 ile 255 arasında bir sayı değil: 256" },
        { "negative byte", "{\"table\":[" + meta("A", 3) + "],\"A\":[[-1]]}",
          "0 ile 255 arasında" },
        { "blob as text", "{\"table\":[" + meta("A", 3) + "],\"A\":[\"AQI=\"]}",
          "bayt dizisi bekleniyordu, metin geldi" },
        { "wide memo of odd length", "{\"table\":[" + meta("A", 3, 32) + "],\"A\":[[65,0,66]]}",
          "UTF-16 metnin bayt sayısı tek" },
        { "content after the table", "{\"table\":[]}{}", "fazladan içerik" },
        { "truncated in a column", "{\"table\":[" + a + "],\"A\":[1,2", "geçersiz JSON" },
        { "missing comma in a column", "{\"table\":[" + a + "],\"A\":[1 2]}", "\"A\" sütunu" },
        { "invalid UTF-8", "{\"table\":[" + b + "],\"B\":[\"\xff\"]}", "geçersiz JSON" },
    };

    ClientDataSet target;
    fillEveryType(target);
    // Moving off the first record makes the snapshot also catch a failed decode that only resets
    // the cursor.
    target.SetRecNo(2);
    const std::string before = snapshot(target);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(errorOf(bytes(c.json), target), HasSubstr(c.message));
        // Every refusal must leave the target exactly as it was, including records, columns and
        // cursor.
        EXPECT_EQ(snapshot(target), before);
    }
}

TEST(TableCodec, EveryTruncationOrDamagedByteIsAnErrorOrATable)
{
    ClientDataSet source;
    fillEveryType(source);
    const QByteArray json = encodeTable(source);

    ClientDataSet target;
    target.CreateDataSet({ { u"X"_s, FieldType::Integer } });
    const std::string before = snapshot(target);

    // Every proper prefix of a valid encoding, even the empty one, must be refused, and the target
    // must stay unchanged.
    for (qsizetype n = 0; n < json.size(); ++n) {
        SCOPED_TRACE(n);
        // Both the copying path and the in-place path (room for the parser's padding).
        QByteArray roomy;
        // The spare capacity beyond the n copied bytes lets the decoder take its path that needs
        // room after the data; the other prefix exercises the copying path.
        roomy.reserve(n + 256);
        roomy.append(json.constData(), n);
        for (const QByteArray &prefix : { json.left(n), roomy }) {
            EXPECT_THROW(decodeTable(prefix, target), Error);
            EXPECT_EQ(snapshot(target), before);
        }
    }

    // Damaged bytes may still give a table (a digit for a digit) but never anything else than a
    // table or an Error.
    const char replacements[] = { '"', ']', '}', '[', '{', ',', ':', '0', '-', 'x', '\\', '\xff' };
    int decoded = 0;
    for (qsizetype i = 0; i < json.size(); ++i) {
        for (const char r : replacements) {
            // One byte at a time is replaced by each character in turn. A fresh dataset per try
            // means only "decodes or throws Error" is checked, and any other exception or a crash
            // fails the test.
            QByteArray damaged = json;
            damaged[i] = r;
            try {
                ClientDataSet ds;
                decodeTable(damaged, ds);
                ++decoded;
            } catch (const Error &) {
            }
        }
    }
    // At least one damaged input must still decode, which shows the loop is not simply rejecting
    // everything.
    EXPECT_GT(decoded, 0);
}

TEST(TableCodec, EncodingRefusesValuesJsonCannotCarry)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"FIYAT"_s, FieldType::Float }, { u"TARIH"_s, FieldType::DateTime } });
    ds.Append();
    ds.Fields(0)->SetAsFloat(std::numeric_limits<double>::quiet_NaN());
    ds.Post();
    try {
        encodeTable(ds);
        ADD_FAILURE() << "NaN was encoded";
    } catch (const Error &e) {
        // The message names the column and row 1 of the value that JSON numbers cannot hold.
        EXPECT_THAT(e.message().toStdString(), HasSubstr("\"FIYAT\" sütunu, 1. satır"));
    }

    ds.Edit();
    ds.Fields(0)->SetAsFloat(std::numeric_limits<double>::infinity());
    ds.Post();
    // Infinity is refused the same way as NaN.
    EXPECT_THROW(encodeTable(ds), Error);

    ClientDataSet closed;
    // A dataset that was never created encodes like an empty result.
    EXPECT_EQ(encodeTable(closed), "{\"table\":[]}"_ba);
}
