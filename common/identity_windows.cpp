// The socket headers come before anything that may pull in windows.h, which would otherwise
// bring the old winsock.h and hide the adapter types of iphlpapi.h.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
// clang-format on

#include "common/identity.h"
#include "platform/core/error.h"

#include <QDir>

#include <lmcons.h>
#include <memory>
#include <oleauto.h>
#include <shlobj.h>
#include <vector>
#include <wbemidl.h>
#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

QString hresultText(HRESULT hr)
{
    return u"0x%1"_s.arg(static_cast<quint32>(hr), 8, 16, QChar(u'0'));
}

// COM for the calling thread, released when the routine ends. A thread that already runs in
// another apartment (the UI thread is single-threaded) keeps it, and it is not released here.
class ComApartment
{
public:
    ComApartment()
    {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (FAILED(hr) && hr != RPC_E_CHANGED_MODE)
            throw Error(u"COM başlatılamadı (%1)"_s.arg(hresultText(hr)));
        m_release = SUCCEEDED(hr);
    }
    ~ComApartment()
    {
        if (m_release)
            CoUninitialize();
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_release = false;
};

struct ComRelease
{
    void operator()(IUnknown *object) const { object->Release(); }
};
template<typename T>
using ComRef = std::unique_ptr<T, ComRelease>;

class Bstr
{
public:
    explicit Bstr(const wchar_t *text)
        : m_text(SysAllocString(text))
    {
        if (!m_text)
            throw Error(u"Bellek yetersiz"_s);
    }
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr &) = delete;
    Bstr &operator=(const Bstr &) = delete;
    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

class Variant
{
public:
    Variant() { VariantInit(&value); }
    ~Variant() { VariantClear(&value); }
    Variant(const Variant &) = delete;
    Variant &operator=(const Variant &) = delete;
    VARIANT value;
};

QString cleanFolder(const wchar_t *path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(path)));
}

// A shell folder of the current user (CSIDL_*); empty when the shell does not give it.
QString shellFolder(int csidl)
{
    wchar_t path[MAX_PATH + 1] = {};
    if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK
        || path[0] == L'\0')
        return {};
    return cleanFolder(path);
}

// The Windows socket library for the length of one routine.
class SocketLibrary
{
public:
    SocketLibrary()
    {
        WSADATA data {};
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~SocketLibrary()
    {
        if (m_started)
            WSACleanup();
    }
    SocketLibrary(const SocketLibrary &) = delete;
    SocketLibrary &operator=(const SocketLibrary &) = delete;
    bool started() const { return m_started; }

private:
    bool m_started = false;
};

} // namespace

SystemIdentitySources::SystemIdentitySources(const QString &root)
    : m_root(root)
{
}

// The NetBIOS name of the computer; a longer DNS name is not what the server knows.
std::optional<QString> SystemIdentitySources::computerName() const
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size) || size == 0)
        return std::nullopt;
    return QString::fromWCharArray(name, static_cast<qsizetype>(size));
}

std::optional<QString> SystemIdentitySources::userName() const
{
    wchar_t name[UNLEN + 1] = {};
    DWORD size = UNLEN + 1; // in: capacity; out: length with the terminator
    if (!GetUserNameW(name, &size) || size <= 1)
        return std::nullopt;
    return QString::fromWCharArray(name, static_cast<qsizetype>(size - 1));
}

std::optional<QStringList> SystemIdentitySources::hostAddresses() const
{
    const SocketLibrary sockets;
    if (!sockets.started())
        return std::nullopt;
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return std::nullopt;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM; // one answer per address, not one per socket type
    addrinfo *answer = nullptr;
    const int rc = getaddrinfo(name, nullptr, &hints, &answer);
    if (rc == WSAHOST_NOT_FOUND || rc == WSANO_DATA)
        return QStringList();
    if (rc != 0)
        return std::nullopt;
    QStringList addresses;
    for (const addrinfo *item = answer; item; item = item->ai_next) {
        if (item->ai_family != AF_INET || !item->ai_addr || item->ai_addrlen < sizeof(sockaddr_in))
            continue;
        const auto *address = reinterpret_cast<const sockaddr_in *>(item->ai_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            addresses.append(QString::fromLatin1(text));
    }
    freeaddrinfo(answer);
    return addresses;
}

// The Ethernet and Wi-Fi adapters in the order the system lists them; an adapter whose hardware
// address is not six bytes long has no status.
QList<std::optional<IdentitySources::HardwareAddress>>
SystemIdentitySources::adapterAddresses() const
{
    constexpr ULONG flags = GAA_FLAG_SKIP_UNICAST | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST
        | GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = 16 * 1024;
    std::vector<char> buffer;
    ULONG rc = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 4 && rc == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        rc = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data()), &size);
    }
    QList<std::optional<HardwareAddress>> result;
    if (rc != NO_ERROR)
        return result;
    for (auto *adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES *>(buffer.data()); adapter;
         adapter = adapter->Next) {
        if (adapter->IfType != IF_TYPE_ETHERNET_CSMACD && adapter->IfType != IF_TYPE_IEEE80211)
            continue;
        if (adapter->PhysicalAddressLength != 6) {
            result.append(std::nullopt);
            continue;
        }
        HardwareAddress address {};
        for (size_t i = 0; i < address.size(); ++i)
            address[i] = adapter->PhysicalAddress[i];
        result.append(address);
    }
    return result;
}

// The serial number of physical drive 0 as the management service reports it. The last item of
// the answer wins; a disk without a serial is an error, no disk gives an empty text.
QString SystemIdentitySources::diskSerial() const
{
    const ComApartment apartment;

    IWbemLocator *rawLocator = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWbemLocator, reinterpret_cast<void **>(&rawLocator));
    if (FAILED(hr))
        throw Error(u"Yönetim servisine bağlanılamadı (%1)"_s.arg(hresultText(hr)));
    const ComRef<IWbemLocator> locator(rawLocator);

    IWbemServices *rawServices = nullptr;
    const Bstr space(L"ROOT\\CIMV2");
    hr = locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                &rawServices);
    if (FAILED(hr))
        throw Error(u"Yönetim servisine bağlanılamadı (%1)"_s.arg(hresultText(hr)));
    const ComRef<IWbemServices> services(rawServices);
    // The service asks for impersonation; a process that set no COM security offers only
    // identification.
    CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                      RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);

    const Bstr language(L"WQL");
    const Bstr query(
        LR"(SELECT SerialNumber FROM Win32_DiskDrive WHERE DeviceID="\\\\.\\PHYSICALDRIVE0")");
    IEnumWbemClassObject *rawItems = nullptr;
    hr = services->ExecQuery(language, query, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                             nullptr, &rawItems);
    if (FAILED(hr))
        throw Error(u"Disk listesi okunamadı (%1)"_s.arg(hresultText(hr)));
    const ComRef<IEnumWbemClassObject> items(rawItems);

    QString serial;
    for (;;) {
        IWbemClassObject *rawItem = nullptr;
        ULONG count = 0;
        hr = items->Next(static_cast<long>(WBEM_INFINITE), 1, &rawItem, &count);
        if (FAILED(hr))
            throw Error(u"Disk listesi okunamadı (%1)"_s.arg(hresultText(hr)));
        if (count == 0)
            break;
        const ComRef<IWbemClassObject> item(rawItem);
        Variant value;
        hr = item->Get(L"SerialNumber", 0, &value.value, nullptr, nullptr);
        if (FAILED(hr))
            throw Error(u"Diskin seri numarası okunamadı (%1)"_s.arg(hresultText(hr)));
        if (value.value.vt == VT_NULL || value.value.vt == VT_EMPTY)
            throw Error(u"Diskin seri numarası yok"_s);
        if (value.value.vt != VT_BSTR) {
            hr = VariantChangeType(&value.value, &value.value, 0, VT_BSTR);
            if (FAILED(hr))
                throw Error(u"Diskin seri numarası metne çevrilemedi (%1)"_s.arg(hresultText(hr)));
        }
        serial = QString::fromWCharArray(value.value.bstrVal,
                                         static_cast<qsizetype>(SysStringLen(value.value.bstrVal)));
    }
    return serial;
}

QString SystemIdentitySources::roamingDataFolder() const
{
    return shellFolder(CSIDL_APPDATA);
}

QString SystemIdentitySources::documentsFolder() const
{
    return shellFolder(CSIDL_PERSONAL);
}

QString SystemIdentitySources::localDataFolder() const
{
    return shellFolder(CSIDL_LOCAL_APPDATA);
}
