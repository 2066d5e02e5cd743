#pragma once

#include "app/form1.h"
#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "platform/remote/sqlconnection.h"
#include "server/proxim.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A demo database of `stocks` stocks in a folder of its own and the stand-in server on it, on a
// free loopback port.
struct DemoSunucusu
{
    explicit DemoSunucusu(int stocks)
        : path(dir.filePath(QStringLiteral("demo.db")))
    {
        DemoData::Options options;
        options.stockCount = stocks;
        DemoData::createDemoDatabase(path, options, false);
        methods = std::make_unique<ServerMethods>(path);
        server = std::make_unique<AppServer>(methods->dispatcher());
        server->start(QStringLiteral("127.0.0.1"), 0);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ServerMethods> methods;
    std::unique_ptr<AppServer> server;
};

// Logs `form` in as the demo computer `computer` against the stand-in `server`, as the login
// window would have: the session record the server keeps for the computer, instant connection
// pauses, and the window's connection pointed at the server. A login that fails ends the program.
inline void demoGirisi(TForm1 &form, const AppServer &server, const QString &computer)
{
    using namespace Qt::StringLiterals;
    form.setSonlandirici([](int code) {
        std::fprintf(stderr, "the login did not succeed\n");
        std::exit(code == 0 ? 1 : code);
    });
    form.setBaglantiBeklemesi([](int) {});
    form.setGirisGosterici([&server, computer](TForm1 &f) {
        SqlConnection connection;
        connection.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        connection.Params().SetValues(u"Port"_s, QString::number(server.port()));
        connection.Open();
        TServerMethods1Client proxy(connection.DBXConnection());
        const TSonucBilgisi *record = proxy.BuyukGetir(computer);
        if (!record)
            return false;
        f.sbilgi().Kopyala(*record);
        f.sbilgi().SetDisip(u"127.0.0.1"_s); // the login window's outside address
        return true;
    });
    form.bagc().Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    form.bagc().Params().SetValues(u"Port"_s, QString::number(server.port()));
    form.OturumaGoreAyarla();
}
