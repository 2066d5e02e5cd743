#include "tests/appserver/standinserver.h"

#include <QDate>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Duplicate CARINO values collapse, so the set size counts distinct accounts even when a list has
// several rows per account.
QSet<int> accounts(DbxReader *reader)
{
    QSet<int> numbers;
    ClientDataSet &rows = reader->rows();
    for (rows.First(); !rows.Eof(); rows.Next())
        numbers.insert(rows.FieldByName(u"CARINO"_s)->AsInteger());
    return numbers;
}

// Days since 30 December 1899, the numbering the report arguments and the TARIH values use.
double dayNumber(QDate date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

} // namespace

TEST_F(StandInServer, StaffListTheCustomersTheyMaySeeAndDealersOnlyTheirOwn)
{
    const auto staff = session(u"DEMO-TEMSILCI-1"_s);
    const auto dealer = session(u"DEMO-BAYI-2"_s);
    const qint64 representative = staff->SaticiNo();

    // An empty search text lists everything the session may see; for a representative, exactly the
    // customers whose SATICINO is theirs.
    const QSet<int> all = accounts(proxy().CariAra(copyOf(*staff), {}));
    EXPECT_EQ(all.size(),
              scalar(u"SELECT count(*) FROM CARILER WHERE SATICINO = :KEY", representative));
    for (const int account : all)
        EXPECT_EQ(scalar(u"SELECT SATICINO FROM CARILER WHERE CARINO = :KEY", account),
                  representative);

    // Every typed word must begin a word of code, name, contact, city or district; folded, so
    // "kara oto" finds "Kara Oto Servis".
    const QSet<int> found = accounts(proxy().CariAra(copyOf(*staff), u"kara oto"_s));
    EXPECT_TRUE(found.contains(1));
    // A real filter must leave some customers out, or the containment check above would prove
    // nothing.
    EXPECT_LT(found.size(), all.size());
    EXPECT_TRUE(accounts(proxy().CariAra(copyOf(*staff), u"ZZQQ"_s)).isEmpty());

    // A dealer session sees only its own account, even with an empty search text.
    EXPECT_EQ(accounts(proxy().CariAra(copyOf(*dealer), {})), QSet<int> { 2 });

    // A representative of kind 2 sees every customer, in the lists and in the counts.
    const auto manager = session(u"DEMO-TEMSILCI-2"_s);
    EXPECT_EQ(accounts(proxy().CariAra(copyOf(*manager), {})).size(),
              scalar(u"SELECT count(*) FROM CARILER"));
    EXPECT_EQ(proxy().SepetSayisi(copyOf(*manager)),
              scalar(u"SELECT count(DISTINCT CARINO) FROM SEPET"));
}

// A customer code is found as the list shows it, with its separators, or its beginning: the
// customers whose codes begin so.
TEST_F(StandInServer, ACustomerCodeIsFoundAsTheListShowsIt)
{
    const auto manager = session(u"DEMO-TEMSILCI-2"_s);
    Storage::Statement code = db().prepare(u"SELECT CARIKOD FROM CARILER WHERE CARINO = 1");
    ASSERT_TRUE(code.step());
    const QString carikod = code.columnText(0);
    // The separator cases below need a code with exactly two dots to be meaningful.
    ASSERT_EQ(carikod.count(u'.'), 2) << carikod.toStdString();
    // Computes, from the database, the accounts whose code starts with the given text, which is
    // what a prefix search must return.
    const auto beginningWith = [this](const QString &prefix) {
        QSet<int> numbers;
        Storage::Statement q
            = db().prepare(u"SELECT CARINO FROM CARILER WHERE substr(CARIKOD, 1, ?) = ?");
        q.bind(1, int(prefix.size())).bind(2, prefix);
        while (q.step())
            numbers.insert(q.columnInt(0));
        return numbers;
    };
    const struct
    {
        QString typed;
        QSet<int> found;
    } cases[] = {
        { carikod, { 1 } },
        { carikod.toLower(), { 1 } },
        { QString(carikod).replace(u'.', u' '), { 1 } },
        { QString(carikod).remove(u'.'), { 1 } },
        { carikod.left(6), beginningWith(carikod.left(6)) },
        { carikod.left(8), beginningWith(carikod.left(8)) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(accounts(proxy().CariAra(copyOf(*manager), c.typed)), c.found);
    }
    // Ensures the 6-character prefix narrows the list, so the prefix cases are not passing by
    // matching everyone.
    EXPECT_LT(beginningWith(carikod.left(6)).size(), scalar(u"SELECT count(*) FROM CARILER"));
}

TEST_F(StandInServer, StatusButtonCountsMatchTheListsTheyOpen)
{
    const auto staff = session(u"DEMO-TEMSILCI-1"_s);
    const TTusSonuclari *counts = proxy().TusSonuclariVer(copyOf(*staff));
    ASSERT_NE(counts, nullptr);
    // Index state - 2 maps states 2 to 7 onto these counts in order; state 2 reads Alindi, state 7
    // SevkEdildi.
    const int byState[] = { counts->Alindi(),     counts->Onaylandi(),
                            counts->Goruldu(),    counts->ParcaliHazirlandi(),
                            counts->Hazirlandi(), counts->SevkEdildi() };
    int nonZero = 0;
    for (int state = 2; state <= 7; ++state) {
        SCOPED_TRACE(state);
        const QSet<int> listed = accounts(proxy().CariSepetVer(copyOf(*staff), state));
        EXPECT_EQ(listed.size(), byState[state - 2]);
        // Counts states whose list has any account, so the check below fails if the data leaves
        // most states empty and the comparisons trivially match.
        nonZero += listed.isEmpty() ? 0 : 1;
        // Every listed account must really have an order in that state.
        for (const int account : listed) {
            Storage::Statement q
                = db().prepare(u"SELECT count(*) FROM SIPARISLER WHERE CARINO = ? AND DURUM = ?");
            q.bind(1, account).bind(2, state);
            q.step();
            EXPECT_GT(q.columnInt(0), 0);
        }
    }
    EXPECT_GE(nonZero, 3) << "the demo data has orders in most states";
    // State 1 lists the accounts with a basket, and its size must equal the basket count the
    // status button shows.
    const QSet<int> withBasket = accounts(proxy().CariSepetVer(copyOf(*staff), 1));
    EXPECT_TRUE(withBasket.contains(1));
    EXPECT_EQ(proxy().SepetSayisi(copyOf(*staff)), withBasket.size());
}

TEST_F(StandInServer, ReportsCoverThePeriodAndTheRepresentativesCustomers)
{
    auto staff = session(u"DEMO-TEMSILCI-1"_s);
    const QDate from(2025, 10, 1);
    const QDate to(2025, 11, 28);
    DbxReader *orders
        = proxy().RaporAlinanSiparisler(copyOf(*staff), dayNumber(from), dayNumber(to));
    ClientDataSet &rows = orders->rows();
    ASSERT_GT(rows.RecordCount(), 0);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const double day = rows.FieldByName(u"TARIH"_s)->AsDateTime();
        EXPECT_GE(day, dayNumber(from));
        EXPECT_LE(day, dayNumber(to));
        EXPECT_EQ(rows.FieldByName(u"SATICIADI"_s)->AsString(), staff->SaticiAdi());
    }
    // The reversed period must return an empty list rather than the orders between the two days.
    EXPECT_EQ(proxy()
                  .RaporAlinanSiparisler(copyOf(*staff), dayNumber(to), dayNumber(from))
                  ->rows()
                  .RecordCount(),
              0)
        << "a period that ends before it starts holds nothing";

    DbxReader *best
        = proxy().RaporEnCokSatilanStoklar(copyOf(*staff), dayNumber(from), dayNumber(to));
    ClientDataSet &stocks = best->rows();
    ASSERT_GT(stocks.RecordCount(), 1);
    // Starts above any quantity, so the first row always passes and later rows must not increase.
    double previous = 1e18;
    for (stocks.First(); !stocks.Eof(); stocks.Next()) {
        EXPECT_LE(stocks.FieldByName(u"MIKTAR"_s)->AsFloat(), previous) << "best sellers first";
        previous = stocks.FieldByName(u"MIKTAR"_s)->AsFloat();
    }

    // The PDF reports: the customer summary, the receivables of all customers, the purchases
    // and sales of a customer.
    struct Report
    {
        int number;
        int account;
        QByteArray mentions;
    };
    for (const Report &r :
         { Report { 6, 1, "120.01.001" }, Report { 6, 0, "Toplam" }, Report { 7, 1, "Dönem" } }) {
        // Labels each case by report and account, for example 61, 60 and 71.
        SCOPED_TRACE(r.number * 10 + r.account);
        qint64 size = 0;
        const QByteArray pdf = proxy()
                                   .RaporGetir(r.number, r.number, staff->Sirano(), r.account,
                                               staff->ADI(), dayNumber(from), dayNumber(to), size)
                                   ->readAll();
        // The size out-parameter must equal the bytes actually read from the stream.
        EXPECT_EQ(pdf.size(), size);
        EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
        // The PDF writes ö as the octal escape \366.
        EXPECT_TRUE(pdf.contains(QByteArray(r.mentions).replace("ö", "\\366")));
    }
}
