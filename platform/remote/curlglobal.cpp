#include "platform/remote/curlglobal.h"

#include <curl/curl.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

std::mutex trustMutex;
QByteArray authorityFile;

// The certificate check's own result codes (the same numbers on every OpenSSL): libcurl hands
// them over as they are.
constexpr long certNotYetValid = 9;
constexpr long certHasExpired = 10;

// No way from the certificate to an authority the program trusts: the issuer is not known
// (2, 20), the chain ends in a certificate that signed itself (18, 19), or one alone cannot be
// checked (21).
bool unknownAuthority(long result)
{
    return result == 2 || result == 18 || result == 19 || result == 20 || result == 21;
}

} // namespace

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void setExtraAuthorityFile(const QString &path)
{
    std::lock_guard lock(trustMutex);
    authorityFile = path.trimmed().toLocal8Bit();
}

QString extraAuthorityFile()
{
    std::lock_guard lock(trustMutex);
    return QString::fromLocal8Bit(authorityFile);
}

void applyTrust(void *curlHandle)
{
    CURL *handle = curlHandle;
    QByteArray file;
    {
        std::lock_guard lock(trustMutex);
        file = authorityFile;
    }
    // libcurl copies the string.
    if (!file.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, file.constData());
}

QString tlsFailureMessage(void *curlHandle, int curlCode, const char *detail, const QString &host)
{
    CURL *handle = curlHandle;
    const auto code = CURLcode(curlCode);
    const QString sonu = u"; bağlantı güvenli olmadığı için kesildi.\r\nLütfen dağıtıcınıza "
                         u"başvurun."_s;
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION: {
        long result = 0;
        if (curl_easy_getinfo(handle, CURLINFO_SSL_VERIFYRESULT, &result) != CURLE_OK)
            result = -1;
        if (result == certHasExpired || result == certNotYetValid)
            return u"Sunucunun (%1) güvenlik sertifikasının süresi dolmuş"_s.arg(host) + sonu;
        // libcurl checks the name itself once the chain is good, and says so in its text.
        if (detail && QByteArray(detail).contains("host name"))
            return u"Sunucunun güvenlik sertifikası %1 adına verilmemiş"_s.arg(host) + sonu;
        if (unknownAuthority(result))
            return u"Sunucunun (%1) güvenlik sertifikasını tanınmayan bir kuruluş vermiş"_s.arg(
                       host)
                + sonu;
        return u"Sunucunun (%1) güvenlik sertifikası doğrulanamadı"_s.arg(host) + sonu;
    }
    case CURLE_SSL_CACERT_BADFILE:
        return u"Ek sertifika kuruluşu dosyası okunamadı (%1)"_s.arg(extraAuthorityFile()) + sonu;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return u"Sunucuyla (%1) güvenli bağlantı (https) kurulamadı"_s.arg(host) + sonu;
    default:
        return {};
    }
}
