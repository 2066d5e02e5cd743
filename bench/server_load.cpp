// The stand-in server under load: clients on threads of their own, each on its own connection
// through the real proxy, mixing the calls a dealer makes most (stock search, adding to the
// basket, reading the basket). Prints the total time, calls per second, the 50th and 99th
// percentile and the largest latency, and the number of failed calls.
//
//   server_load [--istemciler 50] [--cagri 1000] [--stoklar 20000]

#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "platform/error.h"
#include "platform/sqlconnection.h"
#include "server/proxim.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings
{
    int clients = 50;
    int calls = 1000;
    int stocks = 20000;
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
        else
            return false;
        ++i;
    }
    return true;
}

// What users type: part names, groups, makes and code prefixes.
const QStringList searches = {
    u"FREN"_s,  u"BALATA"_s,    u"FILTRE"_s, u"AMORTISOR"_s,    u"TRIGER SETI"_s,
    u"BUJI"_s,  u"SILECEK"_s,   u"DISK"_s,   u"YAG FILTRESI"_s, u"ON FREN BALATASI"_s,
    u"DOBLO"_s, u"CLIO FREN"_s, u"RULMAN"_s, u"COROLLA"_s,      u"PASSAT FILTRE"_s,
};

enum Kind { Search, Add, Read, KindCount };
const char *const kindNames[] = { "StokAraGetirLortax", "SepetEkle2", "SepetVer2" };

struct Sample
{
    Kind kind;
    double ms;
};

double percentile(std::vector<double> &values, double p)
{
    if (values.empty())
        return 0;
    const std::size_t index
        = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
    return values[index];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Settings settings;
    if (!parse(app.arguments(), settings)) {
        std::fprintf(stderr,
                     "Kullanım: server_load [--istemciler 50] [--cagri 1000] [--stoklar 20000]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"load.db"_s);
    try {
        const auto built = Clock::now();
        DemoData::Options options;
        options.stockCount = settings.stocks;
        DemoData::createDemoDatabase(path, options, false);
        std::printf("demo database: %d stocks in %.1f s\n", settings.stocks,
                    std::chrono::duration<double>(Clock::now() - built).count());

        QStringList computers;
        {
            Storage::Database db(path);
            Storage::Statement dealers = db.prepare(
                u"SELECT B.BILGISAYARID FROM BILGISAYARLAR B JOIN KULLANICILAR K ON K.SIRANO = "
                u"B.SIRANO "
                u"JOIN CARILER C ON C.CARINO = K.CARINO WHERE K.AKTIF = 1 AND C.AKTIF = 1 "
                u"AND K.MUSTERITIPI IN (0, 3, 4) ORDER BY K.SIRANO");
            while (dealers.step())
                computers += dealers.columnText(0);
        }

        const ServerMethods methods(path);
        AppServer server(methods.dispatcher());
        server.start(u"127.0.0.1"_s, 0);
        std::printf("server on 127.0.0.1:%d; %d clients x %d calls, %lld dealer accounts\n",
                    server.port(), settings.clients, settings.calls, qlonglong(computers.size()));
        std::fflush(stdout);

        std::mutex mutex;
        std::condition_variable go;
        bool started = false;
        std::atomic<int> ready { 0 };
        std::atomic<long> errors { 0 };
        QStringList firstErrors;
        std::vector<std::vector<Sample>> samples(std::size_t(settings.clients));
        std::vector<std::thread> threads;
        for (int c = 0; c < settings.clients; ++c) {
            threads.emplace_back([&, c] {
                std::vector<Sample> &mine = samples[std::size_t(c)];
                mine.reserve(std::size_t(settings.calls));
                std::mt19937 random(unsigned(c) + 1);
                SqlConnection connection;
                connection.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
                connection.Params().SetValues(u"Port"_s, QString::number(server.port()));
                TSonucBilgisi me;
                std::unique_ptr<TServerMethods1Client> proxy;
                try {
                    connection.Open();
                    proxy = std::make_unique<TServerMethods1Client>(connection.DBXConnection());
                    const TSonucBilgisi *record
                        = proxy->BuyukGetir(computers.at(c % computers.size()));
                    if (!record)
                        throw Error(u"oturum bilgisi yok"_s);
                    me.Kopyala(*record);
                } catch (const Error &e) {
                    std::lock_guard lock(mutex);
                    firstErrors += e.message();
                    errors += settings.calls;
                    ++ready;
                    return;
                }
                {
                    std::unique_lock lock(mutex);
                    ++ready;
                    go.wait(lock, [&] { return started; });
                }
                const auto copy = [&] {
                    auto record = std::make_unique<TSonucBilgisi>();
                    record->Kopyala(me);
                    return record;
                };
                for (int i = 0; i < settings.calls; ++i) {
                    const Kind kind = Kind(random() % KindCount);
                    const auto begin = Clock::now();
                    try {
                        switch (kind) {
                        case Search:
                            proxy->StokAraGetirLortax(
                                searches.at(qsizetype(random() % searches.size())), copy());
                            break;
                        case Add:
                            proxy->SepetEkle2(copy(), me.CARINO(),
                                              int(random() % unsigned(settings.stocks)) + 1, {}, {},
                                              1, 20, 0, 0, me.Sirano(), 0, 0, 0, 0);
                            break;
                        case Read:
                            proxy->SepetVer2(me.CARINO());
                            break;
                        case KindCount:
                            break;
                        }
                    } catch (const Error &e) {
                        ++errors;
                        std::lock_guard lock(mutex);
                        if (firstErrors.size() < 5)
                            firstErrors += e.message();
                    }
                    mine.push_back({ kind,
                                     std::chrono::duration<double, std::milli>(Clock::now() - begin)
                                         .count() });
                }
            });
        }
        while (ready < settings.clients)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto begin = Clock::now();
        {
            std::lock_guard lock(mutex);
            started = true;
        }
        go.notify_all();
        for (std::thread &t : threads)
            t.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        server.stop();

        std::vector<double> all;
        std::vector<std::vector<double>> byKind(KindCount);
        for (const auto &client : samples) {
            for (const Sample &s : client) {
                all.push_back(s.ms);
                byKind[s.kind].push_back(s.ms);
            }
        }
        std::printf("\ncalls: %zu in %.1f s, %.0f calls/s\n", all.size(), seconds,
                    double(all.size()) / seconds);
        std::printf("latency ms: p50 %.1f  p99 %.1f  max %.1f\n", percentile(all, 0.5),
                    percentile(all, 0.99),
                    all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()));
        for (int k = 0; k < KindCount; ++k) {
            std::vector<double> &v = byKind[std::size_t(k)];
            std::printf("  %-20s %6zu calls  p50 %7.1f  p99 %7.1f  max %7.1f\n", kindNames[k],
                        v.size(), percentile(v, 0.5), percentile(v, 0.99),
                        v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
        }
        std::printf("errors: %ld\n", errors.load());
        for (const QString &e : firstErrors)
            std::printf("  %s\n", e.toLocal8Bit().constData());
        return errors == 0 ? 0 : 1;
    } catch (const Error &e) {
        std::fprintf(stderr, "Hata: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
