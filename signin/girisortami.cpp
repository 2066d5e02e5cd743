#include "signin/girisortami.h"

#include "platform/widgets/application.h"
#include "signin/guncelleme_anahtari.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>

#include <shellapi.h>
#include <string>
#endif

using namespace Qt::StringLiterals;

QByteArray YerlesikGuncellemeAnahtari()
{
    return QByteArray::fromBase64(QByteArrayLiteral(KORVANI_GUNCELLEME_ANAHTARI));
}

void KurulumuSistemleBaslat(const QString &path)
{
    const QFileInfo file(path);
    // A setup that does not start is not reported: the program ends either way and the next
    // start asks the server again.
#ifdef Q_OS_WIN
    // Through the shell, not CreateProcess: a setup that asks for administrator rights then gets
    // the elevation prompt instead of failing.
    if (file.isFile()) {
        const std::wstring program
            = QDir::toNativeSeparators(file.absoluteFilePath()).toStdWString();
        const std::wstring folder = QDir::toNativeSeparators(file.absolutePath()).toStdWString();
        ShellExecuteW(nullptr, L"open", program.c_str(), L"/silent", folder.c_str(), SW_SHOWNORMAL);
        return;
    }
#else
    if (file.isFile() && file.isExecutable()) {
        QProcess::startDetached(file.absoluteFilePath(), { u"/silent"_s }, file.absolutePath());
        return;
    }
#endif
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}
