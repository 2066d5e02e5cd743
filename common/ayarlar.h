#pragma once

#include <QString>

class SqlConnection;

// Where this installation finds the distributor: the application server, the vendor's web pages
// and the update downloads. Each has a default fixed when the program is built (CMake cache
// variables KORVANI_SUNUCU, KORVANI_WEB, KORVANI_INDIRME) and can be overridden by the
// environment variable of the same name, and the port by KORVANI_PORT, so that the demo and the
// tests point the client at a local stand-in server.
//
// The server is "host", "host:port" or "http(s)://host[:port]". Passwords and prices cross the
// wire, so every host but this machine's own is reached over https only: a bare remote host
// means https, and "http://" to a remote host is refused (`hata`). A port in the address wins
// over KORVANI_PORT. The web base address obeys the same rule.
struct DagitimAyarlari
{
    QString sunucu; // application server host name
    int port = 9090;
    bool https = false; // the server is reached over TLS
    QString webAdresi; // vendor web base address, ends in "/"
    QString indirme; // update download host, "host[:port]" or a full "http(s)://host[:port]"
    // A file of certificate authorities (PEM) trusted besides the system's
    // (KORVANI_SERTIFIKA_DOSYASI): for a distributor whose certificates come from an authority of
    // its own.
    QString sertifikaDosyasi;
    // Why the settings cannot be used, for the user; empty when they can. Nothing connects then.
    QString hata;
};

DagitimAyarlari dagitimAyarlari();

// The server address `deger` read by the rules above, with `port` the port when the address names
// none. Fills sunucu, port, https, or hata.
DagitimAyarlari sunucuAdresiOku(const QString &deger, int port);

// Why the web page address `adres` may not be opened (not http(s), or plain http to another
// machine); empty when it may.
QString webAdresiDenetle(const QString &adres);

// Whether `host` is this machine: localhost, 127.x.x.x, ::1. Only these are reached without TLS.
bool yerelAdresMi(const QString &host);

// Makes every libcurl user of the program trust the extra authority file of the settings.
void SertifikaKurulusunuAyarla(const DagitimAyarlari &ayarlar);

// Points `connection` at the server of `ayarlar`: host, port and http or https.
void BaglantiyaUygula(SqlConnection &connection, const DagitimAyarlari &ayarlar);
// The same without the port, which the connection keeps.
void SunucuyaYonelt(SqlConnection &connection, const DagitimAyarlari &ayarlar);

// The client's own version number; the server's expected version is compared with it at login.
inline constexpr int ProgramSurumu = 6;
