/*
 * Times Storage::findStocks on an existing database file. After checking the options, it opens the
 * store and takes the positional texts, or else builds a fixed list partly from codes sampled out
 * of STOKLAR. It runs each search the requested number of times and prints the median in
 * milliseconds, the stocks found and the text. Bad options exit with 2; a missing file or an Error
 * exits with 1.
 */
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "appserver/storage/searchkey.h"
#include "platform/core/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

// Prints how long the stock search takes on a database: typical searches (name words, a short
// prefix, codes typed with and without separators), or the texts given on the command line.

namespace {

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

// Returns the value of `column` in the eighth row by STOKNO whose value is not empty, or an empty
// string when fewer than eight such rows exist. The name is pasted into the SQL text, so it must
// be a column of STOKLAR.
QString sampleCode(const Storage::Database &db, QStringView column)
{
    Storage::Statement query
        = db.prepare(QString(u"SELECT " % column % u" FROM STOKLAR WHERE " % column
                             % u" <> '' ORDER BY STOKNO LIMIT 1 OFFSET 7"));
    return query.step() ? query.columnText(0) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"korvani-search-timing"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Stok aramasının süresini ölçer."_s);
    parser.addHelpOption();
    const QCommandLineOption fileOption(u"veritabani"_s, u"Ölçülecek veritabanı dosyası."_s,
                                        u"dosya"_s);
    const QCommandLineOption repeatOption(
        u"tekrar"_s, u"Her aramanın kaç kez yapılacağı (varsayılan 20)."_s, u"sayı"_s, u"20"_s);
    const QCommandLineOption limitOption(
        u"sinir"_s, u"Bir aramanın en çok kaç stok getireceği (varsayılan 1000)."_s, u"sayı"_s,
        u"1000"_s);
    parser.addOptions({ fileOption, repeatOption, limitOption });
    parser.addPositionalArgument(u"aranan"_s, u"Aranacak metinler (verilmezse tipik aramalar)."_s,
                                 u"[aranan...]"_s);
    parser.process(app);

    bool ok = false;
    const int repeats = parser.value(repeatOption).toInt(&ok);
    bool limitOk = false;
    const int limit = parser.value(limitOption).toInt(&limitOk);
    // Rejects a missing file option, values that are not integers, repeats outside 1 to 10000 and
    // a limit below 1, printing the help text and exiting with 2.
    if (!parser.isSet(fileOption) || !ok || repeats < 1 || repeats > 10000 || !limitOk
        || limit < 1) {
        print(stderr, parser.helpText());
        return 2;
    }
    const QString path = parser.value(fileOption);
    if (!QFileInfo::exists(path)) {
        print(stderr, u"Hata: %1 bulunamadı."_s.arg(path));
        return 1;
    }

    try {
        const Storage::Database db = Storage::openStore(path);
        QStringList texts = parser.positionalArguments();
        if (texts.isEmpty()) {
            // This is read once because it is used twice. Its prefix keeps half the code but at
            // least three characters, so 10 characters give 5 and 4 give 3. On a small database
            // the sampled codes can be empty and are searched as such.
            const QString oem = sampleCode(db, u"OEM1");
            texts = { u"fren balatası"_s,
                      u"FREN BALATASI DOBLO"_s,
                      u"amortisör ön sol"_s,
                      u"BAL"_s,
                      u"yağ filtresi"_s,
                      sampleCode(db, u"BARKOD"),
                      sampleCode(db, u"BARKOD").left(6),
                      sampleCode(db, u"URETICIKODU"),
                      oem,
                      oem.left(std::max<qsizetype>(3, oem.size() / 2)),
                      u"xyzqw"_s };
        }
        for (const QString &text : texts) {
            std::vector<qint64> nanoseconds;
            qsizetype hits = 0;
            for (int i = 0; i < repeats; ++i) {
                QElapsedTimer timer;
                timer.start();
                // Each repeat overwrites the count, so the count printed is that of the last run.
                hits = Storage::findStocks(db, text, limit).size();
                nanoseconds.push_back(timer.nsecsElapsed());
            }
            // The middle element after sorting is the median; with the default 20 repeats it is
            // index 10, the higher of the two middle values.
            std::sort(nanoseconds.begin(), nanoseconds.end());
            print(stdout,
                  u"%1 ms  %2 stok  \"%3\""_s
                      .arg(double(nanoseconds[nanoseconds.size() / 2]) / 1e6, 8, 'f', 3)
                      .arg(hits, 5)
                      .arg(text));
        }
    } catch (const Error &e) {
        print(stderr, u"Hata: %1"_s.arg(e.message()));
        return 1;
    }
    return 0;
}
