#include "platform/widgets/backgroundtask.h"

#include "platform/core/error.h"
#include "platform/widgets/application.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

using namespace Qt::StringLiterals;

namespace BackgroundTask {

namespace {

std::atomic<int> running { 0 };

// The workers' own pool, never destroyed, whose threads never end before the process does.
// Qt's global pool is deleted with the application object, and its threads are detached: they
// run their thread-exit destructors after the deletion has returned, while the process goes on
// to its exit handlers. A worker that has used libcurl holds per-thread state of the TLS library
// (OpenSSL's error queue and thread-stop handlers), which its exit destructor frees while
// OpenSSL's own exit handler frees the same list: a double free. Threads that only park keep
// their state until the process is gone.
QThreadPool &pool()
{
    static QThreadPool *const instance = [] {
        auto *threads = new QThreadPool;
        threads->setObjectName(QStringLiteral("BackgroundTask"));
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *instance;
}

// Work started and not yet through on its worker. QThreadPool::waitForDone would end the pool's
// threads as well, so the end of the program counts the work itself. The same lock and
// condition carry the hand-overs of RunOnUiThread.
std::mutex workMutex;
std::condition_variable workEnded;
int working = 0;
// The application object's destruction has begun: the UI thread runs no more events, so a
// worker that waits for it would wait for ever.
bool uiThreadGone = false;

void endHandOvers()
{
    std::lock_guard lock(workMutex);
    uiThreadGone = true;
    workEnded.notify_all();
}

void waitForTheWork();

// The application object's end waits for the work still running (a cancelled download ends
// within a second), so that no worker is inside a library while the process exits.
void waitAtTheEnd(QCoreApplication *app)
{
    static QPointer<QCoreApplication> watched;
    if (!app || watched == app)
        return;
    watched = app;
    {
        std::lock_guard lock(workMutex);
        uiThreadGone = false;
    }
    // Post routines run first thing in the application object's destructor.
    qAddPostRoutine(endHandOvers);
    QObject::connect(app, &QObject::destroyed, app, [] { waitForTheWork(); });
}

struct Task
{
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void()> work;
    std::function<void()> completion;
    std::exception_ptr error;
};

// UI thread: the completion step, then the work's error.
void finish(Task &task)
{
    struct Done
    {
        ~Done() { --running; }
    } done;
    // What the steps captured is released here, on the UI thread, not on whichever thread lets
    // go of the task last.
    const std::function<void()> completion = std::exchange(task.completion, nullptr);
    const std::exception_ptr error = std::exchange(task.error, nullptr);
    if (task.hasContext && !task.context)
        return;
    if (completion) {
        try {
            completion();
        } catch (...) {
            Application::showException(std::current_exception());
        }
    }
    Application::showException(error);
}

// Tasks go to the workers and come back through these queues under workMutex rather than in
// the captures of the queued calls: Qt's own hand-over locks are invisible to the thread
// sanitizer, ours are not, and so everything a worker wrote is seen as written before the
// completion reads it.
std::deque<std::shared_ptr<Task>> waiting; // for a worker
std::deque<std::shared_ptr<Task>> worked; // for the UI thread

// UI thread.
void deliverWorked()
{
    std::deque<std::shared_ptr<Task>> tasks;
    {
        std::lock_guard lock(workMutex);
        tasks.swap(worked);
    }
    for (const std::shared_ptr<Task> &task : tasks)
        finish(*task);
}

// A pool thread.
void workNext()
{
    std::shared_ptr<Task> task;
    {
        std::lock_guard lock(workMutex);
        task = std::move(waiting.front());
        waiting.pop_front();
    }
    try {
        if (task->work)
            task->work();
    } catch (...) {
        task->error = std::current_exception();
    }
    // The work's captures (connection clones and the like) go with the worker that used them.
    task->work = nullptr;
    bool deliver = false;
    {
        std::lock_guard lock(workMutex);
        if (!uiThreadGone) {
            worked.push_back(task);
            deliver = true;
        }
    }
    if (deliver) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { deliverWorked(); }, Qt::QueuedConnection);
    }
    // Once the program has begun to end nothing delivers the completion: the task ends here,
    // before the end of the program stops waiting for it.
    task.reset();
    std::lock_guard lock(workMutex);
    --working;
    workEnded.notify_all();
}

// UI thread, as the application object goes.
void waitForTheWork()
{
    std::deque<std::shared_ptr<Task>> undelivered;
    std::unique_lock lock(workMutex);
    workEnded.wait(lock, [] { return working == 0; });
    undelivered.swap(worked);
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
    waitAtTheEnd(QCoreApplication::instance());
    {
        std::lock_guard lock(workMutex);
        waiting.push_back(std::move(task));
        ++working;
    }
    pool().start(&workNext);
}

void RunOnUiThread(const std::function<void()> &fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    const auto givingUp = [] {
        return Error(u"Program kapanıyor; iş yarıda bırakıldı."_s);
    };
    std::unique_lock lock(workMutex);
    if (uiThreadGone)
        throw givingUp();
    if (!app) { // a program without an application object: no other thread runs its events
        lock.unlock();
        fn();
        return;
    }
    // Not a blocking queued call: once the program has begun to end, the UI thread waits for the
    // work and runs no events, and the worker gives up instead. The call left in the queue is
    // then destroyed with the application object without running.
    struct HandOver
    {
        bool done = false;
        std::exception_ptr error;
    };
    const auto handOver = std::make_shared<HandOver>();
    lock.unlock();
    QMetaObject::invokeMethod(
        app,
        [handOver, &fn] {
            std::exception_ptr error;
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard done(workMutex);
            handOver->error = error;
            handOver->done = true;
            workEnded.notify_all();
        },
        Qt::QueuedConnection);
    lock.lock();
    workEnded.wait(lock, [&] { return handOver->done || uiThreadGone; });
    if (!handOver->done)
        throw givingUp();
    if (handOver->error)
        std::rethrow_exception(handOver->error);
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
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace BackgroundTask
