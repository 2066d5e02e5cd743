#include "platform/core/error.h"
#include "platform/core/money.h"
#include "tests/appserver/standinserver.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// An empty filter takes every row; otherwise, only rows whose filter column equals value count.
// The cursor is left at Eof, so callers must call First or Locate before they read a row again.
QSet<int> column(ClientDataSet &table, const QString &field, const QString &filter = QString(),
                 int value = 0)
{
    QSet<int> values;
    for (table.First(); !table.Eof(); table.Next()) {
        if (filter.isEmpty() || table.FieldByName(filter)->AsInteger() == value)
            values.insert(table.FieldByName(field)->AsInteger());
    }
    return values;
}

} // namespace

// The road of one order: search, add to the basket, choose the lines, send; the order then
// stands among the previous orders with exactly the chosen lines, and the basket keeps the rest.
TEST_F(StandInServer, SelectedBasketLinesBecomeAnOrderAndTheOthersStay)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(dealer);
    DataPacket found = proxy().StokAraGetirLortax(u"FREN BALATA"_s, copyOf(*dealer));
    ASSERT_GT(found.data->RecordCount(), 0);
    found.data->Last();
    const int stock = found.data->FieldByName(u"STOK_STOKNO"_s)->AsInteger();
    // The call answers 1 on success, and the order line checked later must carry the 2 given here
    // as both MIKTAR and KALAN.
    ASSERT_EQ(proxy().SepetEkle2(copyOf(*dealer), dealer->CARINO(), stock,
                                 found.data->FieldByName(u"BARKOD"_s)->AsString(),
                                 found.data->FieldByName(u"ADI"_s)->AsString(), 2, 20,
                                 found.data->FieldByName(u"FIYAT"_s)->AsFloat(), 0,
                                 dealer->Sirano(), 0, 0, 0, 0),
              1);

    DataPacket basket = proxy().SepetVer2(1);
    ASSERT_TRUE(basket.data->Locate(u"STOKNO"_s, stock));
    EXPECT_EQ(basket.data->FieldByName(u"SEC"_s)->AsInteger(), 1) << "a new line is selected";
    // Take one of the demo basket's selected lines out of the order.
    basket.data->First();
    // The loop has no Eof guard, so it relies on the demo basket already holding another selected
    // line besides the new one.
    while (basket.data->FieldByName(u"SEC"_s)->AsInteger() != 1
           || basket.data->FieldByName(u"STOKNO"_s)->AsInteger() == stock)
        basket.data->Next();
    proxy().SepetSecimGuncelle(basket.data->FieldByName(u"SIRANO"_s)->AsInteger(), 0);
    basket = proxy().SepetVer2(1);
    // After the change, rows with SEC 1 are expected to form the order, and rows with SEC 0 are
    // expected to stay in the basket.
    const QSet<int> ordered = column(*basket.data, u"STOKNO"_s, u"SEC"_s, 1);
    const QSet<int> kept = column(*basket.data, u"STOKNO"_s, u"SEC"_s, 0);
    ASSERT_TRUE(ordered.contains(stock));
    ASSERT_FALSE(kept.isEmpty());
    double gross = 0;
    // The total is rounded after each addition, the same way linesTotal sums below, so
    // EXPECT_DOUBLE_EQ can match the stored TUTAR exactly.
    for (basket.data->First(); !basket.data->Eof(); basket.data->Next()) {
        if (basket.data->FieldByName(u"SEC"_s)->AsInteger() == 1)
            gross = Money::round(gross + basket.data->FieldByName(u"TUTAR"_s)->AsFloat());
    }

    // The first row of each lookup list supplies valid ids; the delivery and carrier names are
    // kept to compare with the order footer.
    DbxReader *deliveries = proxy().TeslimVer();
    ASSERT_TRUE(deliveries->Next());
    const int delivery = deliveries->Value(0).toInt();
    const QString deliveryName = deliveries->Value(1).toString();
    DbxReader *kinds = proxy().KargoVer();
    ASSERT_TRUE(kinds->Next());
    const int kind = kinds->Value(0).toInt();
    DbxReader *carriers = proxy().KargolarVer(kind);
    ASSERT_TRUE(carriers->Next());
    const int carrier = carriers->rows().FieldByName(u"SIRANO"_s)->AsInteger();
    const QString carrierName = carriers->rows().FieldByName(u"ADI"_s)->AsString();

    // The new order's id must exceed this, and it must still be the highest after the refused
    // second send.
    const qint64 before = scalar(u"SELECT max(IDNO) FROM SIPARISLER");
    ASSERT_TRUE(proxy().SiparisKaydet(copyOf(*dealer), 1, delivery, kind, u"Öğleden önce lütfen"_s,
                                      dealer->Sirano(), carrier));

    DbxReader *orders = proxy().OncekiSiparisler(1);
    ASSERT_TRUE(orders->Next());
    const int order = orders->rows().FieldByName(u"IDNO"_s)->AsInteger();
    EXPECT_GT(order, before) << "the newest order comes first";
    EXPECT_EQ(orders->rows().FieldByName(u"VERENINNOTU"_s)->AsString(), u"Öğleden önce lütfen"_s);
    EXPECT_EQ(orders->rows().FieldByName(u"DURUM"_s)->AsString(), u"Alındı"_s);
    EXPECT_EQ(orders->rows().FieldByName(u"VEREN"_s)->AsString(), u"BAYI1"_s);
    EXPECT_DOUBLE_EQ(orders->rows().FieldByName(u"TUTAR"_s)->AsFloat(), gross);

    DbxReader *lines = proxy().SiparisAyrintisi2(1, order);
    EXPECT_EQ(column(lines->rows(), u"STOKNO"_s), ordered);
    ASSERT_TRUE(lines->rows().Locate(u"STOKNO"_s, stock));
    EXPECT_DOUBLE_EQ(lines->rows().FieldByName(u"MIKTAR"_s)->AsFloat(), 2.0);
    EXPECT_DOUBLE_EQ(lines->rows().FieldByName(u"KALAN"_s)->AsFloat(), 2.0);

    const TSiparisDipAyrinti *footer = proxy().SiparisAytintisiDip(0, order);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->Durumu(), u"Alındı"_s);
    EXPECT_EQ(footer->TeslimCinsi(), deliveryName);
    EXPECT_EQ(footer->Kargo(), carrierName);
    EXPECT_EQ(footer->SizinMesaj(), u"Öğleden önce lütfen"_s);
    EXPECT_EQ(footer->Veren(), u"BAYI1"_s);

    DataPacket rest = proxy().SepetVer2(1);
    EXPECT_EQ(column(*rest.data, u"STOKNO"_s), kept);

    // Nothing selected: nothing is sent, and the client hears so.
    EXPECT_FALSE(
        proxy().SiparisKaydet(copyOf(*dealer), 1, delivery, kind, {}, dealer->Sirano(), carrier));
    // The refused send stored nothing, so the highest order id is still the one just made.
    EXPECT_EQ(scalar(u"SELECT max(IDNO) FROM SIPARISLER"), order);
    EXPECT_EQ(proxy().SiparisAytintisiDip(0, order + 1000), nullptr);
}

// Deleting a balance cancels what is left; a smaller balance cancels the difference, a larger one
// raises the ordered quantity; a price change by a kind-2 user re-prices the line. The order's
// totals follow every change.
TEST_F(StandInServer, BackorderChangesKeepLinesAndOrderTotalsConsistent)
{
    auto manager = session(u"DEMO-TEMSILCI-2"_s);
    // Picks a line with at least 2 still open and nothing cancelled, so that both a smaller
    // balance (1) and a larger one (9) can be tried on it.
    Storage::Statement pick = db().prepare(
        u"SELECT O.CARINO, L.SIRANO, L.SIPARISNO, L.MIKTAR, L.TESLIMEDILEN FROM SIPARISSATIRLARI L "
        u"JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO JOIN CARILER C ON C.CARINO = O.CARINO "
        u"WHERE C.SATICINO = ? AND L.KALAN >= 2 AND L.IPTALEDILEN = 0 ORDER BY L.SIRANO LIMIT 1");
    pick.bind(1, manager->SaticiNo());
    ASSERT_TRUE(pick.step());
    manager->SetCARINO(pick.columnInt(0));
    const int account = pick.columnInt(0);
    const int line = pick.columnInt(1);
    const int order = pick.columnInt(2);
    const double quantity = pick.columnDouble(3);
    const double delivered = pick.columnDouble(4);
    pick.reset();

    // A failed Locate is recorded as a test failure, but the pointer is still returned, with the
    // cursor wherever Locate left it.
    const auto lineOf = [&](int account_, int order_) {
        DbxReader *lines = proxy().SiparisAyrintisi2(account_, order_);
        EXPECT_TRUE(lines->rows().Locate(u"SIRANO"_s, line));
        return &lines->rows();
    };
    // Reading the total in cents absorbs floating-point noise; for example, a stored
    // 1234.5600000001 reads back as 1234.56.
    const auto orderTotal = [&] {
        return double(scalar(u"SELECT round(TUTAR * 100) FROM SIPARISLER WHERE IDNO = :KEY", order))
            / 100.0;
    };
    const auto linesTotal = [&] {
        Storage::Statement q
            = db().prepare(u"SELECT TUTAR FROM SIPARISSATIRLARI WHERE SIPARISNO = ? "
                           u"ORDER BY SIRANO");
        q.bind(1, order);
        double sum = 0;
        while (q.step())
            sum = Money::round(sum + q.columnDouble(0));
        return sum;
    };

    // Lowering the balance to 1 cancels the rest: KALAN drops to 1, and MIKTAR stays as ordered.
    EXPECT_EQ(proxy().BakiyeDegistir(copyOf(*manager), 0, line, line, 1, 1, {}), 1);
    ClientDataSet *l = lineOf(account, order);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"KALAN"_s)->AsFloat(), 1.0);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"MIKTAR"_s)->AsFloat(), quantity)
        << "the order keeps what was ordered";

    // Raising the balance grows the order instead: MIKTAR becomes delivered + 9, and TUTAR follows
    // it. For example, 3 delivered at unit price 10 gives MIKTAR 12 and TUTAR 120.
    EXPECT_EQ(proxy().BakiyeDegistir(copyOf(*manager), 0, line, line, 9, 9, {}), 1);
    l = lineOf(account, order);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"KALAN"_s)->AsFloat(), 9.0);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"MIKTAR"_s)->AsFloat(), delivered + 9);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"TUTAR"_s)->AsFloat(),
                     Money::round((delivered + 9) * l->FieldByName(u"BIRIMFIYAT"_s)->AsFloat()));
    EXPECT_DOUBLE_EQ(orderTotal(), linesTotal());

    // The manager session has kind 2. A unit price of 200 with a rate of 12.5 gives a net unit
    // price of 200 × (1 − 0.125) = 175, and ILKFIYAT must match the stored value.
    EXPECT_EQ(proxy().BakiyeFiyatDegistir(copyOf(*manager), 0, line, line, 9, 9, {}, 200, 12.5), 1);
    l = lineOf(account, order);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"BIRIMFIYAT"_s)->AsFloat(), 200.0);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"INDIRIMORANI1"_s)->AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"NETBIRIMFIYAT"_s)->AsFloat(), 175.0);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"ILKFIYAT"_s)->AsFloat(),
                     double(scalar(u"SELECT round(ILKFIYAT * 100) FROM SIPARISSATIRLARI "
                                   u"WHERE SIRANO = :KEY",
                                   line))
                         / 100.0);
    EXPECT_DOUBLE_EQ(orderTotal(), linesTotal());

    // Zero for both amounts deletes the balance: the line leaves the BakiyelerVer2 list but stays
    // in the order, with KALAN 0 and MIKTAR unchanged.
    EXPECT_EQ(proxy().BakiyeDuzenle(copyOf(*manager), 0, line, line, 0, 0, {}), 1);
    EXPECT_FALSE(proxy().BakiyelerVer2(account)->rows().Locate(u"SIRANO"_s, line));
    l = lineOf(account, order);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"KALAN"_s)->AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"MIKTAR"_s)->AsFloat(), delivered + 9);

    // A deleted balance stays deleted: a change sent from a list read before is refused, and a
    // second delete changes nothing.
    EXPECT_THROW(proxy().BakiyeDegistir(copyOf(*manager), 0, line, line, 3, 3, {}), Error);
    EXPECT_THROW(proxy().BakiyeFiyatDegistir(copyOf(*manager), 0, line, line, 9, 9, {}, 1, 0),
                 Error);
    // A repeated delete still answers 1, but it must leave KALAN and the unit price of 200
    // untouched.
    EXPECT_EQ(proxy().BakiyeDuzenle(copyOf(*manager), 0, line, line, 0, 0, {}), 1);
    l = lineOf(account, order);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"KALAN"_s)->AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(l->FieldByName(u"BIRIMFIYAT"_s)->AsFloat(), 200.0);
    EXPECT_DOUBLE_EQ(orderTotal(), linesTotal());
}

// The statement's running balance ends at the account's balance, and its documents open: an
// invoice with lines adding up to its totals, a collection with its lines and card receipt.
TEST_F(StandInServer, StatementRowsLeadToTheirDocuments)
{
    // The running balance is rebuilt as BORC minus ALACAK. Each BAKIYE must be within half a cent
    // of it, and D must be B when the rounded balance is positive, A when it is negative and a
    // space when it is zero. For example, BORC 100 then ALACAK 30 gives 100 and then 70, both B.
    DbxReader *statement = proxy().CariEkstreVer(1);
    ClientDataSet &rows = statement->rows();
    ASSERT_GT(rows.RecordCount(), 2);
    double balance = 0;
    int invoice = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        balance
            += rows.FieldByName(u"BORC"_s)->AsFloat() - rows.FieldByName(u"ALACAK"_s)->AsFloat();
        EXPECT_NEAR(rows.FieldByName(u"BAKIYE"_s)->AsFloat(), balance, 0.005);
        EXPECT_EQ(rows.FieldByName(u"D"_s)->AsString(),
                  Money::round(balance) > 0       ? u"B"_s
                      : Money::round(balance) < 0 ? u"A"_s
                                                  : u" "_s);
        // The first row whose TURADI contains Fatura supplies the invoice id.
        if (!invoice && rows.FieldByName(u"TURADI"_s)->AsString().contains(u"Fatura"))
            invoice = rows.FieldByName(u"IDNO"_s)->AsInteger();
    }
    EXPECT_DOUBLE_EQ(Money::round(balance), proxy().CariDurumVer(1).toDouble());

    ASSERT_GT(invoice, 0);
    DbxReader *lines = proxy().FaturaGetir(1, invoice);
    DbxReader *totals = proxy().FaturaAltGetir(invoice);
    ASSERT_TRUE(totals->Next());
    double gross = 0;
    while (lines->Next())
        gross = Money::round(gross + lines->rows().FieldByName(u"STOKHAR_TLTUTAR"_s)->AsFloat());
    EXPECT_GT(lines->rows().RecordCount(), 0);
    EXPECT_DOUBLE_EQ(totals->rows().FieldByName(u"TOPLAM"_s)->AsFloat(), gross);
    EXPECT_EQ(proxy().FaturaGetir(2, invoice)->rows().RecordCount(), 0)
        << "another account's invoice shows nothing";

    // The lowest payment id that is also one of account 1's movements is used as the collection.
    const int collection
        = int(scalar(u"SELECT min(P.IDNO) FROM SANALPOSODEMELERI P "
                     u"JOIN CARIHAREKETLER H ON H.IDNO = P.IDNO WHERE H.CARINO = 1"));
    EXPECT_GT(proxy().Tahsilat(collection)->rows().RecordCount(), 0);
    const int payment = proxy().SanalposSiranoVer(collection);
    ASSERT_GT(payment, 0);
    qint64 size = 0;
    // size is an out parameter that must equal the bytes read; an unknown id such as 99999 leaves
    // it at 0.
    QIODevice *pdf = proxy().SAnalPosPdfVer(payment, size);
    const QByteArray first = pdf->readAll();
    EXPECT_EQ(first.size(), size);
    EXPECT_TRUE(first.startsWith("%PDF-"));
    EXPECT_EQ(proxy().SAnalPosPdfVer(payment, size)->readAll(), first) << "kept, not made anew";
    EXPECT_EQ(proxy().SanalposSiranoVer(invoice), 0);
    proxy().SAnalPosPdfVer(99999, size);
    EXPECT_EQ(size, 0);
}
