#include "appserver/methodcall.h"
#include "platform/core/error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// How the stand-in server reads the in parameters out of a request, before MethodCall checks them
// against the catalogue.

namespace {

// Compact output has no spaces or newlines, so each expected array can be written as a plain
// literal such as "[12]".
QByteArray compact(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(RequestInputs, PostBodyGivesItsParametersOrIsRefused)
{
    // An empty body is accepted and gives no parameters at all, unlike every malformed body below.
    EXPECT_EQ(compact(requestInputs(u"EchoString", QByteArray())), "[]");
    EXPECT_EQ(compact(requestInputs(u"EchoString", R"({"_parameters":["a",1,null]})")),
              R"(["a",1,null])");
    // Broken JSON, a bare array, an object without _parameters, a non-array _parameters, null and
    // a blank must each throw an Error whose message starts with the method name.
    for (const char *body : { "{", "[]", "{}", R"({"_parameters":{}})", "null", " " }) {
        try {
            requestInputs(u"EchoString", body);
            ADD_FAILURE() << "accepted: " << body;
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(u"EchoString: istek gövdesi"_s)) << body;
        }
    }
}

TEST(RequestInputs, GetPathReadsEachSegmentAsItsParameterDeclares)
{
    struct Case
    {
        const char *name;
        Method method;
        QString path;
        QByteArray inputs;
    };
    // Each segment after the leading slash is one parameter; "/1/2" for SepetVer gives [1,"2"],
    // the extra second segment staying text.
    const Case cases[] = {
        { "no path", Method::SepetVer, u""_s, "[]" },
        { "number", Method::SepetVer, u"/12/"_s, "[12]" },
        { "number that does not read stays text", Method::SepetVer, u"/on iki"_s, R"(["on iki"])" },
        { "null", Method::SepetVer, u"/null"_s, "[null]" },
        { "texts as they stand", Method::StokAra, u"/FREN BALATASI/1/0"_s,
          R"(["FREN BALATASI","1",0])" },
        { "empty segment is an empty text", Method::StokAra, u"//1/0"_s, R"(["","1",0])" },
        { "extra segments go as texts", Method::SepetVer, u"/1/2"_s, R"([1,"2"])" },
        { "object", Method::BakiyeDuzenle, u"/{\"type\":\"x\"}/1"_s, R"([{"type":"x"},1])" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(compact(pathInputs(methodInfo(c.method), c.path)), c.inputs) << c.name;
}
