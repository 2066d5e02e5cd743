// What it costs that a call which changes something is never sent twice by the transport.
//
//   call_cost [--cagri 5000] [--sertifika CERT.pem --anahtar KEY.pem --kurulus CA.pem]
//
// Against the stand-in server's HTTP face on loopback, with methods that answer at once so that
// only the wire and the client's own work are measured, it times:
//   - a call that reads, on the connection's reused keep-alive connection (libcurl may send it
//     again by itself when the reused connection turns out closed);
//   - a call that changes something, on the reused connection, never sent again (the choice made:
//     libcurl is stopped before a second attempt, which then counts as a lost answer);
//   - the same request through bare libcurl on a reused connection, and on a new connection for
//     every call (the alternative not taken: no reuse for calls that change something).
// It prints the median and the mean per call of each, and the difference the choice makes.
// Given a server certificate for 127.0.0.1 and the authority that signed it, it also times the
// read and the change over https (the keep-alive connection makes the handshake a one-off).

#include "appserver/httpserver.h"
#include "appserver/methodcall.h"
#include "platform/remote/curlglobal.h"
#include "platform/remote/sqlconnection.h"
#include "server/proxim.h"

#include <QCoreApplication>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

struct Figures
{
    double median = 0;
    double mean = 0;
};

Figures timeCalls(int calls, const std::function<void()> &call)
{
    for (int i = 0; i < calls / 10; ++i) // warm-up: connection, caches
        call();
    std::vector<double> micros;
    micros.reserve(std::size_t(calls));
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    return { micros[micros.size() / 2],
             std::accumulate(micros.begin(), micros.end(), 0.0) / double(micros.size()) };
}

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

// The request the proxy sends for SepetSecimGuncelle(5, 1), through bare libcurl.
std::function<void()> bareCall(CURL *curl, int port, bool newConnectionEachTime)
{
    return [=] {
        static const char body[] = R"({"_parameters":[5,1]})";
        const std::string url = "http://127.0.0.1:" + std::to_string(port)
            + "/datasnap/rest/TServerMethods1/%22SepetSecimGuncelle%22/?json=true";
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(std::strlen(body)));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, newConnectionEachTime ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, newConnectionEachTime ? 1L : 0L);
        if (curl_easy_perform(curl) != CURLE_OK) {
            std::fprintf(stderr, "call_cost: a bare libcurl call failed\n");
            std::exit(1);
        }
    };
}

void print(const char *what, const Figures &f)
{
    std::printf("  %-58s %8.1f %8.1f\n", what, f.median, f.mean);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int calls = 5000;
    TlsSettings tls;
    QString authority;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--cagri") == 0)
            calls = std::max(10, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--sertifika") == 0)
            tls.certificateFile = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--anahtar") == 0)
            tls.keyFile = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--kurulus") == 0)
            authority = QString::fromLocal8Bit(argv[i + 1]);
    }

    AppServer server([](MethodCall &call) {
        if (call.methodName() == u"KayanYaziGetir"_s)
            call.setResult(u"Hoş geldiniz"_s);
    });
    server.start(u"127.0.0.1"_s, 0);

    SqlConnection connection;
    connection.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    connection.Params().SetValues(u"Port"_s, QString::number(server.port()));
    connection.Open();
    TServerMethods1Client proxy(connection.DBXConnection());

    const Figures read = timeCalls(calls, [&] { proxy.KayanYaziGetir(); });
    const Figures change = timeCalls(calls, [&] { proxy.SepetSecimGuncelle(5, 1); });

    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL *curl = curl_easy_init();
    const Figures bareReused = timeCalls(calls, bareCall(curl, server.port(), false));
    const Figures bareFresh = timeCalls(calls, bareCall(curl, server.port(), true));
    curl_easy_cleanup(curl);

    std::printf("call cost on loopback, %d calls each, microseconds per call (median, mean):\n",
                calls);
    print("read, reused connection, may be sent again", read);
    print("change, reused connection, never sent again (chosen)", change);
    print("bare libcurl, reused connection", bareReused);
    print("bare libcurl, new connection every call (not chosen)", bareFresh);
    if (tls.enabled()) {
        AppServer secure([](MethodCall &call) {
            if (call.methodName() == u"KayanYaziGetir"_s)
                call.setResult(u"Hoş geldiniz"_s);
        });
        secure.setTls(tls);
        secure.start(u"127.0.0.1"_s, 0);
        setExtraAuthorityFile(authority);
        SqlConnection overTls;
        overTls.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        overTls.Params().SetValues(u"Port"_s, QString::number(secure.port()));
        overTls.Params().SetValues(u"CommunicationProtocol"_s, u"https"_s);
        const auto openStart = Clock::now();
        overTls.Open();
        const double openMicros
            = std::chrono::duration<double, std::micro>(Clock::now() - openStart).count();
        TServerMethods1Client tlsProxy(overTls.DBXConnection());
        const Figures tlsRead = timeCalls(calls, [&] { tlsProxy.KayanYaziGetir(); });
        const Figures tlsChange = timeCalls(calls, [&] { tlsProxy.SepetSecimGuncelle(5, 1); });
        print("read over https, reused connection", tlsRead);
        print("change over https, reused connection", tlsChange);
        std::printf("https costs %+.1f us per read and %+.1f us per change (median); opening "
                    "(connect and handshake) took %.0f us\n",
                    tlsRead.median - read.median, tlsChange.median - change.median, openMicros);
    }
    std::printf("never sending a change twice costs %+.1f us per call (median) against a read; "
                "a new connection per change would cost %+.1f us\n",
                change.median - read.median, bareFresh.median - bareReused.median);
    return 0;
}
