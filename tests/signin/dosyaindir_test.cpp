#include "appserver/httpserver.h"
#include "common/mesaj.h"
#include "platform/backgroundtask.h"
#include "signin/dosyaindiru.h"
#include "tests/signin/signinfixture.h"
#include "tests/support/turkishlocale.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MiB = 1024 * 1024;

QByteArray setupBytes()
{
    // Random bytes, so that a compressed transfer is no smaller and the progress moves for real.
    QByteArray bytes(3 * MiB, Qt::Uninitialized);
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
        m_server.setWebHandler([this](const QString &path, const QMap<QString, QString> &,
                                      QByteArray &body, QByteArray &contentType) {
            ++m_requests;
            if (path != u"exe/KorvaniSetup.exe"_s || m_missing)
                return false;
            body = m_setup;
            contentType = "application/octet-stream";
            return true;
        });
        m_server.start(u"127.0.0.1"_s, 0);
        qputenv("KORVANI_INDIRME", "127.0.0.1:" + QByteArray::number(m_server.port()));
    }

    void TearDown() override
    {
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        qunsetenv("KORVANI_INDIRME");
        TurkishLocaleTest::TearDown();
    }

    std::unique_ptr<Tdosyaindir> window(int version = 7)
    {
        return Tdosyaindir::Yeni(nullptr, version, m_record.environment(m_home.path()));
    }

    QString setupPath() const { return m_home.path() + u"/Local/KorvaniSetup.exe"_s; }

    bool waitForTheEnd()
    {
        return QTest::qWaitFor([this] { return m_record.ended(); }, 60000);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QByteArray m_setup = setupBytes();
    std::atomic<bool> m_missing = false;
    std::atomic<int> m_requests = 0;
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
    const QStringList lines = label->text().split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.front(), u"Korvani B2B Programının"_s);
    EXPECT_EQ(lines.back(), u"Version: 7-6"_s);
    EXPECT_EQ(w->windowTitle(), u"Dosya İndir"_s);
    EXPECT_EQ(w->size(), QSize(543, 309));
    EXPECT_EQ(w->downloadUrl().toString(),
              u"http://127.0.0.1:%1/exe/KorvaniSetup.exe"_s.arg(m_server.port()));
    EXPECT_EQ(w->targetPath(), setupPath());
}

TEST_F(DosyaIndir, ProgressShowsPercentAndMegabytesInTheLocaleWithoutGrouping)
{
    const auto w = window();
    auto *bilgi = w->findChild<QLabel *>(u"bilgi"_s);
    auto *bar = w->findChild<QProgressBar *>(u"ProgressBar1"_s);
    ASSERT_TRUE(bilgi && bar);

    w->NetHTTPClient1ReceiveData(3 * MiB, 3 * MiB / 2);
    EXPECT_EQ(bilgi->text(), u"Bilgi: %50,00  İndirilen: 1,50/3,00 Mb"_s);
    EXPECT_EQ(bar->maximum(), 3 * MiB);
    EXPECT_EQ(bar->value(), 3 * MiB / 2);

    w->NetHTTPClient1ReceiveData(2000 * MiB, 1500 * MiB);
    EXPECT_EQ(bilgi->text(), u"Bilgi: %75,00  İndirilen: 1500,00/2000,00 Mb"_s);

    // Past what the bar can count in bytes, it counts in KiB.
    w->NetHTTPClient1ReceiveData(4096 * MiB, 1024 * MiB);
    EXPECT_EQ(bar->maximum(), 4096 * 1024);
    EXPECT_EQ(bar->value(), 1024 * 1024);

    // An unknown length moves nothing.
    w->NetHTTPClient1ReceiveData(0, 12345);
    EXPECT_EQ(bilgi->text(), u"Bilgi: %25,00  İndirilen: 1024,00/4096,00 Mb"_s);
}

TEST_F(DosyaIndir, DownloadHostKeepsItsSchemeAndGetsHttpOtherwise)
{
    const struct
    {
        QString host;
        QString url;
    } cases[] = {
        { u"indir.korvani.example"_s, u"http://indir.korvani.example/exe/KorvaniSetup.exe"_s },
        { u"127.0.0.1:9090"_s, u"http://127.0.0.1:9090/exe/KorvaniSetup.exe"_s },
        { u"https://indir.korvani.example"_s,
          u"https://indir.korvani.example/exe/KorvaniSetup.exe"_s },
        { u" http://indir.korvani.example:8080/ "_s,
          u"http://indir.korvani.example:8080/exe/KorvaniSetup.exe"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tdosyaindir::IndirmeAdresi(c.host).toString(), c.url) << c.host.toStdString();
}

TEST_F(DosyaIndir, DownloadsOnceReplacesTheOldFileStartsTheSetupAndEndsTheProgram)
{
    QDir().mkpath(m_home.path() + u"/Local"_s);
    {
        QFile old(setupPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski kurulum");
    }
    const auto w = window();
    w->FormActivate();
    w->FormActivate();
    EXPECT_TRUE(w->basladi());
    EXPECT_FALSE(QFile::exists(setupPath())) << "the old setup is deleted before the download";

    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(m_requests, 1);
    EXPECT_EQ(m_record.exitCode, 0);
    EXPECT_EQ(m_record.endCalls, 1);
    EXPECT_EQ(m_record.setupsStarted, QStringList { setupPath() });
    EXPECT_EQ(contents(setupPath()), m_setup);
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(w->findChild<QLabel *>(u"bilgi"_s)->text(),
              u"Bilgi: %100,00  İndirilen: 3,00/3,00 Mb"_s);

    w->FormActivate();
    EXPECT_EQ(m_requests, 1) << "a later activation starts nothing";
}

TEST_F(DosyaIndir, ShowingTheWindowStartsTheDownload)
{
    const auto w = window();
    w->show();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(m_requests, 1);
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_record = {};
        m_messages.clear();
        m_missing = !c.refused;
        FaultSettings faults;
        faults.refuseConnections = c.refused;
        m_server.setFaults(faults);
        QDir().mkpath(m_home.path() + u"/Local"_s);
        {
            QFile old(setupPath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("eski kurulum");
        }

        const auto w = window();
        w->FormActivate();
        ASSERT_TRUE(waitForTheEnd());
        EXPECT_EQ(m_record.exitCode, 0);
        EXPECT_TRUE(m_record.setupsStarted.isEmpty());
        EXPECT_FALSE(QFile::exists(setupPath()));
        EXPECT_EQ(QDir(m_home.path() + u"/Local"_s).entryList(QDir::Files | QDir::Hidden),
                  QStringList {});
        ASSERT_EQ(m_messages.shown().size(), 1);
        const MessageRequest box = m_messages.shown().front();
        EXPECT_TRUE(box.text.startsWith(u"Hata Oluştu !\r\nHata: "_s)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromLatin1(c.detail))) << box.text.toStdString();
        EXPECT_EQ(box.type, mtError);
        EXPECT_EQ(box.buttons, buttonSet({ mbOK }));
    }
    m_server.setFaults({});
}
