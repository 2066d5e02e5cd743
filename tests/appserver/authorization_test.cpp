#include "platform/core/error.h"
#include "platform/core/jsonmarshal.h"
#include "server/methodcatalogue.h"
#include "tests/appserver/standinserver.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What the tables a call could touch hold, summed up, to see that refused calls changed nothing.
QString contents(Storage::Database &db)
{
    // Each subquery yields counts and totals joined by '/', and the three parts are joined by
    // spaces into one text, so an added, removed or altered row in these columns changes the
    // string.
    Storage::Statement query = db.prepare(
        u"SELECT (SELECT count(*) || '/' || total(MIKTAR) || '/' || total(SEC) FROM SEPET) || ' ' "
        u"|| (SELECT count(*) || '/' || total(TUTAR) FROM SIPARISLER) || ' ' || "
        u"(SELECT count(*) || '/' || total(MIKTAR) || '/' || total(IPTALEDILEN) || '/' || "
        u"total(BIRIMFIYAT) FROM SIPARISSATIRLARI)");
    // A SELECT with only scalar subqueries and no FROM yields exactly one row, so one step is
    // enough.
    query.step();
    return query.columnText(0);
}

// Returns the name of the method's first TSonucBilgisi parameter, or an empty view when it has
// none; the caller skips methods for which this is empty.
QStringView sessionParameterOf(const MethodInfo &method)
{
    for (const ParamInfo &p : method.params) {
        if (p.className == u"TSonucBilgisi")
            return QStringView(p.name.data(), qsizetype(p.name.size()));
    }
    return {};
}

} // namespace

// Every method that carries the session record checks it before anything else, also those that
// only answer an empty value: a record that names a user who does not exist, carries another
// password than the user's, comes from a computer not registered to the user, or names another
// user than the login gave is refused by all; the record the login gave is not.
TEST_F(StandInServer, EveryMethodWithASessionRecordRefusesAForgedOne)
{
    // Two dealer logins: the second supplies a genuine user and account number that do not belong
    // to the first user's computer.
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    const auto other = session(u"DEMO-BAYI-2"_s);
    ASSERT_TRUE(dealer && other);
    // A user with a password of its own: the first demo accounts all share theirs.
    Storage::Statement stranger = db().prepare(
        u"SELECT K.SIRANO, K.CARINO, B.BILGISAYARID FROM KULLANICILAR K JOIN BILGISAYARLAR B "
        u"ON B.SIRANO = K.SIRANO WHERE K.AKTIF = 1 AND K.SIFRE <> ? ORDER BY K.SIRANO");
    // Binding the dealer's password selects the lowest numbered active user with a registered
    // computer and a different password, so a forgery that uses all three of that user's
    // identifiers can fail only on the password.
    stranger.bind(1, dealer->SIFRE());
    ASSERT_TRUE(stranger.step());
    const int strangerUser = stranger.columnInt(0);
    const int strangerAccount = stranger.columnInt(1);
    const QString strangerComputer = stranger.columnText(2);
    stranger.reset();
    // Each forgery starts from a fresh copy of the dealer's record, applies one change, and goes
    // through marshal and fromJson, so it is posted as the same JSON object a client sends; the
    // dealer's own record stays untouched.
    const auto forged = [&](const std::function<void(TSonucBilgisi &)> &change) {
        auto record = copyOf(*dealer);
        change(*record);
        return QJsonDocument::fromJson(marshal(*record)).object();
    };
    // One forged record, a label for the trace, and the refusal fragment the server's answer must
    // contain.
    struct Forgery
    {
        const char *name;
        QJsonValue record;
        QString refusal; // a part of the reason; empty for the record the login gave
    };
    const Forgery forgeries[] = {
        { "unknown user", forged([](TSonucBilgisi &r) { r.SetSirano(99999); }),
          u"99999 numaralı kullanıcı bulunamadı"_s },
        { "wrong password", forged([](TSonucBilgisi &r) { r.SetSIFRE(r.SIFRE() + u'x'); }),
          u"şifresi değil"_s },
        { "empty password", forged([](TSonucBilgisi &r) { r.SetSIFRE(QString()); }),
          u"şifresi değil"_s },
        { "unregistered computer",
          forged([](TSonucBilgisi &r) { r.SetBILGISAYARID(u"BILINMEYEN-PC"_s); }),
          u"kayıtlı değil"_s },
        { "another user's number", forged([&](TSonucBilgisi &r) {
              r.SetSirano(other->Sirano());
              r.SetCARINO(other->CARINO());
          }),
          u"kayıtlı değil"_s },
        { "another user's number, computer and account with this user's password",
          forged([&](TSonucBilgisi &r) {
              r.SetSirano(strangerUser);
              r.SetCARINO(strangerAccount);
              r.SetBILGISAYARID(strangerComputer);
          }),
          u"şifresi değil"_s },
        { "the login's record", forged([](TSonucBilgisi &) {}), QString() },
    };
    // One fragment for each refusal kind above; none of them may appear in the answer to the
    // login's own record.
    const QString refusals[]
        = { u"kullanıcı bulunamadı"_s, u"şifresi değil"_s, u"kayıtlı değil"_s };

    httplib::Client http("127.0.0.1", port());
    int checked = 0;
    // checked counts the methods actually posted, so the bound at the end catches a catalogue in
    // which too few methods carry a session record.
    for (const MethodInfo &method : methodCatalogue()) {
        if (sessionParameterOf(method).isEmpty())
            continue;
        const QString name
            = QStringView(method.name.data(), qsizetype(method.name.size())).toString();
        SCOPED_TRACE(name.toStdString());
        // Methods with a callback parameter are skipped before any forgery is posted and are not
        // counted in checked.
        bool callback = false;
        for (const ParamInfo &p : method.params)
            callback = callback || p.type == ParamType::Callback;
        if (callback)
            continue; // this wire cannot carry the call at all
        for (const Forgery &f : forgeries) {
            SCOPED_TRACE(f.name);
            QJsonArray inputs;
            // Out parameters are not sent; each other parameter gets the forgery in its
            // TSonucBilgisi slot and null elsewhere, so positions match the method's signature.
            for (const ParamInfo &p : method.params) {
                if (p.direction != ParamDirection::Out)
                    inputs.append(p.className == u"TSonucBilgisi" ? f.record : QJsonValue());
            }
            const std::string body = QJsonDocument(QJsonObject { { u"_parameters"_s, inputs } })
                                         .toJson()
                                         .toStdString();
            const auto answer = http.Post(
                ("/datasnap/rest/TServerMethods1/%22" + name.toStdString() + "%22/?json=true")
                    .c_str(),
                body, "text/plain;charset=UTF-8");
            ASSERT_TRUE(answer);
            const QString text = QString::fromStdString(answer->body);
            // No status is checked for the genuine record: success means that no session refusal
            // fragment appears anywhere in the body.
            if (f.refusal.isEmpty()) {
                // The other inputs are null, which a handler may refuse for its own reasons.
                for (const QString &refusal : refusals)
                    EXPECT_FALSE(text.contains(refusal)) << answer->body;
                continue;
            }
            // A forged record must end the call with status 500 and a body naming the expected
            // refusal, whatever the null inputs would have caused.
            EXPECT_EQ(answer->status, 500);
            EXPECT_TRUE(text.contains(f.refusal)) << answer->body;
        }
        ++checked;
    }
    // More than 40 methods must have been posted, so skipping too many for callbacks or missing
    // session parameters fails the test.
    EXPECT_GT(checked, 40);
}

// One account never reads or changes another's basket, orders or balances: neither with a record
// that claims the other account nor with a line, order or account number of the other account
// beside its own record. Representatives of kind 1 work only for their representative's
// customers; kind 2 for any.
TEST_F(StandInServer, SessionRecordsActOnlyForAccountsTheirUserMayWorkFor)
{
    // Five logins: a dealer, a user expected to be refused as inactive, a dealer whose account is
    // closed below, and representatives of kinds 1 and 2.
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    const auto passive = session(u"DEMO-PASIF"_s);
    const auto closedAccount = session(u"DEMO-BAYI-3"_s);
    auto staff = session(u"DEMO-TEMSILCI-1"_s);
    auto manager = session(u"DEMO-TEMSILCI-2"_s);
    ASSERT_TRUE(dealer && passive && closedAccount && staff && manager);
    {
        // The account is closed only after DEMO-BAYI-3 has logged in, so a record exists that must
        // now be refused for its closed account.
        Storage::Statement close = db().prepare(u"UPDATE CARILER SET AKTIF = 0 WHERE CARINO = 3");
        close.execute();
    }
    // The lowest account whose SATICINO differs from account 1's, used as a customer outside the
    // kind 1 representative's reach.
    const int foreignCustomer = int(scalar(u"SELECT min(CARINO) FROM CARILER WHERE SATICINO <> "
                                           u"(SELECT SATICINO FROM CARILER WHERE CARINO = 1)"));
    // The next two lookups find a basket line and a backorder line (KALAN > 0) owned by account 2,
    // to be sent beside the dealer's own record.
    const int otherLine = int(scalar(u"SELECT min(SIRANO) FROM SEPET WHERE CARINO = 2"));
    const int otherBackorder = int(scalar(
        u"SELECT min(L.SIRANO) FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
        u"WHERE O.CARINO = 2 AND L.KALAN > 0"));
    const int carrier = int(scalar(u"SELECT min(SIRANO) FROM KARGOFIRMALARI WHERE KARGOID = 1"));
    const int stock
        = int(scalar(u"SELECT min(STOKNO) FROM STOKLAR WHERE AKTIF = 1 AND STOKNO NOT IN "
                     u"(SELECT STOKNO FROM SEPET WHERE CARINO = 1)"));
    // Every lookup must have found a positive number, so no case below is refused merely because a
    // fixture row is missing.
    for (const int id : { foreignCustomer, otherLine, otherBackorder, carrier, stock })
        ASSERT_GT(id, 0);
    // Both representatives act for account 1; the assertion after ensures account 1 is not among
    // the manager's own customers, so the manager's later success proves kind 2 reach.
    staff->SetCARINO(1);
    manager->SetCARINO(1);
    ASSERT_NE(scalar(u"SELECT SATICINO FROM CARILER WHERE CARINO = 1"), manager->SaticiNo())
        << "the manager's own customers would prove nothing";

    // as copies a record with another CARINO, and user copies the dealer's record with another
    // Sirano; neither changes the record it copies.
    const auto as = [](const TSonucBilgisi &r, int account) {
        auto record = copyOf(r);
        record->SetCARINO(account);
        return record;
    };
    const auto user = [&](int number) {
        auto record = copyOf(*dealer);
        record->SetSirano(number);
        return record;
    };
    auto &p = proxy();
    // A fixed day as a count of days from the epoch given in the code; the report case asks for
    // the 400 days up to it.
    const double today = double(QDate(1899, 12, 30).daysTo(QDate(2025, 11, 28)));

    // One proxy call that must throw an Error whose message contains refusal.
    struct Case
    {
        const char *name;
        std::function<void()> call;
        QString refusal; // a part of the reason
    };
    const Case cases[] = {
        // The user named by the record.
        { "unknown user searches", [&] { p.StokAraGetirLortax(u"FREN"_s, user(99999)); },
          u"99999 numaralı kullanıcı bulunamadı"_s },
        { "unknown user logs out", [&] { p.CikisGonder(user(99999)); }, u"kullanıcı bulunamadı"_s },
        { "inactive user counts baskets", [&] { p.SepetSayisi(copyOf(*passive)); },
          u"aktif değil"_s },
        { "inactive user reads badges", [&] { p.BalonGetir(copyOf(*passive)); }, u"aktif değil"_s },
        { "inactive user downloads a document",
          [&] {
              // BelgeIndir2 fills size and name through references, so locals are needed even
              // though the call should throw.
              qint64 size = 0;
              QString name;
              p.BelgeIndir2(1, size, name, copyOf(*passive));
          },
          u"aktif değil"_s },
        { "dealer of a closed account searches",
          [&] { p.StokAraGetirLortax(u"FREN"_s, copyOf(*closedAccount)); },
          u"cari hesap aktif değil"_s },
        // A record that claims another account.
        { "dealer reads another account's badges", [&] { p.BalonGetir(as(*dealer, 2)); },
          u"adına işlem yapamaz"_s },
        { "dealer empties another account's basket", [&] { p.SepetHepsiniSil(as(*dealer, 2)); },
          u"adına işlem yapamaz"_s },
        { "dealer orders for another account",
          [&] { p.SiparisKaydet(as(*dealer, 2), 2, 1, 1, {}, 0, carrier); },
          u"adına işlem yapamaz"_s },
        { "dealer changes another account's backorder",
          [&] { p.BakiyeDegistir(as(*dealer, 2), 0, 0, otherBackorder, 1, 1, {}); },
          u"adına işlem yapamaz"_s },
        { "dealer reports on another account",
          [&] { p.RaporAlinanSiparisler(as(*dealer, 2), today - 400, today); },
          u"adına işlem yapamaz"_s },
        { "representative of kind 1 works for another representative's customer",
          [&] {
              // The account argument equals the record's CARINO here, so only the
              // representative-to-customer rule is left to refuse the call.
              p.SepetEkle2(as(*staff, foreignCustomer), foreignCustomer, stock, {}, {}, 1, 20, 10,
                           0, 0, 0, 0, 0, 0);
          },
          u"carilerinden değil"_s },
        { "representative of kind 1 reads another representative's customer's badges",
          [&] { p.BalonGetir(as(*staff, foreignCustomer)); }, u"carilerinden değil"_s },
        { "representative works for an account that does not exist",
          [&] { p.SepetHepsiniSil(as(*manager, 99999)); }, u"99999 numaralı cari bulunamadı"_s },
        // Numbers beside the record that name another account's data.
        { "account number beside the record: basket add",
          [&] { p.SepetEkle2(copyOf(*dealer), 2, stock, {}, {}, 1, 20, 0, 0, 0, 0, 0, 0, 0); },
          u"işlem yapılamaz"_s },
        { "account number beside the record: basket change",
          [&] { p.SepetGuncelle(copyOf(*dealer), 2, 0, {}, {}, 2, 20, 0, 0, 0, otherLine); },
          u"işlem yapılamaz"_s },
        { "account number beside the record: order",
          [&] { p.SiparisKaydet(copyOf(*dealer), 2, 1, 1, {}, 0, carrier); },
          u"işlem yapılamaz"_s },
        { "another account's basket line: change",
          [&] {
              // The account argument is the dealer's own 1 and only the line number belongs to
              // account 2, so the refusal must come from checking who owns the line.
              p.SepetGuncelle2(copyOf(*dealer), 1, 0, {}, {}, 2, 20, 0, 0, 0, otherLine, 0, 0, 0);
          },
          u"başka bir cariye ait"_s },
        { "another account's basket line: delete",
          [&] { p.SepetSatirSil(copyOf(*dealer), otherLine, {}); }, u"başka bir cariye ait"_s },
        { "another account's order line: cancel",
          [&] { p.BakiyeDuzenle(copyOf(*dealer), 0, 0, otherBackorder, 1, 1, {}); },
          u"başka bir cariye ait"_s },
        { "another account's order line: new price, by a manager",
          [&] { p.BakiyeFiyatDegistir(copyOf(*manager), 0, 0, otherBackorder, 1, 1, {}, 5, 0); },
          u"başka bir cariye ait"_s },
    };

    // Snapshot taken before any case runs; an equal snapshot after the loop shows that no refused
    // call wrote to the summed tables.
    const QString before = contents(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A call that returns normally is a failure; any other exception type is not caught and
        // ends the test.
        try {
            c.call();
            ADD_FAILURE() << "not refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(c.refusal))
                << e.message().toStdString() << " does not say " << c.refusal.toStdString();
        }
    }
    EXPECT_EQ(contents(db()), before);

    // A manager (kind 2) works for a customer of another representative.
    EXPECT_EQ(p.SepetEkle2(copyOf(*manager), 1, stock, {}, {}, 1, 20, 10, 0, 0, 0, 0, 0, 0), 1);
    // The new line's VERENIDNO must be the manager's Sirano, so the line is stored against the
    // representative who made the call.
    EXPECT_EQ(scalar(u"SELECT VERENIDNO FROM SEPET WHERE CARINO = 1 AND STOKNO = :KEY", stock),
              manager->Sirano());
    // With CARINO 1 the manager's badge read is answered with a non-null result instead of a
    // refusal.
    EXPECT_NE(p.BalonGetir(copyOf(*manager)), nullptr);
}
