/*
 * A line edit, read-only unless the opener makes it editable, that shows a double in the money
 * format and reads typed text back into m_value. The nested Validator admits only digits, the
 * locale's group separator and its decimal point, and refuses a parsed value above its maximum.
 * readText stores the value after each edit, and editingFinished rewrites the text from m_value in
 * display form. Both go through parseAmount, so the validator and the reader agree on which text
 * is a number.
 */
#include "catalogue/parakutusu.h"

#include "common/parabicimi.h"
#include "platform/core/numberformat.h"

#include <QLocale>
#include <QValidator>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Reads a typed amount under the current locale with the thousands separators ignored.
bool parseAmount(const QString &text, double &value)
{
    const QLocale locale;
    QString plain = text;
    plain.remove(locale.groupSeparator());
    bool ok = false;
    value = locale.toDouble(plain, &ok);
    return ok;
}

} // namespace

class ParaKutusu::Validator : public QValidator
{
public:
    using QValidator::QValidator;
    double maximum = std::numeric_limits<double>::max();

    State validate(QString &input, int &) const override
    {
        const QLocale locale;
        for (const QChar c : input) {
            if (!c.isDigit() && QString(c) != locale.groupSeparator()
                && QString(c) != locale.decimalPoint())
                return Invalid;
        }
        if (input.isEmpty())
            return Intermediate;
        double value = 0;
        // Allowed characters that do not yet form a number, such as two decimal points, stay
        // Intermediate so the user can keep typing.
        if (!parseAmount(input, value))
            return Intermediate;
        return value > maximum ? Invalid : Acceptable;
    }
};

ParaKutusu::ParaKutusu(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setReadOnly(true);
    QFont f = font();
    f.setPointSize(15);
    setFont(f);
    m_validator = new Validator(this);
    setValidator(m_validator);
    setValue(0);
    connect(this, &QLineEdit::textEdited, this, &ParaKutusu::readText);
    // The display format comes back once the user leaves the field.
    connect(this, &QLineEdit::editingFinished, this, [this] { setValue(m_value); });
}

void ParaKutusu::setValue(double value)
{
    m_value = value;
    setText(formatFloat(value, ParaBicimi));
}

void ParaKutusu::setMaximum(double maximum)
{
    m_validator->maximum = maximum;
}

void ParaKutusu::readText(const QString &text)
{
    double value = 0;
    // Empty text counts as zero; text that does not parse leaves the last good value in place.
    if (text.isEmpty())
        m_value = 0;
    else if (parseAmount(text, value))
        m_value = value;
}
