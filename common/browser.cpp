/*
 * Finds the Chrome executable by testing a fixed list of install paths for the platform, in order,
 * and returning the first one the test accepts. The overload without a test uses one that wants a
 * regular executable file, so the search can also run against a fake. On Windows the file also
 * reads the major version of Internet Explorer from the fixed-file-info block of the executable's
 * version resource.
 */
#include "common/browser.h"

#include "common/identity.h"

#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <string>
#include <vector>
#endif

using namespace Qt::StringLiterals;

namespace {

QStringList chromeCandidates()
{
#ifdef Q_OS_WIN
    // The order decides the result, so the 32-bit program folder wins over the 64-bit one. The
    // per-user entry takes KullaniciAdiAl(), which is empty for a name over 15 characters; that
    // leaves an empty folder name in the path.
    return {
        u"C:\\Program Files (x86)\\Google\\Chrome\\Application\\chrome.exe"_s,
        u"C:\\Program Files (x86)\\Google\\Application\\chrome.exe"_s,
        u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe"_s,
        u"C:\\Program Files\\Google\\Chrome\\chrome.exe"_s,
        u"C:\\Users\\"_s + KullaniciAdiAl()
            + u"\\AppData\\Local\\Google\\Chrome\\Application\\chrome.exe"_s,
    };
#else
    return {
        u"/usr/bin/google-chrome-stable"_s, u"/usr/bin/google-chrome"_s, u"/usr/bin/chromium"_s,
        u"/usr/bin/chromium-browser"_s,     u"/snap/bin/chromium"_s,
    };
#endif
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    // isFile keeps out directories, which on Linux usually carry the execute bit.
    return info.isFile() && info.isExecutable();
}

} // namespace

QString ChromeYoluBul(const FileExists &fileExists)
{
    for (const QString &candidate : chromeCandidates()) {
        if (fileExists(candidate))
            return candidate;
    }
    return {};
}

QString ChromeYoluBul()
{
    return ChromeYoluBul(isExecutableFile);
}

#ifdef Q_OS_WIN
int IeSurumuAl()
{
    QString path = u"C:\\Program Files (x86)\\Internet Explorer\\IEXPLORE.EXE"_s;
    if (!QFileInfo::exists(path)) {
        path = u"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"_s;
        if (!QFileInfo::exists(path))
            return 0;
    }
    const std::wstring file = path.toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0)
        return 0;
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data()))
        return 0;
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&info), &length) || !info
        || length < sizeof(VS_FIXEDFILEINFO))
        return 0;
    // The high word of the most significant half is the major number, so a file version 11.0.x.y
    // gives 11.
    return HIWORD(info->dwFileVersionMS);
}
#else
int IeSurumuAl()
{
    return 0;
}
#endif
