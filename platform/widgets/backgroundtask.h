#pragma once

#include <functional>

class QObject;

// Work on a pool thread, then a completion step on the UI thread.
//
// Rules for callers:
// - `work` touches no widget and not the main connection; it gets copies and clones, and
//   whatever it needs from the UI thread it asks for through RunOnUiThread.
// - `completion` always runs on the UI thread after `work` has ended, whatever its outcome, as
//   long as `context` still exists; when `context` has been destroyed meanwhile, the completion
//   and any error of the work are dropped, because the window that asked is gone.
// - An exception escaping `work` is carried over and shown on the UI thread after the
//   completion step, the way an exception escaping an event handler is shown.
// - The user never waits in a nested event loop for a task: the window disables what must not be
//   touched meanwhile and the completion enables it again.
namespace BackgroundTask {

// Starts `work` on a pool thread; call on the UI thread. A null `context` means the completion
// is always delivered.
void Run(QObject *context, std::function<void()> work, std::function<void()> completion);

// Runs `fn` on the UI thread and returns when it has run; the calling worker waits. On the UI
// thread itself `fn` simply runs. An exception escaping `fn` reaches the caller. The UI thread
// must not be waiting for this worker meanwhile. Once the application object is being
// destroyed `fn` does not run: the call throws Error, which ends the work.
void RunOnUiThread(const std::function<void()> &fn);

// Tasks started and not yet through their completion step (or dropped).
int runningCount();

// For tests: processes events until no task is running; false when `timeoutMs` ran out first.
bool waitForIdle(int timeoutMs = 30000);

} // namespace BackgroundTask
