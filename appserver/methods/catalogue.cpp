/*
 * Answers the stock catalogue methods: full-text stock search with optional filters, new and
 * campaign lists, single-stock lookups, pictures in several encodings, group lists, and a stock's
 * invoice history for an account. Prices are computed in SQL by expressions shared through
 * stockColumns. These expressions read the :INDIRIM and :KAMPANYA parameters, which bindTerms
 * fills from PriceTerms, so each query built on stockColumns in this file goes through bindTerms.
 * searchStocks turns the text into a match expression, applies StockFilter and caps the rows at a
 * limit read from the settings. The mobile methods run the same search and convert the rows to
 * mobile items.
 */
#include "appserver/methods/catalogue.h"

#include "appserver/methods/handlers.h"
#include "appserver/storage/schema.h"
#include "appserver/storage/searchkey.h"
#include "platform/core/error.h"
#include "server/mobilstokunit.h"

#include <QJsonArray>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

// Longer texts are refused rather than folded and matched word by word.
constexpr qsizetype MaxSearchText = 1000;

// True only for a stock with KAMPANYA 1 while :KAMPANYA is bound to 1. Binding 0 prices every
// stock as a non-campaign stock.
const QString campaign = u"(S.KAMPANYA * :KAMPANYA = 1)"_s;
// Unit price before discounts: the campaign price for a campaign stock, otherwise the list price.
const QString price = u"(CASE WHEN "_s + campaign + u" THEN S.KAMPFIYAT ELSE S.LISTEFIYAT END)";
// A campaign price carries no rates, so each rate is 0 for it.
const QString rate1 = u"(CASE WHEN "_s + campaign + u" THEN 0 ELSE S.ISK1 END)";
const QString rate2 = u"(CASE WHEN "_s + campaign + u" THEN 0 ELSE S.ISK2 END)";
const QString rate3 = u"(CASE WHEN "_s + campaign + u" THEN 0 ELSE S.ISK3 END)";
// A positive account discount in :INDIRIM replaces ISK4, the same rule stockPricing uses when a
// stock enters the basket.
const QString rate4
    = u"(CASE WHEN "_s + campaign + u" THEN 0 WHEN :INDIRIM > 0 THEN :INDIRIM ELSE S.ISK4 END)";
// The four rate expressions joined into an argument list for NETFIYAT and INDIRIMYAZISI.
const QString rates = rate1 + u", " + rate2 + u", " + rate3 + u", " + rate4;
const QString netPrice = u"NETFIYAT("_s + price + u", " + rates + u')';
// Quantity still open on order lines for the stock. total() gives 0.0 instead of NULL when there
// are none.
const QString ordered
    = u"(SELECT total(L.KALAN) FROM SIPARISSATIRLARI L WHERE L.STOKNO = S.STOKNO)"_s;

// Full-text match on STOKARAMA, whose rowid is the stock number. Each filter is off when its
// parameter is '' or 0. SADECEKAMPANYA uses the same product as campaign, so a caller who sees no
// campaigns gets no rows when asking for campaign stocks only. Results follow rowid order and stop
// at :SINIR.
const QString stockSearchFrom = u"FROM STOKARAMA JOIN STOKLAR S ON S.STOKNO = STOKARAMA.rowid "
                                u"JOIN STOKDURUMLARI D ON D.STOKNO = S.STOKNO "
                                u"WHERE STOKARAMA MATCH :IFADE AND S.AKTIF = 1 "
                                u"AND (:DEPARTMAN = '' OR S.DEPARTMAN = :DEPARTMAN) "
                                u"AND (:ANAGRUP = '' OR S.ANAGRUP = :ANAGRUP) "
                                u"AND (:ALTGRUP = '' OR S.ALTGRUP = :ALTGRUP) "
                                u"AND (:SADECEKAMPANYA = 0 OR S.KAMPANYA * :KAMPANYA = 1) "
                                u"AND (:SADECEYENI = 0 OR S.YENI = 1) "
                                u"AND (:SADECEVAR = 0 OR D.DURUM IN (1, 2)) "
                                u"AND (:SADECERESIMLI = 0 OR S.RESIMNO IS NOT NULL) "
                                u"ORDER BY STOKARAMA.rowid LIMIT :SINIR"_s;

// Binds the two parameters that the shared price expressions read, and returns the query for
// chaining.
TableQuery &bindTerms(TableQuery &query, const PriceTerms &terms)
{
    return query.bind(":INDIRIM", terms.accountDiscount).bind(":KAMPANYA", terms.campaigns ? 1 : 0);
}

// The limit counts UTF-16 code units, as QString::size does, so an over-long text is refused
// before any search work.
QString checkedSearchText(const MethodCall &call, QStringView name)
{
    const QString text = call.text(name);
    if (text.size() > MaxSearchText)
        throw Error(
            u"Arama metni çok uzun (%1 karakter; en çok %2)"_s.arg(text.size()).arg(MaxSearchText));
    return text;
}

// A setting that is not a positive whole number leaves the default limit.
int stockSearchLimit(const Storage::Database &db)
{
    Storage::Statement query = db.prepare(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = ?");
    query.bind(1, Storage::SettingSearchLimit);
    bool ok = false;
    // A missing row gives 0 with ok false. A trimmed " 250 " gives 250, while "abc", "0" and "-5"
    // fall back to StockSearchLimit.
    const int limit = query.step() ? query.columnText(0).trimmed().toInt(&ok) : 0;
    return ok && limit > 0 ? limit : StockSearchLimit;
}

// Price terms for the logged-in caller: the discount of their account and whether they see
// campaigns.
PriceTerms termsOf(const Storage::Database &db, const Caller &caller)
{
    return { accountDiscount(db, caller.account), caller.seesCampaigns() };
}

// Searches with the kod argument under the caller's price terms and the given filter, and answers
// with a table.
void searchForCaller(Context &ctx, MethodCall &call, const StockFilter &filter)
{
    const QString text = checkedSearchText(call, u"kod");
    const Caller &caller = ctx.caller();
    ClientDataSet result;
    searchStocks(ctx.db, text, termsOf(ctx.db, caller), filter, result);
    call.setResultTable(result);
}

// Lists stocks with the shared columns. where is appended as given after the joins, so it must
// carry its own WHERE and ORDER BY and use no parameters beyond the price terms.
void stockListWhere(const Storage::Database &db, QStringView where, const PriceTerms &terms,
                    ClientDataSet &result)
{
    TableQuery query(
        db, stockColumns(),
        QString(u"FROM STOKLAR S JOIN STOKDURUMLARI D ON D.STOKNO = S.STOKNO "_s + where));
    bindTerms(query, terms).fill(result);
}

// Value of the field in the row as a number; the field must exist in the table.
double number(const ClientDataSet &rows, int row, const QString &field)
{
    return rows.value(row, rows.FieldByName(field)->Index()).toDouble();
}

QString text(const ClientDataSet &rows, int row, const QString &field)
{
    return rows.value(row, rows.FieldByName(field)->Index()).toString();
}

// Copies one row of a stockColumns table into a mobile stock item. Integer fields go through
// number and are truncated by int(). BarkodNo takes BARKOD_BARKODNO, which stockColumns fills with
// the stock number, and the campaign flag comes from K.
std::unique_ptr<TMobilStok> mobileStock(const ClientDataSet &rows, int row)
{
    auto stock = std::make_unique<TMobilStok>();
    const auto integer = [&](const QString &field) {
        return int(number(rows, row, field));
    };
    stock->SetStokNo(integer(u"STOK_STOKNO"_s));
    stock->SetResimVar(integer(u"RESIM"_s));
    stock->SetYeni(integer(u"Y"_s));
    stock->SetDepartman(text(rows, row, u"DEPARTMAN"_s));
    stock->SetVerilenSiparis(number(rows, row, u"VERILENSIPARIS"_s));
    stock->SetAltGrup(text(rows, row, u"ALTGRUP"_s));
    stock->SetDurum(integer(u"DURUM"_s));
    stock->SetBirim(text(rows, row, u"BIRIM"_s));
    stock->SetKDV(number(rows, row, u"KDV"_s));
    stock->SetAlinanSiparis(number(rows, row, u"ALINANSIPARIS"_s));
    stock->SetIsk1(number(rows, row, u"IND1"_s));
    stock->SetIsk2(number(rows, row, u"IND2"_s));
    stock->SetIsk3(number(rows, row, u"IND3"_s));
    stock->SetIsk4(number(rows, row, u"IND4"_s));
    stock->SetAnaGrup(text(rows, row, u"ANAGRUP"_s));
    stock->SetKod(text(rows, row, u"KOD"_s));
    stock->SetListeFiyati(number(rows, row, u"LISTEFIYAT1"_s));
    stock->SetNetFiyat(number(rows, row, u"NETFIYAT"_s));
    stock->SetKDVliFiyat(number(rows, row, u"KDVDAHIL"_s));
    stock->SetOzelKod(text(rows, row, u"OZELKOD"_s));
    stock->SetKampnayali(integer(u"K"_s));
    stock->SetBarkod(text(rows, row, u"BARKOD"_s));
    stock->SetIndirimOran(number(rows, row, u"INDIRIM"_s));
    stock->SetKalan(number(rows, row, u"KALAN"_s));
    stock->SetUreticiKod(text(rows, row, u"URETICIKODU"_s));
    stock->SetKampanyaliFiyat(number(rows, row, u"KAMPFIYAT"_s));
    stock->SetOemNo(text(rows, row, u"OEMNO"_s));
    stock->SetBarkodNo(integer(u"BARKOD_BARKODNO"_s));
    stock->SetPKod(text(rows, row, u"PKOD"_s));
    stock->SetDpKod(text(rows, row, u"DPKOD"_s));
    stock->SetAdi(text(rows, row, u"ADI"_s));
    stock->SetFiyat(number(rows, row, u"FIYAT"_s));
    return stock;
}

// Stocks first..first+count of a search as mobile items; `total` is the number found.
std::unique_ptr<TMobilStoklar> mobileStocks(const ClientDataSet &rows, qint64 first, qint64 count)
{
    if (first < 0 || count < 0)
        throw Error(u"Başlangıç ve adet negatif olamaz"_s);
    auto list = std::make_unique<TMobilStoklar>();
    // Widening to qint64 keeps first + count from overflowing the int32 arguments. With 120 rows,
    // first 100 and count 50, the end is 120 and 20 items come back. A first at or past the row
    // count gives an empty list.
    const qint64 end = std::min<qint64>(rows.RecordCount(), first + count);
    for (qint64 row = first; row < end; ++row)
        list->append(mobileStock(rows, int(row)));
    return list;
}

// The first column of every row, one value per line.
QString textList(Storage::Statement query)
{
    // The statement is taken by value, so callers pass a fresh prepare or move one in. No rows
    // give an empty string, and values are separated by CRLF.
    QStringList values;
    while (query.step())
        values += query.columnText(0);
    return values.join(u"\r\n"_s);
}

// Loads the picture of the stokno argument into data and drops the MIME type. When the stock has
// no picture, data stays empty, because productPicture returns without touching it.
void answerPicture(Context &ctx, MethodCall &call, QByteArray &data)
{
    QByteArray mimeType;
    productPicture(ctx.db, call.int32(u"stokno"), data, mimeType);
}

} // namespace

// Field name, type and SQL expression for each stock field, built once. The price fields follow
// the bound terms, so a campaign stock seen without campaigns shows KAMPFIYAT 0, FIYAT equal to
// the list price and K 0. BARKOD_BARKODNO and OEMNO repeat the stock number and OEM1.
const QueryColumns &stockColumns()
{
    using F = FieldType;
    // For a campaign stock, INDIRIMYAZI is the saving as '%' and a whole percent: KAMPFIYAT 80
    // against LISTEFIYAT 100 gives '%20'. A list price of 0 divides by zero, SQLite yields NULL
    // and coalesce shows '0'. INDIRIM is the percentage the net price saves on the price: 150
    // against 200 gives 25, and a price of 0 gives 0. KDVDAHIL divides by 100.0 so that an integer
    // KDV such as 20 is not divided down to 0.
    static const QueryColumns columns = {
        { u"DEPOBIRDURUM"_s, F::Integer, u"D.DEPOBIRDURUM"_s },
        { u"DURUM"_s, F::Integer, u"D.DURUM"_s },
        { u"DEPOIKIDURUM"_s, F::Integer, u"D.DEPOIKIDURUM"_s },
        { u"OEM1"_s, F::String, u"S.OEM1"_s },
        { u"OEM2"_s, F::String, u"S.OEM2"_s },
        { u"OEM3"_s, F::String, u"S.OEM3"_s },
        { u"BARKOD"_s, F::String, u"S.BARKOD"_s },
        { u"ADI"_s, F::String, u"S.ADI"_s },
        { u"OEM4"_s, F::String, u"S.OEM4"_s },
        { u"STOK_STOKNO"_s, F::Integer, u"S.STOKNO"_s },
        { u"FINISHKOD"_s, F::String, u"S.FINISHKOD"_s },
        { u"URETICIKODU"_s, F::String, u"S.URETICIKODU"_s },
        { u"RESIM"_s, F::Integer, u"(S.RESIMNO IS NOT NULL)"_s },
        { u"BARKOD_BARKODNO"_s, F::Integer, u"S.STOKNO"_s },
        { u"DIGERADI"_s, F::String, u"S.DIGERADI"_s },
        { u"DPKOD"_s, F::String, u"S.DPKOD"_s },
        { u"OEMNO"_s, F::String, u"S.OEM1"_s },
        { u"BIRIM"_s, F::String, u"S.BIRIM"_s },
        { u"MARKA"_s, F::String, u"S.MARKA"_s },
        { u"MODEL"_s, F::String, u"S.MODEL"_s },
        { u"ANAGRUP"_s, F::String, u"S.ANAGRUP"_s },
        { u"ALTGRUP"_s, F::String, u"S.ALTGRUP"_s },
        { u"DEPARTMAN"_s, F::String, u"S.DEPARTMAN"_s },
        { u"OZELKOD"_s, F::String, u"S.OZELKOD"_s },
        { u"KOD"_s, F::String, u"S.KOD"_s },
        // What is left to sell: on hand less what customers ordered and have not received.
        { u"KALAN"_s, F::Float, u"(D.ELDEKI - "_s + ordered + u')' },
        { u"ELDEKI"_s, F::Float, u"D.ELDEKI"_s },
        { u"DEPOBIRADET"_s, F::Float, u"D.DEPOBIRADET"_s },
        { u"DEPOIKIADET"_s, F::Float, u"D.DEPOIKIADET"_s },
        { u"PKOD"_s, F::String, u"S.PKOD"_s },
        { u"KDV"_s, F::Integer, u"S.KDV"_s },
        { u"ALINANSIPARIS"_s, F::Float, ordered },
        { u"VERILENSIPARIS"_s, F::Float, u"D.VERILENSIPARIS"_s },
        { u"LISTEFIYAT1"_s, F::Float, u"S.LISTEFIYAT"_s },
        { u"KAMPFIYAT"_s, F::Float,
          u"(CASE WHEN "_s + campaign + u" THEN S.KAMPFIYAT ELSE 0 END)" },
        { u"FIYAT"_s, F::Float, price },
        { u"ESKIFIYAT"_s, F::Float, u"S.LISTEFIYAT"_s },
        { u"Y"_s, F::Integer, u"S.YENI"_s },
        { u"K"_s, F::Integer, campaign },
        // A campaign price carries no rates; its text is what it saves against the list price.
        { u"INDIRIMYAZI"_s, F::String,
          u"coalesce(CASE WHEN "_s + campaign
              + u" THEN '%' || CAST(round(100 - 100 * S.KAMPFIYAT / S.LISTEFIYAT) AS INTEGER) "
                u"ELSE INDIRIMYAZISI("
              + rates + u") END, '0')" },
        { u"INDIRIM"_s, F::Float,
          u"(CASE WHEN "_s + price + u" > 0 THEN round(100 - 100 * " + netPrice + u" / " + price
              + u", 2) ELSE 0 END)" },
        { u"IND1"_s, F::Float, rate1 },
        { u"IND2"_s, F::Float, rate2 },
        { u"IND3"_s, F::Float, rate3 },
        { u"IND4"_s, F::Float, rate4 },
        { u"NETFIYAT"_s, F::Float, netPrice },
        { u"KDVDAHIL"_s, F::Float, u"YUVARLA("_s + netPrice + u" * (1 + S.KDV / 100.0))" },
        { u"KOLIADET"_s, F::Integer, u"S.KOLIADET"_s },
    };
    return columns;
}

// Runs the shared stock search. When Storage::stockMatchExpression yields an empty expression, no
// query runs and the result is an empty table that still has every stock column. Otherwise the
// price terms, every filter and the row limit from the settings are bound and the rows are filled
// in.
void searchStocks(const Storage::Database &db, QStringView text, const PriceTerms &terms,
                  const StockFilter &filter, ClientDataSet &result)
{
    const QString expression = Storage::stockMatchExpression(text);
    if (expression.isEmpty()) {
        createTable(result, stockColumns());
        return;
    }
    TableQuery query(db, stockColumns(), stockSearchFrom);
    bindTerms(query, terms)
        .bind(":IFADE", expression)
        .bind(":SINIR", stockSearchLimit(db))
        .bind(":DEPARTMAN", filter.department)
        .bind(":ANAGRUP", filter.mainGroup)
        .bind(":ALTGRUP", filter.subGroup)
        .bind(":SADECEKAMPANYA", filter.campaignOnly ? 1 : 0)
        .bind(":SADECEYENI", filter.newOnly ? 1 : 0)
        .bind(":SADECEVAR", filter.availableOnly ? 1 : 0)
        .bind(":SADECERESIMLI", filter.withPictureOnly ? 1 : 0)
        .fill(result);
}

// Reads a stock's picture and its MIME type. It returns false, leaving both outputs unchanged,
// when the stock is missing or has no picture row to join. The MIME text is converted to Latin-1
// bytes.
bool productPicture(const Storage::Database &db, qint64 stock, QByteArray &data,
                    QByteArray &mimeType)
{
    Storage::Statement query = db.prepare(u"SELECT R.VERI, R.MIMETURU FROM STOKLAR S "
                                          u"JOIN RESIMLER R ON R.RESIMNO = S.RESIMNO "
                                          u"WHERE S.STOKNO = ?");
    query.bind(1, stock);
    if (!query.step())
        return false;
    data = query.columnBlob(0);
    mimeType = query.columnText(1).toLatin1();
    return true;
}

void StokAraGetirLortax(Context &ctx, MethodCall &call)
{
    // Search without filters, under the caller's price terms.
    searchForCaller(ctx, call, {});
}

void StokAraGetirQorm(Context &ctx, MethodCall &call)
{
    // The argument names are read exactly as the client sends them.
    StockFilter filter;
    filter.department = call.text(u"_deparman");
    filter.mainGroup = call.text(u"_anagrup");
    filter.subGroup = call.text(u"_altgrup");
    filter.campaignOnly = call.boolean(u"_kampanya");
    filter.newOnly = call.boolean(u"_yeni");
    filter.availableOnly = call.boolean(u"_var");
    filter.withPictureOnly = call.boolean(u"_resim");
    searchForCaller(ctx, call, filter);
}

// Prices for an account given as text rather than the caller's: a blank carino prices for account
// 0, and a non-integer one throws. Campaigns are shown unless satici is 4.
void StokAra(Context &ctx, MethodCall &call)
{
    const QString text = checkedSearchText(call, u"kod");
    const QString carino = call.text(u"carino").trimmed();
    bool ok = true;
    const int account = carino.isEmpty() ? 0 : carino.toInt(&ok);
    if (!ok)
        throw Error(u"Cari numarası bir tam sayı olmalı: %1"_s.arg(carino));
    ClientDataSet result;
    searchStocks(ctx.db, text, { accountDiscount(ctx.db, account), call.int32(u"satici") != 4 }, {},
                 result);
    call.setResultTable(result);
}

void FaskodeAra(Context &ctx, MethodCall &call)
{
    ClientDataSet result;
    // Search under default price terms and no filters, with the text in argument s.
    searchStocks(ctx.db, checkedSearchText(call, u"s"), {}, {}, result);
    call.setResultTable(result);
}

void YenilerVer2(Context &ctx, MethodCall &call)
{
    ClientDataSet result;
    // Newest stocks first by YENITARIHI, then by stock number; campaign prices are on for every
    // caller.
    stockListWhere(ctx.db, u"WHERE S.YENI = 1 AND S.AKTIF = 1 ORDER BY S.YENITARIHI DESC, S.STOKNO",
                   { accountDiscount(ctx.db, call.int32(u"carino")), true }, result);
    call.setResultTable(result);
}

void KampanyaliVer2(Context &ctx, MethodCall &call)
{
    // Campaign stocks for the account sent as cario, ordered by ANAGRUP, then name, then stock
    // number. Kind 4 gets an empty table that still has every stock column.
    ClientDataSet result;
    // `satici` carries the user kind; kind 4 sees no campaigns.
    if (call.int32(u"satici") == 4) {
        createTable(result, stockColumns());
    } else {
        stockListWhere(ctx.db,
                       u"WHERE S.KAMPANYA = 1 AND S.AKTIF = 1 ORDER BY S.ANAGRUP, S.ADI, S.STOKNO",
                       { accountDiscount(ctx.db, call.int32(u"cario")), true }, result);
    }
    call.setResultTable(result);
}

void MobilStokara(Context &ctx, MethodCall &call)
{
    // Answers the part of the search results that starts at row neresi, with at most nekadar
    // items.
    const QString text = checkedSearchText(call, u"kod");
    const Caller &caller = ctx.caller();
    ClientDataSet rows;
    searchStocks(ctx.db, text, termsOf(ctx.db, caller), {}, rows);
    const auto list = mobileStocks(rows, call.int32(u"neresi"), call.int32(u"nekadar"));
    call.setResultObject(list.get());
}

void MobilStokaraAdimli(Context &ctx, MethodCall &call)
{
    // Paged search. Besides the page, kalan tells whether rows remain after it, and toplam how
    // many rows were found, which the search limit caps. With 120 rows, ilk 100 and Adet 20, kalan
    // is false.
    const QString text = checkedSearchText(call, u"kod");
    const Caller &caller = ctx.caller();
    ClientDataSet rows;
    searchStocks(ctx.db, text, termsOf(ctx.db, caller), {}, rows);
    const qint64 first = call.int32(u"ilk");
    const qint64 count = call.int32(u"Adet");
    const auto list = mobileStocks(rows, first, count);
    call.setOut(u"kalan", first + count < rows.RecordCount());
    call.setOut(u"toplam", qint64(rows.RecordCount()));
    call.setResultObject(list.get());
}

void MobilStokNoAra(Context &ctx, MethodCall &call)
{
    // One active stock by number, under the caller's terms; a missing or inactive stock answers a
    // null object.
    const Caller &caller = ctx.caller();
    ClientDataSet rows;
    TableQuery query(ctx.db, stockColumns(),
                     u"FROM STOKLAR S JOIN STOKDURUMLARI D ON D.STOKNO = S.STOKNO "
                     u"WHERE S.STOKNO = :STOKNO AND S.AKTIF = 1");
    bindTerms(query, termsOf(ctx.db, caller)).bind(":STOKNO", call.int32(u"stokno")).fill(rows);
    if (rows.RecordCount() == 0) {
        call.setResultObject(nullptr);
        return;
    }
    call.setResultObject(mobileStock(rows, 0).get());
}

void ResimVer5(Context &ctx, MethodCall &call)
{
    // Raw picture bytes as a stream, with boy set to their count, which is 0 when the stock has no
    // picture.
    QByteArray data;
    answerPicture(ctx, call, data);
    call.setOut(u"boy", qint64(data.size()));
    call.setResultStream(data);
}

void ResimVer6(Context &ctx, MethodCall &call)
{
    QByteArray data;
    answerPicture(ctx, call, data);
    QJsonArray bytes;
    // Each byte is sent as an integer from 0 to 255. The unsigned char cast keeps bytes from 0x80
    // upward from turning negative where char is signed.
    for (const char byte : std::as_const(data))
        bytes.append(int(static_cast<unsigned char>(byte)));
    call.setOut(u"boy", qint64(data.size()));
    call.setResultArray(bytes);
}

// The picture as hexadecimal text, two digits per byte, as announcement pictures travel.
void BuyukResimVer(Context &ctx, MethodCall &call)
{
    QByteArray data;
    answerPicture(ctx, call, data);
    call.setOut(u"boy", qint64(data.size()));
    // Bytes 0x0A and 0xFF become "0AFF". boy stays the byte count, which is half the text length.
    call.setResult(QString::fromLatin1(data.toHex().toUpper()));
}

// Same hexadecimal text as BuyukResimVer, without the boy output.
void KucukResimVer(Context &ctx, MethodCall &call)
{
    QByteArray data;
    answerPicture(ctx, call, data);
    call.setResult(QString::fromLatin1(data.toHex().toUpper()));
}

// Distinct non-empty departments as a sorted one-column table.
void DepartmanlariGetir(Context &ctx, MethodCall &call)
{
    static const QueryColumns columns = { { u"DEPARTMAN"_s, FieldType::String, u"DEPARTMAN"_s } };
    ClientDataSet result;
    TableQuery(ctx.db, columns,
               u"FROM (SELECT DISTINCT DEPARTMAN FROM STOKLAR WHERE DEPARTMAN <> '') "
               u"ORDER BY DEPARTMAN")
        .fill(result);
    call.setResultTable(result);
}

// The same departments as sorted text, one per line.
void DepartmanlariVer(Context &ctx, MethodCall &call)
{
    call.setResult(textList(ctx.db.prepare(
        u"SELECT DISTINCT DEPARTMAN FROM STOKLAR WHERE DEPARTMAN <> '' ORDER BY 1")));
}

// Distinct non-empty main groups as sorted text, one per line.
void AnaGrupVer(Context &ctx, MethodCall &call)
{
    call.setResult(textList(
        ctx.db.prepare(u"SELECT DISTINCT ANAGRUP FROM STOKLAR WHERE ANAGRUP <> '' ORDER BY 1")));
}

// Sub-groups of the anagrup argument as text; an unknown group gives an empty string.
void AltGrupVer(Context &ctx, MethodCall &call)
{
    Storage::Statement query = ctx.db.prepare(u"SELECT DISTINCT ALTGRUP FROM STOKLAR "
                                              u"WHERE ANAGRUP = ? AND ALTGRUP <> '' ORDER BY 1");
    query.bind(1, call.text(u"anagrup"));
    call.setResult(textList(std::move(query)));
}

// Invoice lines of one stock for one account, found through the account movement that shares the
// invoice's IDNO. The lines are ordered by invoice date, then by line number.
void StokHareketVer(Context &ctx, MethodCall &call)
{
    using F = FieldType;
    static const QueryColumns columns = {
        { u"IDNO"_s, F::Integer, u"F.IDNO"_s },
        { u"TARIH"_s, F::Date, dateDayNumber(u"F.TARIH") },
        { u"EVRAKNO"_s, F::String, u"F.EVRAKNO"_s },
        { u"TURU"_s, F::String, u"F.TURU"_s },
        { u"STOKNO"_s, F::Integer, u"FS.STOKNO"_s },
        { u"MIKTAR"_s, F::Float, u"FS.MIKTAR"_s },
        { u"BIRIMFIYAT"_s, F::Float, u"FS.BIRIMFIYAT"_s },
        { u"INDIRIMTUTAR"_s, F::Float, u"FS.INDIRIMTUTAR"_s },
        { u"NETTUTAR"_s, F::Float, u"FS.NETTUTAR"_s },
        { u"KDVLITUTAR"_s, F::Float, u"FS.KDVLITUTAR"_s },
    };
    ClientDataSet result;
    TableQuery(ctx.db, columns,
               u"FROM FATURASATIRLARI FS JOIN FATURALAR F ON F.IDNO = FS.FATURANO "
               u"JOIN CARIHAREKETLER H ON H.IDNO = F.IDNO "
               u"WHERE FS.STOKNO = :STOKNO AND H.CARINO = :CARINO ORDER BY F.TARIH, FS.SIRANO")
        .bind(":STOKNO", call.int32(u"stokno"))
        .bind(":CARINO", call.int32(u"carino"))
        .fill(result);
    call.setResultTable(result);
}

} // namespace Methods
