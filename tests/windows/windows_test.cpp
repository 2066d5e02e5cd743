// Checks the Windows-only code on a Windows system (Wine here): the identity from the system's
// names, adapters and disk, the shell's folders, the browser look-ups, the setup start through
// the shell, the remember-me file in the legacy code page and the artwork.
#include "common/browser.h"
#include "common/identity.h"
#include "platform/core/error.h"
#include "signin/ayardosyasi.h"
#include "signin/girisortami.h"
#include "ui/artwork.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <qt_windows.h>

#include <cstdio>
#include <functional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Running totals of reported results; main prints them and returns 1 when any check failed.
int passed = 0;
int failed = 0;

// Writes one line such as "PASS logo", adding ": " and the detail only when a detail is given.
void report(const char *name, bool ok, const QString &detail = {})
{
    // UTF-8, whatever the console's code page: the script reads it on Linux.
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", name, detail.isEmpty() ? "" : ": ",
                detail.toUtf8().constData());
    // Flushing after each line keeps the output complete up to the last finished check, even if a
    // later check ends the process.
    std::fflush(stdout);
    // The conditional picks which counter to increment by reference.
    ++(ok ? passed : failed);
}

// Runs a check; an exception escaping it fails the check instead of ending the program.
void check(const char *name, const std::function<void()> &body)
{
    // A body that throws never reaches its own report call, so the failure is reported here.
    // Exception types other than Error and std::exception are not caught here.
    try {
        body();
    } catch (const Error &error) {
        report(name, false, u"Error: "_s + error.message());
    } catch (const std::exception &error) {
        report(name, false, u"exception: "_s + QString::fromLocal8Bit(error.what()));
    }
}

QString environmentFolder(const char *name)
{
    // Converts the variable's value to forward slashes and removes redundant separators, so it
    // compares equal to the folder paths returned by SystemIdentitySources.
    return QDir::cleanPath(QDir::fromNativeSeparators(qEnvironmentVariable(name)));
}

// The disk serial, or the text of the error it raised.
QString serialOrError()
{
    try {
        // An error becomes text so that results from two threads can be compared and shown even
        // when a query fails.
        return SystemIdentitySources().diskSerial();
    } catch (const Error &error) {
        return u"error: "_s + error.message();
    }
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first. If that fails, open below fails and the function returns
    // false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Succeeds only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void identityChecks()
{
    // One instance is shared by reference by all the lambdas below.
    const SystemIdentitySources system;

    check("computer and user names are the system's", [&] {
        const QString computer = BilgisayarAdiAl();
        const QString user = KullaniciAdiAl();
        // The computer name is compared case-insensitively with COMPUTERNAME, the user name
        // exactly with USERNAME.
        report("computer and user names are the system's",
               !computer.isEmpty()
                   && computer.compare(qEnvironmentVariable("COMPUTERNAME"), Qt::CaseInsensitive)
                       == 0
                   && user == qEnvironmentVariable("USERNAME"),
               computer + u" / "_s + user);
    });

    check("local address is a dotted IPv4 address", [&] {
        const QString address = YerelIpAl();
        // Four groups of one to three digits joined by dots. The range of each group is not
        // checked.
        static const QRegularExpression dotted(u"^\\d{1,3}(\\.\\d{1,3}){3}$"_s);
        report("local address is a dotted IPv4 address",
               system.hostAddresses().has_value() && dotted.match(address).hasMatch(), address);
    });

    check("adapter address has the six-byte form", [&] {
        const QString address = MacAdresiAl();
        // Six upper-case hexadecimal pairs joined by hyphens.
        static const QRegularExpression form(u"^([0-9A-F]{2}-){5}[0-9A-F]{2}$"_s);
        report("adapter address has the six-byte form",
               !system.adapterAddresses().isEmpty() && form.match(address).hasMatch(), address);
    });

    check("disk serial reads alike on a worker and on a UI thread", [&] {
        // The UI thread runs in a single-threaded apartment that the query must not disturb;
        // the login asks on a worker thread.
        QString onWorker;
        // The worker thread reads the serial before this thread enters an apartment, so that read
        // runs on a thread without OLE set up by this code.
        std::thread worker([&] { onWorker = serialOrError(); });
        worker.join();
        // OleInitialize puts this thread in a single-threaded apartment. It is undone only when it
        // succeeded, keeping the two calls paired.
        const HRESULT ole = OleInitialize(nullptr);
        const QString onUiThread = serialOrError();
        // A second read shows that the first one left the apartment usable.
        const QString again = serialOrError();
        if (SUCCEEDED(ole))
            OleUninitialize();
        report("disk serial reads alike on a worker and on a UI thread",
               onWorker == onUiThread && onUiThread == again && !onWorker.startsWith(u"error: "_s),
               onWorker + u" / "_s + onUiThread);
    });

    check("computer id is the upper-case disk serial or the adapter address", [&] {
        const QString id = BilgisayarIdAl();
        QString serial;
        // A failing serial query leaves serial empty, which makes the adapter address the expected
        // id.
        try {
            serial = DiskSeriNoAl().trimmed();
        } catch (const Error &) {
        }
        // For example, a trimmed serial "AB 12" is expected as "AB12"; with no serial, the adapter
        // address is expected instead.
        const QString expected = serial.isEmpty() ? MacAdresiAl() : serial.remove(u' ');
        report("computer id is the upper-case disk serial or the adapter address",
               !id.isEmpty() && id == expected && id == id.toUpper() && !id.contains(u' '), id);
    });

    check("folders are the user's shell folders", [&] {
        // The roaming and local folders must equal the environment's. The documents folder must be
        // non-empty and use forward slashes. The free functions must agree with the system object.
        const bool ok = system.roamingDataFolder() == environmentFolder("APPDATA")
            && system.localDataFolder() == environmentFolder("LOCALAPPDATA")
            && !system.documentsFolder().isEmpty() && !system.documentsFolder().contains(u'\\')
            && BelgelerKlasoru() == system.documentsFolder()
            && YerelVeriKlasoru() == system.localDataFolder();
        report("folders are the user's shell folders", ok,
               system.roamingDataFolder() + u" | "_s + system.localDataFolder() + u" | "_s
                   + system.documentsFolder());
    });

    check("settings folder is created under the roaming folder", [&] {
        const QString expected = environmentFolder("APPDATA") + u"/korvani"_s;
        // The folder is removed first, so that AyarKlasoru has to create it rather than find it
        // already there.
        QDir(expected).removeRecursively();
        const QString folder = AyarKlasoru();
        report("settings folder is created under the roaming folder",
               folder == expected && QFileInfo(folder).isDir(), folder);
    });
}

void browserChecks()
{
    check("Internet Explorer version from its executable", [&] {
        // Presence is decided by the executable in either program folder. The version must be
        // positive when it is present and zero when it is not.
        const bool present
            = QFileInfo::exists(u"C:\\Program Files (x86)\\Internet Explorer\\IEXPLORE.EXE"_s)
            || QFileInfo::exists(u"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"_s);
        const int version = IeSurumuAl();
        report("Internet Explorer version from its executable",
               present ? version > 0 : version == 0,
               QString::number(version) + (present ? u" (installed)"_s : u" (not installed)"_s));
    });

    check("Chrome: the 32-bit program folder before the 64-bit one", [&] {
        const QString x86 = u"C:\\Program Files (x86)\\Google\\Chrome\\Application\\chrome.exe"_s;
        const QString x64 = u"C:\\Program Files\\Google\\Chrome\\chrome.exe"_s;
        // An installed Chrome is left alone, because this check deletes both Google folders when
        // it ends.
        if (QFileInfo::exists(x86) || QFileInfo::exists(x64)) {
            report("Chrome: the 32-bit program folder before the 64-bit one", true,
                   u"skipped: Chrome is installed"_s);
            return;
        }
        // With neither executable present, the look-up must return an empty path.
        const QString none = ChromeYoluBul();
        // If the program folder cannot be written, the check passes as skipped instead of failing.
        if (!writeFile(x64, "MZ")) {
            report("Chrome: the 32-bit program folder before the 64-bit one", true,
                   u"skipped: the program folder is not writable"_s);
            return;
        }
        const QString only64 = ChromeYoluBul();
        // With both files present, the 32-bit path must be returned.
        writeFile(x86, "MZ");
        const QString both = ChromeYoluBul();
        // Cleanup runs before the report, whatever the result.
        QDir(u"C:\\Program Files\\Google"_s).removeRecursively();
        QDir(u"C:\\Program Files (x86)\\Google"_s).removeRecursively();
        report("Chrome: the 32-bit program folder before the 64-bit one",
               none.isEmpty() && only64 == x64 && both == x86, only64 + u" / "_s + both);
    });
}

void setupCheck()
{
    check("setup starts through the shell with /silent in its folder", [&] {
        // A space and non-ASCII letters in both the folder and the file name require the shell
        // start to pass the path intact.
        QTemporaryDir folder(QDir::tempPath() + u"/Kurulum Klasörü XXXXXX"_s);
        // The setup program is expected next to this test's own executable.
        const QString source = QCoreApplication::applicationDirPath() + u"/kurulum-deneme.exe"_s;
        const QString setup = folder.filePath(u"Korvani Kurulum Şubat.exe"_s);
        if (!folder.isValid() || !QFile::copy(source, setup)) {
            report("setup starts through the shell with /silent in its folder", false,
                   u"cannot copy "_s + source);
            return;
        }
        KurulumuSistemleBaslat(setup);
        // The shell starts the setup and returns; wait for its trace.
        const QString trace = folder.filePath(u"kurulum-calisti.txt"_s);
        // Polls every 100 ms for up to 60 s, until the trace file exists with a non-zero size.
        QDeadlineTimer deadline(60'000);
        while (!QFileInfo(trace).size() && !deadline.hasExpired())
            QThread::msleep(100);
        // The extra pause gives the setup program time to finish writing and close the file before
        // it is read.
        QThread::msleep(200);
        QFile file(trace);
        const QStringList lines = file.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(file.readAll()).split(u'\n')
            : QStringList();
        // The first line is the command line: it must end with " /silent" and contain the file
        // name. The second line is the working folder, which must match the temporary folder
        // case-insensitively after normalisation.
        const bool ok = lines.size() >= 2 && lines.at(0).trimmed().endsWith(u" /silent"_s)
            && lines.at(0).contains(u"Korvani Kurulum Şubat.exe"_s)
            && QDir::cleanPath(QDir::fromNativeSeparators(lines.at(1)))
                    .compare(QDir::cleanPath(folder.path()), Qt::CaseInsensitive)
                == 0;
        report("setup starts through the shell with /silent in its folder", ok,
               lines.join(u" | "_s));
    });
}

void rememberMeChecks()
{
    // Both remember-me checks share this folder and path; the second check overwrites the file
    // from the first.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"ayar.ini"_s);

    check("remember-me file in the legacy code page", [&] {
        // ü, ç and ö have the same bytes in the Turkish and the Western code page; "ı" of the
        // key exists only in the Turkish one.
        const bool turkish = GetACP() == 1254;
        QByteArray bytes = "[kullanici]\r\nisim=G\xFCl\xE7in\r\nsifre=\xF6z 12\r\n";
        // Only with the Turkish code page is the remember key written, and it is set to 0. Without
        // the key, hatirla must read as true, hence the comparison with !turkish below.
        if (turkish)
            bytes += "hat\xFDrla=0\r\n";
        writeFile(path, bytes);
        const std::optional<HatirlaAyari> ayar = AyarDosyasiOku(path);
        const bool ok = ayar && ayar->isim == u"Gülçin"_s && ayar->sifre == u"öz 12"_s
            && ayar->hatirla == !turkish;
        report("remember-me file in the legacy code page", ok,
               u"code page %1: "_s.arg(GetACP())
                   + (ayar ? ayar->isim + u" / "_s + ayar->sifre : u"not read"_s));
    });

    check("remember-me file in UTF-8 stays UTF-8, and round-trips", [&] {
        // The same fields are written here as UTF-8 bytes, without carriage returns. They must
        // read back as UTF-8, not in the legacy code page.
        writeFile(path, "[kullanici]\nisim=G\xC3\xBCl\xC3\xA7in\nsifre=\xC5\x9Fifre\n");
        const std::optional<HatirlaAyari> read = AyarDosyasiOku(path);
        // Letters found only in Turkish, and a false remember flag, must survive a write followed
        // by a read.
        const HatirlaAyari written { u"İğneada Şubesi"_s, u"çÖğ ı"_s, false };
        const bool saved = AyarDosyasiYaz(path, written);
        const std::optional<HatirlaAyari> back = AyarDosyasiOku(path);
        const bool ok = read && read->isim == u"Gülçin"_s && read->sifre == u"şifre"_s && saved
            && back && back->isim == written.isim && back->sifre == written.sifre && !back->hatirla;
        report("remember-me file in UTF-8 stays UTF-8, and round-trips", ok,
               back ? back->isim + u" / "_s + back->sifre : u"not read back"_s);
    });
}

// True when some pixel of the picture is not fully transparent.
bool painted(const QPixmap &pixmap)
{
    // Converting to ARGB32 makes qAlpha read a real alpha value from each pixel, whatever the
    // pixmap's own format.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

void artworkChecks()
{
    // Failures are gathered into one list, so that a single report names every picture that came
    // out wrong.
    check("artwork drawn at the sizes asked for", [] {
        QStringList blank;
        const auto expect = [&](const QString &name, const QPixmap &pixmap, QSize size) {
            // A picture fails when its size differs from the one asked for or when every pixel is
            // fully transparent.
            if (pixmap.size() != size || !painted(pixmap))
                blank << u"%1 (%2 × %3)"_s.arg(name).arg(pixmap.width()).arg(pixmap.height());
        };
        for (int i = 0; i < Artwork::tabIconCount; ++i)
            expect(u"tab %1"_s.arg(i), Artwork::tabIcon(i).pixmap(32), QSize(32, 32));
        // States 0 through 5 are the six state codes.
        for (int state = 0; state <= 5; ++state)
            expect(u"state %1"_s.arg(state), Artwork::stateIcon(state), QSize(24, 24));
        expect(u"yes"_s, Artwork::yesIcon(), QSize(24, 24));
        expect(u"no"_s, Artwork::noIcon(), QSize(24, 24));
        expect(u"picture"_s, Artwork::pictureIcon(), QSize(24, 24));
        expect(u"search"_s, Artwork::searchIcon(), QSize(24, 24));
        expect(u"menu button"_s, Artwork::menuButton(), QSize(48, 48));
        expect(u"logo"_s, Artwork::logo(), QSize(300, 80));
        // 150 × 150 bounds limit the width, so the logo comes out 150 × 40.
        expect(u"logo, smaller"_s, Artwork::logo(QSize(150, 150)), QSize(150, 40));
        // 256 is the largest size the program icon holds.
        expect(u"program icon"_s, Artwork::programIcon().pixmap(256), QSize(256, 256));
        report("artwork drawn at the sizes asked for", blank.isEmpty(), blank.join(u", "_s));
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Pixmaps cannot be created without a QGuiApplication, so it must exist before any check runs.
    QGuiApplication app(argc, argv);
    identityChecks();
    browserChecks();
    setupCheck();
    rememberMeChecks();
    artworkChecks();
    std::printf("%d passed, %d failed\n", passed, failed);
    // The exit code is 0 only when no check failed.
    return failed == 0 ? 0 : 1;
}
