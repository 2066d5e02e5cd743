/*
 * Builds a demo database, serves it on a loopback port the system picks, and drives each catalogue
 * method through a client connection whose transport records the last request and answer. After
 * each call the recorded bytes become request and answer seeds. A successful call's result becomes
 * a seed for the decoder of its kind: tables, objects, streams or hexadecimal pictures. GET paths
 * for four methods and two remember-me files are then added. Each seed begins with the selector
 * bytes its target reads, so byte m points back at catalogue entry m.
 */
#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "platform/core/error.h"
#include "platform/core/jsonmarshal.h"
#include "platform/core/tablecodec.h"
#include "platform/remote/curltransport.h"
#include "platform/remote/dbxcommand.h"
#include "platform/remote/sqlconnection.h"
#include "server/baglantiu.h"
#include "server/methodcatalogue.h"
#include "server/proxim.h"
#include "server/transferclasses.h"
#include "signin/ayardosyasi.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

// Writes seed inputs for every fuzz target from real requests and answers of the stand-in
// server: a small demo database, the server on a free loopback port, every method of the catalogue
// called once through the client's own command layer with plausible arguments. Each target gets
// a folder of raw seeds under the output folder, in its own input format (fuzz/*_fuzz.cpp);
// scripts/fuzz --import minimises them into fuzz/corpus/.

namespace {

// The last request body sent and the reply it got; each post overwrites it.
struct Exchange
{
    QByteArray request;
    TransportReply reply;
};

// The real transport, keeping a copy of the last request body and answer.
class RecordingTransport final : public Transport
{
public:
    explicit RecordingTransport(Exchange *last)
        : m_last(last)
    {
    }

    void open(const TransportSettings &settings) override { m_wire.open(settings); }
    void close() override { m_wire.close(); }
    bool isOpen() const override { return m_wire.isOpen(); }
    TransportReply post(const QByteArray &path, const QByteArray &body,
                        const QList<QPair<QByteArray, QByteArray>> &headers, Resend resend) override
    {
        // Posts over the real wire first and records afterwards, so the caller gets the same reply
        // it would get without recording.
        TransportReply reply = m_wire.post(path, body, headers, resend);
        *m_last = { body, reply };
        return reply;
    }

private:
    CurlTransport m_wire;
    // Not owned: it points at the Exchange in main, which is declared before the connection and so
    // outlives every transport the connection makes.
    Exchange *m_last;
};

// Writes each seed to ROOT/target/name, creating the target folder on demand, and counts the
// seeds; a failed open or a short write throws Error, which ends main with exit code 1.
class Seeds
{
public:
    explicit Seeds(const QString &root)
        : m_root(root)
    {
    }

    void write(const QString &target, const QString &name, const QByteArray &bytes)
    {
        const QString folder = m_root + u'/' + target;
        QDir().mkpath(folder);
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw Error(u"%1 yazılamadı"_s.arg(file.fileName()));
        ++m_count;
    }
    int count() const { return m_count; }

private:
    QString m_root;
    int m_count = 0;
};

// Copies a UTF-16 view into a QString; catalogue and parameter names come as u16string_view.
QString str(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

// Selector bytes: only the low eight bits of value survive, and the fuzz targets read them back
// modulo their own counts.
QByteArray oneByte(std::size_t value)
{
    return QByteArray(1, char(value));
}

// Known parameter names get fixed values, among them the dealer id the login below uses; any other
// text parameter gets "deneme". The "Value" text mixes a Turkish letter and an emoji, a character
// outside the BMP, so seeds carry multibyte UTF-8 and UTF-16 surrogate pairs.
QString textArgument(const QString &name)
{
    static const QMap<QString, QString> known {
        { u"kod"_s, u"FREN"_s },       { u"barkod"_s, u"FREN"_s },
        { u"stokadi"_s, u"FREN"_s },   { u"idsi"_s, u"DEMO-BAYI-1"_s },
        { u"sifre"_s, u"DEMO1234"_s }, { u"kullaniciadi"_s, u"BAYI1"_s },
        { u"Value"_s, u"şey 😀"_s },
    };
    return known.value(name, u"deneme"_s);
}

double numberArgument(const QString &name)
{
    // Day numbers: 2025-06-01 and 2025-11-28.
    if (name == u"tarih1")
        return 45809;
    // Any double parameter other than the two dates gets 1.
    if (name == u"tarih2")
        return 45989;
    return 1;
}

// Recursively trims a JSON value. Strings are cut to 256 characters. An array stops at the first
// number met once it holds 256 items, so an array of byte values ends at 256 while an array of
// strings or objects keeps every item. Objects keep all their keys, each with a trimmed value.
QJsonValue shortened(const QJsonValue &value)
{
    if (value.isString() && value.toString().size() > 256)
        return value.toString().left(256);
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray()) {
            if (array.size() == 256 && item.isDouble())
                break; // a stream or a blob: its first bytes are enough
            array.append(shortened(item));
        }
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = shortened(it.value());
        return object;
    }
    return value;
}

// Pictures make answers of hundreds of KB whose bulk adds nothing to a seed: a JSON text over
// 16 KB keeps its shape with texts and byte arrays cut to 256 elements.
QByteArray small(const QByteArray &json)
{
    // Small answers stay byte for byte.
    if (json.size() <= 16 * 1024)
        return json;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that does not parse, or is not an object, cannot be reshaped, so it is cut raw at 16
    // KB, possibly in the middle of a token.
    if (!document.isObject())
        return json.left(16 * 1024);
    // Compact output, so a trimmed answer also drops its whitespace.
    return QJsonDocument(shortened(document.object()).toObject()).toJson(QJsonDocument::Compact);
}

// Index of the transfer class with that name, or classes.size() when none matches; classes.size()
// is the choice that makes the jsonmarshal target read the object by its "type".
std::size_t classIndex(std::u16string_view className)
{
    const auto &classes = transferClasses().classes();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i]->className == str(className))
            return i;
    }
    return classes.size();
}

} // namespace

int main(int argc, char **argv)
{
    // Exit code 2 for wrong usage, 1 for an Error, 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvani-fuzz-corpus OUTPUT-FOLDER\n");
        return 2;
    }
    try {
        Seeds seeds(QString::fromLocal8Bit(argv[1]));
        // Holds only the database, which is removed with its folder when main returns.
        QTemporaryDir dir;
        const QString database = dir.filePath(u"demo.db"_s);
        DemoData::Options options;
        // Sixty stocks and five customers keep the database and every answer small.
        options.stockCount = 60;
        options.customerCount = 5;
        DemoData::createDemoDatabase(database, options, false);
        // The lowest stock number that has a picture, so that calls taking stokno return picture
        // data and the hexcoz seeds get written; it stays 1 when the query gives no row.
        int pictured = 1;
        {
            Storage::Database db(database);
            Storage::Statement q
                = db.prepare(u"SELECT min(STOKNO) FROM STOKLAR WHERE RESIMNO IS NOT NULL");
            if (q.step())
                pictured = q.columnInt(0);
        }

        ServerMethods methods(database);
        AppServer server(methods.dispatcher());
        // Port 0 lets the system pick a free port; server.port() reads it back for the connection.
        server.start(u"127.0.0.1"_s, 0);

        Exchange last;
        SqlConnection connection;
        connection.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        connection.Params().SetValues(u"Port"_s, QString::number(server.port()));
        // Every transport the connection makes records into the same Exchange, so after each
        // command `last` holds that command's wire traffic.
        connection.setTransportFactory(
            [&last] { return std::make_unique<RecordingTransport>(&last); });
        connection.Open();
        TServerMethods1Client proxy(connection.DBXConnection(), false);
        // The session record is marshalled once and used twice: as a jsonmarshal seed and as the
        // argument of every TSonucBilgisi parameter below.
        const TSonucBilgisi *login = proxy.BuyukGetir(u"DEMO-BAYI-1"_s);
        if (!login)
            throw Error(u"DEMO-BAYI-1 oturum kaydı gelmedi"_s);
        const QByteArray session = marshal(*login);
        // A first byte of classes.size() makes the jsonmarshal target read the object by the class
        // its "type" names.
        seeds.write(u"jsonmarshal"_s, u"istek-TSonucBilgisi"_s,
                    oneByte(transferClasses().classes().size()) + session);

        const std::span<const MethodInfo> catalogue = methodCatalogue();
        for (std::size_t m = 0; m < catalogue.size(); ++m) {
            const MethodInfo &method = catalogue[m];
            const QString name = str(method.name);
            // A fresh command for each method; the result, when there is one, is read from its
            // last parameter.
            std::unique_ptr<DbxCommand> command = connection.DBXConnection()->CreateCommand();
            command->Prepare(method);
            for (std::size_t i = 0; i < method.params.size(); ++i) {
                const ParamInfo &p = method.params[i];
                // Only inputs get values; outputs and the result come back from the server.
                if (p.direction != ParamDirection::In)
                    continue;
                DbxValue &value = command->Parameters(int(i)).Value();
                const QString param = str(p.name);
                switch (p.type) {
                case ParamType::Text:
                    value.SetWideString(textArgument(param));
                    break;
                case ParamType::Int32:
                    // stokno gets the pictured stock; every other 32-bit parameter gets 1.
                    value.SetInt32(param == u"stokno" ? pictured : 1);
                    break;
                case ParamType::Int64:
                    value.SetInt64(1);
                    break;
                case ParamType::Double:
                    value.SetDouble(numberArgument(param));
                    break;
                case ParamType::Boolean:
                    value.SetBoolean(true);
                    break;
                case ParamType::Object:
                    // Object parameters of any other class stay unset.
                    if (p.className == u"TSonucBilgisi")
                        value.SetJSONValue(session);
                    break;
                case ParamType::Callback:
                    break;
                }
            }
            bool ok = true;
            try {
                // A refused call still sent a request and got an answer, so its request and answer
                // seeds are written before the failure skips the result.
                command->ExecuteUpdate();
            } catch (const Error &e) {
                ok = false;
                std::printf("%s: %s\n", qPrintable(name), qPrintable(e.message()));
            }
            // A second byte of 1 means POST in the serverrequest target: the recorded body
            // follows.
            seeds.write(u"serverrequest"_s, name, oneByte(m) + oneByte(1) + last.request);
            // In the dbxanswer target the low three bits pick the status: 4 gives 500 and 0 gives
            // 200. Bit 3 is clear, so no spare room is added. Any other status is recorded as 200.
            const int statusByte = last.reply.status == 500 ? 4 : 0;
            seeds.write(u"dbxanswer"_s, name,
                        oneByte(m) + oneByte(statusByte) + small(last.reply.body));
            if (!ok)
                continue;

            // The result sits in the last parameter; a method without one leaves nothing to read.
            DbxValue *result = method.result == ResultKind::None
                ? nullptr
                : &command->Parameters(command->ParameterCount() - 1).Value();
            // An Int64 output declares a stream's size. It stays -1 when the method has none, and
            // then the stream's own length is used.
            qint64 size = -1;
            for (std::size_t i = 0; i < method.params.size(); ++i) {
                if (method.params[i].direction == ParamDirection::Out
                    && method.params[i].type == ParamType::Int64)
                    size = command->Parameters(int(i)).Value().GetInt64();
            }
            switch (method.result) {
            case ResultKind::Table:
                seeds.write(u"tablecodec"_s, name,
                            small(encodeTable(result->GetDBXReader()->rows())));
                break;
            case ResultKind::DataPacket:
                seeds.write(u"tablecodec"_s, name,
                            small(encodeTable(*result->TakeDataPacket().data)));
                break;
            case ResultKind::Object:
                if (!result->IsNull())
                    seeds.write(u"jsonmarshal"_s, name,
                                oneByte(classIndex(method.resultClass))
                                    + small(result->GetJSONValue()));
                break;
            case ResultKind::Stream: {
                QByteArray bytes = result->GetStream()->readAll();
                // A stream over 1 KB is cut, and its declared size is set to match so the seed
                // stays consistent: 5000 bytes declared as 5000 become 1024 bytes declared as
                // 1024.
                if (bytes.size() > 1024) {
                    bytes.truncate(1024);
                    size = bytes.size();
                }
                // The declared size as eight little-endian bytes: byte b holds bits 8b to 8b+7.
                QByteArray declared(8, '\0');
                for (int b = 0; b < 8; ++b)
                    declared[b] = char(quint64(size < 0 ? bytes.size() : size) >> (8 * b));
                seeds.write(u"streamresult"_s, name, declared + oneByte(0) + bytes);
                // The two stream seeds differ only in the byte after the size.
                seeds.write(u"streamresult"_s, name + u"-parcali"_s,
                            declared + oneByte(130) + bytes);
                break;
            }
            case ResultKind::Text: {
                // Pictures come as hexadecimal text; the first part of one is enough of a seed.
                const QString text = result->GetWideString();
                // Only picture methods with non-empty text are used; 2048 characters are 1024
                // bytes of picture.
                if (name.contains(u"Resim"_s) && !text.isEmpty())
                    seeds.write(u"hexcoz"_s, name, text.left(2048).toUtf8());
                break;
            }
            default:
                break;
            }
        }

        // GET requests, which the server also takes: the arguments in the path, as the handler
        // gets it after the percent-decoding.
        for (const QString &path :
             { u"/şey 😀/"_s, u"/FREN/1/0"_s, u"/1"_s, u"/null/"_s, u"/1/45809/45989"_s }) {
            // Four methods on five paths give twenty seeds. The enum's value serves as the
            // catalogue index, a second byte of 0 means GET, and seeds.count() in the name keeps
            // each file distinct, since every method recurs on each path.
            for (const Method method : { Method::EchoString, Method::StokAra, Method::SepetVer,
                                         Method::CariEkstreVer2 }) {
                const std::size_t m = std::size_t(method);
                seeds.write(u"serverrequest"_s,
                            u"get-%1-%2"_s.arg(str(catalogue[m].name)).arg(seeds.count()),
                            oneByte(m) + oneByte(0) + path.toUtf8());
            }
        }

        // The remember-me files go straight through the writer, in the format the ayardosyasi
        // target reads, and not through Seeds.
        HatirlaAyari ayar { u"BAYI1"_s, u"DEMO1234"_s, true };
        const QString ayarlar = QString::fromLocal8Bit(argv[1]) + u"/ayardosyasi"_s;
        QDir().mkpath(ayarlar);
        AyarDosyasiYaz(ayarlar + u"/hatirla"_s, ayar);
        // Values with outer spaces and inner quotes, unlike the plain first file.
        ayar = { u" Bayi Bir "_s, u"\"tırnaklı\""_s, false };
        AyarDosyasiYaz(ayarlar + u"/bosluklu"_s, ayar);

        // Plus 2 for the remember-me files that Seeds did not count.
        std::printf("%d seeds written under %s\n", seeds.count() + 2, argv[1]);
    } catch (const Error &e) {
        std::fprintf(stderr, "korvani-fuzz-corpus: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
