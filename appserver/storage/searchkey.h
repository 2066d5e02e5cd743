#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

namespace Storage {

class Database;

// Search texts are compared folded: Turkish and other accented letters to their plain upper-case
// Latin letter (ş → S, ı and i → I, Ö → O), everything that is not a letter or digit is a
// separator. The client sends searches already upper-cased with ş, ğ, ü ... replaced; folding
// both sides the same way makes "şanzıman", "SANZIMAN" and "ŞANZIMAN" one word.
QStringList searchWords(QStringView text);

// A part number with its separators removed ("77 01-206.339" → "7701206339"), so that a code
// matches however it is typed.
QString codeKey(QStringView code);

// The search document of a stock (STOKLAR.ARAMA): the words of its texts, then its codes as
// keys. Texts and codes may be empty.
QString stockSearchDocument(std::initializer_list<QStringView> texts,
                            std::initializer_list<QStringView> codes);

// The full-text query for what a user typed: every word must start a word or a code of the
// stock (words shorter than three characters must match whole), or all words run together must
// start a code. The result uses only folded letters and digits, so no operator of the query
// language can come from the user. Empty when the text has nothing searchable.
QString stockMatchExpression(QStringView userText);

// The stock search: numbers of the stocks matching :IFADE (a stockMatchExpression), in stock
// number order, at most :SINIR of them.
QStringView stockSearchSql();

QList<qint64> findStocks(const Database &database, QStringView userText, int limit);

} // namespace Storage
