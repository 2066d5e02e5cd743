// The main window's cost while the user does nothing: logged in as the demo dealer, filling the
// screen, with the scrolling text, the scrolling picture and the two animated banners the demo
// server gives. The process's CPU time and the UI thread's are measured over --saniye seconds
// (default 20) three times: with everything moving, with the two marquees stopped, and with the
// banners stopped too. The marquees' share is the difference of the first two. Run it on a real
// display (Xvfb will do); without one the offscreen platform draws nothing to a screen and the
// figures say little.

#include "app/form1.h"
#include "demologin.h"
#include "platform/core/message.h"
#include "platform/widgets/application.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/marquee.h"
#include "promotion/acilisreklam.h"
#include "ui/style.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Share
{
    double process = 0; // percent of one core
    double uiThread = 0;
};

// Lets the event loop run undisturbed for `seconds` and measures what it cost.
Share measure(int seconds)
{
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    return { 100 * (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process) / elapsed,
             100 * (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread) / elapsed };
}

void print(const char *what, const Share &share)
{
    std::printf("  %-32s process %5.2f %%   UI thread %5.2f %%\n", what, share.process,
                share.uiThread);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen");
    Application app(argc, argv);
    int seconds = 20;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == u"--saniye")
        seconds = std::max(1, args.at(2).toInt());
    else if (args.size() != 1) {
        std::fprintf(stderr, "Kullanım: idle_cpu [--saniye 20]\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    setMessagePresenter([](const MessageRequest &request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return mrOk;
    });
    applyStyle(app, u"Ostrel"_s);

    DemoSunucusu demo(300);

    TForm1 form;
    demoGirisi(form, *demo.server, u"DEMO-BAYI-1"_s);
    // The opening adverts are declined.
    const DemoKullanicisi kullanici(*demo.server, u"DEMO-BAYI-1"_s);
    form.resize(QGuiApplication::primaryScreen()->size());
    form.show();
    form.BaslangicGoreviniBaslat();
    BackgroundTask::waitForIdle();

    auto *text = form.findChild<Marquee *>(u"kayanyazi"_s);
    auto *picture = form.findChild<Marquee *>(u"RealTimeMarquee1"_s);
    if (!text || !picture || text->count() != 1 || !picture->isScrolling()) {
        std::fprintf(stderr, "the scrolling text and picture did not load\n");
        return 1;
    }
    measure(2); // the first pictures of the items are made here

    std::printf("Idle main window, %s, %d x %d, %d s each (%% of one core):\n",
                qPrintable(QGuiApplication::platformName()), form.width(), form.height(), seconds);
    const int start = text->position();
    const Share moving = measure(seconds);
    const int period = text->lineWidth() + text->width(); // it starts again after this
    const int moved = ((start - text->position()) % period + period) % period;
    print("marquees and banners moving", moving);

    text->stop();
    picture->stop();
    const Share marqueesStopped = measure(seconds);
    print("marquees stopped", marqueesStopped);

    for (GifAnimator *banner : { form.findChild<GifAnimator *>(u"RxGIFAnimator1"_s),
                                 form.findChild<GifAnimator *>(u"RxGIFAnimator2"_s) })
        banner->stop();
    print("banners stopped too", measure(seconds));

    std::printf("  marquees' share                  process %5.2f %%   UI thread %5.2f %%  "
                "(goal under 2 %%)\n",
                moving.process - marqueesStopped.process,
                moving.uiThread - marqueesStopped.uiThread);
    std::printf("  the text moved %d px in %d s (counted modulo its round of %d px)\n", moved,
                seconds, period);
    return 0;
}
