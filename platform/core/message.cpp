/*
 * Routes each message request to one shared, replaceable presenter, guarded by a mutex. The
 * default presenter prints a caption and the text to stderr, then answers with the modal result of
 * the request's default button.
 */
#include "platform/core/message.h"

#include <QTextStream>

#include <mutex>
#include <utility>

namespace {

int consolePresenter(const MessageRequest &request)
{
    static const char *const captions[] = { "Uyarı", "Hata", "Bilgi", "Soru" };
    QTextStream err(stderr);
    // Types 0 to 3 index the captions; any other type prints the text with no caption.
    if (request.type >= 0 && request.type < 4)
        err << captions[request.type] << ": ";
    err << request.text << Qt::endl;
    return modalResultOf(MessageButton(request.defaultButton));
}

std::mutex presenterMutex;
MessagePresenter presenter = consolePresenter;

} // namespace

int modalResultOf(MessageButton button)
{
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrHelp;
    case mbClose:
        return mrClose;
    }
    // Any value outside the listed buttons gives mrNone.
    return mrNone;
}

MessagePresenter setMessagePresenter(MessagePresenter next)
{
    std::lock_guard lock(presenterMutex);
    // A null presenter restores the console one, so the presenter is never empty.
    MessagePresenter previous = std::exchange(presenter, next ? std::move(next) : consolePresenter);
    return previous;
}

int presentMessage(const MessageRequest &request)
{
    MessagePresenter current;
    {
        std::lock_guard lock(presenterMutex);
        current = presenter;
    }
    // Called outside the lock, so a presenter may itself call setMessagePresenter without
    // deadlocking on the non-recursive mutex.
    return current(request);
}
