#pragma once

#include <QValidator>

#include <algorithm>

// Forces upper case while typing. The upper-casing is the locale-independent one ("i" becomes
// "I"), the way the accounts are written on the server and the login takes them: every field
// for a user name or password uses it, so that what one window takes another can match.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        input = input.toUpper();
        pos = std::min(pos, int(input.size()));
        return Acceptable;
    }
};
