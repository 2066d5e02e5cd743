#pragma once

#include <QByteArray>
#include <QString>

// Signed setup programs. A downloaded setup is run only when the distributor's Ed25519 signature
// covers both its bytes (their SHA-256) and the version it installs, so that neither another
// program nor an older setup signed once can be passed off as the update. The signature travels
// beside the setup as a small text file (KorvaniSetup.exe.sig): the 64-byte signature in base64
// on one line. Keys are the 32 raw bytes of Ed25519, written in base64 where a person handles them.
namespace SetupSignature {

// What is signed for the setup of `version` whose SHA-256 is `sha256` (raw bytes).
QByteArray signedText(int version, const QByteArray &sha256);

// The SHA-256 of a file, read in pieces; empty when it cannot be read.
QByteArray sha256OfFile(const QString &path);

enum class Result {
    Valid,
    NoKey, // the program was built without the distributor's key
    Unsupported, // this build has no Ed25519 verifier
    Unreadable, // the signature file is not one
    Mismatch, // the signature does not cover this file and version with this key
};

Result verify(const QByteArray &publicKey, const QByteArray &signatureFile, int version,
              const QString &setupPath);

// For the distributor's signing tool and for tests.
struct KeyPair
{
    QByteArray privateKey;
    QByteArray publicKey;
};
// Empty keys when this build cannot make them.
KeyPair generateKeyPair();
// The signature file for the setup at `setupPath` as `version`; empty on failure.
QByteArray signatureFile(const QByteArray &privateKey, int version, const QString &setupPath);

} // namespace SetupSignature
