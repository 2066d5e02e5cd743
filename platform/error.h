#pragma once

#include <QString>

#include <stdexcept>

// The program's ordinary error: raised for every expected failure (bad input from the server,
// a file or the user, a refused connection). Handlers that "catch the ordinary error class"
// catch exactly this type; anything else is a programming fault and propagates.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
