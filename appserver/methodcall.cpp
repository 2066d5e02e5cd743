/*
 * Turns a method's inputs, taken from a POST body or from GET path segments, into a validated
 * MethodCall and later builds its JSON answer. Each input is checked against the declared type of
 * its parameter in MethodInfo and stored at that parameter's position; out parameters take no
 * input. The dispatcher reads inputs and sets outputs and the result by name. answer() then lists
 * the out values in declaration order, followed by the result, or streamResult() returns the raw
 * bytes. Bad inputs, unknown names and wrong types all throw Error.
 */
#include "appserver/methodcall.h"

#include "platform/core/error.h"
#include "platform/core/tablecodec.h"

#include <QJsonObject>
#include <QStringList>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Copies the UTF-16 parameter or method name into a QString for messages and comparisons.
QString str(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

// NaN and infinities are rejected first; 3.0 passes and 3.5 does not.
bool isIntegral(double v)
{
    return std::isfinite(v) && std::floor(v) == v;
}

// Reads a GET path argument as the declared type: text as it stands, "null" as null.
QJsonValue pathArgument(const QString &segment, ParamType type)
{
    // The literal segment "null" becomes JSON null for every type, so no text argument can be the
    // word null itself.
    if (segment == u"null")
        return QJsonValue(QJsonValue::Null);
    switch (type) {
    case ParamType::Text:
        return segment;
    case ParamType::Int32:
    case ParamType::Int64:
    // All number types parse as a double here. "12" gives 12.0, and "x" stays the string "x",
    // which the MethodCall constructor then rejects with a type error.
    case ParamType::Double: {
        bool ok = false;
        const double v = segment.toDouble(&ok);
        return ok ? QJsonValue(v) : QJsonValue(segment);
    }
    // Only the exact lowercase words are booleans; "True" stays a string and is rejected later.
    case ParamType::Boolean:
        if (segment == u"true")
            return true;
        if (segment == u"false")
            return false;
        return segment;
    // A segment that does not parse to a JSON object stays text, to be rejected by the type check.
    case ParamType::Object: {
        const QJsonDocument doc = QJsonDocument::fromJson(segment.toUtf8());
        return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(segment);
    }
    // Callbacks fall through as text; the constructor refuses any callback parameter anyway.
    case ParamType::Callback:
        break;
    }
    return segment;
}

} // namespace

QJsonArray requestInputs(QStringView methodName, const QByteArray &body)
{
    // An empty body means no inputs, so every non-out parameter is then taken as null.
    if (body.isEmpty())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QJsonValue params = doc.object().value(u"_parameters"_s);
    // Rejects a body that is not an object or has no "_parameters" array, such as [1,2] or
    // {"_parameters":5}; {"_parameters":[1,"a"]} yields [1,"a"].
    if (!doc.isObject() || !params.isArray())
        throw Error(u"%1: istek gövdesi {\"_parameters\":[...]} biçiminde değil"_s.arg(methodName));
    return params.toArray();
}

QJsonArray pathInputs(const MethodInfo &method, const QString &path)
{
    // Drops one empty segment at each end: "/1/abc/" gives ["1","abc"]. An empty segment in the
    // middle, as in "/1//x", is kept as "".
    QStringList segments = path.split(u'/');
    if (!segments.isEmpty() && segments.front().isEmpty())
        segments.removeFirst();
    if (!segments.isEmpty() && segments.back().isEmpty())
        segments.removeLast();
    QJsonArray inputs;
    qsizetype next = 0;
    // Segments are matched in order to the parameters that are not Out. A missing segment appends
    // nothing, which leaves the array shorter, and the constructor fills the gap with null.
    for (const ParamInfo &p : method.params) {
        if (p.direction == ParamDirection::Out)
            continue;
        if (next < segments.size())
            inputs.append(pathArgument(segments.at(next), p.type));
        ++next;
    }
    // Extra segments are passed on as plain text, so that the constructor reports the wrong input
    // count.
    for (; next < segments.size(); ++next)
        inputs.append(segments.at(next));
    return inputs;
}

MethodCall::MethodCall(const MethodInfo &method, const QJsonArray &inputs)
    : m_method(method)
    , m_inputs(method.params.size())
    , m_outputs(method.params.size())
{
    // next counts the inputs used so far. It only moves for parameters that are not Out, which is
    // how input positions differ from parameter positions.
    qsizetype next = 0;
    for (std::size_t i = 0; i < method.params.size(); ++i) {
        const ParamInfo &p = method.params[i];
        if (p.direction == ParamDirection::Out)
            continue;
        // A missing input counts as null, and null passes every check except Callback.
        const QJsonValue v = next < inputs.size() ? inputs.at(next) : QJsonValue(QJsonValue::Null);
        ++next;
        const auto wrong = [&](const QString &what) {
            return Error(u"%1: \"%2\" parametresi %3"_s.arg(methodName(), str(p.name), what));
        };
        switch (p.type) {
        case ParamType::Text:
            if (!v.isString() && !v.isNull())
                throw wrong(u"metin olmalı"_s);
            break;
        // Must be a whole number within the 32-bit range: 2147483647 passes, 2147483648 and 1.5
        // throw.
        case ParamType::Int32:
            if (!v.isNull()
                && (!v.isDouble() || !isIntegral(v.toDouble())
                    || v.toDouble() < std::numeric_limits<qint32>::min()
                    || v.toDouble() > std::numeric_limits<qint32>::max()))
                throw wrong(u"32 bitlik bir tamsayı olmalı"_s);
            break;
        // Only wholeness is checked here; there is no range check as for Int32.
        case ParamType::Int64:
            if (!v.isNull() && (!v.isDouble() || !isIntegral(v.toDouble())))
                throw wrong(u"bir tamsayı olmalı"_s);
            break;
        case ParamType::Double:
            if (!v.isNull() && !v.isDouble())
                throw wrong(u"bir sayı olmalı"_s);
            break;
        case ParamType::Boolean:
            if (!v.isNull() && !v.isBool())
                throw wrong(u"true ya da false olmalı"_s);
            break;
        case ParamType::Object:
            if (!v.isNull() && !v.isObject())
                throw wrong(u"bir nesne ya da null olmalı"_s);
            break;
        // Any callback parameter makes the call fail, even when its input is null.
        case ParamType::Callback:
            throw wrong(u"bu bağlantı üzerinden taşınamaz"_s);
        }
        // Stored at the parameter's own position, so Out positions keep their default value.
        m_inputs[i] = v;
    }
    // With 2 non-out parameters and 3 inputs this throws, reporting 2 expected and 3 given.
    if (next < inputs.size()) {
        throw Error(u"%1: %2 girdi bekleniyordu, %3 geldi"_s.arg(methodName())
                        .arg(next)
                        .arg(inputs.size()));
    }
}

QString MethodCall::methodName() const
{
    return str(m_method.name);
}

// Only a parameter with direction In matches the name. The type asked for must be the declared
// one, otherwise Error is thrown, and an unknown name also throws.
QJsonValue MethodCall::input(QStringView name, ParamType type) const
{
    for (std::size_t i = 0; i < m_method.params.size(); ++i) {
        const ParamInfo &p = m_method.params[i];
        if (QStringView(p.name.data(), qsizetype(p.name.size())) == name
            && p.direction == ParamDirection::In) {
            // Catches a dispatcher that reads, say, a Text parameter through int32().
            if (p.type != type) {
                throw Error(u"%1: \"%2\" parametresi %3 türünde değil"_s.arg(
                    methodName(), name.toString(), paramTypeName(type).toString()));
            }
            return m_inputs[i];
        }
    }
    throw Error(u"%1: \"%2\" adlı girdi yok"_s.arg(methodName(), name.toString()));
}

// Unlike input(), the name is matched whatever the parameter's direction, and null and undefined
// both count as null.
bool MethodCall::isNull(QStringView name) const
{
    for (std::size_t i = 0; i < m_method.params.size(); ++i) {
        if (QStringView(m_method.params[i].name.data(), qsizetype(m_method.params[i].name.size()))
            == name)
            return m_inputs[i].isNull() || m_inputs[i].isUndefined();
    }
    throw Error(u"%1: \"%2\" adlı girdi yok"_s.arg(methodName(), name.toString()));
}

QString MethodCall::text(QStringView name) const
{
    return input(name, ParamType::Text).toString();
}

qint32 MethodCall::int32(QStringView name) const
{
    // The constructor has already ensured an integral value in range, so the cast is exact; a null
    // input reads as 0.
    return qint32(input(name, ParamType::Int32).toDouble());
}

qint64 MethodCall::int64(QStringView name) const
{
    return qint64(input(name, ParamType::Int64).toDouble());
}

double MethodCall::number(QStringView name) const
{
    return input(name, ParamType::Double).toDouble();
}

bool MethodCall::boolean(QStringView name) const
{
    return input(name, ParamType::Boolean).toBool();
}

// Only Out parameters are searched, so an input name throws here.
std::size_t MethodCall::outputIndex(QStringView name) const
{
    for (std::size_t i = 0; i < m_method.params.size(); ++i) {
        const ParamInfo &p = m_method.params[i];
        if (p.direction == ParamDirection::Out
            && QStringView(p.name.data(), qsizetype(p.name.size())) == name)
            return i;
    }
    throw Error(u"%1: \"%2\" adlı çıktı yok"_s.arg(methodName(), name.toString()));
}

// The variant's alternative comes from the overload chosen. answer() uses it only when it fits the
// declared type: Int32 and Int64 take the qint64 overload, and 1.5 stored for an Int32 out is
// written as 0.
void MethodCall::setOut(QStringView name, qint64 value)
{
    m_outputs[outputIndex(name)] = value;
}

void MethodCall::setOut(QStringView name, double value)
{
    m_outputs[outputIndex(name)] = value;
}

void MethodCall::setOut(QStringView name, bool value)
{
    m_outputs[outputIndex(name)] = value;
}

void MethodCall::setOut(QStringView name, const QString &value)
{
    m_outputs[outputIndex(name)] = value;
}

// Each setResult overload stores ready-made JSON text, which answer() writes unchanged as the last
// element.
void MethodCall::setResult(const QString &value)
{
    JsonWriter w;
    w.writeString(value);
    m_resultJson = w.take();
}

void MethodCall::setResult(qint32 value)
{
    m_resultJson = QByteArray::number(value);
}

void MethodCall::setResult(bool value)
{
    m_resultJson = value ? "true" : "false";
}

// Keeps the bytes twice: as a JSON array of byte values for answer(), where bytes 0x01 0xFF become
// [1,255], and raw for streamResult().
void MethodCall::setResultStream(QByteArray bytes)
{
    QByteArray json;
    // Each byte takes at most three digits plus a comma, and the 2 covers the brackets.
    json.reserve(bytes.size() * 4 + 2);
    json += '[';
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            json += ',';
        json += QByteArray::number(static_cast<unsigned char>(bytes[i]));
    }
    json += ']';
    m_resultJson = std::move(json);
    m_stream = std::move(bytes);
}

void MethodCall::setResultTable(const ClientDataSet &table)
{
    m_resultJson = encodeTable(table);
}

void MethodCall::setResultObject(const TransferObject *object)
{
    // A null object pointer gives a JSON null result.
    m_resultJson = object ? marshal(*object) : QByteArray("null");
}

void MethodCall::setResultArray(const QJsonArray &array)
{
    m_resultJson = QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// True only for a Stream result with no Out parameter at all; then the HTTP layer can send the raw
// bytes as the whole answer.
bool MethodCall::hasOnlyStreamOutput() const
{
    if (m_method.result != ResultKind::Stream)
        return false;
    for (const ParamInfo &p : m_method.params) {
        if (p.direction == ParamDirection::Out)
            return false;
    }
    return true;
}

QByteArray MethodCall::streamResult() const
{
    return m_stream;
}

// Builds {"result":[...]} with the out values in declaration order, then the result when the
// method has one. An Int32 out set to 7 and a Text result "ok" give the values 7 and "ok".
QByteArray MethodCall::answer() const
{
    JsonWriter w;
    w.beginObject();
    w.writeKey(u"result");
    w.beginArray();
    for (std::size_t i = 0; i < m_method.params.size(); ++i) {
        const ParamInfo &p = m_method.params[i];
        if (p.direction != ParamDirection::Out)
            continue;
        const Output &out = m_outputs[i];
        // An unset output, or one set with a type that does not fit, is written as the type's
        // default: empty string, 0, 0.0 or false. Object and Callback outs are always null.
        switch (p.type) {
        case ParamType::Text:
            w.writeString(std::holds_alternative<QString>(out) ? std::get<QString>(out)
                                                               : QString());
            break;
        case ParamType::Int32:
        case ParamType::Int64:
            w.writeInteger(std::holds_alternative<qint64>(out) ? std::get<qint64>(out) : 0);
            break;
        case ParamType::Double:
            w.writeDouble(std::holds_alternative<double>(out) ? std::get<double>(out) : 0.0);
            break;
        case ParamType::Boolean:
            w.writeBoolean(std::holds_alternative<bool>(out) && std::get<bool>(out));
            break;
        case ParamType::Object:
        case ParamType::Callback:
            w.writeNull();
            break;
        }
    }
    // A method with ResultKind::None adds nothing after the outputs.
    if (m_method.result != ResultKind::None) {
        // With no result set, a default of the declared kind is written, so the array always has
        // one element per out parameter plus one for the result.
        if (!m_resultJson.isEmpty()) {
            w.writeRaw(m_resultJson);
        } else {
            switch (m_method.result) {
            case ResultKind::None:
                break;
            case ResultKind::Text:
                w.writeString(QString());
                break;
            case ResultKind::Int32:
                w.writeInteger(0);
                break;
            case ResultKind::Boolean:
                w.writeBoolean(false);
                break;
            case ResultKind::Stream:
            case ResultKind::JsonArray:
                w.writeRaw("[]");
                break;
            case ResultKind::Object:
                w.writeNull();
                break;
            case ResultKind::Table:
            case ResultKind::DataPacket:
                w.writeRaw("{\"table\":[]}");
                break;
            }
        }
    }
    w.endArray();
    w.endObject();
    return w.take();
}
