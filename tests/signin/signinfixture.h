#pragma once

#include "common/identity.h"
#include "common/mesaj.h"
#include "platform/core/setupsignature.h"
#include "signin/girisortami.h"
#include "tests/support/dialoganswers.h"
#include "tests/support/messagerecorder.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <atomic>
#include <memory>
#include <ostream>

// Readable failure output for texts and bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << (bytes.size() > 200 ? bytes.left(200) + "..." : bytes).toStdString() << '"';
}

// A computer with a fixed identity whose folders are in a temporary folder.
class FakeIdentity final : public IdentitySources
{
public:
    explicit FakeIdentity(const QString &home, QString diskSerial = QStringLiteral("DEMO-BAYI-1"))
        : m_home(home)
        , m_diskSerial(std::move(diskSerial))
    {
    }

    std::optional<QString> computerName() const override { return QStringLiteral("BAYIPC"); }
    std::optional<QString> userName() const override { return QStringLiteral("bayi"); }
    std::optional<QStringList> hostAddresses() const override
    {
        return QStringList { QStringLiteral("10.1.2.3") };
    }
    QList<std::optional<HardwareAddress>> adapterAddresses() const override { return {}; }
    QString diskSerial() const override { return m_diskSerial; }
    QString roamingDataFolder() const override { return m_home + QStringLiteral("/Roaming"); }
    QString documentsFolder() const override { return m_home + QStringLiteral("/Belgeler"); }
    QString localDataFolder() const override { return m_home + QStringLiteral("/Local"); }

private:
    QString m_home;
    QString m_diskSerial;
};

// The distributor's key pair of the tests, made once per test program.
inline const SetupSignature::KeyPair &testSigningKeys()
{
    static const SetupSignature::KeyPair keys = SetupSignature::generateKeyPair();
    return keys;
}

// The signature file of `setup` as the setup of `version`, by `privateKey` (the tests' own key
// unless another is given).
inline QByteArray signatureOf(const QByteArray &setup, int version,
                              const QByteArray &privateKey = testSigningKeys().privateKey)
{
    QTemporaryFile file;
    if (!file.open() || file.write(setup) != setup.size() || !file.flush())
        return {};
    return SetupSignature::signatureFile(privateKey, version, file.fileName());
}

// What the windows did instead of ending the process or starting the setup, and the user's
// answers to their modal windows.
struct SigninRecord
{
    DialogAnswers answers;
    std::shared_ptr<std::atomic<int>> pauses = std::make_shared<std::atomic<int>>(0);

    int endCalls() const { return int(answers.exits().size()); }
    // The code of the last end; -1 before any.
    int exitCode() const { return answers.exits().isEmpty() ? -1 : answers.exits().last(); }
    QStringList setupsStarted() const { return answers.launched(); }
    bool ended() const { return endCalls() > 0; }

    // Forgets the ends and starts so far and counts pauses anew.
    void clear()
    {
        answers.clearNotes();
        pauses = std::make_shared<std::atomic<int>>(0);
    }

    // An environment that records instead of acting, with the fake identity in `home`.
    GirisOrtami environment(const QString &home,
                            const QString &diskSerial = QStringLiteral("DEMO-BAYI-1"))
    {
        GirisOrtami ortam;
        ortam.bekle = [counter = pauses](int) {
            ++*counter;
        };
        ortam.kimlik = std::make_shared<FakeIdentity>(home, diskSerial);
        ortam.gomuluTarayici = false;
        ortam.guncellemeAnahtari = testSigningKeys().publicKey;
        return ortam;
    }
};
