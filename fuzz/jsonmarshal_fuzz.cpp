#include "fuzzcheck.h"
#include "platform/core/error.h"
#include "platform/core/jsonmarshal.h"
#include "server/transferclasses.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Input: one byte that picks the transfer class, then a marshalled object. The byte past the last
// class reads the object by the class its "type" names, as for an object whose class only the
// wire says; the others read it as that class, as the proxy and the server's parameters do.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const ClassRegistry &registry = transferClasses();
    const std::vector<const ClassDescription *> &classes = registry.classes();
    const std::size_t choice = data[0] % (classes.size() + 1);
    const QByteArray json(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    std::unique_ptr<TransferObject> object;
    try {
        if (choice == classes.size()) {
            object = unmarshal(json, registry);
        } else {
            const QJsonDocument document = QJsonDocument::fromJson(json);
            if (document.isNull())
                return 0; // not JSON: the callers refuse it before the reader sees it
            object = document.isObject()
                ? unmarshal(QJsonValue(document.object()), *classes[choice])
                : unmarshal(QJsonValue(document.array()), *classes[choice]);
        }
    } catch (const Error &) {
        return 0;
    }
    if (!object)
        return 0;
    fuzzCheck(choice == classes.size() || &object->classDescription() == classes[choice],
              "an object of another class than the one asked for");

    QByteArray once;
    try {
        once = marshal(*object);
    } catch (const Error &) {
        fuzzCheck(false, "a read object does not marshal");
    }
    std::unique_ptr<TransferObject> again;
    try {
        again = unmarshal(once, registry);
    } catch (const Error &) {
        fuzzCheck(false, "a marshalled object does not read back");
    }
    fuzzCheck(again && &again->classDescription() == &object->classDescription(),
              "an object read back as another class");
    fuzzCheck(marshal(*again) == once, "an object changed on its way out and back");
    fuzzCheck(marshal(*cloneObject(*object)) == once, "a copy differs from its original");
    return 0;
}
