#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

// Field classes of a client dataset. Float and Currency are distinct on purpose: money columns
// travel as doubles and are Float fields; only Currency/BCD columns from the server are Currency.
// Date, Time and DateTime hold day numbers (days since 1899-12-30, time as the fraction).
enum class FieldType {
    String,
    Integer, // 32-bit
    LargeInt, // 64-bit
    Float,
    Currency,
    Boolean,
    Date,
    Time,
    DateTime,
    Blob,
};

QString fieldTypeName(FieldType type);

// A date as the day number Date fields hold and the wire carries (0 for an invalid date), and
// the date of a whole day number.
double dayNumberOfDate(QDate date);
QDate dateOfDayNumber(qint64 days);

class ClientDataSet;

namespace DataSetInternal {
struct Cell;
struct CellView;
} // namespace DataSetInternal

// One column of a ClientDataSet: its definition and its values, stored typed and contiguous,
// with a null mask. The As… accessors read the dataset's current row.
class Field
{
public:
    ~Field();

    const QString &FieldName() const;
    FieldType DataType() const;
    int Index() const;

    QString DisplayFormat() const;
    void SetDisplayFormat(const QString &pattern);

    bool IsNull() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    double AsDateTime() const;
    QString AsString() const;
    QByteArray AsBytes() const;
    QVariant AsVariant() const;
    // The text a grid shows: numbers through the display format (or the shortest decimal form;
    // integers without grouping) with the current locale's separators, dates in the locale's
    // short form, blobs as "(BLOB)". docs/table-codec.md has the details.
    QString DisplayText() const;

    // Writes to the current row; the dataset must be in Edit or Insert state, else Error. A value
    // the field cannot hold (a text that is no number for a numeric field, an integer out of
    // range) throws Error and leaves the field as it was.
    void SetAsInteger(int value);
    void SetAsLargeInt(qint64 value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(double value);
    void SetAsString(const QString &value);
    void SetAsBytes(const QByteArray &value);
    void SetAsVariant(const QVariant &value);
    void Clear();

private:
    friend class ClientDataSet;
    friend class TableCodecAccess;
    Field(ClientDataSet *owner, QString name, FieldType type, int index);
    DataSetInternal::CellView currentCell() const;
    DataSetInternal::Cell &editCell() const;

    struct Storage;
    ClientDataSet *m_owner;
    QString m_name;
    FieldType m_type;
    int m_index;
    QString m_displayFormat;
    std::unique_ptr<Storage> m_storage;
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
};

// What the dataset tells the views bound to it. Nothing is sent while controls are disabled;
// the outermost EnableControls then sends one reset if anything changed.
class DataSetObserver
{
public:
    virtual ~DataSetObserver() = default;
    virtual void dataSetReset() = 0; // columns or rows replaced, opened or closed
    virtual void dataSetRowChanged(int row) = 0; // values of one row posted
    virtual void dataSetRowInserted(int row) = 0; // a row appended or inserted and posted
    virtual void dataSetRowRemoved(int row) = 0; // a row deleted
    virtual void dataSetCursorMoved(int row) = 0; // the current row changed (-1: none)
};

// A row source that the dataset can copy from (the remote layer's reader).
class DataReader
{
public:
    virtual ~DataReader() = default;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual FieldType ColumnType(int column) const = 0;
    virtual bool Next() = 0;
    virtual bool IsNull(int column) const = 0;
    virtual QVariant Value(int column) const = 0;
};

// An in-memory table: typed columns, a cursor, local edits. Not thread-safe; a worker may fill
// a dataset only while no view is attached to it.
class ClientDataSet
{
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };

    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    // Structure. CreateDataSet opens an empty dataset with the given columns (replacing any).
    void CreateDataSet(const std::vector<FieldDef> &defs);
    int FieldCount() const;
    Field *Fields(int index) const;
    Field *FindField(const QString &name) const; // nullptr when absent; case-insensitive
    Field *FieldByName(const QString &name) const; // throws Error when absent

    bool Active() const;
    State state() const;
    void Close(); // drops columns and rows
    void EmptyDataSet(); // drops rows, keeps columns

    // Replaces columns and rows at once with those of `other`, which is left closed. This is the
    // assignment of a whole data packet. The field objects (values and display formats) move
    // with it: pointers to this dataset's old fields dangle, pointers to `other`'s now belong
    // here. An inactive `other` closes this dataset.
    void SetData(ClientDataSet &&other);
    // Copies a reader: columns from the reader's value types, then every row inserted and posted.
    // The rows are gathered aside and assigned as by SetData, so that a reader failing half-way
    // leaves this dataset as it was.
    void CopyFromReader(DataReader &reader);

    // Cursor. RecNo is 1-based; 0 when there are no rows, RecordCount() + 1 while appending.
    // Navigation and Locate first end a pending edit: posted if a value was set, else cancelled.
    int RecordCount() const;
    int RecNo() const;
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    bool Locate(const QString &fieldName, const QVariant &value, int options = 0);

    // Local edits of the current row, or of a new row at the end. Edit on an empty dataset
    // appends; Post outside Edit or Insert throws Error.
    void Edit();
    void Append();
    void Post();
    void Cancel();
    void Delete();

    // Grouped changes: views are told once, on the outermost EnableControls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

    void addObserver(DataSetObserver *observer);
    void removeObserver(DataSetObserver *observer);

    // Raw access for views and encoders: value of a column in a given row, without moving the
    // cursor; the posted value even for the row being edited. A row or column out of range
    // throws Error.
    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;

    // Heap bytes reserved for the rows (for the memory benchmark).
    std::size_t residentBytes() const;

private:
    friend class Field;
    friend class TableCodecAccess;
    enum class Change { Reset, RowChanged, RowInserted, RowRemoved, CursorMoved };
    void notify(Change change, int row = -1);
    void checkActive() const;
    void checkBrowseMode();
    void moveTo(int row, bool bof, bool eof);
    void reset();
    void checkCell(int row, int column) const;

    struct Private;
    std::unique_ptr<Private> d;
};
