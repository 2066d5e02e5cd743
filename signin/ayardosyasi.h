#pragma once

#include <QString>

#include <optional>

// The remember-me file "ayar.ini": one section "kullanici" with the keys "isim", "sifre" and
// "hatırla" ("1" or "0"), UTF-8, in the usual INI text form.
struct HatirlaAyari
{
    QString isim;
    QString sifre;
    bool hatirla = true;
};

inline const QString AyarDosyasiAdi = QStringLiteral("ayar.ini");

// Reads the file at `path`. A file that is absent, unreadable, larger than any remember-me file
// can be, or not UTF-8 text gives nullopt, so the caller treats it as absent; on Windows a file
// that is not UTF-8 is read in the system's legacy code page instead, as the earlier program
// wrote it. Keys missing from a
// readable file keep their defaults (empty texts, hatirla true); "hatırla" reads as an integer
// and any non-zero value is true, a non-number keeps the default.
std::optional<HatirlaAyari> AyarDosyasiOku(const QString &path);

// Writes the three keys to `path`, replacing the file in one step (a reader sees the old or the
// new file, never a part) and leaving it readable and writable by its owner alone. Returns
// false when the file could not be written; the old file, if any, is then untouched.
bool AyarDosyasiYaz(const QString &path, const HatirlaAyari &ayar);
