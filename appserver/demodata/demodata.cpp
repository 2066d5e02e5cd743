/*
 * Fills an empty store with a demo dataset: settings, reference tables, part pictures, stocks with
 * levels in two warehouses, customers and their users, orders, account statements with invoices,
 * collections and card payments, baskets, and announcements and banners. Generator::run writes
 * these in a fixed order, because later steps read what earlier ones keep in memory: prices from
 * the stocks, users from the customers, order line row ids for the invoices, and carriers by cargo
 * kind for the orders. Each part draws from its own Random stream of the seed. generate works in
 * one transaction on a checked, empty database; createDemoDatabase builds a new file beside the
 * target and renames it into place.
 */
#include "appserver/demodata/demodata.h"

#include "appserver/demodata/pictures.h"
#include "appserver/demodata/random.h"
#include "appserver/demodata/vocabulary.h"
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "appserver/storage/searchkey.h"
#include "platform/core/error.h"
#include "platform/core/money.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTemporaryFile>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using Money::LineAmounts;
using Storage::Database;
using Storage::Statement;

namespace DemoData {

namespace {

namespace V = Vocabulary;

// Each part of the data draws from a stream of its own: the customers and users stay the same
// whatever the number of stocks.
enum StreamId : quint64 {
    // The values are passed to Random as stream numbers; writeUsers uses CustomerStream + 100,
    // which is 102 and clashes with none of these.
    StockStream = 1,
    CustomerStream,
    OrderStream,
    AccountStream,
    BasketStream,
    LargeAccountStream
};

// Every fixed login gets this password: the representatives, BAYI1 to BAYI4, PASIF and the large
// account. Every other dealer gets a random six-letter password.
constexpr QStringView DemoPassword = u"DEMO1234";
// The large account's computer id is fixed, unlike the random PC- ids of the other dealers.
constexpr QStringView LargeAccountComputer = u"DEMO-BAYI-BUYUK";
// One column list serves the staging table, the insert into it and the copy into STOKLAR, so all
// three use one order. The 31 placeholders of fillStaging follow this order, from STOKNO as 1 to
// ARAMA as 31.
constexpr QStringView StockColumns = u"STOKNO, KOD, ADI, DIGERADI, URETICINO, URETICIKODU, "
                                     u"FINISHKOD, OEM1, OEM2, OEM3, OEM4, BARKOD, MARKA, "
                                     u"MODEL, ANAGRUP, ALTGRUP, DEPARTMAN, OZELKOD, BIRIM, KDV, "
                                     u"LISTEFIYAT, ISK1, ISK2, ISK3, ISK4, KAMPANYA, "
                                     u"KAMPFIYAT, YENI, YENITARIHI, RESIMNO, ARAMA";
// The opening balance is dated HistoryDays before the reference date. Orders are at most
// HistoryDays - 20 days old, so the first 20 days of history hold no orders.
constexpr int HistoryDays = 200;
// The large account's orders per day and the lines of its largest order.
constexpr int LargeAccountOrdersPerDay = 12;
constexpr int LargeOrderLines = 250;

// How buildStatement pays: Punctual pays what is due, Late pays part of it or nothing, Overpaying
// ends owing less than nothing, and Settled ends owing nothing.
enum class Profile { Punctual, Late, Overpaying, Settled };

// What orders and baskets need of a stock, kept in m_stocks at index stock number - 1.
struct StockInfo
{
    double listPrice;
    std::array<double, 4> discounts;
    double campaignPrice; // 0 when not in a campaign
    double vat;
};

// writeCustomers fills most of these fields, writeUsers sets user and userName, and buildStatement
// sets overdueText.
struct CustomerInfo
{
    int number = 0;
    int representative = 0;
    int paymentDays = 30;
    int graceDays = 0;
    double discount = 0;
    Profile profile = Profile::Punctual;
    QString contact;
    // The number of the customer's first user; it stays 0 until writeUsers adds one. Orders and
    // baskets quote it as the giver.
    qint64 user = 0;
    QString userName;
    // Set only for customer 1, whose first collection then becomes a card payment.
    bool forceCard = false;
    // Set when some of the balance was due before the reference date minus graceDays; written to
    // VADEUYARI.
    QString overdueText;
};

// The amounts are for the ordered quantity. An invoice recomputes them for the delivered quantity.
struct OrderLine
{
    int stock;
    double quantity;
    double delivered;
    double cancelled;
    double price;
    std::array<double, 4> rates;
    bool campaign;
    double vat;
    LineAmounts amounts;
    // The row id in SIPARISSATIRLARI, set when the line is written; invoice lines refer to it.
    qint64 id = 0;
};

struct Order
{
    int customer;
    QDate date;
    int minuteOfDay;
    // One of the codes statusForAge returns, or 5 where it is set directly. makeOrder delivers
    // goods only for 5 and 7.
    int status;
    // A user number: the customer's own user, or the representative's number, which is also that
    // representative's user number.
    qint64 giver;
    QString giverName;
    int delivery;
    int cargoKind;
    int carrier;
    QString message;
    QString takerNote;
    QString sellerNote;
    std::vector<OrderLine> lines;
    // The row id in SIPARISLER, set by writeOrders; the invoice note quotes it.
    qint64 id = 0;
};

// Each movement becomes one CARIHAREKETLER row. Each kind has its own document series in
// writeAccounts.
enum class MovementKind { Opening, Invoice, Return, Collection, Refund };

struct InvoiceLine
{
    int stock;
    // The ordered line this invoice line bills. A return uses 0, which is written as NULL.
    qint64 orderLine;
    double quantity;
    double price;
    std::array<double, 4> rates;
    double vat;
    LineAmounts amounts;
};

struct CollectionLine
{
    QString instrument;
    QString documentNo;
    std::optional<QDate> dueDate;
    double amount;
    QString reference;
};

struct CardPayment
{
    QString holder;
    QString cardNo;
    QString bank;
    int instalments;
    QString approval;
};

struct Movement
{
    Movement(int customerNumber, QDate day, int minute, MovementKind movementKind)
        : customer(customerNumber)
        , date(day)
        , minuteOfDay(minute)
        , kind(movementKind)
    {
    }

    int customer;
    QDate date;
    int minuteOfDay;
    MovementKind kind;
    double debit = 0;
    double credit = 0;
    std::optional<QDate> dueDate;
    QString note;
    int sequence = 0; // keeps the customer's own order among movements of one day
    // Invoices and returns carry invoice lines. Collections and refunds carry collection lines,
    // and a card payment also carries card.
    std::vector<InvoiceLine> invoiceLines;
    Money::Totals invoiceTotals;
    std::vector<CollectionLine> collectionLines;
    std::optional<CardPayment> card;
};

QString isoDate(QDate date)
{
    return date.toString(Qt::ISODate);
}

QString isoDateTime(QDate date, int minuteOfDay)
{
    // The minute becomes a time of day: 545 gives "09:05:00" after the date and a space.
    return isoDate(date) + u' ' + QTime(0, 0).addSecs(minuteOfDay * 60).toString(Qt::ISODate);
}

QString hoursMinutes(int minuteOfDay)
{
    // The same time without seconds, for the SAAT column of collection lines.
    return QTime(0, 0).addSecs(minuteOfDay * 60).toString(u"HH:mm");
}

QStringList splitList(QStringView list)
{
    // The vocabulary keeps lists as ';'-separated text. Empty items are dropped, so "a;;b;" gives
    // two items.
    QStringList items;
    for (const QStringView item : list.split(u';', Qt::SkipEmptyParts))
        items += item.toString();
    return items;
}

QString digits(Random &random, int count)
{
    // Random decimal digits as text, so leading zeros are kept: a tax number may start with 0.
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(char16_t(u'0' + random.below(10)));
    return text;
}

// D: a digit, X: a letter that cannot be mistaken for a digit, anything else as written.
QString fillPattern(QStringView pattern, Random &random)
{
    static constexpr QStringView letters = u"ABCDEFGHJKLMNPRSTUVYZ";
    // For example, the pattern "XD-DD" may give "K7-05".
    QString text;
    text.reserve(pattern.size());
    for (const QChar c : pattern) {
        if (c == u'D')
            text += QChar(char16_t(u'0' + random.below(10)));
        else if (c == u'X')
            text += letters[qsizetype(random.below(quint64(letters.size())))];
        else
            text += c;
    }
    return text;
}

// The 13th digit of an EAN-13 code: weights 1 and 3 alternate from the left.
QChar eanCheckDigit(QStringView twelve)
{
    // For example, 123456789012 sums to 92 with the weights, and (10 - 2) % 10 gives the check
    // digit 8. The outer % 10 turns a sum that is already a multiple of 10 into 0 instead of 10.
    int sum = 0;
    for (qsizetype i = 0; i < twelve.size(); ++i)
        sum += (twelve[i].unicode() - u'0') * (i % 2 ? 3 : 1);
    return QChar(char16_t(u'0' + (10 - sum % 10) % 10));
}

QString phone(Random &random, QStringView areaCode)
{
    // The result is the trunk 0, the area code, then digits grouped 3, 2 and 2.
    return u"0"_s + areaCode + u' ' + digits(random, 3) + u' ' + digits(random, 2) + u' '
        + digits(random, 2);
}

QString mobile(Random &random)
{
    // "05", then a number drawn by between(30, 55), then digits grouped 3, 2 and 2.
    return u"05"_s + QString::number(random.between(30, 55)) + u' ' + digits(random, 3) + u' '
        + digits(random, 2) + u' ' + digits(random, 2);
}

QString money(double amount)
{
    // The Turkish locale groups with dots and separates decimals with a comma: 1234.5 gives
    // "1.234,50".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', 2);
}

template<std::size_t N>
QString pick(Random &random, const std::array<QStringView, N> &items)
{
    // A uniform pick; the array has to have at least one item.
    return items[std::size_t(random.below(N))].toString();
}

QString pick(Random &random, const QStringList &items)
{
    // A uniform pick from a list split at run time; an empty list gives an index into nothing.
    return items[qsizetype(random.below(quint64(items.size())))];
}

double pickValue(Random &random, std::span<const double> values, std::span<const int> weights)
{
    // weights[i] is the weight of values[i], and random.weighted returns the chosen index.
    return values[random.weighted(weights)];
}

// Generates all the data in a single run(). Its members carry what later steps need from earlier
// ones, indexed by stock or customer number minus one.
class Generator
{
public:
    Generator(Database &database, const Options &options)
        : m_db(database)
        , m_options(options)
        , m_historyStart(options.referenceDate.addDays(-HistoryDays))
    {
    }

    Summary run()
    {
        // The order matters: orders read m_stocks and the customers' users, accounts read the
        // order line ids and m_ordersOf, and baskets read both stocks and users.
        writeSettings();
        writeReferenceData();
        writePictures();
        writeStocks();
        writeCustomers();
        writeUsers();
        writeOrders();
        writeAccounts();
        writeBaskets();
        writeMedia();
        // Inserting 'optimize' into the full-text table STOKARAMA merges its index into one, and
        // ANALYZE gathers statistics on the finished tables for the query planner.
        m_db.execute(u"INSERT INTO STOKARAMA (STOKARAMA) VALUES ('optimize'); ANALYZE;");
        return m_summary;
    }

private:
    void writeSettings()
    {
        // INSERT OR REPLACE overwrites a row that already has the same key.
        Statement setting
            = m_db.prepare(u"INSERT OR REPLACE INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?)");
        setting.bind(1, Storage::SettingCompanyName).bind(2, V::CompanyName).execute();
        setting.bind(1, Storage::SettingScrollingText).bind(2, V::ScrollingText).execute();
        setting.bind(1, Storage::SettingProgramVersion)
            .bind(2, QString::number(Storage::DefaultProgramVersion))
            .execute();
    }

    void writeReferenceData()
    {
        Statement rep = m_db.prepare(
            u"INSERT INTO TEMSILCILER (SATICINO, ADI, TELEFON, MAIL) VALUES (?, ?, ?, ?)");
        for (std::size_t i = 0; i < V::Representatives.size(); ++i) {
            const auto &r = V::Representatives[i];
            // Representatives are numbered from 1 in vocabulary order. Regions, customers and
            // staff users refer to these numbers.
            rep.bind(1, int(i) + 1).bind(2, r.name).bind(3, r.phone).bind(4, r.mail).execute();
        }
        Statement delivery
            = m_db.prepare(u"INSERT INTO TESLIMTURLERI (TESLIMID, ADI, SIRA) VALUES (?, ?, ?)");
        for (std::size_t i = 0; i < V::DeliveryKinds.size(); ++i)
            delivery.bind(1, int(i) + 1).bind(2, V::DeliveryKinds[i]).bind(3, int(i) + 1).execute();
        Statement cargo
            = m_db.prepare(u"INSERT INTO KARGOTURLERI (KARGOID, ADI, SIRA) VALUES (?, ?, ?)");
        for (std::size_t i = 0; i < V::CargoKinds.size(); ++i)
            cargo.bind(1, int(i) + 1).bind(2, V::CargoKinds[i]).bind(3, int(i) + 1).execute();
        Statement carrier = m_db.prepare(u"INSERT INTO KARGOFIRMALARI (SIRANO, KARGOID, ADI, "
                                         u"UYARI, SIRA) VALUES (?, ?, ?, ?, ?)");
        for (std::size_t i = 0; i < V::Carriers.size(); ++i) {
            const auto &c = V::Carriers[i];
            carrier.bind(1, int(i) + 1)
                .bind(2, c.kind)
                .bind(3, c.name)
                .bind(4, c.note)
                .bind(5, int(i) + 1)
                .execute();
            // Carrier numbers are grouped by cargo kind (1-based), so makeOrder can draw a carrier
            // that matches the order's kind.
            m_carriersByKind[std::size_t(c.kind - 1)].push_back(int(i) + 1);
        }
        Statement maker
            = m_db.prepare(u"INSERT INTO URETICILER (URETICINO, ADI, KISAKOD) VALUES (?, ?, ?)");
        for (std::size_t i = 0; i < V::Manufacturers.size(); ++i) {
            const auto &m = V::Manufacturers[i];
            maker.bind(1, int(i) + 1).bind(2, m.name).bind(3, m.shortCode).execute();
        }
    }

    // Two pictures per kind of part, one JPEG and one PNG; stocks of a kind share them.
    void writePictures()
    {
        Statement picture
            = m_db.prepare(u"INSERT INTO RESIMLER (RESIMNO, VERI, MIMETURU) VALUES (?, ?, ?)");
        for (std::size_t k = 0; k < V::PartKinds.size(); ++k) {
            for (int v = 0; v < 2; ++v) {
                const bool png = v == 1;
                // Variant 0 is a JPEG and variant 1 a PNG, and each gets its own RESIMNO.
                picture.bind(1, pictureNumber(k, v))
                    .bind(2, partPicture(V::PartKinds[k].shape, int(k) + 3 * v, png))
                    .bind(3, png ? u"image/png"_s : u"image/jpeg"_s)
                    .execute();
                ++m_summary.pictures;
            }
        }
    }

    // The two pictures of kind k are numbered 2k + 1 and 2k + 2: kind 3 has pictures 7 and 8.
    static int pictureNumber(std::size_t kind, int variant) { return int(kind) * 2 + variant + 1; }

    void writeStocks()
    {
        // The vocabulary lists are split once here, outside the per-stock loop in fillStaging.
        std::vector<QStringList> positions;
        for (const auto &kind : V::PartKinds)
            positions.push_back(splitList(kind.positions));
        std::vector<QStringList> models;
        std::vector<QStringList> oemPatterns;
        std::vector<int> makeWeights;
        for (const auto &make : V::Makes) {
            models.push_back(splitList(make.models));
            oemPatterns.push_back(splitList(make.oemPatterns));
            makeWeights.push_back(make.weight);
        }
        // For each part kind, these are the manufacturers whose groups name the kind's main group.
        // A kind with none throws Error, which ends the whole generation.
        std::vector<std::vector<std::size_t>> makersOfKind;
        for (const auto &kind : V::PartKinds) {
            std::vector<std::size_t> makers;
            for (std::size_t m = 0; m < V::Manufacturers.size(); ++m) {
                if (splitList(V::Manufacturers[m].groups).contains(kind.mainGroup.toString()))
                    makers.push_back(m);
            }
            if (makers.empty())
                throw Error(u"no manufacturer makes %1"_s.arg(kind.mainGroup));
            makersOfKind.push_back(std::move(makers));
        }

        // The full-text index writes out what it has gathered at the end of every statement that
        // changes it; filling staging tables first and copying them with one statement each keeps
        // that to once instead of once per stock.
        m_db.execute(QString(
            u"CREATE TEMP TABLE YENISTOKLAR AS SELECT " % StockColumns
            % u" FROM main.STOKLAR WHERE 0;"
              u"CREATE TEMP TABLE YENISTOKDEPO AS SELECT STOKNO, DEPONO, MIKTAR, KRITIKMIKTAR, "
              u"YOLDAKI, TEMIN FROM main.STOKDEPO WHERE 0;"));
        // "WHERE 0" above made the staging tables with the right columns and no rows. The copy
        // below hands the rows to the main tables sorted by STOKNO, and by DEPONO within a stock.
        fillStaging(positions, models, oemPatterns, makeWeights, makersOfKind);
        m_db.execute(QString(
            u"INSERT INTO main.STOKLAR (" % StockColumns % u") SELECT " % StockColumns
            % u" FROM temp.YENISTOKLAR ORDER BY STOKNO;"
              u"INSERT INTO main.STOKDEPO (STOKNO, DEPONO, MIKTAR, KRITIKMIKTAR, YOLDAKI, TEMIN) "
              u"SELECT STOKNO, DEPONO, MIKTAR, KRITIKMIKTAR, YOLDAKI, TEMIN FROM temp.YENISTOKDEPO "
              u"ORDER BY STOKNO, DEPONO;"
              u"DROP TABLE temp.YENISTOKLAR; DROP TABLE temp.YENISTOKDEPO;"));
        m_summary.stocks = m_options.stockCount;
    }

    void fillStaging(const std::vector<QStringList> &positions,
                     const std::vector<QStringList> &models,
                     const std::vector<QStringList> &oemPatterns,
                     const std::vector<int> &makeWeights,
                     const std::vector<std::vector<std::size_t>> &makersOfKind)
    {
        Random random(m_options.seed, StockStream);
        // One counter per manufacturer, so that manufacturer's barcodes run 1, 2, 3 and never
        // repeat within it.
        std::vector<int> barcodeSequence(V::Manufacturers.size(), 0);

        // Each weight list sums to 100, so a weight reads as a percentage: a first discount of 20
        // comes with weight 15.
        static constexpr std::array<double, 9> firstDiscounts
            = { 0, 5, 10, 15, 20, 25, 30, 35, 40 };
        static constexpr std::array<int, 9> firstDiscountWeights
            = { 10, 10, 15, 15, 15, 12, 10, 8, 5 };
        static constexpr std::array<double, 3> secondDiscounts = { 0, 5, 10 };
        static constexpr std::array<int, 3> secondDiscountWeights = { 70, 20, 10 };
        static constexpr std::array<double, 3> thirdDiscounts = { 0, 3, 5 };
        static constexpr std::array<int, 3> thirdDiscountWeights = { 85, 10, 5 };
        static constexpr std::array<QStringView, 3> classes = { u"A", u"B", u"C" };
        static constexpr std::array<int, 3> classWeights = { 20, 30, 50 };

        Statement stock = m_db.prepare(QString(
            u"INSERT INTO temp.YENISTOKLAR (" % StockColumns
            % u") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
              u"?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31)"));
        Statement store = m_db.prepare(
            u"INSERT INTO temp.YENISTOKDEPO (STOKNO, DEPONO, MIKTAR, KRITIKMIKTAR, YOLDAKI, TEMIN) "
            u"VALUES (?, ?, ?, ?, ?, ?)");

        m_stocks.reserve(std::size_t(m_options.stockCount));
        for (int number = 1; number <= m_options.stockCount; ++number) {
            // The part kind is chosen uniformly. If the kind has positions, every "{}" in its name
            // pattern is replaced by one drawn position.
            const std::size_t k = std::size_t(random.below(V::PartKinds.size()));
            const V::PartKind &kind = V::PartKinds[k];
            QString name = kind.pattern.toString();
            if (!positions[k].isEmpty())
                name.replace(u"{}"_s, pick(random, positions[k]));

            QString make;
            QString model;
            QString application;
            QString department = u"GENEL"_s;
            QStringList oems;
            double makeFactor = 1.0;
            // Universal parts have no model, application or OEM numbers, keep the GENEL department
            // and use a make price factor of 1.
            if (kind.universal) {
                make = V::UniversalMake.toString();
            } else {
                const std::size_t m = random.weighted(makeWeights);
                make = V::Makes[m].name.toString();
                makeFactor = V::Makes[m].priceFactor;
                model = pick(random, models[m]);
                // A model starting with '*' marks a commercial vehicle: it gets the TİCARİ
                // department and loses the star; any other model gets BİNEK.
                department = model.startsWith(u'*') ? u"TİCARİ"_s : u"BİNEK"_s;
                if (model.startsWith(u'*'))
                    model.remove(0, 1);
                // The end year is capped at 2025: a start of 2018 with a span of 10 gives
                // 2018-2025.
                const int from = random.between(1998, 2019);
                const int to = std::min(from + random.between(4, 12), 2025);
                application
                    = u"%1 %2-%3 %4"_s.arg(model).arg(from).arg(to).arg(pick(random, V::Engines));
                // One OEM number is always made. Three more may follow, with independent chances
                // of 60%, 30% and 10%, and the loop below pads the list with empty strings to the
                // four OEM columns.
                static constexpr std::array<double, 3> extraOem = { 0.6, 0.3, 0.1 };
                oems += fillPattern(pick(random, oemPatterns[m]), random);
                for (const double p : extraOem) {
                    if (random.chance(p))
                        oems += fillPattern(pick(random, oemPatterns[m]), random);
                }
            }
            while (oems.size() < 4)
                oems += QString();

            const std::size_t makerIndex
                = makersOfKind[k][std::size_t(random.below(makersOfKind[k].size()))];
            const V::Manufacturer &maker = V::Manufacturers[makerIndex];
            const QString makerCode = fillPattern(maker.codePattern, random);
            const QString finishCode = maker.shortCode.toString() + digits(random, 4);
            // The twelve digits are "869", the manufacturer index plus 10 (two digits for the
            // first 90 manufacturers) and the seven-digit sequence. Manufacturer 2's third stock
            // gives 869 12 0000003, and then its check digit.
            const QString barcodeStart = u"869"_s + QString::number(int(makerIndex) + 10)
                + u"%1"_s.arg(++barcodeSequence[makerIndex], 7, 10, QLatin1Char('0'));
            const QString barcode = barcodeStart + eanCheckDigit(barcodeStart);
            // The stock number is zero-padded to seven digits after the manufacturer's short code
            // and a dash, so stock 42 ends in "-0000042".
            const QString code
                = maker.shortCode.toString() + u'-' + u"%1"_s.arg(number, 7, 10, QLatin1Char('0'));

            // Raising the draw to the power 1.5 leans the price toward the low end of the kind's
            // range: a draw of 0.5 gives about 0.35, so a 100 to 500 range gives 240 before the
            // factors and the ±8% jitter.
            const double spread = std::pow(random.unit(), 1.5);
            const double price
                = Money::round((kind.minPrice + (kind.maxPrice - kind.minPrice) * spread)
                               * makeFactor * maker.priceFactor * random.between(0.92, 1.08));
            // The fourth rate is 2 for about 5% of stocks. ratesFor puts a customer's own discount
            // in its place.
            const std::array<double, 4> discounts = {
                pickValue(random, firstDiscounts, firstDiscountWeights),
                pickValue(random, secondDiscounts, secondDiscountWeights),
                pickValue(random, thirdDiscounts, thirdDiscountWeights),
                random.chance(0.05) ? 2.0 : 0.0,
            };
            const bool campaign = random.chance(0.05);
            // The price is 55% to 80% of the list price and never below 0.01. Later code treats
            // campaignPrice > 0 as the sign of a campaign stock.
            const double campaignPrice
                = campaign ? std::max(0.01, Money::round(price * random.between(0.55, 0.8))) : 0.0;
            const bool isNew = random.chance(0.03);
            // 0: no picture.
            const int picture = random.chance(0.35) ? pictureNumber(k, int(random.below(2))) : 0;
            const QString mainGroup = kind.mainGroup.toString();
            const QString subGroup = kind.subGroup.toString();
            // Storage::stockSearchDocument builds the ARAMA text from the stock's text fields,
            // then from its codes.
            const QString document = Storage::stockSearchDocument(
                { name, application, make, model, mainGroup, subGroup, maker.name },
                { code, barcode, makerCode, finishCode, oems[0], oems[1], oems[2], oems[3] });

            stock.bind(1, number)
                .bind(2, code)
                .bind(3, name)
                .bind(4, application)
                .bind(5, int(makerIndex) + 1);
            stock.bind(6, makerCode).bind(7, finishCode);
            for (int i = 0; i < 4; ++i)
                stock.bind(8 + i, oems[i]);
            stock.bind(12, barcode)
                .bind(13, make)
                .bind(14, model)
                .bind(15, mainGroup)
                .bind(16, subGroup);
            stock.bind(17, department)
                .bind(18, classes[random.weighted(classWeights)])
                .bind(19, kind.unit);
            // KDV is 20 for every stock, and StockInfo keeps the same rate for orders and baskets.
            stock.bind(20, 20.0).bind(21, price);
            for (int i = 0; i < 4; ++i)
                stock.bind(22 + i, discounts[std::size_t(i)]);
            stock.bind(26, campaign ? 1 : 0).bind(27, campaignPrice).bind(28, isNew ? 1 : 0);
            // A new stock is dated between 0 and 59 days before the reference date; every other
            // stock gets NULL.
            if (isNew)
                stock.bind(29, isoDate(m_options.referenceDate.addDays(-random.between(0, 59))));
            else
                stock.bindNull(29);
            if (picture > 0) {
                stock.bind(30, picture);
                ++m_summary.stocksWithPicture;
            } else {
                stock.bindNull(30);
            }
            stock.bind(31, document);
            stock.execute();

            // Both weight lists sum to 100. Warehouse 1 has plenty with weight 60 and none with
            // 12; warehouse 2 has plenty with 40 and none with 28.
            writeAvailability(store, random, number, 1, { 60, 10, 8, 5, 5, 12 });
            writeAvailability(store, random, number, 2, { 40, 12, 10, 5, 5, 28 });
            // Pushed in stock-number order, so stock n sits at index n - 1.
            m_stocks.push_back({ price, discounts, campaignPrice, 20.0 });
        }
    }

    // weights: states 1 (plenty), 2 (a few), 3 (on the way), 4 (special order), 5 (being
    // procured), 0 (none), in this order.
    static void writeAvailability(Statement &store, Random &random, int stock, int warehouse,
                                  const std::array<int, 6> &weights)
    {
        double quantity = 0;
        double critical = random.between(2, 5);
        double onTheWay = 0;
        int supply = 0;
        switch (random.weighted(weights)) {
        case 0:
            // Plenty means above the critical level: a critical level of 3 and a draw of 0.5 give
            // 3 + 1 + floor(37.5) = 41.
            quantity = critical + 1 + std::floor(150 * std::pow(random.unit(), 2));
            onTheWay = random.chance(0.2) ? random.between(5, 40) : 0;
            break;
        case 1:
            // A few means between 1 and the critical level.
            quantity = random.between(1, int(critical));
            onTheWay = random.chance(0.3) ? random.between(5, 40) : 0;
            break;
        case 2:
            onTheWay = random.between(5, 60);
            break;
        case 3:
            supply = 1;
            break;
        case 4:
            supply = 2;
            break;
        // Case 5 means none: the quantity, the amount on the way and the supply state all stay 0.
        default:
            break;
        }
        store.bind(1, stock)
            .bind(2, warehouse)
            .bind(3, quantity)
            .bind(4, critical)
            .bind(5, onTheWay)
            .bind(6, supply);
        store.execute();
    }

    static Profile profileOf(int customer)
    {
        // Customers 2, 4 and 5 have fixed profiles for the demo logins. For the others the last
        // digit decides: 0 is Settled, 6 is Overpaying, 2 and 7 are Late, and all others are
        // Punctual. So 17 is Late, 20 is Settled, and 1 and 3 are Punctual.
        if (customer == 2)
            return Profile::Late;
        if (customer == 4)
            return Profile::Overpaying;
        if (customer == 5)
            return Profile::Settled;
        switch (customer % 10) {
        case 0:
            return Profile::Settled;
        case 6:
            return Profile::Overpaying;
        case 2:
        case 7:
            return Profile::Late;
        default:
            return Profile::Punctual;
        }
    }

    void writeCustomers()
    {
        Random random(m_options.seed, CustomerStream);
        // The weights sum to 100 and follow the order of V::Regions.
        static constexpr std::array<int, V::Regions.size()> regionWeights
            = { 30, 10, 25, 5, 5, 8, 8, 6, 3 };
        // Each list is drawn uniformly, so a repeated entry doubles its chance: no discount comes
        // 2 times in 5, and 60 days comes 2 times in 5.
        static constexpr std::array<double, 5> discounts = { 0, 0, 2, 3, 5 };
        static constexpr std::array<int, 5> terms = { 30, 45, 60, 60, 90 };
        static constexpr std::array<int, 3> graces = { 0, 7, 15 };
        static constexpr std::array<QStringView, 3> classes = { u"A", u"B", u"C" };

        Statement customer = m_db.prepare(
            u"INSERT INTO CARILER (CARINO, CARIKOD, CARIADI, YETKILI, ADRES1, ADRES2, ILCE, IL, "
            u"TEL1, TEL2, "
            u"FAX1, GSM, EMAIL, VERGIDAIRESI, VERGINO, OZELKOD, ANAGRUP, ALTGRUP, INDIRIM, VADE, "
            u"VADEKONTROLGUN, SATICINO, ARAMA) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
            u"?11, ?12, "
            u"?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23)");

        QSet<QString> names;
        std::array<int, V::Representatives.size()> codeSequence = {};
        for (int number = 1; number <= m_options.customerCount; ++number) {
            // The first five are the demo accounts: two in İzmir, two in Antalya, one in Aydın.
            static constexpr std::array<std::size_t, 5> demoRegions = { 0, 0, 2, 2, 5 };
            // Customers 1 to 5 take fixed regions; every later customer draws a region.
            const std::size_t regionIndex = number <= 5 ? demoRegions[std::size_t(number - 1)]
                                                        : random.weighted(regionWeights);
            const V::Region &region = V::Regions[regionIndex];
            const QString district = pick(random, splitList(region.districts));

            QString surname;
            QString name;
            // The name is drawn again until it is unused, so no two CARIADI values are equal.
            do {
                surname = pick(random, V::Surnames);
                const QString legal = pick(random, V::LegalForms);
                name = surname + u' ' + pick(random, V::DealerKinds)
                    + (legal.isEmpty() ? QString() : u' ' + legal);
            } while (names.contains(name));
            names.insert(name);
            const QString contact = pick(random, V::FirstNames) + u' '
                + (random.chance(0.7) ? surname : pick(random, V::Surnames));
            // The code is 120, the representative number in two digits, and the customer's
            // sequence within that representative in three digits: the fifth customer of
            // representative 3 is 120.03.005.
            const QString code = u"120.%1.%2"_s.arg(region.representative, 2, 10, QLatin1Char('0'))
                                     .arg(++codeSequence[std::size_t(region.representative - 1)], 3,
                                          10, QLatin1Char('0'));
            const QString address = random.chance(0.4)
                ? u"Sanayi Sitesi %1. Blok No: %2"_s.arg(random.between(1, 12))
                      .arg(random.between(1, 60))
                : pick(random, V::Streets) + u" No: "_s + QString::number(random.between(1, 250));
            // The mail address is made from the first two words of the name through codeKey,
            // lowercased.
            const QString mail
                = Storage::codeKey(name.section(u' ', 0, 1)).toLower() + u"@example.com"_s;

            CustomerInfo info;
            info.number = number;
            info.representative = region.representative;
            info.discount = discounts[std::size_t(random.below(discounts.size()))];
            info.paymentDays = terms[std::size_t(random.below(terms.size()))];
            info.graceDays = graces[std::size_t(random.below(graces.size()))];
            info.profile = profileOf(number);
            info.contact = contact;
            info.forceCard = number == 1;

            customer.bind(1, number).bind(2, code).bind(3, name).bind(4, contact).bind(5, address);
            customer.bind(6, pick(random, V::Neighbourhoods))
                .bind(7, district)
                .bind(8, region.city);
            customer.bind(9, phone(random, region.areaCode));
            customer.bind(10, random.chance(0.5) ? phone(random, region.areaCode) : QString());
            customer.bind(11, random.chance(0.4) ? phone(random, region.areaCode) : QString());
            customer.bind(12, mobile(random))
                .bind(13, mail)
                .bind(14, district + u" Vergi Dairesi"_s);
            customer.bind(15, digits(random, 10)).bind(16, classes[std::size_t(random.below(3))]);
            customer.bind(17, u"BAYİ"_s).bind(18, region.group).bind(19, info.discount);
            customer.bind(20, info.paymentDays)
                .bind(21, info.graceDays)
                .bind(22, region.representative);
            // ARAMA joins the code's key and the search words of the name, contact, city and
            // district with spaces.
            customer.bind(23,
                          (QStringList { Storage::codeKey(code) } + Storage::searchWords(name)
                           + Storage::searchWords(contact) + Storage::searchWords(region.city)
                           + Storage::searchWords(district))
                              .join(u' '));
            customer.execute();
            m_customers.push_back(info);
        }
        m_summary.customers = m_options.customerCount;
    }

    void writeUsers()
    {
        Random random(m_options.seed, CustomerStream + 100);
        Statement user = m_db.prepare(u"INSERT INTO KULLANICILAR (SIRANO, ADI, SIFRE, MAIL, "
                                      u"MUSTERITIPI, AKTIF, CARINO, SATICINO) "
                                      u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        Statement computer = m_db.prepare(u"INSERT INTO BILGISAYARLAR (BILGISAYARID, SIRANO, "
                                          u"KAYITTARIHI, ACIKLAMA) VALUES (?, ?, ?, ?)");
        Statement customerMail = m_db.prepare(u"SELECT EMAIL FROM CARILER WHERE CARINO = ?");

        // SIRANO counts users from 1 in the order they are added.
        qint64 number = 0;
        const auto add = [&](const QString &name, const QString &password, const QString &mail,
                             int kind, bool active, std::optional<int> customer,
                             std::optional<int> representative, const QString &computerId,
                             const QString &note) {
            ++number;
            user.bind(1, number)
                .bind(2, name)
                .bind(3, password)
                .bind(4, mail)
                .bind(5, kind)
                .bind(6, active ? 1 : 0);
            if (customer)
                user.bind(7, *customer);
            else
                user.bindNull(7);
            if (representative)
                user.bind(8, *representative);
            else
                user.bindNull(8);
            user.execute();
            computer.bind(1, computerId).bind(2, number);
            // Each user has exactly one computer, registered 30 to 700 days before the reference
            // date.
            computer.bind(3, isoDate(m_options.referenceDate.addDays(-random.between(30, 700))))
                .bind(4, note);
            computer.execute();
            if (customer) {
                // A customer's first user becomes the one orders and baskets name as the giver; a
                // later user of the same customer leaves it unchanged.
                CustomerInfo &info = m_customers[std::size_t(*customer - 1)];
                if (info.user == 0) {
                    info.user = number;
                    info.userName = name;
                }
            }
        };
        const auto mailOf = [&](int customer) {
            // Reads back the mail written into CARILER. The reset lets the statement be bound
            // again for the next customer.
            customerMail.bind(1, customer);
            customerMail.step();
            const QString mail = customerMail.columnText(0);
            customerMail.reset();
            return mail;
        };

        static constexpr std::array<int, 3> staffKinds = { 1, 2, 1 };
        // The representatives come first and so get user numbers 1 to N in order. makeOrder uses a
        // representative's number as its user number.
        for (std::size_t r = 0; r < V::Representatives.size(); ++r) {
            add(u"TEMSILCI%1"_s.arg(r + 1), DemoPassword.toString(),
                V::Representatives[r].mail.toString(), staffKinds[r], true, std::nullopt,
                int(r) + 1, u"DEMO-TEMSILCI-%1"_s.arg(r + 1), u"Demo temsilci bilgisayarı"_s);
        }
        // Customers 1 to 5 get the fixed logins BAYI1 to BAYI4 and PASIF; PASIF is written with
        // AKTIF 0.
        add(u"BAYI1"_s, DemoPassword.toString(), mailOf(1), 0, true, 1, std::nullopt,
            u"DEMO-BAYI-1"_s, u"Demo bayi"_s);
        add(u"BAYI2"_s, DemoPassword.toString(), mailOf(2), 0, true, 2, std::nullopt,
            u"DEMO-BAYI-2"_s, u"Demo bayi, vadesi geçmiş"_s);
        add(u"BAYI3"_s, DemoPassword.toString(), mailOf(3), 3, true, 3, std::nullopt,
            u"DEMO-BAYI-3"_s, u"Demo bayi, durum sütunu gizli"_s);
        add(u"BAYI4"_s, DemoPassword.toString(), mailOf(4), 4, true, 4, std::nullopt,
            u"DEMO-BAYI-4"_s, u"Demo bayi, kampanya görmez"_s);
        add(u"PASIF"_s, DemoPassword.toString(), mailOf(5), 0, false, 5, std::nullopt,
            u"DEMO-PASIF"_s, u"Pasif hesap"_s);

        // Passwords are six characters from this alphabet. The computer id takes the low 16 bits
        // of next() three times as four upper-case hex digits each, for example PC-0A3F12B7C9D0.
        static constexpr QStringView passwordLetters = u"ABCDEFGHJKLMNPRSTUVYZ23456789";
        for (int c = 6; c <= m_options.customerCount; ++c) {
            QString password;
            for (int i = 0; i < 6; ++i)
                password
                    += passwordLetters[qsizetype(random.below(quint64(passwordLetters.size())))];
            QString computerId = u"PC-"_s;
            for (int i = 0; i < 3; ++i)
                computerId
                    += u"%1"_s.arg(random.next() & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
            if (c == largeAccount() && c > 5)
                add(u"BAYI%1"_s.arg(c), DemoPassword.toString(), mailOf(c), 0, true, c,
                    std::nullopt, LargeAccountComputer.toString(), u"Demo bayi, uzun geçmiş"_s);
            else
                add(u"BAYI%1"_s.arg(c), password, mailOf(c), 0, true, c, std::nullopt, computerId,
                    QString());
        }
        // The count covers the representatives, the five demo dealers and one user per further
        // customer.
        m_summary.users = int(number);
    }

    std::array<double, 4> ratesFor(const StockInfo &stock, const CustomerInfo &customer) const
    {
        // A customer's discount, when there is one, replaces the stock's fourth rate: rates
        // 10/5/0/2 for a 3% customer become 10/5/0/3.
        return { stock.discounts[0], stock.discounts[1], stock.discounts[2],
                 customer.discount > 0 ? customer.discount : stock.discounts[3] };
    }

    static int statusForAge(int age, Random &random)
    {
        // The status follows the age in days: 0 gives 2, 1–2 give 3, 3–4 give 4, 5–7 give 6, 8–14
        // give 5 or 7 at even odds, and older orders give 7.
        if (age <= 0)
            return 2;
        if (age <= 2)
            return 3;
        if (age <= 4)
            return 4;
        if (age <= 7)
            return 6;
        if (age <= 14)
            return random.chance(0.5) ? 5 : 7;
        return 7;
    }

    Order makeOrder(Random &random, const CustomerInfo &customer, QDate date, int status)
    {
        static constexpr std::array<double, 8> quantities = { 1, 2, 3, 4, 5, 6, 10, 20 };
        static constexpr std::array<int, 8> quantityWeights = { 30, 25, 10, 15, 5, 5, 5, 5 };
        static constexpr std::array<int, 3> deliveryWeights = { 20, 70, 10 };
        static constexpr std::array<int, 3> cargoWeights = { 60, 25, 15 };

        Order order;
        order.customer = customer.number;
        order.date = date;
        // The order time falls between 08:30 and 18:00.
        order.minuteOfDay = random.between(8 * 60 + 30, 18 * 60);
        order.status = status;
        if (random.chance(0.75)) {
            order.giver = customer.user;
            order.giverName = customer.userName;
        } else {
            // Staff users are numbered as their representatives.
            order.giver = customer.representative;
            order.giverName = u"TEMSILCI%1"_s.arg(customer.representative);
        }
        // Plus 1 because delivery and cargo kinds are numbered from 1 in writeReferenceData.
        order.delivery = int(random.weighted(deliveryWeights)) + 1;
        order.cargoKind = int(random.weighted(cargoWeights)) + 1;
        // The carrier is drawn only from the carriers of the order's cargo kind.
        const std::vector<int> &carriers = m_carriersByKind[std::size_t(order.cargoKind - 1)];
        order.carrier = carriers[std::size_t(random.below(carriers.size()))];
        if (random.chance(0.3))
            order.message = pick(random, V::CustomerMessages);
        if (status >= 5 && random.chance(0.5))
            order.takerNote = pick(random, V::TakerNotes);
        if (random.chance(0.15))
            order.sellerNote = pick(random, V::SellerNotes);

        // The lines use 1 to 8 distinct stocks. The target is capped at stockCount so the drawing
        // loop can always finish.
        const int lineCount = random.between(1, 8);
        std::vector<int> chosen;
        while (int(chosen.size()) < std::min(lineCount, m_options.stockCount)) {
            const int stock = int(random.below(quint64(m_options.stockCount))) + 1;
            if (std::find(chosen.begin(), chosen.end(), stock) == chosen.end())
                chosen.push_back(stock);
        }
        for (const int stockNumber : chosen) {
            const StockInfo &stock = m_stocks[std::size_t(stockNumber - 1)];
            OrderLine line {};
            line.stock = stockNumber;
            line.quantity = pickValue(random, quantities, quantityWeights);
            // A campaign line takes the campaign price and all four rates as zero; even the
            // customer's discount does not apply.
            line.campaign = stock.campaignPrice > 0;
            line.price = line.campaign ? stock.campaignPrice : stock.listPrice;
            line.rates = line.campaign ? std::array<double, 4> {} : ratesFor(stock, customer);
            line.vat = stock.vat;
            line.amounts = Money::lineAmounts(line.quantity, line.price, line.rates, line.vat);

            // One draw decides each line. For status 7, 85% deliver in full, 12% in part and 3%
            // not at all, and 20% of the lines not fully delivered cancel the rest. For status 5
            // the shares are 45%, 35% and 20%; other statuses deliver nothing. With a quantity of
            // 5, a partial delivery is between 1 and 4; with a quantity of 1 it is 0.
            const double outcome = random.unit();
            const double partial
                = line.quantity >= 2 ? double(random.between(1, int(line.quantity) - 1)) : 0.0;
            if (status == 7) {
                line.delivered = outcome < 0.85 ? line.quantity : outcome < 0.97 ? partial : 0.0;
                if (line.delivered < line.quantity && random.chance(0.2))
                    line.cancelled = line.quantity - line.delivered;
            } else if (status == 5) {
                line.delivered = outcome < 0.45 ? line.quantity : outcome < 0.8 ? partial : 0.0;
            }
            order.lines.push_back(line);
        }
        return order;
    }

    // The last customer is a large dealer that orders every working day: a statement of
    // thousands of movements, and one order of a few hundred lines. Its own random stream leaves
    // every other customer as it was.
    int largeAccount() const { return m_options.customerCount; }

    void addLargeAccountOrders()
    {
        if (largeAccount() <= 5)
            return; // the first five are the fixed demo accounts
        Random random(m_options.seed, LargeAccountStream);
        const CustomerInfo &customer = m_customers[std::size_t(largeAccount() - 1)];
        // The ages run from 0 to HistoryDays - 21, which with 12 orders a day gives 180 × 12 =
        // 2160 orders.
        for (int age = 0; age < HistoryDays - 20; ++age) {
            for (int i = 0; i < LargeAccountOrdersPerDay; ++i)
                m_orders.push_back(makeOrder(random, customer,
                                             m_options.referenceDate.addDays(-age),
                                             statusForAge(age, random)));
        }
        // One order 30 days back, with status 5, grows by taking the lines of further random
        // orders and skipping stocks it already has. It stops at LargeOrderLines or at the number
        // of stocks; the last merge may pass LargeOrderLines by a few lines.
        Order big = makeOrder(random, customer, m_options.referenceDate.addDays(-30), 5);
        while (int(big.lines.size()) < std::min(LargeOrderLines, m_options.stockCount)) {
            Order more = makeOrder(random, customer, big.date, 5);
            for (const OrderLine &l : more.lines) {
                const bool known
                    = std::any_of(big.lines.begin(), big.lines.end(),
                                  [&](const OrderLine &b) { return b.stock == l.stock; });
                if (!known)
                    big.lines.push_back(l);
            }
        }
        m_orders.push_back(std::move(big));
    }

    void writeOrders()
    {
        Random random(m_options.seed, OrderStream);
        for (const CustomerInfo &customer : m_customers) {
            std::vector<int> ages;
            if (customer.number == 1) {
                // The first demo dealer shows every order state.
                ages = { 0, 1, 3, 6, 12 };
                for (int i = 0; i < 7; ++i)
                    ages.push_back(random.between(15, HistoryDays - 20));
            } else {
                // Customer 5, the inactive demo login, gets exactly two orders.
                const int count = customer.number == 5 ? 2 : random.between(2, 9);
                for (int i = 0; i < count; ++i)
                    ages.push_back(random.between(0, HistoryDays - 20));
            }
            for (const int age : ages) {
                const int status
                    = customer.number == 1 && age == 12 ? 5 : statusForAge(age, random);
                m_orders.push_back(
                    makeOrder(random, customer, m_options.referenceDate.addDays(-age), status));
            }
        }
        addLargeAccountOrders();
        // Order numbers follow the order dates, as a live system hands them out.
        std::stable_sort(m_orders.begin(), m_orders.end(), [](const Order &a, const Order &b) {
            return std::tie(a.date, a.minuteOfDay) < std::tie(b.date, b.minuteOfDay);
        });

        Statement header = m_db.prepare(
            u"INSERT INTO SIPARISLER (CARINO, TARIH, VERENIDNO, VEREN, TESLIMID, KARGOID, "
            u"KARGOFIRMANO, "
            u"DURUM, ACIKLAMA, ALANNOTU, SATICINOTU, TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, "
            u"GENELTOPLAM) "
            u"VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
        Statement line = m_db.prepare(u"INSERT INTO SIPARISSATIRLARI (SIPARISNO, STOKNO, MIKTAR, "
                                      u"TESLIMEDILEN, IPTALEDILEN, BIRIMFIYAT, "
                                      u"ILKFIYAT, INDIRIMORANI1, INDIRIMORANI2, INDIRIMORANI3, "
                                      u"INDIRIMORANI4, KDV, TUTAR, INDIRIMTUTAR, "
                                      u"NETTUTAR, NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR, K) "
                                      u"VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                                      u"?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");

        for (Order &order : m_orders) {
            // The header's totals are the sums of its lines' amounts.
            Money::Totals total;
            for (const OrderLine &l : order.lines)
                total.add(l.amounts.gross, l.amounts.discount, l.amounts.net, l.amounts.vat);
            header.bind(1, order.customer).bind(2, isoDateTime(order.date, order.minuteOfDay));
            header.bind(3, order.giver)
                .bind(4, order.giverName)
                .bind(5, order.delivery)
                .bind(6, order.cargoKind);
            header.bind(7, order.carrier)
                .bind(8, order.status)
                .bind(9, order.message)
                .bind(10, order.takerNote);
            header.bind(11, order.sellerNote)
                .bind(12, total.gross)
                .bind(13, total.discount)
                .bind(14, total.net);
            header.bind(15, total.vat).bind(16, total.total);
            header.execute();
            // The order number is the row id the database assigned. The lines below and the
            // invoice note use it.
            order.id = m_db.lastInsertRowId();
            for (OrderLine &l : order.lines) {
                line.bind(1, order.id)
                    .bind(2, l.stock)
                    .bind(3, l.quantity)
                    .bind(4, l.delivered)
                    .bind(5, l.cancelled);
                // BIRIMFIYAT and ILKFIYAT both take the line price.
                line.bind(6, l.price).bind(7, l.price);
                for (int i = 0; i < 4; ++i)
                    line.bind(8 + i, l.rates[std::size_t(i)]);
                line.bind(12, l.vat)
                    .bind(13, l.amounts.gross)
                    .bind(14, l.amounts.discount)
                    .bind(15, l.amounts.net);
                line.bind(16, l.amounts.netUnitPrice)
                    .bind(17, l.amounts.vat)
                    .bind(18, l.amounts.total);
                line.bind(19, l.campaign ? 1 : 0);
                line.execute();
                l.id = m_db.lastInsertRowId();
                ++m_summary.orderLines;
            }
        }
        m_summary.orders = int(m_orders.size());
        // m_ordersOf points into m_orders, which does not change after this. Because the list is
        // built after the sort, each customer's orders are in date order.
        m_ordersOf.resize(m_customers.size());
        for (const Order &order : m_orders)
            m_ordersOf[std::size_t(order.customer - 1)].push_back(&order);
    }

    static Money::Totals sumOf(const std::vector<InvoiceLine> &lines)
    {
        Money::Totals total;
        for (const InvoiceLine &l : lines)
            total.add(l.amounts.gross, l.amounts.discount, l.amounts.net, l.amounts.vat);
        return total;
    }

    // Debits are settled oldest first; what is paid beyond all debits stays as credit.
    struct Ledger
    {
        // One unpaid part of a debit and its due date, kept oldest first.
        struct Open
        {
            QDate due;
            double remaining;
        };
        std::vector<Open> open;
        double credit = 0;

        // Credit already held absorbs a new debit first: a credit of 300 against a debit of 1000
        // leaves 700 open and no credit.
        void debit(double amount, QDate due)
        {
            const double used = std::min(credit, amount);
            credit = Money::round(credit - used);
            const double rest = Money::round(amount - used);
            if (rest > 0)
                open.push_back({ due, rest });
        }

        // Pays the oldest open items first: with 400 and then 600 open, paying 700 clears the
        // first and leaves 300 of the second. Anything beyond all open items becomes credit.
        void pay(double amount)
        {
            double rest = amount;
            while (rest > 0 && !open.empty()) {
                Open &first = open.front();
                const double used = std::min(rest, first.remaining);
                first.remaining = Money::round(first.remaining - used);
                rest = Money::round(rest - used);
                if (first.remaining <= 0)
                    open.erase(open.begin());
            }
            credit = Money::round(credit + rest);
        }

        // The sum of the open items due on or before `day`.
        double dueBy(QDate day) const
        {
            double sum = 0;
            for (const Open &o : open) {
                if (o.due <= day)
                    sum = Money::round(sum + o.remaining);
            }
            return sum;
        }

        // A date later than any due date, so every open item counts.
        double outstanding() const { return dueBy(QDate(9999, 12, 31)); }
    };

    Movement collection(Random &random, const CustomerInfo &customer, QDate day, double amount,
                        bool card)
    {
        static constexpr std::array<QStringView, 3> instruments
            = { u"Nakit", u"Havale/EFT", u"Çek" };
        static constexpr std::array<int, 3> instrumentWeights = { 20, 40, 15 };
        static constexpr std::array<int, 5> instalments = { 1, 1, 1, 3, 6 };

        // The collection time falls between 09:00 and 17:30.
        Movement m { customer.number, day, random.between(9 * 60, 17 * 60 + 30),
                     MovementKind::Collection };
        m.credit = amount;
        // A card payment is forced, or taken for 25% of collections, and has one line for the
        // whole amount.
        if (card || random.chance(0.25)) {
            m.collectionLines.push_back(
                { u"Kredi Kartı"_s, QString(), std::nullopt, amount, QString() });
            m.card
                = CardPayment { customer.contact.toUpper(),
                                u"4"_s + digits(random, 3) + u" **** **** "_s + digits(random, 4),
                                pick(random, V::Banks),
                                instalments[std::size_t(random.below(instalments.size()))],
                                digits(random, 6) };
            m.note = u"Sanal pos ile kredi kartı ödemesi"_s;
            return m;
        }
        const QString instrument = instruments[random.weighted(instrumentWeights)].toString();
        // A cheque of 1000 or more is split into two cheques half the time: 1501 becomes 750 and
        // 751. Each cheque falls due 30 to 90 days later.
        if (instrument == u"Çek" && amount >= 1000 && random.chance(0.5)) {
            const double first = Money::round(std::floor(amount / 2));
            for (const double part : { first, Money::round(amount - first) }) {
                m.collectionLines.push_back({ instrument, u"ÇK-"_s + digits(random, 6),
                                              day.addDays(random.between(30, 90)), part,
                                              QString() });
            }
        } else if (instrument == u"Çek") {
            m.collectionLines.push_back({ instrument, u"ÇK-"_s + digits(random, 6),
                                          day.addDays(random.between(30, 90)), amount, QString() });
        } else {
            m.collectionLines.push_back(
                { instrument, QString(), std::nullopt, amount,
                  instrument == u"Nakit" ? QString() : u"EFT"_s + digits(random, 10) });
        }
        m.note = instrument == u"Nakit" ? u"Nakit tahsilat"_s
            : instrument == u"Çek"      ? u"Çek tahsilatı"_s
                                        : u"Havale/EFT ile ödeme"_s;
        return m;
    }

    // The statement of one customer: the opening balance, an invoice for what each order
    // delivered, now and then a return, and payments that follow the customer's habit.
    void buildStatement(Random &random, CustomerInfo &customer, std::vector<Movement> &out)
    {
        std::vector<Movement> debits;
        // The opening entry is dated at the start of history, at minute 0.
        Movement opening { customer.number, m_historyStart, 0, MovementKind::Opening };
        opening.note = u"Önceki dönemden devir"_s;
        // An Overpaying customer starts in credit half the time. Otherwise the opening is a debit,
        // always for customer 2 and in 70% of cases for the rest; a debit of 0 is dropped when
        // written.
        if (customer.profile == Profile::Overpaying && random.chance(0.5))
            opening.credit = Money::round(random.between(100.0, 1500.0));
        else
            opening.debit = customer.number == 2 || random.chance(0.7)
                ? Money::round(random.between(500.0, 25000.0))
                : 0.0;
        // Due at once, so an opening debit is overdue from the first payment day.
        opening.dueDate = m_historyStart;
        debits.push_back(opening);

        for (const Order *order : m_ordersOf[std::size_t(customer.number - 1)]) {
            // The invoice is dated 1 to 3 days after its order, never later than the reference
            // date.
            Movement invoice { customer.number,
                               std::min(order->date.addDays(random.between(1, 3)),
                                        m_options.referenceDate),
                               random.between(9 * 60, 18 * 60), MovementKind::Invoice };
            for (const OrderLine &l : order->lines) {
                // Lines with nothing delivered are skipped, and an order with no delivery gives no
                // invoice at all.
                if (l.delivered <= 0)
                    continue;
                invoice.invoiceLines.push_back(
                    { l.stock, l.id, l.delivered, l.price, l.rates, l.vat,
                      Money::lineAmounts(l.delivered, l.price, l.rates, l.vat) });
            }
            if (invoice.invoiceLines.empty())
                continue;
            invoice.invoiceTotals = sumOf(invoice.invoiceLines);
            invoice.debit = invoice.invoiceTotals.total;
            invoice.dueDate = invoice.date.addDays(customer.paymentDays);
            invoice.note = u"Sipariş No: %1"_s.arg(order->id);
            debits.push_back(invoice);
        }
        // A return takes one unit of the first line of a random invoice. Its index starts at 1
        // because the opening entry is still first here.
        if (debits.size() > 1 && random.chance(0.15)) {
            const Movement &source = debits[std::size_t(random.between(1, int(debits.size()) - 1))];
            const InvoiceLine &sold = source.invoiceLines.front();
            Movement back { customer.number,
                            std::min(source.date.addDays(random.between(5, 15)),
                                     m_options.referenceDate),
                            random.between(9 * 60, 18 * 60), MovementKind::Return };
            back.invoiceLines.push_back(
                { sold.stock, 0, 1.0, sold.price, sold.rates, sold.vat,
                  Money::lineAmounts(1.0, sold.price, sold.rates, sold.vat) });
            back.invoiceTotals = sumOf(back.invoiceLines);
            back.credit = back.invoiceTotals.total;
            back.note = u"Hasarlı ürün iadesi"_s;
            debits.push_back(back);
        }
        // A stable sort, so entries of one date keep their order and the opening entry stays
        // first.
        std::stable_sort(debits.begin(), debits.end(),
                         [](const Movement &a, const Movement &b) { return a.date < b.date; });

        std::vector<QDate> paymentDays;
        // Payment days fall every 20 to 40 days, starting 15 to 30 days after the history begins
        // and ending before the reference date.
        for (QDate day = m_historyStart.addDays(random.between(15, 30));
             day < m_options.referenceDate; day = day.addDays(random.between(20, 40)))
            paymentDays.push_back(day);
        const bool closesOut
            = customer.profile == Profile::Settled || customer.profile == Profile::Overpaying;
        // Settled and Overpaying customers make one last payment on the reference date itself.
        if (closesOut)
            paymentDays.push_back(m_options.referenceDate);

        Ledger ledger;
        std::vector<Movement> movements;
        std::size_t next = 0;
        bool cardUsed = false;
        // The extra pass after the last payment day only posts the entries dated up to the
        // reference date.
        for (std::size_t p = 0; p <= paymentDays.size(); ++p) {
            const QDate until = p < paymentDays.size() ? paymentDays[p] : m_options.referenceDate;
            // Entries up to the payment day reach the ledger in date order: debits open items, and
            // a return pays them like a collection.
            for (; next < debits.size() && debits[next].date <= until; ++next) {
                Movement &d = debits[next];
                if (d.debit > 0)
                    ledger.debit(d.debit, *d.dueDate);
                if (d.credit > 0)
                    ledger.pay(d.credit);
                movements.push_back(d);
            }
            if (p == paymentDays.size())
                break;
            const bool last = p + 1 == paymentDays.size();
            double amount = ledger.dueBy(until);
            switch (customer.profile) {
            case Profile::Punctual:
                if (random.chance(0.2))
                    amount = ledger.outstanding();
                break;
            case Profile::Late:
                amount
                    = random.chance(0.35) ? 0.0 : Money::round(amount * random.between(0.3, 0.6));
                break;
            case Profile::Overpaying:
                if (last)
                    amount = Money::round(ledger.outstanding() + random.between(500.0, 3000.0));
                break;
            case Profile::Settled:
                if (last)
                    amount = ledger.outstanding();
                break;
            }
            // Payments under one lira are not worth a receipt, except the one that closes the
            // account.
            if (amount < 1 && !(last && closesOut && amount > 0))
                continue;
            // Only customer 1's first collection is forced onto a card.
            const bool card = customer.forceCard && !cardUsed;
            cardUsed = cardUsed || card;
            movements.push_back(collection(random, customer, until, amount, card));
            // The payment is posted after it is recorded, so the next payment day sees the lower
            // balance.
            ledger.pay(amount);
        }
        // A credit of 2000 gives a refund of 500. The refund is a debit that the credit absorbs at
        // once.
        if (customer.profile == Profile::Overpaying && ledger.credit >= 100 && random.chance(0.6)) {
            Movement refund { customer.number, m_options.referenceDate, 17 * 60 + 45,
                              MovementKind::Refund };
            refund.debit = Money::round(ledger.credit * 0.25);
            refund.dueDate = refund.date;
            refund.note = u"Alacak bakiyesi iadesi"_s;
            refund.collectionLines.push_back({ u"Havale/EFT"_s, QString(), std::nullopt,
                                               refund.debit, u"EFT"_s + digits(random, 10) });
            ledger.debit(refund.debit, refund.date);
            movements.push_back(refund);
        }

        double overdue = 0;
        // With 7 grace days, an item due 8 days ago counts as overdue and one due 7 days ago does
        // not.
        const QDate limit = m_options.referenceDate.addDays(-customer.graceDays);
        for (const Ledger::Open &o : ledger.open) {
            if (o.due < limit)
                overdue = Money::round(overdue + o.remaining);
        }
        if (overdue > 0) {
            customer.overdueText
                = u"Vadesi geçmiş %1 TL borcunuz bulunmaktadır. Lütfen ödeme yapınız."_s.arg(
                    money(overdue));
        }
        // The sequence is the position within the customer's statement, so entries of one day stay
        // in that order once all customers are merged.
        for (std::size_t i = 0; i < movements.size(); ++i) {
            movements[i].sequence = int(i);
            out.push_back(std::move(movements[i]));
        }
    }

    void writeAccounts()
    {
        Random random(m_options.seed, AccountStream);
        std::vector<Movement> movements;
        for (CustomerInfo &customer : m_customers)
            buildStatement(random, customer, movements);
        // Rows come out by date, then customer, then the customer's own order, so CARIHAREKETLER
        // ids follow the dates.
        std::stable_sort(movements.begin(), movements.end(),
                         [](const Movement &a, const Movement &b) {
                             return std::tie(a.date, a.customer, a.sequence)
                                 < std::tie(b.date, b.customer, b.sequence);
                         });

        Statement row = m_db.prepare(u"INSERT INTO CARIHAREKETLER (CARINO, TARIH, TURADI, EVRAK, "
                                     u"BORC, ALACAK, VADETARIHI, ACIKLAMA) "
                                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        Statement invoice = m_db.prepare(u"INSERT INTO FATURALAR (IDNO, EVRAKNO, TARIH, TURU, "
                                         u"SATICINO, VADEGUN, IRSALIYENO, IRSALIYETARIHI, "
                                         u"TOPLAM, TOPLAMINDIRIM, MATRAH, KDVTUTAR, KDVDAHIL) "
                                         u"VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                                         u"?10, ?11, ?12, ?13)");
        Statement invoiceLine = m_db.prepare(u"INSERT INTO FATURASATIRLARI (FATURANO, STOKNO, "
                                             u"SIPARISSATIRNO, MIKTAR, BIRIMFIYAT, INDIRIMORANI1, "
                                             u"INDIRIMORANI2, INDIRIMORANI3, INDIRIMORANI4, KDV, "
                                             u"TUTAR, INDIRIMTUTAR, NETTUTAR, NETBIRIMFIYAT, "
                                             u"VERGITUTARI, KDVLITUTAR) VALUES (?1, ?2, ?3, ?4, "
                                             u"?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
                                             u"?15, ?16)");
        Statement collectionLine
            = m_db.prepare(u"INSERT INTO TAHSILATSATIRLARI (IDNO, TARIH, SAAT, TURU, CINS, "
                           u"EVRAKNO, VADE, TUTAR, ACIKLAMA, REF) "
                           u"VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        Statement card = m_db.prepare(u"INSERT INTO SANALPOSODEMELERI (IDNO, TARIH, TUTAR, "
                                      u"KARTSAHIBI, KARTNO, BANKA, TAKSIT, ONAYKODU) "
                                      u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

        int invoiceNo = 0;
        int returnNo = 0;
        int collectionNo = 0;
        int refundNo = 0;
        for (const Movement &m : movements) {
            QString kind;
            QString document;
            switch (m.kind) {
            case MovementKind::Opening:
                // An opening with neither debit nor credit writes no row at all.
                if (m.debit <= 0 && m.credit <= 0)
                    continue;
                kind = u"Devir"_s;
                document = u"DEVİR"_s;
                break;
            case MovementKind::Invoice:
                kind = u"Satış Faturası"_s;
                // The series runs across years with the year in front: the 42nd invoice of all
                // gets DRY, its year and 000042.
                document
                    = u"DRY%1%2"_s.arg(m.date.year()).arg(++invoiceNo, 6, 10, QLatin1Char('0'));
                break;
            case MovementKind::Return:
                kind = u"Satış İade Faturası"_s;
                document = u"DRI%1%2"_s.arg(m.date.year()).arg(++returnNo, 6, 10, QLatin1Char('0'));
                break;
            case MovementKind::Collection:
                kind = u"Tahsilat"_s;
                document = u"TAH%1"_s.arg(++collectionNo, 6, 10, QLatin1Char('0'));
                break;
            case MovementKind::Refund:
                kind = u"Tediye"_s;
                document = u"TED%1"_s.arg(++refundNo, 6, 10, QLatin1Char('0'));
                break;
            }
            row.bind(1, m.customer).bind(2, isoDate(m.date)).bind(3, kind).bind(4, document);
            row.bind(5, m.debit).bind(6, m.credit);
            if (m.dueDate)
                row.bind(7, isoDate(*m.dueDate));
            else
                row.bindNull(7);
            row.bind(8, m.note).execute();
            // The statement row's id becomes the IDNO of its invoice, collection lines and card
            // payment, and the base of the dispatch note number.
            const qint64 id = m_db.lastInsertRowId();
            ++m_summary.statementRows;

            // Only invoices and returns have invoice lines.
            if (!m.invoiceLines.empty()) {
                const CustomerInfo &customer = m_customers[std::size_t(m.customer - 1)];
                invoice.bind(1, id)
                    .bind(2, document)
                    .bind(3, isoDateTime(m.date, m.minuteOfDay))
                    .bind(4, kind);
                invoice.bind(5, customer.representative).bind(6, customer.paymentDays);
                // The id padded to eight digits: row 1234 gives IRS00001234.
                invoice.bind(7, u"IRS%1"_s.arg(id, 8, 10, QLatin1Char('0')))
                    .bind(8, isoDate(m.date));
                invoice.bind(9, m.invoiceTotals.gross)
                    .bind(10, m.invoiceTotals.discount)
                    .bind(11, m.invoiceTotals.net);
                invoice.bind(12, m.invoiceTotals.vat).bind(13, m.invoiceTotals.total).execute();
                ++m_summary.invoices;
                for (const InvoiceLine &l : m.invoiceLines) {
                    invoiceLine.bind(1, id).bind(2, l.stock);
                    if (l.orderLine > 0)
                        invoiceLine.bind(3, l.orderLine);
                    else
                        invoiceLine.bindNull(3);
                    invoiceLine.bind(4, l.quantity).bind(5, l.price);
                    for (int i = 0; i < 4; ++i)
                        invoiceLine.bind(6 + i, l.rates[std::size_t(i)]);
                    invoiceLine.bind(10, l.vat)
                        .bind(11, l.amounts.gross)
                        .bind(12, l.amounts.discount);
                    invoiceLine.bind(13, l.amounts.net)
                        .bind(14, l.amounts.netUnitPrice)
                        .bind(15, l.amounts.vat);
                    invoiceLine.bind(16, l.amounts.total).execute();
                }
            }
            // Collections and refunds each write one collection line per instrument; a split
            // cheque writes two.
            for (const CollectionLine &l : m.collectionLines) {
                collectionLine.bind(1, id)
                    .bind(2, isoDate(m.date))
                    .bind(3, hoursMinutes(m.minuteOfDay))
                    .bind(4, kind);
                collectionLine.bind(5, l.instrument).bind(6, l.documentNo);
                if (l.dueDate)
                    collectionLine.bind(7, isoDate(*l.dueDate));
                else
                    collectionLine.bindNull(7);
                collectionLine.bind(8, l.amount).bind(9, m.note).bind(10, l.reference).execute();
            }
            if (m.card) {
                // The card row records the whole credit of the collection.
                card.bind(1, id).bind(2, isoDateTime(m.date, m.minuteOfDay)).bind(3, m.credit);
                card.bind(4, m.card->holder).bind(5, m.card->cardNo).bind(6, m.card->bank);
                card.bind(7, m.card->instalments).bind(8, m.card->approval).execute();
            }
        }

        // Customers with nothing overdue keep VADEUYARI as it stands.
        Statement warning = m_db.prepare(u"UPDATE CARILER SET VADEUYARI = ? WHERE CARINO = ?");
        for (const CustomerInfo &customer : m_customers) {
            if (!customer.overdueText.isEmpty())
                warning.bind(1, customer.overdueText).bind(2, customer.number).execute();
        }
    }

    void writeBaskets()
    {
        Random random(m_options.seed, BasketStream);
        Statement line = m_db.prepare(u"INSERT INTO SEPET (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, "
                                      u"INDIRIMORANI1, INDIRIMORANI2, INDIRIMORANI3, "
                                      u"INDIRIMORANI4, KDV, TUTAR, INDIRIMTUTAR, NETTUTAR, "
                                      u"NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR, K, SEC, "
                                      u"VERENIDNO, TARIH) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                                      u"?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
                                      u"?17, ?18, ?19)");
        for (const CustomerInfo &customer : m_customers) {
            int count = 0;
            // Customer 1 gets 5 basket lines and customers 2 and 3 get 3. Every other customer has
            // a 30% chance of 1 to 6 lines.
            if (customer.number == 1)
                count = 5;
            else if (customer.number <= 3)
                count = 3;
            else if (random.chance(0.3))
                count = random.between(1, 6);
            count = std::min(count, m_options.stockCount);
            std::vector<int> chosen;
            while (int(chosen.size()) < count) {
                const int stock = int(random.below(quint64(m_options.stockCount))) + 1;
                if (std::find(chosen.begin(), chosen.end(), stock) == chosen.end())
                    chosen.push_back(stock);
            }
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                const StockInfo &stock = m_stocks[std::size_t(chosen[i] - 1)];
                const bool campaign = stock.campaignPrice > 0;
                const double price = campaign ? stock.campaignPrice : stock.listPrice;
                const std::array<double, 4> rates
                    = campaign ? std::array<double, 4> {} : ratesFor(stock, customer);
                // The basket quantity is between 1 and 6; campaign stocks take their price with
                // all rates zero, as in orders.
                const double quantity = random.between(1, 6);
                const LineAmounts a = Money::lineAmounts(quantity, price, rates, stock.vat);
                static constexpr std::array<bool, 5> demoSelection
                    = { true, true, false, true, false };
                // Customer 1's five lines have a fixed selection; other lines are selected with a
                // 75% chance.
                const bool selected = customer.number == 1 ? demoSelection[i] : random.chance(0.75);
                line.bind(1, customer.number).bind(2, chosen[i]).bind(3, quantity).bind(4, price);
                for (int r = 0; r < 4; ++r)
                    line.bind(5 + r, rates[std::size_t(r)]);
                line.bind(9, stock.vat).bind(10, a.gross).bind(11, a.discount).bind(12, a.net);
                line.bind(13, a.netUnitPrice)
                    .bind(14, a.vat)
                    .bind(15, a.total)
                    .bind(16, campaign ? 1 : 0);
                line.bind(17, selected ? 1 : 0).bind(18, customer.user);
                // The basket line is dated 0 to 4 days back, between 08:00 and 18:00.
                line.bind(19,
                          isoDateTime(m_options.referenceDate.addDays(-random.between(0, 4)),
                                      random.between(8 * 60, 18 * 60)));
                line.execute();
                ++m_summary.basketLines;
            }
        }
    }

    void writeMedia()
    {
        Statement advert = m_db.prepare(u"INSERT INTO DUYURULAR (SIRA, BASLIK, ARAMA, RESIM, "
                                        u"MIMETURU, ACILIS) VALUES (?, ?, ?, ?, ?, 1)");
        // Announcements are numbered from 1, and each gets a JPEG picture made by advertPicture.
        for (std::size_t i = 0; i < V::Adverts.size(); ++i) {
            advert.bind(1, int(i) + 1).bind(2, V::Adverts[i].title).bind(3, V::Adverts[i].search);
            advert.bind(4, advertPicture(int(i))).bind(5, u"image/jpeg"_s).execute();
        }
        Statement banner
            = m_db.prepare(u"INSERT INTO BANNERLAR (BANNERNO, RESIM, MIMETURU) VALUES (?, ?, ?)");
        // The banners are numbered 1 to 3: two GIFs and one BMP.
        banner.bind(1, 1).bind(2, headerBanner()).bind(3, u"image/gif"_s).execute();
        banner.bind(1, 2).bind(2, stripBanner()).bind(3, u"image/gif"_s).execute();
        banner.bind(1, 3).bind(2, footerBanner()).bind(3, u"image/bmp"_s).execute();
    }

    Database &m_db;
    const Options m_options;
    const QDate m_historyStart;
    Summary m_summary;
    std::vector<StockInfo> m_stocks;
    std::vector<CustomerInfo> m_customers;
    std::vector<Order> m_orders;
    // Indexed by customer number - 1; filled at the end of writeOrders.
    std::vector<std::vector<const Order *>> m_ordersOf;
    // Indexed by cargo kind - 1; each list holds carrier numbers.
    std::array<std::vector<int>, V::CargoKinds.size()> m_carriersByKind;
};

void checkOptions(const Options &options)
{
    // Reference dates outside the years 2000 to 9000 are refused as well.
    if (options.stockCount < 1 || options.stockCount > MaxStockCount)
        throw Error(u"the number of stocks must be between 1 and %1, not %2"_s.arg(MaxStockCount)
                        .arg(options.stockCount));
    if (options.customerCount < MinCustomerCount || options.customerCount > MaxCustomerCount) {
        throw Error(
            u"the number of customers must be between %1 and %2, not %3"_s.arg(MinCustomerCount)
                .arg(MaxCustomerCount)
                .arg(options.customerCount));
    }
    if (!options.referenceDate.isValid() || options.referenceDate.year() < 2000
        || options.referenceDate.year() > 9000)
        throw Error(u"the reference date must be a valid date between the years 2000 and 9000"_s);
}

void removeDatabaseFiles(const QString &path)
{
    // Removes the database file and the side files of its journal and write-ahead log.
    for (const QString &suffix : { QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s })
        QFile::remove(path + suffix);
}

} // namespace

Summary generate(Database &database, const Options &options)
{
    checkOptions(options);
    // The schema version is read from the database's user version.
    if (database.userVersion() != Storage::latestSchemaVersion()) {
        throw Error(u"demo data needs schema version %1, the database has %2"_s
                        .arg(Storage::latestSchemaVersion())
                        .arg(database.userVersion()));
    }
    // A single stock, customer or user row counts as data, and the database is refused.
    Statement filled = database.prepare(u"SELECT EXISTS (SELECT 1 FROM STOKLAR) OR EXISTS (SELECT "
                                        u"1 FROM CARILER) OR EXISTS (SELECT 1 FROM KULLANICILAR)");
    filled.step();
    if (filled.columnInt(0) != 0)
        throw Error(
            u"database %1 already holds data; demo data goes into an empty database only"_s.arg(
                database.path()));
    filled.reset();

    // commit is reached only when run returns without throwing.
    Storage::Transaction transaction(database);
    Summary summary = Generator(database, options).run();
    transaction.commit();
    return summary;
}

Summary createDemoDatabase(const QString &path, const Options &options, bool replace)
{
    checkOptions(options);
    const QFileInfo target(path);
    if (target.isDir())
        throw Error(u"%1 is a folder, not a database file"_s.arg(path));
    if (target.exists() && !replace)
        throw Error(u"%1 already exists; it is replaced only when asked to"_s.arg(path));
    if (!target.absoluteDir().exists())
        throw Error(u"the folder of %1 does not exist"_s.arg(path));

    // The temporary file is hidden in the target's own folder, so the rename below stays within
    // one file system. QTemporaryFile replaces XXXXXX with a unique suffix.
    QTemporaryFile reserved(
        target.absoluteDir().filePath(u"."_s + target.fileName() + u".XXXXXX"_s));
    // The file has to survive close so that the store can open it by name; on failure it is
    // removed explicitly.
    reserved.setAutoRemove(false);
    if (!reserved.open())
        throw Error(
            u"cannot create a file in %1: %2"_s.arg(target.absolutePath(), reserved.errorString()));
    const QString temporary = reserved.fileName();
    reserved.close();

    Summary summary;
    try {
        Database database = Storage::openStore(temporary);
        // The file is new and thrown away on failure: no write-ahead log while it is filled (a
        // rollback journal kept in memory is nearly empty for a new file), the log once it is done.
        // A page cache near the size of the stock tables keeps the random index inserts off the
        // disk.
        database.execute(u"PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; PRAGMA "
                         u"cache_size = -262144;");
        summary = generate(database, options);
        // Write-ahead logging is a setting kept in the database file, so the finished file opens
        // in that mode.
        database.execute(u"PRAGMA journal_mode = WAL;");
    } catch (...) {
        removeDatabaseFiles(temporary);
        throw;
    }
    // The connection is closed here, so the write-ahead log has been folded into the file.

    std::error_code error;
    // The old database's log and journal are removed before the rename, so they cannot be taken
    // for the new file's.
    if (target.exists()) {
        for (const QString &suffix : { u"-wal"_s, u"-shm"_s, u"-journal"_s })
            QFile::remove(path + suffix);
    }
    // The rename replaces an existing file at the target path.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) {
        // On failure only the temporary file goes, and the target is left as it was.
        removeDatabaseFiles(temporary);
        throw Error(u"cannot move the new database to %1: %2"_s.arg(
            path, QString::fromStdString(error.message())));
    }
    return summary;
}

} // namespace DemoData
