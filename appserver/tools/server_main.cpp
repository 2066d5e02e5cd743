/*
 * Starts the server program: it drops the executable's name from the arguments and returns
 * runServerProgram's exit code, writing to stdout and stderr.
 */
#include "appserver/servercli.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"korvani-sunucu"_s);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return runServerProgram(arguments, out, err);
}
