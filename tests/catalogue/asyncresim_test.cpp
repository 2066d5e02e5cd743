/*
 * Runs a local HTTP server whose web handler serves one canned picture answer per stock id, points
 * KORVANI_WEB at it, and checks how the quantity window and the picture widget fetch, decode and
 * show those pictures in background tasks. SetUp fills the answer table and starts the server on a
 * free port before each test. TearDown releases the semaphore that holds stock 99 back and waits
 * for every background task, so no download outlives its test. The request counter is atomic
 * because tests poll it while requests are in flight.
 */
#include "appserver/httpserver.h"
#include "catalogue/asyncresimu.h"
#include "catalogue/stokayarintiU.h"
#include "platform/widgets/backgroundtask.h"

#include <QBuffer>
#include <QLabel>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Fills an image of the given size (320×240 by default) with one colour and returns it encoded in
// the named Qt format, so each body is a real file of that type.
QByteArray encoded(const char *format, QColor colour, QSize size = QSize(320, 240))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One reply: the body bytes and the Content-Type value the handler sends as they stand.
struct Answer
{
    QByteArray body;
    QByteArray contentType;
};

// The vendor's picture page on the stand-in server's HTTP face. Stock 99 answers only after the
// test lets it go.
class AsyncResim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ids 1 to 3 carry decodable pictures with plain image types; ids 4 to 8 each break one
        // thing (empty body, HTML body, GIF, a type with a parameter, a non-image type); any id
        // not listed gets a 404.
        m_answers = {
            { 1, { encoded("PNG", Qt::red), "image/png" } },
            { 2, { encoded("JPEG", Qt::blue), "image/JPEG" } },
            { 3, { encoded("BMP", Qt::green), "image/bmp" } },
            { 4, { {}, "image/png" } },
            { 5, { "<html>yok</html>", "image/png" } },
            { 6, { encoded("GIF", Qt::red), "image/gif" } },
            { 7, { encoded("PNG", Qt::red), "image/png; charset=binary" } },
            { 8, { encoded("PNG", Qt::red), "text/html" } },
            { 99, { encoded("PNG", Qt::red), "image/png" } },
        };
        // Any other path returns false; the request is counted before the wait on id 99, so a test
        // can see that request reach the server while its answer is still held.
        m_server.setWebHandler([this](const QString &path, const QMap<QString, QString> &query,
                                      QByteArray &body, QByteArray &contentType) {
            if (!path.endsWith(u"resimgoster.ashx"_s, Qt::CaseInsensitive))
                return false;
            const int id = query.value(u"id"_s).toInt();
            ++m_requests;
            if (id == 99)
                m_release.acquire();
            const auto answer = m_answers.constFind(id);
            if (answer == m_answers.constEnd())
                return false; // 404
            body = answer->body;
            contentType = answer->contentType;
            return true;
        });
        // Port 0 lets the system choose a free port; m_base is then built from the port actually
        // bound.
        m_server.start(u"127.0.0.1"_s, 0);
        m_base = u"http://127.0.0.1:%1/b2b/"_s.arg(m_server.port());
        // The Url checks below expect the window's address to be m_base followed by
        // resimgoster.ashx?id= and the stock number.
        qputenv("KORVANI_WEB", m_base.toUtf8());
    }

    void TearDown() override
    {
        // Many more permits than requests can be held, so a blocked id 99 never keeps waitForIdle
        // from returning.
        m_release.release(100);
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        qunsetenv("KORVANI_WEB");
    }

    QMap<int, Answer> m_answers;
    // These tests use only the server's web handler, so method calls are ignored.
    AppServer m_server { [](MethodCall &) {
    } };
    QString m_base;
    std::atomic<int> m_requests = 0;
    // Starts with no permits: a request for id 99 blocks until the test releases one.
    QSemaphore m_release;
};

} // namespace

TEST_F(AsyncResim, QuantityWindowShowsAPictureOnlyForAnImageTypeItCanDecode)
{
    struct Case
    {
        const char *name;
        int stokno;
        QColor shown; // invalid: the logo stays
    };
    const Case cases[] = {
        { "PNG", 1, Qt::red },
        { "JPEG with the type in capitals", 2, Qt::blue },
        { "bitmap", 3, Qt::green },
        { "empty body", 4, {} },
        { "body that is not a picture", 5, {} },
        { "GIF", 6, {} },
        { "type with a parameter", 7, {} },
        { "not an image type", 8, {} },
        { "HTTP 404", 404, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tstokayarinti f(nullptr, c.stokno);
        f.show();
        // Stock 404 is absent from the answer table, so the handler's false gives the HTTP 404
        // case.
        EXPECT_EQ(f.AsyncResim1()->Url(),
                  m_base + u"resimgoster.ashx?id="_s + QString::number(c.stokno));
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        const QImage &resim = f.AsyncResim1()->Resim();
        // A picture is kept only when it decoded; otherwise the Image1 logo label stays visible.
        EXPECT_EQ(resim.isNull(), !c.shown.isValid());
        EXPECT_EQ(f.Image1()->isVisible(), !c.shown.isValid());
        if (c.shown.isValid()) {
            EXPECT_EQ(resim.size(), QSize(320, 240));
            // The picture is drawn over the middle of the window.
            const QImage grab = f.grab().toImage();
            const QPoint centre = f.AsyncResim1()->mapTo(&f, f.AsyncResim1()->rect().center());
            const QColor drawn = grab.pixelColor(centre * grab.devicePixelRatio());
            EXPECT_NEAR(drawn.red(), c.shown.red(), 8);
            EXPECT_NEAR(drawn.green(), c.shown.green(), 8);
            EXPECT_NEAR(drawn.blue(), c.shown.blue(), 8);
        }
    }
}

TEST_F(AsyncResim, SameAddressStartsOneRequestAndAnEmptyOneNone)
{
    TAsyncResim resim;
    const QString url = m_base + u"resimgoster.ashx?id=1"_s;
    resim.SetUrl(url);
    // Setting the same address again must not start a second download, so the count stays 1.
    resim.SetUrl(url);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_requests, 1);
    EXPECT_FALSE(resim.Resim().isNull());

    // An empty address starts no request and clears Url but keeps the picture already shown.
    resim.SetUrl(QString());
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(m_requests, 1);
    EXPECT_TRUE(resim.Url().isEmpty());
    EXPECT_FALSE(resim.Resim().isNull()); // the picture shown stays
}

TEST_F(AsyncResim, ALaterAddressWinsOverAnEarlierAnswerStillOnItsWay)
{
    TAsyncResim resim;
    resim.SetUrl(m_base + u"resimgoster.ashx?id=99"_s);
    // Wait until the request for 99 is held at the server before switching address.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_requests == 1; }, 60000));
    resim.SetUrl(m_base + u"resimgoster.ashx?id=2"_s);
    // The blue JPEG for id 2 arrives first because 99 is still held.
    ASSERT_TRUE(QTest::qWaitFor([&resim] { return !resim.Resim().isNull(); }, 60000));
    // The red PNG for 99 now arrives late; blue above 200 at a pixel shows it did not replace the
    // JPEG.
    m_release.release();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_GT(resim.Resim().pixelColor(0, 0).blue(), 200); // still the JPEG, not the late PNG
}

TEST_F(AsyncResim, ClosingTheWindowDuringTheDownloadDropsThePicture)
{
    auto f = std::make_unique<Tstokayarinti>(nullptr, 99);
    f->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_requests == 1; }, 60000));
    // The window is destroyed while its request is still held at the server.
    f.reset();
    m_release.release();
    EXPECT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(BackgroundTask::runningCount(), 0);
}
