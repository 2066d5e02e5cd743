/*
 * Serves the basket methods: reading an account's basket as a table or as mobile items, adding a
 * stock, changing or deleting lines, and marking lines as selected. Each write runs inside a
 * WriteTransaction, and commit() is called only after every check has passed. Adding and changing
 * a line both end in LineWriter. LineWriter stores the quantity, price, rates and all amounts from
 * one Money::lineAmounts call. Dealers get prices from stockPricing and staff users from the call,
 * while VAT and the campaign flag come from the stock or from the stored line. SepetVer2 and
 * SepetMobilVer both read through basketOf and basketColumns, so they see the same fields.
 */
#include "appserver/methods/handlers.h"
#include "appserver/methods/querytable.h"
#include "platform/core/error.h"
#include "platform/core/money.h"
#include "server/mobilstokunit.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

// Quantities are counted pieces (the client's quantity box takes whole numbers); the bound keeps
// a mistyped value from making absurd amounts.
constexpr double MaxQuantity = 1000000;

// Quantity still open on order lines for the basket line's stock. total() gives 0.0 rather than
// NULL when there are no such lines, so KALAN below stays a number.
const QString basketOrdered
    = u"(SELECT total(L.KALAN) FROM SIPARISSATIRLARI L WHERE L.STOKNO = B.STOKNO)"_s;

// Field name, type and SQL expression for each basket field, built once on first use. Several
// names share one expression: IDNO and SIRANO, VERENSIRANO and VERENIDNO, STOK_STOKNO and STOKNO,
// OEMNO and OEM1. SIPARISNO and AKTAR are fixed at 0, so a client that reads either name of a pair
// gets a value. mobileLine reads fields by these names, so renaming one here means renaming it
// there too.
const QueryColumns &basketColumns()
{
    using F = FieldType;
    static const QueryColumns columns = {
        { u"SEC"_s, F::Integer, u"B.SEC"_s },
        { u"DEPOBIRDURUM"_s, F::Integer, u"D.DEPOBIRDURUM"_s },
        { u"VERILISTARIHI"_s, F::Date, dateDayNumber(u"B.TARIH") },
        { u"BARKOD"_s, F::String, u"S.BARKOD"_s },
        { u"FINISHKOD"_s, F::String, u"S.FINISHKOD"_s },
        { u"OEMNO"_s, F::String, u"S.OEM1"_s },
        { u"STOKADI"_s, F::String, u"S.ADI"_s },
        { u"MIKTAR"_s, F::Integer, u"B.MIKTAR"_s },
        { u"BIRIMFIYAT"_s, F::Float, u"B.BIRIMFIYAT"_s },
        { u"TUTAR"_s, F::Float, u"B.TUTAR"_s },
        { u"INDIRIMYAZI"_s, F::String,
          u"INDIRIMYAZISI(B.INDIRIMORANI1, B.INDIRIMORANI2, B.INDIRIMORANI3, B.INDIRIMORANI4)"_s },
        { u"NETBIRIMFIYAT"_s, F::Float, u"B.NETBIRIMFIYAT"_s },
        { u"KDV"_s, F::Integer, u"B.KDV"_s },
        { u"VERGITUTARI"_s, F::Float, u"B.VERGITUTARI"_s },
        { u"NETTUTAR"_s, F::Float, u"B.NETTUTAR"_s },
        { u"KDVLITUTAR"_s, F::Float, u"B.KDVLITUTAR"_s },
        { u"VEREN"_s, F::String, u"coalesce(U.ADI, '')"_s },
        { u"SIPARISNO"_s, F::Integer, u"0"_s },
        { u"TARIH"_s, F::DateTime, dayNumber(u"B.TARIH") },
        { u"KUR"_s, F::String, u"B.KUR"_s },
        { u"SAAT"_s, F::String, u"strftime('%H:%M', B.TARIH)"_s },
        { u"ACIKLAMA"_s, F::String, u"B.ACIKLAMA"_s },
        { u"OEM1"_s, F::String, u"S.OEM1"_s },
        { u"OEM2"_s, F::String, u"S.OEM2"_s },
        { u"OEM3"_s, F::String, u"S.OEM3"_s },
        { u"OEM4"_s, F::String, u"S.OEM4"_s },
        { u"DIGERADI"_s, F::String, u"S.DIGERADI"_s },
        { u"DPKOD"_s, F::String, u"S.DPKOD"_s },
        { u"MARKA"_s, F::String, u"S.MARKA"_s },
        { u"MODEL"_s, F::String, u"S.MODEL"_s },
        { u"ANAGRUP"_s, F::String, u"S.ANAGRUP"_s },
        { u"OZELKOD"_s, F::String, u"S.OZELKOD"_s },
        { u"PKOD"_s, F::String, u"S.PKOD"_s },
        { u"INDIRIMORANI1"_s, F::Float, u"B.INDIRIMORANI1"_s },
        { u"INDIRIMORANI2"_s, F::Float, u"B.INDIRIMORANI2"_s },
        { u"INDIRIMORANI3"_s, F::Float, u"B.INDIRIMORANI3"_s },
        { u"INDIRIMORANI4"_s, F::Float, u"B.INDIRIMORANI4"_s },
        { u"DURUM"_s, F::Integer, u"D.DURUM"_s },
        { u"DEPOIKIDURUM"_s, F::Integer, u"D.DEPOIKIDURUM"_s },
        { u"SIRANO"_s, F::Integer, u"B.SIRANO"_s },
        { u"CARINO"_s, F::Integer, u"B.CARINO"_s },
        { u"AKTAR"_s, F::Integer, u"0"_s },
        { u"STOKNO"_s, F::Integer, u"B.STOKNO"_s },
        { u"INDIRIMTUTAR"_s, F::Float, u"B.INDIRIMTUTAR"_s },
        { u"KURTL"_s, F::Float, u"B.KURTL"_s },
        { u"VERENIDNO"_s, F::Integer, u"B.VERENIDNO"_s },
        { u"TESLIMID"_s, F::Integer, u"B.TESLIMID"_s },
        { u"KARGOID"_s, F::Integer, u"B.KARGOID"_s },
        { u"IDNO"_s, F::Integer, u"B.SIRANO"_s },
        { u"VERENSIRANO"_s, F::Integer, u"B.VERENIDNO"_s },
        { u"CARIKOD"_s, F::String, u"C.CARIKOD"_s },
        { u"CARIADI"_s, F::String, u"C.CARIADI"_s },
        { u"STOK_STOKNO"_s, F::Integer, u"B.STOKNO"_s },
        { u"URETICIKODU"_s, F::String, u"S.URETICIKODU"_s },
        { u"KALAN"_s, F::Float, u"(D.ELDEKI - "_s + basketOrdered + u')' },
        { u"K"_s, F::Integer, u"B.K"_s },
        { u"BIRIM"_s, F::String, u"S.BIRIM"_s },
        { u"RESIM"_s, F::Integer, u"(S.RESIMNO IS NOT NULL)"_s },
    };
    return columns;
}

// Fills result with one row per basket line of the account, in SIRANO order. The inner joins drop
// a line whose stock, stock state row or account row is missing. The left join to users keeps
// lines with no known giver, and for those lines VEREN reads as an empty string.
void basketOf(const Storage::Database &db, int account, ClientDataSet &result)
{
    TableQuery(db, basketColumns(),
               u"FROM SEPET B JOIN STOKLAR S ON S.STOKNO = B.STOKNO "
               u"JOIN STOKDURUMLARI D ON D.STOKNO = B.STOKNO "
               u"JOIN CARILER C ON C.CARINO = B.CARINO "
               u"LEFT JOIN KULLANICILAR U ON U.SIRANO = B.VERENIDNO "
               u"WHERE B.CARINO = :CARINO ORDER BY B.SIRANO")
        .bind(":CARINO", account)
        .fill(result);
}

// Accepts whole numbers from 1 to MaxQuantity and returns them unchanged. The negated range test
// also rejects NaN, because every comparison with NaN is false, and the floor test rejects
// fractions. For example, 2.5 fails because its floor is 2, 0 fails the range test and 1000000
// passes.
double checkedQuantity(double quantity)
{
    if (!(quantity >= 1 && quantity <= MaxQuantity) || std::floor(quantity) != quantity)
        throw Error(
            u"Miktar 1 ile %1 arasında bir tam sayı olmalı: %2"_s.arg(MaxQuantity, 0, 'f', 0)
                .arg(quantity));
    return quantity;
}

// A price and four discount rates as a staff user typed them. Rates of 0 or below take nothing
// off and are stored as 0; above 100 they would make a negative amount.
struct LinePrice
{
    // Unit price before discounts; 0 is allowed.
    double price = 0;
    // Four discount percentages, 0 where unused; a campaign price leaves all four at 0.
    std::array<double, 4> rates {};
};

// Checks a staff user's typed price and rates. The negated test rejects both negative and NaN
// prices. rates is a copy, so clamping it leaves the caller's array untouched. For example, rates
// {-5, 10, 100, 0} come back as {0, 10, 100, 0}, while a rate of 100.5 throws.
LinePrice typedPrice(double price, std::array<double, 4> rates)
{
    if (!(price >= 0))
        throw Error(u"Fiyat negatif olamaz: %1"_s.arg(price));
    for (double &rate : rates) {
        if (rate > 100)
            throw Error(u"İndirim oranı 100'den büyük olamaz: %1"_s.arg(rate));
        rate = std::max(rate, 0.0);
    }
    return { price, rates };
}

// What stockPricing decides for one stock: the price and rates a dealer pays, the stock's VAT
// rate, and whether the campaign price was used (stored as K on the line).
struct StockPricing
{
    LinePrice listed;
    double vat = 0;
    bool campaign = false;
};

// The stock's price for the caller's account, by the server's pricing rule: a campaign item at
// its campaign price without discounts, otherwise the list price with ISK1-ISK3 and the
// account's own discount (or ISK4) as the fourth rate.
StockPricing stockPricing(const Storage::Database &db, int stock, const Caller &caller)
{
    // Only an active stock (AKTIF = 1) can be priced. The column indexes below follow this select
    // list, from 0 for LISTEFIYAT to 7 for KDV.
    Storage::Statement query = db.prepare(
        u"SELECT LISTEFIYAT, KAMPANYA, KAMPFIYAT, ISK1, ISK2, ISK3, ISK4, KDV FROM STOKLAR "
        u"WHERE STOKNO = ? AND AKTIF = 1");
    query.bind(1, stock);
    if (!query.step())
        throw Error(u"%1 numaralı stok bulunamadı"_s.arg(stock));
    StockPricing p;
    p.vat = query.columnDouble(7);
    // Campaign pricing needs both the stock's KAMPANYA flag at 1 and a caller who sees campaigns.
    // Otherwise a campaign stock still gets its list price and rates.
    p.campaign = query.columnInt(1) == 1 && caller.seesCampaigns();
    if (p.campaign) {
        // The rates keep their zero defaults, so a campaign price is stored without discounts.
        p.listed.price = query.columnDouble(2);
    } else {
        const double own = accountDiscount(db, caller.account);
        p.listed.price = query.columnDouble(0);
        // A positive account discount replaces ISK4. With own 10 and ISK4 5, the fourth rate is
        // 10; with own 0, it is 5.
        p.listed.rates = { query.columnDouble(3), query.columnDouble(4), query.columnDouble(5),
                           own > 0 ? own : query.columnDouble(6) };
    }
    return p;
}

// Writes the quantity, price, rates and every amount of a basket line from one computation.
class LineWriter
{
public:
    // Prepares the UPDATE once, so one writer can serve several write calls. The parameters are
    // numbered ?1 to ?16, and write binds them by those numbers.
    explicit LineWriter(const Storage::Database &db)
        : m_update(db.prepare(
            u"UPDATE SEPET SET MIKTAR = ?1, BIRIMFIYAT = ?2, INDIRIMORANI1 = ?3, "
            u"INDIRIMORANI2 = ?4, INDIRIMORANI3 = ?5, INDIRIMORANI4 = ?6, KDV = ?7, TUTAR = ?8, "
            u"INDIRIMTUTAR = ?9, NETTUTAR = ?10, NETBIRIMFIYAT = ?11, VERGITUTARI = ?12, "
            u"KDVLITUTAR = ?13, K = ?14, VERENIDNO = ?15 WHERE SIRANO = ?16"))
    {
    }

    // Rewrites line SIRANO in full: quantity, price, rates, VAT, every amount, K (1 for a campaign
    // price) and VERENIDNO. As a result, the last user to write a line becomes its giver. Gross,
    // discount, net, net unit price, tax and total all come from the same Money::lineAmounts
    // result, so the stored amounts stay consistent with each other.
    void write(qint64 line, double quantity, const LinePrice &p, double vat, bool campaign,
               int giver)
    {
        const Money::LineAmounts a = Money::lineAmounts(quantity, p.price, p.rates, vat);
        m_update.bind(1, quantity).bind(2, p.price);
        // Rates go to parameters 3 to 6, in the order INDIRIMORANI1 to INDIRIMORANI4.
        for (int i = 0; i < 4; ++i)
            m_update.bind(3 + i, p.rates[std::size_t(i)]);
        m_update.bind(7, vat).bind(8, a.gross).bind(9, a.discount).bind(10, a.net);
        m_update.bind(11, a.netUnitPrice).bind(12, a.vat).bind(13, a.total);
        m_update.bind(14, campaign ? 1 : 0).bind(15, giver).bind(16, line);
        m_update.execute();
    }

private:
    // Prepared update reused by every write call on this writer.
    Storage::Statement m_update;
};

// Adds a stock to the caller's basket; a stock already there gets the quantities added up (the
// basket keeps one line per stock). Dealers buy at the server's price whatever the client sends;
// staff users may give their own price and rates. Everything that only reads happens before the
// write lock is taken, so that writers hold it briefly.
void addToBasket(Context &ctx, MethodCall &call, const std::array<double, 4> &typedRates)
{
    const Caller &caller = ctx.caller();
    // The number sent as carino is only passed to requireAccount; every later step uses
    // caller.account instead.
    requireAccount(caller, call.int32(u"carino"));
    const int stock = call.int32(u"stokno");
    // Checked before any database read, so a bad quantity fails without touching the stock.
    const double quantity = checkedQuantity(call.number(u"miktar"));
    // VAT and the campaign flag come from here even for staff users, who override only the price
    // and rates.
    const StockPricing pricing = stockPricing(ctx.db, stock, caller);
    // Non-staff callers get pricing.listed. The fiyat argument and the rates are read only for
    // staff.
    const LinePrice price
        = caller.isStaff() ? typedPrice(call.number(u"fiyat"), typedRates) : pricing.listed;
    Storage::Statement existing
        = ctx.db.prepare(u"SELECT SIRANO, MIKTAR FROM SEPET WHERE CARINO = ? AND STOKNO = ?");
    existing.bind(1, caller.account).bind(2, stock);
    // Amounts are inserted as 0 only to create the row; writer.write below overwrites every one of
    // them before commit.
    Storage::Statement insert = ctx.db.prepare(
        u"INSERT INTO SEPET (CARINO, STOKNO, MIKTAR, BIRIMFIYAT, TUTAR, INDIRIMTUTAR, NETTUTAR, "
        u"NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR, VERENIDNO, TARIH) "
        u"VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?)");
    LineWriter writer(ctx.db);

    // The database changes only from here on; the three statements above were prepared before this
    // point.
    WriteTransaction transaction(ctx);
    qint64 line = 0;
    double total = quantity;
    // When the stock is already in the basket, the new quantity is added and the total is checked
    // again. So 999999 already in the basket plus 2 more throws instead of storing 1000001. The
    // merged line also takes the current price, replacing the one it had.
    if (existing.step()) {
        line = existing.columnInt64(0);
        total = checkedQuantity(quantity + existing.columnDouble(1));
    } else {
        insert.bind(1, caller.account).bind(2, stock).bind(3, quantity).bind(4, caller.user);
        insert.bind(5, nowText()).execute();
        // The new line's SIRANO is the row id of the insert, which LineWriter uses as its key.
        line = ctx.db.lastInsertRowId();
    }
    // Finishes the SELECT before the UPDATE runs on the same table.
    existing.reset();
    writer.write(line, total, price, pricing.vat, pricing.campaign, caller.user);
    transaction.commit();
    // 1 reports success; any failure above throws instead.
    call.setResult(qint32(1));
}

// Changes the quantity of a basket line (and, for staff users, its price and rates).
void changeLine(Context &ctx, MethodCall &call, const std::array<double, 4> &typedRates)
{
    const Caller &caller = ctx.caller();
    requireAccount(caller, call.int32(u"carino"));
    const int line = call.int32(u"_sepetsirano");
    const double quantity = checkedQuantity(call.number(u"miktar"));

    // Unlike addToBasket, this method reads the line inside the transaction, so the ownership
    // check and the write see the same row.
    WriteTransaction transaction(ctx);
    Storage::Statement current = ctx.db.prepare(
        u"SELECT CARINO, STOKNO, BIRIMFIYAT, INDIRIMORANI1, INDIRIMORANI2, INDIRIMORANI3, "
        u"INDIRIMORANI4, KDV, K FROM SEPET WHERE SIRANO = ?");
    current.bind(1, line);
    if (!current.step())
        throw Error(u"%1 numaralı sepet satırı bulunamadı"_s.arg(line));
    // A line belonging to another account is refused, even though the call may name any SIRANO.
    if (current.columnInt(0) != caller.account)
        throw Error(u"%1 numaralı sepet satırı başka bir cariye ait"_s.arg(line));
    const int stock = call.int32(u"stokno");
    // A stokno of 0 skips this check; any other value must match the line's stock.
    if (stock != 0 && stock != current.columnInt(1))
        throw Error(
            u"%1 numaralı sepet satırı %2 numaralı stoğun satırı değil"_s.arg(line).arg(stock));
    // Price and rates stored on the line. A non-staff caller keeps them, so only the quantity
    // changes.
    const LinePrice stored = { current.columnDouble(2),
                               { current.columnDouble(3), current.columnDouble(4),
                                 current.columnDouble(5), current.columnDouble(6) } };
    const LinePrice price
        = caller.isStaff() ? typedPrice(call.number(u"fiyat"), typedRates) : stored;
    // The quantity replaces the stored one rather than adding to it. VAT and the campaign flag
    // come from the stored line, not from the stock's current data.
    LineWriter(ctx.db).write(line, quantity, price, current.columnDouble(7),
                             current.columnInt(8) == 1, caller.user);
    transaction.commit();
    call.setResult(qint32(1));
}

// Rates as the four-rate methods send them, ind1 to ind4 in order.
std::array<double, 4> fourRates(const MethodCall &call)
{
    return { call.number(u"ind1"), call.number(u"ind2"), call.number(u"ind3"),
             call.number(u"ind4") };
}

// The single-rate methods send one rate, which becomes the first rate; the other three are 0.
std::array<double, 4> oneRate(const MethodCall &call)
{
    return { call.number(u"indirim"), 0, 0, 0 };
}

// Copies one row of a basketOf table into a mobile basket item, looking up each field by name.
// Every name read here has to exist in basketColumns. TARIH and VERILISTARIHI are read as numbers,
// as dayNumber and dateDayNumber build them.
std::unique_ptr<TMobilSepet> mobileLine(const ClientDataSet &rows, int row)
{
    // Value of the field in this row, found through the table's field index.
    const auto value = [&](const QString &field) {
        return rows.value(row, rows.FieldByName(field)->Index());
    };
    const auto integer = [&](const QString &field) {
        return value(field).toInt();
    };
    const auto number = [&](const QString &field) {
        return value(field).toDouble();
    };
    const auto text = [&](const QString &field) {
        return value(field).toString();
    };
    auto line = std::make_unique<TMobilSepet>();
    line->SetKARGOID(integer(u"KARGOID"_s));
    line->SetStokNo(integer(u"STOKNO"_s));
    line->SetTARIH(number(u"TARIH"_s));
    line->SetSIRANO(integer(u"SIRANO"_s));
    line->SetCARIADI(text(u"CARIADI"_s));
    line->SetVERILISTARIHI(number(u"VERILISTARIHI"_s));
    line->SetDurum(integer(u"DURUM"_s));
    line->SetMIKTAR(number(u"MIKTAR"_s));
    line->SetVERENIDNO(integer(u"VERENIDNO"_s));
    line->SetNETTUTAR(number(u"NETTUTAR"_s));
    line->SetKDVLITUTAR(number(u"KDVLITUTAR"_s));
    line->SetKDV(number(u"KDV"_s));
    line->SetSAAT(text(u"SAAT"_s));
    line->SetVERGITUTARI(number(u"VERGITUTARI"_s));
    line->SetPKod(text(u"PKOD"_s));
    line->SetMODEL(text(u"MODEL"_s));
    line->SetINDIRIMTUTAR(number(u"INDIRIMTUTAR"_s));
    line->SetSTOK_STOKNO(integer(u"STOK_STOKNO"_s));
    line->SetBIRIMFIYAT(number(u"BIRIMFIYAT"_s));
    line->SetSEC(integer(u"SEC"_s));
    line->SetOEM1(text(u"OEM1"_s));
    line->SetOEM2(text(u"OEM2"_s));
    line->SetOEM3(text(u"OEM3"_s));
    line->SetOEM4(text(u"OEM4"_s));
    line->SetAnaGrup(text(u"ANAGRUP"_s));
    line->SetMARKA(text(u"MARKA"_s));
    line->SetVEREN(text(u"VEREN"_s));
    line->SetSTOKADI(text(u"STOKADI"_s));
    line->SetCARINO(integer(u"CARINO"_s));
    line->SetVERENSIRANO(integer(u"VERENSIRANO"_s));
    line->SetINDIRIMORANI1(number(u"INDIRIMORANI1"_s));
    line->SetINDIRIMORANI2(number(u"INDIRIMORANI2"_s));
    line->SetINDIRIMORANI3(number(u"INDIRIMORANI3"_s));
    line->SetKUR(text(u"KUR"_s));
    line->SetIDNO(number(u"IDNO"_s));
    line->SetOzelKod(text(u"OZELKOD"_s));
    line->SetDpKod(text(u"DPKOD"_s));
    line->SetKURTL(number(u"KURTL"_s));
    line->SetDIGERADI(text(u"DIGERADI"_s));
    line->SetBarkod(text(u"BARKOD"_s));
    line->SetTUTAR(number(u"TUTAR"_s));
    line->SetURETICIKODU(text(u"URETICIKODU"_s));
    line->SetKalan(number(u"KALAN"_s));
    line->SetFINISHKOD(text(u"FINISHKOD"_s));
    line->SetCARIKOD(text(u"CARIKOD"_s));
    line->SetNETBIRIMFIYAT(number(u"NETBIRIMFIYAT"_s));
    line->SetOemNo(text(u"OEMNO"_s));
    line->SetTESLIMID(integer(u"TESLIMID"_s));
    line->SetResimVar(integer(u"RESIM"_s));
    return line;
}

} // namespace

// Answers with the basket of the account number sent in the call, using the fields of
// basketColumns.
void SepetVer2(Context &ctx, MethodCall &call)
{
    ClientDataSet result;
    basketOf(ctx.db, call.int32(u"carino"), result);
    call.setResultTable(result);
}

// Same rows as SepetVer2, turned into mobile items, one per line in basket order.
void SepetMobilVer(Context &ctx, MethodCall &call)
{
    ClientDataSet rows;
    basketOf(ctx.db, call.int32(u"carino"), rows);
    TMobilSepetler list;
    for (int row = 0; row < rows.RecordCount(); ++row)
        list.append(mobileLine(rows, row));
    call.setResultObject(&list);
}

void SepetEkle2(Context &ctx, MethodCall &call)
{
    // Four-rate variant; the rates count only when the caller is staff.
    addToBasket(ctx, call, fourRates(call));
}

void SepetEkle(Context &ctx, MethodCall &call)
{
    // Single-rate variant of SepetEkle2.
    addToBasket(ctx, call, oneRate(call));
}

void SepetGuncelle2(Context &ctx, MethodCall &call)
{
    // Four-rate variant of the line change.
    changeLine(ctx, call, fourRates(call));
}

void SepetGuncelle(Context &ctx, MethodCall &call)
{
    // Single-rate variant of SepetGuncelle2.
    changeLine(ctx, call, oneRate(call));
}

// The result is the number of lines deleted: 0 when the line is gone already.
void SepetSatirSil(Context &ctx, MethodCall &call)
{
    const Caller &caller = ctx.caller();
    requireAccount(caller, caller.account);
    const int line = call.int32(u"satirno");
    // The lookup and the delete run in one transaction, so the ownership checked here still holds
    // when the delete runs.
    WriteTransaction transaction(ctx);
    Storage::Statement owner = ctx.db.prepare(u"SELECT CARINO FROM SEPET WHERE SIRANO = ?");
    owner.bind(1, line);
    // A line that no longer exists is not an error, so repeating the call answers 0.
    if (!owner.step()) {
        call.setResult(qint32(0));
        return;
    }
    // A line belonging to another account throws.
    if (owner.columnInt(0) != caller.account)
        throw Error(u"%1 numaralı sepet satırı başka bir cariye ait"_s.arg(line));
    Storage::Statement remove = ctx.db.prepare(u"DELETE FROM SEPET WHERE SIRANO = ?");
    remove.bind(1, line).execute();
    transaction.commit();
    call.setResult(qint32(1));
}

// Deletes every line of the caller's account and answers how many were removed; an empty basket
// gives 0.
void SepetHepsiniSil(Context &ctx, MethodCall &call)
{
    const Caller &caller = ctx.caller();
    requireAccount(caller, caller.account);
    WriteTransaction transaction(ctx);
    Storage::Statement remove = ctx.db.prepare(u"DELETE FROM SEPET WHERE CARINO = ?");
    remove.bind(1, caller.account).execute();
    // Read right after the DELETE, before anything else can change the count.
    const int removed = ctx.db.changes();
    transaction.commit();
    call.setResult(qint32(removed));
}

// Sets the SEC mark of one line to 0 or 1 and answers nothing on success.
void SepetSecimGuncelle(Context &ctx, MethodCall &call)
{
    const int line = call.int32(u"sirano");
    const int mark = call.int32(u"secim");
    if (mark != 0 && mark != 1)
        throw Error(u"Seçim 0 ya da 1 olmalı: %1"_s.arg(mark));
    WriteTransaction transaction(ctx);
    Storage::Statement update = ctx.db.prepare(u"UPDATE SEPET SET SEC = ? WHERE SIRANO = ?");
    update.bind(1, mark).bind(2, line).execute();
    // SQLite counts a row matched by the UPDATE even when SEC already had that value. So 0 here
    // means no line has that SIRANO, and the method throws before commit is reached.
    if (ctx.db.changes() == 0)
        throw Error(u"%1 numaralı sepet satırı bulunamadı"_s.arg(line));
    transaction.commit();
}

} // namespace Methods
