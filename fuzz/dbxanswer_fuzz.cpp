/*
 * Feeds arbitrary answer bytes to the client's command layer as the reply to any catalogue method,
 * then reads every output and the result the way callers would. CannedTransport replaces the wire
 * and returns the one reply for every post, so ExecuteUpdate parses the fuzz bytes. An Error from
 * ExecuteUpdate counts as an accepted refusal. For answers it accepts, takeOutputs checks that the
 * parts hold together: reader rows, stream size and object class.
 */
#include "fuzzcheck.h"
#include "platform/core/error.h"
#include "platform/core/jsonmarshal.h"
#include "platform/core/streamresult.h"
#include "platform/remote/dbxcommand.h"
#include "platform/remote/transport.h"
#include "server/methodcatalogue.h"
#include "server/transferclasses.h"

#include <QJsonDocument>
#include <QJsonObject>

// Input: one byte that picks the server method, one byte for the HTTP status (low three bits)
// and whether the body comes with spare room for the parser (bit 3), then the answer's body. The
// command is executed over a transport that answers every request with these bytes.

namespace {

// Needs no settings and always reports itself open, so the connection never reaches a network.
class CannedTransport final : public Transport
{
public:
    explicit CannedTransport(TransportReply reply)
        : m_reply(std::move(reply))
    {
    }

    void open(const TransportSettings &) override { }
    void close() override { }
    bool isOpen() const override { return true; }
    TransportReply post(const QByteArray &, const QByteArray &,
                        const QList<QPair<QByteArray, QByteArray>> &, Resend) override
    {
        return m_reply;
    }

private:
    TransportReply m_reply;
};

// Linear lookup by class name; null when the result class is not registered, and then the object
// is only parsed.
const ClassDescription *transferClass(std::u16string_view name)
{
    const QStringView wanted(name.data(), qsizetype(name.size()));
    for (const ClassDescription *description : transferClasses().classes()) {
        if (description->className == wanted)
            return description;
    }
    return nullptr;
}

// Takes every output the way the proxy and its callers do.
void takeOutputs(DbxCommand &command)
{
    const MethodSignature &method = command.method();
    qint64 declaredSize = -1;
    // Each output is read through every getter, so conversions from whatever type the answer gave
    // are exercised; an Int64 output is kept as the stream's declared size.
    for (std::size_t i = 0; i < method.params.size(); ++i) {
        const ParamInfo &p = method.params[i];
        if (p.direction != ParamDirection::Out)
            continue;
        DbxValue &value = command.Parameters(int(i)).Value();
        if (p.type == ParamType::Int64)
            declaredSize = value.GetInt64();
        (void)value.GetWideString();
        (void)value.GetDouble();
        (void)value.GetBoolean();
    }
    if (method.result == ResultKind::None)
        return;
    // The result is the command's last parameter.
    DbxValue &result = command.Parameters(command.ParameterCount() - 1).Value();
    switch (method.result) {
    case ResultKind::None:
    case ResultKind::Text:
    case ResultKind::Int32:
    case ResultKind::Boolean:
        break;
    case ResultKind::Table: {
        DbxReader *reader = result.GetDBXReader();
        fuzzCheck(reader != nullptr, "a table result without its reader");
        int rows = 0;
        while (reader->Next()) {
            for (int c = 0; c < reader->ColumnCount(); ++c)
                (void)reader->Value(c);
            ++rows;
        }
        // Next must visit exactly as many rows as the table holds.
        fuzzCheck(rows == reader->rows().RecordCount(), "the reader skipped rows");
        break;
    }
    case ResultKind::DataPacket:
        fuzzCheck(result.TakeDataPacket().data != nullptr,
                  "a data packet result without its table");
        break;
    case ResultKind::Stream: {
        QIODevice *stream = result.GetStream();
        fuzzCheck(stream != nullptr, "a stream result without its stream");
        const std::optional<QByteArray> bytes = readStreamResult(stream, declaredSize);
        // readStreamResult may refuse with an empty optional, but it must never accept a byte
        // count other than the declared size; with no Int64 output, that size is -1.
        fuzzCheck(!bytes || bytes->size() == declaredSize, "a stream of another size accepted");
        break;
    }
    case ResultKind::JsonArray:
        (void)result.GetJSONArray();
        break;
    case ResultKind::Object: {
        if (result.IsNull())
            break;
        // The command keeps the object's text as it came, checking only its outer braces; the
        // proxy parses it and refuses what does not parse.
        const QJsonDocument document = QJsonDocument::fromJson(result.GetJSONValue());
        // Text that does not parse is skipped, as the proxy refuses it.
        if (document.isNull())
            break;
        fuzzCheck(document.isObject(), "an object result that is no JSON object");
        if (const ClassDescription *description = transferClass(method.resultClass)) {
            try {
                (void)unmarshal(QJsonValue(document.object()), *description);
            } catch (const Error &) {
            }
        }
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::span<const MethodInfo> methods = methodCatalogue();
    const MethodInfo &method = methods[data[0] % methods.size()];
    static constexpr int statuses[] = { 200, 200, 200, 200, 500, 403, 404, 302 };

    TransportReply reply;
    // Indices 0 to 3 all give 200, so success answers are tried most. For example, data[1] = 0x0C
    // gives 12 & 7 = 4, which is status 500, and bit 3 is set, which reserves 64 bytes more.
    reply.status = statuses[data[1] & 7];
    reply.contentType = "application/json";
    reply.body = QByteArray(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    if (data[1] & 8)
        reply.body.reserve(reply.body.size() + 64);

    // The unique_ptr hands the transport over to the connection.
    DbxConnection connection(std::make_unique<CannedTransport>(std::move(reply)),
                             QStringLiteral("datasnap/"));
    std::unique_ptr<DbxCommand> command = connection.CreateCommand();
    command->Prepare(method);
    try {
        command->ExecuteUpdate();
    } catch (const Error &) {
        return 0;
    }
    takeOutputs(*command);
    return 0;
}
