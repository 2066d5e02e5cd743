/*
 * Exercises ClientDataSet, an in-memory table whose Field objects read and write the cells of the
 * current row. The tests cover the cursor, the Browse, Edit and Insert states, Post and Cancel,
 * Delete, Locate, observer notices, SetData and CopyFromReader through the public calls. value,
 * isNull and displayText read cells directly by zero-based row. errorOf turns an expected Error
 * into its message, fillParts builds the shared three-row sample, RecordingObserver logs every
 * notice as text, and FakeReader feeds rows from vectors and can fail part way.
 */
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "tests/support/turkishlocale.h"

#include <QDate>
#include <QDateTime>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

// 2024-03-02 as a day number (days from 1899-12-30).
constexpr double march2 = 45353.0;

// Narrows a QString for SCOPED_TRACE messages.
std::string text(const QString &s)
{
    return s.toStdString();
}

// Runs `f`, which must throw Error; returns its message.
std::string errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message().toStdString();
    }
    // Reached only when f returned normally; the empty result then fails the caller's matcher as
    // well.
    ADD_FAILURE() << "no Error thrown";
    return {};
}

void addRow(ClientDataSet &ds, std::optional<int> id, const QString &name,
            std::optional<double> price)
{
    // Append starts the row with every field null, so an absent id or price stays null after Post.
    ds.Append();
    if (id)
        ds.FieldByName(u"ID"_s)->SetAsInteger(*id);
    ds.FieldByName(u"AD"_s)->SetAsString(name);
    if (price)
        ds.FieldByName(u"FIYAT"_s)->SetAsFloat(*price);
    ds.Post();
}

// ID, AD, FIYAT with three rows.
void fillParts(ClientDataSet &ds)
{
    ds.CreateDataSet({ { u"ID"_s, FieldType::Integer },
                       { u"AD"_s, FieldType::String },
                       { u"FIYAT"_s, FieldType::Float } });
    addRow(ds, 1, u"Fren balatası"_s, 120.5);
    addRow(ds, 2, u"İç lastik"_s, std::nullopt);
    addRow(ds, std::nullopt, u"Yağ filtresi"_s, 45.0);
    // Tests start from the first row; row 2 has a null FIYAT and row 3 a null ID.
    ds.First();
}

// Notices become strings so that a whole sequence compares in one EXPECT_EQ. Their row numbers
// count from zero, unlike RecNo.
class RecordingObserver : public DataSetObserver
{
public:
    void dataSetReset() override { events.push_back("reset"); }
    void dataSetRowChanged(int row) override { events.push_back("changed " + std::to_string(row)); }
    void dataSetRowInserted(int row) override
    {
        events.push_back("inserted " + std::to_string(row));
    }
    void dataSetRowRemoved(int row) override { events.push_back("removed " + std::to_string(row)); }
    void dataSetCursorMoved(int row) override { events.push_back("moved " + std::to_string(row)); }

    std::vector<std::string> events;
};

// DataReader over fixed columns and rows. m_row starts at -1, so the first Next moves to row 0,
// and Next returns false once it passes the last row. IsNull and Value index the current row
// without checks and are valid only after Next returned true.
class FakeReader : public DataReader
{
public:
    struct Column
    {
        QString name;
        FieldType type;
    };

    FakeReader(std::vector<Column> columns, std::vector<std::vector<QVariant>> rows)
        : m_columns(std::move(columns))
        , m_rows(std::move(rows))
    {
    }

    int ColumnCount() const override { return int(m_columns.size()); }
    QString ColumnName(int column) const override { return m_columns[std::size_t(column)].name; }
    FieldType ColumnType(int column) const override { return m_columns[std::size_t(column)].type; }
    bool Next() override
    {
        ++m_row;
        // With failAtRow 2, rows 0 and 1 are read and the third Next throws instead of moving.
        if (failAtRow >= 0 && m_row == failAtRow)
            throw Error(u"bağlantı koptu"_s);
        return m_row < int(m_rows.size());
    }
    bool IsNull(int column) const override
    {
        return m_rows[std::size_t(m_row)][std::size_t(column)].isNull();
    }
    QVariant Value(int column) const override
    {
        return m_rows[std::size_t(m_row)][std::size_t(column)];
    }

    int failAtRow = -1;

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = -1;
};

} // namespace

TEST(ClientDataSet, CursorWalksEveryRowAndReportsBofEof)
{
    ClientDataSet ds;
    // A closed dataset is at both ends with RecNo 0, and moving its cursor throws.
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_THAT(errorOf([&] { ds.First(); }), HasSubstr("Kapalı"));

    fillParts(ds);
    // Bof holds on the first row right after filling, before any Prior.
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    std::vector<int> seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen.push_back(ds.RecNo());
    EXPECT_EQ(seen, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(ds.RecNo(), 3); // Next at the last row sets Eof and stays there

    ds.Prior();
    // Prior from the end state clears Eof and steps back one row.
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 2);
    ds.Prior();
    ds.Prior();
    // A Prior on the first row sets Bof and stays on row 1.
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);

    ds.Last();
    // Last sets Eof while still on the last row, whose fields stay readable.
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName(u"AD"_s)->AsString(), u"Yağ filtresi"_s);
    ds.SetRecNo(2);
    EXPECT_EQ(ds.FieldByName(u"ID"_s)->AsInteger(), 2);
    ds.SetRecNo(7); // out of range: ignored
    EXPECT_EQ(ds.RecNo(), 2);

    // Drops the rows but keeps the field definitions.
    ds.EmptyDataSet();
    EXPECT_EQ(ds.FieldCount(), 3);
    EXPECT_TRUE(ds.IsEmpty());
    ds.First();
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 0);
    // With no current row, the fields read as null.
    EXPECT_TRUE(ds.FieldByName(u"ID"_s)->IsNull());

    ds.Close();
    EXPECT_FALSE(ds.Active());
    // Close removes the fields as well as the rows.
    EXPECT_EQ(ds.FieldCount(), 0);
    EXPECT_EQ(ds.RecordCount(), 0);
}

TEST(ClientDataSet, FieldsAreFoundCaseInsensitivelyAndAMissingOneIsNamed)
{
    ClientDataSet ds;
    fillParts(ds);
    // Matching ignores case: fiyat finds FIYAT, the third field.
    EXPECT_EQ(ds.FindField(u"fiyat"_s), ds.Fields(2));
    EXPECT_EQ(ds.FindField(u"YOK"_s), nullptr);
    EXPECT_EQ(errorOf([&] { ds.FieldByName(u"STOKNO"_s); }), "Alan bulunamadı: STOKNO");
    // The message counts fields from one, so index 3 is reported as the fourth.
    EXPECT_THAT(errorOf([&] { ds.Fields(3); }), HasSubstr("4. alan yok"));
    // Two names differing only in case are duplicates, and the whole definition is refused.
    EXPECT_THAT(
        errorOf([&] {
            ds.CreateDataSet({ { u"A"_s, FieldType::Integer }, { u"a"_s, FieldType::String } });
        }),
        HasSubstr("\"a\" adlı iki alan"));
    EXPECT_EQ(ds.FieldCount(), 3); // the refused definition changed nothing
}

TEST(ClientDataSet, EditPostWritesTheRowAndCancelRestoresIt)
{
    ClientDataSet ds;
    fillParts(ds);
    Field *name = ds.FieldByName(u"AD"_s);
    Field *price = ds.FieldByName(u"FIYAT"_s);

    // In Browse state every write is refused, and so is Post.
    EXPECT_THAT(errorOf([&] { name->SetAsString(u"x"_s); }), HasSubstr("\"AD\" alanına yazılamaz"));
    EXPECT_THAT(errorOf([&] { ds.Post(); }), HasSubstr("düzenleme"));

    ds.Edit();
    EXPECT_EQ(ds.state(), ClientDataSet::State::Edit);
    name->SetAsString(u"Değişti"_s);
    price->Clear();
    EXPECT_EQ(name->AsString(), u"Değişti"_s); // the edited value is what the field reads
    // value reads stored rows, so the edit buffer shows only through the Field until Post.
    EXPECT_EQ(ds.value(0, 1).toString(), u"Fren balatası"_s); // not yet posted
    ds.Cancel();
    EXPECT_EQ(name->AsString(), u"Fren balatası"_s);
    // Cancel restores the buffer, including the price cleared above.
    EXPECT_DOUBLE_EQ(price->AsFloat(), 120.5);

    // A longer and then a shorter text, to cover both ways a stored text is replaced.
    ds.Edit();
    name->SetAsString(u"Fren balatası, ön takım, seramik"_s);
    ds.Post();
    // Post returns the dataset to Browse.
    EXPECT_EQ(ds.state(), ClientDataSet::State::Browse);
    EXPECT_EQ(name->AsString(), u"Fren balatası, ön takım, seramik"_s);
    ds.Edit();
    name->SetAsString(u"Kısa"_s);
    price->SetAsFloat(99.25);
    ds.Post();
    EXPECT_EQ(ds.value(0, 1).toString(), u"Kısa"_s);
    // Writing row 0 left the neighbouring row intact.
    EXPECT_EQ(ds.value(1, 1).toString(), u"İç lastik"_s);
    EXPECT_DOUBLE_EQ(ds.value(0, 2).toDouble(), 99.25);

    // Moving away posts a modified row, as the original dataset did.
    ds.Edit();
    price->SetAsFloat(1.0);
    ds.Next();
    EXPECT_DOUBLE_EQ(ds.value(0, 2).toDouble(), 1.0);
}

TEST(ClientDataSet, AppendAddsARowOnPostAndNothingOnCancel)
{
    ClientDataSet ds;
    fillParts(ds);
    ds.Append();
    EXPECT_EQ(ds.state(), ClientDataSet::State::Insert);
    // Append opens a new row in Insert state with every field null.
    EXPECT_TRUE(ds.FieldByName(u"ID"_s)->IsNull());
    ds.FieldByName(u"ID"_s)->SetAsInteger(9);
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 3);
    // Cancel drops the unposted row, and the cursor returns to the row it was on.
    EXPECT_EQ(ds.RecNo(), 1);

    ds.Append();
    ds.Next(); // an untouched new row is dropped, not posted
    EXPECT_EQ(ds.RecordCount(), 3);

    ds.Append();
    ds.FieldByName(u"ID"_s)->SetAsInteger(4);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 4);
    // The posted row goes to the end and becomes current; AD was never set and stays null.
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_TRUE(ds.FieldByName(u"AD"_s)->IsNull());

    ClientDataSet empty;
    empty.CreateDataSet({ { u"A"_s, FieldType::Integer } });
    empty.Edit(); // editing an empty dataset appends
    EXPECT_EQ(empty.state(), ClientDataSet::State::Insert);
    empty.Fields(0)->SetAsInteger(5);
    empty.Post();
    EXPECT_EQ(empty.RecordCount(), 1);
}

TEST(ClientDataSet, DeleteRemovesTheCurrentRowAndKeepsNullsWithTheirRows)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"N"_s, FieldType::Integer }, { u"S"_s, FieldType::String } });
    // Every third row null, over several 64-row words of the null mask.
    for (int i = 0; i < 200; ++i) {
        ds.Append();
        // Rows 0, 3, 6 and so on stay null in both columns.
        if (i % 3 != 0) {
            ds.Fields(0)->SetAsInteger(i);
            ds.Fields(1)->SetAsString(QString::number(i));
        }
        ds.Post();
    }
    ds.SetRecNo(5);
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 199);
    EXPECT_EQ(ds.RecNo(), 5); // the row after the deleted one takes its place
    // Row index 4 held 4; the row that held 5 moved up into it.
    EXPECT_EQ(ds.Fields(0)->AsInteger(), 5);
    for (int row = 0; row < 199; ++row) {
        // Rows before the deleted index 4 keep their index and later ones moved up by one, so row
        // 10 now holds the row written with i = 11.
        const int original = row < 4 ? row : row + 1;
        SCOPED_TRACE(row);
        EXPECT_EQ(ds.isNull(row, 0), original % 3 == 0);
        EXPECT_EQ(ds.isNull(row, 1), original % 3 == 0);
        if (original % 3 != 0) {
            EXPECT_EQ(ds.value(row, 1).toString(), QString::number(original));
        }
    }

    ds.Last();
    ds.Delete();
    EXPECT_TRUE(ds.Eof()); // deleting the last row leaves the cursor at the end
    // The cursor stays on the new last row, number 198.
    EXPECT_EQ(ds.RecNo(), 198);

    while (!ds.IsEmpty())
        ds.Delete();
    EXPECT_EQ(ds.RecNo(), 0);
    // Deleting from an empty dataset throws.
    EXPECT_THAT(errorOf([&] { ds.Delete(); }), HasSubstr("silinecek satır yok"));
}

TEST(ClientDataSet, TextsSurviveRewritesAndTheCompactionAfterDeletes)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"S"_s, FieldType::String } });
    // A run of one letter chosen by i, followed by i itself, so every text is distinct and its
    // length is set by the caller.
    auto textOf = [](int i, int length) -> QString {
        return QString(length, QChar(u'a' + i % 26)) + QString::number(i);
    };
    for (int i = 0; i < 300; ++i) {
        ds.Append();
        ds.Fields(0)->SetAsString(textOf(i, 10));
        ds.Post();
    }
    // Longer texts go to the end of the arena, shorter ones stay in place; deleting most rows
    // then leaves far more garbage than live text, which compacts the arena.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        // RecNo counts from one, so row index r ends up holding textOf(r + 1, 20).
        ds.Fields(0)->SetAsString(textOf(ds.RecNo(), 500));
        ds.Post();
        ds.Edit();
        ds.Fields(0)->SetAsString(textOf(ds.RecNo(), 20));
        ds.Post();
    }
    ds.First();
    // Each Delete on row 1 pulls the next row up, so 200 calls remove indexes 0 to 199.
    for (int i = 0; i < 200; ++i)
        ds.Delete();
    ASSERT_EQ(ds.RecordCount(), 100);
    for (int row = 0; row < 100; ++row)
        EXPECT_EQ(ds.value(row, 0).toString(), textOf(row + 201, 20));
    // 300 texts of over 500 characters each were written, well past 64 KiB, so the bound holds
    // only if the space of replaced and deleted texts is reclaimed.
    EXPECT_LT(ds.residentBytes(), std::size_t(64 * 1024));
}

// Runs under the locale that TurkishLocaleTest sets, on which the dotted-capital case below
// depends.
class ClientDataSetLocate : public TurkishLocaleTest
{
};

TEST_F(ClientDataSetLocate, FindsTheFirstMatchingRowByOptions)
{
    ClientDataSet ds;
    fillParts(ds);
    // A fourth row repeats row 2's name in lower case, so exact and case-insensitive searches find
    // different rows.
    addRow(ds, 5, u"iç lastik"_s, 10.0);
    ds.First();

    struct Case
    {
        const char *name;
        QString field;
        QVariant key;
        int options;
        int recNo; // 0: not found
    };
    const int ci = ClientDataSet::CaseInsensitive;
    const int partial = ClientDataSet::PartialKey;
    // Expected RecNo per key and option set. With ci, İÇ LASTİK finds row 2 before row 4. A key
    // that ID cannot hold simply misses rather than throwing.
    const Case cases[] = {
        { "exact text", u"AD"_s, u"iç lastik"_s, 0, 4 },
        { "case differs", u"AD"_s, u"İÇ LASTİK"_s, 0, 0 },
        { "case-insensitive, Turkish dotted capital", u"AD"_s, u"İÇ LASTİK"_s, ci, 2 },
        { "partial", u"AD"_s, u"Yağ"_s, partial, 3 },
        { "partial is a prefix only", u"AD"_s, u"filtresi"_s, partial, 0 },
        { "partial and case-insensitive", u"AD"_s, u"FREN"_s, ci | partial, 1 },
        { "whole text without partial", u"AD"_s, u"Fren"_s, 0, 0 },
        { "integer", u"ID"_s, 2, 0, 2 },
        { "integer given as text", u"ID"_s, u"5"_s, 0, 4 },
        { "float", u"FIYAT"_s, 45.0, 0, 3 },
        { "null key finds a null cell", u"ID"_s, QVariant(), 0, 3 },
        { "key the field cannot hold", u"ID"_s, u"abc"_s, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ds.SetRecNo(1);
        EXPECT_EQ(ds.Locate(c.field, c.key, c.options), c.recNo != 0);
        EXPECT_EQ(ds.RecNo(), c.recNo != 0 ? c.recNo : 1); // a miss leaves the cursor
    }
    // An unknown field name throws instead of missing.
    EXPECT_THAT(errorOf([&] { ds.Locate(u"YOK"_s, 1); }), HasSubstr("Alan bulunamadı: YOK"));
}

TEST(ClientDataSet, ObserversHearEachChangeAndOneResetAfterDisabledControls)
{
    ClientDataSet ds;
    fillParts(ds);
    RecordingObserver observer;
    ds.addObserver(&observer);

    ds.Next();
    ds.Edit();
    ds.FieldByName(u"ID"_s)->SetAsInteger(20);
    ds.Post();
    addRow(ds, 4, u"Yeni"_s, 1.0);
    ds.Delete();
    // Next gives moved 1, and Post of the edit gives changed 1. addRow yields inserted 3 and moved
    // 3. Delete of that row gives removed 3, then moved 2, the new last row.
    EXPECT_EQ(observer.events,
              (std::vector<std::string> { "moved 1", "changed 1", "inserted 3", "moved 3",
                                          "removed 3", "moved 2" }));

    observer.events.clear();
    ds.DisableControls();
    // Disabling nests, so it takes as many EnableControls calls to re-enable.
    ds.DisableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    ds.First();
    addRow(ds, 5, u"Toplu"_s, 2.0);
    ds.FieldByName(u"FIYAT"_s)->SetDisplayFormat(u"#,###,##0.00"_s);
    ds.EnableControls();
    EXPECT_TRUE(observer.events.empty()); // still disabled: nothing is sent
    ds.EnableControls();
    EXPECT_FALSE(ds.ControlsDisabled());
    // The changes made while disabled arrive as one reset, not one notice each.
    EXPECT_EQ(observer.events, (std::vector<std::string> { "reset" }));

    observer.events.clear();
    ds.DisableControls();
    ds.EnableControls();
    ds.EnableControls(); // unbalanced extra enable: harmless
    EXPECT_TRUE(observer.events.empty()); // nothing changed: no reset

    ds.removeObserver(&observer);
    ds.Close();
    // After removeObserver, Close sends the observer nothing.
    EXPECT_TRUE(observer.events.empty());
}

TEST(ClientDataSet, SetDataReplacesColumnsAndRowsAndEmptiesTheSource)
{
    ClientDataSet target;
    fillParts(target);
    target.SetRecNo(3);
    RecordingObserver observer;
    target.addObserver(&observer);

    ClientDataSet packet;
    packet.CreateDataSet({ { u"KOD"_s, FieldType::String }, { u"ADET"_s, FieldType::LargeInt } });
    packet.Append();
    packet.Fields(0)->SetAsString(u"A-1"_s);
    packet.Fields(1)->SetAsLargeInt(Q_INT64_C(5000000000));
    packet.Post();
    Field *moved = packet.Fields(1);

    // Moves packet's fields and rows into target, replacing target's columns; the source is left
    // closed with no fields.
    target.SetData(std::move(packet));
    EXPECT_FALSE(packet.Active());
    EXPECT_EQ(packet.FieldCount(), 0);
    EXPECT_EQ(target.FieldCount(), 2);
    EXPECT_EQ(target.FindField(u"AD"_s), nullptr);
    EXPECT_EQ(target.RecordCount(), 1);
    // The cursor lands on the first row, not on the old RecNo 3.
    EXPECT_EQ(target.RecNo(), 1);
    EXPECT_EQ(moved, target.FieldByName(u"ADET"_s)); // fields move with their values
    EXPECT_EQ(moved->AsLargeInt(), Q_INT64_C(5000000000));
    // Observers of target get a single reset.
    EXPECT_EQ(observer.events, (std::vector<std::string> { "reset" }));

    ClientDataSet closed;
    target.SetData(std::move(closed));
    // Taking data from a closed dataset closes the target.
    EXPECT_FALSE(target.Active());
}

TEST(ClientDataSet, CopyFromReaderTakesColumnTypesAndEveryRow)
{
    FakeReader reader({ { u"NO"_s, FieldType::Integer },
                        { u"ADI"_s, FieldType::String },
                        { u"TARIH"_s, FieldType::Date },
                        { u"TUTAR"_s, FieldType::Float } },
                      { { 1, u"Bir"_s, QDate(2024, 3, 2), 10.5 },
                        { 2, QVariant(), QVariant(), 0.0 },
                        { 3, u"Üç"_s, QDate(1899, 12, 30), QVariant() } });
    ClientDataSet ds;
    fillParts(ds);
    RecordingObserver observer;
    ds.addObserver(&observer);
    ds.DisableControls();
    // The dataset takes the reader's column names and types and replaces its rows; under
    // DisableControls, observers hear only one reset.
    ds.CopyFromReader(reader);
    ds.EnableControls();
    EXPECT_EQ(observer.events, (std::vector<std::string> { "reset" }));

    ASSERT_EQ(ds.FieldCount(), 4);
    EXPECT_EQ(ds.Fields(2)->DataType(), FieldType::Date);
    ASSERT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 1);
    // A QDate from the reader is stored as its day number, march2.
    EXPECT_DOUBLE_EQ(ds.FieldByName(u"TARIH"_s)->AsDateTime(), march2);
    EXPECT_TRUE(ds.isNull(1, 1));
    EXPECT_TRUE(ds.isNull(1, 2));
    // A 0.0 amount is a value, not null; only the missing amount reads as null.
    EXPECT_FALSE(ds.isNull(1, 3));
    EXPECT_TRUE(ds.isNull(2, 3));
    EXPECT_EQ(ds.value(2, 1).toString(), u"Üç"_s);
    // 1899-12-30, day 0, still reads back as a date rather than as null.
    EXPECT_EQ(ds.value(2, 2).toDate(), QDate(1899, 12, 30));

    // A reader that fails half-way leaves the dataset as it was.
    FakeReader failing({ { u"X"_s, FieldType::Integer } }, { { 1 }, { 2 }, { 3 } });
    failing.failAtRow = 2;
    // The reader's Error reaches the caller.
    EXPECT_THAT(errorOf([&] { ds.CopyFromReader(failing); }), HasSubstr("bağlantı koptu"));
    EXPECT_EQ(ds.FieldCount(), 4);
    EXPECT_EQ(ds.RecordCount(), 3);
}

TEST(ClientDataSet, NullCellsReadAsZeroEmptyAndFalse)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"I"_s, FieldType::Integer },
                       { u"F"_s, FieldType::Float },
                       { u"S"_s, FieldType::String },
                       { u"B"_s, FieldType::Boolean },
                       { u"D"_s, FieldType::DateTime },
                       { u"X"_s, FieldType::Blob } });
    ds.Append();
    // Posting an untouched appended row keeps it as a row of nulls, as isNull(0, 4) below shows.
    ds.Post();
    for (int c = 0; c < ds.FieldCount(); ++c) {
        const Field *f = ds.Fields(c);
        SCOPED_TRACE(text(f->FieldName()));
        EXPECT_TRUE(f->IsNull());
        EXPECT_EQ(f->AsString(), QString());
        EXPECT_FALSE(f->AsVariant().isValid());
        EXPECT_TRUE(f->AsBytes().isEmpty());
        // Blobs are checked here only for text, variant and bytes.
        if (f->DataType() != FieldType::Blob) {
            EXPECT_EQ(f->AsFloat(), 0.0);
            EXPECT_FALSE(f->AsBoolean());
            EXPECT_EQ(f->DisplayText(), QString());
        }
    }
    EXPECT_EQ(ds.Fields(0)->AsInteger(), 0);
    // A blob shows a fixed placeholder even when null.
    EXPECT_EQ(ds.Fields(5)->DisplayText(), u"(Blob)"_s);
    EXPECT_TRUE(ds.isNull(0, 4));

    // An empty text clears a numeric field rather than failing.
    ds.Edit();
    ds.Fields(0)->SetAsInteger(3);
    // Text of only whitespace counts as empty too.
    ds.Fields(0)->SetAsString(u"  "_s);
    ds.Post();
    EXPECT_TRUE(ds.Fields(0)->IsNull());
}

class ClientDataSetConversions : public TurkishLocaleTest
{
};

TEST_F(ClientDataSetConversions, AccessorsConvertLikeTheOriginalFields)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"I"_s, FieldType::Integer },
                       { u"L"_s, FieldType::LargeInt },
                       { u"F"_s, FieldType::Float },
                       { u"S"_s, FieldType::String },
                       { u"B"_s, FieldType::Boolean },
                       { u"D"_s, FieldType::Date },
                       { u"T"_s, FieldType::Time } });
    Field *i = ds.Fields(0), *l = ds.Fields(1), *f = ds.Fields(2), *s = ds.Fields(3),
          *b = ds.Fields(4), *d = ds.Fields(5), *t = ds.Fields(6);
    ds.Append();
    // Surrounding spaces are trimmed when an integer is parsed.
    i->SetAsString(u" 42 "_s);
    l->SetAsLargeInt(Q_INT64_C(3000000000));
    f->SetAsInteger(7);
    s->SetAsString(u"12"_s);
    b->SetAsString(u"True"_s);
    // 0.75 of a day is 18:00, which the date field drops.
    d->SetAsDateTime(march2 + 0.75); // a date field keeps the date only
    t->SetAsDateTime(march2 + 0.5); // a time field keeps the time only
    ds.Post();

    EXPECT_EQ(i->AsString(), u"42"_s);
    EXPECT_DOUBLE_EQ(i->AsFloat(), 42.0);
    EXPECT_DOUBLE_EQ(f->AsFloat(), 7.0);
    EXPECT_EQ(f->AsInteger(), 7);
    EXPECT_EQ(s->AsInteger(), 12);
    EXPECT_TRUE(b->AsBoolean());
    EXPECT_EQ(b->AsInteger(), 1);
    EXPECT_EQ(b->AsString(), u"True"_s);
    EXPECT_DOUBLE_EQ(d->AsDateTime(), march2);
    EXPECT_DOUBLE_EQ(t->AsDateTime(), 0.5);
    EXPECT_EQ(d->AsVariant().toDate(), QDate(2024, 3, 2));
    EXPECT_EQ(t->AsVariant().toTime(), QTime(12, 0));
    // 3000000000 is beyond the int range AsInteger returns, and a date does not read as an integer
    // at all.
    EXPECT_THAT(errorOf([&] { l->AsInteger(); }), HasSubstr("aralığının dışında"));
    EXPECT_THAT(errorOf([&] { d->AsInteger(); }), HasSubstr("tam sayı olarak okunamaz"));

    ds.Edit();
    EXPECT_THAT(errorOf([&] { i->SetAsString(u"12a"_s); }),
                HasSubstr("\"12a\" geçerli bir tam sayı değil"));
    EXPECT_EQ(i->AsInteger(), 42); // a refused value changes nothing
    EXPECT_THAT(errorOf([&] { i->SetAsLargeInt(Q_INT64_C(1) << 40); }),
                HasSubstr("aralığının dışında"));
    i->SetAsFloat(2.5); // rounds half to even
    EXPECT_EQ(i->AsInteger(), 2);
    i->SetAsFloat(3.5);
    EXPECT_EQ(i->AsInteger(), 4);
    // A String field takes any text; conversion fails only when the text is read as a number.
    s->SetAsString(u"abc"_s);
    EXPECT_THAT(errorOf([&] { s->AsInteger(); }), HasSubstr("\"abc\" geçerli bir tam sayı değil"));
    s->SetAsFloat(1250.5);
    EXPECT_EQ(s->AsString(), u"1250,5"_s); // number texts in the user's locale
    EXPECT_DOUBLE_EQ(s->AsFloat(), 1250.5);
    f->SetAsString(u"3,25"_s);
    EXPECT_DOUBLE_EQ(f->AsFloat(), 3.25);
    // A dot also works as the decimal point, but a text with grouping separators is refused.
    f->SetAsString(u"3.25"_s);
    EXPECT_DOUBLE_EQ(f->AsFloat(), 3.25);
    EXPECT_THAT(errorOf([&] { f->SetAsString(u"1.234,5"_s); }),
                HasSubstr("geçerli bir sayı değil"));
    d->SetAsVariant(QDateTime(QDate(2024, 3, 2), QTime(10, 30)));
    // The 10:30 time part is dropped.
    EXPECT_DOUBLE_EQ(d->AsDateTime(), march2);
    d->SetAsString(u"2024-03-05"_s);
    // ISO text parses: 2024-03-05 is march2 + 3.
    EXPECT_DOUBLE_EQ(d->AsDateTime(), march2 + 3);
    EXPECT_THAT(errorOf([&] { d->SetAsString(u"dün"_s); }),
                HasSubstr("geçerli bir tarih-saat değil"));
    // Cancel discards the whole edit.
    ds.Cancel();
}

TEST_F(ClientDataSetConversions, DisplayTextFollowsFormatAndLocale)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"I"_s, FieldType::Integer },
                       { u"F"_s, FieldType::Float },
                       { u"C"_s, FieldType::Currency },
                       { u"B"_s, FieldType::Boolean },
                       { u"D"_s, FieldType::Date },
                       { u"DT"_s, FieldType::DateTime },
                       { u"T"_s, FieldType::Time },
                       { u"X"_s, FieldType::Blob } });
    ds.Append();
    ds.Fields(0)->SetAsInteger(1234567);
    ds.Fields(1)->SetAsFloat(1250.5);
    ds.Fields(2)->SetAsFloat(99.125);
    ds.Fields(3)->SetAsBoolean(false);
    ds.Fields(4)->SetAsDateTime(march2);
    // 13 h 45 min 10 s is 49510 seconds, so the fraction is 49510 / 86400 of a day.
    ds.Fields(5)->SetAsDateTime(march2 + (13 * 3600 + 45 * 60 + 10) / 86400.0);
    ds.Fields(6)->SetAsDateTime(0.25);
    ds.Fields(7)->SetAsBytes("\x01\x02"_ba);
    ds.Post();

    const QLocale turkish;
    const QString date = turkish.toString(QDate(2024, 3, 2), QLocale::ShortFormat);
    EXPECT_EQ(ds.displayText(0, 0), u"1234567"_s); // integers without grouping
    EXPECT_EQ(ds.displayText(0, 1), u"1250,5"_s);
    // Currency shows all three decimals, with no rounding by default.
    EXPECT_EQ(ds.displayText(0, 2), u"99,125"_s);
    EXPECT_EQ(ds.displayText(0, 3), u"False"_s);
    EXPECT_EQ(ds.displayText(0, 4), date);
    EXPECT_EQ(ds.displayText(0, 5), date + u" 13:45:10"_s);
    // 0.25 of a day is 06:00.
    EXPECT_EQ(ds.displayText(0, 6), u"06:00:00"_s);
    EXPECT_EQ(ds.displayText(0, 7), u"(BLOB)"_s);

    ds.Fields(0)->SetDisplayFormat(u"#,##0"_s);
    ds.Fields(1)->SetDisplayFormat(u"#,###,##0.00"_s);
    ds.Fields(3)->SetDisplayFormat(u"Evet;Hayır"_s);
    ds.Fields(4)->SetDisplayFormat(u"dd/MM/yyyy"_s);
    // #,##0 groups thousands with the locale's dot, and .00 pads to two decimals.
    EXPECT_EQ(ds.Fields(0)->DisplayText(), u"1.234.567"_s);
    EXPECT_EQ(ds.Fields(1)->DisplayText(), u"1.250,50"_s);
    // A two-part boolean format shows its second part for false.
    EXPECT_EQ(ds.Fields(3)->DisplayText(), u"Hayır"_s);
    // An explicit date pattern takes the place of the locale's short format.
    EXPECT_EQ(ds.Fields(4)->DisplayText(), u"02/03/2024"_s);
    EXPECT_EQ(ds.Fields(1)->AsString(), u"1250,5"_s); // the format is for display only
}
