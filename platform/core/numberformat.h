#pragma once

#include <QLocale>
#include <QString>

// Number texts by format pattern, the way the program's grids and money routines need them.
// docs/number-format.md describes the pattern language in full.
//
// In short: '0' a digit that is always shown, '#' a digit shown only when significant, the first
// '.' the place of the decimal separator, ',' before it switches on thousands grouping, "E+0"
// or "E-0" scientific notation, text in '…' or "…" and every other character copied literally;
// up to three sections separated by ';' for positive, negative and zero values
// ("0.00 TL;-0.00 TL"). A negative section carries its own minus sign; with a single section a
// negative value gets a leading '-'; an empty section falls back to the first; an empty pattern
// gives the general form. The locale gives the separators, the digits are always ASCII.
//
// Rounding is half away from zero, done on the value's 15-significant-digit decimal form, so
// that 1234.565 with two decimals is 1234.57 although the double is slightly below it. A value
// that rounds to zero is zero: it takes the zero section and never shows a minus sign.
// NaN and infinities give "NAN", "INF" and "-INF" whatever the pattern.
QString formatFloat(double value, const QString &pattern, const QLocale &locale = QLocale());

// The general form: at most 15 significant digits, no trailing zeros, no grouping
// (1250.5 is "1250,5" under a Turkish locale). Values of 10^15 and above or below 10^-4 are
// written in scientific notation with the shortest exponent ("1,5E20", "1E-5").
QString formatFloatGeneral(double value, const QLocale &locale = QLocale());
