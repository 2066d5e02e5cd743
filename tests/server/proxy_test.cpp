/*
 * Drives every catalogue method through TServerMethods1Client over a real local connection to an
 * EchoServer. For each parameter, callMethod passes a value that the Argument helpers compute from
 * its ordinal. EchoServer::answer recomputes the same values from the catalogue entry to check
 * what arrived. It then fills each out parameter and the result with values built from the
 * ordinal, the method name or its number. On the client side, expectOut and expectResult rebuild
 * those values for comparison. The server records call names and mismatches under a mutex, and the
 * test compares the recorded order with the catalogue order.
 */
#include "appserver/httpserver.h"
#include "platform/core/error.h"
#include "platform/remote/sqlconnection.h"
#include "server/proxim.h"
#include "server/transferclasses.h"

#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every method of the proxy against an in-process server that checks each argument it receives
// and answers every output with a value derived from the method and the ordinal, so that a
// parameter sent in the wrong place or a result read from the wrong slot shows up.

namespace {

QString str(std::u16string_view text)
{
    // Builds a QString from a catalogue UTF-16 view by its length, since the view need not end in
    // a terminator.
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

QString textArgument(int i)
{
    // Non-ASCII letters, a quote and a newline make any encoding or escaping slip show up. The
    // ordinal makes each value distinct: ordinal 3 gives metin ğüşıöç "3" followed by a newline.
    return u"metin ğüşıöç \"%1\"\n"_s.arg(i);
}
int int32Argument(int i)
{
    // Odd ordinals go negative, so sign handling is exercised: 0 gives 100, 1 gives -101, 2 gives
    // 102.
    return i % 2 ? -(100 + i) : 100 + i;
}
double doubleArgument(int i)
{
    // The .125 fraction is exact in binary, so both sides can compare with ==. Ordinal 1 gives
    // 1.125.
    return i + 0.125;
}
bool booleanArgument(int i)
{
    // Alternates by ordinal, so two swapped neighbouring booleans are caught: ordinals 4 and 5
    // give true and false.
    return i % 2 == 0;
}

std::unique_ptr<TSonucBilgisi> sessionArgument(int i)
{
    // A fresh session per call with CARINO 500 + ordinal (501 at ordinal 1), so the server can
    // tell which position the object came from. ADI is the same for all.
    auto record = std::make_unique<TSonucBilgisi>();
    record->SetCARINO(500 + i);
    record->SetADI(u"Ayşe"_s);
    return record;
}

QString outText(int i)
{
    // Text out values carry their ordinal: ordinal 2 gives çıktı-2.
    return u"çıktı-%1"_s.arg(i);
}
qint64 outInteger(int i, ParamType type)
{
    // Int64 outs get 2^40 + ordinal, which is beyond 32 bits: 1099511627777 at ordinal 1. Int32
    // outs get 2000 + ordinal. Truncation to 32 bits or a value read from the wrong slot therefore
    // both fail.
    return type == ParamType::Int64 ? (qint64(1) << 40) + i : 2000 + i;
}

int methodNumber(const MethodInfo &info)
{
    // The enum value, which the catalogue test ties to the list position. It makes Int32 and table
    // results differ from method to method.
    return int(info.method);
}

class EchoServer
{
public:
    // Every incoming call is routed to answer. The lambda captures this, which is why m_server is
    // declared after the members answer uses.
    EchoServer()
        : m_server([this](MethodCall &call) { answer(call); })
    {
        // Port 0 asks for any free port, and port() then reports the one bound.
        m_server.start(u"127.0.0.1"_s, 0);
    }

    int port() const { return m_server.port(); }
    AppServer &server() { return m_server; }

    QStringList mismatches() const
    {
        // The lists are written from answer, so they are read under the same lock and returned by
        // value.
        QMutexLocker lock(&m_mutex);
        return m_mismatches;
    }
    QStringList called() const
    {
        QMutexLocker lock(&m_mutex);
        return m_called;
    }

private:
    void mismatch(const MethodCall &call, const ParamInfo &p)
    {
        QMutexLocker lock(&m_mutex);
        // Entries read like MethodName.paramName, naming exactly which argument arrived wrong.
        m_mismatches << call.methodName() + u'.' + str(p.name);
    }

    void answer(MethodCall &call)
    {
        // The catalogue entry of the called method drives both the input checks and the reply
        // values.
        const MethodInfo &info = call.method();
        {
            QMutexLocker lock(&m_mutex);
            // Names are kept in arrival order, which the test compares with catalogue order.
            m_called << call.methodName();
        }
        for (std::size_t i = 0; i < info.params.size(); ++i) {
            const ParamInfo &p = info.params[i];
            const QStringView name(p.name.data(), qsizetype(p.name.size()));
            // The ordinal is the parameter's position in the catalogue entry, the same number
            // callMethod gives the helpers. A parameter shifted by one place therefore arrives
            // with its neighbour's value.
            const int ordinal = int(i);
            // Out parameters bring nothing in. They only receive their reply value, and the input
            // checks below are skipped for them.
            if (p.direction == ParamDirection::Out) {
                switch (p.type) {
                case ParamType::Text:
                    call.setOut(name, outText(ordinal));
                    break;
                case ParamType::Int32:
                case ParamType::Int64:
                    call.setOut(name, outInteger(ordinal, p.type));
                    break;
                case ParamType::Double:
                    call.setOut(name, ordinal + 0.25);
                    break;
                case ParamType::Boolean:
                    call.setOut(name, true);
                    break;
                // Out parameters of any other kind get no value.
                default:
                    break;
                }
                continue;
            }
            bool ok = true;
            switch (p.type) {
            case ParamType::Text:
                ok = call.text(name) == textArgument(ordinal);
                break;
            case ParamType::Int32:
                ok = call.int32(name) == int32Argument(ordinal);
                break;
            case ParamType::Int64:
                // No client helper builds Int64 inputs; an Int64 input must simply equal its
                // ordinal.
                ok = call.int64(name) == ordinal;
                break;
            case ParamType::Double:
                // Exact comparison holds because doubleArgument yields binary-exact fractions.
                ok = call.number(name) == doubleArgument(ordinal);
                break;
            case ParamType::Boolean:
                ok = call.boolean(name) == booleanArgument(ordinal);
                break;
            case ParamType::Object:
                // Session records are rebuilt here and checked by CARINO and ADI. An object of any
                // other class must arrive null, which is what DSServerModuleCreate sends.
                if (p.className == u"TSonucBilgisi") {
                    const auto record = call.object<TSonucBilgisi>(name);
                    ok = record && record->CARINO() == 500 + ordinal && record->ADI() == u"Ayşe"_s;
                } else {
                    ok = call.isNull(name);
                }
                break;
            case ParamType::Callback:
                // A callback never counts as a correct argument. The one method with a callback is
                // kept from reaching the server.
                ok = false;
                break;
            }
            // A mismatch is recorded rather than thrown, so one call reports all of its wrong
            // arguments and the run goes on.
            if (!ok)
                mismatch(call, p);
        }

        const QString name = call.methodName();
        switch (info.result) {
        case ResultKind::None:
            break;
        case ResultKind::Text:
            // Text results echo the method name, so a reply read for the wrong call shows up.
            call.setResult(name);
            break;
        case ResultKind::Int32:
            // Int32 results are 1000 plus the method number, for example 1000 for the first
            // catalogue entry.
            call.setResult(qint32(1000 + methodNumber(info)));
            break;
        case ResultKind::Boolean:
            call.setResult(true);
            break;
        case ResultKind::Stream:
            // A stream result's body is the method name in UTF-8.
            call.setResultStream(name.toUtf8());
            break;
        case ResultKind::JsonArray:
            call.setResultArray(QJsonArray { name });
            break;
        case ResultKind::Table:
        // Tables and data packets get one row: AD holds the method name, and NO holds the method
        // number as an integer column.
        case ResultKind::DataPacket: {
            ClientDataSet table;
            table.CreateDataSet(
                { { u"AD"_s, FieldType::String }, { u"NO"_s, FieldType::Integer } });
            table.Append();
            table.FieldByName(u"AD"_s)->SetAsString(name);
            table.FieldByName(u"NO"_s)->SetAsInteger(methodNumber(info));
            table.Post();
            call.setResultTable(table);
            break;
        }
        case ResultKind::Object: {
            const ClassDescription *description = nullptr;
            // The result class is found by name among the registered transfer classes. If a name
            // appears twice, the last match wins.
            for (const ClassDescription *c : transferClasses().classes()) {
                if (c->className == str(info.resultClass))
                    description = c;
            }
            // An unknown class raises an Error instead of answering with no object.
            if (!description)
                throw Error(u"sınıf bulunamadı"_s);
            std::unique_ptr<TransferObject> object = description->create();
            // Only session records get a marker, the method name in ADI. Other classes are sent as
            // created.
            if (auto *record = dynamic_cast<TSonucBilgisi *>(object.get()))
                record->SetADI(name);
            call.setResultObject(object.get());
            break;
        }
        }
    }

    // Mutable, so the const getters can lock it.
    mutable QMutex m_mutex;
    QStringList m_mismatches;
    QStringList m_called;
    // Declared last, so it is built after the mutex and lists its handler touches and destroyed
    // before them.
    AppServer m_server;
};

std::unique_ptr<SqlConnection> connectionTo(int port)
{
    // Only host and port are set here; the test opens the connection itself.
    auto connection = std::make_unique<SqlConnection>();
    connection->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    connection->Params().SetValues(u"Port"_s, QString::number(port));
    return connection;
}

// The overload is chosen by the C++ type of the out variable, which must match the parameter type
// the server answered for that slot.
void expectOut(const QString &value, int ordinal)
{
    EXPECT_EQ(value, outText(ordinal));
}
// An int out is checked as Int32: 2000 + ordinal.
void expectOut(int value, int ordinal)
{
    EXPECT_EQ(value, outInteger(ordinal, ParamType::Int32));
}
void expectOut(qint64 value, int ordinal)
{
    // A qint64 out is checked as Int64: 2^40 + ordinal.
    EXPECT_EQ(value, outInteger(ordinal, ParamType::Int64));
}
void expectOut(double value, int ordinal)
{
    // Double outs: ordinal + 0.25, for example 1.25 at ordinal 1.
    EXPECT_EQ(value, ordinal + 0.25);
}
void expectOut(bool value, int)
{
    // The server sets every boolean out to true, so the ordinal plays no part.
    EXPECT_TRUE(value);
}

// Each expectResult overload mirrors one ResultKind branch of answer, and the proxy's return type
// selects it.
void expectResult(const QString &value, const MethodInfo &info)
{
    EXPECT_EQ(value, str(info.name));
}
void expectResult(int value, const MethodInfo &info)
{
    EXPECT_EQ(value, 1000 + methodNumber(info));
}
void expectResult(bool value, const MethodInfo &)
{
    EXPECT_TRUE(value);
}
void expectResult(const QJsonArray &value, const MethodInfo &info)
{
    EXPECT_EQ(value, QJsonArray { str(info.name) });
}
void expectResult(QIODevice *stream, const MethodInfo &info)
{
    ASSERT_NE(stream, nullptr);
    // The whole body must be the method name in UTF-8, nothing more.
    EXPECT_EQ(stream->readAll(), str(info.name).toUtf8());
}
void expectResult(DbxReader *reader, const MethodInfo &info)
{
    ASSERT_NE(reader, nullptr);
    // Two columns, as the server created them. Column 1 must keep its integer type across the
    // wire.
    ASSERT_EQ(reader->ColumnCount(), 2);
    EXPECT_EQ(reader->ColumnType(1), FieldType::Integer);
    ASSERT_TRUE(reader->Next());
    EXPECT_EQ(reader->Value(0).toString(), str(info.name));
    EXPECT_EQ(reader->Value(1).toInt(), methodNumber(info));
    // Exactly one row came back.
    EXPECT_FALSE(reader->Next());
}
void expectResult(const DataPacket &packet, const MethodInfo &info)
{
    // For data packets only the row count and the AD field are compared.
    ASSERT_NE(packet.data, nullptr);
    ASSERT_EQ(packet.data->RecordCount(), 1);
    EXPECT_EQ(packet.data->FieldByName(u"AD"_s)->AsString(), str(info.name));
}
template<class T>
void expectResult(T *object, const MethodInfo &info)
{
    // Limits the template to transfer objects, so any other pointer result fails to compile rather
    // than binding here.
    static_assert(std::is_base_of_v<TransferObject, T>);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->classDescription().className, str(info.resultClass));
    // Only session records carry the name marker that answer writes.
    if constexpr (std::is_same_v<T, TSonucBilgisi>) {
        EXPECT_EQ(object->ADI(), str(info.name));
    }
}

// Calls one method with the canonical arguments; false for the one the wire cannot carry.
bool callMethod(TServerMethods1Client &proxy, const MethodInfo &info)
{
    // Each case passes the helper value for every input position and then checks the result and
    // the outs. An out variable's number is the ordinal it must match: out1 in ResimVer5 is
    // parameter 1.
    switch (info.method) {
    case Method::DSServerModuleCreate: {
        // An empty object is sent, since the server accepts an object parameter of a class other
        // than TSonucBilgisi only when it arrives null.
        proxy.DSServerModuleCreate(std::unique_ptr<TransferObject>());
        return true;
    }
    case Method::EchoString: {
        const auto result = proxy.EchoString(textArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::ReverseString: {
        const auto result = proxy.ReverseString(textArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::StokAra: {
        // Texts at ordinals 0 and 1, then an int32 at ordinal 2 that must arrive as 102.
        const auto result = proxy.StokAra(textArgument(0), textArgument(1), int32Argument(2));
        expectResult(result, info);
        return true;
    }
    case Method::SepetVer: {
        const auto result = proxy.SepetVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::SepetVer2: {
        const auto result = proxy.SepetVer2(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::SepetVerDravik: {
        const auto result = proxy.SepetVerDravik(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::SepetVerLunor: {
        const auto result = proxy.SepetVerLunor(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::OncekiSiparisler: {
        const auto result = proxy.OncekiSiparisler(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::OncekiSiparisler2: {
        const auto result = proxy.OncekiSiparisler2(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::CariEkstreVer: {
        const auto result = proxy.CariEkstreVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::CariEkstreVer2: {
        // Doubles at ordinals 1 and 2 must arrive as 1.125 and 2.125.
        const auto result
            = proxy.CariEkstreVer2(int32Argument(0), doubleArgument(1), doubleArgument(2));
        expectResult(result, info);
        return true;
    }
    case Method::CariEkstreVer2Baslik: {
        const auto result = proxy.CariEkstreVer2Baslik(int32Argument(0), doubleArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::YenilerVer: {
        const auto result = proxy.YenilerVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::FaskoYenilerVer: {
        const auto result = proxy.FaskoYenilerVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::YenilerVerMobile: {
        const auto result = proxy.YenilerVerMobile(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::KampanyaliVer: {
        const auto result = proxy.KampanyaliVer(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::KampanyaliVer2: {
        const auto result = proxy.KampanyaliVer2(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::KampanyaliVer2Lunor: {
        const auto result = proxy.KampanyaliVer2Lunor(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::FaskoKampanyaliVer: {
        const auto result = proxy.FaskoKampanyaliVer(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::KampanyaliVermMobil: {
        const auto result = proxy.KampanyaliVermMobil(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::DuyuruVer: {
        const auto result = proxy.DuyuruVer();
        expectResult(result, info);
        return true;
    }
    case Method::DuyuruVer2: {
        const auto result = proxy.DuyuruVer2();
        expectResult(result, info);
        return true;
    }
    case Method::BakiyelerVer: {
        const auto result = proxy.BakiyelerVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::BakiyelerVer2: {
        const auto result = proxy.BakiyelerVer2(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::BuyukGetir: {
        const auto result = proxy.BuyukGetir(textArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::ResimVer5: {
        qint64 out1 {};
        // The Int64 out at ordinal 1 must read 2^40 + 1. It comes back in the same reply as the
        // stream result.
        const auto result = proxy.ResimVer5(int32Argument(0), out1);
        expectResult(result, info);
        expectOut(out1, 1);
        return true;
    }
    case Method::SAnalPosPdfVer: {
        qint64 out1 {};
        const auto result = proxy.SAnalPosPdfVer(int32Argument(0), out1);
        expectResult(result, info);
        expectOut(out1, 1);
        return true;
    }
    case Method::ResimVer6: {
        qint64 out1 {};
        const auto result = proxy.ResimVer6(int32Argument(0), out1);
        expectResult(result, info);
        expectOut(out1, 1);
        return true;
    }
    case Method::StokAraDravik: {
        // The session sits at ordinal 1, so it must arrive with CARINO 501.
        const auto result = proxy.StokAraDravik(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetir: {
        const auto result = proxy.StokAraGetir(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirZelbo: {
        const auto result = proxy.StokAraGetirZelbo(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirPimra: {
        const auto result = proxy.StokAraGetirPimra(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirGostaval: {
        const auto result = proxy.StokAraGetirGostaval(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirLunor: {
        const auto result = proxy.StokAraGetirLunor(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirHolvik: {
        const auto result = proxy.StokAraGetirHolvik(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirJendel: {
        const auto result = proxy.StokAraGetirJendel(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirKimbra: {
        const auto result = proxy.StokAraGetirKimbra(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirLortax: {
        const auto result = proxy.StokAraGetirLortax(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraMervok2: {
        const auto result = proxy.StokAraMervok2(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::YenilerVer2: {
        const auto result = proxy.YenilerVer2(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::YenilerVer2Lunor: {
        const auto result = proxy.YenilerVer2Lunor(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::Nubrel: {
        const auto result = proxy.Nubrel(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::DravikStokAra: {
        const auto result = proxy.DravikStokAra(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraFasko: {
        const auto result = proxy.StokAraFasko(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraMervok: {
        const auto result = proxy.StokAraMervok(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::TeslimVer: {
        const auto result = proxy.TeslimVer();
        expectResult(result, info);
        return true;
    }
    case Method::KargoVer: {
        const auto result = proxy.KargoVer();
        expectResult(result, info);
        return true;
    }
    case Method::KargolarVer: {
        const auto result = proxy.KargolarVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::SepetEkle: {
        // Eleven inputs with texts at 3 and 4 and doubles at 5 to 8. Even a swap between
        // neighbours of the same type changes the value that arrives.
        const auto result = proxy.SepetEkle(sessionArgument(0), int32Argument(1), int32Argument(2),
                                            textArgument(3), textArgument(4), doubleArgument(5),
                                            doubleArgument(6), doubleArgument(7), doubleArgument(8),
                                            int32Argument(9), int32Argument(10));
        expectResult(result, info);
        return true;
    }
    case Method::SepetEkle2: {
        // Same as SepetEkle with three more doubles at 11 to 13 (11.125 to 13.125).
        const auto result = proxy.SepetEkle2(
            sessionArgument(0), int32Argument(1), int32Argument(2), textArgument(3),
            textArgument(4), doubleArgument(5), doubleArgument(6), doubleArgument(7),
            doubleArgument(8), int32Argument(9), int32Argument(10), doubleArgument(11),
            doubleArgument(12), doubleArgument(13));
        expectResult(result, info);
        return true;
    }
    case Method::SepetGuncelle: {
        const auto result = proxy.SepetGuncelle(
            sessionArgument(0), int32Argument(1), int32Argument(2), textArgument(3),
            textArgument(4), doubleArgument(5), doubleArgument(6), doubleArgument(7),
            doubleArgument(8), int32Argument(9), int32Argument(10));
        expectResult(result, info);
        return true;
    }
    case Method::SepetGuncelle2: {
        const auto result = proxy.SepetGuncelle2(
            sessionArgument(0), int32Argument(1), int32Argument(2), textArgument(3),
            textArgument(4), doubleArgument(5), doubleArgument(6), doubleArgument(7),
            doubleArgument(8), int32Argument(9), int32Argument(10), doubleArgument(11),
            doubleArgument(12), doubleArgument(13));
        expectResult(result, info);
        return true;
    }
    case Method::SepetHepsiniSil: {
        const auto result = proxy.SepetHepsiniSil(sessionArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::CikisGonder: {
        // No result to check; the call counts as made once it returns without error.
        proxy.CikisGonder(sessionArgument(0));
        return true;
    }
    case Method::SepetSatirSil: {
        const auto result
            = proxy.SepetSatirSil(sessionArgument(0), int32Argument(1), textArgument(2));
        expectResult(result, info);
        return true;
    }
    case Method::SiparisKaydet: {
        const auto result = proxy.SiparisKaydet(sessionArgument(0), int32Argument(1),
                                                int32Argument(2), int32Argument(3), textArgument(4),
                                                int32Argument(5), int32Argument(6));
        expectResult(result, info);
        return true;
    }
    case Method::Oncekiler: {
        const auto result = proxy.Oncekiler(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::SiparisAyrintisi: {
        const auto result = proxy.SiparisAyrintisi(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::SiparisAyrintisi2: {
        const auto result = proxy.SiparisAyrintisi2(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::FaturaGetir: {
        const auto result = proxy.FaturaGetir(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::FaturaAltGetir: {
        const auto result = proxy.FaturaAltGetir(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::Tahsilat: {
        const auto result = proxy.Tahsilat(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::SanalposSiranoVer: {
        const auto result = proxy.SanalposSiranoVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::BakiyeDuzenle: {
        const auto result = proxy.BakiyeDuzenle(
            sessionArgument(0), int32Argument(1), int32Argument(2), int32Argument(3),
            doubleArgument(4), doubleArgument(5), textArgument(6));
        expectResult(result, info);
        return true;
    }
    case Method::BakiyeDegistir: {
        const auto result = proxy.BakiyeDegistir(
            sessionArgument(0), int32Argument(1), int32Argument(2), int32Argument(3),
            doubleArgument(4), doubleArgument(5), textArgument(6));
        expectResult(result, info);
        return true;
    }
    case Method::BakiyeFiyatDegistir: {
        const auto result
            = proxy.BakiyeFiyatDegistir(sessionArgument(0), int32Argument(1), int32Argument(2),
                                        int32Argument(3), doubleArgument(4), doubleArgument(5),
                                        textArgument(6), doubleArgument(7), doubleArgument(8));
        expectResult(result, info);
        return true;
    }
    case Method::SiparisAytintisiDip: {
        const auto result = proxy.SiparisAytintisiDip(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::CariAra: {
        const auto result = proxy.CariAra(sessionArgument(0), textArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::SepetSayisi: {
        const auto result = proxy.SepetSayisi(sessionArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::TusSonuclariVer: {
        const auto result = proxy.TusSonuclariVer(sessionArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::CariSepetVer: {
        const auto result = proxy.CariSepetVer(sessionArgument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::DosyaIndir: {
        qint64 out0 {};
        // The only parameter is an out, so its ordinal is 0 and the expected value is 2^40.
        const auto result = proxy.DosyaIndir(out0);
        expectResult(result, info);
        expectOut(out0, 0);
        return true;
    }
    case Method::BelgeIndir: {
        qint64 out1 {};
        QString out2 {};
        // A qint64 out at 1 and a text out at 2 (çıktı-2) both follow one input.
        const auto result = proxy.BelgeIndir(int32Argument(0), out1, out2);
        expectResult(result, info);
        expectOut(out1, 1);
        expectOut(out2, 2);
        return true;
    }
    case Method::BelgeIndir2: {
        qint64 out1 {};
        QString out2 {};
        // The outs at 1 and 2 sit between two inputs. The session after them must still arrive as
        // ordinal 3, with CARINO 503.
        const auto result = proxy.BelgeIndir2(int32Argument(0), out1, out2, sessionArgument(3));
        expectResult(result, info);
        expectOut(out1, 1);
        expectOut(out2, 2);
        return true;
    }
    case Method::KayanYaziGetir: {
        const auto result = proxy.KayanYaziGetir();
        expectResult(result, info);
        return true;
    }
    case Method::BannerResimVer: {
        qint64 out0 {};
        const auto result = proxy.BannerResimVer(out0);
        expectResult(result, info);
        expectOut(out0, 0);
        return true;
    }
    case Method::BannerResimVer2: {
        qint64 out0 {};
        const auto result = proxy.BannerResimVer2(out0);
        expectResult(result, info);
        expectOut(out0, 0);
        return true;
    }
    case Method::BannerResimVer3: {
        qint64 out0 {};
        const auto result = proxy.BannerResimVer3(out0);
        expectResult(result, info);
        expectOut(out0, 0);
        return true;
    }
    case Method::RaporGetir: {
        qint64 out7 {};
        // The out at ordinal 7 follows seven inputs, the last two being doubles 5.125 and 6.125.
        // It must read 2^40 + 7.
        const auto result = proxy.RaporGetir(int32Argument(0), int32Argument(1), int32Argument(2),
                                             int32Argument(3), textArgument(4), doubleArgument(5),
                                             doubleArgument(6), out7);
        expectResult(result, info);
        expectOut(out7, 7);
        return true;
    }
    case Method::KurlariAl: {
        double out0 {};
        double out1 {};
        // Two double outs and no inputs: 0.25 and 1.25.
        const auto result = proxy.KurlariAl(out0, out1);
        expectResult(result, info);
        expectOut(out0, 0);
        expectOut(out1, 1);
        return true;
    }
    case Method::BalonGetir: {
        const auto result = proxy.BalonGetir(sessionArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::TumSiparislerVer: {
        const auto result = proxy.TumSiparislerVer(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    case Method::SepetSecimGuncelle: {
        // No result; the int32 inputs 100 and -101 are checked on the server only.
        proxy.SepetSecimGuncelle(int32Argument(0), int32Argument(1));
        return true;
    }
    case Method::MobilStokara: {
        const auto result = proxy.MobilStokara(textArgument(0), sessionArgument(1),
                                               int32Argument(2), int32Argument(3));
        expectResult(result, info);
        return true;
    }
    case Method::MobilStokNoAra: {
        const auto result = proxy.MobilStokNoAra(int32Argument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::SepetMobilVer: {
        const auto result = proxy.SepetMobilVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::MailGonserCari: {
        // Sixteen texts that differ only by the number in quotes, so any shift in position is
        // caught.
        const auto result = proxy.MailGonserCari(
            textArgument(0), textArgument(1), textArgument(2), textArgument(3), textArgument(4),
            textArgument(5), textArgument(6), textArgument(7), textArgument(8), textArgument(9),
            textArgument(10), textArgument(11), textArgument(12), textArgument(13),
            textArgument(14), textArgument(15));
        expectResult(result, info);
        return true;
    }
    case Method::MailGonserCariNormal: {
        // Seventeen texts, one more than MailGonserCari, checked the same way.
        const auto result = proxy.MailGonserCariNormal(
            textArgument(0), textArgument(1), textArgument(2), textArgument(3), textArgument(4),
            textArgument(5), textArgument(6), textArgument(7), textArgument(8), textArgument(9),
            textArgument(10), textArgument(11), textArgument(12), textArgument(13),
            textArgument(14), textArgument(15), textArgument(16));
        expectResult(result, info);
        return true;
    }
    case Method::MobilCariBilgisiGetir: {
        const auto result = proxy.MobilCariBilgisiGetir(int32Argument(0), textArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::AcilisReklamAdet: {
        const auto result = proxy.AcilisReklamAdet();
        expectResult(result, info);
        return true;
    }
    case Method::AcilisREklamVer: {
        const auto result = proxy.AcilisREklamVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::AcilisEkranlarVer: {
        const auto result = proxy.AcilisEkranlarVer();
        expectResult(result, info);
        return true;
    }
    case Method::AcilisEkranlarVer2: {
        const auto result = proxy.AcilisEkranlarVer2();
        expectResult(result, info);
        return true;
    }
    case Method::MobilStokaraGeri:
        // A null callback cannot be carried. The proxy must throw Error before anything reaches
        // the server, because this name is left out of the expected calls.
        EXPECT_THROW(proxy.MobilStokaraGeri(textArgument(0), sessionArgument(1), int32Argument(2),
                                            int32Argument(3), nullptr),
                     Error);
        // False keeps the name out of the list of calls the server should have seen.
        return false;
    case Method::MobilStokaraAdimli: {
        // A bool out at ordinal 6 (true) and an int out at ordinal 7 (2007) follow six inputs.
        bool out6 {};
        int out7 {};
        const auto result = proxy.MobilStokaraAdimli(
            textArgument(0), sessionArgument(1), int32Argument(2), int32Argument(3),
            int32Argument(4), int32Argument(5), out6, out7);
        expectResult(result, info);
        expectOut(out6, 6);
        expectOut(out7, 7);
        return true;
    }
    case Method::DepartmanlariGetir: {
        const auto result = proxy.DepartmanlariGetir();
        expectResult(result, info);
        return true;
    }
    case Method::FaskodeAra: {
        const auto result = proxy.FaskodeAra(textArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::DosyaListesi: {
        const auto result = proxy.DosyaListesi();
        expectResult(result, info);
        return true;
    }
    case Method::DosyaListesi2: {
        const auto result = proxy.DosyaListesi2();
        expectResult(result, info);
        return true;
    }
    case Method::AcilisEkranlariVerData: {
        const auto result = proxy.AcilisEkranlariVerData();
        expectResult(result, info);
        return true;
    }
    case Method::BuyukResimVer: {
        int out1 {};
        // An int out is checked as Int32: 2001.
        const auto result = proxy.BuyukResimVer(int32Argument(0), out1);
        expectResult(result, info);
        expectOut(out1, 1);
        return true;
    }
    case Method::HttpResimVer: {
        // No result to read; only the int32 argument 100 is checked on the server.
        proxy.HttpResimVer(int32Argument(0));
        return true;
    }
    case Method::HttpResimVer2: {
        proxy.HttpResimVer2(int32Argument(0));
        return true;
    }
    case Method::HttpResimVer3: {
        proxy.HttpResimVer3(int32Argument(0));
        return true;
    }
    case Method::KucukResimVer: {
        const auto result = proxy.KucukResimVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::SifremiUnuttum: {
        int out1 {};
        const auto result = proxy.SifremiUnuttum(textArgument(0), out1);
        expectResult(result, info);
        expectOut(out1, 1);
        return true;
    }
    case Method::BalonGetir2: {
        int out1 {};
        int out2 {};
        int out3 {};
        int out4 {};
        int out5 {};
        int out6 {};
        // Six int outs after one input, reading 2001 to 2006, each by its own ordinal.
        const auto result = proxy.BalonGetir2(int32Argument(0), out1, out2, out3, out4, out5, out6);
        expectResult(result, info);
        expectOut(out1, 1);
        expectOut(out2, 2);
        expectOut(out3, 3);
        expectOut(out4, 4);
        expectOut(out5, 5);
        expectOut(out6, 6);
        return true;
    }
    case Method::MobilSiparisKaydet: {
        const auto result = proxy.MobilSiparisKaydet(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::RaporAlinanSiparisler: {
        const auto result
            = proxy.RaporAlinanSiparisler(sessionArgument(0), doubleArgument(1), doubleArgument(2));
        expectResult(result, info);
        return true;
    }
    case Method::RaporEnCokSatilanStoklar: {
        const auto result = proxy.RaporEnCokSatilanStoklar(sessionArgument(0), doubleArgument(1),
                                                           doubleArgument(2));
        expectResult(result, info);
        return true;
    }
    case Method::CariDurumVer: {
        const auto result = proxy.CariDurumVer(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::AramaGonderAl: {
        proxy.AramaGonderAl(sessionArgument(0), textArgument(1), int32Argument(2));
        return true;
    }
    case Method::CarileriVer: {
        const auto result = proxy.CarileriVer();
        expectResult(result, info);
        return true;
    }
    case Method::UmbrixVer: {
        const auto result = proxy.UmbrixVer();
        expectResult(result, info);
        return true;
    }
    case Method::SiparisAlinirmi: {
        const auto result = proxy.SiparisAlinirmi(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::CariVadeGunGecmismiBul: {
        const auto result = proxy.CariVadeGunGecmismiBul(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::CariVadeGunGecmismiPravik: {
        const auto result = proxy.CariVadeGunGecmismiPravik(int32Argument(0));
        expectResult(result, info);
        return true;
    }
    case Method::DepartmanlariVer: {
        const auto result = proxy.DepartmanlariVer();
        expectResult(result, info);
        return true;
    }
    case Method::AnaGrupVer: {
        const auto result = proxy.AnaGrupVer();
        expectResult(result, info);
        return true;
    }
    case Method::AltGrupVer: {
        const auto result = proxy.AltGrupVer(textArgument(0));
        expectResult(result, info);
        return true;
    }
    case Method::StokAraGetirQorm: {
        // Booleans at 4 to 7 alternate true, false, true, false. The session comes last at 8 with
        // CARINO 508.
        const auto result = proxy.StokAraGetirQorm(
            textArgument(0), textArgument(1), textArgument(2), textArgument(3), booleanArgument(4),
            booleanArgument(5), booleanArgument(6), booleanArgument(7), sessionArgument(8));
        expectResult(result, info);
        return true;
    }
    case Method::SartelStokAraGetir: {
        const auto result = proxy.SartelStokAraGetir(textArgument(0), sessionArgument(1));
        expectResult(result, info);
        return true;
    }
    case Method::EkfiyatIndirimVer: {
        const auto result = proxy.EkfiyatIndirimVer();
        expectResult(result, info);
        return true;
    }
    case Method::SiparisKaydetJendel: {
        const auto result
            = proxy.SiparisKaydetJendel(sessionArgument(0), int32Argument(1), int32Argument(2),
                                        int32Argument(3), textArgument(4), int32Argument(5),
                                        int32Argument(6), doubleArgument(7), textArgument(8));
        expectResult(result, info);
        return true;
    }
    case Method::StokHareketVer: {
        const auto result = proxy.StokHareketVer(int32Argument(0), int32Argument(1));
        expectResult(result, info);
        return true;
    }
    }
    // Reached only for a Method value with no case. That method is then not counted as called, and
    // the final count of 125 no longer holds.
    return false;
}

} // namespace

TEST(Proxy, CallsEveryMethodWithItsParametersInOrderAndReadsEveryResult)
{
    // Each run gets its own server on its own port.
    EchoServer server;
    auto connection = connectionTo(server.port());
    connection->Open();
    // The connection is opened before the proxy takes its underlying link.
    TServerMethods1Client proxy(connection->DBXConnection());

    QStringList expectedCalls;
    for (const MethodInfo &info : methodCatalogue()) {
        // Failures raised inside callMethod carry the method's name.
        SCOPED_TRACE(str(info.name).toStdString());
        if (callMethod(proxy, info))
            expectedCalls << str(info.name);
    }
    // Empty means every input arrived at its place with its value.
    EXPECT_EQ(server.mismatches(), QStringList());
    // Same names in the same order: each sent method reached the server once, in catalogue order.
    EXPECT_EQ(server.called(), expectedCalls);
    EXPECT_EQ(expectedCalls.size(), 125); // all but the one with a callback parameter
}
