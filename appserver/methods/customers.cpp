/*
 * Answers the customer-facing calls: customer search and lists, basket and order-state counts, and
 * the staff reports. Every customer query starts from scopeOf, whose condition and :KAPSAM key
 * limit rows to the caller's customers, and answerCustomers adds the call's own condition before
 * filling the shared customerColumns table. RaporGetir checks the requesting user with reportUser
 * and requireCustomerOf, builds plain text lines with customerSummary, receivables or
 * purchasesAndSales, puts the company name on top and sends the lines through textPdf as a stream.
 * The two order reports return tables, restricted to the scope and to a period from
 * periodCondition.
 */
#include "appserver/methods/handlers.h"
#include "appserver/methods/pdfdocument.h"
#include "appserver/methods/querytable.h"
#include "appserver/storage/schema.h"
#include "appserver/storage/searchkey.h"
#include "platform/core/error.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

// A longer search text is rejected with an error, not cut short.
constexpr qsizetype MaxCustomerSearch = 200;
// Words past the eighth are dropped without an error, so at most :K0 to :K7 are bound.
constexpr int MaxSearchWords = 8;
// The best-selling list is a ranking; its tail says nothing.
constexpr int BestSellerLimit = 1000;

// The customers a caller sees: a representative of kind 1 its own customers, one of kind 2
// every customer, a dealer its own account.
struct Scope
{
    // A complete predicate with no leading AND; callers append their own conditions, each starting
    // with " AND".
    QString condition; // on CARILER C, with the parameter :KAPSAM
    int key = 0;
};

// For kind 2 the key 0 makes the condition hold for every customer whose number is above zero; the
// other two forms bind the representative or the caller's own account.
Scope scopeOf(const Caller &caller)
{
    if (caller.kind == 2)
        return { u"C.CARINO > :KAPSAM"_s, 0 }; // every customer
    if (caller.isStaff())
        return { u"C.SATICINO = :KAPSAM"_s, caller.representative };
    return { u"C.CARINO = :KAPSAM"_s, caller.account };
}

// total() gives 0.0 for a customer with no movements, so the balance is 0 rather than NULL; debits
// 150.25 and credits 100 give 50.25.
const QString balanceOfC = u"(SELECT round(total(H.BORC) - total(H.ALACAK), 2) "
                           u"FROM CARIHAREKETLER H WHERE H.CARINO = C.CARINO)"_s;

// A correlated count for one order state; state 3, for example, fills ONAYLANDI. The same numbers
// 2 to 7 are used by CariSepetVer and TusSonuclariVer.
QString ordersInState(int state)
{
    return u"(SELECT count(*) FROM SIPARISLER O WHERE O.DURUM = %1 AND O.CARINO = C.CARINO)"_s.arg(
        state);
}

// Built once on the first call and shared by every later call. KOD1 to KOD5 and VADEKONTROLAY are
// constants, so the table always has the same columns whatever the row holds.
const QueryColumns &customerColumns()
{
    using F = FieldType;
    static const QueryColumns columns = {
        { u"CARINO"_s, F::Integer, u"C.CARINO"_s },
        { u"CARIKOD"_s, F::String, u"C.CARIKOD"_s },
        { u"CARIADI"_s, F::String, u"C.CARIADI"_s },
        { u"SATICISI"_s, F::String, u"coalesce(T.ADI, '')"_s },
        { u"TLBAKIYE"_s, F::Float, balanceOfC },
        // The side of the balance, shown after the amount: B in debit, A in credit.
        { u"DURUM"_s, F::String,
          u"(CASE WHEN "_s + balanceOfC + u" > 0 THEN 'B' WHEN " + balanceOfC
              + u" < 0 THEN 'A' ELSE '' END)" },
        { u"SEPET"_s, F::Integer, u"(SELECT count(*) FROM SEPET B WHERE B.CARINO = C.CARINO)"_s },
        { u"ALINDI"_s, F::Integer, ordersInState(2) },
        { u"ONAYLANDI"_s, F::Integer, ordersInState(3) },
        { u"GORULDU"_s, F::Integer, ordersInState(4) },
        { u"PARCALIHAZIRLANDI"_s, F::Integer, ordersInState(5) },
        { u"HAZIRLANDI"_s, F::Integer, ordersInState(6) },
        { u"SEVKEDILDI"_s, F::Integer, ordersInState(7) },
        { u"OZELKOD"_s, F::String, u"C.OZELKOD"_s },
        { u"KOD1"_s, F::String, u"''"_s },
        { u"KOD2"_s, F::String, u"''"_s },
        { u"KOD3"_s, F::String, u"''"_s },
        { u"KOD4"_s, F::String, u"''"_s },
        { u"KOD5"_s, F::String, u"''"_s },
        { u"TEL1"_s, F::String, u"C.TEL1"_s },
        { u"TEL2"_s, F::String, u"C.TEL2"_s },
        { u"ILCE"_s, F::String, u"C.ILCE"_s },
        { u"IL"_s, F::String, u"C.IL"_s },
        { u"GSM"_s, F::String, u"C.GSM"_s },
        { u"YETKILI"_s, F::String, u"C.YETKILI"_s },
        { u"INDIRIM"_s, F::Float, u"C.INDIRIM"_s },
        { u"VADE"_s, F::Integer, u"C.VADE"_s },
        { u"VADEKONTROLGUN"_s, F::Integer, u"C.VADEKONTROLGUN"_s },
        { u"VADEKONTROLAY"_s, F::Integer, u"0"_s },
        { u"VERGIDAIRESI"_s, F::String, u"C.VERGIDAIRESI"_s },
        { u"VERGINO"_s, F::String, u"C.VERGINO"_s },
        { u"ADRES1"_s, F::String, u"C.ADRES1"_s },
        { u"ADRES2"_s, F::String, u"C.ADRES2"_s },
        { u"ANAGRUP"_s, F::String, u"C.ANAGRUP"_s },
        { u"ALTGRUP"_s, F::String, u"C.ALTGRUP"_s },
        { u"FAX1"_s, F::String, u"C.FAX1"_s },
        { u"FAX2"_s, F::String, u"C.FAX2"_s },
        { u"EMAIL"_s, F::String, u"C.EMAIL"_s },
        { u"AKTIF"_s, F::Integer, u"C.AKTIF"_s },
    };
    return columns;
}

// LEFT JOIN keeps customers without a representative; their SATICISI is then ''.
const QString customerFrom
    = u"FROM CARILER C LEFT JOIN TEMSILCILER T ON T.SATICINO = C.SATICINO "_s;

// Customers within the caller's scope that meet `condition`; `bind` binds its parameters.
void answerCustomers(Context &ctx, MethodCall &call, const Scope &scope, const QString &condition,
                     const std::function<void(TableQuery &)> &bind)
{
    // The condition is appended right after scope.condition, so it must be empty or begin with "
    // AND". Rows come in customer code order with no row limit.
    ClientDataSet result;
    TableQuery query(ctx.db, customerColumns(),
                     customerFrom + u"WHERE " + scope.condition + condition
                         + u" ORDER BY C.CARIKOD");
    // :KAPSAM is bound before the callback, so the callback only needs to bind the parameters of
    // its own condition.
    query.bind(":KAPSAM", scope.key);
    bind(query);
    query.fill(result);
    call.setResultTable(result);
}

QString periodCondition()
{
    // Ending at date(:SON, '+1 day') rather than at :SON keeps every timestamp later on the last
    // day inside the period. It needs the alias O for the orders table.
    return u" AND O.TARIH >= :ILK AND O.TARIH < date(:SON, '+1 day')"_s;
}

QString money(double amount)
{
    // Turkish formatting with two decimals: 1234.5 becomes "1.234,50".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', 2);
}

QString dateText(const QString &iso)
{
    // Only the first ten characters are read, so a date with a time part also works; text that is
    // not an ISO date is shown unchanged.
    const QDate date = QDate::fromString(iso.left(10), Qt::ISODate);
    return date.isValid() ? date.toString(u"dd.MM.yyyy"_s) : iso;
}

QString cell(const QString &text, int width)
{
    // Cuts the text to the width and pads it with spaces, so each report column keeps a fixed
    // width.
    return text.left(width).leftJustified(width);
}

QString amountCell(double amount, int width)
{
    return money(amount).rightJustified(width);
}

QString companyName(const Storage::Database &db)
{
    // Returns an empty string when the setting is absent, which leaves a blank first line in the
    // report.
    Storage::Statement query = db.prepare(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = ?");
    query.bind(1, Storage::SettingCompanyName);
    return query.step() ? query.columnText(0) : QString();
}

struct ReportUser
{
    int kind = 0;
    int representative = 0;
};

// A missing user or one whose AKTIF is not 1 gets the same error. A NULL SATICINO becomes
// representative 0.
ReportUser reportUser(const Storage::Database &db, int user)
{
    Storage::Statement query
        = db.prepare(u"SELECT MUSTERITIPI, coalesce(SATICINO, 0), AKTIF FROM KULLANICILAR "
                     u"WHERE SIRANO = ?");
    query.bind(1, user);
    if (!query.step() || query.columnInt(2) != 1)
        throw Error(u"%1 numaralı kullanıcı bulunamadı ya da aktif değil"_s.arg(user));
    const ReportUser r { query.columnInt(0), query.columnInt(1) };
    // Only kinds 1 and 2 may take reports; any other kind is refused even when it is active.
    if (r.kind != 1 && r.kind != 2)
        throw Error(u"Raporları yalnız temsilciler alabilir"_s);
    return r;
}

// Kind 2 may report on any existing customer; kind 1 only on customers whose SATICINO equals its
// own representative.
void requireCustomerOf(const Storage::Database &db, const ReportUser &user, int account)
{
    Storage::Statement query
        = db.prepare(u"SELECT coalesce(SATICINO, 0) FROM CARILER WHERE CARINO = ?");
    query.bind(1, account);
    if (!query.step())
        throw Error(u"%1 numaralı cari bulunamadı"_s.arg(account));
    if (user.kind == 1 && query.columnInt(0) != user.representative)
        throw Error(u"%1 numaralı cari bu temsilcinin carilerinden değil"_s.arg(account));
}

// Report 6 for one customer: its details, its balance on the day and its latest movements.
QStringList customerSummary(const Storage::Database &db, int account, const QString &day)
{
    // The steps below are not checked. The account must already be known to exist, as RaporGetir
    // makes sure through requireCustomerOf.
    Storage::Statement c = db.prepare(
        u"SELECT C.CARIKOD, C.CARIADI, C.YETKILI, C.ADRES1, C.ADRES2, C.ILCE, C.IL, C.TEL1, "
        u"C.VERGIDAIRESI, C.VERGINO, C.VADE, C.INDIRIM, coalesce(T.ADI, ''), C.VADEUYARI "
        u"FROM CARILER C LEFT JOIN TEMSILCILER T ON T.SATICINO = C.SATICINO WHERE C.CARINO = ?");
    c.bind(1, account);
    c.step();
    // Counts movements up to and including the report day, through the same '+1 day' bound as
    // periodCondition.
    Storage::Statement b = db.prepare(u"SELECT round(total(BORC), 2), round(total(ALACAK), 2), "
                                      u"round(total(BORC) - total(ALACAK), 2) FROM CARIHAREKETLER "
                                      u"WHERE CARINO = ? AND TARIH < date(?, '+1 day')");
    b.bind(1, account).bind(2, day);
    b.step();
    // Open order lines are the remaining quantity times the net unit price. Unlike the balance,
    // this total is not limited by the report day.
    Storage::Statement open = db.prepare(
        u"SELECT count(*), round(total(L.KALAN * L.NETBIRIMFIYAT), 2) FROM SIPARISSATIRLARI L "
        u"JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO WHERE O.CARINO = ? AND L.KALAN > 0");
    open.bind(1, account);
    open.step();

    const double balance = b.columnDouble(2);
    QStringList lines = {
        u"Tarih          : "_s + dateText(day),
        u"Cari           : "_s + c.columnText(0) + u' ' + c.columnText(1),
        u"Yetkili        : "_s + c.columnText(2),
        u"Adres          : "_s + c.columnText(3) + u' ' + c.columnText(4),
        u"İlçe/İl        : "_s + c.columnText(5) + u'/' + c.columnText(6),
        u"Telefon        : "_s + c.columnText(7),
        u"Vergi D./No    : "_s + c.columnText(8) + u'/' + c.columnText(9),
        u"Temsilci       : "_s + c.columnText(12),
        u"Vade (Gün)     : "_s + QString::number(c.columnInt(10)),
        u"İndirim %      : "_s + money(c.columnDouble(11)),
        QString(),
        u"Toplam Borç    : "_s + money(b.columnDouble(0)),
        u"Toplam Alacak  : "_s + money(b.columnDouble(1)),
        u"Bakiye         : "_s + money(balance)
            + (balance > 0       ? u" B"_s
                   : balance < 0 ? u" A"_s
                                 : QString()),
        u"Açık Bakiyeler : "_s + QString::number(open.columnInt(0)) + u" satır, "
            + money(open.columnDouble(1)) + u" TL",
    };
    // The warning line appears only when VADEUYARI holds text.
    if (!c.columnText(13).isEmpty())
        lines << u"Uyarı          : "_s + c.columnText(13);
    lines << QString() << u"Son Hareketler"_s
          << cell(u"Tarih"_s, 11) + cell(u"Tür"_s, 22) + cell(u"Evrak"_s, 16)
            + u"Borç"_s.rightJustified(14) + u"Alacak"_s.rightJustified(14);
    // The inner query picks the 20 newest movements up to the day. The outer one turns them back
    // to oldest first, with IDNO breaking ties within one date.
    Storage::Statement moves = db.prepare(
        u"SELECT * FROM (SELECT TARIH, TURADI, EVRAK, BORC, ALACAK, IDNO FROM CARIHAREKETLER "
        u"WHERE CARINO = ? AND TARIH < date(?, '+1 day') ORDER BY TARIH DESC, IDNO DESC LIMIT 20) "
        u"ORDER BY TARIH, IDNO");
    moves.bind(1, account).bind(2, day);
    while (moves.step()) {
        lines << cell(dateText(moves.columnText(0)), 11) + cell(moves.columnText(1), 22)
                + cell(moves.columnText(2), 16) + amountCell(moves.columnDouble(3), 14)
                + amountCell(moves.columnDouble(4), 14);
    }
    return lines;
}

// Report 6 for all customers of a representative (or every customer): what each owes on the
// day and how much of it is past due, credits paying the oldest debts first.
QStringList receivables(const Storage::Database &db, int representative, const QString &day)
{
    // :TEMSILCI 0 selects every customer. The fourth column is the debits whose due date (or the
    // movement date when none is set) falls on or before the day, minus all credits. With debits
    // 1600, credits 600 and due debits 700, the balance is 1000 and the overdue amount is 100.
    Storage::Statement rows = db.prepare(
        u"SELECT C.CARIKOD, C.CARIADI, "
        u"(SELECT round(total(BORC) - total(ALACAK), 2) FROM CARIHAREKETLER H "
        u" WHERE H.CARINO = C.CARINO AND H.TARIH < date(:GUN, '+1 day')), "
        u"(SELECT round(total(CASE WHEN coalesce(H.VADETARIHI, H.TARIH) <= :GUN THEN H.BORC "
        u" ELSE 0 END) - total(H.ALACAK), 2) FROM CARIHAREKETLER H "
        u" WHERE H.CARINO = C.CARINO AND H.TARIH < date(:GUN, '+1 day')) "
        u"FROM CARILER C WHERE (:TEMSILCI = 0 OR C.SATICINO = :TEMSILCI) ORDER BY C.CARIKOD");
    rows.bind(":GUN", day).bind(":TEMSILCI", representative);
    QStringList lines
        = { u"Tarih: "_s + dateText(day), QString(),
            cell(u"Cari Kod"_s, 13) + cell(u"Cari Adı"_s, 41) + u"Bakiye"_s.rightJustified(18)
                + u"Vadesi Geçen"_s.rightJustified(18) };
    double total = 0;
    double overdueTotal = 0;
    while (rows.step()) {
        const double balance = rows.columnDouble(2);
        // Customers in credit or at zero are left out of both the list and the totals.
        if (balance <= 0)
            continue;
        // The value is kept between 0 and the balance: credits beyond the due debits give a
        // negative raw value, which shows as 0. The order of the bounds is valid because balance
        // is positive here.
        const double overdue = std::clamp(rows.columnDouble(3), 0.0, balance);
        total += balance;
        overdueTotal += overdue;
        lines << cell(rows.columnText(0), 13) + cell(rows.columnText(1), 41)
                + amountCell(balance, 18) + amountCell(overdue, 18);
    }
    // 54 is the width of the two text columns above (13 + 41), so the totals line up under their
    // columns.
    lines << QString()
          << cell(u"Toplam"_s, 54) + amountCell(total, 18) + amountCell(overdueTotal, 18);
    return lines;
}

// Report 7: the account's movements in the period, by kind and by month.
QStringList purchasesAndSales(const Storage::Database &db, int account, const QString &from,
                              const QString &to, const QString &representative)
{
    Storage::Statement c = db.prepare(u"SELECT CARIKOD, CARIADI FROM CARILER WHERE CARINO = ?");
    c.bind(1, account);
    c.step();
    QStringList lines = { u"Cari     : "_s + c.columnText(0) + u' ' + c.columnText(1),
                          u"Temsilci : "_s + representative,
                          u"Dönem    : "_s + dateText(from) + u" - " + dateText(to), QString(),
                          cell(u"Ay"_s, 9) + cell(u"Hareket"_s, 24) + u"Adet"_s.rightJustified(6)
                              + u"Borç"_s.rightJustified(17) + u"Alacak"_s.rightJustified(17) };
    // Groups by year-month but shows month.year, so rows stay in date order across years. Each
    // group is one movement kind (TURADI) in one month.
    Storage::Statement rows
        = db.prepare(u"SELECT strftime('%m.%Y', TARIH), TURADI, count(*), round(total(BORC), 2), "
                     u"round(total(ALACAK), 2) FROM CARIHAREKETLER WHERE CARINO = ? AND TARIH >= ? "
                     u"AND TARIH < date(?, '+1 day') GROUP BY strftime('%Y-%m', TARIH), TURADI "
                     u"ORDER BY strftime('%Y-%m', TARIH), TURADI");
    rows.bind(1, account).bind(2, from).bind(3, to);
    double debit = 0;
    double credit = 0;
    // The totals add the already rounded group sums, so they equal the sum of the printed rows.
    while (rows.step()) {
        debit += rows.columnDouble(3);
        credit += rows.columnDouble(4);
        lines << cell(rows.columnText(0), 9) + cell(rows.columnText(1), 24)
                + QString::number(rows.columnInt(2)).rightJustified(6)
                + amountCell(rows.columnDouble(3), 17) + amountCell(rows.columnDouble(4), 17);
    }
    // 39 spans the month, movement and count columns (9 + 24 + 6).
    lines << QString() << cell(u"Toplam"_s, 39) + amountCell(debit, 17) + amountCell(credit, 17);
    return lines;
}

} // namespace

void CariAra(Context &ctx, MethodCall &call)
{
    const Caller &caller = ctx.caller();
    const QString text = call.text(u"aranan");
    // The length is checked on the raw text, before it is split into words.
    if (text.size() > MaxCustomerSearch)
        throw Error(u"Arama metni çok uzun (%1 karakter; en çok %2)"_s.arg(text.size())
                        .arg(MaxCustomerSearch));
    QStringList words = Storage::searchWords(text);
    if (words.size() > MaxSearchWords)
        words.resize(MaxSearchWords);
    // ARAMA holds the folded words of code, name, contact, city and district, the code as one
    // word without its separators: every word typed must begin one of them, or all of them run
    // together must begin one, so that a code typed as the list shows it ("120.01.001") finds
    // its customer.
    QString condition;
    // With no words, no condition is added and every customer in the scope is returned.
    if (!words.isEmpty()) {
        QStringList eachWord;
        for (qsizetype i = 0; i < words.size(); ++i)
            eachWord << u"(' ' || C.ARAMA || ' ') LIKE :K%1"_s.arg(i);
        condition
            = u" AND (("_s + eachWord.join(u" AND "_s) + u") OR (' ' || C.ARAMA || ' ') LIKE :KOD)";
    }
    answerCustomers(ctx, call, scopeOf(caller), condition, [&](TableQuery &q) {
        for (qsizetype i = 0; i < words.size(); ++i)
            q.bind(u":K%1"_s.arg(i).toLatin1().constData(), QString(u"% "_s + words.at(i) + u'%'));
        if (!words.isEmpty())
            q.bind(":KOD", QString(u"% "_s + words.join(QString()) + u'%'));
    });
}

// The customers of list `n`: 1 with basket lines, 2 to 7 with orders in that state.
void CariSepetVer(Context &ctx, MethodCall &call)
{
    const Caller &caller = ctx.caller();
    // List 1 is checked by itself; lists 2 to 7 are used directly as the order state.
    const int list = call.int32(u"n");
    if (list < 1 || list > 7)
        throw Error(u"Liste kodu 1 ile 7 arasında olmalı: %1"_s.arg(list));
    if (list == 1) {
        answerCustomers(ctx, call, scopeOf(caller),
                        u" AND EXISTS (SELECT 1 FROM SEPET B WHERE B.CARINO = C.CARINO)"_s,
                        [](TableQuery &) {});
        return;
    }
    answerCustomers(
        ctx, call, scopeOf(caller),
        u" AND EXISTS (SELECT 1 FROM SIPARISLER O WHERE O.DURUM = :DURUM AND O.CARINO = C.CARINO)"_s,
        [&](TableQuery &q) { q.bind(":DURUM", list); });
}

void SepetSayisi(Context &ctx, MethodCall &call)
{
    const Scope scope = scopeOf(ctx.caller());
    // Uses the same scope as the lists, so the count matches the rows CariSepetVer returns for
    // list 1.
    Storage::Statement query = ctx.db.prepare(
        QString(u"SELECT count(*) FROM CARILER C WHERE "_s + scope.condition
                + u" AND EXISTS (SELECT 1 FROM SEPET B WHERE B.CARINO = C.CARINO)"));
    query.bind(":KAPSAM", scope.key);
    query.step();
    call.setResult(qint32(query.columnInt(0)));
}

// How many of the caller's customers have orders in each state.
void TusSonuclariVer(Context &ctx, MethodCall &call)
{
    const Scope scope = scopeOf(ctx.caller());
    // Counts distinct customers, not orders: a customer with three orders in one state counts once
    // for that state.
    Storage::Statement query
        = ctx.db.prepare(QString(u"SELECT O.DURUM, count(DISTINCT O.CARINO) FROM CARILER C "
                                 u"JOIN SIPARISLER O ON O.CARINO = C.CARINO WHERE "_s
                                 + scope.condition + u" GROUP BY O.DURUM"));
    query.bind(":KAPSAM", scope.key);
    TTusSonuclari counts;
    while (query.step()) {
        const int n = query.columnInt(1);
        switch (query.columnInt(0)) {
        case 2:
            counts.SetAlindi(n);
            break;
        case 3:
            counts.SetOnaylandi(n);
            break;
        case 4:
            counts.SetGoruldu(n);
            break;
        case 5:
            counts.SetParcaliHazirlandi(n);
            break;
        case 6:
            counts.SetHazirlandi(n);
            break;
        case 7:
            counts.SetSevkEdildi(n);
            break;
        // States outside 2 to 7 are ignored. A state with no orders in the scope gets no setter
        // call.
        default:
            break;
        }
    }
    call.setResultObject(&counts);
}

void CarileriVer(Context &ctx, MethodCall &call)
{
    // Lists every active customer with no caller scope applied, in code order, as a JSON array.
    Storage::Statement query = ctx.db.prepare(
        u"SELECT CARINO, CARIKOD, CARIADI FROM CARILER WHERE AKTIF = 1 ORDER BY CARIKOD");
    QJsonArray customers;
    while (query.step()) {
        customers.append(QJsonObject { { u"CARINO"_s, query.columnInt(0) },
                                       { u"CARIKOD"_s, query.columnText(1) },
                                       { u"CARIADI"_s, query.columnText(2) } });
    }
    call.setResultArray(customers);
}

// Reports as PDF for staff users (`idno` is the user): 6 with a customer its summary on
// `tarih1`, 6 without one the receivables of a representative's customers (`saticiadi`: the
// staff user's login or the representative's name, "." for all), 7 the purchases and sales of a
// customer between the two dates.
void RaporGetir(Context &ctx, MethodCall &call)
{
    const int report = call.int32(u"raporno");
    const int account = call.int32(u"carino");
    const QString name = call.text(u"saticiadi");
    // The report user comes from the `idno` parameter, not from the calling session, and must pass
    // the checks in reportUser.
    const ReportUser user = reportUser(ctx.db, call.int32(u"idno"));
    const QString from = isoDateOf(call.number(u"tarih1"));
    const QString to = isoDateOf(call.number(u"tarih2"));

    QString title;
    QStringList lines;
    // Report 6 uses only the first date; the second one matters only for report 7.
    if (report == 6 && account > 0) {
        requireCustomerOf(ctx.db, user, account);
        title = u"Cari Özeti"_s;
        lines = customerSummary(ctx.db, account, from);
    } else if (report == 6) {
        int representative = user.representative;
        // A kind 1 user is limited to its own representative and `saticiadi` is ignored. For kind
        // 2 the name is looked up first among users, then among representatives, and 0 (every
        // customer) when neither matches, as for ".".
        if (user.kind == 2) {
            Storage::Statement named = ctx.db.prepare(
                u"SELECT coalesce((SELECT SATICINO FROM KULLANICILAR WHERE ADI = ?1), "
                u"(SELECT SATICINO FROM TEMSILCILER WHERE ADI = ?1), 0)");
            named.bind(1, name.trimmed());
            named.step();
            representative = named.columnInt(0);
        }
        title = u"Cari Toplu Alacak Vadeleri"_s;
        lines = receivables(ctx.db, representative, from);
    } else if (report == 7) {
        if (account <= 0)
            throw Error(u"Alış satış tablosu için bir cari seçilmeli"_s);
        requireCustomerOf(ctx.db, user, account);
        title = u"Cari Alış Satış Tablosu"_s;
        lines = purchasesAndSales(ctx.db, account, from, to, name);
    } else {
        throw Error(u"%1 numaralı rapor yok"_s.arg(report));
    }
    // The report starts with the company name and a blank line; the two prepends run in reverse
    // order for that reason.
    lines.prepend(QString());
    lines.prepend(companyName(ctx.db));
    const QByteArray pdf = textPdf(title, lines);
    // The size goes in its own out value next to the PDF stream.
    call.setOut(u"size", qint64(pdf.size()));
    call.setResultStream(pdf);
}

void RaporAlinanSiparisler(Context &ctx, MethodCall &call)
{
    using F = FieldType;
    // Built once and shared by every call. LEFT JOINs keep an order whose delivery, cargo or state
    // entry is missing; that name column is then ''.
    static const QueryColumns columns = {
        { u"SATICIADI"_s, F::String, u"coalesce(TM.ADI, '')"_s },
        { u"IDNO"_s, F::Float, u"O.IDNO"_s },
        { u"CARINO"_s, F::Integer, u"O.CARINO"_s },
        { u"TARIH"_s, F::Date, dateDayNumber(u"O.TARIH") },
        { u"KUR"_s, F::String, u"O.KUR"_s },
        { u"KURTL"_s, F::Float, u"O.KURTL"_s },
        { u"VERENIDNO"_s, F::Integer, u"O.VERENIDNO"_s },
        { u"KARGO"_s, F::String, u"coalesce(KT.ADI, '')"_s },
        { u"TESLIM"_s, F::String, u"coalesce(T.ADI, '')"_s },
        { u"VEREN"_s, F::String, u"O.VEREN"_s },
        { u"CARIKOD"_s, F::String, u"C.CARIKOD"_s },
        { u"CARIADI"_s, F::String, u"C.CARIADI"_s },
        { u"DURUM"_s, F::String, u"coalesce(SD.ADI, '')"_s },
        { u"KARGOADI"_s, F::String, u"coalesce(KF.ADI, '')"_s },
        { u"VERGI"_s, F::Float, u"O.VERGI"_s },
        { u"NETTUTAR"_s, F::Float, u"O.NETTUTAR"_s },
        { u"TUTAR"_s, F::Float, u"O.TUTAR"_s },
    };
    const Scope scope = scopeOf(ctx.caller());
    ClientDataSet result;
    // The inner join with CARILER C lets the scope condition on C restrict the orders. Rows are
    // grouped by representative name, then date, then order number.
    TableQuery(ctx.db, columns,
               u"FROM SIPARISLER O JOIN CARILER C ON C.CARINO = O.CARINO "
               u"LEFT JOIN TEMSILCILER TM ON TM.SATICINO = C.SATICINO "
               u"LEFT JOIN TESLIMTURLERI T ON T.TESLIMID = O.TESLIMID "
               u"LEFT JOIN KARGOTURLERI KT ON KT.KARGOID = O.KARGOID "
               u"LEFT JOIN KARGOFIRMALARI KF ON KF.SIRANO = O.KARGOFIRMANO "
               u"LEFT JOIN SIPARISDURUMLARI SD ON SD.DURUMNO = O.DURUM WHERE "_s
                   + scope.condition + periodCondition() + u" ORDER BY TM.ADI, O.TARIH, O.IDNO")
        .bind(":KAPSAM", scope.key)
        .bind(":ILK", isoDateOf(call.number(u"tarih1")))
        .bind(":SON", isoDateOf(call.number(u"tarih2")))
        .fill(result);
    call.setResultTable(result);
}

void RaporEnCokSatilanStoklar(Context &ctx, MethodCall &call)
{
    using F = FieldType;
    // One row per stock. Quantity is summed without rounding; the amounts are rounded to two
    // decimals.
    static const QueryColumns columns = {
        { u"BARKOD"_s, F::String, u"S.BARKOD"_s },
        { u"KOD"_s, F::String, u"S.KOD"_s },
        { u"ADI"_s, F::String, u"S.ADI"_s },
        { u"DEPARTMAN"_s, F::String, u"S.DEPARTMAN"_s },
        { u"MIKTAR"_s, F::Float, u"total(L.MIKTAR)"_s },
        { u"NETTUTAR"_s, F::Float, u"round(total(L.NETTUTAR), 2)"_s },
        { u"TLVERGI"_s, F::Float, u"round(total(L.VERGITUTARI), 2)"_s },
        { u"TUTAR"_s, F::Float, u"round(total(L.TUTAR), 2)"_s },
    };
    const Scope scope = scopeOf(ctx.caller());
    ClientDataSet result;
    // The ranking is by total quantity, highest first, with the stock number breaking ties, and it
    // stops after BestSellerLimit rows.
    TableQuery(ctx.db, columns,
               u"FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
               u"JOIN CARILER C ON C.CARINO = O.CARINO JOIN STOKLAR S ON S.STOKNO = L.STOKNO "
               u"WHERE "_s
                   + scope.condition + periodCondition()
                   + u" GROUP BY L.STOKNO ORDER BY total(L.MIKTAR) DESC, L.STOKNO LIMIT :SINIR")
        .bind(":KAPSAM", scope.key)
        .bind(":ILK", isoDateOf(call.number(u"tarih1")))
        .bind(":SON", isoDateOf(call.number(u"tarih2")))
        .bind(":SINIR", BestSellerLimit)
        .fill(result);
    call.setResultTable(result);
}

} // namespace Methods
