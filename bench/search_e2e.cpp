// The stock search end to end on a catalogue where one text finds 100,000 stocks: the main window
// searching against the stand-in server over loopback (text in the search box, Enter, the rows
// bound to the grid and painted) against libcurl alone fetching the same answer with the same
// request. Also the longest stall of the UI thread's event loop while a search runs, and, to show
// where the time goes, the server's handler, the search's background step and the table decode,
// each alone.
//
//   search_e2e [--stoklar 100000] [--tekrar 5]
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "app/form1.h"
#include "app/stoklistesi.h"
#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methodcall.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "common/mesaj.h"
#include "common/servercall.h"
#include "demologin.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/core/tablecodec.h"
#include "platform/remote/curltransport.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/application.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/methodcatalogue.h"
#include "server/proxim.h"
#include "ui/style.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

// "869" begins every demo barcode, so it finds every stock of the catalogue.
const QString searchText = u"869"_s;
const QString dealerComputer = u"DEMO-BAYI-1"_s;
constexpr int tickMs = 5;

struct Settings
{
    int stocks = 100000;
    int runs = 5;
};

bool parse(const QStringList &arguments, Settings &s)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString name = arguments.at(i);
        bool ok = false;
        const int value = i + 1 < arguments.size() ? arguments.at(i + 1).toInt(&ok) : 0;
        if (!ok || value < 1)
            return false;
        if (name == u"--stoklar")
            s.stocks = std::min(value, DemoData::MaxStockCount);
        else if (name == u"--tekrar")
            s.runs = value;
        else
            return false;
        ++i;
    }
    return true;
}

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double minimum(const std::vector<double> &values)
{
    return values.empty() ? NAN : *std::min_element(values.begin(), values.end());
}

double maximum(const std::vector<double> &values)
{
    return values.empty() ? NAN : *std::max_element(values.begin(), values.end());
}

// The search request exactly as the client's transport sent it, and the size of its answer.
struct CapturedRequest
{
    QByteArray url;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    qsizetype answerBytes = 0;
    QByteArray answerHash;
};

// The client's own HTTP transport, keeping a copy of the stock search it carries.
class CapturingTransport final : public Transport
{
public:
    CapturingTransport(std::mutex &mutex, std::optional<CapturedRequest> &captured)
        : m_mutex(mutex)
        , m_captured(captured)
    {
    }

    void open(const TransportSettings &settings) override
    {
        m_base = settings.scheme.toUtf8() + "://" + settings.host.toUtf8() + ':'
            + QByteArray::number(settings.port);
        m_inner.open(settings);
    }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }

    TransportReply post(const QByteArray &path, const QByteArray &body,
                        const QList<QPair<QByteArray, QByteArray>> &headers, Resend resend) override
    {
        TransportReply reply = m_inner.post(path, body, headers, resend);
        if (path.contains("StokAraGetirLortax") && reply.status == 200) {
            std::lock_guard lock(m_mutex);
            m_captured = CapturedRequest { m_base + path, body, headers, reply.body.size(),
                                           QCryptographicHash::hash(reply.body,
                                                                    QCryptographicHash::Sha1) };
        }
        return reply;
    }

private:
    std::mutex &m_mutex;
    std::optional<CapturedRequest> &m_captured;
    QByteArray m_base;
    CurlTransport m_inner;
};

size_t appendBody(char *data, size_t size, size_t count, void *user)
{
    static_cast<std::string *>(user)->append(data, size * count);
    return size * count;
}

// The captured request on a new easy handle (the client opens a new connection for every
// search too), the answer appended to a string.
struct CurlResult
{
    double ms = NAN;
    std::string body;
};

CurlResult fetchWithCurl(const CapturedRequest &request)
{
    CurlResult result;
    const auto begin = Clock::now();
    CURL *h = curl_easy_init();
    if (!h)
        return result;
    curl_slist *list = nullptr;
    for (const auto &[name, value] : request.headers)
        list = curl_slist_append(list, QByteArray(name + ": " + value).constData());
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(h, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &result.body);
    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(list);
    curl_easy_cleanup(h);
    if (code == CURLE_OK && status == 200)
        result.ms = ms(Clock::now() - begin);
    else
        std::fprintf(stderr, "libcurl: %s, HTTP %ld\n", curl_easy_strerror(code), status);
    return result;
}

// One search through the main window, from the moment the search starts (on the UI thread,
// inside the event loop) until the grid holds the rows and until it has painted them, with the
// largest lateness of a 5 ms timer on the UI thread meanwhile.
struct ClientRun
{
    double boundMs = NAN;
    double paintedMs = NAN;
    double stallMs = NAN;
    // The same split by what the UI thread was doing: the start step (the timer interval that
    // holds the start), the completion step and the paint (the intervals that hold those), and
    // everything in between, while the background task ran.
    double startStallMs = 0;
    double completionStallMs = 0;
    double waitingStallMs = 0;
    int rows = -1;
};

StokListesi *stockList(TForm1 &form)
{
    return form.findChild<StokListesi *>();
}

class SearchWatch : public QObject
{
public:
    explicit SearchWatch(TForm1 &form)
        : m_list(stockList(form))
        , m_animation(form.findChild<GifAnimator *>(u"gifstokara"_s))
        , m_viewport(m_list->grid()->tableView()->viewport())
    {
        m_animation->installEventFilter(this);
        m_viewport->installEventFilter(this);
    }

    ~SearchWatch() override
    {
        m_animation->removeEventFilter(this);
        m_viewport->removeEventFilter(this);
    }

    std::optional<Clock::time_point> started, bound, painted;
    int rows = -1;

    void noteBound()
    {
        if (bound)
            return;
        bound = Clock::now();
        rows = m_list->grid()->rowCount();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The completion step hides the animation last, after the grid got its source back.
        if (watched == m_animation && event->type() == QEvent::Hide && started) {
            noteBound();
        } else if (watched == m_viewport && event->type() == QEvent::Paint && bound && !painted) {
            painted = Clock::now();
        }
        return false;
    }

private:
    StokListesi *m_list;
    GifAnimator *m_animation;
    QWidget *m_viewport;
};

ClientRun searchThroughWindow(TForm1 &form)
{
    ClientRun run;
    QEventLoop loop;
    SearchWatch watch(form);
    std::vector<Clock::time_point> ticks;
    ticks.reserve(100000);
    bool timedOut = false;

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(tickMs);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const Clock::time_point now = Clock::now();
        ticks.push_back(now);
        // Without the animation's hide event the end is seen here, a tick late at most.
        if (watch.started && !watch.bound && !stockList(form)->aramaSuruyor())
            watch.noteBound();
        // One tick after the paint closes the interval that held it.
        if (watch.painted || (watch.bound && now - *watch.bound > std::chrono::seconds(2)))
            loop.quit();
    });
    QTimer::singleShot(std::chrono::seconds(600), &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // The search starts from inside the event loop, so the start step counts as a stall too.
    QTimer::singleShot(4 * tickMs, &loop, [&] {
        watch.started = Clock::now();
        form.findChild<QLineEdit *>(u"araedit"_s)->setText(searchText);
        stockList(form)->araeditEnter();
    });
    ticker.start();
    loop.exec();
    ticker.stop();
    if (timedOut || !watch.bound) {
        std::fprintf(stderr, "the search did not end within 600 s\n");
        return run;
    }

    const Clock::time_point end = watch.painted.value_or(*watch.bound);
    run.boundMs = ms(*watch.bound - *watch.started);
    if (watch.painted)
        run.paintedMs = ms(*watch.painted - *watch.started);
    run.rows = watch.rows;
    const auto holds = [](Clock::time_point from, Clock::time_point to, Clock::time_point t) {
        return from <= t && t <= to;
    };
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const Clock::time_point from = ticks[i - 1];
        const Clock::time_point to = ticks[i];
        if (to < *watch.started || from > end)
            continue;
        const double late = std::max(0.0, ms(to - from) - tickMs);
        if (holds(from, to, *watch.started))
            run.startStallMs = std::max(run.startStallMs, late);
        else if (holds(from, to, *watch.bound) || holds(from, to, end))
            run.completionStallMs = std::max(run.completionStallMs, late);
        else
            run.waitingStallMs = std::max(run.waitingStallMs, late);
    }
    run.stallMs = std::max({ run.startStallMs, run.completionStallMs, run.waitingStallMs });
    return run;
}

// The background step of the search alone, on this thread: connect, call, decode, money format.
double backgroundStepAlone(TForm1 &form, int expectedRows)
{
    std::unique_ptr<SqlConnection> clone = form.bagc().CloneConnection();
    ClientDataSet stok;
    const auto begin = Clock::now();
    const bool hata
        = !ServerCall::runOnWorker(
               *clone, [](int) {}, form.sbilgi(),
               [&stok](CallScope &call) { StokListesi::StokAramaYap(call, searchText, stok); })
               .ok();
    const double elapsed = ms(Clock::now() - begin);
    if (hata || stok.RecordCount() != expectedRows) {
        std::fprintf(stderr, "background step: %s, %d rows\n", hata ? "failed" : "ok",
                     stok.RecordCount());
        return NAN;
    }
    return elapsed;
}

// The server's handler alone, in-process: the query, the table and its JSON answer.
double serverHandlerAlone(const ServerMethods &methods, const QJsonArray &inputs,
                          QByteArray &answer)
{
    const auto begin = Clock::now();
    MethodCall call(*findMethod(u"StokAraGetirLortax"), inputs);
    methods.dispatch(call);
    answer = call.answer();
    return ms(Clock::now() - begin);
}

// The client's table decoding alone on the table of that answer, {"result":[table]}, with room
// for the parser's padding after it as a body read from the network has.
double decodeAlone(const QByteArray &answer, int expectedRows)
{
    const QByteArray head = "{\"result\":[";
    if (!answer.startsWith(head) || !answer.endsWith("]}"))
        return NAN;
    QByteArray table;
    table.reserve(answer.size() + 64);
    table.append(answer.constData() + head.size(), answer.size() - head.size() - 2);
    ClientDataSet rows;
    const auto begin = Clock::now();
    decodeTable(table, rows);
    const double elapsed = ms(Clock::now() - begin);
    return rows.RecordCount() == expectedRows ? elapsed : NAN;
}

void printRow(const char *name, const std::vector<double> &values, const char *note = "")
{
    std::printf("  %-34s %9.1f %9.1f %9.1f%s%s\n", name, minimum(values), median(values),
                maximum(values), *note ? "  " : "", note);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    Settings settings;
    if (!parse(app.arguments(), settings)) {
        std::fprintf(stderr, "Kullanım: search_e2e [--stoklar 100000] [--tekrar 5]\n");
        return 2;
    }
    // The users' machines run in Turkish: money and counts are formatted that way.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    QStringList messages;
    setMessagePresenter([&messages](const MessageRequest &request) {
        messages += request.text;
        return modalResultOf(MessageButton(request.defaultButton));
    });
    if (!applyStyle(app, u"Ostrel"_s))
        std::fprintf(stderr, "the style could not be applied; measuring with the default look\n");
    curl_global_init(CURL_GLOBAL_DEFAULT);

    try {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"search.db"_s);
        const auto built = Clock::now();
        DemoData::Options options;
        options.stockCount = settings.stocks;
        DemoData::createDemoDatabase(path, options, false);
        {
            Storage::Database db(path);
            db.prepare(u"INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?) "
                       u"ON CONFLICT (ANAHTAR) DO UPDATE SET DEGER = excluded.DEGER")
                .bind(1, Storage::SettingSearchLimit)
                .bind(2, QString::number(settings.stocks))
                .execute();
        }
        std::printf("setup: demo database of %d stocks, search limit %d, built in %.1f s "
                    "(not measured)\n",
                    settings.stocks, settings.stocks,
                    std::chrono::duration<double>(Clock::now() - built).count());

        const ServerMethods methods(path);
        AppServer server(methods.dispatcher());
        server.start(u"127.0.0.1"_s, 0);

        std::mutex captureMutex;
        std::optional<CapturedRequest> captured;
        TForm1 form;
        demoGirisi(form, server, dealerComputer);
        form.resize(1280, 800);
        form.show();
        BackgroundTask::waitForIdle();

        // A first search, not counted: it warms the database's pages and captures the request.
        form.bagc().setTransportFactory([&captureMutex, &captured] {
            return std::make_unique<CapturingTransport>(captureMutex, captured);
        });
        const ClientRun warmUp = searchThroughWindow(form);
        form.bagc().setTransportFactory({});
        CapturedRequest request;
        {
            std::lock_guard lock(captureMutex);
            if (!captured) {
                std::fprintf(stderr, "the search request was not seen\n");
                return 1;
            }
            request = *captured;
        }
        if (warmUp.rows != settings.stocks || !messages.isEmpty()) {
            std::fprintf(stderr, "the first search showed %d rows, expected %d; messages: %s\n",
                         warmUp.rows, settings.stocks,
                         messages.join(u" | "_s).toLocal8Bit().constData());
            return 1;
        }
        const QJsonArray inputs
            = QJsonDocument::fromJson(request.body).object().value(u"_parameters"_s).toArray();

        std::printf("server on 127.0.0.1:%d; search \"%s\" as %s: %d rows x %d columns, answer "
                    "%.1f MB; window %dx%d, %d runs\n",
                    server.port(), searchText.toLocal8Bit().constData(),
                    dealerComputer.toLocal8Bit().constData(), warmUp.rows,
                    stockList(form)->stok().FieldCount(), double(request.answerBytes) / 1e6,
                    form.width(), form.height(), settings.runs);
        std::fflush(stdout);

        std::vector<double> curlMs, handlerMs, decodeMs, stepMs, boundMs, paintedMs, stalls;
        std::vector<double> startStalls, completionStalls, waitingStalls;
        bool failed = false;
        bool sameBytes = true;
        for (int run = 0; run < settings.runs; ++run) {
            const ClientRun client = searchThroughWindow(form);
            if (client.rows != settings.stocks || !messages.isEmpty()) {
                std::fprintf(stderr, "run %d: %d rows, messages: %s\n", run + 1, client.rows,
                             messages.join(u" | "_s).toLocal8Bit().constData());
                failed = true;
            }
            boundMs.push_back(client.boundMs);
            if (!std::isnan(client.paintedMs))
                paintedMs.push_back(client.paintedMs);
            stalls.push_back(client.stallMs);
            startStalls.push_back(client.startStallMs);
            completionStalls.push_back(client.completionStallMs);
            waitingStalls.push_back(client.waitingStallMs);

            const CurlResult curl = fetchWithCurl(request);
            if (std::isnan(curl.ms))
                failed = true;
            else
                curlMs.push_back(curl.ms);
            const QByteArray curlHash = QCryptographicHash::hash(
                QByteArray::fromRawData(curl.body.data(), qsizetype(curl.body.size())),
                QCryptographicHash::Sha1);
            sameBytes = sameBytes && curlHash == request.answerHash;

            const double step = backgroundStepAlone(form, settings.stocks);
            if (std::isnan(step))
                failed = true;
            else
                stepMs.push_back(step);

            QByteArray answer;
            handlerMs.push_back(serverHandlerAlone(methods, inputs, answer));
            sameBytes = sameBytes && answer.size() == request.answerBytes;
            const double decode = decodeAlone(answer, settings.stocks);
            if (std::isnan(decode))
                failed = true;
            else
                decodeMs.push_back(decode);

            std::printf("run %d: client %.1f ms, painted %.1f; libcurl %.1f; background step "
                        "%.1f; server handler %.1f; decode %.1f; stall %.1f (start %.1f, "
                        "completion %.1f, waiting %.1f)\n",
                        run + 1, client.boundMs, client.paintedMs, curl.ms, step, handlerMs.back(),
                        decode, client.stallMs, client.startStallMs, client.completionStallMs,
                        client.waitingStallMs);
            std::fflush(stdout);
        }
        server.stop();

        std::printf("\n  %-34s %9s %9s %9s\n", "ms", "min", "median", "max");
        printRow("libcurl alone, same request", curlMs, "new connection, answer into memory");
        printRow("  server handler in-process", handlerMs, "query, table, JSON: inside the above");
        printRow("client background step alone", stepMs, "connect, call, decode, money format");
        printRow("  table decode in-process", decodeMs, "the same table: inside the above");
        printRow("client: start to rows in grid", boundMs, "start step, task, completion step");
        printRow("client: start to rows painted", paintedMs);
        printRow("UI thread's longest stall", stalls, "lateness of a 5 ms timer");
        printRow("  in the start step", startStalls);
        printRow("  in the completion step and paint", completionStalls);
        printRow("  while the task ran", waitingStalls, "other work, or no core free");
        std::printf("\nanswer: %.1f MB, %s\n", double(request.answerBytes) / 1e6,
                    sameBytes ? "the same bytes for the client and libcurl"
                              : "NOT the same bytes for the client and libcurl");
        std::printf("ratio client/libcurl: %.2f by median, %.2f by min (goal <= 2.0)\n",
                    median(boundMs) / median(curlMs), minimum(boundMs) / minimum(curlMs));
        std::printf("UI thread's longest stall: %.1f ms, median of runs %.1f ms (goal <= 50 ms)\n",
                    maximum(stalls), median(stalls));
        std::printf("client beyond libcurl, median: background step %+.1f ms, UI hand-over and "
                    "binding %+.1f ms\n",
                    median(stepMs) - median(curlMs), median(boundMs) - median(stepMs));
        return failed || !sameBytes ? 1 : 0;
    } catch (const Error &e) {
        std::fprintf(stderr, "Hata: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
