#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Where the program waits for the user or leaves the user's hands: every modal window, the
// file-name questions, the immediate end of the process and the start of an outside program go
// through here. Message boxes go through presentMessage (platform/core/message.h) and, once drawn,
// run here as well. Tests put an Answerer in the user's place (tests/support/dialoganswers.h);
// without one everything happens for real.
class DialogSeam
{
public:
    // What stands in for the user. Each member answers in the user's place, or returns nothing
    // (false) to let the real thing happen.
    class Answerer
    {
    public:
        virtual ~Answerer() = default;
        virtual std::optional<int> runModal(QDialog &dialog) = 0;
        virtual std::optional<QString> saveFileName(QWidget *parent, const QString &caption,
                                                    const QString &filter)
            = 0;
        // True when the exit was taken note of instead; the caller then goes on.
        virtual bool exitNow(int exitCode) = 0;
        virtual bool launch(const QString &path) = 0;
    };

    // Runs `dialog` modally and then gives the keyboard back to the window that opened it:
    // without a window manager (or with one that does not do it) nothing would be active any
    // more, and a user working with the keyboard alone could not go on. Returns exec()'s result.
    static int runModal(QDialog &dialog);

    // The save dialog; empty when the user cancelled.
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &filter);

    // Ends the process at once with `exitCode`, without closing windows or connections. Returns
    // only where an answerer takes note of the exit instead; the caller then stops as if the
    // process had ended.
    static void exitNow(int exitCode);

    // Starts the program or file at `path` the way `systemWay` does.
    static void launch(const QString &path, const std::function<void(const QString &)> &systemWay);

    // Installs `answerer` (null: none) and returns the previous one. UI thread only.
    static Answerer *setAnswerer(Answerer *answerer);
};
