#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

// JSON marshalling of transfer objects: plain records that cross the connection as
// {"type":"<unit>.<Class>","id":<n>,"fields":{...}}. Every class describes its fields once, in a
// table (name, kind, accessors); marshal, unmarshal and copy are driven by that table.
// docs/marshalling.md has the wire form, the decisions and how to add a class.

class ClassDescription;

// The root of every transfer object. Transfer objects are not copyable in the C++ sense: a copy
// is made on purpose, with the class's Kopyala or with cloneObject().
class TransferObject
{
public:
    TransferObject() = default;
    TransferObject(const TransferObject &) = delete;
    TransferObject &operator=(const TransferObject &) = delete;
    virtual ~TransferObject() = default;

    virtual const ClassDescription &classDescription() const = 0;
};

// An array of objects held by its owner; destroying the owner destroys the items.
template<class T>
using ObjectArray = std::vector<std::unique_ptr<T>>;

enum class FieldKind {
    String,
    Integer, // signed 32-bit
    Double,
    Boolean,
    Date, // a day number (days since 1899-12-30, time as the fraction), a double on the wire
    ObjectArray,
    Object, // a nested object or null
};

QString fieldKindName(FieldKind kind);

// The C++ type of a scalar field and how its setter takes it.
template<FieldKind Kind>
struct FieldTypeOf;
template<>
struct FieldTypeOf<FieldKind::String>
{
    using Type = QString;
    using Param = const QString &;
};
template<>
struct FieldTypeOf<FieldKind::Integer>
{
    using Type = qint32;
    using Param = qint32;
};
template<>
struct FieldTypeOf<FieldKind::Double>
{
    using Type = double;
    using Param = double;
};
template<>
struct FieldTypeOf<FieldKind::Boolean>
{
    using Type = bool;
    using Param = bool;
};
template<>
struct FieldTypeOf<FieldKind::Date>
{
    using Type = double;
    using Param = double;
};

// How the engine reads and writes one field of an instance. The owner passed in is always an
// instance of the class whose table holds the field; the engine checks that before calling.
template<class T>
struct ValueAccess
{
    T (*get)(const TransferObject &owner);
    void (*set)(TransferObject &owner, const T &value);
};

struct ObjectArrayAccess
{
    const ClassDescription &(*elementClass)();
    qsizetype (*count)(const TransferObject &owner);
    const TransferObject &(*at)(const TransferObject &owner, qsizetype index);
    // Replaces the whole array; every item must be an instance of exactly elementClass().
    void (*assign)(TransferObject &owner, std::vector<std::unique_ptr<TransferObject>> items);
};

struct ObjectAccess
{
    const ClassDescription &(*elementClass)();
    const TransferObject *(*get)(const TransferObject &owner); // nullptr when absent
    // value is nullptr or an instance of exactly elementClass().
    void (*set)(TransferObject &owner, std::unique_ptr<TransferObject> value);
};

using FieldAccess = std::variant<ValueAccess<QString>, ValueAccess<qint32>, ValueAccess<double>,
                                 ValueAccess<bool>, ObjectArrayAccess, ObjectAccess>;

struct FieldDescription
{
    QString name; // the wire name, with the F: "FCARINO"
    FieldKind kind;
    FieldAccess access;
};

class ClassDescription
{
public:
    QString unitName;
    QString className;
    std::unique_ptr<TransferObject> (*create)();
    std::vector<FieldDescription> fields; // in declaration order, which is the wire order

    QString qualifiedName() const { return unitName + u'.' + className; }
    const FieldDescription *field(QStringView name) const;
};

namespace jsonmarshal_detail {
template<class M>
struct MemberTraits;
template<class C, class T>
struct MemberTraits<T C::*>
{
    using Class = C;
    using Type = T;
};

template<class C>
std::unique_ptr<TransferObject> createInstance()
{
    return std::make_unique<C>();
}
} // namespace jsonmarshal_detail

// One row of a class's field table, made from a pointer to the data member. Written inside the
// class (its description function), so private members are reachable.
template<FieldKind Kind, auto Member>
FieldDescription transferField(QString name)
{
    using C = typename jsonmarshal_detail::MemberTraits<decltype(Member)>::Class;
    using T = typename jsonmarshal_detail::MemberTraits<decltype(Member)>::Type;
    static_assert(std::is_base_of_v<TransferObject, C>);

    if constexpr (Kind == FieldKind::ObjectArray) {
        using E = typename T::value_type::element_type;
        static_assert(std::is_same_v<T, ObjectArray<E>>, "an object array is an ObjectArray<T>");
        ObjectArrayAccess access {
            &E::staticClassDescription,
            [](const TransferObject &owner) {
                return qsizetype((static_cast<const C &>(owner).*Member).size());
            },
            [](const TransferObject &owner, qsizetype index) -> const TransferObject & {
                return *(static_cast<const C &>(owner).*Member).at(size_t(index));
            },
            [](TransferObject &owner, std::vector<std::unique_ptr<TransferObject>> items) {
                T typed;
                typed.reserve(items.size());
                for (std::unique_ptr<TransferObject> &item : items) {
                    E &element = dynamic_cast<E &>(*item);
                    item.release();
                    typed.emplace_back(&element);
                }
                static_cast<C &>(owner).*Member = std::move(typed);
            },
        };
        return { std::move(name), Kind, access };
    } else if constexpr (Kind == FieldKind::Object) {
        using E = typename T::element_type;
        static_assert(std::is_same_v<T, std::unique_ptr<E>>, "an object field is a unique_ptr");
        ObjectAccess access {
            &E::staticClassDescription,
            [](const TransferObject &owner) -> const TransferObject * {
                return (static_cast<const C &>(owner).*Member).get();
            },
            [](TransferObject &owner, std::unique_ptr<TransferObject> value) {
                std::unique_ptr<E> typed;
                if (value) {
                    E &element = dynamic_cast<E &>(*value);
                    value.release();
                    typed.reset(&element);
                }
                static_cast<C &>(owner).*Member = std::move(typed);
            },
        };
        return { std::move(name), Kind, access };
    } else {
        static_assert(std::is_same_v<T, typename FieldTypeOf<Kind>::Type>,
                      "the member's type does not match the field kind");
        ValueAccess<T> access {
            [](const TransferObject &owner) -> T { return static_cast<const C &>(owner).*Member; },
            [](TransferObject &owner, const T &value) { static_cast<C &>(owner).*Member = value; },
        };
        return { std::move(name), Kind, access };
    }
}

template<class C>
ClassDescription describeTransferClass(QString unitName, QString className,
                                       std::vector<FieldDescription> fields)
{
    return { std::move(unitName), std::move(className), &jsonmarshal_detail::createInstance<C>,
             std::move(fields) };
}

// Declares the description functions in a transfer class, the way Q_GADGET declares its own.
#define KORVANI_TRANSFER_OBJECT                                                                    \
public:                                                                                            \
    static const ClassDescription &staticClassDescription();                                       \
    const ClassDescription &classDescription() const override                                      \
    {                                                                                              \
        return staticClassDescription();                                                           \
    }

// A class lists its scalar fields once, as X(Kind, PropertyName) rows of a macro, and expands
// that list three times: members FName (private), getter Name() and setter SetName() (public),
// and the rows of its field table (inside staticClassDescription, where Self names the class).
#define KORVANI_TRANSFER_PROPERTY(kind, name)                                                      \
    FieldTypeOf<FieldKind::kind>::Type name() const                                                \
    {                                                                                              \
        return F##name;                                                                            \
    }                                                                                              \
    void Set##name(FieldTypeOf<FieldKind::kind>::Param value)                                      \
    {                                                                                              \
        F##name = value;                                                                           \
    }
#define KORVANI_TRANSFER_MEMBER(kind, name) FieldTypeOf<FieldKind::kind>::Type F##name {};
#define KORVANI_TRANSFER_FIELD_ROW(kind, name)                                                     \
    transferField<FieldKind::kind, &Self::F##name>(QStringLiteral("F" #name)),

// The transfer classes known by qualified name ("baglantiu.TSonucBilgisi"), for reading objects
// whose class is named only on the wire.
class ClassRegistry
{
public:
    ClassRegistry() = default;
    ClassRegistry(std::initializer_list<const ClassDescription *> classes);

    void add(const ClassDescription &description);
    const ClassDescription *find(QStringView qualifiedName) const;
    const std::vector<const ClassDescription *> &classes() const { return m_classes; }
    // Raises Error for a name that is not registered.
    std::unique_ptr<TransferObject> create(QStringView qualifiedName) const;

private:
    QHash<QString, const ClassDescription *> m_byName;
    std::vector<const ClassDescription *> m_classes;
};

// A JSON text writer that keeps members in the order they are written (QJsonObject sorts its
// keys, and the wire order of fields is fixed). Texts go out as UTF-8 with the escapes JSON
// requires; doubles in the shortest form that reads back to the same value.
class JsonWriter
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void writeKey(QStringView key);
    void writeString(QStringView value);
    void writeInteger(qint64 value);
    void writeDouble(double value); // raises Error for NaN and infinities, which JSON cannot hold
    void writeBoolean(bool value);
    void writeNull();
    void writeRaw(const QByteArray &json); // one complete JSON value, written as it is

    const QByteArray &data() const { return m_data; }
    QByteArray take() { return std::move(m_data); }

private:
    void beforeValue();

    QByteArray m_data;
    std::vector<bool> m_needComma; // one entry per open object or array
    bool m_afterKey = false;
};

// Writes the object as marshalled JSON, its fields in declaration order, ids numbering the
// objects of this call depth first from 1. Raises Error for a double that JSON cannot hold.
QByteArray marshal(const TransferObject &object);
void marshal(const TransferObject &object, JsonWriter &writer);

// Reads one marshalled object. null gives nullptr. Raises Error for anything else that is not a
// well-formed object of a known class (unknown type, wrong shape, a field of the wrong JSON type,
// an integer outside 32 bits, a bad reference); nothing half-read is returned.
std::unique_ptr<TransferObject> unmarshal(const QJsonValue &json, const ClassRegistry &classes);
std::unique_ptr<TransferObject> unmarshal(const QByteArray &json, const ClassRegistry &classes);
// The same for a value whose class is known in advance: "type" must name exactly that class.
std::unique_ptr<TransferObject> unmarshal(const QJsonValue &json, const ClassDescription &expected);

template<class T>
std::unique_ptr<T> unmarshalAs(const QJsonValue &json)
{
    std::unique_ptr<TransferObject> object = unmarshal(json, T::staticClassDescription());
    return std::unique_ptr<T>(static_cast<T *>(object.release()));
}

// Copies every field of source into target (same class required), deep for nested objects.
void copyFields(TransferObject &target, const TransferObject &source);
std::unique_ptr<TransferObject> cloneObject(const TransferObject &source);
