/*
 * Rounds a number by formatting it with a number pattern and reading the text back under the
 * default locale, and puts the money display pattern on a dataset's float fields.
 */
#include "common/parabicimi.h"

#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/core/numberformat.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

double Yuvarla(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return value;
    const QLocale locale;
    QString text = formatFloat(value, pattern, locale);
    const QString groupSeparator = locale.groupSeparator();
    // The separators are taken out before reading back, so a text such as "1.234,57" under a
    // locale whose group separator is '.' is read as "1234,57", that is 1234.57.
    if (!groupSeparator.isEmpty())
        text.remove(groupSeparator);
    bool ok = false;
    const double result = locale.toDouble(text, &ok);
    if (!ok) {
        throw Error(u"Yuvarlanan sayı okunamadı: \"%1\" metni (biçim \"%2\") sayı değil."_s.arg(
            text, pattern));
    }
    return result;
}

void ParaBicimiUygula(ClientDataSet &dataSet)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        Field *field = dataSet.Fields(i);
        if (field->DataType() == FieldType::Float)
            field->SetDisplayFormat(ParaBicimi);
    }
}
