#pragma once

#include <QApplication>

#include <exception>

// The program's application object. An exception that escapes an event handler is shown the way
// the platform's default error handler showed it, an error box with the message, and the program
// goes on with the next event.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows `message` as the default error handler does; also used for errors that reach the UI
    // thread from background tasks.
    static void showException(const QString &message);

    // Shows a caught exception the same way: the program's Error and every std::exception with
    // their message. Anything else is a programming fault and is thrown on.
    static void showException(std::exception_ptr exception);
};
