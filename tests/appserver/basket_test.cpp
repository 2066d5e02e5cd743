#include "platform/core/error.h"
#include "platform/core/money.h"
#include "tests/appserver/standinserver.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Holds a reference to the dataset, not a copy of a row, so its reads follow the cursor as it
// moves and it must not outlive the dataset.
struct Row
{
    const ClientDataSet &table;
    double number(const QString &field) const { return table.FieldByName(field)->AsFloat(); }
    int integer(const QString &field) const { return table.FieldByName(field)->AsInteger(); }
    QString text(const QString &field) const { return table.FieldByName(field)->AsString(); }
};

// Moves the cursor to the row whose `field` is `value`; false when there is none.
bool locate(ClientDataSet &table, const QString &field, int value)
{
    return table.Locate(field, value);
}

} // namespace

// The price of every stock row is the server's pricing rule for the account: a campaign item at
// its campaign price without rates, otherwise the list price with ISK1-ISK3 and the account's own
// discount (or ISK4) fourth; net and VAT-inclusive prices computed as basket lines are.
TEST_F(StandInServer, SearchPricesFollowTheAccount)
{
    // The lowest account with a positive INDIRIM and an active MUSTERITIPI 0 user; its computer
    // logs in along with DEMO-BAYI-1 and DEMO-BAYI-4, so the loop also covers an account discount.
    const int discounted
        = int(scalar(u"SELECT min(C.CARINO) FROM CARILER C "
                     u"JOIN KULLANICILAR K ON K.CARINO = C.CARINO "
                     u"WHERE C.INDIRIM > 0 AND K.MUSTERITIPI = 0 AND K.AKTIF = 1"));
    ASSERT_GT(discounted, 0);
    Storage::Statement computer = db().prepare(
        u"SELECT B.BILGISAYARID FROM BILGISAYARLAR B JOIN KULLANICILAR K ON K.SIRANO = B.SIRANO "
        u"WHERE K.CARINO = ?");
    computer.bind(1, discounted);
    ASSERT_TRUE(computer.step());
    const QString discountedComputer = computer.columnText(0);
    computer.reset();

    for (const QString &id : { u"DEMO-BAYI-1"_s, discountedComputer, u"DEMO-BAYI-4"_s }) {
        SCOPED_TRACE(id.toStdString());
        const auto record = session(id);
        ASSERT_TRUE(record && record->Varmi());
        // INDIRIM is rounded to three decimals, e.g. 7.25 gives round(7250) / 1000 = 7.25, so
        // float noise in the column cannot upset the exact comparisons below.
        const double own
            = double(scalar(u"SELECT round(INDIRIM * 1000) FROM CARILER WHERE CARINO = :KEY",
                            record->CARINO()))
            / 1000.0;
        // Users of kind 4 never get campaign prices, in line with the empty campaign list checked
        // at the end.
        const bool campaigns = record->MusteriTipi() != 4;
        DataPacket found = proxy().StokAraGetirLortax(u"FREN"_s, copyOf(*record));
        ASSERT_NE(found.data, nullptr);
        ClientDataSet &rows = *found.data;
        ASSERT_GT(rows.RecordCount(), 10);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const Row r { rows };
            Storage::Statement stock = db().prepare(
                u"SELECT LISTEFIYAT, KAMPANYA, KAMPFIYAT, ISK1, ISK2, ISK3, ISK4, KDV FROM STOKLAR "
                u"WHERE STOKNO = ?");
            stock.bind(1, r.integer(u"STOK_STOKNO"_s));
            ASSERT_TRUE(stock.step());
            const bool campaign = campaigns && stock.columnInt(1) == 1;
            const double price = campaign ? stock.columnDouble(2) : stock.columnDouble(0);
            // Campaign rows get four zero rates; other rows get ISK1 to ISK3, with the account's
            // own discount fourth when positive and ISK4 otherwise, e.g. own 5 and ISK4 3 give a
            // fourth rate of 5.
            const std::array<double, 4> rates = campaign
                ? std::array<double, 4> {}
                : std::array<double, 4> { stock.columnDouble(3), stock.columnDouble(4),
                                          stock.columnDouble(5),
                                          own > 0 ? own : stock.columnDouble(6) };
            // The net for one unit with VAT 0 is the expected NETFIYAT; KDVDAHIL adds KDV percent
            // and rounds, e.g. net 100 with KDV 20 gives 120.
            const double net = Money::lineAmounts(1, price, rates, 0).net;
            EXPECT_EQ(r.integer(u"K"_s), campaign ? 1 : 0);
            EXPECT_DOUBLE_EQ(r.number(u"FIYAT"_s), price);
            EXPECT_DOUBLE_EQ(r.number(u"KAMPFIYAT"_s), campaign ? stock.columnDouble(2) : 0.0);
            for (int i = 0; i < 4; ++i)
                EXPECT_DOUBLE_EQ(r.number(u"IND%1"_s.arg(i + 1)), rates[std::size_t(i)]);
            EXPECT_DOUBLE_EQ(r.number(u"NETFIYAT"_s), net);
            EXPECT_DOUBLE_EQ(r.number(u"KDVDAHIL"_s),
                             Money::round(net * (1 + stock.columnDouble(7) / 100)));
        }
    }
    // Users of kind 4 see no campaigns: the campaign list the client asks with its kind is empty.
    EXPECT_EQ(proxy().KampanyaliVer2(4, 4).data->RecordCount(), 0);
    // With kind 0 the same campaign query returns rows, so the empty answer above comes from the
    // kind alone.
    EXPECT_GT(proxy().KampanyaliVer2(4, 0).data->RecordCount(), 0);
}

// A dealer's basket line takes its price, rates, VAT and barcode from the server's search row
// whatever the call carries, and adding the same stock again grows the existing line.
TEST_F(StandInServer, DealerBuysAtTheServerPriceWhateverTheClientSends)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    DataPacket found = proxy().StokAraGetirLortax(u"FREN"_s, copyOf(*dealer));
    ClientDataSet &stocks = *found.data;
    // Account 1's basket before the add; search rows are skipped until one whose stock is not yet
    // in it, so the add creates a new line.
    DataPacket before = proxy().SepetVer2(1);
    stocks.First();
    while (locate(*before.data, u"STOKNO"_s, stocks.FieldByName(u"STOK_STOKNO"_s)->AsInteger()))
        stocks.Next();
    const Row s { stocks };
    const int stock = s.integer(u"STOK_STOKNO"_s);

    // The call carries a price of 0.01 and rates of 90, none of which may reach the stored line;
    // only the quantity of 2 and SEC of 1 are kept.
    EXPECT_EQ(proxy().SepetEkle2(copyOf(*dealer), 1, stock, u"x"_s, u"y"_s, 2, 1, 0.01, 90,
                                 dealer->Sirano(), 0, 90, 90, 90),
              1);
    DataPacket basket = proxy().SepetVer2(1);
    ASSERT_TRUE(locate(*basket.data, u"STOKNO"_s, stock));
    const Row line { *basket.data };
    EXPECT_EQ(line.integer(u"MIKTAR"_s), 2);
    EXPECT_EQ(line.integer(u"SEC"_s), 1);
    EXPECT_DOUBLE_EQ(line.number(u"BIRIMFIYAT"_s), s.number(u"FIYAT"_s));
    for (int i = 1; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(line.number(u"INDIRIMORANI%1"_s.arg(i)), s.number(u"IND%1"_s.arg(i)));
    // Expected amounts for quantity 2 at the search row's price, with its four rates and its VAT.
    const Money::LineAmounts amounts = Money::lineAmounts(
        2, s.number(u"FIYAT"_s),
        { s.number(u"IND1"_s), s.number(u"IND2"_s), s.number(u"IND3"_s), s.number(u"IND4"_s) },
        s.number(u"KDV"_s));
    EXPECT_DOUBLE_EQ(line.number(u"NETTUTAR"_s), amounts.net);
    EXPECT_DOUBLE_EQ(line.number(u"NETBIRIMFIYAT"_s), amounts.netUnitPrice);
    EXPECT_EQ(line.integer(u"KDV"_s), s.integer(u"KDV"_s));
    EXPECT_EQ(line.text(u"BARKOD"_s), s.text(u"BARKOD"_s));
    EXPECT_EQ(line.text(u"VEREN"_s), u"BAYI1"_s);

    // The same stock again adds to its line: the basket keeps one line per stock.
    EXPECT_EQ(proxy().SepetEkle2(copyOf(*dealer), 1, stock, {}, {}, 3, 0, 0, 0, 0, 0, 0, 0, 0), 1);
    DataPacket again = proxy().SepetVer2(1);
    // Only one line more than before the first add, so the second add merged into the line, and
    // MIKTAR is 2 + 3 = 5.
    EXPECT_EQ(again.data->RecordCount(), before.data->RecordCount() + 1);
    ASSERT_TRUE(locate(*again.data, u"STOKNO"_s, stock));
    EXPECT_EQ(again.data->FieldByName(u"MIKTAR"_s)->AsInteger(), 5);
}

TEST_F(StandInServer, StaffSetTheirOwnPriceAndRatesAndEveryAmountFollows)
{
    auto staff = session(u"DEMO-TEMSILCI-1"_s);
    staff->SetCARINO(1);
    // A stock with no campaign that is not yet in account 1's basket, so the add makes a fresh
    // line priced from the call.
    const int stock = int(scalar(u"SELECT min(STOKNO) FROM STOKLAR WHERE KAMPANYA = 0 AND "
                                 u"STOKNO NOT IN (SELECT STOKNO FROM SEPET WHERE CARINO = 1)"));
    // Quantity 3 at 123.45 with rates 10, 5 and -3; the expected amounts use 10, 5, 0, 0, so the
    // negative rate is stored as 0 and INDIRIMYAZI shows only 10+5.
    EXPECT_EQ(proxy().SepetEkle2(copyOf(*staff), 1, stock, {}, {}, 3, 20, 123.45, 10,
                                 staff->Sirano(), 0, 5, -3, 0),
              1);
    const Money::LineAmounts expected
        = Money::lineAmounts(3, 123.45, { 10, 5, 0, 0 },
                             double(scalar(u"SELECT KDV FROM STOKLAR WHERE STOKNO = :KEY", stock)));
    DataPacket basket = proxy().SepetVer2(1);
    ASSERT_TRUE(locate(*basket.data, u"STOKNO"_s, stock));
    const Row line { *basket.data };
    EXPECT_DOUBLE_EQ(line.number(u"BIRIMFIYAT"_s), 123.45);
    EXPECT_DOUBLE_EQ(line.number(u"INDIRIMORANI3"_s), 0.0) << "a negative rate takes nothing off";
    EXPECT_EQ(line.text(u"INDIRIMYAZI"_s), u"10+5"_s);
    EXPECT_DOUBLE_EQ(line.number(u"TUTAR"_s), expected.gross);
    EXPECT_DOUBLE_EQ(line.number(u"INDIRIMTUTAR"_s), expected.discount);
    EXPECT_DOUBLE_EQ(line.number(u"NETTUTAR"_s), expected.net);
    EXPECT_DOUBLE_EQ(line.number(u"NETBIRIMFIYAT"_s), expected.netUnitPrice);
    EXPECT_DOUBLE_EQ(line.number(u"VERGITUTARI"_s), expected.vat);

    // A line change takes the quantity, and from staff the price; the client sends stock 0.
    const int sirano = line.integer(u"SIRANO"_s);
    // Quantity 4 at price 100 with all rates 0 must give TUTAR 4 × 100 = 400, showing that the
    // staff price replaced 123.45.
    EXPECT_EQ(proxy().SepetGuncelle2(copyOf(*staff), 1, 0, {}, {}, 4, 20, 100, 0, staff->Sirano(),
                                     sirano, 0, 0, 0),
              1);
    DataPacket changed = proxy().SepetVer2(1);
    ASSERT_TRUE(locate(*changed.data, u"SIRANO"_s, sirano));
    EXPECT_EQ(changed.data->FieldByName(u"MIKTAR"_s)->AsInteger(), 4);
    EXPECT_DOUBLE_EQ(changed.data->FieldByName(u"TUTAR"_s)->AsFloat(), 400.0);
}

TEST_F(StandInServer, BasketChangesTouchOnlyTheCallersBasket)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    const qint64 otherLines = scalar(u"SELECT count(*) FROM SEPET WHERE CARINO <> 1");
    DataPacket basket = proxy().SepetVer2(1);
    // The fixture's basket for account 1 has five lines; the later counts follow from this: one
    // delete leaves 4, and clearing removes those 4.
    ASSERT_EQ(basket.data->RecordCount(), 5);
    basket.data->First();
    const int first = basket.data->FieldByName(u"SIRANO"_s)->AsInteger();
    const double price = basket.data->FieldByName(u"BIRIMFIYAT"_s)->AsFloat();

    // A dealer's line change keeps the line's price, whatever price comes with it.
    EXPECT_EQ(proxy().SepetGuncelle2(copyOf(*dealer), 1, 0, {}, {}, 7, 20, 0.5, 50,
                                     dealer->Sirano(), first, 0, 0, 0),
              1);
    DataPacket changed = proxy().SepetVer2(1);
    ASSERT_TRUE(locate(*changed.data, u"SIRANO"_s, first));
    EXPECT_EQ(changed.data->FieldByName(u"MIKTAR"_s)->AsInteger(), 7);
    EXPECT_DOUBLE_EQ(changed.data->FieldByName(u"BIRIMFIYAT"_s)->AsFloat(), price);

    // SEC is set by line number alone, with no session record, and is read straight from the table
    // after each call.
    proxy().SepetSecimGuncelle(first, 0);
    EXPECT_EQ(scalar(u"SELECT SEC FROM SEPET WHERE SIRANO = :KEY", first), 0);
    proxy().SepetSecimGuncelle(first, 1);
    EXPECT_EQ(scalar(u"SELECT SEC FROM SEPET WHERE SIRANO = :KEY", first), 1);

    EXPECT_EQ(proxy().SepetSatirSil(copyOf(*dealer), first, u"silindi"_s), 1);
    EXPECT_EQ(proxy().SepetSatirSil(copyOf(*dealer), first, u"silindi"_s), 0) << "already gone";
    EXPECT_EQ(proxy().SepetVer2(1).data->RecordCount(), 4);

    // Clearing returns the number of lines removed, and other accounts' lines must still equal the
    // count taken before any change.
    EXPECT_EQ(proxy().SepetHepsiniSil(copyOf(*dealer)), 4);
    EXPECT_EQ(proxy().SepetVer2(1).data->RecordCount(), 0);
    EXPECT_EQ(scalar(u"SELECT count(*) FROM SEPET WHERE CARINO <> 1"), otherLines);
}
