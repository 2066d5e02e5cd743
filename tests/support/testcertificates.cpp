/*
 * Builds a throwaway certificate authority and four server certificates with OpenSSL and writes
 * them as PEM files into the object's own temporary folder. newKey makes a P-256 key,
 * makeCertificate fills in and signs an X509 either as a self-signed authority or under a given
 * issuer, and the two write helpers store the results. Each checked OpenSSL step goes through
 * check, which throws std::runtime_error, so construction either finishes with every file written
 * or throws. The two authority keys and the stranger authority's certificate stay in memory and
 * are freed when the constructor returns.
 */
#include "tests/support/testcertificates.h"

#include <QFile>

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// Seconds in a day, the unit of the validity offsets given to X509_gmtime_adj: -day starts
// validity yesterday, 30 * day ends it in a month.
constexpr long day = 24 * 60 * 60;

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    check(key != nullptr, "key");
    return key;
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    // The issuer in the context is where keyid:always takes the authority key identifier from, so
    // for a self-signed certificate the subject key identifier has to be added first (see
    // makeCertificate).
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    // X509_add_ext adds a copy of the extension, so ours is freed right after.
    check(X509_add_ext(cert, ext, -1) == 1, "add extension");
    X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, valid from `from` to `to` seconds from now, signed
// by `issuerKey` as `issuer` (itself when issuer is null). An authority when `altNames` is null.
Certificate makeCertificate(EVP_PKEY *key, const char *commonName, long from, long to, X509 *issuer,
                            EVP_PKEY *issuerKey, const char *altNames, long serial)
{
    Certificate cert(X509_new(), &X509_free);
    check(cert != nullptr, "certificate");
    X509 *c = cert.get();
    // The value 2 means X.509 version 3, the version that can carry extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // Both bounds are offsets in seconds from now; the expired pair, for example, gets -10 * day
    // and -day, so it stopped being valid yesterday.
    X509_gmtime_adj(X509_getm_notBefore(c), from);
    X509_gmtime_adj(X509_getm_notAfter(c), to);
    X509_set_pubkey(c, key);
    X509_NAME *name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>("Korvani test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    // A null issuer makes the certificate self-signed: its issuer name, and the issuer used for
    // the key identifiers, are its own.
    X509 *signer = issuer ? issuer : c;
    X509_set_issuer_name(c, X509_get_subject_name(signer));
    // Must come before the authority key identifier, which for a self-signed certificate is read
    // from this extension.
    addExtension(c, signer, NID_subject_key_identifier, "hash");
    addExtension(c, signer, NID_authority_key_identifier, "keyid:always");
    // With alternative names the certificate is a server leaf usable for TLS server
    // authentication; without them it is an authority allowed to sign certificates and revocation
    // lists.
    if (altNames) {
        addExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(c, signer, NID_key_usage, "critical,digitalSignature");
        addExtension(c, signer, NID_ext_key_usage, "serverAuth");
        addExtension(c, signer, NID_subject_alt_name, altNames);
    } else {
        addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // X509_sign returns the signature's length, so any positive value is success.
    check(X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

void writeCertificate(X509 *cert, const QString &path)
{
    BIO *out = BIO_new_file(QFile::encodeName(path).constData(), "w");
    check(out != nullptr, "open certificate file");
    // The BIO is freed before the result is checked, so a failed write does not leave the file
    // open.
    const bool ok = PEM_write_bio_X509(out, cert) == 1;
    BIO_free(out);
    check(ok, "write certificate");
}

void writeKey(EVP_PKEY *key, const QString &path)
{
    BIO *out = BIO_new_file(QFile::encodeName(path).constData(), "w");
    check(out != nullptr, "open key file");
    // The key is written unencrypted (no cipher, no passphrase), so the server can load it without
    // asking for one.
    const bool ok = PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    BIO_free(out);
    check(ok, "write key");
}

} // namespace

TestCertificates::TestCertificates()
{
    check(m_dir.isValid(), "temporary folder");
    const auto path = [this](const QString &name) {
        return m_dir.filePath(name);
    };
    const char *loopbackNames = "IP:127.0.0.1,DNS:localhost";

    const Key authorityKey = newKey();
    const Certificate authority = makeCertificate(authorityKey.get(), "Korvani test authority",
                                                  -day, 30 * day, nullptr, nullptr, nullptr, 1);
    m_authority = path(u"authority.pem"_s);
    writeCertificate(authority.get(), m_authority);

    const Key strangerKey = newKey();
    // This authority's certificate is never written, so the client cannot know it; it only signs
    // unknownAuthority.
    const Certificate stranger = makeCertificate(strangerKey.get(), "Unknown authority", -day,
                                                 30 * day, nullptr, nullptr, nullptr, 2);

    const auto server = [&](const QString &name, const char *commonName, long from, long to,
                            X509 *issuer, EVP_PKEY *issuerKey, const char *altNames, long serial) {
        const Key key = newKey();
        const Certificate cert
            = makeCertificate(key.get(), commonName, from, to, issuer, issuerKey, altNames, serial);
        // Each pair is two files named after it, for example loopback.pem and loopback.key.
        Pair pair { path(name + u".pem"_s), path(name + u".key"_s) };
        writeCertificate(cert.get(), pair.certificate);
        writeKey(key.get(), pair.key);
        return pair;
    };
    m_loopback = server(u"loopback"_s, "127.0.0.1", -day, 30 * day, authority.get(),
                        authorityKey.get(), loopbackNames, 10);
    m_otherHost = server(u"other-host"_s, "baska.example", -day, 30 * day, authority.get(),
                         authorityKey.get(), "DNS:baska.example", 11);
    // Valid from ten days ago until a day ago, so it is expired whenever the test runs.
    m_expired = server(u"expired"_s, "127.0.0.1", -10 * day, -day, authority.get(),
                       authorityKey.get(), loopbackNames, 12);
    m_unknownAuthority = server(u"unknown-authority"_s, "127.0.0.1", -day, 30 * day, stranger.get(),
                                strangerKey.get(), loopbackNames, 13);
}
