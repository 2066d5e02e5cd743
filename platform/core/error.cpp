#include "platform/core/error.h"

using namespace Qt::StringLiterals;

QString Error::connectionMessage()
{
    return u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;
}

QString Error::badAnswerMessage()
{
    return u"Sunucudan gelen yanıt okunamadı. Lütfen tekrar deneyin."_s;
}

QString Error::userMessage(Kind kind, const QString &message)
{
    switch (kind) {
    case Kind::Ordinary:
        return message;
    case Kind::Refused: {
        // The server's reason as it came, short enough for a message box and without the
        // control characters a box would show as garbage.
        constexpr qsizetype enUzun = 500;
        QString metin;
        for (const QChar c : message.trimmed()) {
            if (c == u'\n'
                || (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format))
                metin += c;
        }
        if (metin.size() > enUzun)
            metin = metin.left(enUzun - 1) + u'…';
        return metin.isEmpty() ? connectionMessage() : metin;
    }
    case Kind::Transport:
        return connectionMessage();
    case Kind::BadAnswer:
        return badAnswerMessage();
    }
    return message;
}
