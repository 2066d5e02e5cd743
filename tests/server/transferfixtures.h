/*
 * fillFields writes distinctive values into an object through its ClassDescription, and
 * describeObject and describeField render an object back as text. Together they let tests compare
 * whole objects without naming fields or going through the marshaller. Each helper dispatches a
 * field's access variant with TestOverloaded over std::visit and recurses into nested objects and
 * object arrays. describeObject is declared ahead because describeField calls it.
 */
#pragma once

#include "platform/core/jsonmarshal.h"

#include <QString>
#include <QStringList>

#include <variant>

// Table-driven helpers for transfer-object tests: they reach every field through the class's own
// field table, so a test covers a class whole without naming its fields.

template<class... Ts>
struct TestOverloaded : Ts...
{
    using Ts::operator()...;
};
// Deduction guide, so a braced list of lambdas builds a TestOverloaded whose type is taken from
// them.
template<class... Ts>
TestOverloaded(Ts...) -> TestOverloaded<Ts...>;

// Gives every field a value that differs from the constructor's and, for another seed, from
// that seed's value (booleans alternate with the seed). Texts carry Turkish letters and
// characters JSON must escape; doubles are not exact binary fractions.
inline void fillFields(TransferObject &object, int seed)
{
    using namespace Qt::StringLiterals;
    const ClassDescription &description = object.classDescription();
    int n = 0;
    for (const FieldDescription &field : description.fields) {
        ++n;
        // The visitor must handle every alternative of field.access or std::visit fails to
        // compile, so a new access kind needs a branch here and in describeField.
        std::visit(TestOverloaded {
                       [&](const ValueAccess<QString> &access) {
                           access.set(
                               object,
                               u"İş %1/%2 ğüşıöç \"tırnak\" \\ \n\t\u0001"_s.arg(seed).arg(n));
                       },
                       [&](const ValueAccess<qint32> &access) {
                           // For seed 1, the third field gets 1000 + 21 + 2 = 1023, kept positive
                           // because n is odd; the fourth gets 1030, stored as -1030. For seed 0
                           // or above the value is never zero.
                           const qint32 value = seed * 1000 + n * 7 + 2;
                           access.set(object, n % 2 ? value : -value);
                       },
                       [&](const ValueAccess<double> &access) {
                           // For seed 1 and the second field this is 1 + 2/7 + 0.1, which has no
                           // exact binary form.
                           access.set(object, seed + n / 7.0 + 0.1);
                       },
                       [&](const ValueAccess<bool> &access) { access.set(object, seed % 2 == 1); },
                       [&](const ObjectArrayAccess &access) {
                           std::vector<std::unique_ptr<TransferObject>> items;
                           for (int k = 1; k <= 2; ++k) {
                               items.push_back(access.elementClass().create());
                               // Nested seeds are seed * 10 + k, so for seed 1 the two array items
                               // get seeds 11 and 12 and a single nested object gets 13; nested
                               // values thus differ from their parent's.
                               fillFields(*items.back(), seed * 10 + k);
                           }
                           access.assign(object, std::move(items));
                       },
                       [&](const ObjectAccess &access) {
                           std::unique_ptr<TransferObject> value = access.elementClass().create();
                           fillFields(*value, seed * 10 + 3);
                           access.set(object, std::move(value));
                       },
                   },
                   field.access);
    }
}

QString describeObject(const TransferObject &object);

// One field's value as text, nested objects field by field; independent of the marshaller.
inline QString describeField(const TransferObject &object, const FieldDescription &field)
{
    using namespace Qt::StringLiterals;
    return std::visit(TestOverloaded {
                          [&](const ValueAccess<QString> &access) -> QString {
                              return u'"' + access.get(object) + u'"';
                          },
                          [&](const ValueAccess<qint32> &access) -> QString {
                              return QString::number(access.get(object));
                          },
                          [&](const ValueAccess<double> &access) -> QString {
                              // Seventeen significant digits tell any two doubles apart, so a
                              // value changed by a round trip shows in the text.
                              return QString::number(access.get(object), 'g', 17);
                          },
                          [&](const ValueAccess<bool> &access) -> QString {
                              return access.get(object) ? u"true"_s : u"false"_s;
                          },
                          [&](const ObjectArrayAccess &access) -> QString {
                              QStringList items;
                              for (qsizetype i = 0; i < access.count(object); ++i)
                                  items << describeObject(access.at(object, i));
                              return u'[' + items.join(u", ") + u']';
                          },
                          [&](const ObjectAccess &access) -> QString {
                              const TransferObject *value = access.get(object);
                              return value ? describeObject(*value) : u"null"_s;
                          },
                      },
                      field.access);
}

inline QString describeObject(const TransferObject &object)
{
    const ClassDescription &description = object.classDescription();
    QStringList fields;
    for (const FieldDescription &field : description.fields)
        fields << field.name + u'=' + describeField(object, field);
    // An object with fields FA and FB reads as its qualified name followed by {FA=1, FB="x"}.
    return description.qualifiedName() + u" {" + fields.join(u", ") + u'}';
}
