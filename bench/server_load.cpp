// The stand-in server under load: clients on threads of their own, each on its own connection
// through the real proxy over loopback. Two modes:
//
//   server_load [--istemciler 50] [--cagri 1000] [--stoklar 20000]
//     every client makes its number of calls at random among stock search, adding to the basket
//     and reading the basket.
//   server_load --sure SANIYE [--istemciler 50] [--stoklar 20000]
//     a soak: for that long every client makes the mixed calls of a dealer (stock search of up to
//     1,000 rows, basket add, read, change and delete, order, statement, previous orders), and
//     the process's memory and open file descriptors are read after the warm-up and at the end;
//     growth beyond the tolerance below fails the run.
//
// Both print calls per second, the 50th and 99th percentile and the largest latency (overall and
// per method) and the number of failed calls; the exit code is 0 only for a clean run.

#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/servercli.h"
#include "appserver/storage/database.h"
#include "platform/core/error.h"
#include "platform/remote/sqlconnection.h"
#include "server/proxim.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

// What the soak tolerates between the reading after the warm-up and the one at the end, in the
// process's own (anonymous) memory: the rest of RSS is the database file mapped by the server's
// connections, pages the kernel brings in and drops as it likes. The allocator's arenas settle
// during the warm-up; a leak of a few hundred bytes per call grows past this within minutes.
constexpr double MemoryToleranceMiB = 16;
constexpr int FdTolerance = 0;

struct Settings
{
    int clients = 50;
    int calls = 1000;
    int stocks = 20000;
    int seconds = 0; // a soak when above 0
};

bool parse(const QStringList &arguments, Settings &s)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString name = arguments.at(i);
        bool ok = false;
        const int value = i + 1 < arguments.size() ? arguments.at(i + 1).toInt(&ok) : 0;
        if (!ok || value < 1)
            return false;
        if (name == u"--istemciler")
            s.clients = value;
        else if (name == u"--cagri")
            s.calls = value;
        else if (name == u"--stoklar")
            s.stocks = std::min(value, DemoData::MaxStockCount);
        else if (name == u"--sure")
            s.seconds = value;
        else
            return false;
        ++i;
    }
    return true;
}

// What users type: part names, groups, makes and code prefixes. The short ones match more than
// the 1,000 rows a search answers.
const QStringList searches = {
    u"FREN"_s,  u"BALATA"_s,    u"FILTRE"_s, u"AMORTISOR"_s,    u"TRIGER SETI"_s,
    u"BUJI"_s,  u"SILECEK"_s,   u"DISK"_s,   u"YAG FILTRESI"_s, u"ON FREN BALATASI"_s,
    u"DOBLO"_s, u"CLIO FREN"_s, u"RULMAN"_s, u"COROLLA"_s,      u"PASSAT FILTRE"_s,
};

enum Kind { Search, Add, Read, Change, Delete, Order, Statement, Previous, KindCount };
constexpr std::array<const char *, KindCount> kindNames = {
    "StokAraGetirLortax", "SepetEkle2",    "SepetVer2",     "SepetGuncelle2",
    "SepetSatirSil",      "SiparisKaydet", "CariEkstreVer", "OncekiSiparisler",
};
// How often a dealer does each, in calls out of 100: mostly searching, now and then an order.
constexpr std::array<int, KindCount> soakWeights = { 32, 16, 14, 10, 8, 4, 8, 8 };
constexpr std::array<int, KindCount> plainWeights = { 1, 1, 1, 0, 0, 0, 0, 0 };

// Latencies counted in buckets 1% apart from 10 µs to 100 s: the counts take the same memory
// from the first call to the last, so they do not show up in the soak's memory reading.
class Latencies
{
public:
    void add(double ms)
    {
        const double clamped = std::clamp(ms, Lowest, Highest);
        const auto bucket = std::size_t(std::log(clamped / Lowest) / std::log(Step));
        ++m_counts[std::min(bucket, m_counts.size() - 1)];
        ++m_total;
        m_max = std::max(m_max, ms);
    }

    void merge(const Latencies &other)
    {
        for (std::size_t i = 0; i < m_counts.size(); ++i)
            m_counts[i] += other.m_counts[i];
        m_total += other.m_total;
        m_max = std::max(m_max, other.m_max);
    }

    quint64 count() const { return m_total; }
    double max() const { return m_max; }

    // The upper edge of the bucket that holds the p-th call.
    double percentile(double p) const
    {
        if (m_total == 0)
            return 0;
        const auto wanted = quint64(std::ceil(p * double(m_total)));
        quint64 seen = 0;
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            seen += m_counts[i];
            if (seen >= std::max<quint64>(wanted, 1))
                return std::min(m_max, Lowest * std::pow(Step, double(i + 1)));
        }
        return m_max;
    }

private:
    static constexpr double Lowest = 0.01;
    static constexpr double Highest = 100000;
    static constexpr double Step = 1.01;
    std::array<quint64, 1620> m_counts {};
    quint64 m_total = 0;
    double m_max = 0;
};

struct Reading
{
    double rssMiB = 0;
    double ownMiB = 0; // the anonymous part of RSS: the process's own memory
    int fds = 0;
};

Reading readProcess()
{
    Reading r;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:" || key == "RssAnon:") {
            double kib = 0;
            status >> kib;
            (key == "VmRSS:" ? r.rssMiB : r.ownMiB) = kib / 1024.0;
        }
    }
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++r.fds;
    return r;
}

// One client: its own connection, proxy and session record, and what it knows of its basket.
class Client
{
public:
    Client(int number, int port, const QString &computer, int stocks, int carrier)
        : m_random(unsigned(number) + 1)
        , m_stocks(stocks)
        , m_carrier(carrier)
    {
        m_connection.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        m_connection.Params().SetValues(u"Port"_s, QString::number(port));
        m_connection.Open();
        m_proxy = std::make_unique<TServerMethods1Client>(m_connection.DBXConnection());
        const TSonucBilgisi *record = m_proxy->BuyukGetir(computer);
        if (!record || !record->Varmi())
            throw Error(u"%1 bilgisayarının oturum bilgisi yok"_s.arg(computer));
        m_me.Kopyala(*record);
    }

    Kind pick(const std::array<int, KindCount> &weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = int(m_random() % unsigned(total));
        for (int k = 0; k < KindCount; ++k) {
            r -= weights[std::size_t(k)];
            if (r < 0)
                return Kind(k);
        }
        return Search;
    }

    // A change or a deletion needs a line of the basket; without one the dealer adds first.
    Kind feasible(Kind kind) const
    {
        return (kind == Change || kind == Delete) && m_lines.empty() ? Add : kind;
    }

    void call(Kind kind)
    {
        switch (kind) {
        case Search:
            m_proxy->StokAraGetirLortax(searches.at(qsizetype(m_random() % searches.size())),
                                        record());
            break;
        case Add:
            m_proxy->SepetEkle2(record(), m_me.CARINO(), int(m_random() % unsigned(m_stocks)) + 1,
                                {}, {}, 1 + m_random() % 5, 20, 0, 0, m_me.Sirano(), 0, 0, 0, 0);
            break;
        case Read: {
            DataPacket basket = m_proxy->SepetVer2(m_me.CARINO());
            ClientDataSet &rows = *basket.data;
            m_lines.clear();
            for (rows.First(); !rows.Eof(); rows.Next())
                m_lines.push_back(rows.FieldByName(u"SIRANO"_s)->AsInteger());
            break;
        }
        case Change:
            m_proxy->SepetGuncelle2(record(), m_me.CARINO(), 0, {}, {}, 1 + m_random() % 9, 20, 0,
                                    0, m_me.Sirano(), m_lines[m_random() % m_lines.size()], 0, 0,
                                    0);
            break;
        case Delete: {
            const std::size_t at = m_random() % m_lines.size();
            m_proxy->SepetSatirSil(record(), m_lines[at], {});
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(at));
            break;
        }
        case Order:
            // Every line added is selected, so the order takes the whole basket.
            m_proxy->SiparisKaydet(record(), m_me.CARINO(), 1, 1, u"Yük testi"_s, m_me.Sirano(),
                                   m_carrier);
            m_lines.clear();
            break;
        case Statement:
            m_proxy->CariEkstreVer(m_me.CARINO());
            break;
        case Previous:
            m_proxy->OncekiSiparisler(m_me.CARINO());
            break;
        case KindCount:
            break;
        }
    }

private:
    std::unique_ptr<TSonucBilgisi> record() const
    {
        auto copy = std::make_unique<TSonucBilgisi>();
        copy->Kopyala(m_me);
        return copy;
    }

    std::mt19937 m_random;
    int m_stocks;
    int m_carrier;
    SqlConnection m_connection;
    std::unique_ptr<TServerMethods1Client> m_proxy;
    TSonucBilgisi m_me;
    std::vector<int> m_lines;
};

// The dealers' computers, one account per client as long as there are enough of them.
QStringList dealerComputers(const QString &path)
{
    QStringList computers;
    Storage::Database db(path);
    Storage::Statement dealers = db.prepare(
        u"SELECT B.BILGISAYARID FROM BILGISAYARLAR B JOIN KULLANICILAR K ON K.SIRANO = B.SIRANO "
        u"JOIN CARILER C ON C.CARINO = K.CARINO WHERE K.AKTIF = 1 AND C.AKTIF = 1 "
        u"AND K.MUSTERITIPI IN (0, 3, 4) ORDER BY K.SIRANO");
    while (dealers.step())
        computers += dealers.columnText(0);
    return computers;
}

int carrierOfKind1(const QString &path)
{
    Storage::Database db(path);
    Storage::Statement query
        = db.prepare(u"SELECT min(SIRANO) FROM KARGOFIRMALARI WHERE KARGOID = 1");
    return query.step() ? query.columnInt(0) : 0;
}

double processorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void print(const char *name, const Latencies &l)
{
    std::printf("  %-20s %8llu calls  p50 %7.1f  p99 %7.1f  max %7.1f\n", name,
                qulonglong(l.count()), l.percentile(0.5), l.percentile(0.99), l.max());
}

} // namespace

int main(int argc, char *argv[])
{
    keepLargeBuffersOutOfArenas(); // as korvani-sunucu does before serving
    QCoreApplication app(argc, argv);
    Settings settings;
    if (!parse(app.arguments(), settings)) {
        std::fprintf(stderr,
                     "Kullanım: server_load [--istemciler 50] [--cagri 1000] "
                     "[--stoklar 20000]\n"
                     "          server_load --sure SANIYE [--istemciler 50] "
                     "[--stoklar 20000]\n");
        return 2;
    }
    const bool soak = settings.seconds > 0;
    const std::array<int, KindCount> &weights = soak ? soakWeights : plainWeights;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"load.db"_s);
    try {
        const auto built = Clock::now();
        DemoData::Options options;
        options.stockCount = settings.stocks;
        DemoData::createDemoDatabase(path, options, false);
        std::printf("demo database: %d stocks in %.1f s\n", settings.stocks,
                    std::chrono::duration<double>(Clock::now() - built).count());
        const QStringList computers = dealerComputers(path);
        const int carrier = carrierOfKind1(path);

        const ServerMethods methods(path);
        AppServer server(methods.dispatcher());
        server.start(u"127.0.0.1"_s, 0);
        if (soak)
            std::printf("server on 127.0.0.1:%d; %d clients for %d s, %lld dealer accounts\n",
                        server.port(), settings.clients, settings.seconds,
                        qlonglong(computers.size()));
        else
            std::printf("server on 127.0.0.1:%d; %d clients x %d calls, %lld dealer accounts\n",
                        server.port(), settings.clients, settings.calls,
                        qlonglong(computers.size()));
        std::fflush(stdout);

        std::mutex mutex;
        std::condition_variable changed;
        bool started = false;
        bool released = false;
        int ready = 0;
        int finished = 0;
        Clock::time_point deadline;
        std::atomic<long> errors { 0 };
        QStringList firstErrors;
        std::vector<std::array<Latencies, KindCount>> latencies(std::size_t(settings.clients));
        const auto failed = [&](const QString &message, long count) {
            errors += count;
            std::lock_guard lock(mutex);
            if (firstErrors.size() < 5)
                firstErrors += message;
        };

        std::vector<std::thread> threads;
        for (int c = 0; c < settings.clients; ++c) {
            threads.emplace_back([&, c] {
                std::unique_ptr<Client> client;
                try {
                    client = std::make_unique<Client>(c, server.port(),
                                                      computers.at(c % computers.size()),
                                                      settings.stocks, carrier);
                } catch (const Error &e) {
                    failed(e.message(), soak ? 1 : settings.calls);
                }
                {
                    std::unique_lock lock(mutex);
                    ++ready;
                    changed.notify_all();
                    changed.wait(lock, [&] { return started; });
                }
                std::array<Latencies, KindCount> &mine = latencies[std::size_t(c)];
                for (int i = 0; client && (soak ? Clock::now() < deadline : i < settings.calls);
                     ++i) {
                    const Kind kind = client->feasible(client->pick(weights));
                    const auto begin = Clock::now();
                    try {
                        client->call(kind);
                    } catch (const Error &e) {
                        failed(QString::fromLatin1(kindNames[kind]) + u": " + e.message(), 1);
                    }
                    mine[kind].add(
                        std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                }
                // The connection stays open until the end reading is taken.
                std::unique_lock lock(mutex);
                ++finished;
                changed.notify_all();
                changed.wait(lock, [&] { return released; });
            });
        }

        Clock::time_point begin;
        double cpuAtBegin = 0;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready == settings.clients; });
            begin = Clock::now();
            cpuAtBegin = processorSeconds();
            deadline = begin + std::chrono::seconds(settings.seconds);
            started = true;
        }
        changed.notify_all();

        Reading warm;
        std::vector<std::pair<int, Reading>> readings;
        if (soak) {
            // A fifth of the run, at most two minutes, lets pools and arenas reach their size.
            const int warmUp = std::clamp(settings.seconds / 5, 2, 120);
            for (int second = warmUp; second < settings.seconds; second += warmUp / 2) {
                std::this_thread::sleep_until(begin + std::chrono::seconds(second));
                readings.emplace_back(second, readProcess());
                const Reading &r = readings.back().second;
                std::printf("  %4d s: RSS %.1f MiB (own %.1f MiB), %d open files\n", second,
                            r.rssMiB, r.ownMiB, r.fds);
                std::fflush(stdout);
            }
            if (!readings.empty())
                warm = readings.front().second;
        }
        Reading end;
        double seconds = 0;
        double cpuSeconds = 0;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return finished == settings.clients; });
            seconds = std::chrono::duration<double>(Clock::now() - begin).count();
            cpuSeconds = processorSeconds() - cpuAtBegin;
            end = readProcess();
            released = true;
        }
        changed.notify_all();
        for (std::thread &t : threads)
            t.join();
        server.stop();

        Latencies all;
        std::array<Latencies, KindCount> byKind;
        for (const auto &client : latencies) {
            for (int k = 0; k < KindCount; ++k) {
                all.merge(client[std::size_t(k)]);
                byKind[std::size_t(k)].merge(client[std::size_t(k)]);
            }
        }
        std::printf("\ncalls: %llu in %.1f s, %.0f calls/s\n", qulonglong(all.count()), seconds,
                    double(all.count()) / seconds);
        // Calls per second follow whatever else the machine runs; the processor time the process
        // (server and clients together) spent per call much less so.
        std::printf("processor time: %.1f s, %.2f ms per call\n", cpuSeconds,
                    all.count() > 0 ? 1000.0 * cpuSeconds / double(all.count()) : 0.0);
        std::printf("latency ms: p50 %.1f  p99 %.1f  max %.1f\n", all.percentile(0.5),
                    all.percentile(0.99), all.max());
        for (int k = 0; k < KindCount; ++k) {
            if (weights[std::size_t(k)] > 0)
                print(kindNames[std::size_t(k)], byKind[std::size_t(k)]);
        }
        bool grew = false;
        if (soak) {
            grew
                = end.ownMiB > warm.ownMiB + MemoryToleranceMiB || end.fds > warm.fds + FdTolerance;
            std::printf("after warm-up: RSS %.1f MiB (own %.1f MiB), %d open files\n", warm.rssMiB,
                        warm.ownMiB, warm.fds);
            std::printf("at the end:    RSS %.1f MiB (own %.1f MiB), %d open files\n", end.rssMiB,
                        end.ownMiB, end.fds);
            std::printf("growth: own memory %+.1f MiB (tolerance %.0f MiB), files %+d (tolerance "
                        "%d): %s\n",
                        end.ownMiB - warm.ownMiB, MemoryToleranceMiB, end.fds - warm.fds,
                        FdTolerance, grew ? "GROWTH" : "none");
        }
        std::printf("errors: %ld\n", errors.load());
        for (const QString &e : firstErrors)
            std::printf("  %s\n", e.toLocal8Bit().constData());
        return errors == 0 && !grew ? 0 : 1;
    } catch (const Error &e) {
        std::fprintf(stderr, "Hata: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
