// The distributor's tool for signed updates: makes the key pair once, then signs every setup
// program it publishes. The program is built with the public key
// (-DKORVANI_GUNCELLEME_ANAHTARI=...); the private key stays with the distributor.
//
//   korvani-kurulum-imzala --anahtar-uret gizli.anahtar
//   korvani-kurulum-imzala --anahtar gizli.anahtar --surum 7 KorvaniSetup.exe

#include "platform/core/setupsignature.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void print(FILE *stream, const QString &text)
{
    // The text is converted to the local 8-bit encoding, and a newline is appended.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int fail(const QString &message)
{
    // Returns 1 for a run that failed, which keeps it apart from 2 for wrong arguments at 558.
    print(stderr, message);
    return 1;
}

bool write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    // QSaveFile writes to a temporary file and replaces path only on commit(). If a step fails,
    // any existing file at path stays as it was, and the temporary file is discarded when file
    // goes out of scope.
    QSaveFile file(path);
    // The && chain stops at the first failing step. Permissions are set before any bytes are
    // written, and a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(permissions)
        && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"korvani-kurulum-imzala"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Korvani B2B güncellemelerinin kurulum programlarını imzalar. İmza, kurulum programının "
        u"yanına <dosya>.sig olarak yazılır ve dosyanın SHA-256 özetiyle sürüm numarasını kapsar."_s);
    parser.addHelpOption();
    const QCommandLineOption newKey(u"anahtar-uret"_s,
                                    u"Yeni bir anahtar çifti üretir: gizli anahtarı dosyaya "
                                    u"yazar (yalnız sahibi okur), açık anahtarı ekrana."_s,
                                    u"dosya"_s);
    const QCommandLineOption keyFile(u"anahtar"_s, u"İmzalayan gizli anahtar dosyası."_s,
                                     u"dosya"_s);
    const QCommandLineOption version(u"surum"_s, u"Kurulum programının kurduğu sürüm."_s,
                                     u"sayi"_s);
    parser.addOptions({ newKey, keyFile, version });
    parser.addPositionalArgument(u"kurulum"_s, u"İmzalanacak kurulum programı."_s);
    parser.process(app);

    // Owner read and write only. This is used for the private key file, and widened for the
    // signature at 568.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Key generation returns before the signing checks, so the other options are ignored in this
    // mode.
    if (parser.isSet(newKey)) {
        const SetupSignature::KeyPair pair = SetupSignature::generateKeyPair();
        // An empty private key is the only sign of a generation failure that is checked here.
        if (pair.privateKey.isEmpty())
            return fail(u"Anahtar üretilemedi."_s);
        // The key is stored as base64 with a trailing newline. The signing path at 563 trims it
        // and decodes it back.
        if (!write(parser.value(newKey), pair.privateKey.toBase64() + '\n', ownerOnly))
            return fail(u"%1 yazılamadı."_s.arg(parser.value(newKey)));
        // The public key is printed as base64 so it can be given to the program's build.
        print(stdout,
              u"Açık anahtar (KORVANI_GUNCELLEME_ANAHTARI): "_s
                  + QString::fromLatin1(pair.publicKey.toBase64()));
        return 0;
    }

    bool versionOk = false;
    const int number = parser.value(version).toInt(&versionOk);
    // The version must parse and be above zero, and exactly one setup file must be named. For
    // example, "--surum 0" or "--surum abc" prints the help text and exits with 2.
    if (!parser.isSet(keyFile) || !versionOk || number <= 0
        || parser.positionalArguments().size() != 1) {
        print(stderr, parser.helpText());
        return 2;
    }
    QFile key(parser.value(keyFile));
    if (!key.open(QIODevice::ReadOnly))
        return fail(u"%1 okunamadı."_s.arg(key.fileName()));
    const QByteArray privateKey = QByteArray::fromBase64(key.readAll().trimmed());
    const QString setup = parser.positionalArguments().front();
    // An empty result is the only failure signal from signatureFile, which covers both an unusable
    // key and an unreadable setup file.
    const QByteArray signature = SetupSignature::signatureFile(privateKey, number, setup);
    if (signature.isEmpty())
        return fail(u"%1 imzalanamadı: anahtar ya da dosya okunamadı."_s.arg(setup));
    // The signature goes next to the setup file as "<setup>.sig", readable by group and others so
    // it can be published with it.
    if (!write(setup + u".sig"_s, signature,
               ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return fail(u"%1.sig yazılamadı."_s.arg(setup));
    print(stdout, u"%1.sig yazıldı (sürüm %2)."_s.arg(setup).arg(number));
    return 0;
}
