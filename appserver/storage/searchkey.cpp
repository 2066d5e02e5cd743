#include "appserver/storage/searchkey.h"

#include "appserver/storage/database.h"
#include "platform/core/error.h"

using namespace Qt::StringLiterals;

namespace Storage {

namespace {

// A longer query gains nothing and would only make the index work harder.
constexpr qsizetype MaxQueryWords = 8;
// Shorter words are matched whole: a one- or two-letter prefix would match most of the index.
constexpr qsizetype MinPrefixLength = 3;

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
        || category == QChar::Mark_SpacingCombining;
}

// Appends the folded form of one character to out, a blank when it separates words.
void foldChar(QChar c, QString &out)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')) {
        out.append(c);
    } else if (u >= u'a' && u <= u'z') {
        out.append(QChar(char16_t(u - u'a' + u'A')));
    } else if (u < 0x80) {
        out.append(u' ');
    } else if (u == u'ı') {
        // Dotless ı has no decomposition of its own.
        out.append(u'I');
    } else if (isMark(c)) {
        // A combining accent of already decomposed text belongs to the letter before it.
    } else {
        // Decomposition splits an accented letter into base letter and marks (ş → s + cedilla,
        // İ → I + dot above); the base letter is folded in turn, the marks dropped.
        const QString parts = c.decomposition();
        if (parts.isEmpty() || parts.front() == c) {
            out.append(u' ');
            return;
        }
        for (const QChar part : parts)
            foldChar(part, out);
    }
}

// Appends the folded form of text to out, a blank for every separator.
void fold(QStringView text, QString &out)
{
    for (const QChar c : text)
        foldChar(c, out);
}

} // namespace

QStringList searchWords(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    fold(text, folded);
    return folded.split(u' ', Qt::SkipEmptyParts);
}

QString codeKey(QStringView code)
{
    return searchWords(code).join(QString());
}

QString stockSearchDocument(std::initializer_list<QStringView> texts,
                            std::initializer_list<QStringView> codes)
{
    QStringList parts;
    for (const QStringView text : texts)
        parts += searchWords(text);
    for (const QStringView code : codes) {
        const QString key = codeKey(code);
        if (!key.isEmpty())
            parts += key;
    }
    return parts.join(u' ');
}

QString stockMatchExpression(QStringView userText)
{
    QStringList words = searchWords(userText);
    if (words.isEmpty())
        return QString();
    if (words.size() > MaxQueryWords)
        words.resize(MaxQueryWords);

    QStringList terms;
    for (const QString &word : words) {
        QString term = u'"' + word + u'"';
        if (word.size() >= MinPrefixLength)
            term += u'*';
        terms += term;
    }
    if (words.size() == 1)
        return terms.front();
    return u"("_s + terms.join(u" AND "_s) + u") OR \""_s + words.join(QString()) + u"\"*"_s;
}

QStringView stockSearchSql()
{
    return u"SELECT STOKARAMA.rowid FROM STOKARAMA "
           u"JOIN STOKLAR S ON S.STOKNO = STOKARAMA.rowid "
           u"WHERE STOKARAMA MATCH :IFADE "
           u"ORDER BY STOKARAMA.rowid LIMIT :SINIR";
}

QList<qint64> findStocks(const Database &database, QStringView userText, int limit)
{
    QList<qint64> found;
    const QString expression = stockMatchExpression(userText);
    if (expression.isEmpty() || limit <= 0)
        return found;
    Statement query = database.prepare(stockSearchSql());
    query.bind(":IFADE", expression).bind(":SINIR", limit);
    while (query.step())
        found += query.columnInt64(0);
    return found;
}

} // namespace Storage
