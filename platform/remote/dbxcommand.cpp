/*
 * Calls a server method over HTTP as a JSON REST request and turns the answer into typed values.
 * DbxConnection holds the transport, the context path and the session id that all its commands
 * share. DbxCommand::Prepare builds one DbxParameter per declared parameter plus a trailing return
 * slot; the caller then fills in-values through Parameters(ordinal), and ExecuteUpdate posts them
 * and hands the answer to readAnswer, which fills out-values and the result in declared order.
 * DbxValue holds one kind of value at a time, and its getters return zero or empty when asked for
 * another kind.
 */
#include "platform/remote/dbxcommand.h"

#include "platform/core/error.h"
#include "platform/core/jsonmarshal.h"
#include "platform/core/tablecodec_simdjson.h"
#include "platform/remote/transport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <simdjson.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Put before the method name to form the command's Text; the same class name appears in the
// request path.
constexpr QStringView serverClassPrefix = u"TServerMethods1.";

// A null signature gives an empty name, which only ends up inside error texts.
QString methodName(const MethodSignature *m)
{
    return m ? QStringView(m->name.data(), qsizetype(m->name.size())).toString() : QString();
}

QString paramName(const ParamInfo &p)
{
    return QStringView(p.name.data(), qsizetype(p.name.size())).toString();
}

bool isOutput(const ParamInfo &p)
{
    return p.direction == ParamDirection::Out;
}

} // namespace

DbxReader::DbxReader(std::unique_ptr<ClientDataSet> rows)
    : m_rows(std::move(rows))
{
}

int DbxReader::ColumnCount() const
{
    return m_rows->FieldCount();
}

QString DbxReader::ColumnName(int column) const
{
    return m_rows->Fields(column)->FieldName();
}

FieldType DbxReader::ColumnType(int column) const
{
    return m_rows->Fields(column)->DataType();
}

// The first call moves to the first row instead of advancing, so a `while (Next())` loop also sees
// row 0; on an empty set it returns false at once.
bool DbxReader::Next()
{
    if (!m_started) {
        m_started = true;
        m_rows->First();
    } else {
        m_rows->Next();
    }
    return !m_rows->Eof();
}

bool DbxReader::IsNull(int column) const
{
    return m_rows->Fields(column)->IsNull();
}

QVariant DbxReader::Value(int column) const
{
    return m_rows->Fields(column)->AsVariant();
}

// std::monostate is the null state; SetNull, TakeDataPacket and a fresh value all leave it.
bool DbxValue::IsNull() const
{
    return std::holds_alternative<std::monostate>(m_value);
}

void DbxValue::SetNull()
{
    m_value = std::monostate();
}
void DbxValue::SetWideString(const QString &value)
{
    m_value = value;
}
void DbxValue::SetInt32(qint32 value)
{
    m_value = value;
}
void DbxValue::SetInt64(qint64 value)
{
    m_value = value;
}
void DbxValue::SetDouble(double value)
{
    m_value = value;
}
void DbxValue::SetBoolean(bool value)
{
    m_value = value;
}
// Wrapped in Json so that marshalled text stays apart from a plain QString and requestBody writes
// it raw, not quoted.
void DbxValue::SetJSONValue(QByteArray marshalled)
{
    m_value = Json { std::move(marshalled) };
}
void DbxValue::SetCallbackValue()
{
    m_value = Callback {};
}

// The bytes go into a read-only buffer opened at position 0; GetStream hands out a pointer the
// value still owns, valid until the value is set again.
void DbxValue::SetStream(QByteArray bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    m_value = std::move(buffer);
}

void DbxValue::SetDBXReader(std::unique_ptr<ClientDataSet> rows)
{
    m_value = std::make_unique<DbxReader>(std::move(rows));
}

void DbxValue::SetDataPacket(std::unique_ptr<ClientDataSet> rows)
{
    m_value = std::move(rows);
}
void DbxValue::SetJSONArray(QJsonArray array)
{
    m_value = std::move(array);
}

QString DbxValue::GetWideString() const
{
    const auto *v = std::get_if<QString>(&m_value);
    return v ? *v : QString();
}

qint32 DbxValue::GetInt32() const
{
    const auto *v = std::get_if<qint32>(&m_value);
    return v ? *v : 0;
}

// Also widens an Int32 value: after SetInt32(7) this gives 7; any other kind gives 0.
qint64 DbxValue::GetInt64() const
{
    if (const auto *v = std::get_if<qint64>(&m_value))
        return *v;
    return GetInt32();
}

double DbxValue::GetDouble() const
{
    const auto *v = std::get_if<double>(&m_value);
    return v ? *v : 0.0;
}

bool DbxValue::GetBoolean() const
{
    const auto *v = std::get_if<bool>(&m_value);
    return v && *v;
}

QByteArray DbxValue::GetJSONValue() const
{
    const auto *v = std::get_if<Json>(&m_value);
    return v ? v->text : QByteArray();
}

// The reader stays owned by the value; the pointer dies with the next Set call.
DbxReader *DbxValue::GetDBXReader() const
{
    const auto *v = std::get_if<std::unique_ptr<DbxReader>>(&m_value);
    return v ? v->get() : nullptr;
}

QIODevice *DbxValue::GetStream() const
{
    const auto *v = std::get_if<std::unique_ptr<QBuffer>>(&m_value);
    return v ? v->get() : nullptr;
}

// Moves the data set out and leaves the value null, so a second call returns an empty packet.
DataPacket DbxValue::TakeDataPacket()
{
    DataPacket packet;
    if (auto *v = std::get_if<std::unique_ptr<ClientDataSet>>(&m_value))
        packet.data = std::move(*v);
    m_value = std::monostate();
    return packet;
}

QJsonArray DbxValue::GetJSONArray() const
{
    const auto *v = std::get_if<QJsonArray>(&m_value);
    return v ? *v : QJsonArray();
}

DbxConnection::DbxConnection(std::unique_ptr<Transport> transport, QString context)
    : m_transport(std::move(transport))
    , m_context(std::move(context))
{
}

DbxConnection::~DbxConnection() = default;

// The command keeps a raw pointer to this connection, so the connection must outlive every command
// it creates.
std::unique_ptr<DbxCommand> DbxConnection::CreateCommand()
{
    return std::make_unique<DbxCommand>(this);
}

DbxCommand::DbxCommand(DbxConnection *connection)
    : m_connection(connection)
{
    if (!connection)
        throw Error(u"Sunucu bağlantısı olmadan komut oluşturulamaz"_s);
}

DbxCommand::~DbxCommand() = default;

// Text may be set before Prepare; when it names another method the call is refused. Preparing
// again with the same method drops every value set so far. Ordinals follow the declaration and the
// result comes last: two parameters and a Text result give ordinals 0, 1 and 2.
void DbxCommand::Prepare(const MethodSignature &method)
{
    const QString text = serverClassPrefix.toString() + methodName(&method);
    if (Text.isEmpty())
        Text = text;
    else if (Text != text)
        throw Error(u"Sunucu komutu \"%1\" yöntemi %2 ile hazırlanamaz"_s.arg(Text, text));
    const MethodSignature *info = &method;
    m_method = info;
    m_parameters.clear();
    for (const ParamInfo &p : info->params)
        m_parameters.push_back(DbxParameter { p, {} });
    // readAnswer decodes this slot by the method's result kind, so the Text type given here does
    // not decide how it is read; only resultClass is carried over.
    if (info->result != ResultKind::None)
        m_parameters.push_back(DbxParameter {
            ParamInfo { u"ReturnValue", ParamType::Text, ParamDirection::Out, info->resultClass },
            {} });
}

// Any ordinal outside 0..size-1, the return slot included, throws rather than growing the list.
DbxParameter &DbxCommand::Parameters(int ordinal)
{
    if (!m_method)
        throw Error(u"Sunucu komutu \"%1\" hazırlanmadı"_s.arg(Text));
    if (ordinal < 0 || ordinal >= int(m_parameters.size()))
        throw Error(u"%1: %2 numaralı parametre yok"_s.arg(methodName(m_method)).arg(ordinal));
    return m_parameters[std::size_t(ordinal)];
}

// These objects live until the next ExecuteUpdate clears them or the command is destroyed.
void DbxCommand::FreeOnExecute(std::unique_ptr<TransferObject> object)
{
    m_owned.push_back(std::move(object));
}

// Writes {"_parameters":[...]} with the in-values alone, in declared order: for (In a, Out b, In
// c) the array is [a, c]. The loop stops at params.size(), so the return slot is never sent.
QByteArray DbxCommand::requestBody() const
{
    JsonWriter out;
    out.beginObject();
    out.writeKey(u"_parameters");
    out.beginArray();
    for (std::size_t i = 0; i < m_method->params.size(); ++i) {
        const DbxParameter &p = m_parameters[i];
        if (isOutput(p.info))
            continue;
        const auto &v = p.value.m_value;
        if (std::holds_alternative<std::monostate>(v)) {
            out.writeNull();
        } else if (const auto *s = std::get_if<QString>(&v)) {
            out.writeString(*s);
        } else if (const auto *i32 = std::get_if<qint32>(&v)) {
            out.writeInteger(*i32);
        } else if (const auto *i64 = std::get_if<qint64>(&v)) {
            out.writeInteger(*i64);
        } else if (const auto *d = std::get_if<double>(&v)) {
            // JSON has no form for NaN or infinity, so such a value stops the call before anything
            // is sent.
            if (!std::isfinite(*d)) {
                throw Error(u"%1: \"%2\" parametresi sayı değil"_s.arg(methodName(m_method),
                                                                       paramName(p.info)));
            }
            out.writeDouble(*d);
        } else if (const auto *b = std::get_if<bool>(&v)) {
            out.writeBoolean(*b);
        } else if (const auto *json = std::get_if<DbxValue::Json>(&v)) {
            out.writeRaw(json->text);
        } else if (std::holds_alternative<DbxValue::Callback>(v)) {
            throw Error(u"%1: geri çağırma parametreleri bu bağlantı üzerinden gönderilemez"_s.arg(
                methodName(m_method)));
        } else {
            throw Error(u"%1: \"%2\" parametresinin değeri gönderilemez"_s.arg(methodName(m_method),
                                                                               paramName(p.info)));
        }
    }
    out.endArray();
    out.endObject();
    return out.take();
}

void DbxCommand::ExecuteUpdate()
{
    if (!m_method)
        throw Error(u"Sunucu komutu \"%1\" hazırlanmadı"_s.arg(Text));
    // Frees objects kept for the previous call and nulls every out-value, so nothing from an
    // earlier answer survives a failed call.
    m_owned.clear();
    for (DbxParameter &p : m_parameters) {
        if (isOutput(p.info))
            p.value.SetNull();
    }

    const QByteArray body = requestBody();
    // The context sits between the leading slash and "rest/" as it stands, so a non-empty context
    // needs its own trailing slash; %22 puts quotes round the name, e.g.
    // "/ds/rest/TServerMethods1/%22EchoString%22/?json=true".
    const QByteArray path = '/' + m_connection->m_context.toUtf8() + "rest/TServerMethods1/%22"
        + methodName(m_method).toUtf8() + "%22/?json=true";

    // Runs at most twice: a second pass happens only after an expired session on the first.
    for (int attempt = 0;; ++attempt) {
        QList<QPair<QByteArray, QByteArray>> headers {
            { "Accept", "application/json" },
            { "Content-Type", "text/plain;charset=UTF-8" },
        };
        if (!m_connection->m_sessionId.isEmpty())
            headers.append({ "Pragma", "dssession=" + m_connection->m_sessionId });

        // A method that changes server data must not be sent again by the transport on a fresh
        // connection, since the server may already have carried it out.
        const Resend resend = m_method->effect == Effect::Changes ? Resend::Never : Resend::Allowed;
        TransportReply reply = m_connection->m_transport->post(path, body, headers, resend);

        for (const QByteArray &part : reply.pragma.split(',')) {
            const QByteArray item = part.trimmed();
            if (item.startsWith("dssession="))
                m_connection->m_sessionId = item.mid(int(sizeof("dssession=")) - 1);
        }

        // On the first attempt an expired session drops the id and resends without one, so the
        // server can open a new session; a second 403 falls through to the generic error.
        if (reply.status == 403 && attempt == 0 && reply.body.contains("SessionExpired")) {
            m_connection->m_sessionId.clear();
            continue;
        }
        if (reply.status == 200) {
            readAnswer(reply.body);
            return;
        }
        // A 500 whose JSON carries an "error" text is the server refusing the call, reported with
        // its own words; any other 500 counts as a bad answer.
        if (reply.status == 500) {
            const QJsonDocument doc = QJsonDocument::fromJson(reply.body);
            const QString message = doc.object().value(u"error"_s).toString();
            if (!message.isEmpty())
                throw Error(message, Error::Kind::Refused);
            throw Error(u"%1: sunucu hatası (HTTP 500)"_s.arg(methodName(m_method)),
                        Error::Kind::BadAnswer);
        }
        if (reply.status == 404 || reply.status == 501)
            throw Error(u"%1: sunucu bu yöntemi tanımıyor (HTTP %2)"_s.arg(methodName(m_method))
                            .arg(reply.status),
                        Error::Kind::BadAnswer);
        throw Error(u"%1: sunucu beklenmeyen bir yanıt verdi (HTTP %2)"_s.arg(methodName(m_method))
                        .arg(reply.status),
                    Error::Kind::BadAnswer);
    }
}

namespace {

// Decodes one output per element of the answer; every failure is a BadAnswer naming the method and
// the parameter.
struct AnswerReader
{
    const MethodSignature &method;

    QString where(const DbxParameter &p) const
    {
        // The return slot is known by the name Prepare gave it.
        return p.info.name == u"ReturnValue"
            ? u"%1 sonucu"_s.arg(methodName(&method))
            : u"%1, \"%2\""_s.arg(methodName(&method), paramName(p.info));
    }

    [[noreturn]] void fail(const DbxParameter &p, const QString &what) const
    {
        throw Error(u"%1: %2"_s.arg(where(p), what), Error::Kind::BadAnswer);
    }

    // A JSON value of the wrong type makes simdjson throw, which readAnswer turns into an error.
    // Text null becomes an empty string; an Int32 outside its range, such as 3000000000, is
    // refused rather than cut.
    void readScalar(simdjson::ondemand::value value, ParamType type, DbxParameter &p) const
    {
        switch (type) {
        case ParamType::Text: {
            if (value.is_null()) {
                p.value.SetWideString(QString());
                return;
            }
            const std::string_view s = value.get_string();
            p.value.SetWideString(QString::fromUtf8(s.data(), qsizetype(s.size())));
            return;
        }
        case ParamType::Int32: {
            const int64_t n = value.get_int64();
            if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                fail(p, u"%1 32 bitlik bir tamsayı değil"_s.arg(n));
            p.value.SetInt32(qint32(n));
            return;
        }
        case ParamType::Int64:
            p.value.SetInt64(value.get_int64());
            return;
        case ParamType::Double:
            p.value.SetDouble(value.get_double());
            return;
        case ParamType::Boolean:
            p.value.SetBoolean(value.get_bool());
            return;
        case ParamType::Object:
        // Objects and callbacks are not scalars, so as out parameters they end in fail.
        case ParamType::Callback:
            break;
        }
        fail(p, u"bu türde bir değer okunamaz"_s);
    }

    // A stream arrives as a JSON array of byte numbers: [72,105] gives two bytes, and 256 anywhere
    // is refused.
    void readStream(simdjson::ondemand::value value, DbxParameter &p) const
    {
        QByteArray bytes;
        for (auto element : value.get_array()) {
            const uint64_t byte = element.get_uint64();
            if (byte > 255)
                fail(p, u"akıştaki %1 değeri bir bayt değil"_s.arg(byte));
            bytes.append(char(byte));
        }
        p.value.SetStream(std::move(bytes));
    }

    // The object's JSON is kept as it came; the proxy unmarshals it into the declared class.
    void readObject(simdjson::ondemand::value value, DbxParameter &p) const
    {
        if (value.is_null()) {
            p.value.SetNull();
            return;
        }
        simdjson::ondemand::object object = value.get_object();
        const std::string_view json = object.raw_json();
        p.value.SetJSONValue(QByteArray(json.data(), qsizetype(json.size())));
    }

    // Table wraps the decoded rows in a reader; DataPacket keeps the data set itself for
    // TakeDataPacket.
    void readResult(simdjson::ondemand::value value, DbxParameter &p) const
    {
        switch (method.result) {
        case ResultKind::None:
            break;
        case ResultKind::Text:
            return readScalar(value, ParamType::Text, p);
        case ResultKind::Int32:
            return readScalar(value, ParamType::Int32, p);
        case ResultKind::Boolean:
            return readScalar(value, ParamType::Boolean, p);
        case ResultKind::Stream:
            return readStream(value, p);
        case ResultKind::Object:
            return readObject(value, p);
        case ResultKind::Table: {
            auto rows = std::make_unique<ClientDataSet>();
            decodeTable(value, *rows);
            p.value.SetDBXReader(std::move(rows));
            return;
        }
        case ResultKind::DataPacket: {
            auto rows = std::make_unique<ClientDataSet>();
            decodeTable(value, *rows);
            p.value.SetDataPacket(std::move(rows));
            return;
        }
        // The array's raw text is parsed again with Qt, so the value is a QJsonArray detached from
        // the body.
        case ResultKind::JsonArray: {
            simdjson::ondemand::array array = value.get_array();
            const std::string_view json = array.raw_json();
            QJsonParseError error {};
            const QJsonDocument doc
                = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())), &error);
            if (!doc.isArray())
                fail(p, u"JSON dizisi okunamadı: %1"_s.arg(error.errorString()));
            p.value.SetJSONArray(doc.array());
            return;
        }
        }
        fail(p, u"beklenmeyen bir değer"_s);
    }
};

} // namespace

// The answer's "result" array must hold exactly one element per out parameter, in declared order,
// then the return value: for (In a, Out b) returning Int32 it is [b, ret].
void DbxCommand::readAnswer(QByteArray &body)
{
    std::vector<DbxParameter *> outputs;
    for (std::size_t i = 0; i < m_method->params.size(); ++i) {
        if (isOutput(m_parameters[i].info))
            outputs.push_back(&m_parameters[i]);
    }
    const bool hasResult = m_method->result != ResultKind::None;
    if (hasResult)
        outputs.push_back(&m_parameters.back());

    // A method whose only output is a stream result may get the bytes as the whole body; anything
    // not starting with '{' is taken as those bytes.
    const bool streamIsOnlyOutput = outputs.size() == 1 && m_method->result == ResultKind::Stream;
    if (!body.trimmed().startsWith('{') && streamIsOnlyOutput) {
        outputs.front()->value.SetStream(body);
        return;
    }

    AnswerReader reader { *m_method };
    simdjson::padded_string copy;
    simdjson::padded_string_view view;
    // The body is parsed in place when its spare capacity covers simdjson's padding, which the
    // transport's reserve usually provides; otherwise it is copied into a padded string.
    if (std::size_t(body.capacity() - body.size()) >= simdjson::SIMDJSON_PADDING) {
        view = simdjson::padded_string_view(body.constData(), std::size_t(body.size()),
                                            std::size_t(body.capacity()));
    } else {
        copy = simdjson::padded_string(body.constData(), std::size_t(body.size()));
        view = copy;
    }

    try {
        // Kept per thread: a large answer then reuses the index memory of the previous one
        // instead of faulting in fresh pages. Nothing below calls back into readAnswer.
        thread_local simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc = parser.iterate(view);
        bool sawResult = false;
        // Other keys are passed over without being read.
        for (auto field : doc.get_object()) {
            const std::string_view key = field.unescaped_key();
            if (key != "result")
                continue; // an unread value is skipped by the iteration
            sawResult = true;
            std::size_t index = 0;
            for (auto element : field.value().get_array()) {
                if (index >= outputs.size()) {
                    throw Error(
                        u"%1: sunucu %2 değerden fazlasını gönderdi"_s.arg(methodName(m_method))
                            .arg(outputs.size()),
                        Error::Kind::BadAnswer);
                }
                DbxParameter &p = *outputs[index];
                // When there is a result it is always the last slot, and it is decoded by result
                // kind; the others by their declared type.
                const bool isReturn = hasResult && index + 1 == outputs.size();
                if (isReturn)
                    reader.readResult(element.value(), p);
                else
                    reader.readScalar(element.value(), p.info.type, p);
                ++index;
            }
            if (index != outputs.size()) {
                throw Error(
                    u"%1: sunucu %2 değer yerine %3 değer gönderdi"_s.arg(methodName(m_method))
                        .arg(outputs.size())
                        .arg(index),
                    Error::Kind::BadAnswer);
            }
        }
        // A location found after the top-level object means bytes remain beyond it.
        const char *rest = nullptr;
        if (!doc.current_location().get(rest))
            throw Error(u"%1: yanıtın sonunda fazladan veri var"_s.arg(methodName(m_method)),
                        Error::Kind::BadAnswer);
        if (!sawResult)
            throw Error(u"%1: yanıtta \"result\" yok"_s.arg(methodName(m_method)),
                        Error::Kind::BadAnswer);
    } catch (const simdjson::simdjson_error &e) {
        // A parse failure is not an error when a stream is the only output: the body is then taken
        // as the raw stream.
        if (streamIsOnlyOutput) {
            // Not a JSON answer after all: a server that sends streams raw.
            outputs.front()->value.SetStream(body);
            return;
        }
        throw Error(u"%1: sunucunun yanıtı okunamadı (%2)"_s.arg(methodName(m_method),
                                                                 QString::fromUtf8(e.what())),
                    Error::Kind::BadAnswer);
    }
}
