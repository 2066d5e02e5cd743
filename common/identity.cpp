#include "common/identity.h"

#include "platform/core/error.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Names are kept up to the length of a Windows computer name; a longer one counts as unknown.
constexpr qsizetype MaxNameLength = 15;

const QString ZeroAddress = u"00-00-00-00-00-00"_s;

QString shortName(const std::optional<QString> &name)
{
    if (!name || name->size() > MaxNameLength)
        return {};
    return *name;
}

// Trims blanks and control characters (everything up to U+0020) from both ends; serials come
// padded with spaces, line ends and sometimes NULs.
QString trimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString addressText(const IdentitySources::HardwareAddress &address)
{
    const QByteArray bytes(reinterpret_cast<const char *>(address.data()),
                           static_cast<qsizetype>(address.size()));
    return QString::fromLatin1(bytes.toHex('-').toUpper());
}

// Creates `path` and whatever of its parents is missing, readable by the owner only (the base
// directory rules ask that of a missing base folder, and the settings may hold a remembered
// password). A failure is left for the first write into the folder to report.
void createFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return;
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath())
        createFolder(parent);
    QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

QString BilgisayarAdiAl(const IdentitySources &sources)
{
    return shortName(sources.computerName());
}

QString BilgisayarAdiAl()
{
    return BilgisayarAdiAl(SystemIdentitySources());
}

QString KullaniciAdiAl(const IdentitySources &sources)
{
    return shortName(sources.userName());
}

QString KullaniciAdiAl()
{
    return KullaniciAdiAl(SystemIdentitySources());
}

QString YerelIpAl(const IdentitySources &sources)
{
    const std::optional<QStringList> addresses = sources.hostAddresses();
    if (!addresses || addresses->isEmpty())
        return u"127.0.0.1"_s;
    return addresses->constFirst();
}

QString YerelIpAl()
{
    return YerelIpAl(SystemIdentitySources());
}

QString MacAdresiAl(const IdentitySources &sources)
{
    const QList<std::optional<IdentitySources::HardwareAddress>> adapters
        = sources.adapterAddresses();
    // The first adapter is always tried; an adapter without status keeps the result as it was,
    // so a first adapter without status ends the search with nothing.
    QString result;
    qsizetype index = 0;
    do {
        if (index < adapters.size() && adapters.at(index))
            result = addressText(*adapters.at(index));
        ++index;
    } while (index < adapters.size() && result == ZeroAddress);
    // Every adapter reporting zeros would give thousands of computers the same id.
    return result == ZeroAddress ? QString() : result;
}

QString MacAdresiAl()
{
    return MacAdresiAl(SystemIdentitySources());
}

QString DiskSeriNoAl(const IdentitySources &sources)
{
    return sources.diskSerial().toUpper();
}

QString DiskSeriNoAl()
{
    return DiskSeriNoAl(SystemIdentitySources());
}

QString BilgisayarIdAl(const IdentitySources &sources)
{
    QString id;
    try {
        id = trimBlanksAndControls(DiskSeriNoAl(sources));
    } catch (const Error &) {
        // An unreadable disk serial only moves the id to the adapter address.
    }
    if (id.isEmpty()) {
        try {
            id = trimBlanksAndControls(MacAdresiAl(sources));
        } catch (const Error &) {
            // Without an adapter address the id stays empty.
        }
    }
    id.remove(u' ');
    return id;
}

QString BilgisayarIdAl()
{
    return BilgisayarIdAl(SystemIdentitySources());
}

QString DisIpAl()
{
    return u"122"_s;
}

QString AyarKlasoru(const IdentitySources &sources)
{
    const QString base = sources.roamingDataFolder();
    // Without a base the folder would land at the root of the file system.
    if (base.isEmpty())
        return {};
    const QString folder = base + u"/korvani"_s;
    createFolder(folder);
    return folder;
}

QString AyarKlasoru()
{
    return AyarKlasoru(SystemIdentitySources());
}

QString BelgelerKlasoru()
{
    return SystemIdentitySources().documentsFolder();
}

QString YerelVeriKlasoru()
{
    return SystemIdentitySources().localDataFolder();
}
