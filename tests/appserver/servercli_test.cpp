#include "appserver/servercli.h"
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "platform/core/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

TEST(ServerArguments, AreReadIntoOptions)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        std::function<void(const ServerOptions &)> check;
    };
    const Case cases[] = {
        { "defaults",
          {},
          [](const ServerOptions &o) {
              EXPECT_EQ(o.command, ServerOptions::Command::Serve);
              EXPECT_EQ(o.address, u"127.0.0.1"_s);
              EXPECT_EQ(o.port, 9090);
              EXPECT_TRUE(o.databasePath.isEmpty());
              EXPECT_EQ(o.stockCount, 20000);
          } },
        { "address, port and file, both spellings",
          { u"--adres=0.0.0.0"_s, u"--port"_s, u"0"_s, u"--veritabani"_s, u"b.db"_s,
            u"--stoklar=300"_s },
          [](const ServerOptions &o) {
              EXPECT_EQ(o.address, u"0.0.0.0"_s);
              EXPECT_EQ(o.port, 0);
              EXPECT_EQ(o.databasePath, u"b.db"_s);
              EXPECT_EQ(o.stockCount, 300);
          } },
        { "faults",
          { u"--gecikme"_s, u"250"_s, u"--kes"_s, u"--bozuk-json"_s, u"--hata"_s,
            u"SepetVer2, BuyukGetir"_s },
          [](const ServerOptions &o) {
              EXPECT_EQ(o.faults.delayMs, 250);
              EXPECT_TRUE(o.faults.cutResponses);
              EXPECT_TRUE(o.faults.malformedJson);
              EXPECT_EQ(o.faults.failingMethods,
                        (QSet<QString> { u"SepetVer2"_s, u"BuyukGetir"_s }));
              EXPECT_FALSE(o.controlPath);
          } },
        { "the fault switch for tests",
          { u"--deneme-denetimi"_s },
          [](const ServerOptions &o) {
              EXPECT_TRUE(o.controlPath);
          } },
        { "https",
          { u"--sertifika"_s, u"s.pem"_s, u"--anahtar=s.key"_s },
          [](const ServerOptions &o) {
              EXPECT_TRUE(o.tls.enabled());
              EXPECT_EQ(o.tls.certificateFile, u"s.pem"_s);
              EXPECT_EQ(o.tls.keyFile, u"s.key"_s);
          } },
        { "registration",
          { u"--kayit"_s, u"PC-7"_s, u"--kullanici"_s, u"BAYI1"_s, u"--veritabani"_s, u"b.db"_s },
          [](const ServerOptions &o) {
              EXPECT_EQ(o.command, ServerOptions::Command::Register);
              EXPECT_EQ(o.computerId, u"PC-7"_s);
              EXPECT_EQ(o.userName, u"BAYI1"_s);
          } },
        { "user list",
          { u"--kullanicilar"_s },
          [](const ServerOptions &o) {
              EXPECT_EQ(o.command, ServerOptions::Command::ListUsers);
          } },
        { "version",
          { u"--surum"_s, u"7"_s },
          [](const ServerOptions &o) {
              EXPECT_EQ(o.command, ServerOptions::Command::SetVersion);
              EXPECT_EQ(o.programVersion, 7);
          } },
        { "help wins",
          { u"--port"_s, u"1"_s, u"-h"_s },
          [](const ServerOptions &o) {
              EXPECT_EQ(o.command, ServerOptions::Command::Help);
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(parseServerArguments(c.arguments));
    }
}

TEST(ServerArguments, MistakesAreNamed)
{
    struct Case
    {
        QStringList arguments;
        QString message;
    };
    // Messages are matched with contains, so each expected text is only a fragment. The ranges
    // are: port 0 to 65535, gecikme 0 to 120000, stoklar 1 to 1000000 and surum from 1. Switches
    // refuse a "=value" form, --kayit needs --kullanici, --sertifika needs --anahtar, and blank
    // file names and control characters in an id are refused. Server-only options given with an
    // administration command are refused, and two commands cannot be given together.
    const Case cases[] = {
        { { u"--port"_s, u"70000"_s }, u"--port 0 ile 65535"_s },
        { { u"--port"_s, u"dokuz"_s }, u"--port 0 ile 65535"_s },
        { { u"--port"_s }, u"--port için bir değer gerekli"_s },
        { { u"--bilinmez"_s }, u"Bilinmeyen seçenek: --bilinmez"_s },
        { { u"demo.db"_s }, u"Beklenmeyen argüman: demo.db"_s },
        { { u"--kes=1"_s }, u"--kes bir değer almaz"_s },
        { { u"--hata"_s, u"YokBoyle"_s }, u"YokBoyle diye bir yöntem yok"_s },
        { { u"--hata"_s, u","_s }, u"en az bir yöntem"_s },
        { { u"--gecikme"_s, u"-5"_s }, u"--gecikme 0 ile 120000"_s },
        { { u"--stoklar"_s, u"0"_s }, u"--stoklar 1 ile 1000000"_s },
        { { u"--surum"_s, u"0"_s }, u"--surum 1 ile"_s },
        { { u"--veritabani"_s, u" "_s }, u"dosya adı verilmeli"_s },
        { { u"--kayit"_s, u"PC-1"_s }, u"--kayit ile --kullanici birlikte"_s },
        { { u"--sertifika"_s, u"s.pem"_s }, u"--sertifika ile --anahtar birlikte"_s },
        { { u"--anahtar"_s, u" "_s }, u"--anahtar ile bir dosya adı"_s },
        { { u"--kullanicilar"_s, u"--sertifika"_s, u"s.pem"_s, u"--anahtar"_s, u"s.key"_s },
          u"--sertifika yalnız sunucuyu başlatırken"_s },
        { { u"--kayit"_s, u"PC\t1"_s, u"--kullanici"_s, u"BAYI1"_s }, u"denetim karakteri"_s },
        { { u"--kullanicilar"_s, u"--surum"_s, u"3"_s }, u"birlikte kullanılamaz"_s },
        { { u"--surum"_s, u"3"_s, u"--port"_s, u"1"_s }, u"--port yalnız sunucuyu başlatırken"_s },
        { { u"--kullanicilar"_s, u"--deneme-denetimi"_s },
          u"--deneme-denetimi yalnız sunucuyu başlatırken"_s },
        { { u"--deneme-denetimi=1"_s }, u"--deneme-denetimi bir değer almaz"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        try {
            parseServerArguments(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
    }
}

namespace {

struct ProgramRun
{
    int code;
    QString out;
    QString err;
};

// Both QTextStreams buffer what they write, so they are flushed before the strings are returned;
// otherwise the last output could be missing.
ProgramRun run(const QStringList &arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = runServerProgram(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return { code, out, err };
}

} // namespace

TEST(ServerProgram, AdministrationCommandsWorkOnTheDatabaseAndExit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The "yeni" folder does not exist yet, and the first run still succeeds, creating it along
    // with the database.
    const QString file = dir.filePath(u"yeni/sunucu.db"_s);
    const QStringList db = { u"--veritabani"_s, file };

    // The first command finds no file and makes a demo database.
    ProgramRun r = run(db + QStringList { u"--stoklar"_s, u"50"_s, u"--kullanicilar"_s });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"örnek veritabanı oluşturuluyor"_s));
    EXPECT_TRUE(r.out.contains(u"BAYI1"_s));
    EXPECT_TRUE(r.out.contains(u"DEMO-BAYI-1"_s));
    EXPECT_TRUE(r.out.contains(u"temsilci (fiyat)"_s));
    // "hayır" must come from the row of the inactive user.
    EXPECT_TRUE(r.out.contains(u"hayır"_s)) << "the inactive user";

    r = run(db + QStringList { u"--kayit"_s, u"YENI-PC"_s, u"--kullanici"_s, u"BAYI2"_s });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(u"oluşturuluyor"_s)) << "the database is reused";
    r = run(db + QStringList { u"--kullanicilar"_s });
    QString bayi2;
    // Keeps the listing line for BAYI2, which after registration shows its demo computer id and
    // YENI-PC joined by ", ".
    for (const QString &line : r.out.split(u'\n')) {
        if (line.contains(u" BAYI2 "_s))
            bayi2 = line;
    }
    EXPECT_TRUE(bayi2.contains(u"DEMO-BAYI-2, YENI-PC"_s)) << bayi2.toStdString();

    // Registering again moves the computer to the other user.
    ASSERT_EQ(
        run(db + QStringList { u"--kayit"_s, u"YENI-PC"_s, u"--kullanici"_s, u"BAYI3"_s }).code, 0);
    {
        // The enclosing braces close this Database before the next run opens the file again.
        Storage::Database check(file);
        Storage::Statement q = check.prepare(
            u"SELECT K.ADI FROM BILGISAYARLAR B JOIN KULLANICILAR K ON K.SIRANO = B.SIRANO "
            u"WHERE B.BILGISAYARID = 'YENI-PC'");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.columnText(0), u"BAYI3"_s);
    }

    // An unknown user name makes the command fail with exit code 1, and the message goes to err.
    r = run(db + QStringList { u"--kayit"_s, u"PC-X"_s, u"--kullanici"_s, u"YOK"_s });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(u"YOK adlı kullanıcı yok"_s)) << r.err.toStdString();

    // --surum stores its number as text under SettingProgramVersion in AYARLAR.
    ASSERT_EQ(run(db + QStringList { u"--surum"_s, u"8"_s }).code, 0);
    {
        Storage::Database check(file);
        Storage::Statement q = check.prepare(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = ?");
        q.bind(1, Storage::SettingProgramVersion);
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.columnText(0), u"8"_s);
    }
}

TEST(ServerProgram, BadArgumentsShowTheUsageAndFail)
{
    // An argument error exits with 2, writes the message and the usage to err, and leaves out
    // empty.
    ProgramRun r = run({ u"--port"_s, u"x"_s });
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.startsWith(u"Hata: --port"_s));
    EXPECT_TRUE(r.err.contains(u"Kullanım: korvani-sunucu"_s));
    EXPECT_TRUE(r.out.isEmpty());

    // Help exits with 0 and writes the usage to out.
    r = run({ u"--yardim"_s });
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(u"--kayit KIMLIK --kullanici AD"_s));

    QTemporaryDir dir;
    // A file that is not a database must make the command fail with 1 and stay byte for byte as it
    // was, not be replaced by a demo database.
    QFile notADatabase(dir.filePath(u"metin.db"_s));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write("bu bir veritabanı değil");
    notADatabase.close();
    r = run({ u"--veritabani"_s, notADatabase.fileName(), u"--kullanicilar"_s });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(u"Hata:"_s));
    ASSERT_TRUE(notADatabase.open(QIODevice::ReadOnly));
    EXPECT_EQ(notADatabase.readAll(), QByteArray("bu bir veritabanı değil")) << "left untouched";
}
