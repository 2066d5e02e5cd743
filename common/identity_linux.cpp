#include "common/identity.h"
#include "platform/core/error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The contents of a small system file without its line end; nothing when it cannot be read.
std::optional<QByteArray> readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = file.readAll();
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

std::optional<QString> hostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return std::nullopt;
    return QString::fromLocal8Bit(name);
}

// The resolver answered, and the name has no IPv4 address.
bool isNoAddress(int rc)
{
#ifdef EAI_NODATA
    if (rc == EAI_NODATA)
        return true;
#endif
#ifdef EAI_ADDRFAMILY
    if (rc == EAI_ADDRFAMILY)
        return true;
#endif
    return rc == EAI_NONAME;
}

std::optional<IdentitySources::HardwareAddress> parseHardwareAddress(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(':');
    if (parts.size() != 6)
        return std::nullopt;
    IdentitySources::HardwareAddress address {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint byte = parts.at(i).toUInt(&ok, 16);
        if (!ok || parts.at(i).size() != 2)
            return std::nullopt;
        address[static_cast<size_t>(i)] = static_cast<quint8>(byte);
    }
    return address;
}

QString cleanFolder(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

} // namespace

SystemIdentitySources::SystemIdentitySources(const QString &root)
    : m_root(root)
{
}

// The host name up to its first dot: the computer's own name, not its name in the domain.
std::optional<QString> SystemIdentitySources::computerName() const
{
    const std::optional<QString> name = hostName();
    if (!name)
        return std::nullopt;
    const QString shortName = name->section(u'.', 0, 0);
    if (shortName.isEmpty())
        return std::nullopt;
    return shortName;
}

// The account of the effective user id. The login name of the terminal (getlogin) is not used:
// under su or sudo it names another user than the one the program runs as.
std::optional<QString> SystemIdentitySources::userName() const
{
    std::vector<char> buffer(16 * 1024);
    for (;;) {
        passwd entry {};
        passwd *found = nullptr;
        const int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < 1024 * 1024) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found || !found->pw_name || found->pw_name[0] == '\0')
            return std::nullopt;
        return QString::fromLocal8Bit(found->pw_name);
    }
}

std::optional<QStringList> SystemIdentitySources::hostAddresses() const
{
    const std::optional<QString> name = hostName();
    if (!name)
        return std::nullopt;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one answer per address, not one per socket type
    addrinfo *answer = nullptr;
    const int rc = getaddrinfo(name->toLocal8Bit().constData(), nullptr, &hints, &answer);
    if (isNoAddress(rc))
        return QStringList();
    if (rc != 0)
        return std::nullopt;
    QStringList addresses;
    for (const addrinfo *item = answer; item; item = item->ai_next) {
        if (item->ai_family != AF_INET || !item->ai_addr)
            continue;
        sockaddr_in address {};
        if (item->ai_addrlen < sizeof address)
            continue;
        std::memcpy(&address, item->ai_addr, sizeof address);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address.sin_addr, text, sizeof text))
            addresses.append(QString::fromLatin1(text));
    }
    freeaddrinfo(answer);
    return addresses;
}

// The Ethernet-type interfaces (Wi-Fi included) of /sys/class/net: first those backed by a
// device, then virtual ones (bridges, container pairs), each group in interface index order.
// Virtual addresses are often made up anew at every start, so they come last.
QList<std::optional<IdentitySources::HardwareAddress>>
SystemIdentitySources::adapterAddresses() const
{
    struct Adapter
    {
        bool isVirtual;
        int index;
        std::optional<HardwareAddress> address;
    };
    std::vector<Adapter> adapters;
    const QDir net(m_root + u"/sys/class/net"_s);
    const QStringList names
        = net.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString folder = net.filePath(name);
        if (readLine(folder + u"/type"_s) != QByteArray("1")) // ARPHRD_ETHER
            continue;
        const int index = readLine(folder + u"/ifindex"_s).value_or(QByteArray()).toInt();
        const std::optional<QByteArray> address = readLine(folder + u"/address"_s);
        adapters.push_back({ !QFileInfo::exists(folder + u"/device"_s), index,
                             address ? parseHardwareAddress(*address) : std::nullopt });
    }
    std::stable_sort(adapters.begin(), adapters.end(), [](const Adapter &a, const Adapter &b) {
        return std::tie(a.isVirtual, a.index) < std::tie(b.isVirtual, b.index);
    });
    QList<std::optional<HardwareAddress>> result;
    for (const Adapter &adapter : adapters)
        result.append(adapter.address);
    return result;
}

// The first disk, in name order, of /sys/block that is backed by a device (not a loop, RAM,
// mapper or RAID device) and not removable (not an optical or floppy drive, not a card reader).
// Its serial comes from the udev database, which holds what udev read from the drive itself
// (for SATA disks that needs privileges we do not have), else from the device's own attributes
// (NVMe and MMC: device/serial, virtio: serial).
QString SystemIdentitySources::diskSerial() const
{
    const QDir blocks(m_root + u"/sys/block"_s);
    if (!QFileInfo(blocks.path()).isDir())
        throw Error(u"Disk listesi okunamadı: %1 yok"_s.arg(blocks.path()));
    const QStringList names
        = blocks.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString folder = blocks.filePath(name);
        if (!QFileInfo::exists(folder + u"/device"_s)
            || readLine(folder + u"/removable"_s) == QByteArray("1"))
            continue;

        const QByteArray device = readLine(folder + u"/dev"_s).value_or(QByteArray()).trimmed();
        if (!device.isEmpty()) {
            const QString udevFile = m_root + u"/run/udev/data/b"_s + QString::fromLatin1(device);
            const QByteArray key = "E:ID_SERIAL_SHORT=";
            QFile database(udevFile);
            if (database.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : database.readAll().split('\n')) {
                    if (line.startsWith(key) && !line.sliced(key.size()).trimmed().isEmpty())
                        return QString::fromUtf8(line.sliced(key.size()));
                }
            }
        }
        for (const QString &attribute : { u"/device/serial"_s, u"/serial"_s }) {
            const std::optional<QByteArray> serial = readLine(folder + attribute);
            if (serial && !serial->trimmed().isEmpty())
                return QString::fromUtf8(*serial);
        }
        throw Error(u"%1 diskinin seri numarası okunamadı"_s.arg(name));
    }
    return {};
}

QString SystemIdentitySources::roamingDataFolder() const
{
    return cleanFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString SystemIdentitySources::documentsFolder() const
{
    return cleanFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString SystemIdentitySources::localDataFolder() const
{
    return cleanFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}
