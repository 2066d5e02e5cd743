#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Methods {

// A plain text document as PDF: the title and the lines in a fixed-pitch font on A4 pages, so
// that columns made with spaces stay aligned. It uses the viewer's built-in Courier, so nothing
// is embedded and the file stays small; Turkish letters are mapped to the font's own glyphs and
// anything the font lacks prints as "?". The same input always gives the same bytes.
QByteArray textPdf(const QString &title, const QStringList &lines);

} // namespace Methods
