/*
 * Tests AyarDosyasiYaz and AyarDosyasiOku against a file in a fresh temporary folder. Writing must
 * give an exact UTF-8 INI text under a [kullanici] section, and reading must return the three
 * values written. The reader is also fed hand-made bytes: CRLF endings, a BOM, padded sections and
 * keys, other letter case, repeated keys, and missing or malformed lines. It must yield nothing
 * for an absent, non-UTF-8, NUL-containing or oversized file. The writer must replace the file in
 * one step with owner-only permissions, leave no temporary file behind, and return false when the
 * folder does not exist.
 */
#include "signin/ayardosyasi.h"
#include "tests/signin/signinfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Writes raw bytes with no encoding, so a test can plant files the writer would never produce. An
// ASSERT inside a void helper only returns from the helper, so the calling test goes on after a
// failed open.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // An absent or unreadable file gives an empty array rather than an error, so the byte
    // comparison that follows fails visibly instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AyarDosyasi : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    // Initialised after m_dir because members are built in declaration order; nothing exists at
    // this path until a test writes it.
    QString m_path = m_dir.filePath(u"ayar.ini"_s);
};

} // namespace

TEST_F(AyarDosyasi, WritesTheGivenSectionAndKeysAsUtf8AndReadsThemBack)
{
    // The braces fill isim, sifre and hatirla in that order, as the reads below confirm.
    ASSERT_TRUE(AyarDosyasiYaz(m_path, { u"ŞÜKRÜ ÖZ"_s, u"GİZLİ1"_s, false }));

    const QByteArray bytes = readBytes(m_path);
    // The whole file is pinned byte for byte: LF line endings, no BOM, letters outside ASCII
    // written as plain UTF-8 without escapes or quotes, and hatirla false written as 0.
    EXPECT_EQ(bytes,
              "[kullanici]\nisim=\xC5\x9E\xC3\x9CKR\xC3\x9C \xC3\x96Z\nsifre=G\xC4\xB0ZL\xC4\xB0"
              "1\nhat\xC4\xB1rla=0\n");

    const auto back = AyarDosyasiOku(m_path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->isim, u"ŞÜKRÜ ÖZ"_s);
    EXPECT_EQ(back->sifre, u"GİZLİ1"_s);
    EXPECT_FALSE(back->hatirla);
}

TEST_F(AyarDosyasi, ValuesThatTheIniFormWouldAlterSurviveTheRoundTrip)
{
    // Each value holds something an INI reader could strip, unquote or cut at a separator or
    // comment sign: outer spaces, double or single quotes, '=', ';' and '#', an empty string and a
    // lone quote. All must come back unchanged.
    for (const QString &value :
         { u" BOŞLUKLU "_s, u"\"TIRNAKLI\""_s, u"'TEK'"_s, u"A=B;C#D"_s, u""_s, u"\""_s }) {
        SCOPED_TRACE(value.toStdString());
        // The same value goes into both string fields so each one's encoding is checked. hatirla
        // true covers the other boolean after the first test's false.
        ASSERT_TRUE(AyarDosyasiYaz(m_path, { value, value, true }));
        const auto back = AyarDosyasiOku(m_path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->isim, value);
        EXPECT_EQ(back->sifre, value);
        EXPECT_TRUE(back->hatirla);
    }
}

TEST_F(AyarDosyasi, ReadsFilesWrittenByHandOrByOtherIniWriters)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString isim;
        QString sifre;
        bool hatirla;
    };
    // The first row mixes a BOM, CRLF, a blank line, a comment, an earlier section that also has
    // isim, and a section name and key padded with spaces; only the trimmed [kullanici] value
    // counts. Later rows show that the first of two equal keys wins, and that hatirla stays true
    // unless the value read is a number equal to zero.
    const Case cases[] = {
        { "crlf, bom, spaces and other sections",
          "\xEF\xBB\xBF[genel]\r\nisim=BASKA\r\n\r\n[ kullanici ]\r\n; yorum\r\n isim = AHMET \r\n"
          "sifre=123\r\nhat\xC4\xB1rla=1\r\n",
          u"AHMET"_s, u"123"_s, true },
        { "section and keys in other case", "[KULLANICI]\nISIM=X\nSifre=Y\nHATıRLA=0\n", u"X"_s,
          u"Y"_s, false },
        { "first occurrence wins", "[kullanici]\nisim=BIR\nisim=IKI\n", u"BIR"_s, u""_s, true },
        { "missing keys keep their defaults", "[kullanici]\n", u""_s, u""_s, true },
        { "hatırla not a number keeps the default", "[kullanici]\nhat\xC4\xB1rla=evet\n", u""_s,
          u""_s, true },
        { "hatırla any non-zero number is true", "[kullanici]\nhat\xC4\xB1rla=2\n", u""_s, u""_s,
          true },
        { "lines without '=' are skipped", "[kullanici]\nbozuk satir\nisim=A\n", u"A"_s, u""_s,
          true },
        { "keys outside the section are not ours", "isim=DISARIDA\n[kullanici]\n", u""_s, u""_s,
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Opening WriteOnly truncates, so each case's bytes fully replace the previous case's
        // longer content.
        writeBytes(m_path, c.bytes);
        const auto ayar = AyarDosyasiOku(m_path);
        ASSERT_TRUE(ayar);
        EXPECT_EQ(ayar->isim, c.isim);
        EXPECT_EQ(ayar->sifre, c.sifre);
        EXPECT_EQ(ayar->hatirla, c.hatirla);
    }
}

TEST_F(AyarDosyasi, AbsentUnreadableOrMalformedFilesCountAsAbsent)
{
    EXPECT_FALSE(AyarDosyasiOku(m_path)) << "absent";

    // A folder at the path must read as absent, not as an empty file. It is removed again so the
    // byte cases below can write a file there.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"ayar.ini"_s));
    EXPECT_FALSE(AyarDosyasiOku(m_path)) << "a folder in its place";
    ASSERT_TRUE(QDir(m_dir.path()).rmdir(u"ayar.ini"_s));

    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The NUL row gives an explicit length of 20 so the zero and the B after it are kept instead
    // of the literal ending at the zero. The size row puts 70 KiB of letters into one value.
    const Case cases[] = {
        { "not UTF-8", "[kullanici]\nisim=\xDE\xFC\xFE\n" },
        { "binary with NUL bytes", QByteArray("[kullanici]\nisim=A\0B\n", 20) },
        { "larger than any remember-me file",
          "[kullanici]\nisim=" + QByteArray(70 * 1024, 'A') + "\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(m_path, c.bytes);
        EXPECT_FALSE(AyarDosyasiOku(m_path));
    }
}

TEST_F(AyarDosyasi, IsReadableAndWritableByItsOwnerAloneAlsoWhenItReplacesAnOpenFile)
{
    writeBytes(m_path, "[kullanici]\nisim=ESKI\n");
    // The old file starts group- and world-readable, so the permission check below shows that the
    // writer sets the bits itself instead of inheriting those of the file it replaces.
    ASSERT_TRUE(QFile::setPermissions(m_path,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // A reader that holds the old file keeps seeing it whole: the new file replaces it in one
    // step rather than being written into it.
    QFile reader(m_path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    ASSERT_TRUE(AyarDosyasiYaz(m_path, { u"YENI"_s, u"S"_s, true }));

    // Only the nine user, group and other bits are compared. Qt reports the Owner flags beside
    // them, so they are masked out.
    EXPECT_EQ(QFileInfo(m_path).permissions()
                  & (QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
                     | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                     | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(reader.readAll(), "[kullanici]\nisim=ESKI\n");
    EXPECT_EQ(AyarDosyasiOku(m_path)->isim, u"YENI"_s);
    // QDir::Hidden is included so a dot-named temporary file would also be counted.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList { u"ayar.ini"_s })
        << "no temporary file is left behind";
}

TEST_F(AyarDosyasi, ReportsAWriteThatCannotBeMade)
{
    // The folder yok is never created, so the write must fail and leave nothing at that path.
    const QString missingFolder = m_dir.filePath(u"yok/ayar.ini"_s);
    EXPECT_FALSE(AyarDosyasiYaz(missingFolder, { u"A"_s, u"B"_s, true }));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}
