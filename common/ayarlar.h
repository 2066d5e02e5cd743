#pragma once

#include <QString>

// Where this installation finds the distributor: the application server, the vendor's web pages
// and the update downloads. Each has a default fixed when the program is built (CMake cache
// variables KORVANI_SUNUCU, KORVANI_WEB, KORVANI_INDIRME) and can be overridden by the
// environment variable of the same name, and the port by KORVANI_PORT, so that the demo and the
// tests point the client at a local stand-in server.
struct DagitimAyarlari
{
    QString sunucu;    // application server host name
    int port = 9090;
    QString webAdresi; // vendor web base address, ends in "/"
    QString indirme;   // update download host, "host[:port]" or a full "http(s)://host[:port]"
};

DagitimAyarlari dagitimAyarlari();

// The client's own version number; the server's expected version is compared with it at login.
inline constexpr int ProgramSurumu = 6;
