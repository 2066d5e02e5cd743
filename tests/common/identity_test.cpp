/*
 * Tests the helpers that read the machine's identity (BilgisayarAdiAl, KullaniciAdiAl, YerelIpAl,
 * MacAdresiAl, DiskSeriNoAl, BilgisayarIdAl), the settings, documents and local-data folders, and
 * the browser lookup ChromeYoluBul. Several tests fill a FakeSources with the answers, gaps or
 * exceptions a case needs and pass it to the overload taking IdentitySources, so they check only
 * how each helper turns raw answers into its result. The SystemIdentitySources tests write a small
 * file tree under a temporary root with writeTree and point the real sources at that root. Folder
 * tests redirect environment variables with ScopedEnvironment for one test's lifetime and then
 * inspect what the no-argument overloads leave on disk. The browser test passes an existence
 * predicate and records every path it is asked about.
 */
#include "common/browser.h"
#include "common/identity.h"
#include "platform/core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

// Lets GoogleTest show QString values in failure messages as quoted UTF-8 text instead of raw
// object bytes.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Address = IdentitySources::HardwareAddress;

// Answers each IdentitySources query from its public fields, so a case sets only what it needs.
// The defaults give no names, a working resolver with no addresses, no adapters, an empty disk
// serial that does not throw, and empty folders.
struct FakeSources final : IdentitySources
{
    std::optional<QString> computer;
    std::optional<QString> user;
    bool resolverAvailable = true;
    QStringList addresses;
    // One entry per adapter, in order; std::nullopt is an adapter that reports no address, which
    // MacAdresiAl treats differently depending on what came before it (see the adapter test).
    QList<std::optional<Address>> adapters;
    bool adaptersFail = false;
    std::optional<QString> serial = QString(); // nothing: the query raises an error
    QString roaming;

    std::optional<QString> computerName() const override { return computer; }
    std::optional<QString> userName() const override { return user; }
    // std::nullopt (resolver unavailable) and an empty list (host without address) are kept
    // distinct so both paths to the loopback fallback can be tested.
    std::optional<QStringList> hostAddresses() const override
    {
        if (!resolverAvailable)
            return std::nullopt;
        return addresses;
    }
    // Throwing here lets BilgisayarIdAl show that an adapter failure yields an empty id instead of
    // an exception.
    QList<std::optional<Address>> adapterAddresses() const override
    {
        if (adaptersFail)
            throw Error(u"adapters unavailable"_s);
        return adapters;
    }
    // A disengaged serial makes the query throw Error, which DiskSeriNoAl passes on and
    // BilgisayarIdAl answers by falling back to the adapter address.
    QString diskSerial() const override
    {
        if (!serial)
            throw Error(u"no disk service"_s);
        return *serial;
    }
    // roaming stays empty unless a test sets it, and AyarKlasoru(sources) turns an empty base into
    // an empty result.
    QString roamingDataFolder() const override { return roaming; }
    QString documentsFolder() const override { return {}; }
    QString localDataFolder() const override { return {}; }
};

// An all-zero address, which MacAdresiAl skips; First and Second come back as upper-case two-digit
// hex joined by dashes, e.g. First gives 00-1A-2B-3C-4D-5E.
const Address Zero = { 0, 0, 0, 0, 0, 0 };
const Address First = { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e };
const Address Second = { 0xf0, 0x0d, 0xca, 0xfe, 0x0b, 0x01 };

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment
{
public:
    // Reads whether the variable is set and its old bytes before overwriting, so the destructor
    // can tell an unset variable from one set to an empty value.
    ScopedEnvironment(const char *name, const QString &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment()
    {
        // A variable that was unset is removed again rather than left set to an empty string.
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Copying is disabled so that only one object restores the variable; a copy would restore it a
    // second time.
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// Writes `files` (relative path -> contents) under `root`; a path ending in "/" is a folder.
void writeTree(const QString &root, const std::map<QString, QByteArray> &files)
{
    // std::map walks the paths in sorted key order; mkpath below creates any missing parents, so
    // the order does not matter. A failed ASSERT in this void helper returns from writeTree and
    // records a fatal failure for the test.
    for (const auto &[path, contents] : files) {
        const QString full = root + u'/' + path;
        // A trailing slash produces an empty folder, such as device/, whose mere presence the disk
        // and adapter tests depend on.
        if (path.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(full)) << full.toStdString();
            continue;
        }
        // QFile::open does not create folders, so the parent path is made first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).absolutePath()));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << full.toStdString();
        // The bytes go in as given; an empty QByteArray leaves an empty file.
        file.write(contents);
    }
}

// Length is counted in QString characters: 15 is kept and 16 or more gives an empty string. Each
// Turkish letter counts as one, so the 15-letter name is kept even though its UTF-8 form is
// longer. The same value feeds both names, so one table covers both helpers.
TEST(IdentityTest, NamesOfSixteenOrMoreCharactersAreEmpty)
{
    const struct
    {
        const char *name;
        std::optional<QString> value;
        QString expected;
    } cases[] = {
        { "fifteen characters kept", u"ABCDEFGHIJKLMNO"_s, u"ABCDEFGHIJKLMNO"_s },
        { "sixteen characters empty", u"ABCDEFGHIJKLMNOP"_s, QString() },
        { "long name empty", u"a-very-long-account-name"_s, QString() },
        { "Turkish letters count as one each", u"ŞÜKRÜÇIĞIÖZİŞLİ"_s, u"ŞÜKRÜÇIĞIÖZİŞLİ"_s },
        { "failed call empty", std::nullopt, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSources sources;
        sources.computer = c.value;
        sources.user = c.value;
        EXPECT_EQ(BilgisayarAdiAl(sources), c.expected);
        EXPECT_EQ(KullaniciAdiAl(sources), c.expected);
    }
}

TEST(IdentityTest, LocalAddressIsTheFirstIpv4AddressElseLoopback)
{
    const struct
    {
        const char *name;
        bool resolverAvailable;
        QStringList addresses;
        QString expected;
    } cases[] = {
        { "resolver unavailable", false, {}, u"127.0.0.1"_s },
        { "host name without address", true, {}, u"127.0.0.1"_s },
        { "first of several", true, { u"192.168.1.20"_s, u"10.0.0.5"_s }, u"192.168.1.20"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSources sources;
        sources.resolverAvailable = c.resolverAvailable;
        sources.addresses = c.addresses;
        EXPECT_EQ(YerelIpAl(sources), c.expected);
    }
}

// Trace of the second case: Zero is skipped and Second becomes F0-0D-CA-FE-0B-01. An adapter
// without an address is passed over after a zero adapter, but when it comes first the search ends
// with an empty result even though First follows.
TEST(IdentityTest, AdapterAddressIsTheFirstNonZeroAdapterInOrder)
{
    const struct
    {
        const char *name;
        QList<std::optional<Address>> adapters;
        QString expected;
    } cases[] = {
        { "first adapter", { First, Second }, u"00-1A-2B-3C-4D-5E"_s },
        { "first all zeros, second used", { Zero, Second }, u"F0-0D-CA-FE-0B-01"_s },
        { "adapter without status skipped after zeros",
          { Zero, std::nullopt, First },
          u"00-1A-2B-3C-4D-5E"_s },
        { "first without status ends the search", { std::nullopt, First }, QString() },
        { "no adapters", {}, QString() },
        { "only zeros is no address", { Zero, Zero }, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSources sources;
        sources.adapters = c.adapters;
        EXPECT_EQ(MacAdresiAl(sources), c.expected);
    }
}

// Only the letters change case: the surrounding spaces of " wd-wcc4n0abc123 " stay. An Error from
// the disk query reaches the caller unchanged.
TEST(IdentityTest, DiskSerialIsUpperCaseAndPassesErrorsOn)
{
    FakeSources sources;
    sources.serial = u" wd-wcc4n0abc123 "_s;
    EXPECT_EQ(DiskSeriNoAl(sources), u" WD-WCC4N0ABC123 "_s);

    sources.serial = std::nullopt;
    EXPECT_THROW(DiskSeriNoAl(sources), Error);
}

// Trace of the first case: "  WD-WX 41 A8 \n" loses its blanks inside and around, giving
// WD-WX41A8. Control characters at the ends are trimmed and the result is upper-cased. A serial
// that is empty after this, or a disk query that throws, falls back to the first usable adapter
// address. When there is no adapter address, or the adapter query throws, the id is empty and
// nothing is thrown.
TEST(IdentityTest, ComputerIdIsDiskSerialElseAdapterAddressWithoutSpaces)
{
    const struct
    {
        const char *name;
        std::optional<QString> serial; // nothing: the disk query raises
        QList<std::optional<Address>> adapters;
        bool adaptersFail;
        QString expected;
    } cases[] = {
        { "blanks inside the serial removed",
          u"  WD-WX 41 A8 \n"_s,
          { First },
          false,
          u"WD-WX41A8"_s },
        { "control characters around the serial trimmed",
          u"\x01S3Z9\t\x1f"_s,
          { First },
          false,
          u"S3Z9"_s },
        { "serial upper-cased", u"abc123"_s, {}, false, u"ABC123"_s },
        { "serial of blanks only falls back",
          u" \t  \r\n"_s,
          { First },
          false,
          u"00-1A-2B-3C-4D-5E"_s },
        { "failed disk query falls back", std::nullopt, { First }, false, u"00-1A-2B-3C-4D-5E"_s },
        { "no serial, first adapter zeros, second used",
          QString(),
          { Zero, Second },
          false,
          u"F0-0D-CA-FE-0B-01"_s },
        { "neither source", std::nullopt, { std::nullopt }, false, QString() },
        { "adapter error ignored", std::nullopt, {}, true, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSources sources;
        sources.serial = c.serial;
        sources.adapters = c.adapters;
        sources.adaptersFail = c.adaptersFail;
        EXPECT_EQ(BilgisayarIdAl(sources), c.expected);
    }
}

// With XDG_CONFIG_HOME pointing at a temporary home, the folder is home/korvani and is created by
// the first call. The second call returns the same path, leaves the marker file in place, and adds
// nothing else under home.
TEST(IdentityTest, SettingsFolderIsCreatedOnceAndThenLeftAlone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", home.path());
    const QString expected = home.path() + u"/korvani"_s;

    EXPECT_EQ(AyarKlasoru(), expected);
    ASSERT_TRUE(QFileInfo(expected).isDir());
    QFile marker(expected + u"/ayar.ini"_s);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    EXPECT_EQ(AyarKlasoru(), expected);
    EXPECT_TRUE(marker.exists());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList { u"korvani"_s });
}

// The trailing slash on the base must not produce a double slash in the result. The base and its
// missing parents are created on the way, and neither the base nor the new folder may carry any
// group or other permission bit.
TEST(IdentityTest, SettingsFolderCreatesAMissingBaseForTheOwnerOnly)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString base = home.path() + u"/fresh/.config"_s;
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", base + u'/');

    const QString folder = AyarKlasoru();
    EXPECT_EQ(folder, base + u"/korvani"_s);
    ASSERT_TRUE(QFileInfo(folder).isDir());
    // Every group and other bit; the expectations below require all of them to be clear.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(folder).permissions() & others);
    EXPECT_FALSE(QFileInfo(base).permissions() & others);
}

// FakeSources reports an empty roaming folder, so no path is built and nothing is created.
TEST(IdentityTest, SettingsFolderIsEmptyWithoutABaseFolder)
{
    FakeSources sources;
    EXPECT_EQ(AyarKlasoru(sources), QString());
}

// The documents folder is HOME/Documents and the local data folder is XDG_DATA_HOME as given. The
// home folder must still be empty afterwards, so neither call, nor the settings base under it,
// creates anything.
TEST(IdentityTest, DocumentsAndLocalDataFoldersFollowTheUserAndCreateNothing)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedEnvironment homeVariable("HOME", home.path());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", home.path() + u"/config"_s);
    const ScopedEnvironment dataHome("XDG_DATA_HOME", home.path() + u"/data"_s);

    EXPECT_EQ(BelgelerKlasoru(), home.path() + u"/Documents"_s);
    EXPECT_EQ(YerelVeriKlasoru(), home.path() + u"/data"_s);
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// Each case builds its own sysfs-like tree; expected std::nullopt means diskSerial must throw
// Error. In the first case dev holds 8:0, which points to run/udev/data/b8:0, and its
// ID_SERIAL_SHORT WD-X1 wins over both ID_SERIAL and device/serial. Devices without a device
// folder or marked removable are skipped, and vda's serial is read from the block folder itself.
// Disks are taken in name order, so nvme0n1 beats sdb, and its trailing spaces survive while the
// newline goes. A blank serial or a missing sys/block throws, while a tree holding no disk gives
// an empty string.
TEST(SystemIdentitySourcesTest, DiskSerialOfTheFirstFixedPhysicalDisk)
{
    const struct
    {
        const char *name;
        std::map<QString, QByteArray> files;
        std::optional<QString> expected; // nothing: raises Error
    } cases[] = {
        { "udev database before device attributes",
          { { u"sys/block/sda/device/serial"_s, "FROMSYSFS\n" },
            { u"sys/block/sda/dev"_s, "8:0\n" },
            { u"sys/block/sda/removable"_s, "0\n" },
            { u"run/udev/data/b8:0"_s,
              "S:disk/by-id/ata-WDC_X\nE:ID_SERIAL=WDC_WD-X1\nE:ID_SERIAL_SHORT=WD-X1\n" } },
          u"WD-X1"_s },
        { "loop, optical and removable devices skipped",
          { { u"sys/block/loop0/dev"_s, "7:0\n" },
            { u"sys/block/nvme0n1/device/serial"_s, "CARDREADER\n" },
            { u"sys/block/nvme0n1/removable"_s, "1\n" },
            { u"sys/block/sr0/device/"_s, {} },
            { u"sys/block/sr0/removable"_s, "1\n" },
            { u"sys/block/vda/device/"_s, {} },
            { u"sys/block/vda/removable"_s, "0\n" },
            { u"sys/block/vda/serial"_s, "virtio-disk\n" } },
          u"virtio-disk"_s },
        { "first disk by name",
          { { u"sys/block/sdb/device/serial"_s, "SECOND\n" },
            { u"sys/block/sdb/removable"_s, "0\n" },
            { u"sys/block/nvme0n1/device/serial"_s, "S4EWNX0N123456      \n" },
            { u"sys/block/nvme0n1/removable"_s, "0\n" } },
          u"S4EWNX0N123456      "_s },
        { "blank attribute is no serial",
          { { u"sys/block/sda/device/serial"_s, "   \n" },
            { u"sys/block/sda/removable"_s, "0\n" } },
          std::nullopt },
        { "no disk", { { u"sys/block/loop0/dev"_s, "7:0\n" } }, QString() },
        { "no device tree", { { u"sys/"_s, {} } }, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        writeTree(root.path(), c.files);
        // Every read of SystemIdentitySources happens under this root, so the test never touches
        // the real /sys or /run.
        const SystemIdentitySources sources(root.path());
        if (c.expected)
            EXPECT_EQ(sources.diskSerial(), *c.expected);
        else
            EXPECT_THROW(sources.diskSerial(), Error);
    }
}

// Adapters of type 1 that have a device folder come first, ordered by ifindex: enp3s0 (3), bad0
// (4), wlan0 (5). docker0 (2) comes next because it has no device folder. lo and tun0, whose type
// is not 1, are left out. bad0's blank address becomes std::nullopt, and MacAdresiAl still picks
// enp3s0, the first entry.
TEST(SystemIdentitySourcesTest, AdaptersAreEthernetDevicesByIndexThenVirtualOnes)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeTree(root.path(),
              {
                  { u"sys/class/net/lo/type"_s, "772\n" },
                  { u"sys/class/net/lo/ifindex"_s, "1\n" },
                  { u"sys/class/net/lo/address"_s, "00:00:00:00:00:00\n" },
                  { u"sys/class/net/docker0/type"_s, "1\n" },
                  { u"sys/class/net/docker0/ifindex"_s, "2\n" },
                  { u"sys/class/net/docker0/address"_s, "02:42:ac:11:00:01\n" },
                  { u"sys/class/net/wlan0/device/"_s, {} },
                  { u"sys/class/net/wlan0/type"_s, "1\n" },
                  { u"sys/class/net/wlan0/ifindex"_s, "5\n" },
                  { u"sys/class/net/wlan0/address"_s, "f0:0d:ca:fe:0b:01\n" },
                  { u"sys/class/net/bad0/device/"_s, {} },
                  { u"sys/class/net/bad0/type"_s, "1\n" },
                  { u"sys/class/net/bad0/ifindex"_s, "4\n" },
                  { u"sys/class/net/bad0/address"_s, "\n" },
                  { u"sys/class/net/enp3s0/device/"_s, {} },
                  { u"sys/class/net/enp3s0/type"_s, "1\n" },
                  { u"sys/class/net/enp3s0/ifindex"_s, "3\n" },
                  { u"sys/class/net/enp3s0/address"_s, "00:1a:2b:3c:4d:5e\n" },
                  { u"sys/class/net/tun0/type"_s, "65534\n" },
                  { u"sys/class/net/tun0/ifindex"_s, "6\n" },
              });
    const SystemIdentitySources sources(root.path());

    const QList<std::optional<Address>> expected
        = { First, std::nullopt, Second, Address { 0x02, 0x42, 0xac, 0x11, 0x00, 0x01 } };
    EXPECT_EQ(sources.adapterAddresses(), expected);
    EXPECT_EQ(MacAdresiAl(sources), u"00-1A-2B-3C-4D-5E"_s);
}

// Runs the real sources of this machine, so only the form of each value is checked, not the value
// itself.
TEST(SystemIdentitySourcesTest, RealSourcesGiveValuesOfTheDocumentedShape)
{
    EXPECT_LE(BilgisayarAdiAl().size(), 15);
    EXPECT_LE(KullaniciAdiAl().size(), 15);
    // A dotted quad; the loopback fallback also matches.
    EXPECT_TRUE(QRegularExpression(u"^\\d{1,3}(\\.\\d{1,3}){3}$"_s).match(YerelIpAl()).hasMatch())
        << YerelIpAl().toStdString();
    const QString adapter = MacAdresiAl();
    EXPECT_TRUE(
        adapter.isEmpty()
        || QRegularExpression(u"^[0-9A-F]{2}(-[0-9A-F]{2}){5}$"_s).match(adapter).hasMatch())
        << adapter.toStdString();
    // A disk with no readable serial throws here; only a serial that is returned has to be upper
    // case.
    try {
        const QString serial = DiskSeriNoAl();
        EXPECT_EQ(serial, serial.toUpper());
    } catch (const Error &) {
        // A machine whose disk has no readable serial raises; the id falls back.
    }
    // This call sits outside the try, so BilgisayarIdAl must not throw even when DiskSeriNoAl
    // does.
    EXPECT_FALSE(BilgisayarIdAl().contains(u' '));
    // On this platform DisIpAl and IeSurumuAl give fixed values, whatever the machine.
    EXPECT_EQ(DisIpAl(), u"122"_s);
    EXPECT_EQ(IeSurumuAl(), 0);
    const QString chrome = ChromeYoluBul();
    EXPECT_TRUE(chrome.isEmpty() || QFileInfo(chrome).isExecutable()) << chrome.toStdString();
}

// Each case installs a candidate together with all the candidates that should lose to it, which
// fixes the search order one step at a time. The predicate records every path asked; the last path
// asked must be the hit, which proves the search stops there.
TEST(BrowserTest, ChromeIsTheFirstCandidateThatExists)
{
    const struct
    {
        const char *name;
        QSet<QString> existing;
        QString expected;
    } cases[] = {
        { "none installed", {}, QString() },
        { "Google's stable channel before everything",
          { u"/snap/bin/chromium"_s, u"/usr/bin/chromium"_s, u"/usr/bin/google-chrome-stable"_s,
            u"/usr/bin/google-chrome"_s },
          u"/usr/bin/google-chrome-stable"_s },
        { "Google's launcher before Chromium",
          { u"/usr/bin/chromium-browser"_s, u"/usr/bin/google-chrome"_s },
          u"/usr/bin/google-chrome"_s },
        { "Chromium before the older Chromium name",
          { u"/usr/bin/chromium-browser"_s, u"/usr/bin/chromium"_s },
          u"/usr/bin/chromium"_s },
        { "older Chromium name before the snap",
          { u"/snap/bin/chromium"_s, u"/usr/bin/chromium-browser"_s },
          u"/usr/bin/chromium-browser"_s },
        { "snap last", { u"/snap/bin/chromium"_s }, u"/snap/bin/chromium"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        const QString found = ChromeYoluBul([&](const QString &path) {
            asked.append(path);
            return c.existing.contains(path);
        });
        EXPECT_EQ(found, c.expected);
        if (!found.isEmpty()) {
            EXPECT_EQ(asked.constLast(), found) << "searched on after a hit";
        }
    }
}

} // namespace
