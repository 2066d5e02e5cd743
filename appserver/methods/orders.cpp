/*
 * Serves the order methods: saving the caller's selected basket lines as an order, listing orders
 * and their lines, reading an order's footer, and changing the open balance or price of one order
 * line. Listings go through TableQuery with fixed column tables whose SQL expressions use the
 * aliases of orderFrom and orderLineFrom, so a column and its FROM text must change together.
 * Writers check their arguments first, then take a WriteTransaction, read and change rows inside
 * it and commit. Every rewrite of a line's amounts ends in updateOrderTotals, so an order's header
 * totals follow its lines.
 */
#include "appserver/methods/handlers.h"
#include "appserver/methods/querytable.h"
#include "platform/core/error.h"
#include "platform/core/money.h"

#include <array>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

// Longest order message saveOrder accepts, counted in UTF-16 units as QString::size() gives them;
// a longer one is refused before anything is read or written.
constexpr qsizetype MaxMessageLength = 4000;
// Upper bound of the new balance BakiyeDegistir accepts; the lower bound is 1 and the value must
// be whole.
constexpr double MaxQuantity = 1000000;

// The columns of an order header as the order list returns them: client field name, field type and
// the SQL expression over the aliases of orderFrom. Built once on first use. Lookup names go
// through coalesce, so an order whose delivery, cargo, carrier or status row is missing shows an
// empty string instead of null.
const QueryColumns &orderColumns()
{
    using F = FieldType;
    static const QueryColumns columns = {
        { u"CARINO"_s, F::Integer, u"O.CARINO"_s },
        { u"IDNO"_s, F::Integer, u"O.IDNO"_s },
        { u"TARIH"_s, F::DateTime, dayNumber(u"O.TARIH") },
        { u"KUR"_s, F::String, u"O.KUR"_s },
        { u"KURTL"_s, F::Float, u"O.KURTL"_s },
        { u"VERENIDNO"_s, F::Integer, u"O.VERENIDNO"_s },
        { u"KARGO"_s, F::String, u"coalesce(KT.ADI, '')"_s },
        { u"TESLIM"_s, F::String, u"coalesce(T.ADI, '')"_s },
        { u"VEREN"_s, F::String, u"O.VEREN"_s },
        { u"CARIKOD"_s, F::String, u"C.CARIKOD"_s },
        { u"CARIADI"_s, F::String, u"C.CARIADI"_s },
        { u"VERGI"_s, F::Float, u"O.VERGI"_s },
        { u"NETTUTAR"_s, F::Float, u"O.NETTUTAR"_s },
        { u"TUTAR"_s, F::Float, u"O.TUTAR"_s },
        { u"DURUM"_s, F::String, u"coalesce(SD.ADI, '')"_s },
        { u"KARGOADI"_s, F::String, u"coalesce(KF.ADI, '')"_s },
        { u"VERENINNOTU"_s, F::String, u"O.ACIKLAMA"_s },
        { u"ALANNOTU"_s, F::String, u"O.ALANNOTU"_s },
        { u"SATICINOTU"_s, F::String, u"O.SATICINOTU"_s },
        { u"INDIRIMTUTAR"_s, F::Float, u"O.INDIRIMTUTAR"_s },
        { u"GENELTOPLAM"_s, F::Float, u"O.GENELTOPLAM"_s },
        { u"DURUMNO"_s, F::Integer, u"O.DURUM"_s },
    };
    return columns;
}

// Only the account join is inner: an order whose CARILER row is gone is left out, while unknown
// delivery, cargo kind, carrier or status numbers still list the order through the left joins.
// Ends with a space so a WHERE clause can follow directly.
const QString orderFrom = u"FROM SIPARISLER O JOIN CARILER C ON C.CARINO = O.CARINO "
                          u"LEFT JOIN TESLIMTURLERI T ON T.TESLIMID = O.TESLIMID "
                          u"LEFT JOIN KARGOTURLERI KT ON KT.KARGOID = O.KARGOID "
                          u"LEFT JOIN KARGOFIRMALARI KF ON KF.SIRANO = O.KARGOFIRMANO "
                          u"LEFT JOIN SIPARISDURUMLARI SD ON SD.DURUMNO = O.DURUM "_s;

// The open quantity of the line's stock summed over the order lines of every account, correlated
// on L.STOKNO; total() gives 0.0 rather than null when nothing matches.
const QString lineOrdered
    = u"(SELECT total(X.KALAN) FROM SIPARISSATIRLARI X WHERE X.STOKNO = L.STOKNO)"_s;

// The lines of orders as the order detail, the backorder balances and the all-orders window
// read them. IDNO is the order's number (the footer is fetched by it), SIRANO and STOKHAR_NO the
// line's; DURUM is the stock's availability.
const QueryColumns &orderLineColumns()
{
    using F = FieldType;
    // Built once on first use; every expression may use only the aliases joined in orderLineFrom
    // (L, O, S, D, C, T, KT).
    static const QueryColumns columns = {
        { u"VERILISTARIHI"_s, F::Date, dateDayNumber(u"O.TARIH") },
        { u"SIRANO"_s, F::Integer, u"L.SIRANO"_s },
        { u"SIPARISNO"_s, F::Integer, u"L.SIPARISNO"_s },
        { u"CARINO"_s, F::Integer, u"O.CARINO"_s },
        { u"TARIH"_s, F::DateTime, dayNumber(u"O.TARIH") },
        { u"AKTAR"_s, F::Integer, u"0"_s },
        { u"STOKNO"_s, F::Integer, u"L.STOKNO"_s },
        { u"BARKOD"_s, F::String, u"S.BARKOD"_s },
        { u"FINISHKOD"_s, F::String, u"S.FINISHKOD"_s },
        { u"OEMNO"_s, F::String, u"S.OEM1"_s },
        { u"STOKADI"_s, F::String, u"S.ADI"_s },
        { u"MIKTAR"_s, F::Float, u"L.MIKTAR"_s },
        { u"BIRIMFIYAT"_s, F::Float, u"L.BIRIMFIYAT"_s },
        { u"ILKFIYAT"_s, F::Float, u"L.ILKFIYAT"_s },
        { u"TUTAR"_s, F::Float, u"L.TUTAR"_s },
        { u"INDIRIMYAZI"_s, F::String,
          u"INDIRIMYAZISI(L.INDIRIMORANI1, L.INDIRIMORANI2, L.INDIRIMORANI3, L.INDIRIMORANI4)"_s },
        { u"INDIRIMORANI1"_s, F::Float, u"L.INDIRIMORANI1"_s },
        { u"INDIRIMORANI2"_s, F::Float, u"L.INDIRIMORANI2"_s },
        { u"INDIRIMORANI3"_s, F::Float, u"L.INDIRIMORANI3"_s },
        { u"INDIRIMORANI4"_s, F::Float, u"L.INDIRIMORANI4"_s },
        { u"INDIRIMTUTAR"_s, F::Float, u"L.INDIRIMTUTAR"_s },
        { u"NETBIRIMFIYAT"_s, F::Float, u"L.NETBIRIMFIYAT"_s },
        { u"KDV"_s, F::Integer, u"L.KDV"_s },
        { u"VERGITUTARI"_s, F::Float, u"L.VERGITUTARI"_s },
        { u"NETTUTAR"_s, F::Float, u"L.NETTUTAR"_s },
        { u"KDVLITUTAR"_s, F::Float, u"L.KDVLITUTAR"_s },
        { u"KUR"_s, F::String, u"L.KUR"_s },
        { u"KURTL"_s, F::Float, u"L.KURTL"_s },
        { u"VERENIDNO"_s, F::Integer, u"O.VERENIDNO"_s },
        { u"TESLIMID"_s, F::Integer, u"O.TESLIMID"_s },
        { u"KARGOID"_s, F::Integer, u"O.KARGOID"_s },
        { u"IDNO"_s, F::Integer, u"O.IDNO"_s },
        { u"VERENSIRANO"_s, F::Integer, u"O.VERENIDNO"_s },
        { u"SAAT"_s, F::String, u"strftime('%H:%M', O.TARIH)"_s },
        { u"ACIKLAMA"_s, F::String, u"L.ACIKLAMA"_s },
        { u"VEREN"_s, F::String, u"O.VEREN"_s },
        { u"CARIKOD"_s, F::String, u"C.CARIKOD"_s },
        { u"CARIADI"_s, F::String, u"C.CARIADI"_s },
        { u"OEM1"_s, F::String, u"S.OEM1"_s },
        { u"OEM2"_s, F::String, u"S.OEM2"_s },
        { u"OEM3"_s, F::String, u"S.OEM3"_s },
        { u"OEM4"_s, F::String, u"S.OEM4"_s },
        { u"DIGERADI"_s, F::String, u"S.DIGERADI"_s },
        { u"DPKOD"_s, F::String, u"S.DPKOD"_s },
        { u"PKOD"_s, F::String, u"S.PKOD"_s },
        { u"STOK_STOKNO"_s, F::Integer, u"L.STOKNO"_s },
        { u"URETICIKODU"_s, F::String, u"S.URETICIKODU"_s },
        { u"MARKA"_s, F::String, u"S.MARKA"_s },
        { u"MODEL"_s, F::String, u"S.MODEL"_s },
        { u"ANAGRUP"_s, F::String, u"S.ANAGRUP"_s },
        { u"OZELKOD"_s, F::String, u"S.OZELKOD"_s },
        { u"TESLIM"_s, F::String, u"coalesce(T.ADI, '')"_s },
        { u"KARGO"_s, F::String, u"coalesce(KT.ADI, '')"_s },
        { u"TESLIMEDILEN"_s, F::Float, u"L.TESLIMEDILEN"_s },
        { u"IPTALEDILEN"_s, F::Float, u"L.IPTALEDILEN"_s },
        { u"KALAN"_s, F::Float, u"L.KALAN"_s },
        { u"STOKHAR_NO"_s, F::Integer, u"L.SIRANO"_s },
        { u"ELDEKI"_s, F::Float, u"D.ELDEKI"_s },
        { u"DURUM"_s, F::Integer, u"D.DURUM"_s },
        { u"ALINANSIPARIS"_s, F::Float, lineOrdered },
        { u"VERILENSIPARIS"_s, F::Float, u"D.VERILENSIPARIS"_s },
        { u"K"_s, F::Integer, u"L.K"_s },
    };
    return columns;
}

// Inner joins to STOKLAR, STOKDURUMLARI and CARILER: a line whose stock, stock state or account
// row is missing is not returned. The trailing space lets the caller's WHERE text follow.
const QString orderLineFrom = u"FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
                              u"JOIN STOKLAR S ON S.STOKNO = L.STOKNO "
                              u"JOIN STOKDURUMLARI D ON D.STOKNO = L.STOKNO "
                              u"JOIN CARILER C ON C.CARINO = O.CARINO "
                              u"LEFT JOIN TESLIMTURLERI T ON T.TESLIMID = O.TESLIMID "
                              u"LEFT JOIN KARGOTURLERI KT ON KT.KARGOID = O.KARGOID "_s;

// Runs orderLineFrom followed by `where`, which must start with WHERE and may end with ORDER BY;
// `bind` gives values to the named parameters of that text before the rows are read into the
// result table.
void answerOrderLines(Context &ctx, MethodCall &call, QStringView where,
                      const std::function<void(TableQuery &)> &bind)
{
    ClientDataSet result;
    TableQuery query(ctx.db, orderLineColumns(), orderLineFrom + where);
    bind(query);
    query.fill(result);
    call.setResultTable(result);
}

// The totals of the lines the query gives (TUTAR, INDIRIMTUTAR, NETTUTAR, VERGITUTARI).
Money::Totals sumOfLines(Storage::Statement &lines)
{
    // Reads columns 0 to 3 as gross, discount, net and VAT, so every query passed here must select
    // them in that order; the statement is stepped to its end.
    Money::Totals total;
    while (lines.step()) {
        total.add(lines.columnDouble(0), lines.columnDouble(1), lines.columnDouble(2),
                  lines.columnDouble(3));
    }
    return total;
}

// Sets an order's header amounts from the sum of all its lines, added in SIRANO order; it runs
// after each line rewrite, inside that rewrite's transaction.
void updateOrderTotals(Storage::Database &db, qint64 order)
{
    Storage::Statement lines
        = db.prepare(u"SELECT TUTAR, INDIRIMTUTAR, NETTUTAR, VERGITUTARI "
                     u"FROM SIPARISSATIRLARI WHERE SIPARISNO = ? ORDER BY SIRANO");
    lines.bind(1, order);
    const Money::Totals t = sumOfLines(lines);
    Storage::Statement update
        = db.prepare(u"UPDATE SIPARISLER SET TUTAR = ?, INDIRIMTUTAR = ?, "
                     u"NETTUTAR = ?, VERGI = ?, GENELTOPLAM = ? WHERE IDNO = ?");
    update.bind(1, t.gross).bind(2, t.discount).bind(3, t.net).bind(4, t.vat).bind(5, t.total);
    update.bind(6, order).execute();
}

void requireRow(const Storage::Database &db, QStringView sql, qint64 key, const QString &message)
{
    if (!exists(db, sql, key))
        throw Error(message);
}

// Turns the caller's selected basket lines into an order; false when no line is selected.
void saveOrder(Context &ctx, MethodCall &call)
{
    // The session was checked before the handler runs; `_carino` must be the account the caller
    // has chosen, so a staff user without a chosen customer cannot order.
    const Caller &caller = ctx.caller();
    requireAccount(caller, call.int32(u"_carino"));
    const int delivery = call.int32(u"_teslim");
    const int cargoKind = call.int32(u"_kargo");
    const int carrier = call.int32(u"_kargoyeni");
    const QString message = call.text(u"_aciklama");
    if (message.size() > MaxMessageLength)
        throw Error(u"Sipariş mesajı çok uzun (%1 karakter; en çok %2)"_s.arg(message.size())
                        .arg(MaxMessageLength));
    // The delivery and cargo kinds and the carrier are checked before the write turn is taken, so
    // a refused order does not hold the writers' mutex.
    requireRow(ctx.db, u"SELECT 1 FROM TESLIMTURLERI WHERE TESLIMID = ?", delivery,
               u"%1 numaralı teslim türü yok"_s.arg(delivery));
    requireRow(ctx.db, u"SELECT 1 FROM KARGOTURLERI WHERE KARGOID = ?", cargoKind,
               u"%1 numaralı kargo türü yok"_s.arg(cargoKind));
    {
        // Kept in its own block so this statement, left on its row, is destroyed before
        // WriteTransaction checks for open statements. Example: carrier 7 whose KARGOID is 3, sent
        // with `_kargo` 2, is refused.
        Storage::Statement carrierKind
            = ctx.db.prepare(u"SELECT KARGOID FROM KARGOFIRMALARI WHERE SIRANO = ?");
        carrierKind.bind(1, carrier);
        if (!carrierKind.step())
            throw Error(u"%1 numaralı kargo firması yok"_s.arg(carrier));
        if (carrierKind.columnInt(0) != cargoKind)
            throw Error(u"%1 numaralı kargo firması seçilen kargo türünden değil"_s.arg(carrier));
    }

    // Reading the selected lines, inserting the order and its lines and deleting them from the
    // basket all happen between taking this turn and the commit below.
    WriteTransaction transaction(ctx);
    Storage::Statement lines
        = ctx.db.prepare(u"SELECT TUTAR, INDIRIMTUTAR, NETTUTAR, VERGITUTARI FROM SEPET "
                         u"WHERE CARINO = ? AND SEC = 1 ORDER BY SIRANO");
    lines.bind(1, caller.account);
    // No selected line: answers false and returns before any insert, with no commit.
    if (!exists(ctx.db, u"SELECT 1 FROM SEPET WHERE CARINO = ? AND SEC = 1", caller.account)) {
        call.setResult(false);
        return;
    }
    // The header totals come from the same selected lines that are copied below.
    const Money::Totals t = sumOfLines(lines);

    // A new order is stamped with the current time, the caller's user and login, and status number
    // 2.
    Storage::Statement order = ctx.db.prepare(
        u"INSERT INTO SIPARISLER (CARINO, TARIH, VERENIDNO, VEREN, TESLIMID, KARGOID, "
        u"KARGOFIRMANO, DURUM, ACIKLAMA, TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM) "
        u"VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 2, ?8, ?9, ?10, ?11, ?12, ?13)");
    order.bind(1, caller.account).bind(2, nowText()).bind(3, caller.user).bind(4, caller.login);
    order.bind(5, delivery).bind(6, cargoKind).bind(7, carrier).bind(8, message);
    order.bind(9, t.gross).bind(10, t.discount).bind(11, t.net).bind(12, t.vat).bind(13, t.total);
    order.execute();
    // The new order's row id, bound as SIPARISNO of each copied line; the line listings join
    // L.SIPARISNO to O.IDNO.
    const qint64 orderNumber = ctx.db.lastInsertRowId();

    // BIRIMFIYAT is copied into both BIRIMFIYAT and ILKFIYAT, so ILKFIYAT keeps the price at
    // ordering while BakiyeFiyatDegistir later rewrites only BIRIMFIYAT. Lines keep their basket
    // order.
    Storage::Statement copy = ctx.db.prepare(
        u"INSERT INTO SIPARISSATIRLARI (SIPARISNO, STOKNO, MIKTAR, BIRIMFIYAT, ILKFIYAT, "
        u"INDIRIMORANI1, INDIRIMORANI2, INDIRIMORANI3, INDIRIMORANI4, KDV, TUTAR, INDIRIMTUTAR, "
        u"NETTUTAR, NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR, K, KUR, KURTL, ACIKLAMA) "
        u"SELECT ?1, STOKNO, MIKTAR, BIRIMFIYAT, BIRIMFIYAT, INDIRIMORANI1, INDIRIMORANI2, "
        u"INDIRIMORANI3, INDIRIMORANI4, KDV, TUTAR, INDIRIMTUTAR, NETTUTAR, NETBIRIMFIYAT, "
        u"VERGITUTARI, KDVLITUTAR, K, KUR, KURTL, ACIKLAMA FROM SEPET "
        u"WHERE CARINO = ?2 AND SEC = 1 ORDER BY SIRANO");
    copy.bind(1, orderNumber).bind(2, caller.account).execute();
    // Only the selected lines leave the basket; unselected ones stay for a later order.
    Storage::Statement remove = ctx.db.prepare(u"DELETE FROM SEPET WHERE CARINO = ? AND SEC = 1");
    remove.bind(1, caller.account).execute();
    transaction.commit();
    call.setResult(true);
}

// An order line as the balance changes read it, copied out of backorderLine's row.
struct BackorderLine
{
    // The line's SIRANO; `order` below is its order's IDNO, used to refresh the header totals.
    qint64 line = 0;
    qint64 order = 0;
    double quantity = 0;
    double delivered = 0;
    double open = 0; // neither delivered nor cancelled
    double vat = 0;
    double price = 0;
    // The four discount rates, passed whole to Money::lineAmounts.
    std::array<double, 4> rates {};
};

// The order line a balance change names (`siparissirano`), which must be one of the caller's.
BackorderLine backorderLine(Context &ctx, const MethodCall &call, const Caller &caller)
{
    // Read inside the caller's WriteTransaction, so the checks below see the line as the change
    // will find it. The column order fixes the indexes used below: 2 is the order's account, 3 the
    // stock, 12 KALAN.
    const int line = call.int32(u"siparissirano");
    Storage::Statement query = ctx.db.prepare(
        u"SELECT L.SIRANO, O.IDNO, O.CARINO, L.STOKNO, L.MIKTAR, L.TESLIMEDILEN, L.KDV, "
        u"L.BIRIMFIYAT, L.INDIRIMORANI1, L.INDIRIMORANI2, L.INDIRIMORANI3, L.INDIRIMORANI4, "
        u"L.KALAN "
        u"FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO WHERE L.SIRANO = ?");
    query.bind(1, line);
    if (!query.step())
        throw Error(u"%1 numaralı sipariş satırı bulunamadı"_s.arg(line));
    // A line of another account is refused, whoever the caller is; only lines of the chosen
    // account can be changed.
    if (query.columnInt(2) != caller.account)
        throw Error(u"%1 numaralı sipariş satırı başka bir cariye ait"_s.arg(line));
    // `stokno` is optional: 0 skips the check, any other number must be the line's stock.
    const int stock = call.int32(u"stokno");
    if (stock != 0 && stock != query.columnInt(3))
        throw Error(
            u"%1 numaralı sipariş satırı %2 numaralı stoğun satırı değil"_s.arg(line).arg(stock));
    BackorderLine b;
    b.line = query.columnInt64(0);
    b.order = query.columnInt64(1);
    b.quantity = query.columnDouble(4);
    b.delivered = query.columnDouble(5);
    b.vat = query.columnDouble(6);
    b.price = query.columnDouble(7);
    b.rates = { query.columnDouble(8), query.columnDouble(9), query.columnDouble(10),
                query.columnDouble(11) };
    b.open = query.columnDouble(12);
    return b;
}

// A change is for a balance that is still open: a line delivered or deleted meanwhile (from
// another window, or by the same change sent twice) is not brought back or re-priced.
void requireOpen(const BackorderLine &b)
{
    // Written as a negation so a NaN KALAN is refused as well.
    if (!(b.open > 0))
        throw Error(u"%1 numaralı sipariş satırının açık bakiyesi kalmadı"_s.arg(b.line));
}

const Caller &balanceCaller(const Context &ctx)
{
    // Passing the caller's own account to requireAccount leaves only its first rule: an account
    // must have been chosen.
    const Caller &caller = ctx.caller();
    requireAccount(caller, caller.account);
    return caller;
}

void rewriteLine(Storage::Database &db, const BackorderLine &b, double quantity, double cancelled)
{
    // The amounts come from Money::lineAmounts on the given quantity and the line's price, rates
    // and VAT; the stored line and then its order header are overwritten.
    const Money::LineAmounts a = Money::lineAmounts(quantity, b.price, b.rates, b.vat);
    Storage::Statement update = db.prepare(
        u"UPDATE SIPARISSATIRLARI SET MIKTAR = ?1, IPTALEDILEN = ?2, BIRIMFIYAT = ?3, "
        u"INDIRIMORANI1 = ?4, INDIRIMORANI2 = ?5, INDIRIMORANI3 = ?6, INDIRIMORANI4 = ?7, "
        u"TUTAR = ?8, INDIRIMTUTAR = ?9, NETTUTAR = ?10, NETBIRIMFIYAT = ?11, VERGITUTARI = ?12, "
        u"KDVLITUTAR = ?13 WHERE SIRANO = ?14");
    update.bind(1, quantity).bind(2, cancelled).bind(3, b.price);
    for (int i = 0; i < 4; ++i)
        update.bind(4 + i, b.rates[std::size_t(i)]);
    update.bind(8, a.gross).bind(9, a.discount).bind(10, a.net).bind(11, a.netUnitPrice);
    update.bind(12, a.vat).bind(13, a.total).bind(14, b.line).execute();
    updateOrderTotals(db, b.order);
}

} // namespace

void TeslimVer(Context &ctx, MethodCall &call)
{
    static const QueryColumns columns = {
        { u"TESLIMID"_s, FieldType::Integer, u"TESLIMID"_s },
        { u"ADI"_s, FieldType::String, u"ADI"_s },
    };
    ClientDataSet result;
    // SIRA sets the order of the list; the id breaks ties, so rows with equal SIRA come back in a
    // fixed order.
    TableQuery(ctx.db, columns, u"FROM TESLIMTURLERI ORDER BY SIRA, TESLIMID").fill(result);
    call.setResultTable(result);
}

void KargoVer(Context &ctx, MethodCall &call)
{
    static const QueryColumns columns = {
        { u"KARGOID"_s, FieldType::Integer, u"KARGOID"_s },
        { u"ADI"_s, FieldType::String, u"ADI"_s },
    };
    ClientDataSet result;
    TableQuery(ctx.db, columns, u"FROM KARGOTURLERI ORDER BY SIRA, KARGOID").fill(result);
    call.setResultTable(result);
}

void KargolarVer(Context &ctx, MethodCall &call)
{
    static const QueryColumns columns = {
        { u"SIRANO"_s, FieldType::Integer, u"SIRANO"_s },
        { u"ADI"_s, FieldType::String, u"ADI"_s },
        { u"UYARI"_s, FieldType::String, u"UYARI"_s },
        { u"KARGOID"_s, FieldType::Integer, u"KARGOID"_s },
    };
    ClientDataSet result;
    // Only the carriers of the cargo kind passed as `gn`, the pairing saveOrder later requires.
    TableQuery(ctx.db, columns,
               u"FROM KARGOFIRMALARI WHERE KARGOID = :KARGOID ORDER BY SIRA, SIRANO")
        .bind(":KARGOID", call.int32(u"gn"))
        .fill(result);
    call.setResultTable(result);
}

void SiparisKaydet(Context &ctx, MethodCall &call)
{
    saveOrder(ctx, call);
}

void SiparisKaydetJendel(Context &ctx, MethodCall &call)
{
    // An extra discount on the whole order is not part of this server's pricing; taking the
    // order without it would report success for something that was not done.
    if (call.number(u"ekindirim") != 0)
        throw Error(u"Siparişe ek indirim uygulanamaz"_s);
    saveOrder(ctx, call);
}

void OncekiSiparisler(Context &ctx, MethodCall &call)
{
    ClientDataSet result;
    // Newest first; IDNO breaks ties between orders with the same TARIH.
    TableQuery(ctx.db, orderColumns(),
               orderFrom + u"WHERE O.CARINO = :CARINO ORDER BY O.TARIH DESC, O.IDNO DESC")
        .bind(":CARINO", call.int32(u"carino"))
        .fill(result);
    call.setResultTable(result);
}

void SiparisAyrintisi2(Context &ctx, MethodCall &call)
{
    // The lines of one order, returned only when `carino` is that order's account; otherwise the
    // table is empty.
    answerOrderLines(
        ctx, call, u"WHERE O.IDNO = :IDNO AND O.CARINO = :CARINO ORDER BY L.SIRANO",
        [&](TableQuery &q) {
            q.bind(":IDNO", call.int32(u"idnosu")).bind(":CARINO", call.int32(u"carino"));
        });
}

void BakiyelerVer2(Context &ctx, MethodCall &call)
{
    // Only lines with something left to deliver (KALAN above zero), oldest order first.
    answerOrderLines(ctx, call,
                     u"WHERE O.CARINO = :CARINO AND L.KALAN > 0 ORDER BY O.TARIH, L.SIRANO",
                     [&](TableQuery &q) { q.bind(":CARINO", call.int32(u"carino")); });
}

void TumSiparislerVer(Context &ctx, MethodCall &call)
{
    // `stokno` 0 lists every line of the account; another number lists only that stock's lines.
    answerOrderLines(
        ctx, call,
        u"WHERE O.CARINO = :CARINO AND (:STOKNO = 0 OR L.STOKNO = :STOKNO) "
        u"ORDER BY O.TARIH DESC, L.SIRANO",
        [&](TableQuery &q) {
            q.bind(":CARINO", call.int32(u"carino")).bind(":STOKNO", call.int32(u"stokno"));
        });
}

// The client passes 0 as `carino`; another number must be the order's account.
void SiparisAytintisiDip(Context &ctx, MethodCall &call)
{
    // Unlike the line listings, a `carino` of 0 matches an order of any account.
    Storage::Statement query = ctx.db.prepare(
        u"SELECT O.ACIKLAMA, coalesce(SD.ADI, ''), O.VEREN, coalesce(KF.ADI, ''), O.ALANNOTU, "
        u"coalesce(T.ADI, ''), coalesce(KT.ADI, ''), O.SATICINOTU FROM SIPARISLER O "
        u"LEFT JOIN SIPARISDURUMLARI SD ON SD.DURUMNO = O.DURUM "
        u"LEFT JOIN KARGOFIRMALARI KF ON KF.SIRANO = O.KARGOFIRMANO "
        u"LEFT JOIN TESLIMTURLERI T ON T.TESLIMID = O.TESLIMID "
        u"LEFT JOIN KARGOTURLERI KT ON KT.KARGOID = O.KARGOID "
        u"WHERE O.IDNO = :IDNO AND (:CARINO = 0 OR O.CARINO = :CARINO)");
    query.bind(":IDNO", call.int32(u"siranosu")).bind(":CARINO", call.int32(u"carino"));
    // No matching order answers a null object rather than an error.
    if (!query.step()) {
        call.setResultObject(nullptr);
        return;
    }
    // The setters take the columns in the order the SELECT lists them.
    TSiparisDipAyrinti footer;
    footer.SetSizinMesaj(query.columnText(0));
    footer.SetDurumu(query.columnText(1));
    footer.SetVeren(query.columnText(2));
    footer.SetKargo(query.columnText(3));
    footer.SetBizimMesaj(query.columnText(4));
    footer.SetTeslimCinsi(query.columnText(5));
    footer.SetKargoCinsi(query.columnText(6));
    footer.SetSaticiNotu(query.columnText(7));
    call.setResultObject(&footer);
}

// Deleting a balance cancels what is left of the line; the order keeps what was ordered and
// delivered.
void BakiyeDuzenle(Context &ctx, MethodCall &call)
{
    // The line is read after the write turn is taken, so the cancel applies to its state at that
    // moment.
    const Caller &caller = balanceCaller(ctx);
    WriteTransaction transaction(ctx);
    const BackorderLine b = backorderLine(ctx, call, caller);
    // Cancels everything not yet delivered: 10 ordered and 4 delivered sets IPTALEDILEN to 6.
    // There is no requireOpen here; repeating the call writes the same value again.
    Storage::Statement cancel = ctx.db.prepare(
        u"UPDATE SIPARISSATIRLARI SET IPTALEDILEN = MIKTAR - TESLIMEDILEN WHERE SIRANO = ?");
    cancel.bind(1, b.line).execute();
    transaction.commit();
    call.setResult(qint32(1));
}

// The new balance (`Bakiye`) is what is left to deliver: less than before cancels the
// difference, more raises the ordered quantity and the amounts with it.
void BakiyeDegistir(Context &ctx, MethodCall &call)
{
    const Caller &caller = balanceCaller(ctx);
    // The negated range test makes NaN fail too; a fraction such as 2.5 fails the floor
    // comparison.
    const double balance = call.number(u"Bakiye");
    if (!(balance >= 1 && balance <= MaxQuantity) || std::floor(balance) != balance)
        throw Error(
            u"Yeni bakiye 1 ile %1 arasında bir tam sayı olmalı: %2"_s.arg(MaxQuantity, 0, 'f', 0)
                .arg(balance));
    WriteTransaction transaction(ctx);
    const BackorderLine b = backorderLine(ctx, call, caller);
    requireOpen(b);
    // Open is taken as ordered minus delivered, ignoring any earlier cancellation. With 10
    // ordered, 4 delivered and 2 cancelled before: a balance of 3 keeps 10 ordered and cancels 3;
    // a balance of 9 makes 13 ordered and clears the cancellation.
    const double open = b.quantity - b.delivered;
    if (balance <= open)
        rewriteLine(ctx.db, b, b.quantity, open - balance);
    else
        rewriteLine(ctx.db, b, b.delivered + balance, 0);
    transaction.commit();
    call.setResult(qint32(1));
}

// A new unit price and one discount rate for the line; only users of kind 2 may change prices.
void BakiyeFiyatDegistir(Context &ctx, MethodCall &call)
{
    const Caller &caller = balanceCaller(ctx);
    // Checked before the transaction, so a refused user does not take the write turn.
    if (caller.kind != 2)
        throw Error(u"%1 kullanıcısının fiyat değiştirme yetkisi yok"_s.arg(caller.login));
    const double price = call.number(u"fiyat");
    const double rate = call.number(u"ind");
    // The negated tests make NaN fail; the rate is a percentage from 0 to 100.
    if (!(price >= 0))
        throw Error(u"Fiyat negatif olamaz: %1"_s.arg(price));
    if (!(rate >= 0 && rate <= 100))
        throw Error(u"İndirim oranı 0 ile 100 arasında olmalı: %1"_s.arg(rate));
    WriteTransaction transaction(ctx);
    BackorderLine b = backorderLine(ctx, call, caller);
    requireOpen(b);
    b.price = price;
    // The one rate given replaces the first and clears the other three; the quantity stays as
    // ordered.
    b.rates = { rate, 0, 0, 0 };
    // IPTALEDILEN is not part of BackorderLine, so it is read again to be written back unchanged;
    // the row exists, having just been found in this transaction.
    Storage::Statement cancelled
        = ctx.db.prepare(u"SELECT IPTALEDILEN FROM SIPARISSATIRLARI WHERE SIRANO = ?");
    cancelled.bind(1, b.line);
    cancelled.step();
    rewriteLine(ctx.db, b, b.quantity, cancelled.columnDouble(0));
    transaction.commit();
    call.setResult(qint32(1));
}

} // namespace Methods
