#pragma once

#include <QString>

class ClientDataSet;

// Money patterns: the display format of money columns and the two rounding patterns of Yuvarla
// (two and three decimals). The rounding patterns have no '0' before the decimal point, so a
// value below 1 formats as ",57"; Yuvarla reads that back as 0.57. The amounts of basket and
// order lines and their totals are not rounded here but by the server's rule,
// platform/core/money.h.
inline const QString ParaBicimi = QStringLiteral("#,###,##0.00");
inline const QString IkiHaneBicimi = QStringLiteral("#,###,##.00");
inline const QString UcHaneBicimi = QStringLiteral("#,###,##.000");
// The grand total of an order: at least two integer digits ("05,00").
inline const QString GenelToplamBicimi = QStringLiteral("#,###,##00.00");

// Rounds the way the number texts round: formats `value` with `pattern` under the default
// locale, drops the group separators and reads the text back under the same locale.
// Throws Error when the text does not read back as a number (a pattern with literal text, or
// one that shows no digits at all); NaN and infinities come back unchanged.
double Yuvarla(double value, const QString &pattern);

// Sets the money display format on every field of class exactly Float (Currency fields keep
// theirs).
void ParaBicimiUygula(ClientDataSet &dataSet);
