/*
 * Tests the JSON marshalling of transfer objects. marshal turns an object tree into JSON text, and
 * unmarshal reads it back, resolving "type" names through a class registry. testClasses copies the
 * server's transfer classes and adds the local TKutu, so one tree can mix both kinds; read and
 * readAs are the entry points most tests use. The tests cover depth-first id numbering, null and
 * empty nested values, missing and unknown members, text escapes, numeric edge values and "ref"
 * back-references. A table of malformed inputs must each throw Error whose message contains a
 * given fragment.
 */
#include "platform/core/error.h"
#include "platform/core/jsonmarshal.h"
#include "server/baglantiu.h"
#include "server/mobilstokunit.h"
#include "server/transferclasses.h"
#include "tests/server/transferfixtures.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// No server class has a single nested object; this one exercises that kind, and mixes classes
// in one tree for the id numbering and references.
class TKutu : public TransferObject
{
    // The macro must declare staticClassDescription, because that function is defined outside the
    // class below and nothing else in the body declares it.
    KORVANI_TRANSFER_OBJECT
public:
    QString FAd;
    // A single owned nested object. A null one marshals as JSON null, and a JSON null reads back
    // as nullptr.
    std::unique_ptr<TAcilisEkranlariki> FIcerik;
    // Both an empty array and a JSON null read back as an empty list; an empty list marshals as
    // [].
    ObjectArray<TAcilisEkran> FListe;
};

// Built once on first call as a function-local static. The two names join into the wire type
// "deneme.TKutu", as the expected JSON below shows. Each transferField pairs a FieldKind, which
// decides how the value is written and read, with a member pointer and its JSON key.
const ClassDescription &TKutu::staticClassDescription()
{
    static const ClassDescription description = describeTransferClass<TKutu>(
        u"deneme"_s, u"TKutu"_s,
        { transferField<FieldKind::String, &TKutu::FAd>(u"FAd"_s),
          transferField<FieldKind::Object, &TKutu::FIcerik>(u"FIcerik"_s),
          transferField<FieldKind::ObjectArray, &TKutu::FListe>(u"FListe"_s) });
    return description;
}

// Built once. It adds each server class description first and then TKutu, so a single read can
// resolve both server classes and TKutu.
const ClassRegistry &testClasses()
{
    static const ClassRegistry registry = [] {
        ClassRegistry result;
        for (const ClassDescription *description : transferClasses().classes())
            result.add(*description);
        result.add(TKutu::staticClassDescription());
        return result;
    }();
    return registry;
}

// Reads JSON text against testClasses. Malformed input throws Error, as the MalformedInput table
// expects.
std::unique_ptr<TransferObject> read(const char *json)
{
    return unmarshal(QByteArray(json), testClasses());
}

// Reads JSON and hands back the object typed as T.
template<class T>
std::unique_ptr<T> readAs(const char *json)
{
    std::unique_ptr<TransferObject> object = read(json);
    // A failed cast is only a non-fatal expectation, which prints the input; the test carries on.
    T *typed = dynamic_cast<T *>(object.get());
    EXPECT_NE(typed, nullptr) << json;
    // Ownership moves from the base pointer to the typed one by releasing the base pointer and
    // rewrapping the object.
    object.release();
    return std::unique_ptr<T>(typed);
}

TEST(JsonMarshal, IdsNumberObjectsDepthFirstFromTheRoot)
{
    TKutu box;
    fillFields(box, 1);
    const QByteArray json = marshal(box);

    // box 1, FIcerik 2 with its two screens 3 and 4, then the two screens of FListe 5 and 6.
    qsizetype from = 0;
    // Each search starts where the previous id was found, so ids 1 to 6 must appear in increasing
    // order in the text. The trailing comma stops "id":1 from matching the start of a longer
    // number.
    for (int id = 1; id <= 6; ++id) {
        const qsizetype at
            = json.indexOf(QByteArray("\"id\":" + QByteArray::number(id) + ','), from);
        ASSERT_GE(at, 0) << "id " << id << " missing or out of order in " << json.toStdString();
        from = at;
    }
    // Exactly six ids means each of the six objects was written once. A round trip must then give
    // back the same description.
    EXPECT_EQ(json.count("\"id\":"), 6);
    EXPECT_EQ(describeObject(*unmarshal(json, testClasses())), describeObject(box));
}

TEST(JsonMarshal, NestedObjectMayBeNullAndArrayMayBeNullOrEmpty)
{
    TKutu box;
    // In an empty box, FAd writes as "", a null FIcerik writes as null, and an empty FListe writes
    // as [].
    EXPECT_EQ(marshal(box).toStdString(),
              R"({"type":"deneme.TKutu","id":1,"fields":{"FAd":"","FIcerik":null,"FListe":[]}})");

    const auto fromNulls = readAs<TKutu>(
        R"({"type":"deneme.TKutu","id":1,"fields":{"FIcerik":null,"FListe":null}})");
    EXPECT_EQ(fromNulls->FIcerik, nullptr);
    EXPECT_TRUE(fromNulls->FListe.empty());
    // A top-level JSON null reads as nullptr rather than throwing. This holds for a value and for
    // text padded with spaces.
    EXPECT_EQ(unmarshal(QJsonValue(QJsonValue::Null), testClasses()), nullptr);
    EXPECT_EQ(unmarshal(QByteArray(" null "), testClasses()), nullptr);
}

TEST(JsonMarshal, MissingFieldsKeepConstructorDefaultsAndUnknownMembersAreIgnored)
{
    // The top-level "extra" member and the FYokBoyle field are unknown, and the reader must skip
    // both.
    const auto stock
        = readAs<TMobilStok>(R"({"type":"mobilstokunit.TMobilStok","id":1,"extra":true,)"
                             R"("fields":{"FKod":"FR-1001","FYokBoyle":[1,2],"FStokNo":42}})");
    EXPECT_EQ(stock->Kod(), u"FR-1001"_s);
    EXPECT_EQ(stock->StokNo(), 42);
    // Birim and KDV are absent from the JSON, so they keep the values the TMobilStok constructor
    // gave them.
    EXPECT_EQ(stock->Birim(), u"ADET"_s);
    EXPECT_EQ(stock->KDV(), 20.0);
}

TEST(JsonMarshal, TextsKeepTurkishLettersAndEscapesBothWays)
{
    TAcilisEkran screen;
    // The title mixes Turkish letters, quotes, a backslash, a slash, control characters, a euro
    // sign and an emoji outside the Basic Multilingual Plane.
    screen.SetBaslik(u"ışğİ \"tırnak\" \\ /\n\r\t\b\f\u0001\u001f € 😀"_s);
    const QByteArray json = marshal(screen);
    // On output the letters stay as they are, and only quotes, backslashes and control characters
    // are escaped. The slash is written bare.
    EXPECT_NE(json.indexOf(R"("FBaslik":"ışğİ \"tırnak\" \\ /\n\r\t\b\f\u0001\u001f € 😀")"), -1)
        << json.toStdString();
    EXPECT_EQ(unmarshalAs<TAcilisEkran>(QJsonDocument::fromJson(json).object())->Baslik(),
              screen.Baslik());

    const auto escaped
        = readAs<TAcilisEkran>(R"({"type":"mobilstokunit.TAcilisEkran","id":1,"fields":)"
                               R"({"FBaslik":"\u0131\u015f\u011f\u0130 \ud83d\ude00 \"\/"}})");
    EXPECT_EQ(escaped->Baslik(), u"ışğİ 😀 \"/"_s);
}

TEST(JsonMarshal, NumbersAtTheEdgesReadBackExactly)
{
    // The values include sums that are not exactly representable, the smallest subnormal and the
    // largest finite double. Each must compare equal after the round trip, not just come out
    // close.
    const double doubles[]
        = { 0.1, 0.1 + 0.2, -2.5e-8, 45352.75, 1e300, 5e-324, 1.7976931348623157e308, 0.0 };
    const qint32 integers[]
        = { std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 0, -1 };
    for (double value : doubles) {
        TMobilStok stock;
        stock.SetFiyat(value);
        EXPECT_EQ(
            unmarshalAs<TMobilStok>(QJsonDocument::fromJson(marshal(stock)).object())->Fiyat(),
            value)
            << marshal(stock).toStdString();
    }
    // The qint32 limits must come back without wrapping.
    for (qint32 value : integers) {
        TMobilStok stock;
        stock.SetStokNo(value);
        EXPECT_EQ(
            unmarshalAs<TMobilStok>(QJsonDocument::fromJson(marshal(stock)).object())->StokNo(),
            value);
    }
    TMobilStok small;
    small.SetFiyat(0.1);
    // 0.1 must be written in its shortest form that reads back, not with 17 digits. The closing
    // brace also shows that FFiyat is the last field.
    EXPECT_NE(marshal(small).indexOf("\"FFiyat\":0.1}"), -1) << "shortest form expected";
}

TEST(JsonMarshal, NonFiniteDoubleIsAnErrorNamingTheField)
{
    TMobilStok stock;
    // NaN has no JSON form, so marshal must throw. The message must name the field by its
    // class-qualified path.
    stock.SetFiyat(std::numeric_limits<double>::quiet_NaN());
    try {
        marshal(stock);
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(u"mobilstokunit.TMobilStok.FFiyat"_s)) << error.what();
    }
}

TEST(JsonMarshal, ReferenceReadsAsACopyOfTheEarlierObject)
{
    // Item 2 is written in full, and the second item carries only "ref":2.
    const auto holder = readAs<TAcilisEkranlariki>(
        R"({"type":"mobilstokunit.TAcilisEkranlariki","id":1,"fields":{"FEkranlar":[)"
        R"({"type":"mobilstokunit.TAcilisEkran","id":2,"fields":{"FSiraNo":5,"FBaslik":"Duyuru"}},)"
        R"({"type":"mobilstokunit.TAcilisEkran","ref":2}]}})");
    ASSERT_EQ(holder->Ekranlar().size(), 2u);
    // Reading a reference makes a second, separate object whose description matches the first.
    EXPECT_NE(holder->Ekranlar()[0].get(), holder->Ekranlar()[1].get());
    EXPECT_EQ(describeObject(*holder->Ekranlar()[1]), describeObject(*holder->Ekranlar()[0]));
}

TEST(JsonMarshal, ExpectedClassMustMatchTheWireType)
{
    // unmarshalAs checks the wire type against T. On a mismatch it throws Error rather than
    // returning null.
    const QJsonObject json = QJsonDocument::fromJson(marshal(TSonucBilgisi())).object();
    EXPECT_THROW(unmarshalAs<TMobilStok>(json), Error);
    EXPECT_NE(unmarshalAs<TSonucBilgisi>(json), nullptr);
}

TEST(JsonMarshal, DeeplyNestedInputIsAnErrorNotACrash)
{
    // A hundred thousand nested empty arrays inside FEkranlar. The read must end in Error.
    const int depth = 100000;
    const QByteArray json
        = R"({"type":"mobilstokunit.TAcilisEkranlariki","id":1,"fields":{"FEkranlar":)"
        + QByteArray(depth, '[') + QByteArray(depth, ']') + "}}";
    EXPECT_THROW(unmarshal(json, testClasses()), Error);
}

struct MalformedCase
{
    // Used as the gtest instance name by caseName and as the printed value by PrintTo. It must be
    // unique and made only of letters, digits and underscores.
    const char *name;
    const char *json;
    // The message must contain this text; any text before or after it is not checked.
    QString message; // a fragment of the error's text
};

// Shorthands for the rows below.
#define SONUC R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":)"
// Opens the FEkranlar member. Each row appends the value and the closing braces.
#define EKRANLAR R"({"type":"mobilstokunit.TAcilisEkranlariki","id":1,"fields":{"FEkranlar":)"
// Opens an array item with only its type. Each row adds either an id with fields, or a ref.
#define EKRAN R"({"type":"mobilstokunit.TAcilisEkran")"

// Rows differ in how much of the path they check. NestedFieldWrongType shows that an error inside
// an item names the inner field first and then the containing path in parentheses. A ref must
// point to an id already read. RefToItsOwnContainer points at id 1, the holder still being read.
// RefToAnotherClass shows that the referenced object must be of the class the field expects.
// 2147483648 is one above the qint32 maximum, and a JSON 1e300 is echoed back as 1e+300.
const MalformedCase malformedCases[] = {
    { "NotJson", R"({"type":)", u"geçersiz JSON"_s },
    { "TopLevelArray", R"([{"type":"baglantiu.TSonucBilgisi"}])",
      u"nesne bekleniyordu, dizi geldi"_s },
    { "TopLevelText", R"("baglantiu.TSonucBilgisi")", u"geçersiz JSON"_s },
    { "UnknownType", R"({"type":"baglantiu.TYok","id":1,"fields":{}})",
      u"bilinmeyen sınıf \"baglantiu.TYok\""_s },
    { "MissingType", R"({"id":1,"fields":{}})",
      u"\"type\" sınıf adını veren bir metin olmalı, hiçbir şey geldi"_s },
    { "TypeNotString", R"({"type":7,"id":1,"fields":{}})",
      u"\"type\" sınıf adını veren bir metin olmalı, sayı geldi"_s },
    { "FieldsNotObject", SONUC "[]}",
      u"baglantiu.TSonucBilgisi nesnesinin \"fields\" üyesi nesne olmalı, dizi geldi"_s },
    { "FieldsMissing", R"({"type":"baglantiu.TSonucBilgisi","id":1})",
      u"\"fields\" üyesi nesne olmalı, hiçbir şey geldi"_s },
    { "StringGivenNumber", SONUC R"({"FADI":5}})",
      u"baglantiu.TSonucBilgisi.FADI: metin bekleniyordu, sayı geldi"_s },
    { "StringGivenNull", SONUC R"({"FADI":null}})",
      u"baglantiu.TSonucBilgisi.FADI: metin bekleniyordu, null geldi"_s },
    { "IntegerGivenString", SONUC R"({"FCARINO":"12"}})",
      u"baglantiu.TSonucBilgisi.FCARINO: tam sayı bekleniyordu, metin geldi"_s },
    { "BooleanGivenNumber", SONUC R"({"FVarmi":1}})",
      u"baglantiu.TSonucBilgisi.FVarmi: mantıksal değer bekleniyordu, sayı geldi"_s },
    { "DoubleGivenString", R"({"type":"mobilstokunit.TMobilStok","id":1,"fields":{"FKDV":"20"}})",
      u"mobilstokunit.TMobilStok.FKDV: sayı bekleniyordu, metin geldi"_s },
    { "DateGivenText",
      R"({"type":"mobilstokunit.TMobilSepet","id":1,"fields":{"FTARIH":"2024-03-02"}})",
      u"mobilstokunit.TMobilSepet.FTARIH: tarih (gün sayısı) bekleniyordu, metin geldi"_s },
    { "Int32Overflow", SONUC R"({"FCARINO":2147483648}})",
      u"FCARINO: 2147483648 32 bitlik tam sayı aralığının dışında"_s },
    { "Int32Underflow", SONUC R"({"FCARINO":-2147483649}})",
      u"FCARINO: -2147483649 32 bitlik tam sayı aralığının dışında"_s },
    { "HugeInteger", SONUC R"({"FCARINO":1e300}})", u"FCARINO: 1e+300 32 bitlik"_s },
    { "FractionalInteger", SONUC R"({"FCARINO":1.5}})",
      u"baglantiu.TSonucBilgisi.FCARINO: 1.5 tam sayı değil"_s },
    { "ArrayGivenObject", EKRANLAR "{}}}", u"FEkranlar: nesne dizisi bekleniyordu, nesne geldi"_s },
    { "ObjectGivenArray", R"({"type":"deneme.TKutu","id":1,"fields":{"FIcerik":[]}})",
      u"deneme.TKutu.FIcerik: nesne ya da null bekleniyordu, dizi geldi"_s },
    { "ArrayItemIsArray", EKRANLAR "[[1]]}}",
      u"mobilstokunit.TAcilisEkranlariki.FEkranlar[0]: nesne bekleniyordu, dizi geldi"_s },
    { "ArrayItemIsNull", EKRANLAR "[null]}}", u"FEkranlar[0]: nesne bekleniyordu, null geldi"_s },
    { "ArrayItemOfAnotherClass", EKRANLAR "[" SONUC "{}}]}}",
      u"FEkranlar[0]: mobilstokunit.TAcilisEkran sınıfından nesne bekleniyordu, \"baglantiu.TSonucBilgisi\" geldi"_s },
    { "NestedFieldWrongType", EKRANLAR "[" EKRAN R"(,"id":2,"fields":{"FSiraNo":"x"}}]}})",
      u"mobilstokunit.TAcilisEkran.FSiraNo: tam sayı bekleniyordu, metin geldi "
      u"(mobilstokunit.TAcilisEkranlariki.FEkranlar[0] içinde)"_s },
    { "RefBeforeAnyObject", R"({"type":"baglantiu.TTusSonuclari","ref":1})",
      u"\"ref\" 1 daha önce okunmuş bir nesneyi göstermiyor"_s },
    { "RefToUnknownId", EKRANLAR "[" EKRAN R"(,"ref":9}]}})",
      u"FEkranlar[0]: \"ref\" 9 daha önce okunmuş"_s },
    { "RefToItsOwnContainer", EKRANLAR "[" EKRAN R"(,"ref":1}]}})",
      u"\"ref\" 1 kendisini içeren nesneyi gösteriyor"_s },
    { "RefToAnotherClass",
      R"({"type":"deneme.TKutu","id":1,"fields":{"FIcerik":{"type":"mobilstokunit.TAcilisEkranlariki","id":2,)"
      R"("fields":{}},"FListe":[{"type":"mobilstokunit.TAcilisEkran","ref":2}]}})",
      u"\"ref\" 2 mobilstokunit.TAcilisEkran değil mobilstokunit.TAcilisEkranlariki sınıfından"_s },
    { "RefNotInteger", EKRANLAR "[" EKRAN R"(,"id":2,"fields":{}},)" EKRAN R"(,"ref":"2"}]}})",
      u"\"ref\" tam sayı olmalı, metin geldi"_s },
    { "RefFractional", EKRANLAR "[" EKRAN R"(,"id":2,"fields":{}},)" EKRAN R"(,"ref":2.5}]}})",
      u"\"ref\" tam sayı olmalı, 2.5 geldi"_s },
    { "DuplicateId",
      EKRANLAR "[" EKRAN R"(,"id":2,"fields":{}},)" EKRAN R"(,"id":2,"fields":{}}]}})",
      u"2 numaralı nesne iki kez geçiyor"_s },
};

#undef SONUC
#undef EKRANLAR
#undef EKRAN

// gtest finds this overload by argument-dependent lookup, since it is in the same namespace as
// MalformedCase. It prints the row name instead of the struct's raw bytes.
void PrintTo(const MalformedCase &row, std::ostream *out)
{
    *out << row.name;
}

class MalformedInput : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedInput, IsAnErrorThatSaysWhatWasWrong)
{
    try {
        read(GetParam().json);
        // FAIL records a fatal failure and returns without throwing, so the catch below never
        // swallows it. An exception of any other type escapes, and gtest reports it.
        FAIL() << "no error for " << GetParam().json;
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(GetParam().message))
            << "message: " << error.what()
            << "\nexpected to contain: " << GetParam().message.toStdString();
    }
}

// Names each instance after its row, for example
// JsonMarshal/MalformedInput.IsAnErrorThatSaysWhatWasWrong/NotJson.
std::string caseName(const ::testing::TestParamInfo<MalformedCase> &row)
{
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(JsonMarshal, MalformedInput, ::testing::ValuesIn(malformedCases),
                         caseName);

} // namespace
