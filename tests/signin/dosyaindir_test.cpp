/*
 * Drives the Tdosyaindir update window against an AppServer on a free local port. Its web handler
 * serves a 3 MiB random setup and a signature, both taken from fixture state that m_mutex guards.
 * KORVANI_INDIRME points the window at that server and is cleared in TearDown once background
 * tasks are idle. Tests check the label, size and progress text, how a download host becomes a
 * URL, and the full run from FormActivate: old setups deleted, the download saved in a private
 * folder, the signature checked, the setup started and the program ended, all as recorded by the
 * SigninRecord. Failures and refused signatures must leave no file and show exactly one message.
 */
#include "appserver/httpserver.h"
#include "common/mesaj.h"
#include "platform/widgets/backgroundtask.h"
#include "signin/dosyaindiru.h"
#include "tests/signin/signinfixture.h"
#include "tests/support/cannedserver.h"
#include "tests/support/turkishlocale.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MiB = 1024 * 1024;

QByteArray setupBytes()
{
    // Random bytes, so that a compressed transfer is no smaller and the progress moves for real.
    QByteArray bytes(3 * MiB, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure reproduces. fillRange writes
    // whole 32-bit words, and 3 MiB divides by 4 exactly.
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes;
}

class DosyaIndir : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        TurkishLocaleTest::SetUp();
        // The counter and the served bytes are shared with the test body, which changes them
        // through serve() and m_missing; hence the atomic members and the lock, which serve() also
        // takes. Returning false makes the server answer as for an unknown path. This happens for
        // any other path, for the setup while m_missing is set, and for the signature while
        // m_signature is empty.
        m_server.setWebHandler([this](const QString &path, const QMap<QString, QString> &,
                                      QByteArray &body, QByteArray &contentType) {
            // Counted before any check, so every request is counted, including those refused.
            ++m_requests;
            std::lock_guard lock(m_mutex);
            contentType = "application/octet-stream";
            if (path == u"exe/KorvaniSetup.exe"_s && !m_missing)
                body = m_served;
            else if (path == u"exe/KorvaniSetup.exe.sig"_s && !m_signature.isEmpty())
                body = m_signature;
            else
                return false;
            return true;
        });
        // Port 0 lets the system choose a free port. port() then gives the one taken, which
        // KORVANI_INDIRME passes on as host:port without a scheme.
        m_server.start(u"127.0.0.1"_s, 0);
        qputenv("KORVANI_INDIRME", "127.0.0.1:" + QByteArray::number(m_server.port()));
    }

    void TearDown() override
    {
        // Waiting for idle comes first, so no background step still runs while the variable is
        // unset and the fixture's members are destroyed.
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        qunsetenv("KORVANI_INDIRME");
        TurkishLocaleTest::TearDown();
    }

    std::unique_ptr<Tdosyaindir> window(int version = 7)
    {
        // Each window takes the environment m_record builds for the temporary home. The tests read
        // its ending, started setups and exit code from m_record.
        return Tdosyaindir::Yeni(nullptr, version, m_record.environment(m_home.path()));
    }

    // Where the setup used to be saved; a file left there is deleted by the next download.
    QString oldSetupPath() const { return m_home.path() + u"/Local/KorvaniSetup.exe"_s; }

    // The folders the downloads made under the local data folder.
    QStringList setupFolders() const
    {
        // Only folders matching KorvaniSetup-* count, so a result of one proves that earlier
        // download folders were removed.
        return QDir(m_home.path() + u"/Local"_s).entryList({ u"KorvaniSetup-*"_s }, QDir::Dirs);
    }

    // What the server hands out as the setup and its signature from now on.
    void serve(const QByteArray &setup, const QByteArray &signature)
    {
        std::lock_guard lock(m_mutex);
        m_served = setup;
        m_signature = signature;
    }

    bool waitForTheEnd()
    {
        // qWaitFor keeps the event loop running while it polls, for up to 60 seconds, so the
        // window's queued work can finish.
        return QTest::qWaitFor([this] { return m_record.ended(); }, 60000);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QByteArray m_setup = setupBytes();
    std::mutex m_mutex;
    QByteArray m_served = m_setup;
    // The default signature is for version 7, the version window() passes by default, so the
    // ordinary run is accepted.
    QByteArray m_signature = signatureOf(m_setup, 7);
    std::atomic<bool> m_missing = false;
    std::atomic<int> m_requests = 0;
    // The method handler answers nothing; these tests use only the web handler.
    AppServer m_server { [](MethodCall &) {
    } };
    QTemporaryDir m_home;
    SigninRecord m_record;
    MessageRecorder m_messages;
};

} // namespace

TEST_F(DosyaIndir, ExplainsTheUpdateWithTheServerVersionAndOurOwnOnTheLastLine)
{
    const auto w = window(7);
    const auto *label = w->findChild<QLabel *>(u"sLabel1"_s);
    ASSERT_NE(label, nullptr);
    // The label text uses CRLF between its lines. The last line pairs the server's 7 with the
    // program's own version 6.
    const QStringList lines = label->text().split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.front(), u"Korvani B2B Programının"_s);
    EXPECT_EQ(lines.back(), u"Version: 7-6"_s);
    EXPECT_EQ(w->windowTitle(), u"Dosya İndir"_s);
    EXPECT_EQ(w->size(), QSize(543, 309));
    EXPECT_EQ(w->downloadUrl().toString(),
              u"http://127.0.0.1:%1/exe/KorvaniSetup.exe"_s.arg(m_server.port()));
    EXPECT_TRUE(w->targetPath().isEmpty()) << "the folder is made when the download starts";
}

TEST_F(DosyaIndir, ProgressShowsPercentAndMegabytesInTheLocaleWithoutGrouping)
{
    const auto w = window();
    auto *bilgi = w->findChild<QLabel *>(u"bilgi"_s);
    auto *bar = w->findChild<QProgressBar *>(u"ProgressBar1"_s);
    ASSERT_TRUE(bilgi && bar);

    // Worked example: half of 3 MiB gives %50,00 and 1,50/3,00 Mb, with the Turkish decimal comma.
    // The bar counts in bytes because 3 MiB fits in an int.
    w->NetHTTPClient1ReceiveData(3 * MiB, 3 * MiB / 2);
    EXPECT_EQ(bilgi->text(), u"Bilgi: %50,00  İndirilen: 1,50/3,00 Mb"_s);
    EXPECT_EQ(bar->maximum(), 3 * MiB);
    EXPECT_EQ(bar->value(), 3 * MiB / 2);

    // 1500 of 2000 MiB gives %75,00. The megabyte figures carry no thousands separator even above
    // 1000.
    w->NetHTTPClient1ReceiveData(2000 * MiB, 1500 * MiB);
    EXPECT_EQ(bilgi->text(), u"Bilgi: %75,00  İndirilen: 1500,00/2000,00 Mb"_s);

    // Past what the bar can count in bytes, it counts in KiB.
    w->NetHTTPClient1ReceiveData(4096 * MiB, 1024 * MiB);
    // 4096 MiB is 2^32 bytes, more than the bar's int can hold, while 4096*1024 KiB fits easily;
    // the value 1024 MiB becomes 1024*1024 KiB.
    EXPECT_EQ(bar->maximum(), 4096 * 1024);
    EXPECT_EQ(bar->value(), 1024 * 1024);

    // An unknown length moves nothing.
    w->NetHTTPClient1ReceiveData(0, 12345);
    // The label still shows the previous call, 1024 of 4096 Mb, which is 25 percent.
    EXPECT_EQ(bilgi->text(), u"Bilgi: %25,00  İndirilen: 1024,00/4096,00 Mb"_s);
}

TEST_F(DosyaIndir, DownloadHostKeepsItsSchemeAndGetsHttpsOtherwise)
{
    const struct
    {
        QString host;
        QString url;
    } cases[] = {
        { u"indir.korvani.example"_s, u"https://indir.korvani.example/exe/KorvaniSetup.exe"_s },
        { u"127.0.0.1:9090"_s, u"http://127.0.0.1:9090/exe/KorvaniSetup.exe"_s },
        { u"localhost"_s, u"http://localhost/exe/KorvaniSetup.exe"_s },
        { u"https://indir.korvani.example"_s,
          u"https://indir.korvani.example/exe/KorvaniSetup.exe"_s },
        { u" http://indir.korvani.example:8080/ "_s,
          u"http://indir.korvani.example:8080/exe/KorvaniSetup.exe"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tdosyaindir::IndirmeAdresi(c.host).toString(), c.url) << c.host.toStdString();
}

TEST_F(DosyaIndir, DownloadsOnceIntoAPrivateFolderChecksTheSignatureStartsTheSetupAndEnds)
{
    // An earlier KorvaniSetup- folder and a file at the old setup path are planted so that the run
    // can be seen removing both.
    QDir().mkpath(m_home.path() + u"/Local/KorvaniSetup-eski"_s);
    {
        QFile old(oldSetupPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski kurulum");
    }
    const auto w = window();
    // A second activation while the first download runs must start nothing: the request count
    // below is two, not four.
    w->FormActivate();
    w->FormActivate();
    EXPECT_TRUE(w->basladi());
    EXPECT_FALSE(QFile::exists(oldSetupPath())) << "the old setup is deleted before the download";

    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(m_requests, 2) << "the setup and its signature";
    EXPECT_EQ(m_record.exitCode(), 0);
    EXPECT_EQ(m_record.endCalls(), 1);
    // The setup is started exactly once, from the very path the window downloaded to.
    EXPECT_EQ(m_record.setupsStarted(), QStringList { w->targetPath() });
    EXPECT_EQ(contents(w->targetPath()), m_setup);
    const QFileInfo folder(QFileInfo(w->targetPath()).absolutePath());
    EXPECT_EQ(setupFolders(), QStringList { folder.fileName() }) << "earlier folders are gone";
    // Group may not read the folder, and others may neither read nor enter it. The owner bits are
    // masked out.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions {});
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(w->findChild<QLabel *>(u"bilgi"_s)->text(),
              u"Bilgi: %100,00  İndirilen: 3,00/3,00 Mb"_s);

    w->FormActivate();
    EXPECT_EQ(m_requests, 2) << "a later activation starts nothing";
}

TEST_F(DosyaIndir, ShowingTheWindowStartsTheDownload)
{
    const auto w = window();
    w->show();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(m_requests, 2);
    EXPECT_FALSE(w->isVisible()) << "the window closes with the program";
}

TEST_F(DosyaIndir, AFailedDownloadShowsTheErrorEndsTheProgramAndSavesNothing)
{
    struct Case
    {
        const char *name;
        bool refused;
        const char *detail;
    };
    const Case cases[] = {
        { "status 404", false, "404" },
        { "connection refused", true, "" },
    };
    // The 404 row withholds the setup through m_missing. The refused row leaves m_missing false
    // and lets the server refuse connections instead. The old setup is planted again in each pass
    // because the previous pass deleted it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_record.clear();
        m_messages.clear();
        m_missing = !c.refused;
        FaultSettings faults;
        faults.refuseConnections = c.refused;
        m_server.setFaults(faults);
        QDir().mkpath(m_home.path() + u"/Local"_s);
        {
            QFile old(oldSetupPath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("eski kurulum");
        }

        const auto w = window();
        w->FormActivate();
        ASSERT_TRUE(waitForTheEnd());
        EXPECT_EQ(m_record.exitCode(), 0);
        EXPECT_TRUE(m_record.setupsStarted().isEmpty());
        EXPECT_FALSE(QFile::exists(oldSetupPath()));
        // No file may remain directly in Local, whether the old setup, a partial download or a
        // hidden temporary file.
        EXPECT_EQ(QDir(m_home.path() + u"/Local"_s).entryList(QDir::Files | QDir::Hidden),
                  QStringList {});
        EXPECT_EQ(setupFolders(), QStringList {});
        ASSERT_EQ(m_messages.shown().size(), 1);
        const MessageRequest box = m_messages.shown().front();
        EXPECT_TRUE(box.text.startsWith(u"Hata Oluştu !\r\nHata: "_s)) << box.text.toStdString();
        // The refused row's detail is empty and so is contained in any text; only the prefix check
        // applies there.
        EXPECT_TRUE(box.text.contains(QString::fromLatin1(c.detail))) << box.text.toStdString();
        EXPECT_EQ(box.type, mtError);
        EXPECT_EQ(box.buttons, buttonSet({ mbOK }));
    }
    // The faults are cleared so the server answers normally again until TearDown.
    m_server.setFaults({});
}

// Only a setup the distributor signed for the version the server asks for, fetched without being
// led to plain http, is ever started; any other is deleted with its folder, and the user reads one
// message.
TEST_F(DosyaIndir, OnlyASetupSignedForItsVersionByTheDistributorIsStarted)
{
    const QString imzasiz = u"İndirilen kurulum programının imzası doğrulanamadı; güvenliğiniz "
                            u"için çalıştırılmadı ve silindi.\r\nLütfen dağıtıcınıza başvurun."_s;
    const QString anahtarsiz = u"Bu program indirilen güncellemeleri doğrulayamıyor; kurulum "
                               u"programı çalıştırılmadı ve silindi.\r\nLütfen dağıtıcınıza "
                               u"başvurun."_s;
    // A freshly generated key signs validly, but it is not the key the program holds, so its
    // signatures must be refused.
    const QByteArray baskaAnahtar = SetupSignature::generateKeyPair().privateKey;
    QByteArray kesik = m_setup;
    // The served setup lacks its last 1000 bytes, while the signature covers the whole setup, so
    // the two no longer match.
    kesik.chop(1000);
    CannedServer yonlendiren;
    // A second server answers with a 302 whose Location is the fixture's server over plain http.
    // The window must not complete the download through it.
    yonlendiren.setReply(302, {}, "text/html");
    yonlendiren.setHeader("Location",
                          "http://127.0.0.1:" + QByteArray::number(m_server.port())
                              + "/exe/KorvaniSetup.exe");

    struct Durum
    {
        const char *ad;
        QByteArray kurulum;
        QByteArray imza;
        QByteArray indirme; // KORVANI_INDIRME; empty: the fixture's server
        bool anahtarYok = false; // the program was built without the distributor's key
        QString mesaj; // empty: the setup is started
    };
    // Rows with a non-empty indirme replace KORVANI_INDIRME for that row. Neither the redirect nor
    // plain http to a remote name may start the setup. Both end in an error box starting with the
    // error prefix rather than in the signature message.
    const Durum durumlar[] = {
        { "signed for its version", m_setup, signatureOf(m_setup, 7), {}, false, {} },
        { "no signature", m_setup, {}, {}, false, imzasiz },
        { "signed by another key",
          m_setup,
          signatureOf(m_setup, 7, baskaAnahtar),
          {},
          false,
          imzasiz },
        { "signed for another version", m_setup, signatureOf(m_setup, 6), {}, false, imzasiz },
        { "cut short but served whole", kesik, signatureOf(m_setup, 7), {}, false, imzasiz },
        { "not a signature", m_setup, "imza", {}, false, imzasiz },
        { "built without a key", m_setup, signatureOf(m_setup, 7), {}, true, anahtarsiz },
        { "redirected to plain http",
          m_setup,
          signatureOf(m_setup, 7),
          "127.0.0.1:" + QByteArray::number(yonlendiren.port()),
          false,
          {} },
        { "plain http to another machine",
          m_setup,
          signatureOf(m_setup, 7),
          "http://indir.korvani.example",
          false,
          {} },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        m_record.clear();
        m_messages.clear();
        serve(d.kurulum, d.imza);
        if (!d.indirme.isEmpty())
            qputenv("KORVANI_INDIRME", d.indirme);
        // The environment is built for each row, so clearing guncellemeAnahtari affects only the
        // row without a key.
        GirisOrtami ortam = m_record.environment(m_home.path());
        if (d.anahtarYok)
            ortam.guncellemeAnahtari.clear();
        const auto w = Tdosyaindir::Yeni(nullptr, 7, ortam);
        w->FormActivate();
        ASSERT_TRUE(waitForTheEnd());
        // Restored right after the run and before any check can leave the test, so the next row
        // and TearDown see the fixture's server again.
        qputenv("KORVANI_INDIRME", "127.0.0.1:" + QByteArray::number(m_server.port()));

        // Only rows with the fixture's server and no expected message start the setup. Every other
        // row must end with nothing started, its folder deleted and exactly one message.
        const bool baslatilir = d.indirme.isEmpty() && d.mesaj.isEmpty();
        EXPECT_EQ(m_record.exitCode(), 0);
        EXPECT_EQ(m_record.setupsStarted().size(), baslatilir ? 1 : 0);
        EXPECT_EQ(setupFolders().size(), baslatilir ? 1 : 0) << "a refused setup is deleted";
        ASSERT_EQ(m_messages.texts().size(), baslatilir ? 0 : 1);
        if (!d.mesaj.isEmpty()) {
            EXPECT_EQ(m_messages.texts().front(), d.mesaj);
        } else if (!baslatilir) {
            EXPECT_TRUE(m_messages.texts().front().startsWith(u"Hata Oluştu !"_s))
                << m_messages.texts().front().toStdString();
        }
    }
}
