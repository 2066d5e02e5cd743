#pragma once

#include <QString>

#include <functional>

// Answers whether an executable file exists at a path; the browser search asks it for each
// candidate in turn.
using FileExists = std::function<bool(const QString &path)>;

// The path of the Chrome executable: the first of the usual install locations where the file
// exists, else empty. On Linux a Chromium build counts too, after Google's own
// (docs/identity.md lists the order).
QString ChromeYoluBul();
QString ChromeYoluBul(const FileExists &fileExists);

// The major version of Internet Explorer from its executable's version resource; 0 when the
// file or its version cannot be read, and always 0 outside Windows, where there is none.
int IeSurumuAl();
