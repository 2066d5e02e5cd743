/*
 * Answers the client's opening-screen methods: the scrolling text, three banner pictures, the
 * announcements and opening adverts, the badge counts of the tabs, and requests kept for mailing.
 * Each public handler reads its parameters from the MethodCall, queries the connection in the
 * Context and sets a result, out values or a table. The announcement readers share
 * announcementColumns and announcement(), so each list reads the same four columns in the same
 * order. The two badge methods share badgeCounts, and the two mail methods share storeRequest,
 * which writes one ISTEKLER row inside a write transaction.
 */
#include "appserver/methods/handlers.h"
#include "appserver/methods/querytable.h"
#include "appserver/storage/schema.h"
#include "platform/core/error.h"
#include "platform/core/money.h"
#include "server/mobilstokunit.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

// Limits in UTF-16 units, as QString::size counts them: the password and each request field may
// have 1000, the message text 20000.
constexpr qsizetype MaxRequestField = 1000;
constexpr qsizetype MaxRequestText = 20000;

// Sends a banner's picture as the result stream with its byte count in `size`. A banner number
// with no row sends an empty stream and a size of 0, so the client gets an answer either way.
void answerBanner(Context &ctx, MethodCall &call, int banner)
{
    Storage::Statement query = ctx.db.prepare(u"SELECT RESIM FROM BANNERLAR WHERE BANNERNO = ?");
    query.bind(1, banner);
    const QByteArray picture = query.step() ? query.columnBlob(0) : QByteArray();
    call.setOut(u"size", qint64(picture.size()));
    call.setResultStream(picture);
}

// announcement() reads these by position (0 SIRA, 1 BASLIK, 2 ARAMA, 3 RESIM), so any change to
// this list must change the indexes there too.
const QString announcementColumns = u"SIRA, BASLIK, ARAMA, RESIM"_s;

// One announcement; the picture travels as hexadecimal text, two digits per byte.
std::unique_ptr<TAcilisEkran> announcement(const Storage::Statement &row)
{
    auto screen = std::make_unique<TAcilisEkran>();
    screen->SetSiraNo(row.columnInt(0));
    screen->SetBaslik(row.columnText(1));
    screen->SetArama(row.columnText(2));
    // For example, the bytes 0x0A 0xFF become "0AFF"; an empty picture gives an empty string.
    screen->SetResim(QString::fromLatin1(row.columnBlob(3).toHex().toUpper()));
    return screen;
}

ObjectArray<TAcilisEkran> announcements(const Storage::Database &db)
{
    Storage::Statement query = db.prepare(
        QString(u"SELECT "_s + announcementColumns + u" FROM DUYURULAR ORDER BY SIRA, SIRANO"));
    ObjectArray<TAcilisEkran> screens;
    while (query.step())
        screens.push_back(announcement(query));
    return screens;
}

int count(const Storage::Database &db, QStringView sql)
{
    Storage::Statement query = db.prepare(sql);
    // count(*) without GROUP BY yields exactly one row, so the result of step is not checked.
    query.step();
    return query.columnInt(0);
}

struct BadgeCounts
{
    int basket = 0;
    int newStocks = 0;
    int campaignStocks = 0;
    int announcements = 0;
    double balance = 0; // the grand total of the open balances
};

// What the balances tab lists adds up to, as its totals show it: the quantity still open of each
// line priced by the money rule, and those amounts added up as an order's are.
double openBalancesTotal(const Storage::Database &db, int account)
{
    // Only lines of the account's orders with some quantity left (KALAN > 0). Taking them by order
    // date and line number adds the amounts in the order the list shows them.
    Storage::Statement lines = db.prepare(
        u"SELECT L.KALAN, L.BIRIMFIYAT, L.INDIRIMORANI1, L.INDIRIMORANI2, L.INDIRIMORANI3, "
        u"L.INDIRIMORANI4, L.KDV FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
        u"WHERE O.CARINO = ? AND L.KALAN > 0 ORDER BY O.TARIH, L.SIRANO");
    lines.bind(1, account);
    Money::Totals totals;
    while (lines.step()) {
        // The quantity priced is KALAN, not the ordered quantity: a line of 10 with 4 still open
        // counts as 4 units at its price, its four discount rates and its VAT.
        const Money::LineAmounts open
            = Money::lineAmounts(lines.columnDouble(0), lines.columnDouble(1),
                                 { lines.columnDouble(2), lines.columnDouble(3),
                                   lines.columnDouble(4), lines.columnDouble(5) },
                                 lines.columnDouble(6));
        totals.add(open.gross, open.discount, open.net, open.vat);
    }
    return totals.total;
}

BadgeCounts badgeCounts(const Storage::Database &db, int account, bool campaigns)
{
    // Counts not filled stay 0; campaignStocks stays 0 when `campaigns` is false.
    BadgeCounts c;
    Storage::Statement basket = db.prepare(u"SELECT count(*) FROM SEPET WHERE CARINO = ?");
    basket.bind(1, account);
    basket.step();
    c.basket = basket.columnInt(0);
    // The new, campaign and announcement counts are the same for every account; only the basket
    // and the balance depend on `account`.
    c.newStocks = count(db, u"SELECT count(*) FROM STOKLAR WHERE YENI = 1 AND AKTIF = 1");
    if (campaigns)
        c.campaignStocks
            = count(db, u"SELECT count(*) FROM STOKLAR WHERE KAMPANYA = 1 AND AKTIF = 1");
    c.announcements = count(db, u"SELECT count(*) FROM DUYURULAR");
    c.balance = openBalancesTotal(db, account);
    return c;
}

// The texts of a request as the client sends them, by parameter and ISTEKLER column.
struct RequestField
{
    QStringView parameter;
    QStringView column;
};

// storeRequest reads the parameters and adds the columns in this order, after its four fixed
// columns, so these 15 entries make a 19-column insert. Column names come only from this table, so
// the statement text never holds text from the client.
constexpr RequestField requestFields[] = {
    { u"idsi", u"BILGISAYARID" },
    { u"baslik", u"BASLIK" },
    { u"firmaadi", u"FIRMAADI" },
    { u"adres1", u"ADRES1" },
    { u"adres2", u"ADRES2" },
    { u"ilce", u"ILCE" },
    { u"sehir", u"SEHIR" },
    { u"telefon", u"TELEFON" },
    { u"fax", u"FAX" },
    { u"vd", u"VERGIDAIRESI" },
    { u"vn", u"VERGINO" },
    { u"yetkili", u"YETKILI" },
    { u"kullaniciadi", u"KULLANICIADI" },
    { u"mail", u"MAIL" },
    { u"kargoambar", u"KARGOAMBAR" },
};

// Keeps a request for mailing. It must come from a registered computer. `sifre` is kept only
// for a password change (the password asked for); a message to the representative has no use
// for the account's password the client sends along.
void storeRequest(Context &ctx, MethodCall &call, const QString &kind, const QString &password,
                  const QString &text)
{
    // Checked before any length, so an unknown computer is refused whatever else it sent.
    const QString computer = call.text(u"idsi");
    if (computer.trimmed().isEmpty())
        throw Error(u"Bilgisayar kimliği boş olamaz"_s);
    Storage::Statement known
        = ctx.db.prepare(u"SELECT 1 FROM BILGISAYARLAR WHERE BILGISAYARID = ?");
    known.bind(1, computer);
    if (!known.step())
        throw Error(u"%1 kimlikli bilgisayar kayıtlı değil"_s.arg(computer));
    known.reset();
    if (password.size() > MaxRequestField || text.size() > MaxRequestText)
        throw Error(u"İstek metni çok uzun"_s);

    // Each column is paired with the value at the same index, so the two lists must always grow
    // together.
    QStringList columns = { u"TARIH"_s, u"TUR"_s, u"SIFRE"_s, u"KONU"_s };
    QStringList values = { nowText(), kind, password, text };
    for (const RequestField &f : requestFields) {
        const QString value = call.text(f.parameter);
        // For example, an `adres1` of 1001 characters throws with adres1, 1001 and 1000, and
        // nothing is written because the transaction has not begun yet.
        if (value.size() > MaxRequestField)
            throw Error(
                u"\"%1\" alanı çok uzun (%2 karakter; en çok %3)"_s.arg(f.parameter.toString())
                    .arg(value.size())
                    .arg(MaxRequestField));
        columns += f.column.toString();
        values += value;
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders += u"?"_s;
    // All checks are done before the transaction opens, and the result 1 is set only after the
    // commit.
    WriteTransaction transaction(ctx);
    Storage::Statement insert
        = ctx.db.prepare(QString(u"INSERT INTO ISTEKLER ("_s + columns.join(u", "_s) + u") VALUES ("
                                 + placeholders.join(u", "_s) + u')'));
    for (qsizetype i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values.at(i));
    insert.execute();
    transaction.commit();
    call.setResult(qint32(1));
}

} // namespace

void KayanYaziGetir(Context &ctx, MethodCall &call)
{
    // An absent setting answers an empty string, not an error.
    Storage::Statement query = ctx.db.prepare(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = ?");
    query.bind(1, Storage::SettingScrollingText);
    call.setResult(query.step() ? query.columnText(0) : QString());
}

void BannerResimVer(Context &ctx, MethodCall &call)
{
    answerBanner(ctx, call, 1);
}

void BannerResimVer2(Context &ctx, MethodCall &call)
{
    answerBanner(ctx, call, 2);
}

void BannerResimVer3(Context &ctx, MethodCall &call)
{
    answerBanner(ctx, call, 3);
}

void AcilisReklamAdet(Context &ctx, MethodCall &call)
{
    // Counts only the announcements marked ACILIS = 1, the ones AcilisREklamVer pages through by
    // position, not every row DuyuruVer lists.
    call.setResult(qint32(count(ctx.db, u"SELECT count(*) FROM DUYURULAR WHERE ACILIS = 1")));
}

// The opening advert at 0-based position `sira`; null past the last one.
void AcilisREklamVer(Context &ctx, MethodCall &call)
{
    const int position = call.int32(u"sira");
    // SQLite treats a negative OFFSET as zero, so without this check -1 would answer the first
    // advert instead of null.
    if (position < 0) {
        call.setResultObject(nullptr);
        return;
    }
    Storage::Statement query
        = ctx.db.prepare(QString(u"SELECT "_s + announcementColumns
                                 + u" FROM DUYURULAR WHERE ACILIS = 1 ORDER BY SIRA, SIRANO "
                                   u"LIMIT 1 OFFSET ?"));
    query.bind(1, position);
    // Past the end, for example position 2 when two adverts exist, the query has no row and the
    // answer is null.
    if (!query.step()) {
        call.setResultObject(nullptr);
        return;
    }
    call.setResultObject(announcement(query).get());
}

void AcilisEkranlarVer(Context &ctx, MethodCall &call)
{
    TAcilisEkranlar list;
    // Each announcement's ownership moves from the vector into the list.
    for (std::unique_ptr<TAcilisEkran> &screen : announcements(ctx.db))
        list.append(std::move(screen));
    call.setResultObject(&list);
}

void AcilisEkranlarVer2(Context &ctx, MethodCall &call)
{
    TAcilisEkranlariki holder;
    // The same rows in the same order as AcilisEkranlarVer, but wrapped in a holder object instead
    // of sent as a bare list.
    holder.SetEkranlar(announcements(ctx.db));
    call.setResultObject(&holder);
}

void DuyuruVer(Context &ctx, MethodCall &call)
{
    using F = FieldType;
    // Static because TableQuery keeps a reference to the columns, not a copy. RESIM goes out here
    // as the raw blob, not as the hexadecimal text announcement() makes.
    static const QueryColumns columns = {
        { u"SIRANO"_s, F::Integer, u"SIRANO"_s }, { u"SIRA"_s, F::Integer, u"SIRA"_s },
        { u"BASLIK"_s, F::String, u"BASLIK"_s },  { u"ARAMA"_s, F::String, u"ARAMA"_s },
        { u"RESIM"_s, F::Blob, u"RESIM"_s },      { u"MIMETURU"_s, F::String, u"MIMETURU"_s },
        { u"ACILIS"_s, F::Integer, u"ACILIS"_s },
    };
    ClientDataSet result;
    TableQuery(ctx.db, columns, u"FROM DUYURULAR ORDER BY SIRA, SIRANO").fill(result);
    call.setResultTable(result);
}

// The badge counts of the caller's tabs, one row: basket lines, new stocks, campaign stocks,
// announcements and the amount of the open balances.
void BalonGetir(Context &ctx, MethodCall &call)
{
    // The account and the right to see campaigns come from the session record, not from a
    // parameter.
    const Caller &caller = ctx.caller();
    const BadgeCounts c = badgeCounts(ctx.db, caller.account, caller.seesCampaigns());
    ClientDataSet result;
    result.CreateDataSet({ { u"SEPET"_s, FieldType::Integer },
                           { u"YENISTOK"_s, FieldType::Integer },
                           { u"KAMPANYALI"_s, FieldType::Integer },
                           { u"DUYURU"_s, FieldType::Integer },
                           { u"BAKIYE"_s, FieldType::Float } });
    result.Append();
    // Field indexes follow the order given to CreateDataSet above, from 0 SEPET to 4 BAKIYE.
    result.Fields(0)->SetAsInteger(c.basket);
    result.Fields(1)->SetAsInteger(c.newStocks);
    result.Fields(2)->SetAsInteger(c.campaignStocks);
    result.Fields(3)->SetAsInteger(c.announcements);
    result.Fields(4)->SetAsFloat(c.balance);
    result.Post();
    call.setResultTable(result);
}

void BalonGetir2(Context &ctx, MethodCall &call)
{
    // The account is the `carino` parameter, and campaign stocks are always counted here.
    const BadgeCounts c = badgeCounts(ctx.db, call.int32(u"carino"), true);
    call.setOut(u"sepet", qint64(c.basket));
    call.setOut(u"yenistok", qint64(c.newStocks));
    call.setOut(u"kampnayali", qint64(c.campaignStocks));
    call.setOut(u"duyuru", qint64(c.announcements));
    // The balance goes out as a whole number, rounded half away from zero: 1234.5 becomes 1235 and
    // -2.5 becomes -3.
    call.setOut(u"Bakiye", qint64(std::llround(c.balance)));
    call.setOut(u"dosya", qint64(0));
    call.setResult(qint32(1));
}

void MailGonserCari(Context &ctx, MethodCall &call)
{
    // A password change: the kind is SIFRE, the password asked for comes from `sifre`, and there
    // is no message text.
    storeRequest(ctx, call, u"SIFRE"_s, call.text(u"sifre"), QString());
}

void MailGonserCariNormal(Context &ctx, MethodCall &call)
{
    // A message: the kind is MAIL, the text comes from `konu`, and the password is empty.
    storeRequest(ctx, call, u"MAIL"_s, QString(), call.text(u"konu"));
}

} // namespace Methods
