#pragma once

#include "app/form1.h"
#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/dialogseam.h"
#include "promotion/acilisreklam.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "signin/girisformu.h"

#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>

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

// Stands in for the user of a benchmark (platform/widgets/dialogseam.h) while it lives: logs in as
// the login window would have for the demo computer `computer` against the stand-in `server` (the
// session record the server keeps for the computer), declines the opening adverts, and ends the
// benchmark with an error when the login does not succeed. Every other window is shown for real.
class DemoKullanicisi final : public DialogSeam::Answerer
{
public:
    DemoKullanicisi(const AppServer &server, QString computer)
        : m_server(server)
        , m_computer(std::move(computer))
        , m_previous(DialogSeam::setAnswerer(this))
    {
    }

    ~DemoKullanicisi() override { DialogSeam::setAnswerer(m_previous); }

    DemoKullanicisi(const DemoKullanicisi &) = delete;
    DemoKullanicisi &operator=(const DemoKullanicisi &) = delete;

    std::optional<int> runModal(QDialog &dialog) override
    {
        if (dynamic_cast<Tacilisreklam *>(&dialog))
            return int(QDialog::Rejected);
        auto *giris = dynamic_cast<Tgirisform *>(&dialog);
        if (!giris)
            return std::nullopt;
        using namespace Qt::StringLiterals;
        SqlConnection connection;
        connection.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        connection.Params().SetValues(u"Port"_s, QString::number(m_server.port()));
        connection.Open();
        TServerMethods1Client proxy(connection.DBXConnection());
        const TSonucBilgisi *record = proxy.BuyukGetir(m_computer);
        if (!record)
            return int(QDialog::Rejected);
        giris->Bilgim->Kopyala(*record);
        giris->Bilgim->SetDisip(u"127.0.0.1"_s); // the login window's outside address
        return int(QDialog::Accepted);
    }

    std::optional<QString> saveFileName(QWidget *, const QString &, const QString &) override
    {
        return std::nullopt;
    }

    bool exitNow(int code) override
    {
        std::fprintf(stderr, "the login did not succeed\n");
        std::exit(code == 0 ? 1 : code);
    }

    bool launch(const QString &) override { return false; }

private:
    const AppServer &m_server;
    const QString m_computer;
    DialogSeam::Answerer *m_previous;
};

// Logs `form` in as the demo computer `computer` against the stand-in `server`, as the login
// window would have, with instant connection pauses and the window's connection pointed at the
// server. A login that fails ends the program.
inline void demoGirisi(TForm1 &form, const AppServer &server, const QString &computer)
{
    using namespace Qt::StringLiterals;
    const DemoKullanicisi kullanici(server, computer);
    form.setBaglantiBeklemesi([](int) {});
    form.bagc().Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    form.bagc().Params().SetValues(u"Port"_s, QString::number(server.port()));
    form.OturumaGoreAyarla();
}
