/*
 * Tests what the store's schema computes and enforces on its own. Each test opens a fresh store
 * with Storage::openStore in a temporary directory and seeds one stock, one customer and one
 * order. It then checks the DURUM each STOKDEPO row derives from its quantities, the overall state
 * in the STOKDURUMLARI view, the KALAN of order lines, and the references and checks that make a
 * statement throw Error. setStore is how every test writes warehouse rows, always for stock 1.
 */
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "platform/core/error.h"
#include "queries.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Storage::Database;
using Storage::Statement;

namespace {

class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The seed rows come after openStore has built the tables; later tests rely on customer 1
        // and order 1 existing, since basket and order lines refer to them.
        m_db.emplace(Storage::openStore(m_dir.filePath(u"schema.db"_s)));
        db().execute(
            u"INSERT INTO STOKLAR (STOKNO, KOD, ADI, LISTEFIYAT) VALUES (1, 'A-1', 'Buji', 100);"
            u"INSERT INTO CARILER (CARINO, CARIKOD, CARIADI) VALUES (1, '120.01.001', 'Deneme "
            u"Oto');"
            u"INSERT INTO SIPARISLER (IDNO, CARINO, TARIH) VALUES (1, 1, '2025-11-01 10:00:00');");
    }

    Database &db() { return *m_db; }

    // Each loop writes the same stock and warehouse again and again, so INSERT OR REPLACE must
    // overwrite the row; a second row would make the DURUM read ambiguous.
    void setStore(int warehouse, double quantity, double critical, double onTheWay, int supply)
    {
        db().prepare(u"INSERT OR REPLACE INTO STOKDEPO (STOKNO, DEPONO, MIKTAR, KRITIKMIKTAR, "
                     u"YOLDAKI, TEMIN) "
                     u"VALUES (1, ?, ?, ?, ?, ?)")
            .bind(1, warehouse)
            .bind(2, quantity)
            .bind(3, critical)
            .bind(4, onTheWay)
            .bind(5, supply)
            .execute();
    }

    QTemporaryDir m_dir;
    // Held in an optional because the database is only opened in SetUp, after the temporary
    // directory is known to be valid.
    std::optional<Database> m_db;
};

} // namespace

TEST_F(SchemaTest, WarehouseStateFollowsQuantitiesAndSupply)
{
    struct Case
    {
        const char *name;
        double quantity, critical, onTheWay;
        int supply, state;
    };
    // The state is decided in this order: above critical gives 1; some left but at or below
    // critical gives 2, even with 9 on the way; with nothing left, on the way gives 3, supply 1
    // gives 4, supply 2 gives 5, otherwise 0. With critical 0, a quantity of 1 is above it, so 1.
    const Case cases[] = {
        { "above critical: Var", 10, 3, 0, 0, 1 },
        { "at critical: Telefon Açınız", 3, 3, 0, 0, 2 },
        { "a few, something on the way: still Telefon Açınız", 2, 3, 9, 2, 2 },
        { "none, on the way: Yolda", 0, 3, 5, 0, 3 },
        { "none, special order: Özel Sipariş", 0, 3, 0, 1, 4 },
        { "none, being procured: Tedarik Sürecinde", 0, 3, 0, 2, 5 },
        { "none at all: Yok", 0, 3, 0, 0, 0 },
        { "no critical amount, one left: Var", 1, 0, 0, 0, 1 },
    };
    for (const Case &c : cases) {
        setStore(1, c.quantity, c.critical, c.onTheWay, c.supply);
        EXPECT_EQ(queryInt(db(), u"SELECT DURUM FROM STOKDEPO WHERE STOKNO = 1 AND DEPONO = 1"),
                  c.state)
            << c.name;
    }
}

TEST_F(SchemaTest, OverallStateIsTheBestOfBothWarehouses)
{
    // Quantities that give the wanted state in one warehouse.
    struct Setting
    {
        double quantity, onTheWay;
        int supply;
    };
    // The index is the state each setting gives with critical 2. Index 0 is nothing, 1 is fifty
    // (above critical), 2 is one (at or below), 3 is four on the way, 4 is supply 1 and 5 is
    // supply 2.
    const Setting forState[]
        = { { 0, 0, 0 }, { 50, 0, 0 }, { 1, 0, 0 }, { 0, 4, 0 }, { 0, 0, 1 }, { 0, 0, 2 } };
    struct Case
    {
        int first, second, overall;
    };
    // The overall state is not the larger number: {2,1} gives 1, {3,2} gives 2, {5,4} gives 4 and
    // {5,0} gives 5. So Var ranks above Telefon Açınız, which ranks above Yolda, and Özel Sipariş
    // ranks above Tedarik Sürecinde, which ranks above Yok.
    const Case cases[]
        = { { 0, 0, 0 }, { 0, 3, 3 }, { 2, 1, 1 }, { 5, 4, 4 }, { 5, 0, 5 }, { 3, 2, 2 } };
    for (const Case &c : cases) {
        setStore(1, forState[c.first].quantity, 2, forState[c.first].onTheWay,
                 forState[c.first].supply);
        setStore(2, forState[c.second].quantity, 2, forState[c.second].onTheWay,
                 forState[c.second].supply);
        Statement view = db().prepare(u"SELECT DEPOBIRDURUM, DEPOIKIDURUM, DURUM, ELDEKI FROM "
                                      u"STOKDURUMLARI WHERE STOKNO = 1");
        ASSERT_TRUE(view.step());
        EXPECT_EQ(view.columnInt(0), c.first);
        EXPECT_EQ(view.columnInt(1), c.second);
        EXPECT_EQ(view.columnInt(2), c.overall) << c.first << " + " << c.second;
        // ELDEKI adds both warehouses; for {2,1} that is 1 + 50 = 51.
        EXPECT_DOUBLE_EQ(view.columnDouble(3),
                         forState[c.first].quantity + forState[c.second].quantity);
    }
    // A stock without any warehouse row is simply not available.
    db().execute(u"DELETE FROM STOKDEPO");
    // The view still lists the stock with state 0; without that row, queryInt would give -1
    // instead.
    EXPECT_EQ(queryInt(db(), u"SELECT DURUM FROM STOKDURUMLARI WHERE STOKNO = 1"), 0);
}

TEST_F(SchemaTest, BackorderBalanceIsWhatIsNeitherDeliveredNorCancelled)
{
    const auto addLine = [&](double quantity, double delivered, double cancelled) {
        db().prepare(u"INSERT INTO SIPARISSATIRLARI (SIPARISNO, STOKNO, MIKTAR, TESLIMEDILEN, "
                     u"IPTALEDILEN, "
                     u"BIRIMFIYAT, ILKFIYAT, TUTAR, INDIRIMTUTAR, NETTUTAR, NETBIRIMFIYAT, "
                     u"VERGITUTARI, KDVLITUTAR) "
                     u"VALUES (1, 1, ?, ?, ?, 10, 10, 0, 0, 0, 0, 0, 0)")
            .bind(1, quantity)
            .bind(2, delivered)
            .bind(3, cancelled)
            .execute();
    };
    // KALAN is quantity minus delivered minus cancelled: 10 - 4 - 1 = 5.
    addLine(10, 4, 1);
    EXPECT_DOUBLE_EQ(queryDouble(db(), u"SELECT KALAN FROM SIPARISSATIRLARI"), 5);
    // More delivered than ordered would be a negative balance: refused.
    EXPECT_THROW(addLine(3, 3, 1), Error);
    // 3 - 4 - 0 = -1, refused just like 3 - 3 - 1.
    EXPECT_THROW(addLine(3, 4, 0), Error);
    // Neither refused insert left a row behind.
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM SIPARISSATIRLARI"), 1);
}

TEST_F(SchemaTest, ReferencesAndRulesAreEnforced)
{
    // A basket line of an unknown customer, a second line of the same stock, a user without
    // account, a campaign without price: each refused.
    const auto addBasketLine = [&](int customer) {
        db().prepare(u"INSERT INTO SEPET (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, TUTAR, INDIRIMTUTAR, "
                     u"NETTUTAR, "
                     u"NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR, TARIH) VALUES (?, 1, 1, 10, 10, 0, "
                     u"10, 10, 2, 12, "
                     u"'2025-11-28 10:00:00')")
            .bind(1, customer)
            .execute();
    };
    // Customer 99 does not exist, so the reference to CARILER refuses the line.
    EXPECT_THROW(addBasketLine(99), Error);
    addBasketLine(1);
    // A second line for the same stock is refused even for a known customer.
    EXPECT_THROW(addBasketLine(1), Error);
    EXPECT_THROW(
        db().execute(u"INSERT INTO KULLANICILAR (ADI, SIFRE, MUSTERITIPI) VALUES ('X', 'Y', 0)"),
        Error);
    EXPECT_THROW(
        db().execute(
            u"INSERT INTO KULLANICILAR (ADI, SIFRE, MUSTERITIPI, CARINO) VALUES ('X', 'Y', 1, 1)"),
        Error);
    EXPECT_THROW(
        db().execute(
            u"INSERT INTO KULLANICILAR (ADI, SIFRE, MUSTERITIPI, CARINO) VALUES ('X', 'Y', 5, 1)"),
        Error);
    // Setting KAMPANYA on a stock that has no campaign price is refused.
    EXPECT_THROW(db().execute(u"UPDATE STOKLAR SET KAMPANYA = 1 WHERE STOKNO = 1"), Error);
    // Customer 1 cannot be deleted while rows still refer to it.
    EXPECT_THROW(db().execute(u"DELETE FROM CARILER WHERE CARINO = 1"), Error);
    // Only the one accepted basket line remains after all the refusals.
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM SEPET"), 1);
}
