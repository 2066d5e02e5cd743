#include "signin/ayardosyasi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

const QString bolum = u"kullanici"_s;
const QString isimAnahtari = u"isim"_s;
const QString sifreAnahtari = u"sifre"_s;
const QString hatirlaAnahtari = u"hatırla"_s;

// Three short keys never need more; anything larger is not our file.
constexpr qint64 enBuyukBoyut = 64 * 1024;

bool ayniAd(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The INI form strips one pair of enclosing quotes from a value, so a value that would lose
// characters on the way back is written inside quotes.
QString yazilacakDeger(QString deger)
{
    // A line break would end the line early; the edits cannot hold one anyway.
    deger.remove(u'\r');
    deger.remove(u'\n');
    const bool kenardaBosluk
        = !deger.isEmpty() && (deger.front().isSpace() || deger.back().isSpace());
    const bool tirnakli = deger.size() >= 2 && deger.front() == deger.back()
        && (deger.front() == u'"' || deger.front() == u'\'');
    return kenardaBosluk || tirnakli ? u'"' + deger + u'"' : deger;
}

QString okunanDeger(QStringView ham)
{
    QStringView deger = ham.trimmed();
    if (deger.size() >= 2 && deger.front() == deger.back()
        && (deger.front() == u'"' || deger.front() == u'\''))
        deger = deger.sliced(1, deger.size() - 2);
    return deger.toString();
}

} // namespace

std::optional<HatirlaAyari> AyarDosyasiOku(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(enBuyukBoyut + 1);
    if (bytes.size() > enBuyukBoyut || bytes.contains('\0'))
        return std::nullopt;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
#ifdef Q_OS_WIN
        // Files written by the earlier Windows program are in the system's legacy code page
        // (1254 on a Turkish Windows), where every byte is a character.
        QStringDecoder legacy(QStringDecoder::System);
        text = legacy(bytes);
        if (legacy.hasError())
            return std::nullopt;
#else
        return std::nullopt;
#endif
    }

    HatirlaAyari ayar;
    bool isimVar = false;
    bool sifreVar = false;
    bool hatirlaVar = false;
    bool bizimBolum = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[') {
            const qsizetype end = line.indexOf(u']');
            const QStringView name = line.sliced(1, (end < 0 ? line.size() : end) - 1).trimmed();
            bizimBolum = ayniAd(name, bolum);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!bizimBolum || equals <= 0)
            continue;
        const QStringView key = line.first(equals).trimmed();
        const QStringView value = line.sliced(equals + 1);
        // As in every INI reader, the first occurrence of a key wins.
        if (!isimVar && ayniAd(key, isimAnahtari)) {
            isimVar = true;
            ayar.isim = okunanDeger(value);
        } else if (!sifreVar && ayniAd(key, sifreAnahtari)) {
            sifreVar = true;
            ayar.sifre = okunanDeger(value);
        } else if (!hatirlaVar && ayniAd(key, hatirlaAnahtari)) {
            hatirlaVar = true;
            bool ok = false;
            const int n = okunanDeger(value).toInt(&ok);
            if (ok)
                ayar.hatirla = n != 0;
        }
    }
    return ayar;
}

bool AyarDosyasiYaz(const QString &path, const HatirlaAyari &ayar)
{
    const QString text = u'[' + bolum + u"]\n"_s + isimAnahtari + u'=' + yazilacakDeger(ayar.isim)
        + u'\n' + sifreAnahtari + u'=' + yazilacakDeger(ayar.sifre) + u'\n' + hatirlaAnahtari + u'='
        + (ayar.hatirla ? u'1' : u'0') + u'\n';

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The password stands in plain text: the file is for its owner's eyes only, also when an
    // older file had wider permissions (the new file takes the temporary file's permissions).
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(text.toUtf8()) < 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
