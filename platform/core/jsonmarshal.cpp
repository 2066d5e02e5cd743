/*
 * Turns transfer objects into JSON text and back, driven by class descriptions whose fields each
 * hold one accessor out of a variant. marshal numbers the objects from 1 and walks them with
 * writeObject, which emits {"type","id","fields"} for each object through JsonWriter. JsonWriter
 * keeps a stack of per-container comma flags plus an after-key flag. unmarshal parses the text and
 * hands it to a Reader, which checks each "type" against the expected class or the registry and
 * fills only the fields present. The Reader records every object that has an "id", so that a later
 * "ref" can be answered with a clone. Bad input raises Error of kind BadAnswer with a path to the
 * offending field, while copyFields and cloneObject deep-copy through the same accessors.
 */
#include "platform/core/jsonmarshal.h"

#include "platform/core/error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Merges several lambdas into one callable, so that std::visit over a field's access variant picks
// the lambda by the accessor type held.
template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Deduction guide: lets the visitor be built from a braced list of lambdas without spelling their
// types.
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Names the JSON type a value actually had, for error messages; a member missing from an object
// reads as Undefined and falls through to the "nothing" text.
QString jsonTypeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Bool:
        return u"mantıksal değer"_s;
    case QJsonValue::Double:
        return u"sayı"_s;
    case QJsonValue::String:
        return u"metin"_s;
    case QJsonValue::Array:
        return u"dizi"_s;
    case QJsonValue::Object:
        return u"nesne"_s;
    case QJsonValue::Undefined:
        break;
    }
    return u"hiçbir şey"_s;
}

// The text of what a field of this kind should have held, used by readField's wrong-type message.
QString expectedFor(FieldKind kind)
{
    switch (kind) {
    case FieldKind::String:
        return u"metin"_s;
    case FieldKind::Integer:
        return u"tam sayı"_s;
    case FieldKind::Double:
        return u"sayı"_s;
    case FieldKind::Boolean:
        return u"mantıksal değer"_s;
    case FieldKind::Date:
        return u"tarih (gün sayısı)"_s;
    case FieldKind::ObjectArray:
        return u"nesne dizisi"_s;
    case FieldKind::Object:
        return u"nesne ya da null"_s;
    }
    return {};
}

// Shortest digits that round-trip, so a message shows the exact offending value; infinities and
// NaN also come out as text.
QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Ids are taken in pre-order: an object takes nextId before its fields are written, so a root with
// two object fields gets 1 and they get 2 and 3. No "ref" is ever written: an object reached twice
// is written twice with two ids.
void writeObject(const TransferObject &object, JsonWriter &writer, qint64 &nextId)
{
    const ClassDescription &description = object.classDescription();
    writer.beginObject();
    writer.writeKey(u"type");
    writer.writeString(description.qualifiedName());
    writer.writeKey(u"id");
    writer.writeInteger(nextId++);
    writer.writeKey(u"fields");
    writer.beginObject();
    for (const FieldDescription &field : description.fields) {
        writer.writeKey(field.name);
        // The alternative held in field.access, not field.kind, decides the JSON form of the
        // value.
        const Overloaded write {
            [&](const ValueAccess<QString> &access) { writer.writeString(access.get(object)); },
            [&](const ValueAccess<qint32> &access) { writer.writeInteger(access.get(object)); },
            [&](const ValueAccess<double> &access) {
                const double value = access.get(object);
                // Checked before writeDouble so that the message can name class and field; the key
                // has already been written at this point.
                if (!std::isfinite(value))
                    throw Error(u"%1.%2: %3 JSON olarak yazılamaz"_s.arg(
                        description.qualifiedName(), field.name, numberText(value)));
                writer.writeDouble(value);
            },
            [&](const ValueAccess<bool> &access) { writer.writeBoolean(access.get(object)); },
            [&](const ObjectArrayAccess &access) {
                writer.beginArray();
                const qsizetype count = access.count(object);
                // Elements recurse with the same counter, so numbering continues across the whole
                // tree.
                for (qsizetype i = 0; i < count; ++i)
                    writeObject(access.at(object, i), writer, nextId);
                writer.endArray();
            },
            [&](const ObjectAccess &access) {
                // A null object pointer becomes JSON null rather than an empty object.
                if (const TransferObject *value = access.get(object))
                    writeObject(*value, writer, nextId);
                else
                    writer.writeNull();
            },
        };
        std::visit(write, field.access);
    }
    writer.endObject();
    writer.endObject();
}

// Reads one marshalled tree. Objects are remembered by their "id" once completely read, so that
// a later {"type":...,"ref":n} can name them; a reference yields a copy of the object (every
// object in the tree then has exactly one owner).
class Reader
{
public:
    // The registry may be null only when every call passes an expected class; below the root,
    // readField always passes one, so the registry is consulted for the root alone.
    explicit Reader(const ClassRegistry *classes)
        : m_classes(classes)
    {
    }

    // where: empty for the root, otherwise the path of the field holding the object
    // ("mobilstokunit.TAcilisEkranlariki.FEkranlar[2]"), for messages.
    std::unique_ptr<TransferObject>
    readObject(const QJsonValue &json, const ClassDescription *expected, const QString &where)
    {
        if (!json.isObject())
            throw objectError(where, u"nesne bekleniyordu, %1 geldi"_s.arg(jsonTypeName(json)));
        const QJsonObject object = json.toObject();

        const QJsonValue type = object.value(u"type");
        if (!type.isString())
            throw objectError(
                where,
                u"\"type\" sınıf adını veren bir metin olmalı, %1 geldi"_s.arg(jsonTypeName(type)));
        // The type is resolved before "ref" is looked at, so a reference whose type name does not
        // match fails here, ahead of any id lookup.
        const ClassDescription &description = resolve(type.toString(), expected, where);

        // A reference object is answered from the id table alone; its "id" and "fields" members,
        // if any, are not read.
        if (object.contains(u"ref"))
            return readReference(object.value(u"ref"), description, where);

        qint64 id = 0;
        const bool hasId = object.contains(u"id");
        // The id is claimed with a null entry before the fields are read. A nested "ref" to it
        // then finds an object still in progress and is refused, and a second object with the same
        // id is refused even while the first is unfinished. An object without "id" can never be
        // referenced.
        if (hasId) {
            id = readId(object.value(u"id"), u"id", where);
            if (m_objects.contains(id))
                throw objectError(where, u"%1 numaralı nesne iki kez geçiyor"_s.arg(id));
            m_objects.insert(id, nullptr);
        }

        const QJsonValue fields = object.value(u"fields");
        if (!fields.isObject())
            throw objectError(where,
                              u"%1 nesnesinin \"fields\" üyesi nesne olmalı, %2 geldi"_s.arg(
                                  description.qualifiedName(), jsonTypeName(fields)));
        const QJsonObject fieldValues = fields.toObject();

        // Fields are taken from the description, so JSON members it does not list are ignored
        // without error.
        std::unique_ptr<TransferObject> instance = description.create();
        for (const FieldDescription &field : description.fields) {
            const auto found = fieldValues.constFind(field.name);
            // A field the sender did not write keeps the value the constructor gave it.
            if (found != fieldValues.constEnd())
                readField(*instance, description, field, found.value(), where);
        }
        // Stored only once complete; only references read after this point can reach the object.
        if (hasId)
            m_objects.insert(id, instance.get());
        return instance;
    }

private:
    // With an expected class, the name must match its qualified name exactly and the registry is
    // not used; without one, m_classes must be non-null.
    const ClassDescription &resolve(const QString &typeName, const ClassDescription *expected,
                                    const QString &where) const
    {
        if (expected) {
            if (typeName != expected->qualifiedName())
                throw objectError(where,
                                  u"%1 sınıfından nesne bekleniyordu, \"%2\" geldi"_s.arg(
                                      expected->qualifiedName(), typeName));
            return *expected;
        }
        const ClassDescription *description = m_classes->find(typeName);
        if (!description)
            throw objectError(where, u"bilinmeyen sınıf \"%1\""_s.arg(typeName));
        return *description;
    }

    // The match is by description identity, not by name, and the result is a fresh clone, so the
    // referring tree never shares an object with the one referred to.
    std::unique_ptr<TransferObject> readReference(const QJsonValue &ref,
                                                  const ClassDescription &description,
                                                  const QString &where) const
    {
        const qint64 id = readId(ref, u"ref", where);
        const auto found = m_objects.constFind(id);
        if (found == m_objects.constEnd())
            throw objectError(where,
                              u"\"ref\" %1 daha önce okunmuş bir nesneyi göstermiyor"_s.arg(id));
        if (!found.value())
            throw objectError(where, u"\"ref\" %1 kendisini içeren nesneyi gösteriyor"_s.arg(id));
        if (&found.value()->classDescription() != &description)
            throw objectError(where,
                              u"\"ref\" %1 %3 değil %2 sınıfından bir nesneyi gösteriyor"_s.arg(
                                  QString::number(id),
                                  found.value()->classDescription().qualifiedName(),
                                  description.qualifiedName()));
        return cloneObject(*found.value());
    }

    static qint64 readId(const QJsonValue &value, QStringView member, const QString &where)
    {
        // The NaN default makes a non-number fail the whole-number test too. Examples: 3.5 fails
        // because trunc gives 3, 1e16 exceeds 2^53 and fails, and 0 and negative whole numbers
        // pass.
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        // 2^53: beyond it a double no longer holds every integer.
        if (!value.isDouble() || std::trunc(number) != number
            || std::fabs(number) > 9007199254740992.0)
            throw objectError(
                where,
                u"\"%1\" tam sayı olmalı, %2 geldi"_s.arg(
                    member, value.isDouble() ? numberText(number) : jsonTypeName(value)));
        return qint64(number);
    }

    // Messages read "Class.field: problem", with the enclosing path added in parentheses when the
    // object is not the root.
    void readField(TransferObject &instance, const ClassDescription &description,
                   const FieldDescription &field, const QJsonValue &value, const QString &where)
    {
        const QString path = description.qualifiedName() + u'.' + field.name;
        const auto fail = [&](const QString &problem) {
            QString message = path + u": "_s + problem;
            if (!where.isEmpty())
                message += u" ("_s + where + u" içinde)"_s;
            return Error(message, Error::Kind::BadAnswer);
        };
        const auto wrongType = [&] {
            return fail(
                u"%1 bekleniyordu, %2 geldi"_s.arg(expectedFor(field.kind), jsonTypeName(value)));
        };

        const Overloaded read {
            [&](const ValueAccess<QString> &access) {
                if (!value.isString())
                    throw wrongType();
                access.set(instance, value.toString());
            },
            [&](const ValueAccess<qint32> &access) {
                if (!value.isDouble())
                    throw wrongType();
                // A JSON number must be whole and within 32 bits: 3.0 gives 3, while 2147483648
                // and 1.5 throw.
                const double number = value.toDouble();
                if (std::trunc(number) != number)
                    throw fail(u"%1 tam sayı değil"_s.arg(numberText(number)));
                if (number < std::numeric_limits<qint32>::min()
                    || number > std::numeric_limits<qint32>::max())
                    throw fail(
                        u"%1 32 bitlik tam sayı aralığının dışında"_s.arg(numberText(number)));
                access.set(instance, qint32(number));
            },
            [&](const ValueAccess<double> &access) {
                if (!value.isDouble())
                    throw wrongType();
                access.set(instance, value.toDouble());
            },
            [&](const ValueAccess<bool> &access) {
                if (!value.isBool())
                    throw wrongType();
                access.set(instance, value.toBool());
            },
            [&](const ObjectArrayAccess &access) {
                // Each element is read with the field's element class as the expected type and
                // with "Class.field[i]" as its path, then all are assigned in one step.
                std::vector<std::unique_ptr<TransferObject>> items;
                // An absent array may arrive as null: the same as an empty one.
                if (!value.isNull()) {
                    if (!value.isArray())
                        throw wrongType();
                    const QJsonArray array = value.toArray();
                    items.reserve(size_t(array.size()));
                    for (qsizetype i = 0; i < array.size(); ++i) {
                        const QString itemPath = path + u'[' + QString::number(i) + u']';
                        items.push_back(readObject(array.at(i), &access.elementClass(), itemPath));
                    }
                }
                access.assign(instance, std::move(items));
            },
            [&](const ObjectAccess &access) {
                // JSON null clears the field; an object is read with the element class expected
                // and this field's path as its location.
                if (value.isNull()) {
                    access.set(instance, nullptr);
                    return;
                }
                if (!value.isObject())
                    throw wrongType();
                access.set(instance, readObject(value, &access.elementClass(), path));
            },
        };
        std::visit(read, field.access);
    }

    // Every structural failure is a BadAnswer error; the root, having no path, is labelled
    // generically.
    static Error objectError(const QString &where, const QString &problem)
    {
        return Error((where.isEmpty() ? u"Aktarım nesnesi"_s : where) + u": "_s + problem,
                     Error::Kind::BadAnswer);
    }

    const ClassRegistry *m_classes;
    QHash<qint64, const TransferObject *> m_objects; // nullptr while the object is being read
};

} // namespace

// English names of the kinds, unlike the Turkish wording the reader uses in its messages.
QString fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::String:
        return u"string"_s;
    case FieldKind::Integer:
        return u"integer"_s;
    case FieldKind::Double:
        return u"double"_s;
    case FieldKind::Boolean:
        return u"boolean"_s;
    case FieldKind::Date:
        return u"date"_s;
    case FieldKind::ObjectArray:
        return u"object array"_s;
    case FieldKind::Object:
        return u"object"_s;
    }
    return {};
}

// Linear search by exact, case-sensitive name; the first match wins, and nullptr is returned when
// there is none.
const FieldDescription *ClassDescription::field(QStringView name) const
{
    for (const FieldDescription &candidate : fields) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

// Only pointers are kept, so the descriptions must outlive the registry.
ClassRegistry::ClassRegistry(std::initializer_list<const ClassDescription *> classes)
{
    for (const ClassDescription *description : classes)
        add(*description);
}

// A duplicate name is a programming fault and throws std::logic_error, not Error. m_byName serves
// lookups, while m_classes keeps the order of registration.
void ClassRegistry::add(const ClassDescription &description)
{
    const QString name = description.qualifiedName();
    if (m_byName.contains(name))
        throw std::logic_error("transfer class registered twice: " + name.toStdString());
    m_byName.insert(name, &description);
    m_classes.push_back(&description);
}

const ClassDescription *ClassRegistry::find(QStringView qualifiedName) const
{
    // QHash::value yields nullptr for an absent name.
    return m_byName.value(qualifiedName.toString());
}

std::unique_ptr<TransferObject> ClassRegistry::create(QStringView qualifiedName) const
{
    const ClassDescription *description = find(qualifiedName);
    // An unknown name here comes from received data, so it is a BadAnswer error rather than a
    // logic error.
    if (!description)
        throw Error(u"bilinmeyen sınıf \"%1\""_s.arg(qualifiedName), Error::Kind::BadAnswer);
    return description->create();
}

// Called before every value. Right after a key, the value follows the colon with no comma.
// Otherwise the innermost container gets a comma before each value but its first, and top level
// gets none. For {"a":1,"b":2}, key "a" sees flag false and sets it, 1 follows the key, and key
// "b" sees true and writes the comma.
void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_needComma.empty()) {
        if (m_needComma.back())
            m_data += ',';
        m_needComma.back() = true;
    }
}

void JsonWriter::beginObject()
{
    // Each open object or array pushes its own flag, which endObject or endArray pops; the calls
    // must nest correctly, as nothing here checks them.
    beforeValue();
    m_data += '{';
    m_needComma.push_back(false);
}

void JsonWriter::endObject()
{
    m_needComma.pop_back();
    m_data += '}';
}

void JsonWriter::beginArray()
{
    beforeValue();
    m_data += '[';
    m_needComma.push_back(false);
}

void JsonWriter::endArray()
{
    m_needComma.pop_back();
    m_data += ']';
}

void JsonWriter::writeKey(QStringView key)
{
    // Keys pass through writeString and hence beforeValue, so inside objects the comma is placed
    // by the key and the value then skips it via m_afterKey.
    writeString(key);
    m_data += ':';
    m_afterKey = true;
}

void JsonWriter::writeString(QStringView value)
{
    beforeValue();
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = value.toUtf8();
    m_data.reserve(m_data.size() + utf8.size() + 2);
    m_data += '"';
    // Multi-byte UTF-8 sequences never contain bytes below 0x80, so escaping byte by byte is safe.
    for (const char c : utf8) {
        switch (c) {
        case '"':
            m_data += "\\\"";
            break;
        case '\\':
            m_data += "\\\\";
            break;
        case '\b':
            m_data += "\\b";
            break;
        case '\f':
            m_data += "\\f";
            break;
        case '\n':
            m_data += "\\n";
            break;
        case '\r':
            m_data += "\\r";
            break;
        case '\t':
            m_data += "\\t";
            break;
        default:
            // The cast keeps bytes 0x80 and above, negative as char, out of the control-character
            // branch.
            if (static_cast<unsigned char>(c) < 0x20) {
                m_data += "\\u00";
                m_data += hex[(c >> 4) & 0xf];
                m_data += hex[c & 0xf];
            } else {
                m_data += c;
            }
        }
    }
    m_data += '"';
}

void JsonWriter::writeInteger(qint64 value)
{
    beforeValue();
    m_data += QByteArray::number(value);
}

void JsonWriter::writeDouble(double value)
{
    // Checked before beforeValue, so a failed value adds no comma; JSON has no form for infinities
    // or NaN.
    if (!std::isfinite(value))
        throw Error(u"%1 JSON olarak yazılamaz"_s.arg(numberText(value)));
    beforeValue();
    char buffer[32];
    // std::to_chars without a format gives the shortest text that reads back to the same double,
    // e.g. 0.1 as "0.1".
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_data.append(buffer, result.ptr - buffer);
}

void JsonWriter::writeBoolean(bool value)
{
    beforeValue();
    m_data += value ? "true" : "false";
}

void JsonWriter::writeNull()
{
    beforeValue();
    m_data += "null";
}

// Inserts text already encoded as JSON as a single value; its contents are not checked.
void JsonWriter::writeRaw(const QByteArray &json)
{
    beforeValue();
    m_data += json;
}

QByteArray marshal(const TransferObject &object)
{
    JsonWriter writer;
    marshal(object, writer);
    return writer.take();
}

void marshal(const TransferObject &object, JsonWriter &writer)
{
    // Numbering restarts at 1 for each tree, also when several trees share one writer.
    qint64 nextId = 1;
    writeObject(object, writer, nextId);
}

std::unique_ptr<TransferObject> unmarshal(const QJsonValue &json, const ClassRegistry &classes)
{
    // JSON null is a valid answer meaning no object, not an error; the root type is looked up in
    // the registry.
    if (json.isNull())
        return nullptr;
    return Reader(&classes).readObject(json, nullptr, QString());
}

std::unique_ptr<TransferObject> unmarshal(const QByteArray &json, const ClassRegistry &classes)
{
    // The literal null is answered before parsing. A parse failure reports the byte offset the
    // parser gives, and a document that is not an object is refused.
    if (json.trimmed() == "null")
        return nullptr;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw Error(u"Aktarım nesnesi: geçersiz JSON (%1. bayt): %2"_s.arg(
                        QString::number(error.offset), error.errorString()),
                    Error::Kind::BadAnswer);
    if (!document.isObject())
        throw Error(u"Aktarım nesnesi: nesne bekleniyordu, dizi geldi"_s, Error::Kind::BadAnswer);
    return unmarshal(QJsonValue(document.object()), classes);
}

std::unique_ptr<TransferObject> unmarshal(const QJsonValue &json, const ClassDescription &expected)
{
    // No registry is needed: the root type must equal the expected class's name, and nested fields
    // always carry their own expected class.
    if (json.isNull())
        return nullptr;
    return Reader(nullptr).readObject(json, &expected, QString());
}

void copyFields(TransferObject &target, const TransferObject &source)
{
    const ClassDescription &description = source.classDescription();
    // Both sides must share the same description object; a mismatch is a programming fault and
    // throws std::invalid_argument.
    if (&target.classDescription() != &description)
        throw std::invalid_argument("copyFields: "
                                    + target.classDescription().qualifiedName().toStdString()
                                    + " from " + description.qualifiedName().toStdString());
    for (const FieldDescription &field : description.fields) {
        // Arrays and single objects are deep-cloned element by element; every other accessor type
        // falls to the generic lambda and copies its value directly.
        const Overloaded copy {
            [&](const ObjectArrayAccess &access) {
                std::vector<std::unique_ptr<TransferObject>> items;
                const qsizetype count = access.count(source);
                items.reserve(size_t(count));
                for (qsizetype i = 0; i < count; ++i)
                    items.push_back(cloneObject(access.at(source, i)));
                access.assign(target, std::move(items));
            },
            [&](const ObjectAccess &access) {
                const TransferObject *value = access.get(source);
                access.set(target, value ? cloneObject(*value) : nullptr);
            },
            [&](const auto &access) { access.set(target, access.get(source)); },
        };
        std::visit(copy, field.access);
    }
}

// The copy starts from the class's default construction; only the fields the description lists are
// then copied over.
std::unique_ptr<TransferObject> cloneObject(const TransferObject &source)
{
    std::unique_ptr<TransferObject> copy = source.classDescription().create();
    copyFields(*copy, source);
    return copy;
}
