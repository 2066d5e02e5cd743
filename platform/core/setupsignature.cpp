/*
 * Builds and checks Ed25519 signatures over a fixed text that names a setup version and the
 * SHA-256 of the setup file. signedText fixes the bytes that both sides sign, verify decodes the
 * base64 signature file and checks it through OpenSSL, and generateKeyPair and signatureFile serve
 * the signing side. Without OpenSSL in the build, verify reports Unsupported and the signing
 * functions return empty results.
 */
#include "platform/core/setupsignature.h"

#include <QCryptographicHash>
#include <QFile>

#if KORVANI_HAVE_OPENSSL
#include <memory>
#include <openssl/evp.h>
#endif

namespace SetupSignature {

namespace {

constexpr qsizetype keySize = 32;
constexpr qsizetype signatureSize = 64;

#if KORVANI_HAVE_OPENSSL
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// OpenSSL takes unsigned bytes; the pointer aims into the array itself, so it is valid only while
// that array lives unchanged.
const unsigned char *bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}
#endif

} // namespace

// verify and signatureFile both sign exactly this text, so changing any byte of it makes every
// earlier signature fail; the hash appears as lowercase hex.
QByteArray signedText(int version, const QByteArray &sha256)
{
    return "korvani-kurulum\nsurum: " + QByteArray::number(version) + "\nsha256: " + sha256.toHex()
        + '\n';
}

QByteArray sha256OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

Result verify(const QByteArray &publicKey, const QByteArray &signatureFile, int version,
              const QString &setupPath)
{
    if (publicKey.size() != keySize)
        return Result::NoKey;
    // trimmed drops the newline that signatureFile appends, and any character outside base64
    // rejects the file.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        signatureFile.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != signatureSize)
        return Result::Unreadable;
    const QByteArray sha256 = sha256OfFile(setupPath);
    // An unreadable setup is reported as Mismatch, not as an error of its own.
    if (sha256.isEmpty())
        return Result::Mismatch;
#if KORVANI_HAVE_OPENSSL
    const QByteArray text = signedText(version, sha256);
    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey),
                                              std::size_t(publicKey.size())),
                  &EVP_PKEY_free);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 runs in one-shot mode with no digest given; a key or context that cannot be made, or
    // a failed init, is reported as Unsupported.
    if (!key || !context
        || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return Result::Unsupported;
    const int valid = EVP_DigestVerify(context.get(), bytes(decoded.decoded),
                                       std::size_t(decoded.decoded.size()), bytes(text),
                                       std::size_t(text.size()));
    // Any return other than 1, including an error, counts as Mismatch.
    return valid == 1 ? Result::Valid : Result::Mismatch;
#else
    Q_UNUSED(version)
    return Result::Unsupported;
#endif
}

KeyPair generateKeyPair()
{
#if KORVANI_HAVE_OPENSSL
    EVP_PKEY *made = nullptr;
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1
        || EVP_PKEY_keygen(context.get(), &made) != 1)
        return {};
    const Key key(made, &EVP_PKEY_free);
    // Both buffers start at 32 bytes; the size variables pass that capacity in and receive the
    // written length.
    KeyPair pair { QByteArray(keySize, '\0'), QByteArray(keySize, '\0') };
    std::size_t privateSize = keySize;
    std::size_t publicSize = keySize;
    if (EVP_PKEY_get_raw_private_key(
            key.get(), reinterpret_cast<unsigned char *>(pair.privateKey.data()), &privateSize)
            != 1
        || EVP_PKEY_get_raw_public_key(
               key.get(), reinterpret_cast<unsigned char *>(pair.publicKey.data()), &publicSize)
            != 1)
        return {};
    return pair;
#else
    return {};
#endif
}

QByteArray signatureFile(const QByteArray &privateKey, int version, const QString &setupPath)
{
#if KORVANI_HAVE_OPENSSL
    if (privateKey.size() != keySize)
        return {};
    const QByteArray sha256 = sha256OfFile(setupPath);
    if (sha256.isEmpty())
        return {};
    const QByteArray text = signedText(version, sha256);
    const Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(privateKey),
                                               std::size_t(privateKey.size())),
                  &EVP_PKEY_free);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray signature(signatureSize, '\0');
    std::size_t size = std::size_t(signature.size());
    if (!key || !context
        || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                          bytes(text), std::size_t(text.size()))
            != 1)
        return {};
    // Base64 on one line with a newline, the form verify reads back after trimming.
    return signature.toBase64() + '\n';
#else
    Q_UNUSED(privateKey)
    Q_UNUSED(version)
    Q_UNUSED(setupPath)
    return {};
#endif
}

} // namespace SetupSignature
