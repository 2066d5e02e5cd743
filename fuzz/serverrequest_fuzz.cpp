/*
 * Reads a method's parameters from fuzz bytes with the server's POST or GET reader, builds a
 * MethodCall from them and checks that each typed getter returns what the raw JSON holds. An Error
 * anywhere counts as a refusal. Any call that is accepted must also produce its empty answer in
 * the declared shape.
 */
#include "appserver/methodcall.h"
#include "fuzzcheck.h"
#include "platform/core/error.h"
#include "platform/core/jsonmarshal.h"
#include "server/methodcatalogue.h"
#include "server/transferclasses.h"

#include <QJsonObject>

// Input: one byte that picks the server method, one byte whose low bit says POST (the body
// follows) or GET (the path after the method's name follows, as UTF-8), then those bytes. The
// parameters are read as the stand-in server reads them, then taken as the handlers take them.

namespace {

// Borrows the string's storage without copying.
QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

const ClassDescription *transferClass(std::u16string_view name)
{
    for (const ClassDescription *description : transferClasses().classes()) {
        if (description->className == view(name))
            return description;
    }
    return nullptr;
}

void takeInputs(const MethodCall &call)
{
    const MethodInfo &method = call.method();
    for (std::size_t i = 0; i < method.params.size(); ++i) {
        const ParamInfo &p = method.params[i];
        if (p.direction != ParamDirection::In)
            continue;
        const QStringView name = view(p.name);
        // inputs() is indexed by parameter position, the same as the catalogue entry.
        const QJsonValue raw = call.inputs()[i];
        switch (p.type) {
        case ParamType::Text:
            fuzzCheck(call.text(name) == raw.toString(), "a text parameter changed");
            break;
        case ParamType::Int32:
            // A null raw value skips the comparison.
            fuzzCheck(raw.isNull() || double(call.int32(name)) == raw.toDouble(),
                      "a 32-bit parameter changed");
            break;
        case ParamType::Int64:
            fuzzCheck(raw.isNull() || double(call.int64(name)) == raw.toDouble(),
                      "a 64-bit parameter changed");
            break;
        case ParamType::Double:
            (void)call.number(name);
            break;
        case ParamType::Boolean:
            // Only a JSON true reads as true; 1 or "true" must read as false.
            fuzzCheck(call.boolean(name) == (raw.isBool() && raw.toBool()),
                      "a true/false parameter changed");
            break;
        case ParamType::Object:
            // Objects of unregistered classes and null values are left alone; a parse Error is
            // accepted.
            if (const ClassDescription *description = transferClass(p.className);
                description && !call.isNull(name)) {
                try {
                    (void)unmarshal(raw, *description);
                } catch (const Error &) {
                }
            }
            break;
        case ParamType::Callback:
            // The readers must refuse any method that has a callback parameter.
            fuzzCheck(false, "a call with a callback parameter was accepted");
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
    // With the low bit at 1, the rest is the POST body for requestInputs; at 0, the rest is the
    // path after the method's name for pathInputs.
    const bool post = data[1] & 1;
    const QByteArray rest(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    try {
        const QJsonArray inputs = post ? requestInputs(view(method.name), rest)
                                       : pathInputs(method, QString::fromUtf8(rest));
        const MethodCall call(method, inputs);
        takeInputs(call);
        // A handler that sets nothing still answers in the declared shape.
        const QJsonDocument answer = QJsonDocument::fromJson(call.answer());
        fuzzCheck(answer.object().value(QStringLiteral("result")).isArray(),
                  "the empty answer is no {\"result\":[...]}");
    } catch (const Error &) {
        return 0;
    }
    return 0;
}
