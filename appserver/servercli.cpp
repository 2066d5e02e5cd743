/*
 * Implements the program's command line. parseServerArguments reads the options into ServerOptions
 * and picks one command, and runServerProgram carries it out. Apart from help, every command first
 * goes through prepareDatabase, which creates a demo database when the file is missing. The
 * administration commands (register a computer, list users, set the expected program version) open
 * the store, do one action and return. Serving first tunes the allocator, then builds
 * ServerMethods over the file and wires its dispatcher and web handler into AppServer along with
 * the fault, control-path and TLS settings, and finally blocks in wait. An Error gives exit code 2
 * for bad arguments and 1 otherwise.
 */
#include "appserver/servercli.h"

#include "appserver/demodata/demodata.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "platform/core/error.h"
#include "server/methodcatalogue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The upper bound for --kayit, counted in QChar units after trimming.
constexpr qsizetype MaxComputerId = 200;

// Options that take a value, given either as --name=value or as the next argument.
const QStringList valueOptions
    = { u"adres"_s, u"port"_s,    u"veritabani"_s, u"stoklar"_s,   u"kayit"_s,  u"kullanici"_s,
        u"surum"_s, u"gecikme"_s, u"hata"_s,       u"sertifika"_s, u"anahtar"_s };
// Options that take no value; --name=value is refused for these.
const QStringList flagOptions
    = { u"kullanicilar"_s, u"kes"_s, u"bozuk-json"_s, u"deneme-denetimi"_s, u"yardim"_s };
// Options that only matter to a running server.
const QStringList serveOptions
    = { u"adres"_s,     u"port"_s,    u"gecikme"_s,        u"kes"_s, u"bozuk-json"_s, u"hata"_s,
        u"sertifika"_s, u"anahtar"_s, u"deneme-denetimi"_s };

// Surrounding spaces are accepted. The inclusive range is checked on the 64-bit value before
// narrowing, so "99999" for --port throws instead of wrapping. Every call here passes bounds
// inside int's range, so narrowing keeps the value.
int integerValue(const QString &option, const QString &value, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    if (!ok || number < low || number > high)
        throw Error(
            u"--%1 %2 ile %3 arasında bir tam sayı olmalı: %4"_s.arg(option).arg(low).arg(high).arg(
                value));
    return int(number);
}

// Turns MUSTERITIPI values into names for the user list; an unlisted kind prints as its number.
QString kindName(int kind)
{
    switch (kind) {
    case 0:
        return u"bayi"_s;
    case 1:
        return u"temsilci"_s;
    case 2:
        return u"temsilci (fiyat)"_s;
    case 3:
        return u"bayi (kısıtlı)"_s;
    case 4:
        return u"bayi (kampanyasız)"_s;
    default:
        return QString::number(kind);
    }
}

} // namespace

// Works in two passes. The loop checks each argument's form and value and records its name in
// seen, and the checks after the loop look only at seen, so the order of options does not matter.
// A repeated value option overwrites the earlier value, except --hata, which adds to the set.
ServerOptions parseServerArguments(const QStringList &arguments)
{
    ServerOptions options;
    QStringList seen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Help is only noted here. Parsing goes on, so an invalid argument after -h still throws.
        if (argument == u"-h" || argument == u"--help") {
            seen += u"yardim"_s;
            continue;
        }
        // Refuses a bare "--" and anything not starting with "--", which includes positional
        // arguments and single-dash options other than -h.
        if (!argument.startsWith(u"--") || argument.size() == 2)
            throw Error(u"Beklenmeyen argüman: %1"_s.arg(argument));
        QString name = argument.mid(2);
        QString value;
        bool hasValue = false;
        // Splits at the first '=', so "--hata=a=b" keeps "a=b" as the value. An empty value after
        // '=' still counts as given.
        if (const qsizetype equals = name.indexOf(u'='); equals >= 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
            hasValue = true;
        }
        if (flagOptions.contains(name)) {
            if (hasValue)
                throw Error(u"--%1 bir değer almaz"_s.arg(name));
        } else if (valueOptions.contains(name)) {
            if (!hasValue) {
                // The next argument is taken as the value even when it starts with "--": "--adres
                // --port" sets the address to "--port".
                if (i + 1 >= arguments.size())
                    throw Error(u"--%1 için bir değer gerekli"_s.arg(name));
                value = arguments.at(++i);
            }
        } else {
            throw Error(u"Bilinmeyen seçenek: --%1"_s.arg(name));
        }
        seen += name;

        if (name == u"adres") {
            if (value.trimmed().isEmpty())
                throw Error(u"--adres boş olamaz"_s);
            options.address = value.trimmed();
        } else if (name == u"port") {
            options.port = integerValue(name, value, 0, 65535);
        } else if (name == u"veritabani") {
            if (value.trimmed().isEmpty())
                throw Error(u"--veritabani ile bir dosya adı verilmeli"_s);
            // Stored untrimmed; only the emptiness check ignores the spaces.
            options.databasePath = value;
        } else if (name == u"stoklar") {
            options.stockCount = integerValue(name, value, 1, DemoData::MaxStockCount);
        } else if (name == u"kayit") {
            const QString id = value.trimmed();
            if (id.isEmpty() || id.size() > MaxComputerId)
                throw Error(
                    u"--kayit ile 1 ile %1 karakter arası bir bilgisayar kimliği verilmeli"_s.arg(
                        MaxComputerId));
            // Control characters such as tab or newline are refused, while spaces inside the id
            // are kept.
            for (const QChar c : id) {
                if (c.category() == QChar::Other_Control)
                    throw Error(u"Bilgisayar kimliğinde denetim karakteri olamaz"_s);
            }
            options.computerId = id;
        } else if (name == u"kullanici") {
            if (value.trimmed().isEmpty())
                throw Error(u"--kullanici ile bir kullanıcı adı verilmeli"_s);
            options.userName = value.trimmed();
        } else if (name == u"surum") {
            options.programVersion
                = integerValue(name, value, 1, std::numeric_limits<qint32>::max());
        } else if (name == u"gecikme") {
            options.faults.delayMs = integerValue(name, value, 0, AppServer::MaxDelayMs);
        } else if (name == u"hata") {
            // The value is comma-separated. Empty items are skipped, and each name is trimmed and
            // looked up in the method catalogue. "--hata ," yields no names and fails the check
            // below.
            for (const QString &method : value.split(u',', Qt::SkipEmptyParts)) {
                const QString trimmed = method.trimmed();
                if (!findMethod(trimmed))
                    throw Error(u"--hata: %1 diye bir yöntem yok"_s.arg(trimmed));
                options.faults.failingMethods.insert(trimmed);
            }
            // Checks the set built up so far, so an empty --hata after an earlier valid one
            // passes.
            if (options.faults.failingMethods.isEmpty())
                throw Error(u"--hata ile en az bir yöntem adı verilmeli"_s);
        } else if (name == u"sertifika" || name == u"anahtar") {
            if (value.trimmed().isEmpty())
                throw Error(u"--%1 ile bir dosya adı verilmeli"_s.arg(name));
            (name == u"sertifika" ? options.tls.certificateFile : options.tls.keyFile) = value;
        } else if (name == u"kes") {
            options.faults.cutResponses = true;
        } else if (name == u"bozuk-json") {
            options.faults.malformedJson = true;
        } else if (name == u"deneme-denetimi") {
            options.controlPath = true;
        }
    }

    // Help wins over every later check, so "--yardim --kes --surum 3" still just prints the usage.
    if (seen.contains(u"yardim"_s)) {
        options.command = ServerOptions::Command::Help;
        return options;
    }
    if (seen.contains(u"sertifika"_s) != seen.contains(u"anahtar"_s))
        throw Error(u"--sertifika ile --anahtar birlikte verilmeli"_s);
    if (seen.contains(u"kayit"_s) != seen.contains(u"kullanici"_s))
        throw Error(u"--kayit ile --kullanici birlikte verilmeli"_s);
    // Register, ListUsers and SetVersion exclude each other. With none of them given, the command
    // stays Serve.
    const int commands = int(seen.contains(u"kayit"_s)) + int(seen.contains(u"kullanicilar"_s))
        + int(seen.contains(u"surum"_s));
    if (commands > 1)
        throw Error(u"--kayit, --kullanicilar ve --surum birlikte kullanılamaz"_s);
    if (seen.contains(u"kayit"_s))
        options.command = ServerOptions::Command::Register;
    else if (seen.contains(u"kullanicilar"_s))
        options.command = ServerOptions::Command::ListUsers;
    else if (seen.contains(u"surum"_s))
        options.command = ServerOptions::Command::SetVersion;
    // A server-only option given with an administration command is an error rather than being
    // silently ignored.
    if (options.command != ServerOptions::Command::Serve) {
        for (const QString &name : serveOptions) {
            if (seen.contains(name))
                throw Error(u"--%1 yalnız sunucuyu başlatırken kullanılır, yönetim komutlarıyla "
                            u"değil"_s.arg(name));
        }
    }
    return options;
}

QString serverUsage()
{
    return uR"(Kullanım: korvani-sunucu [seçenekler]

Korvani B2B istemcisinin uygulama sunucusunun yerine geçen sunucu. Seçenek verilmezse
örnek veritabanıyla 127.0.0.1:9090 adresinde çalışır.

Sunucu:
  --adres ADRES          Dinlenecek adres (varsayılan 127.0.0.1).
  --port KAPI            Dinlenecek kapı, 0 boş bir kapı (varsayılan 9090).
  --veritabani DOSYA     Veritabanı dosyası. Dosya yoksa örnek veritabanı olarak oluşturulur.
                         Verilmezse: %1
  --stoklar SAYI         Oluşturulacak örnek veritabanının stok sayısı (varsayılan 20000).
  --sertifika DOSYA --anahtar DOSYA
                         https ile çalışır: sunucu sertifikası (PEM, ara sertifikalar
                         arkasında) ve özel anahtarı (PEM). Verilmezse düz http.

Yönetim (işi bitince çıkar):
  --kayit KIMLIK --kullanici AD
                         Bilgisayar kimliğini kullanıcıya kaydeder.
  --kullanicilar         Kullanıcıları türü, durumu, carisi ve bilgisayarlarıyla listeler.
  --surum SAYI           İstemcinin olması gereken program sürümü.

Hata denemeleri:
  --gecikme MS           Her yanıtı bu kadar milisaniye geciktirir (en çok 120000).
  --kes                  Yanıtları yarıda keser.
  --bozuk-json           Geçersiz JSON yanıtlar.
  --hata YONTEM[,YONTEM] Bu yöntemler hata döndürür.
  --deneme-denetimi      Bu bilgisayardan POST /kontrol ile hata denemelerini çalışırken
                         açıp kapatmaya izin verir (yalnız testler için; verilmezse
                         /kontrol yoktur).

  -h, --help, --yardim   Bu yardımı gösterir.
)"_s.arg(QDir::toNativeSeparators(defaultDatabasePath()));
}

// The folder is not created here; prepareDatabase makes it when the file is missing.
QString defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + u"/korvani-sunucu/demo.db"_s;
}

// Only existence is checked. An existing file of any content is passed on unchanged and judged
// later, when it is opened.
QString prepareDatabase(const ServerOptions &options, QTextStream &out)
{
    const QString path
        = options.databasePath.isEmpty() ? defaultDatabasePath() : options.databasePath;
    if (!QFileInfo::exists(path)) {
        const QString folder = QFileInfo(path).absolutePath();
        // mkpath also returns true when the folder already exists, so only a real failure throws.
        if (!QDir().mkpath(folder))
            throw Error(u"%1 klasörü oluşturulamadı"_s.arg(folder));
        DemoData::Options demo;
        demo.stockCount = options.stockCount;
        out << u"%1 yok; %2 stoklu örnek veritabanı oluşturuluyor..."_s.arg(path).arg(
            options.stockCount)
            << Qt::endl;
        DemoData::createDemoDatabase(path, demo, false);
    }
    return path;
}

void registerComputer(Storage::Database &db, const QString &computerId, const QString &userName)
{
    const QString id = computerId.trimmed();
    if (id.isEmpty())
        throw Error(u"Bilgisayar kimliği boş olamaz"_s);
    // The user lookup and the upsert run in one immediate transaction, so no other connection can
    // write between the two.
    Storage::Transaction transaction(db);
    Storage::Statement user = db.prepare(u"SELECT SIRANO FROM KULLANICILAR WHERE ADI = ?");
    user.bind(1, userName);
    if (!user.step())
        throw Error(u"%1 adlı kullanıcı yok (kullanıcılar için --kullanicilar)"_s.arg(userName));
    // ON CONFLICT on BILGISAYARID moves an id already registered to another user onto this one and
    // refreshes its date and description, instead of failing on the duplicate.
    Storage::Statement insert = db.prepare(
        u"INSERT INTO BILGISAYARLAR (BILGISAYARID, SIRANO, KAYITTARIHI, ACIKLAMA) "
        u"VALUES (?1, ?2, ?3, 'komut satırından') ON CONFLICT (BILGISAYARID) DO UPDATE SET "
        u"SIRANO = excluded.SIRANO, KAYITTARIHI = excluded.KAYITTARIHI, "
        u"ACIKLAMA = excluded.ACIKLAMA");
    insert.bind(1, id).bind(2, user.columnInt(0));
    insert.bind(3, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)).execute();
    transaction.commit();
}

QString userList(const Storage::Database &db)
{
    // The correlated subquery gives each user's computer ids sorted and comma-joined, or NULL when
    // there are none. The LEFT JOINs keep users who have no matching account or representative.
    Storage::Statement query = db.prepare(
        u"SELECT K.SIRANO, K.ADI, K.MUSTERITIPI, K.AKTIF, C.CARIKOD, C.CARIADI, T.ADI, "
        u"(SELECT group_concat(BILGISAYARID, ', ') FROM "
        u"(SELECT BILGISAYARID FROM BILGISAYARLAR B WHERE B.SIRANO = K.SIRANO "
        u"ORDER BY BILGISAYARID)) "
        u"FROM KULLANICILAR K LEFT JOIN CARILER C ON C.CARINO = K.CARINO "
        u"LEFT JOIN TEMSILCILER T ON T.SATICINO = K.SATICINO ORDER BY K.SIRANO");
    QStringList rows = { u"No    Kullanıcı     Tür                 Aktif  Cari / temsilci"
                         u"                            Bilgisayarlar"_s };
    while (query.step()) {
        // When CARIKOD is NULL, meaning no account matched, the representative's name is shown
        // instead.
        const QString owner = query.isNull(4)
            ? QString(u"temsilci: "_s + query.columnText(6))
            : QString(query.columnText(4) + u' ' + query.columnText(5));
        // Builds fixed-width columns that line up under the header. Owner text is cut at 42
        // characters and padded to 43, so a long name cannot push the computer list out of line.
        rows += QString::number(query.columnInt(0)).leftJustified(6)
            + query.columnText(1).leftJustified(14) + kindName(query.columnInt(2)).leftJustified(20)
            + (query.columnInt(3) == 1 ? u"evet"_s : u"hayır"_s).leftJustified(7)
            + owner.left(42).leftJustified(43) + (query.isNull(7) ? u"-"_s : query.columnText(7));
    }
    return rows.join(u'\n') + u'\n';
}

void setProgramVersion(Storage::Database &db, int version)
{
    // Repeats the parser's lower bound for callers that did not go through it.
    if (version < 1)
        throw Error(u"Program sürümü 1 ya da daha büyük olmalı: %1"_s.arg(version));
    Storage::Transaction transaction(db);
    Storage::Statement update
        = db.prepare(u"INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?) "
                     u"ON CONFLICT (ANAHTAR) DO UPDATE SET DEGER = excluded.DEGER");
    // Upserts one AYARLAR row keyed by SettingProgramVersion, with the number stored as text.
    update.bind(1, Storage::SettingProgramVersion).bind(2, QString::number(version)).execute();
    transaction.commit();
}

// Must run before the server starts allocating. Without glibc it does nothing.
void keepLargeBuffersOutOfArenas()
{
#ifdef __GLIBC__
    // Setting the threshold also stops glibc from raising it after each large free, which is what
    // let the megabyte buffers settle in the arenas.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// Argument errors print the usage after the message; errors after parsing print the message only.
int runServerProgram(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    ServerOptions options;
    try {
        options = parseServerArguments(arguments);
    } catch (const Error &e) {
        err << u"Hata: "_s << e.message() << u"\n\n"_s << serverUsage() << Qt::flush;
        return 2;
    }
    if (options.command == ServerOptions::Command::Help) {
        out << serverUsage() << Qt::flush;
        return 0;
    }
    try {
        const QString path = prepareDatabase(options, out);
        if (options.command != ServerOptions::Command::Serve) {
            // Administration commands open the file through Storage::openStore instead of building
            // ServerMethods, and return 0 after their one action.
            Storage::Database db = Storage::openStore(path);
            switch (options.command) {
            case ServerOptions::Command::Register:
                registerComputer(db, options.computerId, options.userName);
                out << u"%1 bilgisayarı %2 kullanıcısına kaydedildi."_s.arg(options.computerId,
                                                                            options.userName)
                    << Qt::endl;
                break;
            case ServerOptions::Command::ListUsers:
                out << userList(db) << Qt::flush;
                break;
            case ServerOptions::Command::SetVersion:
                setProgramVersion(db, options.programVersion);
                out << u"Beklenen program sürümü: %1"_s.arg(options.programVersion) << Qt::endl;
                break;
            // Never reached inside this branch; these cases are listed so the switch covers every
            // enumerator.
            case ServerOptions::Command::Serve:
            case ServerOptions::Command::Help:
                break;
            }
            return 0;
        }

        // Called before ServerMethods and the server exist, so their allocations already follow
        // the new threshold.
        keepLargeBuffersOutOfArenas();
        // Declared before server, so it is destroyed after it and outlives the dispatcher and web
        // handler taken from it.
        const ServerMethods methods(path);
        AppServer server(methods.dispatcher());
        server.setWebHandler(methods.webHandler());
        server.setFaults(options.faults);
        server.setControlPathEnabled(options.controlPath);
        server.setTls(options.tls);
        server.start(options.address, options.port);
        // The address and port shown are read back from the server, not taken from options.
        out << u"korvani-sunucu %1://%2:%3/ adresinde çalışıyor (veritabanı: %4). "
               u"Durdurmak için Ctrl+C."_s.arg(options.tls.enabled() ? u"https"_s : u"http"_s)
                   .arg(server.address())
                   .arg(server.port())
                   .arg(QDir::toNativeSeparators(path))
            << Qt::endl;
        QStringList faults;
        if (options.faults.delayMs > 0)
            faults += u"her yanıt %1 ms gecikir"_s.arg(options.faults.delayMs);
        if (options.faults.cutResponses)
            faults += u"yanıtlar yarıda kesilir"_s;
        if (options.faults.malformedJson)
            faults += u"yanıtlar bozuk JSON"_s;
        if (!options.faults.failingMethods.isEmpty()) {
            // QSet iteration order is unspecified, so the names are sorted to give a stable line.
            QStringList names = options.faults.failingMethods.values();
            names.sort();
            faults += u"hata veren yöntemler: %1"_s.arg(names.join(u", "_s));
        }
        if (options.controlPath)
            faults += u"POST /kontrol açık (bu bilgisayardan)"_s;
        if (!faults.isEmpty())
            out << u"Hata denemeleri: "_s << faults.join(u"; "_s) << Qt::endl;
        // Blocks here until the server stops.
        server.wait();
        return 0;
    } catch (const Error &e) {
        err << u"Hata: "_s << e.message() << Qt::endl;
        return 1;
    }
}
