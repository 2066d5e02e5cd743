#include "platform/core/errorlog.h"

#include "platform/core/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace {

// A log that outgrows this starts again, keeping the previous one beside it as ".1".
constexpr qint64 enBuyukBoyut = 1024 * 1024;

QMutex &kilit()
{
    static QMutex m;
    return m;
}

QString &dosyaYolu()
{
    static QString yol;
    return yol;
}

QString turAdi(Error::Kind kind)
{
    switch (kind) {
    case Error::Kind::Ordinary:
        return u"hata"_s;
    case Error::Kind::Refused:
        return u"sunucu reddetti"_s;
    case Error::Kind::Transport:
        return u"iletişim"_s;
    case Error::Kind::BadAnswer:
        return u"yanıt okunamadı"_s;
    }
    return {};
}

} // namespace

namespace ErrorLog {

void setFile(const QString &path)
{
    QMutexLocker l(&kilit());
    dosyaYolu() = path;
    if (!path.isEmpty())
        QDir().mkpath(QFileInfo(path).absolutePath());
}

QString file()
{
    QMutexLocker l(&kilit());
    return dosyaYolu();
}

void record(const QString &line)
{
    QMutexLocker l(&kilit());
    const QString &yol = dosyaYolu();
    if (yol.isEmpty())
        return;
    if (QFileInfo(yol).size() > enBuyukBoyut) {
        QFile::remove(yol + u".1"_s);
        QFile::rename(yol, yol + u".1"_s);
    }
    // The log names the user and the server's messages: only the user may read it, and a log
    // left readable by an earlier version is closed too.
    QFile f(yol);
    const auto yalnizSahibi = QFile::ReadOwner | QFile::WriteOwner;
    if (!f.open(QIODevice::Append | QIODevice::Text, yalnizSahibi))
        return; // a log that cannot be written must not become a failure of its own
    const auto baskalari = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    if (f.permissions() & baskalari)
        f.setPermissions(yalnizSahibi);
    QString satir = line;
    satir.replace(u'\n', u' ').replace(u'\r', u' ');
    f.write(QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' ' + satir.toUtf8()
            + '\n');
}

void record(const Error &error, const QString &where)
{
    QString satir = u"[%1]"_s.arg(turAdi(error.kind()));
    if (!where.isEmpty())
        satir += u" "_s + where + u":"_s;
    record(satir + u" "_s + error.message());
}

} // namespace ErrorLog
