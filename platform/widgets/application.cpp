/*
 * Turns exceptions that escape event delivery into an error box and a log entry, and offers
 * helpers that maximise a window and install the toolkit's Turkish texts.
 */
#include "platform/widgets/application.h"

#include "platform/core/error.h"
#include "platform/core/errorlog.h"
#include "platform/core/message.h"

#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
    }
    // Reached only after an exception was shown; the event then counts as not handled.
    return false;
}

void Application::showException(const QString &message)
{
    presentMessage({ message, mtError, buttonSet({ mbOK }), mbOK });
}

void Application::showException(std::exception_ptr exception)
{
    if (!exception)
        return;
    // An Error is logged and shown with its user message, while a std::exception reaches the user
    // only as a general message. Other exception types are not caught here and leave this
    // function.
    try {
        std::rethrow_exception(exception);
    } catch (const Error &e) {
        ErrorLog::record(e);
        showException(e.userMessage());
    } catch (const std::exception &e) {
        // A fault of the program, not of its input: the detail goes to the log only.
        ErrorLog::record(u"[program hatası] "_s + QString::fromUtf8(e.what()));
        showException(u"Beklenmeyen bir hata oluştu. Ayrıntılar hata kaydına yazıldı."_s);
    }
}

void setMaximized(QWidget &window)
{
    // With neither a parent's nor its own screen, only the maximised state is set.
    const QWidget *yer = window.parentWidget() ? window.parentWidget() : &window;
    if (const QScreen *ekran = yer->screen())
        window.setGeometry(ekran->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

std::unique_ptr<QTranslator> installToolkitTranslation(const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(u"qtbase_tr"_s, folder)) {
        qWarning("No Turkish translation of the toolkit in %s; its own texts stay in English",
                 qPrintable(folder));
        return nullptr;
    }
    // Qt keeps only the raw pointer, so the texts vanish when the returned owner is destroyed.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
