#include "appserver/httpserver.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

namespace {

// A server whose methods all answer their empty value: only its fault switch is looked at.
std::unique_ptr<AppServer> startServer(bool controlPath)
{
    auto server = std::make_unique<AppServer>([](MethodCall &) {});
    server->setControlPathEnabled(controlPath);
    server->start(QStringLiteral("127.0.0.1"), 0);
    return server;
}

int switchFaults(const AppServer &server, const std::string &query)
{
    httplib::Client http("127.0.0.1", server.port());
    // Bounded, so that a switch that waited for the delay it sets fails instead of hanging.
    http.set_read_timeout(30, 0);
    const auto answer = http.Post(("/kontrol?" + query).c_str());
    return answer ? answer->status : -1;
}

} // namespace

// Without --deneme-denetimi nobody on the machine can slow or break the server through /kontrol.
TEST(FaultControl, SwitchExistsOnlyOnAServerStartedForTests)
{
    const auto plain = startServer(false);
    EXPECT_EQ(switchFaults(*plain, "gecikme=5000&kes=1&hata=EchoString"), 404);
    EXPECT_EQ(plain->faults().delayMs, 0);
    EXPECT_FALSE(plain->faults().cutResponses);
    EXPECT_TRUE(plain->faults().failingMethods.isEmpty());

    const auto forTests = startServer(true);
    EXPECT_EQ(switchFaults(*forTests, "gecikme=15&hata=EchoString,SepetVer2"), 200);
    EXPECT_EQ(forTests->faults().delayMs, 15);
    EXPECT_EQ(forTests->faults().failingMethods,
              (QSet<QString> { QStringLiteral("EchoString"), QStringLiteral("SepetVer2") }));
    httplib::Client http("127.0.0.1", forTests->port());
    const auto call = http.Post("/datasnap/rest/TServerMethods1/%22EchoString%22/?json=true",
                                R"({"_parameters":["a"]})", "text/plain;charset=UTF-8");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->status, 500);
    EXPECT_NE(call->body.find("bilerek hata verdi"), std::string::npos) << call->body;
}

// A delay beyond the limit would hold every worker of the server; the switch is never delayed,
// so the largest delay can always be taken back at once.
TEST(FaultControl, DelayIsClampedAndNeverSlowsTheSwitch)
{
    const auto server = startServer(true);
    struct Case
    {
        const char *value;
        int delay;
    };
    const Case cases[] = {
        { "250", 250 },
        { "-5", 0 },
        { "120001", AppServer::MaxDelayMs },
        { "99999999999999999999999", AppServer::MaxDelayMs },
        { "yarim", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(switchFaults(*server, std::string("gecikme=") + c.value), 200);
        EXPECT_EQ(server->faults().delayMs, c.delay);
    }

    EXPECT_EQ(switchFaults(*server, "gecikme=120000"), 200);
    EXPECT_EQ(switchFaults(*server, "gecikme=0"), 200) << "the switch waited for its own delay";
    EXPECT_EQ(server->faults().delayMs, 0);

    FaultSettings faults;
    faults.delayMs = 24 * 3600 * 1000;
    server->setFaults(faults);
    EXPECT_EQ(server->faults().delayMs, AppServer::MaxDelayMs);
    faults.delayMs = -1;
    server->setFaults(faults);
    EXPECT_EQ(server->faults().delayMs, 0);
}
