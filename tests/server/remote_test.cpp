/*
 * Tests the client side of remote calls against servers running in the same process. It covers
 * BaglantiKur's retries and error dialog, SqlConnection opening and cloning, and the
 * TServerMethods1Client proxy's command reuse, object ownership, table results and stream results.
 * It also checks how each kind of failure becomes an Error with a kind, a user message and a log
 * line. Each test starts an AppServer, CannedServer or WireRelay on a free loopback port and
 * points a connection at it through connectionTo. Tests that build a proxy first open the
 * connection and then pass the proxy its DBXConnection; ProxyCalls routes every server call
 * through answer, which tests steer with m_bannerSize and m_bannerBytes.
 */
#include "appserver/httpserver.h"
#include "common/baglantikur.h"
#include "common/mesaj.h"
#include "platform/core/error.h"
#include "platform/core/errorlog.h"
#include "platform/core/streamresult.h"
#include "platform/remote/curltransport.h"
#include "platform/remote/sqlconnection.h"
#include "server/proxim.h"
#include "tests/support/cannedserver.h"
#include "tests/support/wirerelay.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Builds a connection that is not yet open, setting only HostName and Port; every other parameter
// keeps SqlConnection's default, and the clone test expects one of them, DSProxyPort, to read
// 8090.
std::unique_ptr<SqlConnection> connectionTo(int port)
{
    auto connection = std::make_unique<SqlConnection>();
    connection->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    connection->Params().SetValues(u"Port"_s, QString::number(port));
    return connection;
}

// A port on which nothing listens: bound by a server that is stopped again.
int closedPort()
{
    AppServer server([](MethodCall &) {});
    // Port 0 lets the system choose a free port. The port is read back after start, and stopping
    // the server then leaves nothing listening there.
    server.start(u"127.0.0.1"_s, 0);
    const int port = server.port();
    server.stop();
    return port;
}

// Counts how often the connection opens its wire.
struct CountingTransport final : Transport
{
    explicit CountingTransport(int *opens)
        : m_opens(opens)
    {
    }
    // The counter rises before the inner open runs, so it counts attempts whatever the inner open
    // then does; the BaglantiKur test relies on this to see all eleven tries against a closed
    // port.
    void open(const TransportSettings &s) override
    {
        ++*m_opens;
        m_inner.open(s);
    }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    TransportReply post(const QByteArray &path, const QByteArray &body,
                        const QList<QPair<QByteArray, QByteArray>> &headers, Resend resend) override
    {
        return m_inner.post(path, body, headers, resend);
    }
    // Points at a counter owned by the test, which must outlive every transport the factory makes.
    int *m_opens;
    CurlTransport m_inner;
};

// Records what MesajGoster was asked to show and answers with the default button.
class MessageRecorder
{
public:
    // Swaps itself in as the message presenter for its lifetime, keeping the one it replaced so
    // the destructor can put it back. Recorders therefore restore correctly only when destroyed in
    // reverse order of construction.
    MessageRecorder()
    {
        m_previous = setMessagePresenter([this](const MessageRequest &r) {
            m_shown.append(r);
            // Answers as if the user pressed the request's default button, so nothing waits for a
            // user.
            return modalResultOf(MessageButton(r.defaultButton));
        });
    }
    ~MessageRecorder() { setMessagePresenter(m_previous); }
    const QList<MessageRequest> &shown() const { return m_shown; }

private:
    MessagePresenter m_previous;
    QList<MessageRequest> m_shown;
};

} // namespace

// Runs twice against a closed port, with showMessage 0 and then 1. Each run expects 11 opens and
// 11 pauses of 500 ms, so a pause also follows the last failed attempt. Only showMessage 1 may
// produce a dialog, and then exactly one: an error with a single OK button.
TEST(BaglantiKur, MakesElevenAttemptsWithAPauseAfterEachAndShowsTheDialogOnlyWhenAsked)
{
    const int port = closedPort();
    for (const int showMessage : { 0, 1 }) {
        SCOPED_TRACE(showMessage);
        int opens = 0;
        QList<int> pauses;
        MessageRecorder messages;
        auto connection = connectionTo(port);
        // The factory gives each new transport the same counter, so opens adds up across every
        // transport the connection creates during the retries.
        connection->setTransportFactory(
            [&] { return std::make_unique<CountingTransport>(&opens); });

        // The third argument receives the length of each pause; collecting the lengths lets the
        // test check both the count and the value.
        EXPECT_FALSE(BaglantiKur(*connection, showMessage, [&](int ms) { pauses.append(ms); }));
        EXPECT_FALSE(connection->Connected());
        EXPECT_EQ(opens, 11);
        EXPECT_EQ(pauses, QList<int>(11, 500));
        if (showMessage == 1) {
            ASSERT_EQ(messages.shown().size(), 1);
            EXPECT_EQ(messages.shown().front().text,
                      u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s);
            EXPECT_EQ(messages.shown().front().type, mtError);
            EXPECT_EQ(messages.shown().front().buttons, buttonSet({ mbOK }));
        } else {
            EXPECT_TRUE(messages.shown().isEmpty());
        }
    }
}

// On a connection that is already open, BaglantiKur is expected to close it and open it again,
// which makes a second transport open. It must succeed at the first try, so the pause callback
// fails the test if it is ever called.
TEST(BaglantiKur, ClosesAndReopensAnOpenConnection)
{
    AppServer server([](MethodCall &) {});
    server.start(u"127.0.0.1"_s, 0);
    int opens = 0;
    auto connection = connectionTo(server.port());
    connection->setTransportFactory([&] { return std::make_unique<CountingTransport>(&opens); });
    connection->Open();
    const DbxConnection *first = connection->DBXConnection();

    EXPECT_TRUE(BaglantiKur(*connection, 1, [](int) { FAIL() << "no pause expected"; }));
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(connection->Connected());
    EXPECT_NE(connection->DBXConnection(), nullptr);
    (void)first;
}

// Open against a closed port must throw an Error and leave the connection closed with no
// DBXConnection. CloneConnection must then carry over the parameters, both the ones set here and
// the defaults.
TEST(SqlConnection, OpenFailsFastWhenNothingListensAndCloneKeepsTheParameters)
{
    auto connection = connectionTo(closedPort());
    connection->Params().SetValues(u"DatasnapContext"_s, u"baska/"_s);
    EXPECT_THROW(connection->Open(), Error);
    EXPECT_FALSE(connection->Connected());
    EXPECT_EQ(connection->DBXConnection(), nullptr);

    const auto clone = connection->CloneConnection();
    EXPECT_FALSE(clone->Connected());
    // The lookup uses 'hostname' in lower case while connectionTo set 'HostName', so parameter
    // names are expected to match regardless of case.
    EXPECT_EQ(clone->Params().Values(u"hostname"_s), u"127.0.0.1"_s);
    EXPECT_EQ(clone->Params().Values(u"DatasnapContext"_s), u"baska/"_s);
    // DSProxyPort is never set in this test; the clone is expected to report the default 8090.
    EXPECT_EQ(clone->Params().Values(u"DSProxyPort"_s), u"8090"_s);
}

// Gives each test its own AppServer whose handler is answer; SetUp starts it on a free port and
// opens m_connection, so every test body begins with an open connection.
class ProxyCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server.start(u"127.0.0.1"_s, 0);
        m_connection = connectionTo(m_server.port());
        m_connection->Open();
    }

    // Serves four methods with known replies; any other method returns without setting a result.
    void answer(MethodCall &call)
    {
        switch (call.method().method) {
        case Method::BuyukGetir: {
            // The id 'yok' makes the server answer with a null object, which
            // NullObjectResultIsNullptr expects to arrive as nullptr.
            if (call.text(u"idsi") == u"yok") {
                call.setResultObject(nullptr);
                return;
            }
            TSonucBilgisi record;
            record.SetBILGISAYARID(call.text(u"idsi"));
            record.SetCARINO(42);
            call.setResultObject(&record);
            return;
        }
        case Method::SepetHepsiniSil: {
            const auto record = call.object<TSonucBilgisi>(u"bilgi");
            // Returns the CARINO of the received object, or -1 when the argument arrived as null,
            // so a test can tell a sent record from an absent one.
            call.setResult(qint32(record ? record->CARINO() : -1));
            return;
        }
        case Method::OncekiSiparisler: {
            // A table with an integer column and a float column but no rows, for checking that an
            // empty reader still brings its structure.
            ClientDataSet empty;
            empty.CreateDataSet(
                { { u"SIRANO"_s, FieldType::Integer }, { u"TUTAR"_s, FieldType::Float } });
            call.setResultTable(empty);
            return;
        }
        case Method::BannerResimVer:
            // The out size and the stream length come from two separate fixture fields, so a test
            // can make them disagree.
            call.setOut(u"size", qint64(m_bannerSize));
            call.setResultStream(QByteArray(m_bannerBytes, 'x'));
            return;
        default:
            return;
        }
    }

    int m_bannerSize = 0;
    int m_bannerBytes = 0;
    // Declared after m_bannerSize and m_bannerBytes, so both are initialised before the server
    // exists and answer can read them. m_connection is declared last, so it is destroyed before
    // the server.
    AppServer m_server { [this](MethodCall &call) {
        answer(call);
    } };
    std::unique_ptr<SqlConnection> m_connection;
};

// The proxy must create a method's command only on that method's first call and reuse it
// afterwards. The command holds one object result at a time, and a method never called has no
// command.
TEST_F(ProxyCalls, PreparesOneCommandPerMethodAndReleasesTheFirstObjectResultOnTheNextCall)
{
    TServerMethods1Client proxy(m_connection->DBXConnection());
    EXPECT_EQ(proxy.command(Method::BuyukGetir), nullptr);

    // first stays owned by the command; the test never deletes it and must not use it after the
    // second call.
    TSonucBilgisi *first = proxy.BuyukGetir(u"PC-1"_s);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->BILGISAYARID(), u"PC-1"_s);
    EXPECT_EQ(first->CARINO(), 42);
    const DbxCommand *command = proxy.command(Method::BuyukGetir);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->ownedObjectCount(), 1u);

    TSonucBilgisi *second = proxy.BuyukGetir(u"PC-2"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->BILGISAYARID(), u"PC-2"_s);
    EXPECT_EQ(proxy.command(Method::BuyukGetir), command) << "the command is made once per proxy";
    // A count of 1 after the second call means the command now holds only the new result.
    EXPECT_EQ(command->ownedObjectCount(), 1u)
        << "the first result was released by the second call";
    EXPECT_EQ(proxy.command(Method::SepetVer2), nullptr);
}

TEST_F(ProxyCalls, NullObjectResultIsNullptr)
{
    TServerMethods1Client proxy(m_connection->DBXConnection());
    EXPECT_EQ(proxy.BuyukGetir(u"yok"_s), nullptr);
}

// The session record is copied with Kopyala into a fresh object, and only the copy is moved into
// the call. The original sbilgi must come through unchanged, and a null argument must reach answer
// as null, where it yields -1.
TEST_F(ProxyCalls, SendsACopyOfTheSessionRecordAndAnAbsentOneAsNull)
{
    TSonucBilgisi sbilgi;
    sbilgi.SetCARINO(77);
    sbilgi.SetADI(u"bayi"_s);

    TServerMethods1Client proxy(m_connection->DBXConnection());
    auto copy = std::make_unique<TSonucBilgisi>();
    copy->Kopyala(sbilgi);
    EXPECT_EQ(proxy.SepetHepsiniSil(std::move(copy)), 77);
    EXPECT_EQ(copy, nullptr) << "the proxy takes and destroys its object arguments";
    EXPECT_EQ(sbilgi.CARINO(), 77);
    EXPECT_EQ(sbilgi.ADI(), u"bayi"_s);

    EXPECT_EQ(proxy.SepetHepsiniSil(nullptr), -1);
}

// The target starts active with a different column and one row. Copying from a reader with two
// columns and no rows must replace both the structure and the rows. The result is an active
// dataset with no records, two fields, and a Float second field.
TEST_F(ProxyCalls, EmptyReaderLeavesTheTargetDatasetEmpty)
{
    ClientDataSet target;
    target.CreateDataSet({ { u"ESKI"_s, FieldType::String } });
    target.Append();
    target.FieldByName(u"ESKI"_s)->SetAsString(u"eski satır"_s);
    target.Post();

    TServerMethods1Client proxy(m_connection->DBXConnection());
    DbxReader *reader = proxy.OncekiSiparisler(1);
    ASSERT_NE(reader, nullptr);
    target.CopyFromReader(*reader);
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.RecordCount(), 0);
    ASSERT_EQ(target.FieldCount(), 2);
    EXPECT_EQ(target.Fields(1)->DataType(), FieldType::Float);
}

TEST_F(ProxyCalls, StreamIsTakenOnlyWhenItsSizeMatchesTheOutSize)
{
    struct Case
    {
        const char *name;
        int size;
        int bytes;
        bool accepted;
    };
    // Each case pairs the out size the server reports with the number of bytes it sends.
    // readStreamResult must return data only when the two agree and the size is above zero. The
    // case names treat 1024 bytes as a block: 1024 fills one block exactly, and 2049 is one byte
    // past two.
    const Case cases[] = {
        { "size 0 reads nothing", 0, 10, false },      { "exact size", 10, 10, true },
        { "exactly one block", 1024, 1024, true },     { "more than two blocks", 2049, 2049, true },
        { "fewer bytes than the size", 10, 5, false }, { "more bytes than the size", 5, 10, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_bannerSize = c.size;
        m_bannerBytes = c.bytes;
        // A new proxy for each case, while the fixture fields change between cases; answer reads
        // them each time a call arrives.
        TServerMethods1Client proxy(m_connection->DBXConnection());
        qint64 size = -1;
        QIODevice *stream = proxy.BannerResimVer(size);
        EXPECT_EQ(size, c.size);
        const std::optional<QByteArray> data = readStreamResult(stream, size);
        EXPECT_EQ(data.has_value(), c.accepted);
        if (data) {
            EXPECT_EQ(*data, QByteArray(c.bytes, 'x'));
        }
        if (c.size == 0) {
            // With size 0 the stream position must still be 0: nothing may be read from it at all.
            EXPECT_EQ(stream->pos(), 0) << "a stream of size 0 is not read";
        }
    }
}

TEST(StreamResult, NoStreamOrAnUnreadableOneGivesNothing)
{
    // readStreamResult returns no value for a null device.
    EXPECT_FALSE(readStreamResult(nullptr, 10).has_value());
    QBuffer closed;
    closed.setData("abc");
    // A QBuffer that was never opened is still expected to be read, here giving its three bytes.
    EXPECT_EQ(readStreamResult(&closed, 3), QByteArray("abc"));
}

// Every way a server answer can be wrong ends as an ordinary error that says what was wrong.
TEST(RemoteErrors, BadAnswersBecomeOrdinaryErrorsWithAClearMessage)
{
    // Each case has CannedServer return one fixed status and body, then calls the matching proxy
    // method. The thrown Error must contain the given text and carry the given kind, BadAnswer
    // unless the case sets another.
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        Method method;
        const char *message;
        Error::Kind kind = Error::Kind::BadAnswer;
    };
    // Two column descriptions, then data columns of unequal length, two values under A and one
    // under B; the expected message names B.
    const QByteArray unevenTable
        = R"({"result":[{"table":[["A",6,0,0,0,4,0,0,false,false,0,false,false],)"
          R"(["B",6,1,0,0,4,0,0,false,false,0,false,false]],"A":[1,2],"B":[1]}]})";
    // The expected text is usually the method name. For a number out of range it is the bit width,
    // for a bad byte the offending value, and for a missing result the key 'result'. A 500 answer
    // must pass the server's own error text through.
    const Case cases[] = {
        { "not JSON", 200, "<html>hata</html>", Method::EchoString, "EchoString" },
        { "truncated JSON", 200, R"({"result":["ab)", Method::EchoString, "EchoString" },
        { "result missing", 200, R"({"sonuc":["a"]})", Method::EchoString, "result" },
        { "result too long", 200, R"({"result":["a","b"]})", Method::EchoString, "EchoString" },
        { "result too short", 200, R"({"result":[]})", Method::EchoString, "EchoString" },
        { "text of the wrong type", 200, R"({"result":[12]})", Method::EchoString, "EchoString" },
        { "int32 out of range", 200, R"({"result":[4294967296]})", Method::SepetHepsiniSil, "32" },
        { "boolean as text", 200, R"({"result":["true"]})", Method::SiparisKaydet,
          "SiparisKaydet" },
        { "stream with a non-byte", 200, R"({"result":[3,[1,2,300]]})", Method::BannerResimVer,
          "300" },
        { "table with uneven columns", 200, unevenTable, Method::OncekiSiparisler, "B" },
        { "object of another class", 200,
          R"({"result":[{"type":"baglantiu.TTusSonuclari","id":1,"fields":{}}]})",
          Method::BuyukGetir, "TSonucBilgisi" },
        { "server error", 500, R"({"error":"Stok bulunamadı"})", Method::EchoString,
          "Stok bulunamadı", Error::Kind::Refused },
        { "unknown method", 404, "", Method::EchoString, "404" },
        { "unexpected status", 302, "", Method::EchoString, "302" },
    };
    // One canned server serves every case; setReply changes its answer before each new connection
    // and proxy are made.
    CannedServer server;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(c.status, c.body);
        auto connection = connectionTo(server.port());
        connection->Open();
        TServerMethods1Client proxy(connection->DBXConnection());
        try {
            switch (c.method) {
            case Method::EchoString:
                proxy.EchoString(u"x"_s);
                break;
            case Method::SepetHepsiniSil:
                proxy.SepetHepsiniSil(nullptr);
                break;
            case Method::SiparisKaydet:
                proxy.SiparisKaydet(nullptr, 1, 1, 1, {}, 1, 1);
                break;
            case Method::BannerResimVer: {
                qint64 size = 0;
                proxy.BannerResimVer(size);
                break;
            }
            case Method::OncekiSiparisler:
                proxy.OncekiSiparisler(1);
                break;
            case Method::BuyukGetir:
                proxy.BuyukGetir(u"x"_s);
                break;
            default:
                FAIL();
            }
            // Reached only when the call returned normally, while every case expects a throw.
            ADD_FAILURE() << "no error raised";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
            EXPECT_EQ(e.kind(), c.kind);
            // The user reads the server's reason, or a fixed text: never the parser's own words.
            EXPECT_EQ(e.userMessage(),
                      c.kind == Error::Kind::Refused ? e.message() : Error::badAnswerMessage());
        }
    }
}

TEST(RemoteErrors, CutConnectionsMalformedAnswersAndTimeOutsAreOrdinaryErrors)
{
    // Every call is answered with 5000 'a' characters, so there is a body to cut or corrupt.
    AppServer server([](MethodCall &call) { call.setResult(QString(5000, u'a')); });
    server.start(u"127.0.0.1"_s, 0);
    struct Case
    {
        const char *name;
        FaultSettings faults;
        Error::Kind kind;
    };
    FaultSettings cut;
    cut.cutResponses = true;
    FaultSettings malformed;
    malformed.malformedJson = true;
    FaultSettings slow;
    slow.delayMs = 1500;
    FaultSettings failing;
    failing.failingMethods = { u"EchoString"_s };
    // With a 300 ms timeout against a 1500 ms server delay, the slow case must end as a Transport
    // error. A cut reply is also Transport, corrupted JSON is BadAnswer, and a 500 from a failing
    // method is Refused.
    const Case cases[] = { { "cut", cut, Error::Kind::Transport },
                           { "malformed", malformed, Error::Kind::BadAnswer },
                           { "time-out", slow, Error::Kind::Transport },
                           { "500", failing, Error::Kind::Refused } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.setFaults(c.faults);
        auto connection = connectionTo(server.port());
        connection->Params().SetValues(u"CommunicationTimeout"_s, u"300"_s);
        connection->Open();
        TServerMethods1Client proxy(connection->DBXConnection());
        try {
            proxy.EchoString(u"x"_s);
            ADD_FAILURE() << "no error raised";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
    }
    // Clearing the faults on the same running server must let a new connection receive the full
    // 5000-character answer.
    server.setFaults({});
    auto connection = connectionTo(server.port());
    connection->Open();
    TServerMethods1Client proxy(connection->DBXConnection());
    EXPECT_EQ(proxy.EchoString(u"x"_s).size(), 5000)
        << "the server recovers once the faults are off";
}

// While the server refuses connections, Open throws. After the faults are cleared, the same
// connection object must open and carry a call, so a failed Open must leave it usable.
TEST(RemoteErrors, RefusedConnectionsFailToOpenUntilTheServerListensAgain)
{
    AppServer server([](MethodCall &call) { call.setResult(u"tamam"_s); });
    server.start(u"127.0.0.1"_s, 0);
    FaultSettings refuse;
    refuse.refuseConnections = true;
    server.setFaults(refuse);
    auto connection = connectionTo(server.port());
    EXPECT_THROW(connection->Open(), Error);
    server.setFaults({});
    connection->Open();
    TServerMethods1Client proxy(connection->DBXConnection());
    EXPECT_EQ(proxy.EchoString(u"x"_s), u"tamam"_s);
}

// A refusal is shown as the server wrote it, within reason; the technical kinds read as fixed
// texts, and their detail goes to the log, one line per failure.
TEST(RemoteErrors, WhatTheUserReadsAndWhatTheLogKeeps)
{
    struct Case
    {
        const char *name;
        Error error;
        QString shown;
    };
    // A refusal must be trimmed and stripped of control and bidirectional-override characters
    // while keeping its newline. One longer than 500 characters is cut to 499 plus an ellipsis. A
    // blank refusal and a transport failure both read as connectionMessage and a BadAnswer reads
    // as badAnswerMessage. An Error made without a kind shows its own text.
    const Case cases[] = {
        { "refusal as written", Error(u"Stok bulunamadı"_s, Error::Kind::Refused),
          u"Stok bulunamadı"_s },
        { "refusal without control characters",
          Error(u"  Arama\u202E metni\u0007 çok uzun\n(en çok 100) "_s, Error::Kind::Refused),
          u"Arama metni çok uzun\n(en çok 100)"_s },
        { "refusal of 5,000 characters", Error(QString(5000, u'a'), Error::Kind::Refused),
          QString(499, u'a') + u'…' },
        { "empty refusal", Error(u" "_s, Error::Kind::Refused), Error::connectionMessage() },
        { "transport",
          Error(u"Sunucuyla iletişim kesildi: transfer closed"_s, Error::Kind::Transport),
          Error::connectionMessage() },
        { "bad answer", Error(u"A string is opened, but never closed."_s, Error::Kind::BadAnswer),
          Error::badAnswerMessage() },
        { "the program's own", Error(u"Dosya yazılamadı"_s), u"Dosya yazılamadı"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.userMessage(), c.shown);
    }

    QTemporaryDir folder;
    // The folder 'alt' does not exist in the new temporary directory, so opening the log
    // afterwards succeeds only if the logging creates it.
    const QString log = folder.filePath(u"alt/hata.log"_s);
    ErrorLog::setFile(log);
    ErrorLog::record(Error(u"Sunucuyla iletişim kesildi: transfer closed\nwith 242 bytes"_s,
                           Error::Kind::Transport),
                     u"SepetVer2"_s);
    // After setFile with an empty path, record writes nowhere, so the file must hold only the
    // first entry.
    ErrorLog::setFile({});
    ErrorLog::record(u"not written anywhere"_s);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2); // one line and the final newline
    // The newline inside the message must become a space, keeping one failure on one line, which
    // also carries a kind tag and the method name passed to record.
    EXPECT_TRUE(lines.front().endsWith(
        "[iletişim] SepetVer2: Sunucuyla iletişim kesildi: transfer closed with 242 bytes"))
        << lines.front().toStdString();

    // The log is the user's alone, also one an earlier version left readable by others.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(log) & (ownerOnly | others), ownerOnly);
    // Widening the file to group and other read before recording again checks that the next
    // setFile and record narrow it back to owner read and write.
    ASSERT_TRUE(QFile::setPermissions(log, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    ErrorLog::setFile(log);
    ErrorLog::record(u"again"_s);
    ErrorLog::setFile({});
    EXPECT_EQ(QFile::permissions(log) & (ownerOnly | others), ownerOnly);
}

// A call rides a connection an earlier call opened; the server carries it out, but the connection
// closes before any byte of its answer comes. A call that changes something is then a lost
// answer, never sent again on a new connection; a call that only reads is sent again and answered.
TEST(RemoteErrors, ACallThatChangesSomethingCrossesTheWireOnceWhenItsAnswerIsLost)
{
    std::mutex mutex;
    QHash<QString, int> carriedOut;
    // The handler counts each executed method while the test thread reads the counts through
    // carried, so both sides take the same mutex.
    AppServer server([&](MethodCall &call) {
        std::lock_guard lock(mutex);
        ++carriedOut[call.methodName()];
    });
    const auto carried = [&](const QString &method) {
        std::lock_guard lock(mutex);
        return carriedOut.value(method);
    };
    server.start(u"127.0.0.1"_s, 0);
    // The relay sits between the connection and the server, counting calls per method; loseAnswer
    // makes it drop one method's answer after the server has run it.
    WireRelay relay(server.port());
    auto connection = connectionTo(relay.port());
    connection->Open();
    TServerMethods1Client proxy(connection->DBXConnection());
    proxy.KayanYaziGetir(); // opens the keep-alive connection the next call reuses

    struct Case
    {
        const char *method;
        std::function<void()> call;
        int onTheWire;
    };
    // onTheWire is how often each call should reach the relay and the server. The three changing
    // methods are sent once and must fail with a Transport error. KayanYaziGetir only reads, so it
    // is sent twice and must return normally.
    const Case cases[] = {
        { "SiparisKaydet", [&] { proxy.SiparisKaydet(nullptr, 7, 1, 1, u"not"_s, 3, 2); }, 1 },
        { "SepetSecimGuncelle", [&] { proxy.SepetSecimGuncelle(5, 1); }, 1 },
        { "MailGonserCariNormal",
          [&] {
              proxy.MailGonserCariNormal(u"id"_s, u"Başlık"_s, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                         {}, {}, {}, {}, {}, u"Konu"_s);
          },
          1 },
        { "KayanYaziGetir", [&] { proxy.KayanYaziGetir(); }, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        const QString method = QString::fromLatin1(c.method);
        const int before = relay.calls(method);
        const int carriedBefore = carried(method);
        // Arms the relay for this method only; the counts are compared as differences because the
        // warm-up call and earlier cases have already moved them.
        relay.loseAnswer(method);
        if (c.onTheWire == 1) {
            try {
                c.call();
                ADD_FAILURE() << "a lost answer was taken for an answer";
            } catch (const Error &e) {
                EXPECT_EQ(e.kind(), Error::Kind::Transport) << e.message().toStdString();
            }
        } else {
            EXPECT_NO_THROW(c.call());
        }
        EXPECT_EQ(relay.calls(method) - before, c.onTheWire);
        EXPECT_EQ(carried(method) - carriedBefore, c.onTheWire);
        // The connection is usable for the next call.
        EXPECT_NO_THROW(proxy.KayanYaziGetir());
    }
}
