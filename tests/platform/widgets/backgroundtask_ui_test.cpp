/*
 * Tests BackgroundTask. Run takes a context object, a work function that runs on a pool thread and
 * a completion that runs after it on the UI thread. waitForIdle drains the tasks in flight, and
 * runningCount counts them. An exception from the work or the completion is shown as an error
 * message, which MessageRecorder captures, and both the completion and the error are dropped once
 * the context is destroyed. RunOnUiThread blocks a worker until a function has run on the UI
 * thread, passing its exception back, and runs at once when called on the UI thread.
 */
#include "platform/core/error.h"
#include "platform/widgets/backgroundtask.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/programend.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The UI thread is the one the application object lives in.
QThread *uiThread()
{
    return QCoreApplication::instance()->thread();
}

TEST(BackgroundTask, WorkRunsOnAPoolThreadAndTheCompletionAfterItOnTheUiThread)
{
    QObject context;
    QThread *workThread = nullptr;
    QThread *completionThread = nullptr;
    QStringList steps;
    BackgroundTask::Run(
        &context,
        [&] {
            workThread = QThread::currentThread();
            steps.append(u"work"_s);
        },
        [&] {
            completionThread = QThread::currentThread();
            steps.append(u"completion"_s);
        });
    // The task counts as running as soon as Run returns, before any wait.
    EXPECT_EQ(BackgroundTask::runningCount(), 1);
    // Must succeed before the captured values are read, since the lambdas write them from other
    // threads.
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(steps, QStringList({ u"work"_s, u"completion"_s }));
    EXPECT_NE(workThread, uiThread());
    EXPECT_EQ(completionThread, uiThread());
    EXPECT_EQ(BackgroundTask::runningCount(), 0);
}

TEST(BackgroundTask, ExceptionOfTheWorkIsShownAfterTheCompletion)
{
    struct Row
    {
        const char *name;
        std::function<void()> work;
        QString message;
    };
    // An Error's own message is shown as is; any other exception shows a fixed generic text.
    const Row rows[] = {
        { "program error", [] { throw Error(u"Bağlantı koptu"_s); }, u"Bağlantı koptu"_s },
        { "standard exception", [] { throw std::runtime_error("bad reply"); },
          u"Beklenmeyen bir hata oluştu. Ayrıntılar hata kaydına yazıldı."_s },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MessageRecorder messages;
        QObject context;
        bool completed = false;
        // -1 stays if the completion never runs, so it is told apart from a count of 0.
        qsizetype shownBeforeCompletion = -1;
        BackgroundTask::Run(&context, row.work, [&] {
            completed = true;
            shownBeforeCompletion = messages.count();
        });
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        EXPECT_TRUE(completed);
        // 0 at completion time and 1 afterwards means the message was shown only after the
        // completion ran.
        EXPECT_EQ(shownBeforeCompletion, 0);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.shown().front().text, row.message);
        EXPECT_EQ(messages.shown().front().type, mtError);
    }
}

TEST(BackgroundTask, ExceptionOfTheCompletionIsShownAndTheTaskStillEnds)
{
    MessageRecorder messages;
    QObject context;
    BackgroundTask::Run(
        &context, [] {}, [] { throw Error(u"Tamamlanamadı"_s); });
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(messages.texts(), QStringList { u"Tamamlanamadı"_s });
}

TEST(BackgroundTask, CompletionAndErrorAreDroppedWhenTheContextIsGone)
{
    MessageRecorder messages;
    auto context = std::make_unique<QObject>();
    QSemaphore contextGone;
    bool completed = false;
    BackgroundTask::Run(
        context.get(),
        [&] {
            // Holds the worker until the context is destroyed, so the throw happens after the
            // context is gone.
            contextGone.acquire();
            throw Error(u"Pencere kapandı"_s);
        },
        [&] { completed = true; });
    // The context is destroyed before the worker is let go, which fixes the order the test depends
    // on.
    context.reset();
    contextGone.release();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_FALSE(completed);
    EXPECT_EQ(messages.count(), 0);
}

TEST(BackgroundTask, RunOnUiThreadHandsOverFromAWorkerThatWaits)
{
    QObject context;
    QThread *ranOn = nullptr;
    int valueSeenByWorker = 0;
    QString errorSeenByWorker;
    BackgroundTask::Run(&context,
                        [&] {
                            int value = 0;
                            BackgroundTask::RunOnUiThread([&] {
                                ranOn = QThread::currentThread();
                                value = 42;
                            });
                            // The value set on the UI thread is already there, because
                            // RunOnUiThread returns only after the function has run.
                            valueSeenByWorker = value;
                            try {
                                BackgroundTask::RunOnUiThread([] { throw Error(u"Etiket yok"_s); });
                            } catch (const Error &e) {
                                errorSeenByWorker = e.message();
                            }
                        },
                        {});
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(ranOn, uiThread());
    EXPECT_EQ(valueSeenByWorker, 42);
    EXPECT_EQ(errorSeenByWorker, u"Etiket yok"_s);
}

TEST(BackgroundTask, RunOnUiThreadOnTheUiThreadRunsAtOnce)
{
    bool ran = false;
    // The test body runs on the UI thread, so this must run before the call returns.
    BackgroundTask::RunOnUiThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace

// A worker asks the UI thread for something as the program ends: the UI thread runs no events
// any more and waits for the work, so the worker gives up instead of waiting for ever.
TEST(BackgroundTask, AWorkerThatHandsOverAsTheProgramEndsGivesUp)
{
    // Runs the handover scenario in a helper process, so a deadlock at exit shows up as a program
    // that did not end.
    const ProgramEnd end = runProgramEndHelper({ u"handover"_s });
    EXPECT_TRUE(end.ended) << "the program and its worker waited for each other";
    EXPECT_FALSE(end.crashed) << end.errors.toStdString();
    EXPECT_EQ(end.exitCode, 0) << end.errors.toStdString();
    EXPECT_FALSE(end.errors.contains(u"after the program had ended"_s)) << end.errors.toStdString();
}
