#pragma once

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <exception>
#include <memory>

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

// Maximises `window` when it is shown; its geometry covers the work area of its screen (of its
// parent's, before it has one of its own) as well, for a bare X server, where nothing maximises.
void setMaximized(QWidget &window);

// Installs the toolkit's own texts in Turkish (standard buttons, file dialogs, context menus) from
// `folder`, Qt's translations folder by default; Turkish is the program's language whatever the
// system locale. The texts stay installed while the returned translator lives. Without a Turkish
// translation in `folder` it returns null after a warning and the toolkit keeps its English texts:
// the program is usable that way, so this does not stop it.
std::unique_ptr<QTranslator>
installToolkitTranslation(const QString &folder
                          = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
