#include "signin/girisortami.h"

#include "platform/application.h"
#include "signin/seccari.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstdlib>

using namespace Qt::StringLiterals;

void ProgramiHemenBitir(int exitCode)
{
    std::_Exit(exitCode);
}

void KurulumuSistemleBaslat(const QString &path)
{
    const QFileInfo file(path);
#ifdef Q_OS_WIN
    const bool runnable = file.isFile();
#else
    const bool runnable = file.isFile() && file.isExecutable();
#endif
    // A setup that does not start is not reported: the program ends either way and the next
    // start asks the server again.
    if (runnable)
        QProcess::startDetached(file.absoluteFilePath(), { u"/silent"_s }, file.absolutePath());
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

int CariSeciminiGoster(Tseccari &pencere)
{
    return execModal(pencere);
}
