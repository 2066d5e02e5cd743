#pragma once

#include <QString>

class Error;

// The program's log of failures: the technical detail a message box leaves out (the transport's
// own text, where a parser stopped), one line per failure with its time and kind, in a file under
// the program's data folder. Safe from any thread. Without a file set, nothing is written.
namespace ErrorLog {

void setFile(const QString &path);
QString file();

// Records `error`; `where` says what was being done ("StokAraGetirLortax", "Sepet yenileme").
void record(const Error &error, const QString &where = {});
void record(const QString &line);

} // namespace ErrorLog
