/*
 * Checks that the demo data generator fills a store with consistent data. SetUpTestSuite builds
 * one shared database once, with 3000 stocks and seed 7. The fixture tests then read it through
 * db() and s_summary and compare counts, references, logins, pictures, amounts, balances and query
 * plans against the tables. Only FilledDatabaseIsNotFilledAgain calls the generator again, and it
 * expects a throw with nothing changed. Two standalone tests build their own files in temporary
 * directories: one checks that a seed decides the content, the other that createDemoDatabase keeps
 * or replaces a file as told.
 */
#include "appserver/demodata/demodata.h"
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "appserver/storage/searchkey.h"
#include "platform/core/error.h"
#include "platform/core/money.h"
#include "queries.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using Storage::Database;
using Storage::Statement;

namespace {

// Used both as the option passed to the generator and as the expected row count. The share checks
// in CatalogueHasTheAdvertisedShares divide by it, so a different value changes how many stocks
// each tolerance allows.
constexpr int FixtureStocks = 3000;

// A NULL hashes as "N" and a value as "V", its bytes and "|". A NULL and an empty value therefore
// feed different input into the hash.
QByteArray hashValue(const Statement &row, int column)
{
    if (row.isNull(column))
        return QByteArrayLiteral("N");
    return QByteArrayLiteral("V") + row.columnBlob(column) + QByteArrayLiteral("|");
}

// A checksum per table over every row and column, rows taken in the order of all their columns
// so that only the content counts.
QMap<QString, QByteArray> tableChecksums(const Database &db)
{
    // Virtual tables are left out by their CREATE statement, and SQLite's internal tables by their
    // name prefix.
    QStringList tables;
    Statement list = db.prepare(
        u"SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        u"AND sql NOT LIKE 'CREATE VIRTUAL TABLE%' ORDER BY name");
    while (list.step())
        tables += list.columnText(0);

    QMap<QString, QByteArray> sums;
    for (const QString &table : tables) {
        // LIMIT 0 yields the column count without reading any row.
        Statement probe = db.prepare(u"SELECT * FROM \"%1\" LIMIT 0"_s.arg(table));
        QStringList order;
        // Builds the ORDER BY list by column position, so three columns give "ORDER BY 1, 2, 3".
        // Rows are then hashed in an order fixed by their values.
        for (int i = 1; i <= probe.columnCount(); ++i)
            order += QString::number(i);
        Statement rows
            = db.prepare(u"SELECT * FROM \"%1\" ORDER BY %2"_s.arg(table, order.join(u", ")));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 count = 0;
        while (rows.step()) {
            for (int c = 0; c < rows.columnCount(); ++c)
                hash.addData(hashValue(rows, c));
            ++count;
        }
        // The row count goes in last, after every row's values.
        hash.addData(QByteArray::number(count));
        // The QMap keeps table names sorted, so two maps compare entry by entry by name.
        sums.insert(table, hash.result().toHex());
    }
    return sums;
}

// Weights alternate 1 and 3 from the first digit, and the check digit is included with weight 1.
// The code is valid when the weighted sum is a multiple of 10. For 4006381333931 the sum is 90,
// which passes. With a last digit of 2 the sum is 91, which fails.
bool validEan13(const QString &code)
{
    if (code.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        if (!code[i].isDigit())
            return false;
        sum += code[i].digitValue() * (i % 2 ? 3 : 1);
    }
    return sum % 10 == 0;
}

// When decoding fails the image stays null. Its size then differs from any expected size, so the
// test records a failure instead of stopping.
QImage decodeImage(const QByteArray &bytes, const char *format)
{
    QImage image;
    image.loadFromData(bytes, format);
    return image;
}

class DemoDataTest : public ::testing::Test
{
protected:
    // Runs once before all DemoDataTest tests, so the generation cost is paid one time. The fixed
    // seed makes the counts the same on every run.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        s_db = std::make_unique<Database>(Storage::openStore(s_dir->filePath(u"demo.db"_s)));
        DemoData::Options options;
        options.stockCount = FixtureStocks;
        options.seed = 7;
        s_summary = DemoData::generate(*s_db, options);
    }

    // The database is released before the directory so the file is closed before the directory
    // removes it.
    static void TearDownTestSuite()
    {
        s_db.reset();
        s_dir.reset();
    }

    static Database &db() { return *s_db; }

    // These are shared by every test in the suite, so a test that changed the data would change
    // what the later tests see.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<Database> s_db;
    static inline DemoData::Summary s_summary;
};

} // namespace

TEST_F(DemoDataTest, SummaryCountsWhatIsInTheTables)
{
    EXPECT_EQ(s_summary.stocks, FixtureStocks);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM STOKLAR"), FixtureStocks);
    // Each stock has exactly two STOKDEPO rows.
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM STOKDEPO"), 2 * FixtureStocks);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM CARILER"), s_summary.customers);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM KULLANICILAR"), s_summary.users);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM SIPARISLER"), s_summary.orders);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM SIPARISSATIRLARI"), s_summary.orderLines);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM FATURALAR"), s_summary.invoices);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM CARIHAREKETLER"), s_summary.statementRows);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM SEPET"), s_summary.basketLines);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM STOKLAR WHERE RESIMNO IS NOT NULL"),
              s_summary.stocksWithPicture);
    // At least one customer must have more than one order.
    EXPECT_GT(s_summary.orders, s_summary.customers);
    EXPECT_GT(s_summary.invoices, 0);
}

TEST_F(DemoDataTest, EveryReferenceResolvesAndTheFileIsSound)
{
    Statement check = db().prepare(u"PRAGMA foreign_key_check");
    int dangling = 0;
    while (check.step()) {
        ADD_FAILURE() << check.columnText(0).toStdString() << " row " << check.columnInt64(1)
                      << " refers to a missing " << check.columnText(2).toStdString();
        ++dangling;
    }
    EXPECT_EQ(dangling, 0);
    // integrity_check returns the single text "ok" only when it finds no problem.
    EXPECT_EQ(queryText(db(), u"PRAGMA integrity_check"), u"ok"_s);
    // Dealers belong to an account, staff to a representative (the table's own rule).
    EXPECT_EQ(
        queryInt(
            db(),
            u"SELECT count(*) FROM KULLANICILAR WHERE MUSTERITIPI IN (1, 2) AND SATICINO IS NULL"),
        0);
    // Every user with a MUSTERITIPI other than 1 or 2 needs a CARINO.
    EXPECT_EQ(queryInt(db(),
                       u"SELECT count(*) FROM KULLANICILAR WHERE MUSTERITIPI NOT IN (1, 2) AND "
                       u"CARINO IS NULL"),
              0);
    // Every user can be reached from a BILGISAYARLAR row, which the login query relies on.
    EXPECT_EQ(queryInt(db(),
                       u"SELECT count(*) FROM KULLANICILAR K WHERE NOT EXISTS "
                       u"(SELECT 1 FROM BILGISAYARLAR B WHERE B.SIRANO = K.SIRANO)"),
              0);
    // Every CARILER row has at least one user linked to it.
    EXPECT_EQ(queryInt(db(),
                       u"SELECT count(*) FROM CARILER C WHERE NOT EXISTS "
                       u"(SELECT 1 FROM KULLANICILAR K WHERE K.CARINO = C.CARINO)"),
              0);
}

TEST_F(DemoDataTest, DemoAccountsLogInAsDocumented)
{
    struct Account
    {
        QString computer, login;
        int kind, active;
        bool dealer;
    };
    // kind is the expected MUSTERITIPI and active the expected AKTIF. dealer says whether CARINO
    // is set.
    const Account accounts[] = {
        { u"DEMO-TEMSILCI-1"_s, u"TEMSILCI1"_s, 1, 1, false },
        { u"DEMO-TEMSILCI-2"_s, u"TEMSILCI2"_s, 2, 1, false },
        { u"DEMO-TEMSILCI-3"_s, u"TEMSILCI3"_s, 1, 1, false },
        { u"DEMO-BAYI-1"_s, u"BAYI1"_s, 0, 1, true },
        { u"DEMO-BAYI-2"_s, u"BAYI2"_s, 0, 1, true },
        { u"DEMO-BAYI-3"_s, u"BAYI3"_s, 3, 1, true },
        { u"DEMO-BAYI-4"_s, u"BAYI4"_s, 4, 1, true },
        { u"DEMO-PASIF"_s, u"PASIF"_s, 0, 0, true },
    };
    // Finds the representative through the user's own SATICINO or, when that is NULL, through the
    // account's SATICINO.
    Statement login = db().prepare(
        u"SELECT K.ADI, K.SIFRE, K.MUSTERITIPI, K.AKTIF, K.CARINO, T.ADI FROM BILGISAYARLAR B "
        u"JOIN KULLANICILAR K ON K.SIRANO = B.SIRANO LEFT JOIN CARILER C ON C.CARINO = K.CARINO "
        u"LEFT JOIN TEMSILCILER T ON T.SATICINO = coalesce(K.SATICINO, C.SATICINO) WHERE "
        u"B.BILGISAYARID = ?");
    for (const Account &a : accounts) {
        login.bind(1, a.computer);
        // ASSERT ends the test when a computer id has no row, because the column reads below need
        // one.
        ASSERT_TRUE(login.step()) << a.computer.toStdString();
        EXPECT_EQ(login.columnText(0), a.login);
        EXPECT_EQ(login.columnText(1), u"DEMO1234"_s);
        EXPECT_EQ(login.columnInt(2), a.kind) << a.login.toStdString();
        EXPECT_EQ(login.columnInt(3), a.active) << a.login.toStdString();
        // Column 4 is K.CARINO.
        EXPECT_EQ(!login.isNull(4), a.dealer) << a.login.toStdString();
        // The joined representative name must not be empty for any account, dealers included.
        EXPECT_FALSE(login.columnText(5).isEmpty()) << a.login.toStdString();
        // reset lets the next iteration bind the same prepared statement again.
        login.reset();
    }
    // The client upper-cases what the user types and compares exactly: a lower-case letter in a
    // stored name or password could never be typed.
    EXPECT_EQ(
        queryInt(
            db(),
            u"SELECT count(*) FROM KULLANICILAR WHERE ADI <> upper(ADI) OR SIFRE <> upper(SIFRE)"),
        0);
    // Account 1 is the one the other test file also uses: it belongs to representative 1, has five
    // basket lines, covers six order states and has a card payment.
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM CARILER WHERE CARINO = 1 AND SATICINO = 1"), 1);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM SEPET WHERE CARINO = 1"), 5);
    EXPECT_FALSE(queryText(db(), u"SELECT VADEUYARI FROM CARILER WHERE CARINO = 2").isEmpty());
    EXPECT_EQ(queryInt(db(), u"SELECT count(DISTINCT DURUM) FROM SIPARISLER WHERE CARINO = 1"), 6);
    EXPECT_GT(
        queryInt(
            db(),
            u"SELECT count(*) FROM SANALPOSODEMELERI P JOIN CARIHAREKETLER H ON H.IDNO = P.IDNO "
            u"WHERE H.CARINO = 1"),
        0);
}

TEST_F(DemoDataTest, EveryAvailabilityStateOccursInEachWarehouse)
{
    // DISTINCT with ORDER BY 1 gives the sorted set of values. Comparing it with {0..5} requires
    // every state to appear and no other value.
    for (const QString &column : { u"DEPOBIRDURUM"_s, u"DEPOIKIDURUM"_s, u"DURUM"_s }) {
        Statement states
            = db().prepare(u"SELECT DISTINCT %1 FROM STOKDURUMLARI ORDER BY 1"_s.arg(column));
        QList<int> seen;
        while (states.step())
            seen += states.columnInt(0);
        EXPECT_EQ(seen, QList<int>({ 0, 1, 2, 3, 4, 5 })) << column.toStdString();
    }
}

TEST_F(DemoDataTest, CatalogueHasTheAdvertisedShares)
{
    const double stocks = FixtureStocks;
    const double campaign
        = double(queryInt(db(), u"SELECT count(*) FROM STOKLAR WHERE KAMPANYA = 1")) / stocks;
    const double fresh
        = double(queryInt(db(), u"SELECT count(*) FROM STOKLAR WHERE YENI = 1")) / stocks;
    const double pictured = double(s_summary.stocksWithPicture) / stocks;
    // With 3000 stocks the tolerances allow 90 to 210 campaign stocks, 45 to 135 new ones and 900
    // to 1200 with a picture.
    EXPECT_NEAR(campaign, 0.05, 0.02);
    EXPECT_NEAR(fresh, 0.03, 0.015);
    EXPECT_NEAR(pictured, 0.35, 0.05);
    // Every campaign price must be below its list price.
    EXPECT_EQ(
        queryInt(db(),
                 u"SELECT count(*) FROM STOKLAR WHERE KAMPANYA = 1 AND KAMPFIYAT >= LISTEFIYAT"),
        0);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM STOKLAR WHERE LISTEFIYAT <= 0"), 0);
    // count(DISTINCT) skips NULL, so equality with the stock count means every barcode is present
    // and unique.
    EXPECT_EQ(queryInt(db(), u"SELECT count(DISTINCT BARKOD) FROM STOKLAR"), FixtureStocks);

    Statement barcodes = db().prepare(u"SELECT BARKOD FROM STOKLAR");
    int invalid = 0;
    while (barcodes.step())
        invalid += validEan13(barcodes.columnText(0)) ? 0 : 1;
    EXPECT_EQ(invalid, 0);
    // The check routine itself, on a published EAN-13.
    EXPECT_TRUE(validEan13(u"4006381333931"_s));
    // Changing only the check digit moves the sum to 91.
    EXPECT_FALSE(validEan13(u"4006381333932"_s));

    // The search document was built from the row it belongs to.
    Statement sample
        = db().prepare(u"SELECT STOKNO, BARKOD, OEM1 FROM STOKLAR WHERE OEM1 <> '' LIMIT 20");
    while (sample.step()) {
        // The search finds the stock by its barcode within 10 hits. Its OEM1 code only has to
        // appear among 1000 hits.
        const QList<qint64> found = Storage::findStocks(db(), sample.columnText(1), 10);
        EXPECT_TRUE(found.contains(sample.columnInt64(0))) << sample.columnText(1).toStdString();
        EXPECT_TRUE(
            Storage::findStocks(db(), sample.columnText(2), 1000).contains(sample.columnInt64(0)))
            << sample.columnText(2).toStdString();
    }
}

TEST_F(DemoDataTest, PicturesDecodeAsTheirTypeSays)
{
    Statement pictures = db().prepare(u"SELECT VERI, MIMETURU FROM RESIMLER");
    int count = 0;
    while (pictures.step()) {
        const QString type = pictures.columnText(1);
        // Any other type stops the test, since the format passed to the decoder follows from this
        // value.
        ASSERT_TRUE(type == u"image/png" || type == u"image/jpeg") << type.toStdString();
        const QImage image
            = decodeImage(pictures.columnBlob(0), type == u"image/png" ? "PNG" : "JPEG");
        // Every stored picture must decode to 320x240.
        EXPECT_EQ(image.size(), QSize(320, 240));
        ++count;
    }
    // The number of pictures read must match the summary.
    EXPECT_EQ(count, s_summary.pictures);

    Statement adverts
        = db().prepare(u"SELECT RESIM, ARAMA FROM DUYURULAR WHERE ACILIS = 1 ORDER BY SIRA");
    QStringList searches;
    while (adverts.step()) {
        // Each advert with ACILIS = 1 must hold a 600x400 JPEG.
        EXPECT_EQ(decodeImage(adverts.columnBlob(0), "JPEG").size(), QSize(600, 400));
        searches += adverts.columnText(1);
    }
    EXPECT_TRUE(searches.contains(u"#KAMPANYA#"_s));
    EXPECT_TRUE(searches.contains(u"#YENİ#"_s));
    // One advert must carry no search text at all.
    EXPECT_TRUE(searches.contains(QString()));

    Statement banners
        = db().prepare(u"SELECT BANNERNO, RESIM, MIMETURU FROM BANNERLAR ORDER BY BANNERNO");
    // Listed in BANNERNO order: two animated GIFs with 3 and 2 frames, then a single-frame BMP.
    const struct
    {
        const char *format;
        QSize size;
        int frames;
    } expected[]
        = { { "gif", { 409, 100 }, 3 }, { "gif", { 1000, 24 }, 2 }, { "bmp", { 1000, 60 }, 1 } };
    for (const auto &e : expected) {
        ASSERT_TRUE(banners.step());
        QBuffer buffer;
        buffer.setData(banners.columnBlob(1));
        buffer.open(QIODevice::ReadOnly);
        // The format is given explicitly. read() returns false after the last frame, so the loop
        // counts frames and checks the size of each one.
        QImageReader reader(&buffer, e.format);
        int frames = 0;
        QImage image;
        while (reader.read(&image)) {
            EXPECT_EQ(image.size(), e.size) << e.format;
            ++frames;
        }
        EXPECT_EQ(frames, e.frames) << "banner " << banners.columnInt(0);
    }
}

TEST_F(DemoDataTest, OrderAndInvoiceAmountsAddUp)
{
    // UNION ALL keeps the same column order across the three tables, so one loop checks order,
    // invoice and basket lines alike.
    Statement lines = db().prepare(
        u"SELECT MIKTAR, BIRIMFIYAT, INDIRIMORANI1, INDIRIMORANI2, INDIRIMORANI3, INDIRIMORANI4, "
        u"KDV, TUTAR, "
        u"INDIRIMTUTAR, NETTUTAR, NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR FROM SIPARISSATIRLARI "
        u"UNION ALL SELECT MIKTAR, BIRIMFIYAT, INDIRIMORANI1, INDIRIMORANI2, INDIRIMORANI3, "
        u"INDIRIMORANI4, KDV, "
        u"TUTAR, INDIRIMTUTAR, NETTUTAR, NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR FROM "
        u"FATURASATIRLARI "
        u"UNION ALL SELECT MIKTAR, BIRIMFIYAT, INDIRIMORANI1, INDIRIMORANI2, INDIRIMORANI3, "
        u"INDIRIMORANI4, KDV, "
        u"TUTAR, INDIRIMTUTAR, NETTUTAR, NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR FROM SEPET");
    int wrong = 0;
    while (lines.step()) {
        const Money::LineAmounts a
            = Money::lineAmounts(lines.columnDouble(0), lines.columnDouble(1),
                                 { lines.columnDouble(2), lines.columnDouble(3),
                                   lines.columnDouble(4), lines.columnDouble(5) },
                                 lines.columnDouble(6));
        // The comparison is exact, not within a tolerance. Stored amounts must equal what
        // Money::lineAmounts returns for the same inputs, and any other rounding counts as wrong.
        if (a.gross != lines.columnDouble(7) || a.discount != lines.columnDouble(8)
            || a.net != lines.columnDouble(9) || a.netUnitPrice != lines.columnDouble(10)
            || a.vat != lines.columnDouble(11) || a.total != lines.columnDouble(12))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);

    // Headers carry the sums of their lines.
    EXPECT_EQ(
        queryInt(db(),
                 u"SELECT count(*) FROM SIPARISLER O WHERE abs(O.GENELTOPLAM - "
                 u"(SELECT round(total(NETTUTAR) + total(VERGITUTARI), 2) FROM SIPARISSATIRLARI "
                 u"WHERE SIPARISNO = O.IDNO)) > 0.001 OR abs(O.TUTAR - (SELECT total(TUTAR) FROM "
                 u"SIPARISSATIRLARI WHERE SIPARISNO = O.IDNO)) > 0.001"),
        0);
    // The same rule for invoices: KDVDAHIL is rounded net plus VAT, and MATRAH is the net sum.
    EXPECT_EQ(
        queryInt(db(),
                 u"SELECT count(*) FROM FATURALAR F WHERE abs(F.KDVDAHIL - (SELECT "
                 u"round(total(NETTUTAR) "
                 u"+ total(VERGITUTARI), 2) FROM FATURASATIRLARI WHERE FATURANO = F.IDNO)) > 0.001 "
                 u"OR abs(F.MATRAH - (SELECT total(NETTUTAR) FROM FATURASATIRLARI WHERE FATURANO = "
                 u"F.IDNO)) "
                 u"> 0.001"),
        0);
    // Each invoice is on the statement for its total: sales on the debit side, returns on the
    // credit side.
    EXPECT_EQ(queryInt(db(),
                       u"SELECT count(*) FROM FATURALAR F JOIN CARIHAREKETLER H ON H.IDNO = F.IDNO "
                       u"WHERE abs(F.KDVDAHIL - CASE WHEN F.TURU LIKE '%İade%' THEN H.ALACAK ELSE "
                       u"H.BORC END) > 0.001"),
              0);
    // What the sales invoices bill is exactly what the orders delivered.
    EXPECT_EQ(queryInt(db(),
                       u"SELECT count(*) FROM SIPARISSATIRLARI L WHERE L.TESLIMEDILEN <> (SELECT "
                       u"total(F.MIKTAR) "
                       u"FROM FATURASATIRLARI F WHERE F.SIPARISSATIRNO = L.SIRANO)"),
              0);
    // Some orders in state 5 or 7 must be partly delivered, with quantity both delivered and still
    // remaining.
    EXPECT_GT(
        queryInt(
            db(),
            u"SELECT count(*) FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
            u"WHERE O.DURUM IN (5, 7) AND L.KALAN > 0 AND L.TESLIMEDILEN > 0"),
        0);
}

TEST_F(DemoDataTest, StatementDocumentsMatchTheirMovementsAndBalancesTakeEverySide)
{
    // Since only one of ALACAK and BORC is non-zero per row, their sum is the movement's amount.
    // It must equal the sum of its TAHSILATSATIRLARI lines.
    EXPECT_EQ(
        queryInt(
            db(),
            u"SELECT count(*) FROM CARIHAREKETLER H WHERE H.TURADI IN ('Tahsilat', 'Tediye') AND "
            u"abs(H.ALACAK + H.BORC - (SELECT total(TUTAR) FROM TAHSILATSATIRLARI T WHERE T.IDNO = "
            u"H.IDNO)) "
            u"> 0.001"),
        0);
    // Every card payment must sit on a Tahsilat movement and equal its credit.
    EXPECT_EQ(
        queryInt(
            db(),
            u"SELECT count(*) FROM SANALPOSODEMELERI P JOIN CARIHAREKETLER H ON H.IDNO = P.IDNO "
            u"WHERE H.TURADI <> 'Tahsilat' OR abs(P.TUTAR - H.ALACAK) > 0.001"),
        0);
    // The two comparisons are equal when both sides are positive or neither is. A count of 0 means
    // each row has exactly one side.
    EXPECT_EQ(
        queryInt(db(), u"SELECT count(*) FROM CARIHAREKETLER WHERE (BORC > 0) = (ALACAK > 0)"), 0);
    EXPECT_GT(queryInt(db(), u"SELECT count(*) FROM CARIHAREKETLER WHERE TURADI = 'Tediye'"), 0);

    // The running balance of every account, in statement order, ends at the balance the view gives.
    Statement accounts = db().prepare(u"SELECT CARINO, TLBAKIYE FROM CARIBAKIYELER");
    Statement rows = db().prepare(
        u"SELECT BORC, ALACAK FROM CARIHAREKETLER WHERE CARINO = ? ORDER BY TARIH, IDNO");
    int debit = 0;
    int credit = 0;
    int settled = 0;
    while (accounts.step()) {
        rows.bind(1, accounts.columnInt(0));
        double running = 0;
        // Rounding after each step follows Money's rounding. For example, rows (100, 0) then (0,
        // 30.5) end at 69.5.
        while (rows.step())
            running = Money::round(running + rows.columnDouble(0) - rows.columnDouble(1));
        rows.reset();
        EXPECT_NEAR(running, accounts.columnDouble(1), 0.001)
            << "account " << accounts.columnInt(0);
        // Half a cent separates debit, credit and settled accounts. The test then needs at least
        // one of each.
        if (running > 0.005)
            ++debit;
        else if (running < -0.005)
            ++credit;
        else
            ++settled;
    }
    EXPECT_GT(debit, 0);
    EXPECT_GT(credit, 0);
    EXPECT_GT(settled, 0);
}

// Every list the client asks for must be answered through an index, also on 200,000 stocks.
TEST_F(DemoDataTest, ClientQueriesUseIndexesNotFullScans)
{
    // smallTableScan names the one plan line allowed to be a plain scan for that case. Empty means
    // none is allowed.
    struct Case
    {
        const char *name;
        QString sql;
        // The dealers are a few hundred; the planner may rightly walk them instead of an index.
        QString smallTableScan = QString();
    };
    const Case cases[] = {
        { "stock search", Storage::stockSearchSql().toString() },
        { "stock search with state and open orders",
          u"SELECT S.STOKNO, D.DEPOBIRDURUM, D.DEPOIKIDURUM, D.DURUM, (SELECT total(L.KALAN) FROM "
          u"SIPARISSATIRLARI L "
          u"WHERE L.STOKNO = S.STOKNO) FROM STOKARAMA JOIN STOKLAR S ON S.STOKNO = STOKARAMA.rowid "
          u"JOIN STOKDURUMLARI D ON D.STOKNO = S.STOKNO WHERE STOKARAMA MATCH ?1 LIMIT ?2"_s },
        { "new stocks", u"SELECT STOKNO FROM STOKLAR WHERE YENI = 1 ORDER BY YENITARIHI DESC"_s },
        { "campaign stocks",
          u"SELECT STOKNO, KAMPFIYAT FROM STOKLAR WHERE KAMPANYA = 1 ORDER BY ANAGRUP, ADI"_s },
        { "login by computer id",
          u"SELECT K.ADI FROM BILGISAYARLAR B JOIN KULLANICILAR K ON K.SIRANO = B.SIRANO LEFT JOIN "
          u"CARILER C ON "
          u"C.CARINO = K.CARINO LEFT JOIN TEMSILCILER T ON T.SATICINO = coalesce(K.SATICINO, "
          u"C.SATICINO) "
          u"WHERE B.BILGISAYARID = ?"_s },
        { "basket", u"SELECT * FROM SEPET WHERE CARINO = ? ORDER BY SIRANO"_s },
        { "previous orders", u"SELECT * FROM SIPARISLER WHERE CARINO = ? ORDER BY TARIH DESC"_s },
        { "order lines", u"SELECT * FROM SIPARISSATIRLARI WHERE SIPARISNO = ?"_s },
        { "backorders",
          u"SELECT L.* FROM SIPARISLER O JOIN SIPARISSATIRLARI L ON L.SIPARISNO = O.IDNO "
          u"WHERE O.CARINO = ? AND L.KALAN > 0"_s },
        { "all orders of a stock",
          u"SELECT L.* FROM SIPARISLER O JOIN SIPARISSATIRLARI L ON L.SIPARISNO = O.IDNO "
          u"WHERE O.CARINO = ? AND L.STOKNO = ?"_s },
        { "statement", u"SELECT * FROM CARIHAREKETLER WHERE CARINO = ? ORDER BY TARIH, IDNO"_s },
        { "balance", u"SELECT TLBAKIYE FROM CARIBAKIYELER WHERE CARINO = ?"_s },
        { "invoice lines", u"SELECT * FROM FATURASATIRLARI WHERE FATURANO = ?"_s },
        { "collection lines", u"SELECT * FROM TAHSILATSATIRLARI WHERE IDNO = ?"_s },
        { "card payment", u"SELECT SIRANO FROM SANALPOSODEMELERI WHERE IDNO = ?"_s },
        { "received-orders report", u"SELECT * FROM SIPARISLER WHERE TARIH >= ? AND TARIH < ?"_s },
        { "customers of a representative", u"SELECT * FROM CARILER WHERE SATICINO = ?"_s },
        { "order states of a representative's customers",
          u"SELECT O.DURUM, count(DISTINCT O.CARINO) FROM CARILER C JOIN SIPARISLER O ON O.CARINO "
          u"= C.CARINO "
          u"WHERE C.SATICINO = ? GROUP BY O.DURUM"_s },
        { "customers by order state",
          u"SELECT * FROM CARILER WHERE CARINO IN (SELECT CARINO FROM SIPARISLER WHERE DURUM = ?)"_s,
          u"SCAN CARILER"_s },
        { "carriers of a cargo kind",
          u"SELECT * FROM KARGOFIRMALARI WHERE KARGOID = ? ORDER BY SIRA"_s },
    };
    for (const Case &c : cases) {
        // Parameters left unbound do not stop the planner. Column 3 of the EXPLAIN QUERY PLAN
        // output is the detail text.
        Statement plan = db().prepare(QString(u"EXPLAIN QUERY PLAN "_s + c.sql));
        QStringList details;
        while (plan.step()) {
            const QString detail = plan.columnText(3);
            details += detail;
            // Only lines starting with "SCAN " can fail. For example, "SCAN CARILER" passes only
            // for the case that names it, and "SCAN ... USING INDEX" always passes.
            const bool fullScan = detail.startsWith(u"SCAN ") && !detail.contains(u"USING INDEX")
                && !detail.contains(u"USING COVERING INDEX") && !detail.contains(u"VIRTUAL TABLE")
                && detail != c.smallTableScan;
            EXPECT_FALSE(fullScan) << c.name << ": " << detail.toStdString();
        }
        // Both stock search cases must reach the virtual table through its index, as MATCH needs.
        if (QByteArrayView(c.name).startsWith("stock search")) {
            EXPECT_TRUE(details.join(u'\n').contains(u"VIRTUAL TABLE INDEX"_s))
                << details.join(u'\n').toStdString();
        }
    }
}

TEST_F(DemoDataTest, FilledDatabaseIsNotFilledAgain)
{
    const qint64 before = queryInt(db(), u"SELECT count(*) FROM STOKLAR");
    // Default options are enough here, because the call must refuse a database that already holds
    // data.
    EXPECT_THROW(DemoData::generate(db(), DemoData::Options {}), Error);
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM STOKLAR"), before);
}

TEST(DemoData, SameSeedGivesTheSameDatabaseAndAnotherSeedAnotherOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each call builds a fresh file with 1500 stocks and 12 customers from the given seed and
    // returns its checksums.
    const auto build = [&](const QString &name, quint64 seed) {
        Database db = Storage::openStore(dir.filePath(name));
        DemoData::Options options;
        options.stockCount = 1500;
        options.customerCount = 12;
        options.seed = seed;
        DemoData::generate(db, options);
        return tableChecksums(db);
    };
    const QMap<QString, QByteArray> first = build(u"a.db"_s, 11);
    const QMap<QString, QByteArray> second = build(u"b.db"_s, 11);
    const QMap<QString, QByteArray> other = build(u"c.db"_s, 12);
    // This keeps the comparison from passing on a map with few or no tables.
    ASSERT_GT(first.size(), 20);
    // The same seed must give the same checksum for every table.
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        EXPECT_EQ(second.value(it.key()), it.value()) << it.key().toStdString();
    // Only these four tables must change with the seed. Others may come out the same.
    for (const QString &table :
         { u"STOKLAR"_s, u"STOKDEPO"_s, u"SIPARISSATIRLARI"_s, u"CARIHAREKETLER"_s })
        EXPECT_NE(other.value(table), first.value(table)) << table.toStdString();
}

TEST(DemoData, DatabaseFileIsReplacedOnlyWhenAskedAndNeverHalfWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"demo.db"_s);
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("eski içerik");
    existing.close();

    DemoData::Options options;
    options.stockCount = 200;
    options.customerCount = 5;
    // With replace false, an existing file makes the call throw, and its bytes must stay as
    // written.
    EXPECT_THROW(DemoData::createDemoDatabase(path, options, false), Error);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("eski içerik"));
    kept.close();

    // A zero stock count, a null reference date and a missing folder are each refused.
    DemoData::Options bad = options;
    bad.stockCount = 0;
    EXPECT_THROW(DemoData::createDemoDatabase(dir.filePath(u"bad.db"_s), bad, false), Error);
    bad = options;
    bad.referenceDate = QDate();
    EXPECT_THROW(DemoData::createDemoDatabase(dir.filePath(u"bad.db"_s), bad, false), Error);
    EXPECT_THROW(
        DemoData::createDemoDatabase(dir.filePath(u"no/such/folder/x.db"_s), options, false),
        Error);

    const DemoData::Summary summary = DemoData::createDemoDatabase(path, options, true);
    EXPECT_EQ(summary.stocks, 200);
    // Hidden files are listed too. No side file may be left, and neither may any bad.db from the
    // refused calls.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({ u"demo.db"_s }));
    Database db = Storage::openStore(path);
    EXPECT_EQ(queryInt(db, u"SELECT count(*) FROM STOKLAR"), 200);
    EXPECT_EQ(queryInt(db, u"SELECT count(*) FROM CARILER"), 5);
}
