#pragma once

#include <QLineEdit>

// A money or rate field: shows its value with the money display format ("#,###,##0.00") in the
// current locale and reads what the user types back as a number. The value is held as given, not
// rounded to what the text shows. Only digits and the locale's separators can be typed, so a
// value never becomes negative by typing; `setMaximum` bounds what can be typed (the opener may
// still set any value).
class ParaKutusu : public QLineEdit
{
    Q_OBJECT

public:
    explicit ParaKutusu(QWidget *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    void setMaximum(double maximum);

private:
    class Validator;

    void readText(const QString &text);

    double m_value = 0;
    Validator *m_validator = nullptr;
};
