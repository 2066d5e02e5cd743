#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// How program_end_helper (a program that ends while background work is under way) ended.
struct ProgramEnd
{
    bool ended = false; // within a minute; the work it leaves behind would hold it for ten
    bool crashed = false;
    int exitCode = -1;
    QString errors; // what it wrote to stderr
};

inline ProgramEnd runProgramEndHelper(const QStringList &arguments)
{
    QProcess program;
    program.start(QStringLiteral(KORVANI_PROGRAM_END_HELPER), arguments);
    ProgramEnd end;
    if (!program.waitForStarted())
        return end;
    end.ended = program.waitForFinished(60000);
    if (!end.ended) {
        program.kill();
        program.waitForFinished();
    }
    end.crashed = program.exitStatus() != QProcess::NormalExit;
    end.exitCode = program.exitCode();
    end.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return end;
}
