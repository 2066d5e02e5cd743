#pragma once

#include <QString>

#include <stdexcept>

// The program's ordinary error: raised for every expected failure (bad input from the server,
// a file or the user, a refused connection). Handlers that "catch the ordinary error class"
// catch exactly this type; anything else is a programming fault and propagates.
//
// The kind says whom the message is written for. An ordinary error or a refusal speaks to the
// user; a transport or answer failure carries technical detail (the transport's own text, the
// parser's position) that belongs in the log, and the user reads a fixed text instead.
class Error : public std::runtime_error
{
public:
    enum class Kind {
        Ordinary, // the program's own message for the user: a file, the user's input
        Refused, // the server refused the call; the message is its reason
        Transport, // the server could not be reached, or its answer did not arrive whole
        BadAnswer, // an answer arrived but does not read as the call's answer
    };

    explicit Error(const QString &message, Kind kind = Kind::Ordinary)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_kind(kind)
    {
    }

    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }

    // What a message box shows for an error of `kind` whose own message is `message`.
    static QString userMessage(Kind kind, const QString &message);
    QString userMessage() const { return userMessage(m_kind, m_message); }

    // The fixed texts of the technical kinds.
    static QString connectionMessage();
    static QString badAnswerMessage();

private:
    QString m_message;
    Kind m_kind;
};
