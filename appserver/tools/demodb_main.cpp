/*
 * Builds a sample database for the server from command-line options. Each option is parsed and
 * range-checked into DemoData::Options, and any bad value prints a message and the help text and
 * exits with 2. An existing file is refused unless the replace option is given. createDemoDatabase
 * then does the work, and its Summary counts, the elapsed time and the file size are printed. An
 * Error thrown while creating the database exits with 1, and success exits with 0.
 */
#include "appserver/demodata/demodata.h"
#include "platform/core/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void print(FILE *stream, const QString &text)
{
    // The text is converted to the local 8-bit encoding before writing, and a newline is added
    // after it.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int usageError(const QCommandLineParser &parser, const QString &message)
{
    print(stderr, message);
    print(stderr, parser.helpText());
    // Exit code 2 marks a command-line mistake, kept apart from 1 for a failed creation.
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"korvani-demodb"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Korvani sunucusu için örnek veritabanı oluşturur."_s);
    parser.addHelpOption();
    const QCommandLineOption fileOption(u"veritabani"_s, u"Oluşturulacak veritabanı dosyası."_s,
                                        u"dosya"_s);
    const QCommandLineOption stocksOption(u"stoklar"_s, u"Stok sayısı (varsayılan 20000)."_s,
                                          u"sayı"_s, u"20000"_s);
    const QCommandLineOption seedOption(u"tohum"_s, u"Rastgele sayı tohumu (varsayılan 1)."_s,
                                        u"sayı"_s, u"1"_s);
    // The default customer count comes from a default-constructed Options, so the help text and
    // the default value match the library's own default.
    const QString customers = QString::number(DemoData::Options {}.customerCount);
    const QCommandLineOption customersOption(
        u"cariler"_s, u"Bayi sayısı (varsayılan %1)."_s.arg(customers), u"sayı"_s, customers);
    const QCommandLineOption dateOption(
        u"tarih"_s,
        u"Siparişlerin ve ekstrenin geriye doğru tarihlendiği gün, YYYY-AA-GG "
        u"(varsayılan 2025-11-28)."_s,
        u"tarih"_s);
    const QCommandLineOption replaceOption(u"uzerine-yaz"_s,
                                           u"Var olan dosyanın yerine yenisini yaz."_s);
    parser.addOptions(
        { fileOption, stocksOption, seedOption, customersOption, dateOption, replaceOption });
    parser.process(app);

    if (!parser.positionalArguments().isEmpty())
        return usageError(
            parser, u"Beklenmeyen argüman: %1"_s.arg(parser.positionalArguments().join(u' ')));
    // A name of only blanks is rejected, but the value used later at 444 is the untrimmed one.
    if (!parser.isSet(fileOption) || parser.value(fileOption).trimmed().isEmpty())
        return usageError(parser, u"--veritabani ile bir dosya adı verilmeli."_s);

    DemoData::Options options;
    bool ok = false;
    // Text that is not a number or does not fit an int leaves ok false. "0" parses but fails the
    // lower bound of 1.
    options.stockCount = parser.value(stocksOption).toInt(&ok);
    if (!ok || options.stockCount < 1 || options.stockCount > DemoData::MaxStockCount) {
        return usageError(
            parser,
            u"--stoklar 1 ile %1 arasında bir tam sayı olmalı: %2"_s.arg(DemoData::MaxStockCount)
                .arg(parser.value(stocksOption)));
    }
    // ok is reused here: each toXxx call overwrites it, so an earlier success never hides a later
    // parse failure.
    options.seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok)
        return usageError(
            parser,
            u"--tohum negatif olmayan bir tam sayı olmalı: %1"_s.arg(parser.value(seedOption)));
    options.customerCount = parser.value(customersOption).toInt(&ok);
    if (!ok || options.customerCount < DemoData::MinCustomerCount
        || options.customerCount > DemoData::MaxCustomerCount) {
        return usageError(parser,
                          u"--cariler %1 ile %2 arasında bir tam sayı olmalı: %3"_s
                              .arg(DemoData::MinCustomerCount)
                              .arg(DemoData::MaxCustomerCount)
                              .arg(parser.value(customersOption)));
    }
    if (parser.isSet(dateOption)) {
        // Only the option being set changes referenceDate; otherwise Options keeps its own
        // default. A well-formed but impossible day such as 2025-13-01 gives an invalid date and
        // is rejected.
        options.referenceDate = QDate::fromString(parser.value(dateOption), Qt::ISODate);
        if (!options.referenceDate.isValid())
            return usageError(
                parser, u"--tarih YYYY-AA-GG biçiminde olmalı: %1"_s.arg(parser.value(dateOption)));
    }

    const QString path = parser.value(fileOption);
    // The file is checked before any work starts. The replace flag is still passed on to
    // createDemoDatabase at 451.
    if (QFileInfo::exists(path) && !parser.isSet(replaceOption))
        return usageError(
            parser, u"%1 zaten var; yerine yenisini yazmak için --uzerine-yaz verin."_s.arg(path));
    QElapsedTimer timer;
    // Timing starts after argument checking, so only the creation itself is measured.
    timer.start();
    try {
        const DemoData::Summary s
            = DemoData::createDemoDatabase(path, options, parser.isSet(replaceOption));
        // The timer counts milliseconds: 12345 ms gives 12.345, printed with two decimals as
        // 12.35.
        const double seconds = double(timer.elapsed()) / 1000.0;
        print(stdout,
              u"%1 oluşturuldu: %2 stok (%3 resimli, %4 resim), %5 cari, %6 kullanıcı, %7 sipariş "
              u"(%8 satır), %9 fatura, %10 ekstre hareketi, %11 sepet satırı."_s.arg(path)
                  .arg(s.stocks)
                  .arg(s.stocksWithPicture)
                  .arg(s.pictures)
                  .arg(s.customers)
                  .arg(s.users)
                  .arg(s.orders)
                  .arg(s.orderLines)
                  .arg(s.invoices)
                  .arg(s.statementRows)
                  .arg(s.basketLines));
        // The size is in bytes divided by 1024×1024, so 5242880 bytes prints as 5.0.
        print(stdout,
              u"Süre: %1 s, dosya boyutu: %2 MB"_s.arg(seconds, 0, 'f', 2)
                  .arg(double(QFileInfo(path).size()) / (1024.0 * 1024.0), 0, 'f', 1));
    } catch (const Error &e) {
        // Only Error is caught. Any other exception leaves main uncaught.
        print(stderr, u"Hata: %1"_s.arg(e.message()));
        return 1;
    }
    return 0;
}
