/*
 * Keeps a table of typed columns in memory, with a cursor, an edit buffer and observers. Each
 * Field owns a Storage: one plain vector for its type, a byte arena that String and Blob cells
 * point into through spans, and a set of null rows. Reads take a CellView of the stored row, or of
 * the buffer while editing, and convert it with the …Of functions; setters convert through the
 * cellFrom… functions into the buffer, and Post writes the buffer into every column at once. Dates
 * and times are day numbers: whole days from dayNumberEpoch plus the fraction of a day.
 */
#include "platform/core/clientdataset.h"

#include "platform/core/clientdataset_p.h"
#include "platform/core/error.h"
#include "platform/core/numberformat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;
using namespace DataSetInternal;

namespace DataSetInternal {

// Splits a day number into whole days, truncated toward zero, and the milliseconds of its fraction
// taken without sign. Example: 10.25 gives day 10 and a quarter day; -1.25 gives day -1 and a
// quarter day too. A fraction that rounds up to a full day moves the day on by one with 0 ms.
DayAndTime splitDayNumber(double value)
{
    const double whole = std::trunc(value);
    qint64 days = qint64(whole);
    qint64 ms = std::llround(std::fabs(value - whole) * double(msPerDay));
    if (ms >= msPerDay) {
        ms -= msPerDay;
        days += 1;
    }
    return { days, ms };
}

} // namespace DataSetInternal

namespace {

// Day numbers of 0001-01-01 and 9999-12-31, the range QDate and the wire form share.
constexpr double firstDayNumber = double(daysFromCivil(1, 1, 1) - dayNumberEpoch);
constexpr double lastDayNumber = double(daysFromCivil(9999, 12, 31) - dayNumberEpoch);

bool isValidDayNumber(double value)
{
    // The bounds are widened by one day on each side so that a value carrying a time of day on the
    // first or last day still counts; NaN and infinities never do.
    return std::isfinite(value) && value > firstDayNumber - 1 && value < lastDayNumber + 1;
}

// The inverse of daysOfDate through the same epoch, so a date maps to its day number and back
// unchanged.
QDate dateOfDays(qint64 days)
{
    const CivilDate c = civilFromDays(days + dayNumberEpoch);
    return QDate(int(c.year), int(c.month), int(c.day));
}

qint64 daysOfDate(QDate date)
{
    return daysFromCivil(date.year(), unsigned(date.month()), unsigned(date.day()))
        - dayNumberEpoch;
}

bool isDayNumber(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

// String and Blob share the arena and spans in storage and the byte paths in the converters.
bool isBytes(FieldType type)
{
    return type == FieldType::String || type == FieldType::Blob;
}

// The view's bytes are read as UTF-8 and copied out of the arena into the QString.
QString textOf(const CellView &view)
{
    return QString::fromUtf8(view.data, view.size);
}

// Turkish names for the kind of value a conversion asked for, used in the error texts below; Float
// and Currency share one, as do the three day-number types.
QString typeLabel(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return u"metin"_s;
    case FieldType::Integer:
        return u"tam sayı"_s;
    case FieldType::LargeInt:
        return u"64 bit tam sayı"_s;
    case FieldType::Float:
    case FieldType::Currency:
        return u"sayı"_s;
    case FieldType::Boolean:
        return u"mantıksal değer"_s;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return u"tarih-saat"_s;
    case FieldType::Blob:
        return u"bayt dizisi"_s;
    }
    return {};
}

// The three throwers name the field, and cannotRead also its stored type, so a failed conversion
// says which column refused what.
[[noreturn]] void cannotRead(const Field &field, FieldType as)
{
    throw Error(u"\"%1\" alanı (%2) %3 olarak okunamaz"_s.arg(
        field.FieldName(), fieldTypeName(field.DataType()), typeLabel(as)));
}

[[noreturn]] void notValid(const Field &field, const QString &text, FieldType as)
{
    throw Error(u"\"%1\" alanı için \"%2\" geçerli bir %3 değil"_s.arg(field.FieldName(), text,
                                                                       typeLabel(as)));
}

[[noreturn]] void outOfRange(const Field &field, const QString &value, FieldType as)
{
    throw Error(u"\"%1\" alanı için %2 değeri %3 aralığının dışında"_s.arg(field.FieldName(), value,
                                                                           typeLabel(as)));
}

bool parseInteger(const QString &text, qint64 &out)
{
    bool ok = false;
    // Base 10 after trimming, so "  42 " reads as 42 while "4.2" and an empty text are refused.
    out = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

// The user's locale first (a decimal comma under Turkish), then the C form; thousands
// separators are refused so that "1.234" cannot silently mean 1234 in one locale and 1.234 in
// the other.
bool parseFloat(const QString &text, double &out)
{
    // Example: under a Turkish locale "1,5" reads as 1.5 at the first try, while "1.5" fails there
    // and reads as 1.5 in the C form.
    const QString trimmed = text.trimmed();
    bool ok = false;
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    out = locale.toDouble(trimmed, &ok);
    if (ok)
        return true;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    out = c.toDouble(trimmed, &ok);
    return ok;
}

bool parseBoolean(const QString &text, bool &out)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Only the first character decides, in upper case: "yes", "True" and "1" read as true, "no",
    // "False" and "0" as false; "Evet" is refused.
    switch (trimmed.front().toUpper().unicode()) {
    case u'T':
    case u'Y':
    case u'1':
        out = true;
        return true;
    case u'F':
    case u'N':
    case u'0':
        out = false;
        return true;
    default:
        return false;
    }
}

// The time form grids show: the locale's long time without the time zone.
QString timeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Removes every 't', the time-zone letter of Qt's format strings; trimming then drops the
    // space it left.
    format.remove(u't');
    return format.trimmed();
}

// Date shows the locale's short date, Time the long time without zone, DateTime both joined by a
// space.
QString dayNumberText(FieldType type, double value)
{
    // A value outside the dates QDate can hold is shown as a plain number instead of failing.
    if (!isValidDayNumber(value))
        return formatFloatGeneral(value);
    const QLocale locale;
    const DayAndTime split = splitDayNumber(value);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(split.ms));
    switch (type) {
    case FieldType::Date:
        return locale.toString(dateOfDays(split.days), QLocale::ShortFormat);
    case FieldType::Time:
        return locale.toString(time, timeFormat(locale));
    default:
        // A DateTime at exactly midnight shows only its date.
        if (split.ms == 0)
            return locale.toString(dateOfDays(split.days), QLocale::ShortFormat);
        return locale.toString(dateOfDays(split.days), QLocale::ShortFormat) + u' '
            + locale.toString(time, timeFormat(locale));
    }
}

bool parseDayNumber(const QString &text, double &out)
{
    const QString t = text.trimmed();
    const QLocale locale;
    auto fromDateTime = [&out](const QDateTime &dt) {
        if (!dt.isValid())
            return false;
        out = dayNumber(daysOfDate(dt.date()), dt.time().msecsSinceStartOfDay());
        return true;
    };
    auto fromDate = [&out](QDate date) {
        if (!date.isValid())
            return false;
        out = double(daysOfDate(date));
        return true;
    };
    auto fromTime = [&out](QTime time) {
        if (!time.isValid())
            return false;
        out = double(time.msecsSinceStartOfDay()) / double(msPerDay);
        return true;
    };
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    // The fixed ISO and database forms are tried before the locale's, so they read the same under
    // any locale; the first form giving a valid value wins. A bare time becomes a fraction of day
    // 0, a bare date a whole day number.
    return fromDateTime(QDateTime::fromString(t, Qt::ISODateWithMs))
        || fromDateTime(QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss.zzz"_s))
        || fromDateTime(QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss"_s))
        || fromDate(QDate::fromString(t, Qt::ISODate))
        || fromTime(QTime::fromString(t, Qt::ISODateWithMs))
        || fromDateTime(locale.toDateTime(t, shortDate + u' ' + timeFormat(locale)))
        || fromDateTime(locale.toDateTime(t, QLocale::ShortFormat))
        || fromDate(locale.toDate(t, shortDate)) || fromTime(locale.toTime(t, timeFormat(locale)))
        || fromTime(locale.toTime(t, QLocale::ShortFormat));
}

CellView viewOf(const Cell &cell)
{
    // The view points into cell.bytes, so it holds only while that cell lives unchanged.
    return { cell.null, cell.i, cell.f, cell.bytes.constData(), cell.bytes.size() };
}

// A default Cell is the null value; each converter starts from a non-null cell and fills the
// member its target type is stored in.
Cell valueCell()
{
    Cell cell;
    cell.null = false;
    return cell;
}

// Writing: every setter turns its argument into the field's own representation here.

Cell cellFromDayNumber(const Field &field, double value);
Cell cellFromString(const Field &field, const QString &text);

// Converts a whole number into the cell of the field's own type; each case fills only the member
// that type's storage reads.
Cell cellFromInteger(const Field &field, qint64 value)
{
    Cell cell = valueCell();
    switch (field.DataType()) {
    // An Integer column holds 32 bits; a wider value is refused rather than cut, so 3000000000
    // throws.
    case FieldType::Integer:
        if (value < std::numeric_limits<qint32>::min()
            || value > std::numeric_limits<qint32>::max())
            outOfRange(field, QString::number(value), FieldType::Integer);
        cell.i = value;
        break;
    case FieldType::LargeInt:
        cell.i = value;
        break;
    case FieldType::Boolean:
        // Any non-zero value stores true, so 2 and -1 both read back as true.
        cell.i = value != 0;
        break;
    case FieldType::Float:
    case FieldType::Currency:
        cell.f = double(value);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        // A Date or DateTime field takes the number as a day number with no time; a Time field
        // gets midnight.
        return cellFromDayNumber(field, double(value));
    case FieldType::String:
    case FieldType::Blob:
        cell.bytes = QByteArray::number(value);
        break;
    }
    return cell;
}

// Whole-number fields round half to even, as the original platform's conversion did.
qint64 roundToInteger(const Field &field, double value, FieldType as)
{
    // nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives
    // 4.
    const double rounded = std::nearbyint(value);
    // The limits are 2^31 and 2^63 as doubles: -2^31 is still accepted and +2^31 is not, as in the
    // signed ranges.
    const double limit = as == FieldType::Integer ? 2147483648.0 : 9223372036854775808.0;
    if (!std::isfinite(rounded) || rounded >= limit || rounded < -limit)
        outOfRange(field, formatFloatGeneral(value), as);
    return qint64(rounded);
}

Cell cellFromFloat(const Field &field, double value)
{
    Cell cell = valueCell();
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        // Whole-number columns round as above and throw when the result does not fit.
        cell.i = roundToInteger(field, value, field.DataType());
        break;
    case FieldType::Boolean:
        cell.i = value != 0;
        break;
    case FieldType::Float:
    case FieldType::Currency:
        cell.f = value;
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return cellFromDayNumber(field, value);
    case FieldType::String:
    case FieldType::Blob:
        // Text columns get the general number form of formatFloatGeneral.
        cell.bytes = formatFloatGeneral(value).toUtf8();
        break;
    }
    return cell;
}

Cell cellFromBoolean(const Field &field, bool value)
{
    Cell cell = valueCell();
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Boolean:
        cell.i = value;
        break;
    case FieldType::Float:
    case FieldType::Currency:
        cell.f = value ? 1.0 : 0.0;
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        // A truth value has no day number, so writing one to a date or time field throws instead
        // of storing 0 or 1.
        throw Error(u"\"%1\" alanına (%2) mantıksal değer yazılamaz"_s.arg(
            field.FieldName(), fieldTypeName(field.DataType())));
    case FieldType::String:
    case FieldType::Blob:
        // Stored as the words True and False, the same words stringOf gives for a Boolean column,
        // and parseBoolean reads them back by their first letter.
        cell.bytes = value ? "True"_ba : "False"_ba;
        break;
    }
    return cell;
}

// A date field keeps only the date of the value, a time field only its time of day.
Cell cellFromDayNumber(const Field &field, double value)
{
    Cell cell = valueCell();
    const FieldType type = field.DataType();
    if (isDayNumber(type)) {
        // The range check runs for Time fields too, so a value outside the QDate range is refused
        // there as well.
        if (!isValidDayNumber(value))
            outOfRange(field, formatFloatGeneral(value), type);
        const DayAndTime split = splitDayNumber(value);
        // Example: 10.25 stores 10 in a Date field, 0.25 in a Time field and 10.25 in a DateTime
        // field.
        if (type == FieldType::Date)
            cell.f = double(split.days);
        else if (type == FieldType::Time)
            cell.f = double(split.ms) / double(msPerDay);
        else
            cell.f = value;
        return cell;
    }
    if (isBytes(type)) {
        // A text column gets the locale's date and time text, or a plain number when the value
        // lies outside the date range.
        cell.bytes = (isValidDayNumber(value) ? dayNumberText(FieldType::DateTime, value)
                                              : formatFloatGeneral(value))
                         .toUtf8();
        return cell;
    }
    // Number and Boolean columns take the day number as a plain number.
    return cellFromFloat(field, value);
}

// An empty text clears a field that does not hold text.
Cell cellFromString(const Field &field, const QString &text)
{
    const FieldType type = field.DataType();
    // Text columns keep the string as given, untrimmed and even empty, as UTF-8.
    if (isBytes(type)) {
        Cell cell = valueCell();
        cell.bytes = text.toUtf8();
        return cell;
    }
    // Example: "  " written to an Integer field leaves it null instead of failing to parse.
    if (text.trimmed().isEmpty())
        return Cell {};
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        qint64 value = 0;
        if (!parseInteger(text, value))
            notValid(field, text, type);
        return cellFromInteger(field, value);
    }
    case FieldType::Float:
    case FieldType::Currency: {
        double value = 0;
        if (!parseFloat(text, value))
            notValid(field, text, type);
        return cellFromFloat(field, value);
    }
    case FieldType::Boolean: {
        bool value = false;
        if (!parseBoolean(text, value))
            notValid(field, text, type);
        return cellFromBoolean(field, value);
    }
    // The remaining types, Date, Time and DateTime, are parsed with parseDayNumber.
    default: {
        double value = 0;
        if (!parseDayNumber(text, value))
            notValid(field, text, type);
        return cellFromDayNumber(field, value);
    }
    }
}

// Text and Blob columns take the bytes unchanged; other columns read them as UTF-8 text first.
Cell cellFromBytes(const Field &field, const QByteArray &bytes)
{
    if (isBytes(field.DataType())) {
        Cell cell = valueCell();
        cell.bytes = bytes;
        return cell;
    }
    return cellFromString(field, QString::fromUtf8(bytes));
}

// Dispatches on the variant's own type to the typed converters, so a QVariant holding an int
// behaves as SetAsInteger would.
Cell cellFromVariant(const Field &field, const QVariant &value)
{
    // A null or invalid variant clears the field.
    if (!value.isValid() || value.isNull())
        return Cell {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return cellFromBoolean(field, value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return cellFromInteger(field, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        // An unsigned 64-bit value above the signed maximum is refused instead of wrapping to a
        // negative number.
        if (v > qulonglong(std::numeric_limits<qint64>::max()))
            outOfRange(field, QString::number(v), FieldType::LargeInt);
        return cellFromInteger(field, qint64(v));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return cellFromFloat(field, value.toDouble());
    case QMetaType::QString:
        return cellFromString(field, value.toString());
    case QMetaType::QByteArray:
        return cellFromBytes(field, value.toByteArray());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // An invalid QDate, QTime or QDateTime clears the field rather than failing.
        return date.isValid() ? cellFromDayNumber(field, double(daysOfDate(date))) : Cell {};
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid()
            ? cellFromDayNumber(field, double(time.msecsSinceStartOfDay()) / double(msPerDay))
            : Cell {};
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? cellFromDayNumber(
                   field, dayNumber(daysOfDate(dt.date()), dt.time().msecsSinceStartOfDay()))
                            : Cell {};
    }
    default:
        // Any other type is written through its text form when QVariant can give one; otherwise
        // the error names the type.
        if (value.canConvert<QString>())
            return cellFromString(field, value.toString());
        throw Error(u"\"%1\" alanına %2 türünde değer yazılamaz"_s.arg(
            field.FieldName(), QString::fromLatin1(value.typeName())));
    }
}

// Reading: the As… accessors of a stored value.

qint64 integerOf(const Field &field, const CellView &v, FieldType as)
{
    // A null cell reads as 0 here and in floatOf and dayNumberOf; booleanOf gives false and the
    // text readers an empty result.
    if (v.null)
        return 0;
    qint64 value = 0;
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Boolean:
        value = v.i;
        break;
    case FieldType::Float:
    case FieldType::Currency:
        // A stored float is rounded and range-checked for the asked width inside roundToInteger,
        // so the check after the switch is not reached.
        return roundToInteger(field, v.f, as);
    case FieldType::String: {
        const QString text = textOf(v);
        if (!parseInteger(text, value))
            notValid(field, text, as);
        break;
    }
    default:
        cannotRead(field, as);
    }
    // Only AsInteger asks for 32 bits; a LargeInt column holding 5000000000 then throws rather
    // than being cut.
    if (as == FieldType::Integer
        && (value < std::numeric_limits<qint32>::min()
            || value > std::numeric_limits<qint32>::max()))
        outOfRange(field, QString::number(value), as);
    return value;
}

// Day-number fields read as their stored double, so AsFloat on a date gives its day number; Blob
// fields throw.
double floatOf(const Field &field, const CellView &v)
{
    if (v.null)
        return 0;
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Boolean:
        return double(v.i);
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return v.f;
    case FieldType::String: {
        const QString text = textOf(v);
        double value = 0;
        if (!parseFloat(text, value))
            notValid(field, text, FieldType::Float);
        return value;
    }
    case FieldType::Blob:
        break;
    }
    cannotRead(field, FieldType::Float);
}

// Integers and floats are true when non-zero, text goes through parseBoolean, and day-number and
// Blob fields throw.
bool booleanOf(const Field &field, const CellView &v)
{
    if (v.null)
        return false;
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Boolean:
        return v.i != 0;
    case FieldType::Float:
    case FieldType::Currency:
        return v.f != 0;
    case FieldType::String: {
        const QString text = textOf(v);
        bool value = false;
        if (!parseBoolean(text, value))
            notValid(field, text, FieldType::Boolean);
        return value;
    }
    default:
        cannotRead(field, FieldType::Boolean);
    }
}

// Integer fields read as whole day numbers, text is parsed with parseDayNumber, and Boolean and
// Blob fields throw.
double dayNumberOf(const Field &field, const CellView &v)
{
    if (v.null)
        return 0;
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return double(v.i);
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return v.f;
    case FieldType::String: {
        const QString text = textOf(v);
        double value = 0;
        if (!parseDayNumber(text, value))
            notValid(field, text, FieldType::DateTime);
        return value;
    }
    default:
        cannotRead(field, FieldType::DateTime);
    }
}

// The plain text of each type, without the display format, which displayTextOf applies on top.
QString stringOf(const Field &field, const CellView &v)
{
    if (v.null)
        return {};
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(v.i);
    case FieldType::Boolean:
        return v.i ? u"True"_s : u"False"_s;
    case FieldType::Float:
    case FieldType::Currency:
        return formatFloatGeneral(v.f);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return dayNumberText(field.DataType(), v.f);
    case FieldType::String:
    case FieldType::Blob:
        return textOf(v);
    }
    return {};
}

// Text and Blob give their raw bytes; other types give their text form in UTF-8.
QByteArray bytesOf(const Field &field, const CellView &v)
{
    if (v.null)
        return {};
    if (isBytes(field.DataType()))
        return QByteArray(v.data, v.size);
    return stringOf(field, v).toUtf8();
}

QVariant variantOf(const Field &field, const CellView &v)
{
    if (v.null)
        return {};
    switch (field.DataType()) {
    case FieldType::Integer:
        // Integer cells come back as int and LargeInt as qint64, so AsVariant keeps the width the
        // column declares.
        return QVariant(int(v.i));
    case FieldType::LargeInt:
        return QVariant(v.i);
    case FieldType::Boolean:
        return QVariant(v.i != 0);
    case FieldType::Float:
    case FieldType::Currency:
        return QVariant(v.f);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        // A day number outside the QDate range comes back as a double instead of an invalid date.
        if (!isValidDayNumber(v.f))
            return QVariant(v.f);
        const DayAndTime split = splitDayNumber(v.f);
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(split.ms));
        if (field.DataType() == FieldType::Date)
            return QVariant(dateOfDays(split.days));
        if (field.DataType() == FieldType::Time)
            return QVariant(time);
        return QVariant(QDateTime(dateOfDays(split.days), time));
    }
    case FieldType::String:
        return QVariant(textOf(v));
    case FieldType::Blob:
        return QVariant(QByteArray(v.data, v.size));
    }
    return {};
}

QString displayTextOf(const Field &field, const CellView &v)
{
    const FieldType type = field.DataType();
    // A Blob never shows its bytes; only the case of the text tells a null cell from a non-null
    // one.
    if (type == FieldType::Blob)
        return v.null ? u"(Blob)"_s : u"(BLOB)"_s;
    if (v.null)
        return {};
    // With no display format each type shows its plain text; with one, integers are formatted as
    // doubles.
    const QString format = field.DisplayFormat();
    if (format.isEmpty())
        return stringOf(field, v);
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return formatFloat(double(v.i), format);
    case FieldType::Float:
    case FieldType::Currency:
        return formatFloat(v.f, format);
    case FieldType::Boolean: {
        // "Evet;Hayır": the text for true, then the text for false.
        const qsizetype separator = format.indexOf(u';');
        // Without ';' the whole format is the text for true, and false shows nothing.
        if (separator < 0)
            return v.i ? format : QString();
        return v.i ? format.left(separator) : format.mid(separator + 1);
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        // Dates outside the QDate range fall back to their plain number.
        if (!isValidDayNumber(v.f))
            return stringOf(field, v);
        const DayAndTime split = splitDayNumber(v.f);
        return QLocale().toString(
            QDateTime(dateOfDays(split.days), QTime::fromMSecsSinceStartOfDay(int(split.ms))),
            format);
    }
    default:
        return stringOf(field, v);
    }
}

} // namespace

// An invalid date maps to day number 0.
double dayNumberOfDate(QDate date)
{
    return date.isValid() ? double(daysOfDate(date)) : 0;
}

QDate dateOfDayNumber(qint64 days)
{
    return dateOfDays(days);
}

// The names of the FieldType values, used in error texts; "?" for a value outside the enum.
QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return u"String"_s;
    case FieldType::Integer:
        return u"Integer"_s;
    case FieldType::LargeInt:
        return u"LargeInt"_s;
    case FieldType::Float:
        return u"Float"_s;
    case FieldType::Currency:
        return u"Currency"_s;
    case FieldType::Boolean:
        return u"Boolean"_s;
    case FieldType::Date:
        return u"Date"_s;
    case FieldType::Time:
        return u"Time"_s;
    case FieldType::DateTime:
        return u"DateTime"_s;
    case FieldType::Blob:
        return u"Blob"_s;
    }
    return u"?"_s;
}

// Storage

CellView Field::Storage::read(FieldType type, std::size_t row) const
{
    // The null set decides first; for a null row the other members of the view keep their
    // defaults.
    CellView v;
    v.null = nulls.test(row);
    if (v.null)
        return v;
    switch (type) {
    case FieldType::Integer:
        v.i = ints[row];
        break;
    case FieldType::LargeInt:
        v.i = larges[row];
        break;
    case FieldType::Boolean:
        v.i = bools[row];
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        v.f = doubles[row];
        break;
    case FieldType::String:
    case FieldType::Blob: {
        // String and Blob views point into the arena, so they hold only until the column is next
        // written or compacted.
        const Span span = spans[row];
        v.data = arena.data() + span.offset;
        v.size = qsizetype(span.length);
        break;
    }
    }
    return v;
}

// Counts only live bytes, since store compacts the garbage away before giving up; spans hold
// 32-bit offsets, hence the quint32 limit.
bool Field::Storage::fits(std::size_t size) const
{
    return arena.size() - garbage + size <= std::numeric_limits<quint32>::max();
}

Span Field::Storage::store(const char *data, std::size_t size)
{
    // Compacting first may free enough room; only when the live texts plus the new one still pass
    // the limit does the write fail.
    if (arena.size() + size > std::numeric_limits<quint32>::max())
        compact();
    if (arena.size() + size > std::numeric_limits<quint32>::max())
        throw Error(u"Bir sütunun metinleri 4 GB sınırını aşıyor"_s);
    // A new text always goes at the end of the arena.
    const Span span { quint32(arena.size()), quint32(size) };
    arena.insert(arena.end(), data, data + size);
    return span;
}

void Field::Storage::compact()
{
    std::vector<char> packed;
    packed.reserve(arena.size() - garbage);
    // Texts are copied in row order, so afterwards they lie back to back and garbage is zero;
    // spans of length 0 add nothing.
    for (Span &span : spans) {
        const quint32 offset = quint32(packed.size());
        packed.insert(packed.end(), arena.begin() + span.offset,
                      arena.begin() + span.offset + span.length);
        span.offset = offset;
    }
    arena = std::move(packed);
    garbage = 0;
}

// Adds one value at the end of the type's vector; row is the index this value takes, used for its
// null mark.
void Field::Storage::append(FieldType type, const Cell &cell, std::size_t row)
{
    switch (type) {
    case FieldType::Integer:
        ints.push_back(qint32(cell.i));
        break;
    case FieldType::LargeInt:
        larges.push_back(cell.i);
        break;
    case FieldType::Boolean:
        bools.push_back(quint8(cell.i != 0));
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        doubles.push_back(cell.f);
        break;
    case FieldType::String:
    case FieldType::Blob:
        // A null text takes an empty span and no arena bytes.
        spans.push_back(cell.null ? Span {}
                                  : store(cell.bytes.constData(), std::size_t(cell.bytes.size())));
        break;
    }
    if (cell.null)
        nulls.set(row, row + 1);
}

void Field::Storage::write(FieldType type, std::size_t row, const Cell &cell)
{
    // The null mark is set first; the value slot is still written for a null cell, from the cell's
    // defaults.
    if (cell.null)
        nulls.set(row, row + 1);
    else
        nulls.reset(row);
    switch (type) {
    case FieldType::Integer:
        ints[row] = qint32(cell.i);
        break;
    case FieldType::LargeInt:
        larges[row] = cell.i;
        break;
    case FieldType::Boolean:
        bools[row] = quint8(cell.i != 0);
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        doubles[row] = cell.f;
        break;
    case FieldType::String:
    case FieldType::Blob: {
        Span &span = spans[row];
        const std::size_t size = cell.null ? 0 : std::size_t(cell.bytes.size());
        // Example: rewriting a 10-byte text with 4 bytes keeps the span's offset, sets its length
        // to 4 and counts 6 bytes as garbage.
        if (size <= span.length) {
            // Shorter or equal texts are rewritten in place.
            if (size > 0)
                std::memcpy(arena.data() + span.offset, cell.bytes.constData(), size);
            garbage += span.length - size;
            span.length = quint32(size);
        } else {
            // A longer text is stored anew at the end; its old bytes become garbage.
            garbage += span.length;
            // The span is emptied before store, which may compact: compaction then copies nothing
            // for this row, matching the garbage already counted for it.
            span = Span {};
            span = store(cell.bytes.constData(), size);
        }
        break;
    }
    }
}

// Removes the row from the type's vector, moving every later row up one place.
void Field::Storage::erase(FieldType type, std::size_t row)
{
    switch (type) {
    case FieldType::Integer:
        ints.erase(ints.begin() + qsizetype(row));
        break;
    case FieldType::LargeInt:
        larges.erase(larges.begin() + qsizetype(row));
        break;
    case FieldType::Boolean:
        bools.erase(bools.begin() + qsizetype(row));
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        doubles.erase(doubles.begin() + qsizetype(row));
        break;
    case FieldType::String:
    case FieldType::Blob:
        // Example: with 200 KiB in the arena, deleting rows until 101 KiB are garbage compacts it;
        // under 64 KiB of garbage it never runs, whatever the share.
        garbage += spans[row].length;
        spans.erase(spans.begin() + qsizetype(row));
        // Deleting many rows one by one would otherwise keep their texts resident.
        if (garbage > 64 * 1024 && garbage > arena.size() / 2)
            compact();
        break;
    }
    nulls.erase(row);
}

// Only the vector of the column's type is reserved; the arena grows as texts arrive.
void Field::Storage::reserve(FieldType type, std::size_t rows)
{
    switch (type) {
    case FieldType::Integer:
        ints.reserve(rows);
        break;
    case FieldType::LargeInt:
        larges.reserve(rows);
        break;
    case FieldType::Boolean:
        bools.reserve(rows);
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        doubles.reserve(rows);
        break;
    case FieldType::String:
    case FieldType::Blob:
        spans.reserve(rows);
        break;
    }
}

void Field::Storage::clear()
{
    ints = {};
    larges = {};
    doubles = {};
    bools = {};
    arena = {};
    spans = {};
    garbage = 0;
    nulls.clear();
}

// An estimate from capacities, so reserved but unused room counts too.
std::size_t Field::Storage::bytes() const
{
    return ints.capacity() * sizeof(qint32) + larges.capacity() * sizeof(qint64)
        + doubles.capacity() * sizeof(double) + bools.capacity() + arena.capacity()
        + spans.capacity() * sizeof(Span) + nulls.bytes();
}

// Field

Field::Field(ClientDataSet *owner, QString name, FieldType type, int index)
    : m_owner(owner)
    , m_name(std::move(name))
    , m_type(type)
    , m_index(index)
    , m_storage(std::make_unique<Storage>())
{
}

Field::~Field() = default;

const QString &Field::FieldName() const
{
    return m_name;
}

FieldType Field::DataType() const
{
    return m_type;
}

int Field::Index() const
{
    return m_index;
}

QString Field::DisplayFormat() const
{
    return m_displayFormat;
}

void Field::SetDisplayFormat(const QString &pattern)
{
    // An unchanged pattern tells no observer.
    if (pattern == m_displayFormat)
        return;
    m_displayFormat = pattern;
    // Every observer is told Reset, since the shown text of any row may change.
    m_owner->notify(ClientDataSet::Change::Reset);
}

CellView Field::currentCell() const
{
    const ClientDataSet::Private &d = *m_owner->d;
    // While editing or inserting, every read sees the buffer, so a value set reads back before
    // Post.
    if (d.state == ClientDataSet::State::Edit || d.state == ClientDataSet::State::Insert)
        return viewOf(d.buffer[std::size_t(m_index)]);
    // A closed dataset, or one with no current row, gives a default view.
    if (!d.active || d.current < 0)
        return {};
    return m_storage->read(m_type, std::size_t(d.current));
}

Cell &Field::editCell() const
{
    ClientDataSet::Private &d = *m_owner->d;
    // Writing outside Edit or Insert throws; a closed dataset is never in either state.
    if (d.state != ClientDataSet::State::Edit && d.state != ClientDataSet::State::Insert)
        throw Error(
            u"\"%1\" alanına yazılamaz: veri kümesi düzenleme ya da ekleme durumunda değil"_s.arg(
                m_name));
    // modified is set as soon as a setter asks for the cell, before its conversion runs;
    // checkBrowseMode then posts the buffer rather than cancelling it.
    d.modified = true;
    return d.buffer[std::size_t(m_index)];
}

bool Field::IsNull() const
{
    return currentCell().null;
}

// Narrows the 64-bit read to int after integerOf has checked the 32-bit range, so nothing is cut.
int Field::AsInteger() const
{
    return int(integerOf(*this, currentCell(), FieldType::Integer));
}

qint64 Field::AsLargeInt() const
{
    return integerOf(*this, currentCell(), FieldType::LargeInt);
}

double Field::AsFloat() const
{
    return floatOf(*this, currentCell());
}

bool Field::AsBoolean() const
{
    return booleanOf(*this, currentCell());
}

double Field::AsDateTime() const
{
    return dayNumberOf(*this, currentCell());
}

QString Field::AsString() const
{
    return stringOf(*this, currentCell());
}

QByteArray Field::AsBytes() const
{
    return bytesOf(*this, currentCell());
}

QVariant Field::AsVariant() const
{
    return variantOf(*this, currentCell());
}

QString Field::DisplayText() const
{
    return displayTextOf(*this, currentCell());
}

void Field::SetAsInteger(int value)
{
    Cell &cell = editCell();
    // The conversion runs before the assignment, so a value it refuses leaves the buffer cell as
    // it was.
    cell = cellFromInteger(*this, value);
}

void Field::SetAsLargeInt(qint64 value)
{
    Cell &cell = editCell();
    cell = cellFromInteger(*this, value);
}

void Field::SetAsFloat(double value)
{
    Cell &cell = editCell();
    cell = cellFromFloat(*this, value);
}

void Field::SetAsBoolean(bool value)
{
    Cell &cell = editCell();
    cell = cellFromBoolean(*this, value);
}

void Field::SetAsDateTime(double value)
{
    Cell &cell = editCell();
    cell = cellFromDayNumber(*this, value);
}

void Field::SetAsString(const QString &value)
{
    Cell &cell = editCell();
    cell = cellFromString(*this, value);
}

void Field::SetAsBytes(const QByteArray &value)
{
    Cell &cell = editCell();
    cell = cellFromBytes(*this, value);
}

void Field::SetAsVariant(const QVariant &value)
{
    Cell &cell = editCell();
    cell = cellFromVariant(*this, value);
}

void Field::Clear()
{
    // Writes the null cell; like the setters it needs Edit or Insert.
    editCell() = Cell {};
}

// ClientDataSet

ClientDataSet::ClientDataSet()
    : d(std::make_unique<Private>())
{
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::notify(Change change, int row)
{
    // While controls are disabled the change is only remembered; EnableControls later sends one
    // Reset in its place.
    if (d->disableCount > 0) {
        d->changedWhileDisabled = true;
        return;
    }
    // An observer may remove itself (or another) while being told.
    const std::vector<DataSetObserver *> observers = d->observers;
    for (DataSetObserver *observer : observers) {
        // An observer removed by an earlier one during this round is skipped.
        if (std::find(d->observers.begin(), d->observers.end(), observer) == d->observers.end())
            continue;
        switch (change) {
        case Change::Reset:
            observer->dataSetReset();
            break;
        case Change::RowChanged:
            observer->dataSetRowChanged(row);
            break;
        case Change::RowInserted:
            observer->dataSetRowInserted(row);
            break;
        case Change::RowRemoved:
            observer->dataSetRowRemoved(row);
            break;
        case Change::CursorMoved:
            observer->dataSetCursorMoved(row);
            break;
        }
    }
}

void ClientDataSet::checkActive() const
{
    if (!d->active)
        throw Error(u"Kapalı veri kümesinde bu işlem yapılamaz"_s);
}

void ClientDataSet::checkBrowseMode()
{
    // Moving on commits a changed buffer through Post, which may throw, and drops an unchanged
    // one.
    if (d->state == State::Edit || d->state == State::Insert) {
        if (d->modified)
            Post();
        else
            Cancel();
    }
}

void ClientDataSet::moveTo(int row, bool bof, bool eof)
{
    d->bof = bof;
    d->eof = eof;
    // A move to the same row updates bof and eof but tells no observer.
    if (row != d->current) {
        d->current = row;
        notify(Change::CursorMoved, row);
    }
}

void ClientDataSet::reset()
{
    // Observers and the disable count survive a reset; only the columns, the buffer and the cursor
    // go.
    d->fields.clear();
    d->fieldIndex.clear();
    d->buffer.clear();
    d->active = false;
    d->state = State::Inactive;
    d->rowCount = 0;
    d->current = -1;
    d->bof = true;
    d->eof = true;
    d->modified = false;
}

void ClientDataSet::checkCell(int row, int column) const
{
    // Row and column are 0-based while the message counts from 1, so row 0, column 0 of an empty
    // dataset reports row 1, column 1.
    if (row < 0 || row >= RecordCount() || column < 0 || column >= FieldCount())
        throw Error(u"Veri kümesinde %1. satır, %2. sütun yok"_s.arg(row + 1).arg(column + 1));
}

// Each field keeps its position as its index; the new dataset is open in Browse mode with no rows.
void ClientDataSet::CreateDataSet(const std::vector<FieldDef> &defs)
{
    QHash<QString, int> index;
    std::vector<std::unique_ptr<Field>> fields;
    fields.reserve(defs.size());
    for (const FieldDef &def : defs) {
        if (def.name.isEmpty())
            throw Error(u"Veri kümesinin %1. alanının adı boş"_s.arg(fields.size() + 1));
        // Names are compared case-folded, so "Tutar" and "TUTAR" clash and FindField finds either
        // spelling.
        const QString key = def.name.toCaseFolded();
        if (index.contains(key))
            throw Error(u"Veri kümesinde \"%1\" adlı iki alan var"_s.arg(def.name));
        index.insert(key, int(fields.size()));
        fields.push_back(
            std::unique_ptr<Field>(new Field(this, def.name, def.type, int(fields.size()))));
    }
    // The old fields go only after every definition has passed, so a refused list leaves the
    // dataset as it was.
    reset();
    d->fields = std::move(fields);
    d->fieldIndex = std::move(index);
    d->active = true;
    d->state = State::Browse;
    notify(Change::Reset);
}

int ClientDataSet::FieldCount() const
{
    return int(d->fields.size());
}

// An out-of-range index throws with 1-based counts, unlike FindField, which returns null for an
// unknown name.
Field *ClientDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw Error(
            u"Veri kümesinde %1. alan yok (%2 alan var)"_s.arg(index + 1).arg(FieldCount()));
    return d->fields[std::size_t(index)].get();
}

Field *ClientDataSet::FindField(const QString &name) const
{
    const auto it = d->fieldIndex.constFind(name.toCaseFolded());
    return it == d->fieldIndex.cend() ? nullptr : d->fields[std::size_t(*it)].get();
}

Field *ClientDataSet::FieldByName(const QString &name) const
{
    Field *field = FindField(name);
    if (!field)
        throw Error(u"Alan bulunamadı: %1"_s.arg(name));
    return field;
}

bool ClientDataSet::Active() const
{
    return d->active;
}

ClientDataSet::State ClientDataSet::state() const
{
    return d->state;
}

void ClientDataSet::Close()
{
    // Closing a closed dataset sends nothing.
    if (!d->active)
        return;
    reset();
    notify(Change::Reset);
}

void ClientDataSet::EmptyDataSet()
{
    // Keeps the fields, drops every row and any pending edit without posting it; a closed dataset
    // throws.
    checkActive();
    d->buffer.clear();
    d->state = State::Browse;
    d->modified = false;
    for (const auto &field : d->fields)
        field->m_storage->clear();
    d->rowCount = 0;
    d->current = -1;
    d->bof = true;
    d->eof = true;
    notify(Change::Reset);
}

// Takes over the other dataset's columns and rows in place of its own; this dataset's observers
// stay and are told one Reset.
void ClientDataSet::SetData(ClientDataSet &&other)
{
    if (&other == this)
        return;
    // A closed source closes this dataset too, rather than keeping the old rows.
    if (!other.d->active) {
        Close();
        return;
    }
    // The columns move with their storage, so no cell is copied; the other dataset is closed
    // afterwards, left without fields.
    std::vector<std::unique_ptr<Field>> fields = std::move(other.d->fields);
    QHash<QString, int> index = std::move(other.d->fieldIndex);
    const int rows = other.d->rowCount;
    other.Close();

    reset();
    // Each Field reaches its dataset's cursor and notify through its owner, so the owner is
    // redirected before anything reads it.
    for (const auto &field : fields)
        field->m_owner = this;
    d->fields = std::move(fields);
    d->fieldIndex = std::move(index);
    d->rowCount = rows;
    d->active = true;
    d->state = State::Browse;
    // The cursor starts on the first row, or on none when there are no rows.
    d->current = rows > 0 ? 0 : -1;
    d->bof = true;
    d->eof = rows == 0;
    notify(Change::Reset);
}

// Column names and types come from the reader; each row is appended and posted through the normal
// edit path, so the setters' conversions and checks apply to it.
void ClientDataSet::CopyFromReader(DataReader &reader)
{
    // Filled aside and handed over whole, so that a reader failing half-way leaves this dataset
    // as it was instead of showing part of the rows as the whole result.
    ClientDataSet copy;
    std::vector<FieldDef> defs;
    const int columns = reader.ColumnCount();
    // A negative column count is treated as none.
    defs.reserve(std::size_t(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c)
        defs.push_back({ reader.ColumnName(c), reader.ColumnType(c) });
    copy.CreateDataSet(defs);
    while (reader.Next()) {
        copy.Append();
        for (int c = 0; c < columns; ++c) {
            Field *field = copy.d->fields[std::size_t(c)].get();
            // Null columns are cleared; every other value goes through SetAsVariant, which throws
            // on a value the column cannot hold and so abandons the whole copy.
            if (reader.IsNull(c))
                field->Clear();
            else
                field->SetAsVariant(reader.Value(c));
        }
        copy.Post();
    }
    SetData(std::move(copy));
}

int ClientDataSet::RecordCount() const
{
    return d->rowCount;
}

int ClientDataSet::RecNo() const
{
    // While inserting, RecNo is one past the last row; with no current row it is 0.
    if (d->state == State::Insert)
        return d->rowCount + 1;
    return d->current + 1;
}

void ClientDataSet::SetRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    // A number outside 1 to RecordCount leaves the cursor where it was, after any pending edit has
    // still been settled.
    if (recNo >= 1 && recNo <= d->rowCount)
        moveTo(recNo - 1, false, false);
}

void ClientDataSet::First()
{
    checkActive();
    checkBrowseMode();
    // On an empty dataset the cursor goes to -1 with both bof and eof set.
    moveTo(d->rowCount > 0 ? 0 : -1, true, d->rowCount == 0);
}

void ClientDataSet::Last()
{
    checkActive();
    checkBrowseMode();
    // With no rows this gives row -1 with bof and eof set, as First does.
    moveTo(d->rowCount - 1, d->rowCount == 0, true);
}

void ClientDataSet::Next()
{
    checkActive();
    checkBrowseMode();
    if (d->eof)
        return;
    // At the last row Next stays there with eof set; Prior does the same at the first row with
    // bof.
    if (d->current + 1 < d->rowCount)
        moveTo(d->current + 1, false, false);
    else
        moveTo(d->current, d->rowCount == 0, true);
}

void ClientDataSet::Prior()
{
    checkActive();
    checkBrowseMode();
    if (d->bof)
        return;
    if (d->current > 0)
        moveTo(d->current - 1, false, false);
    else
        moveTo(d->current, true, d->rowCount == 0);
}

bool ClientDataSet::Eof() const
{
    // A closed dataset counts as being at both ends, so a loop on !Eof() does not start.
    return !d->active || d->eof;
}

bool ClientDataSet::Bof() const
{
    return !d->active || d->bof;
}

bool ClientDataSet::IsEmpty() const
{
    // A row being inserted makes the dataset count as non-empty before it is posted.
    return d->rowCount == 0 && d->state != State::Insert;
}

bool ClientDataSet::Locate(const QString &fieldName, const QVariant &value, int options)
{
    checkActive();
    // The field is looked up before the pending edit is settled, so an unknown name throws without
    // posting it.
    const Field *field = FieldByName(fieldName);
    checkBrowseMode();
    const Field::Storage &storage = *field->m_storage;
    const FieldType type = field->DataType();
    const bool partial = (options & PartialKey) != 0;
    const bool caseInsensitive = (options & CaseInsensitive) != 0;
    const std::size_t rows = std::size_t(d->rowCount);

    std::size_t found = rows;
    // A null or invalid key finds the first null row.
    if (!value.isValid() || value.isNull()) {
        for (std::size_t row = 0; row < rows && found == rows; ++row) {
            if (storage.nulls.test(row))
                found = row;
        }
    } else if (type == FieldType::String && caseInsensitive) {
        // The user's locale lowers the letters, so that "İ" and "i", "I" and "ı" meet under
        // Turkish.
        const QLocale locale;
        // The case option applies only to String fields; every other type ignores it and compares
        // exactly.
        const QString key = locale.toLower(value.toString());
        for (std::size_t row = 0; row < rows && found == rows; ++row) {
            const CellView v = storage.read(type, row);
            if (v.null)
                continue;
            const QString text = locale.toLower(textOf(v));
            if (partial ? text.startsWith(key) : text == key)
                found = row;
        }
    } else {
        Cell key;
        try {
            key = cellFromVariant(*field, value);
        } catch (const Error &) {
            return false; // a key the field cannot hold matches no row
        }
        for (std::size_t row = 0; row < rows && found == rows; ++row) {
            const CellView v = storage.read(type, row);
            if (v.null)
                continue;
            bool match = false;
            switch (type) {
            case FieldType::String:
            case FieldType::Blob: {
                const qsizetype keySize = key.bytes.size();
                // Partial keys match a prefix of the stored bytes, and only in String fields; Blob
                // keys must match in full. Example: "AB" finds "ABC" in a String field with
                // PartialKey, not without it.
                match
                    = (partial && type == FieldType::String ? v.size >= keySize : v.size == keySize)
                    && (keySize == 0
                        || std::memcmp(v.data, key.bytes.constData(), std::size_t(keySize)) == 0);
                break;
            }
            case FieldType::Integer:
            case FieldType::LargeInt:
            case FieldType::Boolean:
                match = v.i == key.i;
                break;
            default:
                // Floats and day numbers must be equal as doubles, so a key of 0.1 + 0.2 does not
                // find a stored 0.3.
                match = v.f == key.f;
                break;
            }
            if (match)
                found = row;
        }
    }
    if (found == rows)
        return false;
    // A found row becomes current with bof and eof cleared; a miss leaves the cursor where it was.
    moveTo(int(found), false, false);
    return true;
}

void ClientDataSet::Edit()
{
    checkActive();
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    // Editing an empty dataset starts an insert instead, so the setters have a row to write.
    if (d->rowCount == 0) {
        Append();
        return;
    }
    // The buffer is a full copy of the current row, text bytes included, so Cancel leaves the
    // stored row untouched.
    d->buffer.clear();
    d->buffer.reserve(d->fields.size());
    for (const auto &field : d->fields) {
        const CellView v = field->m_storage->read(field->m_type, std::size_t(d->current));
        Cell cell;
        cell.null = v.null;
        cell.i = v.i;
        cell.f = v.f;
        if (!v.null && isBytes(field->m_type))
            cell.bytes = QByteArray(v.data, v.size);
        d->buffer.push_back(std::move(cell));
    }
    d->state = State::Edit;
    d->modified = false;
}

void ClientDataSet::Append()
{
    checkActive();
    checkBrowseMode();
    // Post adds the row at the end whatever row is current; the buffer starts with every field
    // null.
    d->buffer.assign(d->fields.size(), Cell {});
    d->currentBeforeInsert = d->current;
    d->state = State::Insert;
    d->modified = false;
}

void ClientDataSet::Post()
{
    checkActive();
    if (d->state != State::Edit && d->state != State::Insert)
        throw Error(
            u"Kaydedilecek değişiklik yok: veri kümesi düzenleme ya da ekleme durumunda değil"_s);
    // Checked before any column changes, so that a refused row leaves every column as it was.
    for (std::size_t c = 0; c < d->fields.size(); ++c) {
        if (!d->fields[c]->m_storage->fits(std::size_t(d->buffer[c].bytes.size())))
            throw Error(
                u"\"%1\" sütununun metinleri 4 GB sınırını aşıyor"_s.arg(d->fields[c]->m_name));
    }
    // An edit rewrites the current row in place and tells RowChanged.
    if (d->state == State::Edit) {
        const std::size_t row = std::size_t(d->current);
        for (std::size_t c = 0; c < d->fields.size(); ++c)
            d->fields[c]->m_storage->write(d->fields[c]->m_type, row, d->buffer[c]);
        d->buffer.clear();
        d->state = State::Browse;
        d->modified = false;
        notify(Change::RowChanged, d->current);
        return;
    }
    // Example: with 3 rows the new row gets index 3 and rowCount becomes 4; observers hear
    // RowInserted(3), then the cursor moves to it.
    const std::size_t row = std::size_t(d->rowCount);
    for (std::size_t c = 0; c < d->fields.size(); ++c)
        d->fields[c]->m_storage->append(d->fields[c]->m_type, d->buffer[c], row);
    d->buffer.clear();
    d->state = State::Browse;
    d->modified = false;
    ++d->rowCount;
    notify(Change::RowInserted, int(row));
    moveTo(int(row), false, false);
}

void ClientDataSet::Cancel()
{
    // Does nothing outside Edit or Insert; after an insert the cursor stays on the row it had
    // before Append.
    if (d->state != State::Edit && d->state != State::Insert)
        return;
    d->buffer.clear();
    d->state = State::Browse;
    d->modified = false;
}

void ClientDataSet::Delete()
{
    checkActive();
    // During an insert Delete only drops the unposted row.
    if (d->state == State::Insert) {
        Cancel();
        return;
    }
    // Pending changes to the current row are dropped unposted before the row is removed.
    Cancel();
    if (d->rowCount == 0)
        throw Error(u"Boş veri kümesinde silinecek satır yok"_s);
    const int row = d->current;
    for (const auto &field : d->fields)
        field->m_storage->erase(field->m_type, std::size_t(row));
    --d->rowCount;
    // Example: deleting index 2 of 3 rows leaves 2 rows and moves to index 1 with eof set;
    // deleting index 0 stays on index 0, now the former second row, and sends no cursor move.
    const bool wasLast = row >= d->rowCount;
    notify(Change::RowRemoved, row);
    moveTo(wasLast ? d->rowCount - 1 : row, d->rowCount == 0, d->rowCount == 0 || wasLast);
}

void ClientDataSet::DisableControls()
{
    // Calls nest; each needs its own EnableControls.
    ++d->disableCount;
}

void ClientDataSet::EnableControls()
{
    // An extra EnableControls is ignored instead of taking the count below zero.
    if (d->disableCount == 0)
        return;
    if (--d->disableCount == 0 && d->changedWhileDisabled) {
        d->changedWhileDisabled = false;
        notify(Change::Reset);
    }
}

bool ClientDataSet::ControlsDisabled() const
{
    return d->disableCount > 0;
}

void ClientDataSet::addObserver(DataSetObserver *observer)
{
    // A null or already registered observer is ignored, so each observer is told once per change.
    if (observer
        && std::find(d->observers.begin(), d->observers.end(), observer) == d->observers.end())
        d->observers.push_back(observer);
}

void ClientDataSet::removeObserver(DataSetObserver *observer)
{
    d->observers.erase(std::remove(d->observers.begin(), d->observers.end(), observer),
                       d->observers.end());
}

// The row-and-column readers look at stored rows only, ignoring the cursor and any unposted
// buffer, and throw for a cell outside the dataset.
bool ClientDataSet::isNull(int row, int column) const
{
    checkCell(row, column);
    return d->fields[std::size_t(column)]->m_storage->nulls.test(std::size_t(row));
}

QVariant ClientDataSet::value(int row, int column) const
{
    checkCell(row, column);
    const Field &field = *d->fields[std::size_t(column)];
    return variantOf(field, field.m_storage->read(field.m_type, std::size_t(row)));
}

QString ClientDataSet::displayText(int row, int column) const
{
    checkCell(row, column);
    const Field &field = *d->fields[std::size_t(column)];
    return displayTextOf(field, field.m_storage->read(field.m_type, std::size_t(row)));
}

// Adds up each field's fixed parts and its storage's capacities; the edit buffer and the texts of
// the names are not counted.
std::size_t ClientDataSet::residentBytes() const
{
    std::size_t total = 0;
    for (const auto &field : d->fields)
        total += sizeof(Field) + sizeof(Field::Storage) + field->m_storage->bytes();
    return total;
}
