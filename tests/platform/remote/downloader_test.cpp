/*
 * Tests the Downloader against a local CannedServer. Each case sets the server's status, body,
 * delivery mode and headers, and builds a memory or file target with an optional byte cap. It then
 * runs the download and checks the result's ok flag, failure kind, status, error text and what was
 * kept. File targets start out holding an older file in a temporary folder: only a complete
 * successful body may replace it, and no other file may be left beside it. Further tests cover a
 * refused connection, an unwritable target, the headers sent, cancelling before and during a
 * transfer, and the program ending mid-transfer in a helper process.
 */
#include "platform/remote/downloader.h"
#include "tests/support/cannedserver.h"
#include "tests/support/programend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using Delivery = CannedServer::Delivery;
using Failure = DownloadResult::Failure;

const QByteArray oldContents = "eski dosya";

// Returns an empty array when the file cannot be opened, so a missing file never compares equal to
// oldContents.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Repeats the same short text with a counter, so the body grows with count and compresses well;
// the compressed case needs fewer bytes received than the body size.
QByteArray numberedLines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "satır " + QByteArray::number(i) + '\n';
    return bytes;
}

// A loopback port on which nothing listens any more.
int closedPort()
{
    // The server owns the port only while it lives; the number is returned after it is destroyed
    // at the end of this scope, so a connection to it is refused.
    CannedServer server;
    return server.port();
}

class DownloaderTest : public ::testing::Test
{
protected:
    QUrl address(int port) const { return QUrl(u"http://127.0.0.1:%1/dosya.pdf"_s.arg(port)); }
    QUrl address() const { return address(m_server.port()); }

    // The target with an older good file in it, which only a complete download may replace.
    QString targetWithOldFile()
    {
        // ADD_FAILURE rather than an assertion, so the path is still returned and the test fails
        // later on its content checks.
        const QString path = m_folder.filePath(u"dosya.pdf"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(oldContents) != oldContents.size())
            ADD_FAILURE() << "cannot prepare " << path.toStdString();
        return path;
    }

    QStringList filesInFolder() const
    {
        // Hidden files are listed too, so a leftover dot-named temporary file beside the target
        // would also make the comparison fail.
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
    }

    // Used by the single-scenario tests; the table test makes a fresh server for each case
    // instead.
    CannedServer m_server;
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(DownloaderTest, DeliversOnlyAWholeSuccessfulBodyAndOtherwiseKeepsNothing)
{
    const QByteArray small = "%PDF-1.4 makbuz";
    const QByteArray large = numberedLines(20000); // ~220 kB, compresses well
    enum class Into { Memory, File };
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        Delivery delivery;
        Into into;
        // The cap given to the target; the over-the-cap cases pass the body size minus one, so a
        // single byte too many must give TooLarge.
        qint64 maxBytes;
        Failure failure;
        const char *errorNames; // a part of the error text
        QByteArray location = {}; // a redirect's target
        bool compressed = false;
    };
    // clang-format off
    const Case cases[] = {
        { "200 into memory", 200, small, Delivery::Whole, Into::Memory, 1024, Failure::None, "" },
        { "200 into a file, replacing the old one", 200, large, Delivery::Whole, Into::File, -1,
          Failure::None, "" },
        { "answer of unknown length", 200, large, Delivery::Chunked, Into::Memory, large.size(),
          Failure::None, "" },
        { "compressed answer", 200, large, Delivery::Whole, Into::File, -1, Failure::None, "",
          {}, true },
        { "empty answer", 200, {}, Delivery::Whole, Into::Memory, 1024, Failure::None, "" },
        { "404 into a file", 404, "<html>yok</html>", Delivery::Whole, Into::File, -1,
          Failure::HttpStatus, "HTTP 404" },
        { "404 whose page is over the cap", 404, large, Delivery::Whole, Into::Memory, 1024,
          Failure::HttpStatus, "HTTP 404" },
        { "503 into memory", 503, "<html>bakım</html>", Delivery::Whole, Into::Memory, 1024,
          Failure::HttpStatus, "HTTP 503" },
        { "announced length over the cap", 200, large, Delivery::Whole, Into::Memory,
          large.size() - 1, Failure::TooLarge, "boyut" },
        { "unannounced length over the cap", 200, large, Delivery::Chunked, Into::Memory,
          large.size() - 1, Failure::TooLarge, "boyut" },
        { "body shorter than its Content-Length into a file", 200, large, Delivery::Cut,
          Into::File, -1, Failure::Incomplete, "kesildi" },
        { "body shorter than its Content-Length into memory", 200, large, Delivery::Cut,
          Into::Memory, large.size(), Failure::Incomplete, "kesildi" },
        { "redirect to a local file", 302, {}, Delivery::Whole, Into::File, -1,
          Failure::Transport, "yönlendirdi", "file:///etc/hostname" },
        { "announced length over the cap into a file", 200, large, Delivery::Whole, Into::File,
          large.size() - 1, Failure::TooLarge, "boyut" },
        { "unannounced length over the cap into a file", 200, large, Delivery::Chunked,
          Into::File, large.size() - 1, Failure::TooLarge, "boyut" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new server per case keeps a Location header or delivery mode from one case out of the
        // next.
        CannedServer server;
        // The server compresses text types only.
        server.setReply(c.status, c.body, c.compressed ? "text/plain" : "application/pdf");
        server.setDelivery(c.delivery);
        if (!c.location.isEmpty())
            server.setHeader("Location", c.location);
        // Memory targets need no path; file targets get the prepared old file to be replaced or
        // kept.
        const QString path = c.into == Into::File ? targetWithOldFile() : QString();
        DownloadOptions options;
        // Only the compressed case asks for compression, so every other case is received as sent.
        if (c.compressed)
            options.acceptEncoding = "gzip, deflate";
        Downloader download(address(server.port()),
                            c.into == Into::File ? DownloadTarget::file(path, c.maxBytes)
                                                 : DownloadTarget::memory(c.maxBytes),
                            options);

        const DownloadResult &result = download.run();

        const bool ok = c.failure == Failure::None;
        EXPECT_EQ(result.ok, ok) << result.error.toStdString();
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.status, c.status);
        // Success cases give an empty errorNames, and contains("") is true, so the next check only
        // bites on failures.
        EXPECT_EQ(result.error.isEmpty(), ok);
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.errorNames)))
            << result.error.toStdString();
        // Compressed cases are served as text/plain so that the server compresses them, which is
        // why their content type is not checked.
        if (ok && !c.compressed) {
            EXPECT_EQ(result.contentType, "application/pdf");
        }
        if (c.into == Into::Memory) {
            // A failed memory download keeps no body, not even the 404's page.
            EXPECT_EQ(result.body, ok ? c.body : QByteArray());
        } else {
            EXPECT_TRUE(result.body.isEmpty());
            // A failed file download leaves the old file exactly as it was.
            EXPECT_EQ(contents(path), ok ? c.body : oldContents);
            EXPECT_EQ(filesInFolder(), QStringList { u"dosya.pdf"_s }) << "no temporary file left";
        }
        // total and received only equal the body size when the length was announced and the bytes
        // were not compressed; received counts the bytes as they came over the wire.
        if (ok && c.delivery == Delivery::Whole && !c.compressed) {
            EXPECT_EQ(download.total(), c.body.size());
            EXPECT_EQ(download.received(), c.body.size());
        }
        if (c.compressed) {
            EXPECT_LT(download.received(), c.body.size()) << "the answer was not compressed";
        }
    }
}

TEST_F(DownloaderTest, ARefusedConnectionIsAnErrorThatSaysSo)
{
    const QString path = targetWithOldFile();
    Downloader download(address(closedPort()), DownloadTarget::file(path));
    const DownloadResult &result = download.run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, Failure::Transport);
    // Status 0 because no HTTP answer ever arrived.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.error.contains(u"bağlanılamadı"_s)) << result.error.toStdString();
    EXPECT_EQ(contents(path), oldContents);
}

TEST_F(DownloaderTest, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    m_server.setReply(200, "%PDF-1.4", "application/pdf");
    // The folder does not exist, so the target cannot be created.
    const QString path = m_folder.filePath(u"olmayan klasör/dosya.pdf"_s);
    Downloader download(address(), DownloadTarget::file(path));
    const DownloadResult &result = download.run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, Failure::File);
    EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(path)))
        << result.error.toStdString();
    // The target is opened before any request is made, so a bad path costs no round trip.
    EXPECT_EQ(m_server.requests(), 0) << "nothing is asked when there is nowhere to put it";
}

TEST_F(DownloaderTest, SendsTheUserAgentAndTheHeadersItIsGiven)
{
    m_server.setReply(200, "%PDF-1.4", "application/pdf");
    DownloadOptions options;
    options.userAgent = "KorvaniTest/1.0";
    // Extra headers are given as whole "Name: value" lines, and each is checked on the server side
    // by its name.
    options.headers = { "Accept-Language: tr-TR", "X-Belge: 12" };
    Downloader download(address(), DownloadTarget::memory(1024), options);
    ASSERT_TRUE(download.run().ok);
    EXPECT_EQ(m_server.lastRequestHeader("User-Agent"), "KorvaniTest/1.0");
    EXPECT_EQ(m_server.lastRequestHeader("Accept-Language"), "tr-TR");
    EXPECT_EQ(m_server.lastRequestHeader("X-Belge"), "12");
}

TEST_F(DownloaderTest, CancelEndsADownloadStalledByTheServerAndSavesNothing)
{
    const QByteArray body = numberedLines(20000);
    m_server.setReply(200, body, "application/pdf");
    m_server.setDelivery(Delivery::Stall);
    const QString path = targetWithOldFile();
    DownloadOptions options;
    // Far beyond the progress calls that see the cancel: only the cancel can end it as cancelled.
    options.silenceTimeoutS = 120;
    Downloader download(address(), DownloadTarget::file(path), options);

    // run() goes to another thread so that this thread can call cancel() while the transfer is
    // stalled.
    auto running = std::async(std::launch::async, [&download] { return download.run(); });
    // The first half of the body has arrived and the server says nothing more.
    while (download.received() < body.size() / 2
           && running.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) { }
    download.cancel();
    const DownloadResult result = running.get();

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, Failure::Cancelled) << result.error.toStdString();
    EXPECT_EQ(result.error, u"İndirme iptal edildi."_s);
    // total still holds the announced Content-Length although the transfer never finished.
    EXPECT_EQ(download.total(), body.size());
    EXPECT_EQ(contents(path), oldContents);
    EXPECT_EQ(filesInFolder(), QStringList { u"dosya.pdf"_s });
}

TEST_F(DownloaderTest, ADownloadCancelledBeforeItStartsAsksNothing)
{
    Downloader download(address(), DownloadTarget::memory(1024));
    // A cancel made before run() must stop it before any connection is made.
    download.cancel();
    EXPECT_EQ(download.run().failure, Failure::Cancelled);
    EXPECT_EQ(m_server.requests(), 0);
}

// The program ends while a worker is inside a transfer from a server that has gone quiet: with
// the download left alone or with the window that asked for it still open.
TEST_F(DownloaderTest, TheProgramEndsDuringADownloadAtOnceAndCleanly)
{
    m_server.setReply(200, numberedLines(20000), "application/pdf");
    m_server.setDelivery(Delivery::Stall);
    for (const QString &owner : { u"none"_s, u"window"_s }) {
        SCOPED_TRACE(owner.toStdString());
        // Runs in a separate helper process, given the scenario name, the address and who owns the
        // download, so a hang or crash at exit can be seen from outside.
        const ProgramEnd end = runProgramEndHelper({ u"download"_s, address().toString(), owner });
        EXPECT_TRUE(end.ended) << "the program waited for the download";
        EXPECT_FALSE(end.crashed) << end.errors.toStdString();
        EXPECT_EQ(end.exitCode, 0) << end.errors.toStdString();
    }
}
