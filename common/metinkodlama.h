#pragma once

#include <QByteArray>
#include <QString>

// Percent-encodes the path, query and fragment of a complete, not yet encoded address as UTF-8
// and leaves the scheme, the authority and the separators as they are. '%' is encoded too: the
// input is raw text (a customer name may contain "%"), so "%20" becomes "%2520". In the query
// '+' is encoded as well, because servers read a bare '+' there as a space.
QString UrlKodla(const QString &url);

// Hexadecimal text to bytes: two digits per byte from the start, upper or lower case; a single
// digit left at the end is a byte by itself. Throws Error naming the first character that is
// not a hexadecimal digit.
QByteArray HexCoz(const QString &text);
