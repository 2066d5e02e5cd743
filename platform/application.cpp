/*
 * Routes every event through notify, which shows an Error or std::exception escaping a handler in
 * an error box and reports the event as unhandled; any other exception passes on.
 */
#include "platform/application.h"

#include "common/mesaj.h"
#include "platform/error.h"

using namespace Qt::StringLiterals;

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error &e) {
        showException(e.message());
    } catch (const std::exception &e) {
        showException(QString::fromUtf8(e.what()));
    }
    return false;
}

void Application::showException(const QString &message)
{
    MesajGoster(message, mtError, buttonSet({mbOK}), mbOK);
}
