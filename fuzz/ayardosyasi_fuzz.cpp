#include "fuzzcheck.h"
#include "signin/ayardosyasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Input: the bytes of a remember-me file. The reader takes a path, so the bytes go to a real file
// in a temporary folder first.

namespace {

const QTemporaryDir &folder()
{
    // The writer syncs its file to the disk, which costs a disk dearly on every run: memory
    // (/dev/shm) where there is some.
    const QString memory = QStringLiteral("/dev/shm");
    static const QTemporaryDir dir((QFileInfo(memory).isWritable() ? memory : QDir::tempPath())
                                   + QStringLiteral("/korvani-fuzz-XXXXXX"));
    fuzzCheck(dir.isValid(), "no temporary folder");
    return dir;
}

bool same(const HatirlaAyari &a, const HatirlaAyari &b)
{
    return a.isim == b.isim && a.sifre == b.sifre && a.hatirla == b.hatirla;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = folder().filePath(QStringLiteral("ayar.ini"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        fuzzCheck(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                  "cannot write the input");
    }
    const std::optional<HatirlaAyari> read = AyarDosyasiOku(path);
    if (!read)
        return 0;

    // What was read, written back, reads the same; a carriage return inside a value is the one
    // character the writer drops, since it would end the line for other readers.
    HatirlaAyari expected = *read;
    expected.isim.remove(u'\r');
    expected.sifre.remove(u'\r');
    // Near the size limit the written file, with the keys the input left out, may no longer fit.
    if (read->isim.toUtf8().size() + read->sifre.toUtf8().size() > 60 * 1024)
        return 0;
    const QString copy = folder().filePath(QStringLiteral("kopya.ini"));
    fuzzCheck(AyarDosyasiYaz(copy, *read), "what was read cannot be written");
    const std::optional<HatirlaAyari> again = AyarDosyasiOku(copy);
    fuzzCheck(again && same(*again, expected), "the settings changed on their way out and back");
    return 0;
}
