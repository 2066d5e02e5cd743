// The UI thread while the user works on the basket against a slow server: for every action that
// calls the server (opening the basket, adding from the stock list, marking a line, "Hepsini
// Seç", choosing a cargo type, deleting a line, sending the order) the time until the action has
// ended and the longest stall of the UI thread meanwhile, measured as the lateness of a 5 ms
// timer. Then the same for the tabs of a large account: its statement grown to 20,000
// movements, its open balances and its orders. The server answers every call after --gecikme
// milliseconds (default 300). Last, on loopback without delay, a representative's customer
// search among 50,000 customers that finds 5,000, from Enter until the list is shown.

#include "app/form1.h"
#include "app/sepetsekmesi.h"
#include "app/siparisformu.h"
#include "app/stoklistesi.h"
#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "common/mesaj.h"
#include "common/serveraccess.h"
#include "demologin.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/application.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "server/proxim.h"
#include "signin/seccari.h"
#include "ui/style.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int tickMs = 5;
// A stall the user would notice; the goal every action must meet.
constexpr double stallGoalMs = 50;
// The movements of the large account's statement.
constexpr int statementRows = 20000;
// The customers of the search, and those it finds.
constexpr int customerRows = 50000;
constexpr int customersFound = 5000;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Measure
{
    double elapsedMs = 0;
    double stallMs = 0;
    bool finished = false;
};

// Starts `action` from inside the event loop and runs the loop until no background task and no
// modal window is left (and `until` holds, when given), noting the lateness of a 5 ms timer
// meanwhile. Modal windows that come up are answered by `answer`, from the same loop.
Measure measure(const std::function<void()> &action,
                const std::function<void(QWidget *modal)> &answer = {},
                const std::function<bool()> &until = {})
{
    Measure m;
    QEventLoop loop;
    Clock::time_point last = Clock::now();
    Clock::time_point begin;
    bool started = false;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(tickMs);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const Clock::time_point now = Clock::now();
        if (started)
            m.stallMs = std::max(m.stallMs, ms(now - last) - tickMs);
        last = now;
        if (!started)
            return;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (answer && QApplication::activeWindow() == modal)
                answer(modal);
            return;
        }
        if (BackgroundTask::runningCount() == 0 && (!until || until())) {
            m.elapsedMs = ms(now - begin);
            m.finished = true;
            loop.quit();
        }
    });
    QTimer::singleShot(std::chrono::seconds(120), &loop, &QEventLoop::quit);
    QTimer::singleShot(4 * tickMs, &loop, [&] {
        begin = last = Clock::now();
        started = true;
        action();
    });
    ticker.start();
    loop.exec();
    return m;
}

// The first row of the stock list whose stock is not in the basket yet (the last row if all are).
int firstStockNotIn(const GridView &stoklar, const GridView &sepet)
{
    int row = 0;
    const auto inBasket = [&](int r) {
        for (int i = 0; i < sepet.rowCount(); ++i) {
            if (sepet.cellValue(i, u"STOKNO"_s) == stoklar.cellValue(r, u"STOK_STOKNO"_s))
                return true;
        }
        return false;
    };
    while (row + 1 < stoklar.rowCount() && inBasket(row))
        ++row;
    return row;
}

void pressReturn(QWidget *modal)
{
    if (QWidget *focus = QApplication::focusWidget(); focus && modal->isAncestorOf(focus))
        QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    int delayMs = 300;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"--gecikme")
        delayMs = std::max(0, args.at(2).toInt());
    else if (args.size() != 1) {
        std::fprintf(stderr, "Kullanım: ui_stall [--gecikme 300]\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QStringList messages;
    setMessagePresenter([&messages](const MessageRequest &request) {
        messages += request.text;
        // Yes to the questions ("Satırı silmek istiyor musunuz"), OK to the rest.
        return request.buttons & buttonSet({ mbYes }) ? mrYes : mrOk;
    });
    applyStyle(app, u"Ostrel"_s);

    DemoSunucusu demo(2000);
    const QString &path = demo.path;
    AppServer &server = *demo.server;

    TForm1 form;
    demoGirisi(form, server, u"DEMO-BAYI-1"_s);
    form.resize(1366, 768);
    form.show();
    form.activateWindow();
    BackgroundTask::waitForIdle();

    // A search to add from, before the server slows down (not measured).
    auto *araedit = form.findChild<QLineEdit *>(u"araedit"_s);
    auto *stokListesi = form.findChild<StokListesi *>();
    auto *sepet = form.findChild<SepetSekmesi *>();
    auto *sekmeler = form.findChild<QTabWidget *>(u"sPageControl1"_s);
    araedit->setText(u"FREN"_s);
    stokListesi->araeditEnter();
    BackgroundTask::waitForIdle();

    FaultSettings faults;
    faults.delayMs = delayMs;
    server.setFaults(faults);
    std::printf("server delay %d ms per call; window %dx%d; stall = longest lateness of a %d ms "
                "timer on the UI thread\n",
                delayMs, form.width(), form.height(), tickMs);
    std::printf("%-28s %10s %10s\n", "action", "ms", "stall ms");

    GridView &satirlar = *sepet->grid();
    SiparisFormu &siparis = *sepet->siparisFormu();
    struct Step
    {
        const char *name;
        std::function<void()> action;
        std::function<void(QWidget *)> answer;
    };
    const Step steps[] = {
        { "open the basket tab",
          [&] { sekmeler->setCurrentWidget(form.findChild<QWidget *>(u"ssepet"_s)); },
          {} },
        { "add from the stock list",
          [&] {
              GridView &stoklar = *stokListesi->grid();
              stoklar.setCurrentRow(firstStockNotIn(stoklar, satirlar));
              stokListesi->SepeteEkle();
          },
          pressReturn },
        { "mark a line (Space)",
          [&] {
              satirlar.setCurrentRow(0);
              QTest::keyClick(satirlar.tableView(), Qt::Key_Space);
          },
          {} },
        { "\"Hepsini Seç\"", [&] { form.findChild<QPushButton *>(u"Button4"_s)->click(); }, {} },
        { "choose a cargo type", [&] { siparis.boxkargo()->Dugme(1)->click(); }, {} },
        { "delete a line",
          [&] {
              satirlar.setCurrentRow(satirlar.rowCount() - 1);
              form.findChild<QAction *>(u"SatrSil1"_s)->trigger();
          },
          {} },
        { "send the order", [&] { siparis.Button1()->click(); }, pressReturn },
    };
    bool ok = true;
    double worst = 0;
    const auto run = [&](const Step &step) {
        const Measure m = measure(step.action, step.answer);
        worst = std::max(worst, m.stallMs);
        std::printf("%-28s %10.0f %10.1f%s\n", step.name, m.elapsedMs, m.stallMs,
                    m.finished ? "" : "  (did not end)");
        ok = ok && m.finished;
    };
    for (const Step &step : steps)
        run(step);

    // The large account, its statement grown to 20,000 movements with copies of its own.
    server.setFaults({});
    const int largeAccount = DemoData::Options().customerCount;
    {
        Storage::Database db(path);
        for (;;) {
            Storage::Statement count
                = db.prepare(u"SELECT count(*) FROM CARIHAREKETLER WHERE CARINO = ?"_s);
            count.bind(1, largeAccount);
            count.step();
            const int missing = statementRows - count.columnInt(0);
            if (missing <= 0)
                break;
            Storage::Statement grow = db.prepare(
                u"INSERT INTO CARIHAREKETLER (CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK, KUR, "
                u"VADETARIHI, ACIKLAMA) SELECT CARINO, TARIH, TURADI, EVRAK, BORC, ALACAK, KUR, "
                u"VADETARIHI, ACIKLAMA FROM CARIHAREKETLER WHERE CARINO = ? LIMIT ?"_s);
            grow.bind(1, largeAccount).bind(2, missing);
            grow.execute();
        }
    }
    TForm1 large;
    demoGirisi(large, server, u"DEMO-BAYI-BUYUK"_s);
    large.resize(1366, 768);
    large.show();
    large.activateWindow();
    BackgroundTask::waitForIdle();
    server.setFaults(faults);
    auto *largeTabs = large.findChild<QTabWidget *>(u"sPageControl1"_s);
    const auto showTab = [&](const char *name, const QString &page) {
        QWidget *tab = large.findChild<QWidget *>(page);
        run({ name, [&] { largeTabs->setCurrentWidget(tab); }, {} });
        if (const auto *grid = tab->findChild<GridView *>())
            std::printf("%-28s %d rows\n", "", grid->rowCount());
    };
    showTab("large: statement", u"sccariekstre"_s);
    showTab("large: open balances", u"sTabbakiyeler"_s);
    showTab("large: previous orders", u"sonceki"_s);

    // A representative who sees every customer searches 50,000 of them; the city searched for
    // holds 5,000, made by copies of the demo's own customers.
    const QString city = u"MANİSA"_s;
    {
        Storage::Database db(path);
        const auto count = [&db, &city](const QString &where) {
            Storage::Statement c
                = db.prepare(QString(u"SELECT count(*) FROM CARILER WHERE "_s + where));
            if (where.contains(u":IL"))
                c.bind(":IL", city);
            c.step();
            return c.columnInt(0);
        };
        // Copy k of a customer gets the code "<code>-k"; its search key keeps the words.
        const auto copy = [&db](const QString &where) {
            Storage::Statement grow = db.prepare(QString(
                u"WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K < :KAT) "
                u"INSERT INTO CARILER (CARIKOD, CARIADI, YETKILI, ADRES1, ILCE, IL, TEL1, "
                u"VERGIDAIRESI, VERGINO, INDIRIM, VADE, SATICINO, ARAMA) SELECT "
                u"C.CARIKOD || '-' || N.K, C.CARIADI, C.YETKILI, C.ADRES1, C.ILCE, C.IL, C.TEL1, "
                u"C.VERGIDAIRESI, C.VERGINO, C.INDIRIM, C.VADE, C.SATICINO, C.ARAMA "
                u"FROM N, CARILER C WHERE "_s
                + where + u" ORDER BY N.K, C.CARINO LIMIT :EKSIK"_s));
            grow.bind(":KAT", customerRows);
            return grow;
        };
        Storage::Transaction t(db);
        Storage::Statement inCity = copy(u"C.IL = :IL"_s);
        inCity.bind(":IL", city).bind(":EKSIK", customersFound - count(u"IL = :IL"_s));
        inCity.execute();
        Storage::Statement elsewhere = copy(u"C.IL <> :IL"_s);
        elsewhere.bind(":IL", city).bind(":EKSIK", customerRows - count(u"1"_s));
        elsewhere.execute();
        t.commit();
    }
    server.setFaults({});
    TForm1 staff;
    demoGirisi(staff, server, u"DEMO-TEMSILCI-2"_s);
    ServerAccess staffAccess(staff.bagc(), staff.sbilgi());
    staffAccess.setPause([](int) {});
    Tseccari customers(staffAccess, staff.sbilgi());
    customers.setGeometry(50, 50, 1266, 668);
    customers.show();
    customers.activateWindow();
    BackgroundTask::waitForIdle();
    const Measure search = measure(
        [&] {
            customers.NEdit1()->setText(city);
            QTest::keyClick(customers.NEdit1(), Qt::Key_Return);
        },
        {}, [&] { return customers.grid()->rowCount() > 0; });
    worst = std::max(worst, search.stallMs);
    ok = ok && search.finished;
    std::printf("%-28s %10.0f %10.1f%s\n", "customer search: Enter", search.elapsedMs,
                search.stallMs, search.finished ? "" : "  (did not end)");
    std::printf("%-28s %d of %d customers\n", "", customers.grid()->rowCount(), customerRows);

    std::printf("longest stall %.1f ms (goal at most %.0f ms)\n", worst, stallGoalMs);
    std::printf("messages: %s\n", messages.join(u" | "_s).toLocal8Bit().constData());
    const bool sent = messages.contains(u"Siparişiniz Gönderildi !"_s);
    if (!ok || !sent) {
        std::fprintf(stderr, "an action did not end, or the order was not sent\n");
        return 1;
    }
    return 0;
}
