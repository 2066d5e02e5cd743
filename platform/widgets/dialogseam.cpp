/*
 * Sends each modal wait, save-file question, process exit and program launch first to the one
 * file-local Answerer, and does the real thing only when none is installed or it declines.
 * setAnswerer swaps that pointer and returns the old one, so a caller can put it back.
 */
#include "platform/widgets/dialogseam.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>

#include <cstdlib>
#include <utility>

namespace {

DialogSeam::Answerer *answerer = nullptr;

} // namespace

int DialogSeam::runModal(QDialog &dialog)
{
    if (answerer) {
        if (const std::optional<int> answer = answerer->runModal(dialog))
            return *answer;
    }
    // Taken before exec() as a QPointer, so a window destroyed while the dialog ran reads as null
    // and is not touched afterwards.
    const QPointer<QWidget> owner
        = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible() && !QApplication::activeWindow())
        owner->activateWindow();
    return result;
}

QString DialogSeam::saveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    if (answerer) {
        if (std::optional<QString> name = answerer->saveFileName(parent, caption, filter))
            return *name;
    }
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

void DialogSeam::exitNow(int exitCode)
{
    if (answerer && answerer->exitNow(exitCode))
        return;
    std::_Exit(exitCode);
}

void DialogSeam::launch(const QString &path, const std::function<void(const QString &)> &systemWay)
{
    if (answerer && answerer->launch(path))
        return;
    if (systemWay)
        systemWay(path);
}

DialogSeam::Answerer *DialogSeam::setAnswerer(Answerer *a)
{
    return std::exchange(answerer, a);
}
