#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// This computer's identity and the user's folders. The server knows a user by the computer id,
// so the rules that pick and shape each value live here, apart from the operating-system calls:
// each routine has an overload that takes the sources, which is what the tests drive with fakes.
// The sources keep no state; every routine may run on any thread.
class IdentitySources
{
public:
    using HardwareAddress = std::array<quint8, 6>;

    virtual ~IdentitySources() = default;

    // The computer's short name, or nothing when the system gives none.
    virtual std::optional<QString> computerName() const = 0;
    // The name of the user the program runs as, or nothing when it is unknown.
    virtual std::optional<QString> userName() const = 0;
    // The IPv4 addresses of the local host name, dotted, in the resolver's order: an empty list
    // when the name has no IPv4 address, nothing when the name or the resolver is unavailable.
    virtual std::optional<QStringList> hostAddresses() const = 0;
    // One entry per network adapter, in adapter order: its hardware address, or nothing when the
    // adapter gives no status.
    virtual QList<std::optional<HardwareAddress>> adapterAddresses() const = 0;
    // The serial number of the first physical disk as the device reports it; empty when there is
    // no such disk. Throws Error when the disks cannot be listed or the disk has no serial.
    virtual QString diskSerial() const = 0;
    // The per-user base folders, without a trailing separator; empty when unknown.
    virtual QString roamingDataFolder() const = 0;
    virtual QString documentsFolder() const = 0;
    virtual QString localDataFolder() const = 0;
};

// The sources of this operating system (docs/identity.md lists what each one reads). `root`
// prefixes the paths of the device tree (/sys, /run/udev), so that a test can point them at a
// prepared folder; empty means the real ones.
class SystemIdentitySources final : public IdentitySources
{
public:
    explicit SystemIdentitySources(const QString &root = {});

    std::optional<QString> computerName() const override;
    std::optional<QString> userName() const override;
    std::optional<QStringList> hostAddresses() const override;
    QList<std::optional<HardwareAddress>> adapterAddresses() const override;
    QString diskSerial() const override;
    QString roamingDataFolder() const override;
    QString documentsFolder() const override;
    QString localDataFolder() const override;

private:
    QString m_root;
};

// The computer name and the user name; empty when unknown or longer than 15 characters.
QString BilgisayarAdiAl();
QString BilgisayarAdiAl(const IdentitySources &sources);
QString KullaniciAdiAl();
QString KullaniciAdiAl(const IdentitySources &sources);

// The first IPv4 address of the local host name, dotted; "127.0.0.1" when the resolver is
// unavailable or the name has no IPv4 address.
QString YerelIpAl();
QString YerelIpAl(const IdentitySources &sources);

// The first non-zero adapter address as "0A-1B-2C-3D-4E-5F"; empty when there is none.
QString MacAdresiAl();
QString MacAdresiAl(const IdentitySources &sources);

// The first physical disk's serial number in upper case; empty without a disk. Throws Error.
QString DiskSeriNoAl();
QString DiskSeriNoAl(const IdentitySources &sources);

// The computer id: the disk serial number, else the adapter address, without spaces. Never
// throws; empty when neither source gives a value.
QString BilgisayarIdAl();
QString BilgisayarIdAl(const IdentitySources &sources);

// The external address reported to the server. It is a fixed text that the server expects; the
// login treats an empty external address as a connection failure, and this one never is.
QString DisIpAl();

// The settings folder (base folder + "/korvani"), created if missing; empty when the base folder
// is unknown.
QString AyarKlasoru();
QString AyarKlasoru(const IdentitySources &sources);

// The user's Documents folder and local application-data folder; empty when unknown. Neither
// creates anything.
QString BelgelerKlasoru();
QString YerelVeriKlasoru();
