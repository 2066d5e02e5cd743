// A program that ends while a download is under way, the way the client ends: its event loop
// returns and the application object goes with the worker still inside libcurl. Run by
// downloader_test.cpp as a child process; it must end at once, with status 0 and no abort.
//
//   download_exit_helper URL [window]
// With "window" the download belongs to a window that is still open when the program ends;
// otherwise it has no context, as a download started for the program as a whole.

#include "platform/backgroundtask.h"
#include "platform/downloader.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;

    // Left open on purpose, as a window the user has not closed.
    auto *window = args.value(2) == QLatin1String("window") ? new QWidget : nullptr;
    DownloadOptions options;
    // Far beyond the test's patience: only the program's end can stop this transfer in time.
    options.silenceTimeoutS = 600;
    auto download
        = std::make_shared<Downloader>(QUrl(args.at(1)), DownloadTarget::memory(1 << 24), options);
    BackgroundTask::Run(
        window, [download] { download->run(); },
        [] { std::fputs("the download ended before the program\n", stderr); });

    // The program ends once the body has begun to arrive, so that the worker is inside the
    // transfer then.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (download->received() > 0)
            app.quit();
    });
    poll.start(5);
    return app.exec();
}
