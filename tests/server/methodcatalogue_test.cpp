/*
 * Checks the server's method catalogue without calling anything over a connection. It has 126
 * entries, and each index equals its Method enum value. Names are unique and found only by exact
 * spelling. Class names are present exactly for object parameters and results. Out parameters keep
 * their declared position, and 48 entries are flagged as called by the client windows.
 */
#include "server/methodcatalogue.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString str(std::u16string_view text)
{
    // Builds a QString from a catalogue UTF-16 view by its length, since a string_view need not
    // end in a terminator.
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

} // namespace

TEST(MethodCatalogue, ListsEveryMethodOnceInProxyOrderAndFindsThemByExactName)
{
    const auto methods = methodCatalogue();
    ASSERT_EQ(methods.size(), 126u);
    QSet<QString> names;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // Position in the list must equal the enum value, so the enum can serve as an index into
        // the catalogue.
        EXPECT_EQ(static_cast<std::size_t>(methods[i].method), i);
        const QString name = str(methods[i].name);
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        // findMethod must return this very entry, not an equal one elsewhere.
        EXPECT_EQ(findMethod(name), &methods[i]);
    }
    EXPECT_EQ(str(methods.front().name), u"DSServerModuleCreate"_s);
    EXPECT_EQ(str(methods.back().name), u"StokHareketVer"_s);
    // Lookup is case-sensitive: the lower-case spelling of an existing name such as SepetVer2
    // finds nothing.
    EXPECT_EQ(findMethod(u"sepetver2"), nullptr);
    EXPECT_EQ(findMethod(u"Yok"), nullptr);
}

TEST(MethodCatalogue, ObjectParametersAndResultsNameTheirClass)
{
    for (const MethodInfo &m : methodCatalogue()) {
        // Checked both ways: an object result needs a class name, and any other result must have
        // none.
        EXPECT_EQ(m.result == ResultKind::Object, !m.resultClass.empty())
            << str(m.name).toStdString();
        for (const ParamInfo &p : m.params)
            EXPECT_EQ(p.type == ParamType::Object, !p.className.empty())
                << str(m.name).toStdString();
    }
}

TEST(MethodCatalogue, KeepsOutParametersInTheirDeclaredPlace)
{
    // The result follows the last parameter, so an out parameter in the middle must keep its
    // ordinal.
    const MethodInfo &belge = methodInfo(Method::BelgeIndir2);
    ASSERT_EQ(belge.params.size(), 4u);
    const struct
    {
        const char16_t *name;
        ParamType type;
        ParamDirection direction;
    } expected[] = {
        { u"sirano", ParamType::Int32, ParamDirection::In },
        { u"size", ParamType::Int64, ParamDirection::Out },
        { u"adi", ParamType::Text, ParamDirection::Out },
        { u"bilgi", ParamType::Object, ParamDirection::In },
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(str(belge.params[i].name), QString::fromUtf16(expected[i].name));
        EXPECT_EQ(belge.params[i].type, expected[i].type);
        EXPECT_EQ(belge.params[i].direction, expected[i].direction);
    }
    // The stream result is kept apart from the parameter list, so it adds no fifth entry.
    EXPECT_EQ(belge.result, ResultKind::Stream);
    EXPECT_EQ(str(belge.params[3].className), u"TSonucBilgisi"_s);
}

TEST(MethodCatalogue, MarksTheFortyEightMethodsTheWindowsCall)
{
    int called = 0;
    for (const MethodInfo &m : methodCatalogue())
        called += m.calledByClient ? 1 : 0;
    // Changing which methods the windows use must change this count too.
    EXPECT_EQ(called, 48);
    EXPECT_TRUE(methodInfo(Method::StokAraGetirLortax).calledByClient);
    EXPECT_FALSE(methodInfo(Method::StokAraGetir).calledByClient);
    // The fifth parameter of MobilStokaraGeri is a callback, the one parameter kind the proxy test
    // cannot send.
    EXPECT_EQ(methodInfo(Method::MobilStokaraGeri).params[4].type, ParamType::Callback);
}
