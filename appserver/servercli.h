#pragma once

#include "appserver/httpserver.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace Storage {
class Database;
}

// What the command line of korvani-sunucu asks for.
struct ServerOptions
{
    enum class Command { Serve, Help, Register, ListUsers, SetVersion };

    Command command = Command::Serve;
    QString address = QStringLiteral("127.0.0.1");
    int port = 9090;
    QString databasePath; // empty: the demo database in its default place
    int stockCount = 20000; // size of a demo database being created
    QString computerId; // --kayit
    QString userName; // --kullanici
    int programVersion = 0; // --surum
    FaultSettings faults;
    bool controlPath = false; // --deneme-denetimi: POST /kontrol switches the faults
    TlsSettings tls; // --sertifika, --anahtar
};

// Reads the arguments, the program name left out. An unknown option, a missing or bad value, or
// options that do not go together throw Error with a message for the user.
ServerOptions parseServerArguments(const QStringList &arguments);
QString serverUsage();

// Where the demo database lives when no file is given: korvani-sunucu/demo.db in the user's
// data folder (~/.local/share on Linux).
QString defaultDatabasePath();

// The database file the options name, made as a demo database first when it does not exist
// (a line on `out` says so). Returns its path.
QString prepareDatabase(const ServerOptions &options, QTextStream &out);

// Registers a computer id for the user with that login; an id registered before moves to this
// user. Throws Error for an unknown user or an unusable id.
void registerComputer(Storage::Database &db, const QString &computerId, const QString &userName);
// Every user with kind, active flag, account (or representative) and registered computer ids,
// as a text table.
QString userList(const Storage::Database &db);
// The program version the server expects; a client with another one updates itself at login.
void setProgramVersion(Storage::Database &db, int version);

// Makes the allocator hand buffers of 256 KiB and more straight from the system and give them back
// when freed. Answers of a megabyte and more are made and dropped on many threads at once; kept
// in the allocator's arenas they left holes that grew the process for minutes under load. Called
// once, before serving.
void keepLargeBuffersOutOfArenas();

// The whole program: reads the arguments, then runs an administration command or serves until
// the process ends. Returns the exit code: 0 done, 1 failure, 2 bad arguments.
int runServerProgram(const QStringList &arguments, QTextStream &out, QTextStream &err);
