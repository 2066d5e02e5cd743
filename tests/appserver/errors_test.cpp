#include "platform/core/error.h"
#include "tests/appserver/standinserver.h"

#include <QDate>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What the tables a change could touch hold, summed up, to see that a refused call changed
// nothing.
QString contents(Storage::Database &db)
{
    // Joins counts and totals from SEPET, SIPARISLER, SIPARISSATIRLARI, ISTEKLER and BILGISAYARLAR
    // into one text. A refused call that added, removed or changed a row in these tables would
    // change it.
    Storage::Statement query = db.prepare(
        u"SELECT (SELECT count(*) || '/' || total(MIKTAR) || '/' || total(BIRIMFIYAT) || '/' || "
        u"total(SEC) FROM SEPET) || ' ' || "
        u"(SELECT count(*) || '/' || total(TUTAR) FROM SIPARISLER) || ' ' || "
        u"(SELECT count(*) || '/' || total(MIKTAR) || '/' || total(IPTALEDILEN) || '/' || "
        u"total(BIRIMFIYAT) FROM SIPARISSATIRLARI) || ' ' || "
        u"(SELECT count(*) FROM ISTEKLER) || ' ' || (SELECT count(*) FROM BILGISAYARLAR)");
    // Every subquery is an aggregate, so the query always yields one row.
    query.step();
    return query.columnText(0);
}

} // namespace

// Input that does not fit is refused with a message that says what is wrong, and changes
// nothing.
TEST_F(StandInServer, BadInputIsRefusedWithAClearErrorAndChangesNothing)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    const auto passive = session(u"DEMO-PASIF"_s);
    auto staff = session(u"DEMO-TEMSILCI-1"_s);
    auto manager = session(u"DEMO-TEMSILCI-2"_s);
    ASSERT_TRUE(dealer && passive && staff && manager);
    // The staff session acts for account 1 from here on.
    staff->SetCARINO(1);
    // Ids are looked up rather than fixed, so they follow whatever the demo data holds.
    const int otherLine = int(scalar(u"SELECT min(SIRANO) FROM SEPET WHERE CARINO = 2"));
    const int ownLine = int(scalar(u"SELECT min(SIRANO) FROM SEPET WHERE CARINO = 1"));
    const int otherBackorder = int(scalar(
        u"SELECT min(L.SIRANO) FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
        u"WHERE O.CARINO = 2 AND L.KALAN > 0"));
    const int ownBackorder = int(scalar(
        u"SELECT min(L.SIRANO) FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
        u"WHERE O.CARINO = 1 AND L.KALAN > 0"));
    const int foreignCustomer = int(scalar(u"SELECT min(CARINO) FROM CARILER WHERE SATICINO <> "
                                           u"(SELECT SATICINO FROM CARILER WHERE CARINO = 1)"));
    const int carrierOfKind2
        = int(scalar(u"SELECT min(SIRANO) FROM KARGOFIRMALARI WHERE KARGOID = 2"));
    const int carrierOfKind1
        = int(scalar(u"SELECT min(SIRANO) FROM KARGOFIRMALARI WHERE KARGOID = 1"));
    // Each id must exist, or a case would test a missing row instead of the intended one.
    for (const int id : { otherLine, ownLine, otherBackorder, ownBackorder, foreignCustomer,
                          carrierOfKind1, carrierOfKind2 })
        ASSERT_GT(id, 0);
    // Report and statement calls take dates as day counts, so a fixed day is turned into one.
    const double today = double(QDate(1899, 12, 30).daysTo(QDate(2025, 11, 28)));
    auto &p = proxy();
    // The calls take the session record by unique_ptr, so each one needs a fresh copy.
    const auto d = [&] {
        return copyOf(*dealer);
    };
    // These give a copy of a session record that claims another account or user.
    const auto withAccount = [&](const TSonucBilgisi &r, int account) {
        auto record = copyOf(r);
        record->SetCARINO(account);
        return record;
    };
    const auto withUser = [&](int user) {
        auto record = copyOf(*dealer);
        record->SetSirano(user);
        return record;
    };
    // price and rate default to 10 and 0, so a case only passes the values it tests.
    const auto add = [&](std::unique_ptr<TSonucBilgisi> record, int carino, int stock,
                         double quantity, double price = 10, double rate = 0) {
        p.SepetEkle2(std::move(record), carino, stock, {}, {}, quantity, 20, price, rate, 0, 0, 0,
                     0, 0);
    };

    struct Case
    {
        const char *name;
        std::function<void()> call;
        QString message; // a part of the error text
    };
    const Case cases[] = {
        { "basket add without a session record", [&] { add(nullptr, 1, 1, 1); },
          u"oturum bilgisi"_s },
        { "unknown stock", [&] { add(d(), 1, 999999, 1); }, u"999999 numaralı stok bulunamadı"_s },
        { "quantity zero", [&] { add(d(), 1, 1, 0); }, u"Miktar 1 ile"_s },
        { "negative quantity", [&] { add(d(), 1, 1, -2); }, u"Miktar 1 ile"_s },
        { "fraction of a piece", [&] { add(d(), 1, 1, 1.5); }, u"Miktar 1 ile"_s },
        { "absurd quantity", [&] { add(d(), 1, 1, 5e6); }, u"Miktar 1 ile"_s },
        { "another account's basket", [&] { add(d(), 2, 1, 1); }, u"işlem yapılamaz"_s },
        { "record claiming another account", [&] { add(withAccount(*dealer, 2), 2, 1, 1); },
          u"adına işlem yapamaz"_s },
        { "unknown user in the record", [&] { add(withUser(99999), 1, 1, 1); },
          u"99999 numaralı kullanıcı bulunamadı"_s },
        { "inactive user", [&] { p.StokAraGetirLortax(u"FREN"_s, copyOf(*passive)); },
          u"aktif değil"_s },
        { "staff working for another representative's customer",
          [&] { add(withAccount(*staff, foreignCustomer), foreignCustomer, 1, 1); },
          u"carilerinden değil"_s },
        { "negative price from staff", [&] { add(copyOf(*staff), 1, 1, 1, -1); },
          u"Fiyat negatif olamaz"_s },
        { "rate above 100 from staff", [&] { add(copyOf(*staff), 1, 1, 1, 10, 150); },
          u"100'den büyük"_s },
        { "change of another account's line",
          [&] { p.SepetGuncelle2(d(), 1, 0, {}, {}, 2, 20, 0, 0, 0, otherLine, 0, 0, 0); },
          u"başka bir cariye ait"_s },
        { "change of an unknown line",
          [&] { p.SepetGuncelle2(d(), 1, 0, {}, {}, 2, 20, 0, 0, 0, 999999, 0, 0, 0); },
          u"sepet satırı bulunamadı"_s },
        { "change naming another stock",
          [&] { p.SepetGuncelle2(d(), 1, 999999, {}, {}, 2, 20, 0, 0, 0, ownLine, 0, 0, 0); },
          u"stoğun satırı değil"_s },
        { "deletion of another account's line", [&] { p.SepetSatirSil(d(), otherLine, {}); },
          u"başka bir cariye ait"_s },
        { "selection mark other than 0 or 1", [&] { p.SepetSecimGuncelle(ownLine, 2); },
          u"Seçim 0 ya da 1"_s },
        { "selection of an unknown line", [&] { p.SepetSecimGuncelle(999999, 1); },
          u"sepet satırı bulunamadı"_s },
        { "order with an unknown delivery kind",
          [&] { p.SiparisKaydet(d(), 1, 999, 1, {}, 0, carrierOfKind1); }, u"teslim türü yok"_s },
        { "order with a carrier of another cargo kind",
          [&] { p.SiparisKaydet(d(), 1, 1, 1, {}, 0, carrierOfKind2); },
          u"kargo türünden değil"_s },
        { "order for another account",
          [&] { p.SiparisKaydet(d(), 2, 1, 1, {}, 0, carrierOfKind1); }, u"işlem yapılamaz"_s },
        { "order message beyond reason",
          [&] { p.SiparisKaydet(d(), 1, 1, 1, QString(5000, u'x'), 0, carrierOfKind1); },
          u"çok uzun"_s },
        { "extra discount on an order",
          [&] { p.SiparisKaydetJendel(d(), 1, 1, 1, {}, 0, carrierOfKind1, 5, {}); },
          u"ek indirim"_s },
        { "another account's backorder",
          [&] { p.BakiyeDuzenle(d(), 0, otherBackorder, otherBackorder, 1, 1, {}); },
          u"başka bir cariye ait"_s },
        { "backorder balance of zero",
          [&] { p.BakiyeDegistir(d(), 0, ownBackorder, ownBackorder, 0, 0, {}); },
          u"Yeni bakiye"_s },
        { "price change by a user of kind 1",
          [&] {
              p.BakiyeFiyatDegistir(copyOf(*staff), 0, ownBackorder, ownBackorder, 1, 1, {}, 5, 0);
          },
          u"fiyat değiştirme yetkisi yok"_s },
        { "price change by a dealer",
          [&] { p.BakiyeFiyatDegistir(d(), 0, ownBackorder, ownBackorder, 1, 1, {}, 5, 0); },
          u"fiyat değiştirme yetkisi yok"_s },
        { "report for a dealer",
          [&] {
              qint64 size = 0;
              p.RaporGetir(6, 6, dealer->Sirano(), 1, {}, today, today, size);
          },
          u"yalnız temsilciler"_s },
        { "unknown report",
          [&] {
              qint64 size = 0;
              p.RaporGetir(9, 9, staff->Sirano(), 1, {}, today, today, size);
          },
          u"9 numaralı rapor yok"_s },
        { "report on another representative's customer",
          [&] {
              qint64 size = 0;
              p.RaporGetir(6, 6, staff->Sirano(), foreignCustomer, {}, today, today, size);
          },
          u"carilerinden değil"_s },
        { "customer list code out of range", [&] { p.CariSepetVer(copyOf(*staff), 9); },
          u"Liste kodu 1 ile 7"_s },
        { "empty computer id at login", [&] { p.BuyukGetir(u" "_s); }, u"boş olamaz"_s },
        { "statement with an impossible date", [&] { p.CariEkstreVer2(1, 1e9, 1e9); },
          u"Geçersiz tarih"_s },
        { "search text beyond reason", [&] { p.StokAraGetirLortax(QString(2000, u'A'), d()); },
          u"çok uzun"_s },
        { "request from an unregistered computer",
          [&] {
              p.MailGonserCariNormal(u"YOK-BOYLE-PC"_s, u"Konu"_s, {}, {}, {}, {}, {}, {}, {}, {},
                                     {}, {}, {}, {}, {}, {}, u"metin"_s);
          },
          u"kayıtlı değil"_s },
        { "warning of an unknown account", [&] { p.CariVadeGunGecmismiBul(99999); },
          u"99999 numaralı cari bulunamadı"_s },
        { "balance text of an unknown account", [&] { p.CariDurumVer(99999); },
          u"99999 numaralı cari bulunamadı"_s },
    };

    // A case that returns normally is recorded as a failure. An exception other than Error escapes
    // and fails the test.
    const QString before = contents(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(c.message))
                << e.message().toStdString() << " does not say " << c.message.toStdString();
        }
    }
    // After all the cases, the tables must read exactly as before.
    EXPECT_EQ(contents(db()), before);
    // The connection stays usable after the refusals.
    EXPECT_EQ(proxy().SepetVer2(1).data->RecordCount(), 5);
}

// A request body over the limit is refused with a reason the client shows, without the server
// keeping it, and the same connection serves the next call.
TEST_F(StandInServer, OversizedRequestIsRefusedAndTheConnectionServesTheNextCall)
{
    struct Case
    {
        const char *name;
        qsizetype length; // of the text sent; the body adds 20 bytes around it
        bool refused;
    };
    // A text of length L makes a body of L + 20 bytes. So limit - 64 gives limit - 44, which is
    // under, and limit - 18 gives limit + 2, which is over.
    const auto limit = qsizetype(AppServer::MaxRequestBody);
    const Case cases[] = {
        { "just under the limit", limit - 64, false },
        { "just over the limit", limit - 18, true },
        { "twice the limit", 2 * limit, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text(c.length, u'a');
        try {
            // A call that is not refused must echo back text of the same length.
            EXPECT_EQ(proxy().EchoString(text).size(), text.size());
            EXPECT_FALSE(c.refused);
        } catch (const Error &e) {
            EXPECT_TRUE(c.refused) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"EchoString: istek gövdesi 8 MiB sınırını aşıyor"_s))
                << e.message().toStdString();
        }
        // Runs after every case, refused or not, to show the connection still works.
        EXPECT_EQ(proxy().EchoString(u"sonra"_s), u"sonra"_s);
    }
}
