// A program that ends while background work is under way, the way the client ends: its event
// loop returns and the application object goes with a worker still busy. Run by the tests as a
// child process; it must end at once, with status 0 and no abort. The worker thread must also
// outlive the program's exit handlers: a worker that ends then runs its thread-exit destructors
// (libcurl's TLS library frees its per-thread state there) at the same time as the libraries'
// own exit handlers.
//
//   program_end_helper download URL [window]
//       a download from URL, which must send part of a body and then fall silent; with
//       "window" it belongs to a window still open when the program ends
//   program_end_helper handover
//       a worker that asks the UI thread for something (RunOnUiThread) as the program ends

#include "platform/core/error.h"
#include "platform/remote/downloader.h"
#include "platform/widgets/backgroundtask.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<long> workerThread { 0 };
std::atomic<bool> workerEnded { false };
std::atomic<bool> programEnding { false };

struct ThreadEndMarker
{
    ~ThreadEndMarker() { workerEnded = true; }
};

// Runs after main has returned and the application object has gone, before the shared
// libraries' own exit handlers.
void checkTheWorkerIsStillThere()
{
    const QByteArray task = "/proc/self/task/" + QByteArray::number(qint64(workerThread));
    if (workerEnded || workerThread == 0 || access(task.constData(), F_OK) != 0) {
        std::fputs("a worker thread ended while the program was ending\n", stderr);
        _exit(3);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::atexit(checkTheWorkerIsStillThere);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto onWorker = [] {
        static thread_local ThreadEndMarker marker;
        (void)marker;
        workerThread = syscall(SYS_gettid);
    };

    if (args.value(1) == QLatin1String("handover")) {
        BackgroundTask::Run(
            nullptr,
            [onWorker] {
                onWorker();
                while (!programEnding)
                    QThread::msleep(1);
                try {
                    BackgroundTask::RunOnUiThread([] {});
                    std::fputs("a call for the UI thread ran after the program had ended\n",
                               stderr);
                } catch (const Error &) {
                    // the program is ending: the work gives up
                }
            },
            {});
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        const int status = app.exec();
        programEnding = true;
        return status;
    }

    if (args.value(1) != QLatin1String("download") || args.size() < 3)
        return 2;
    // Left open on purpose, as a window the user has not closed.
    auto *window = args.value(3) == QLatin1String("window") ? new QWidget : nullptr;
    DownloadOptions options;
    // Far beyond the test's patience: only the program's end can stop this transfer in time.
    options.silenceTimeoutS = 600;
    auto download
        = std::make_shared<Downloader>(QUrl(args.at(2)), DownloadTarget::memory(1 << 24), options);
    BackgroundTask::Run(
        window,
        [download, onWorker] {
            onWorker();
            download->run();
        },
        [download, &app] {
            std::fprintf(stderr, "the download ended before the program: %s\n",
                         qPrintable(download->result().error));
            app.exit(4);
        });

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
