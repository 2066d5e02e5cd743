#include "appserver/methods/catalogue.h"
#include "appserver/storage/schema.h"
#include "tests/appserver/standinserver.h"

using namespace Qt::StringLiterals;

namespace {

// "869" begins every demo barcode, so it matches the whole catalogue of the test database.
const QString everyStock = u"869"_s;

} // namespace

TEST_F(StandInServer, SearchLimitSettingCapsTheRowsAndNonsenseKeepsTheDefault)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    const qint64 active = scalar(u"SELECT count(*) FROM STOKLAR WHERE AKTIF = 1");
    // The default must lie above the active count; otherwise the run without the setting would
    // already be capped, and the fallback cases could not be told apart from a real cap.
    ASSERT_GT(active, 10);
    ASSERT_LT(active, Methods::StockSearchLimit);
    const auto rowsFound = [&] {
        const DataPacket packet = proxy().StokAraGetirLortax(everyStock, copyOf(*dealer));
        // A packet without data gives -1, so it fails every comparison instead of passing as zero
        // rows.
        return packet.data ? qint64(packet.data->RecordCount()) : -1;
    };
    EXPECT_EQ(rowsFound(), active) << "without the setting";

    const auto setLimit = [&](const QString &value) {
        // An upsert, so each case replaces the previous value instead of adding a second one.
        db().prepare(u"INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES (?, ?) "
                     u"ON CONFLICT (ANAHTAR) DO UPDATE SET DEGER = excluded.DEGER")
            .bind(1, Storage::SettingSearchLimit)
            .bind(2, value)
            .execute();
    };
    struct Case
    {
        QString value;
        qint64 rows;
    };
    // " 12 " is trimmed, and a limit above the stock count just returns every active stock.
    const Case cases[] = {
        { u"7"_s, 7 },
        { u" 12 "_s, 12 },
        { QString::number(active + 1000), active },
        { u"0"_s, active },
        { u"-5"_s, active },
        { u"yüz"_s, active },
        { u""_s, active },
        { u"99999999999"_s, active }, // beyond an int: not a limit the server can take
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        setLimit(c.value);
        EXPECT_EQ(rowsFound(), c.rows);
    }

    // The capped list is the first stocks by number, as without a cap.
    setLimit(u"3"_s);
    const DataPacket packet = proxy().StokAraGetirLortax(everyStock, copyOf(*dealer));
    ASSERT_NE(packet.data, nullptr);
    ASSERT_EQ(packet.data->RecordCount(), 3);
    const int number = packet.data->FieldByName(u"STOK_STOKNO"_s)->Index();
    // Row n is compared with the n-th lowest active STOKNO, taken with :KEY as the OFFSET.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(packet.data->value(row, number).toLongLong(),
                  scalar(u"SELECT STOKNO FROM STOKLAR WHERE AKTIF = 1 ORDER BY STOKNO "
                         u"LIMIT 1 OFFSET :KEY",
                         row));
    }
}
