#pragma once

#include "appserver/storage/database.h"

#include <span>

namespace Storage {

// The numbered schema scripts of the server's database, oldest first. New changes are added as
// new entries at the end; an entry that has shipped is never edited.
std::span<const Migration> schemaMigrations();

int latestSchemaVersion();

// Opens (creating when missing) the server's database and brings its schema up to date.
Database openStore(const QString &path);

// Keys of the AYARLAR table that the server reads.
inline constexpr QStringView SettingProgramVersion = u"PROGRAMSURUMU";
inline constexpr QStringView SettingScrollingText = u"KAYANYAZI";
inline constexpr QStringView SettingCompanyName = u"FIRMAADI";
// The most stocks one search returns, when set to a positive whole number.
inline constexpr QStringView SettingSearchLimit = u"ARAMASINIRI";

// The version number the client reports for itself; a different expected version makes the
// client fetch an update at login.
inline constexpr int DefaultProgramVersion = 6;

} // namespace Storage
