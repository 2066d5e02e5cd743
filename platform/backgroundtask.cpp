/*
 * Runs work on the global thread pool and brings each task back to the UI thread for its
 * completion and its error. A shared Task carries the steps, a guarded context and the caught
 * exception between threads; running counts tasks from Run until finish has ended, and waitForIdle
 * polls it.
 */
#include "platform/backgroundtask.h"

#include "platform/application.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

namespace BackgroundTask {

namespace {

std::atomic<int> running { 0 };

struct Task
{
    QPointer<QObject> context;
    // Separates a call with no context, whose completion always runs, from a context destroyed
    // since, which the QPointer then reads as null.
    bool hasContext = false;
    std::function<void()> work;
    std::function<void()> completion;
    std::exception_ptr error;
};

// UI thread: the completion step, then the work's error.
void finish(Task &task)
{
    // The guard lowers the count on every way out of finish, the early return for a destroyed
    // context included.
    struct Done
    {
        ~Done() { --running; }
    } done;
    // What the steps captured is released here, on the UI thread, not on whichever thread lets
    // go of the task last.
    const std::function<void()> completion = std::exchange(task.completion, nullptr);
    const std::exception_ptr error = std::exchange(task.error, nullptr);
    // A destroyed context drops both the completion and the work's error.
    if (task.hasContext && !task.context)
        return;
    if (completion) {
        try {
            completion();
        } catch (...) {
            Application::showException(std::current_exception());
        }
    }
    // Runs after the completion, so a completion that also fails shows its own message first.
    Application::showException(error);
}

} // namespace

void Run(QObject *context, std::function<void()> work, std::function<void()> completion)
{
    auto task = std::make_shared<Task>();
    task->context = context;
    task->hasContext = context != nullptr;
    task->work = std::move(work);
    task->completion = std::move(completion);
    ++running;
    QThreadPool::globalInstance()->start([task] {
        try {
            if (task->work)
                task->work();
        } catch (...) {
            task->error = std::current_exception();
        }
        // The work's captures (connection clones and the like) go with the worker that used them.
        task->work = nullptr;
        // Queued on the application object, so finish runs in the UI thread's event loop, after
        // the worker has let go of the work.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [task] { finish(*task); }, Qt::QueuedConnection);
    });
}

void RunOnUiThread(const std::function<void()> &fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application, or already on the UI thread, a blocking call would wait on itself,
    // so fn runs directly.
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    std::exception_ptr error;
    // Blocking lets the lambda capture by reference: the caller waits until it has run, then
    // rethrows its exception on its own thread.
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}

int runningCount()
{
    return running;
}

bool waitForIdle(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (running > 0) {
        if (deadline.hasExpired())
            return false;
        // Pumping events lets the queued finish steps run and lower the count; called on the UI
        // thread without it, the loop would never see zero.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace BackgroundTask
