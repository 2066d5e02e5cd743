/*
 * Account handlers for the server methods: each reads its named in parameters from the MethodCall,
 * runs SQL against ctx.db and puts outputs and a result back on the call. Table answers go through
 * TableQuery, which takes a QueryColumns list of client field name, field type and SQL expression,
 * appends the FROM text and fills a ClientDataSet. The helpers in the anonymous namespace read
 * settings from AYARLAR, format amounts and lay out receipt lines for the card payment PDF.
 * SAnalPosPdfVer is the only handler here that writes, and it does so under a WriteTransaction.
 * When an account is missing, some handlers throw Error and others answer with zero, an empty
 * table or null.
 */
#include "appserver/methods/handlers.h"
#include "appserver/methods/pdfdocument.h"
#include "appserver/methods/querytable.h"
#include "appserver/storage/schema.h"
#include "platform/core/error.h"
#include "server/mobilstokunit.h"

#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

// Reads the version setting from AYARLAR, falling back to Storage::DefaultProgramVersion.
int expectedProgramVersion(const Storage::Database &db)
{
    Storage::Statement query = db.prepare(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = ?");
    query.bind(1, Storage::SettingProgramVersion);
    bool ok = false;
    // ok stays false both when no row comes back and when the stored text is not an integer (for
    // example "7b"), so both cases give the default.
    const int version = query.step() ? query.columnText(0).toInt(&ok) : 0;
    return ok ? version : Storage::DefaultProgramVersion;
}

// Empty text when the company name setting has no row.
QString companyName(const Storage::Database &db)
{
    Storage::Statement query = db.prepare(u"SELECT DEGER FROM AYARLAR WHERE ANAHTAR = ?");
    query.bind(1, Storage::SettingCompanyName);
    return query.step() ? query.columnText(0) : QString();
}

// Turkish locale with two decimals, so a decimal comma and dot grouping: 1234.5 gives "1.234,50".
QString money(double amount)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', 2);
}

// The statement of an account with the running balance in the order the client adds it up;
// BAKIYE and D are the client's to overwrite, they are given for other readers.
const QueryColumns &statementColumns()
{
    using F = FieldType;
    // Built once on first use and shared by CariEkstreVer and CariEkstreVer2. D is ' ' when the
    // running balance is exactly zero.
    static const QueryColumns columns = {
        { u"CARINO"_s, F::Integer, u"H.CARINO"_s },
        { u"TARIH"_s, F::Date, dateDayNumber(u"H.TARIH") },
        { u"TURADI"_s, F::String, u"H.TURADI"_s },
        { u"EVRAK"_s, F::String, u"H.EVRAK"_s },
        { u"BORC"_s, F::Float, u"H.BORC"_s },
        { u"ALACAK"_s, F::Float, u"H.ALACAK"_s },
        { u"KUR"_s, F::String, u"H.KUR"_s },
        { u"BAKIYE"_s, F::Float, u"H.BAKIYE"_s },
        { u"D"_s, F::String,
          u"(CASE WHEN H.BAKIYE > 0 THEN 'B' WHEN H.BAKIYE < 0 THEN 'A' ELSE ' ' END)"_s },
        { u"IDNO"_s, F::Integer, u"H.IDNO"_s },
        { u"ACIKLAMA"_s, F::String, u"H.ACIKLAMA"_s },
        { u"VADETARIHI"_s, F::Date, dateDayNumber(u"H.VADETARIHI") },
    };
    return columns;
}

// The running balance is a window sum of BORC − ALACAK over one account, ordered by TARIH then
// IDNO, rounded to 2 places. Rows with BORC 100 then ALACAK 30 give 100 and 70. Callers filter
// dates outside this subquery, so BAKIYE still counts every earlier movement. Callers must also
// order by the same keys for the balance to run down the table.
const QString statementFrom
    = u"FROM (SELECT M.*, round(sum(M.BORC - M.ALACAK) OVER (ORDER BY M.TARIH, M.IDNO), 2) "
      u"AS BAKIYE FROM CARIHAREKETLER M WHERE M.CARINO = :CARINO) H "_s;

// The field names and their order make up the invoice line table the client reads. Entries whose
// expression is a literal 0, 1 or '' keep the field present with a fixed value. SIPARISEVRAKNO and
// SATICIADI come from LEFT JOINs and are coalesced to '' when the line has no order or the invoice
// has no representative.
const QueryColumns &invoiceLineColumns()
{
    using F = FieldType;
    static const QueryColumns columns = {
        { u"OEMNO"_s, F::String, u"S.OEM1"_s },
        { u"STOKADI"_s, F::String, u"S.ADI"_s },
        { u"FINISHKOD"_s, F::String, u"S.FINISHKOD"_s },
        { u"MARKA"_s, F::String, u"S.MARKA"_s },
        { u"MODEL"_s, F::String, u"S.MODEL"_s },
        { u"ANAGRUP"_s, F::String, u"S.ANAGRUP"_s },
        { u"OZELKOD"_s, F::String, u"S.OZELKOD"_s },
        { u"BIRIM"_s, F::String, u"S.BIRIM"_s },
        { u"BARKOD"_s, F::String, u"S.BARKOD"_s },
        { u"STOKHAR_HAREKETTARIHI"_s, F::Date, dateDayNumber(u"F.TARIH") },
        { u"STOKHAR_HAREKETTIPI2"_s, F::String, u"F.TURU"_s },
        { u"EVRAKNO"_s, F::String, u"F.EVRAKNO"_s },
        { u"STOKHAR_MIKTAR"_s, F::Float, u"FS.MIKTAR"_s },
        { u"STOKHAR_TLBIRIMFIYATI"_s, F::Float, u"FS.BIRIMFIYAT"_s },
        { u"STOKHAR_TLVERGI"_s, F::Float, u"FS.VERGITUTARI"_s },
        { u"STOKHAR_TLTUTAR"_s, F::Float, u"FS.TUTAR"_s },
        { u"STOKHAR_INDIRIM1"_s, F::Float, u"FS.INDIRIMORANI1"_s },
        { u"STOKHAR_INDIRIM2"_s, F::Float, u"FS.INDIRIMORANI2"_s },
        { u"STOKHAR_INDIRIM3"_s, F::Float, u"FS.INDIRIMORANI3"_s },
        { u"STOKHAR_INDIRIM4"_s, F::Float, u"FS.INDIRIMORANI4"_s },
        { u"STOKHAR_INDIRIM5"_s, F::Float, u"0"_s },
        { u"STOKHAR_INDIRIM6"_s, F::Float, u"0"_s },
        { u"STOKHAR_INDIRIM7"_s, F::Float, u"0"_s },
        { u"STOKHAR_INDIRIM8"_s, F::Float, u"0"_s },
        { u"STOKHAR_DOVIZBIRIMFIYATI"_s, F::Float, u"0"_s },
        { u"STOKHAR_DOVIZVERGI"_s, F::Float, u"0"_s },
        { u"STOKHAR_DOVIZTUTAR"_s, F::Float, u"0"_s },
        { u"IRSALIYEEVRAKNO"_s, F::String, u"F.IRSALIYENO"_s },
        { u"STOKHAR_IRSTARIHI"_s, F::Date, dateDayNumber(u"F.IRSALIYETARIHI") },
        { u"KDV"_s, F::Integer, u"FS.KDV"_s },
        { u"STOKHAR_PARTI"_s, F::String, u"''"_s },
        { u"STOKHAR_BEDEN"_s, F::String, u"''"_s },
        { u"STOKHAR_RENK"_s, F::String, u"''"_s },
        { u"SATIRACIKLMASI"_s, F::String, u"FS.ACIKLAMA"_s },
        { u"STOKHAR_TOPLAMINDIRIM"_s, F::Float, u"FS.INDIRIMTUTAR"_s },
        { u"STOKHAR_MASRAF1"_s, F::Float, u"0"_s },
        { u"STOKHAR_MASRAF2"_s, F::Float, u"0"_s },
        { u"STOKHAR_TOPLAMMASRAF"_s, F::Float, u"0"_s },
        { u"STOKHAR_DOVIZTOPLAMINDIRIM"_s, F::Float, u"0"_s },
        { u"STOKHAR_DOVIZTOPLAMMASRAF"_s, F::Float, u"0"_s },
        { u"STOKHAR_SAAT"_s, F::String, u"coalesce(strftime('%H:%M', H.TARIH), '')"_s },
        { u"STOKHAR_NETTLBIRIMFIYATI"_s, F::Float, u"FS.NETBIRIMFIYAT"_s },
        { u"STOKHAR_NETDOVIZBIRIMFIYATI"_s, F::Float, u"0"_s },
        { u"STOKHAR_NETTLTUTAR"_s, F::Float, u"FS.NETTUTAR"_s },
        { u"STOKHAR_NETDOVIZTUTAR"_s, F::Float, u"0"_s },
        { u"STOKHAR_KURTL"_s, F::Float, u"1"_s },
        { u"STOKHAR_VADE"_s, F::Integer, u"F.VADEGUN"_s },
        { u"SIPARISTIPI"_s, F::String, u"''"_s },
        { u"SIPARISEVRAKNO"_s, F::String, u"coalesce(CAST(L.SIPARISNO AS TEXT), '')"_s },
        { u"SIPARISTARIHI"_s, F::Date, dateDayNumber(u"O.TARIH") },
        { u"IRSALIYETIPINO"_s, F::Integer, u"0"_s },
        { u"IRSALIYETIP2"_s, F::String, u"''"_s },
        { u"STOKCARIKOD"_s, F::String, u"C.CARIKOD"_s },
        { u"SUBE_NO"_s, F::Integer, u"0"_s },
        { u"STOKHAR_CARINO"_s, F::Integer, u"H.CARINO"_s },
        { u"KUR_KURSIMGE"_s, F::String, u"H.KUR"_s },
        { u"SATICIADI"_s, F::String, u"coalesce(T.ADI, '')"_s },
        { u"URETICIKODU"_s, F::String, u"S.URETICIKODU"_s },
        { u"DPKOD"_s, F::String, u"S.DPKOD"_s },
        { u"ENADI"_s, F::String, u"S.ADI"_s },
        { u"PKOD"_s, F::String, u"S.PKOD"_s },
        { u"BELGENO"_s, F::String, u"F.EVRAKNO"_s },
        { u"IDNO"_s, F::Integer, u"FS.SIRANO"_s },
    };
    return columns;
}

// p must be a row of the SELECT in SAnalPosPdfVer: 1 date, 2 amount, 3 to 7 card details, 8
// document, 9 and 10 account code and name. Labels are padded to 16 characters so the colons line
// up. The leading empty string leaves a blank line under the title.
QStringList receiptLines(const Storage::Statement &p, int number)
{
    // A date that does not parse in this form is shown as the stored text.
    const QDateTime when = QDateTime::fromString(p.columnText(1), u"yyyy-MM-dd HH:mm:ss"_s);
    const auto row = [](const QString &label, const QString &value) -> QString {
        return label.leftJustified(16) + u": " + value;
    };
    return {
        QString(),
        row(u"Makbuz No"_s, QString::number(number)),
        row(u"Tarih"_s, when.isValid() ? when.toString(u"dd.MM.yyyy HH:mm"_s) : p.columnText(1)),
        row(u"Cari"_s, p.columnText(9) + u' ' + p.columnText(10)),
        row(u"Evrak No"_s, p.columnText(8)),
        row(u"Kart Sahibi"_s, p.columnText(3)),
        row(u"Kart No"_s, p.columnText(4)),
        row(u"Banka"_s, p.columnText(5)),
        row(u"Taksit"_s, QString::number(p.columnInt(6))),
        row(u"Onay Kodu"_s, p.columnText(7)),
        row(u"Tutar"_s, money(p.columnDouble(2)) + u" TL"),
    };
}

} // namespace

// The session record of the user registered for a computer. An unknown computer gets a record
// with Varmi false (and the expected version), which sends the client to the registration
// request page; a null answer would stop it with a connection error instead.
void BuyukGetir(Context &ctx, MethodCall &call)
{
    // Blank or whitespace-only ids throw before any lookup.
    const QString id = call.text(u"idsi");
    if (id.trimmed().isEmpty())
        throw Error(u"Bilgisayar kimliği boş olamaz"_s);
    TSonucBilgisi record;
    record.SetBILGISAYARID(id);
    // Set before the lookup so that unregistered computers also get the expected version.
    record.SetVersion(expectedProgramVersion(ctx.db));

    // The inner join to KULLANICILAR requires a user. The LEFT JOINs still find users with no
    // account or no representative. The representative is the user's own SATICINO, otherwise the
    // account's.
    Storage::Statement query = ctx.db.prepare(
        u"SELECT K.SIRANO, K.ADI, K.SIFRE, K.MAIL, K.MUSTERITIPI, K.AKTIF, "
        u"coalesce(C.CARINO, 0), coalesce(C.CARIKOD, ''), coalesce(C.CARIADI, ''), "
        u"coalesce(C.AKTIF, 0), coalesce(T.SATICINO, 0), coalesce(T.ADI, ''), "
        u"coalesce(T.TELEFON, ''), coalesce(T.MAIL, '') "
        u"FROM BILGISAYARLAR B JOIN KULLANICILAR K ON K.SIRANO = B.SIRANO "
        u"LEFT JOIN CARILER C ON C.CARINO = K.CARINO "
        u"LEFT JOIN TEMSILCILER T ON T.SATICINO = coalesce(K.SATICINO, C.SATICINO) "
        u"WHERE B.BILGISAYARID = ?");
    query.bind(1, id);
    if (!query.step()) {
        record.SetVarmi(false);
        record.SetMusteriTipi(0);
        call.setResultObject(&record);
        return;
    }
    const int kind = query.columnInt(4);
    // Only kinds 1 and 2 skip the account's active flag below.
    const bool staff = kind == 1 || kind == 2;
    record.SetVarmi(true);
    record.SetSirano(query.columnInt(0));
    record.SetADI(query.columnText(1));
    record.SetSIFRE(query.columnText(2));
    record.SetKullanicimail(query.columnText(3));
    record.SetMusteriTipi(kind);
    // 1 only when the user is active and, for other kinds, the account is active too. Kind 3 with
    // user AKTIF 1 and account AKTIF 0 gives 0. A missing account reads as 0 through coalesce.
    record.SetAKTIF(query.columnInt(5) == 1 && (staff || query.columnInt(9) == 1) ? 1 : 0);
    record.SetCARINO(query.columnInt(6));
    record.Setcarikod(query.columnText(7));
    record.SetCariAdi(query.columnText(8));
    record.SetSaticiNo(query.columnInt(10));
    record.SetSaticiAdi(query.columnText(11));
    record.SetSaticiTelefon(query.columnText(12));
    record.SetSaticiMail(query.columnText(13));
    call.setResultObject(&record);
}

void CariEkstreVer(Context &ctx, MethodCall &call)
{
    ClientDataSet result;
    // The whole history of one account, in the window's order.
    TableQuery(ctx.db, statementColumns(), statementFrom + u"ORDER BY H.TARIH, H.IDNO")
        .bind(":CARINO", call.int32(u"carino"))
        .fill(result);
    call.setResultTable(result);
}

// TARIH1 and TARIH2 arrive as numbers and become ISO dates. The upper bound is the day after
// TARIH2, exclusive, so movements at any time on the last day are included.
void CariEkstreVer2(Context &ctx, MethodCall &call)
{
    ClientDataSet result;
    TableQuery(ctx.db, statementColumns(),
               statementFrom
                   + u"WHERE H.TARIH >= :ILK AND H.TARIH < date(:SON, '+1 day') "
                     u"ORDER BY H.TARIH, H.IDNO")
        .bind(":CARINO", call.int32(u"carino"))
        .bind(":ILK", isoDateOf(call.number(u"TARIH1")))
        .bind(":SON", isoDateOf(call.number(u"TARIH2")))
        .fill(result);
    call.setResultTable(result);
}

// The balance carried into the statement from before `tarih1`.
void CariEkstreVer2Baslik(Context &ctx, MethodCall &call)
{
    using F = FieldType;
    // An aggregate with no GROUP BY returns exactly one row, and total() gives 0.0 over no rows,
    // so an account with no earlier movements still gets one all-zero row. CARINO and TARIH repeat
    // the bound parameters.
    static const QueryColumns columns = {
        { u"CARINO"_s, F::Integer, u":CARINO"_s },
        { u"TARIH"_s, F::Date, dateDayNumber(u":ILK") },
        { u"TLBORC"_s, F::Float, u"round(total(BORC), 2)"_s },
        { u"TLALACAK"_s, F::Float, u"round(total(ALACAK), 2)"_s },
        { u"TLBAKIYE"_s, F::Float, u"round(total(BORC) - total(ALACAK), 2)"_s },
    };
    ClientDataSet result;
    TableQuery(ctx.db, columns, u"FROM CARIHAREKETLER WHERE CARINO = :CARINO AND TARIH < :ILK")
        .bind(":CARINO", call.int32(u"carino"))
        .bind(":ILK", isoDateOf(call.number(u"tarih1")))
        .fill(result);
    call.setResultTable(result);
}

void FaturaGetir(Context &ctx, MethodCall &call)
{
    ClientDataSet result;
    // The invoice row shares its IDNO with its movement in CARIHAREKETLER. The H.CARINO condition
    // means an invoice of another account gives an empty table. Inner joins drop lines whose stock
    // or account row is missing.
    TableQuery(ctx.db, invoiceLineColumns(),
               u"FROM FATURASATIRLARI FS JOIN FATURALAR F ON F.IDNO = FS.FATURANO "
               u"JOIN CARIHAREKETLER H ON H.IDNO = F.IDNO "
               u"JOIN STOKLAR S ON S.STOKNO = FS.STOKNO "
               u"JOIN CARILER C ON C.CARINO = H.CARINO "
               u"LEFT JOIN TEMSILCILER T ON T.SATICINO = F.SATICINO "
               u"LEFT JOIN SIPARISSATIRLARI L ON L.SIRANO = FS.SIPARISSATIRNO "
               u"LEFT JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
               u"WHERE F.IDNO = :IDNO AND H.CARINO = :CARINO ORDER BY FS.SIRANO")
        .bind(":IDNO", call.int32(u"idnosu"))
        .bind(":CARINO", call.int32(u"carino"))
        .fill(result);
    call.setResultTable(result);
}

void FaturaAltGetir(Context &ctx, MethodCall &call)
{
    using F = FieldType;
    // One row when the invoice exists, an empty table otherwise.
    static const QueryColumns columns = {
        { u"TOPLAM"_s, F::Float, u"TOPLAM"_s },
        { u"TOPLAMINDIRIM"_s, F::Float, u"TOPLAMINDIRIM"_s },
        { u"MATRAH"_s, F::Float, u"MATRAH"_s },
        { u"KDVTUTAR"_s, F::Float, u"KDVTUTAR"_s },
        { u"KDVDAHIL"_s, F::Float, u"KDVDAHIL"_s },
        { u"IDNO"_s, F::Integer, u"IDNO"_s },
        { u"EVRAKNO"_s, F::String, u"EVRAKNO"_s },
        { u"TARIH"_s, F::Date, dateDayNumber(u"TARIH") },
    };
    ClientDataSet result;
    TableQuery(ctx.db, columns, u"FROM FATURALAR WHERE IDNO = :IDNO")
        .bind(":IDNO", call.int32(u"idnosu"))
        .fill(result);
    call.setResultTable(result);
}

// The collection window shows the field names as its headers, hence the Turkish names.
void Tahsilat(Context &ctx, MethodCall &call)
{
    using F = FieldType;
    static const QueryColumns columns = {
        { u"Tarih"_s, F::Date, dateDayNumber(u"TARIH") },
        { u"Türü"_s, F::String, u"TURU"_s },
        { u"Cins"_s, F::String, u"CINS"_s },
        { u"EvrakNo"_s, F::String, u"EVRAKNO"_s },
        { u"Vade"_s, F::Date, dateDayNumber(u"VADE") },
        { u"Tutar"_s, F::Float, u"TUTAR"_s },
        { u"Kur"_s, F::String, u"KUR"_s },
        { u"KurTL"_s, F::Float, u"KURTL"_s },
        { u"Açıklama"_s, F::String, u"ACIKLAMA"_s },
        { u"Döviz Tutar"_s, F::Float, u"DOVIZTUTAR"_s },
        { u"Ref"_s, F::String, u"REF"_s },
        { u"Saat"_s, F::String, u"SAAT"_s },
    };
    ClientDataSet result;
    TableQuery(ctx.db, columns, u"FROM TAHSILATSATIRLARI WHERE IDNO = :IDNO ORDER BY SIRANO")
        .bind(":IDNO", call.int32(u"idnosu"))
        .fill(result);
    call.setResultTable(result);
}

// Result is 0 when the movement has no card payment.
void SanalposSiranoVer(Context &ctx, MethodCall &call)
{
    Storage::Statement query
        = ctx.db.prepare(u"SELECT SIRANO FROM SANALPOSODEMELERI WHERE IDNO = ?");
    query.bind(1, call.int32(u"idnosu"));
    call.setResult(qint32(query.step() ? query.columnInt(0) : 0));
}

// The receipt of a card payment. It is made on the first request and kept with the payment, so
// every later download gives the same file. An unknown number gives an empty stream of size 0.
void SAnalPosPdfVer(Context &ctx, MethodCall &call)
{
    // The lambda prepares the same statement twice: once for the plain read and once again inside
    // the write transaction.
    const int number = call.int32(u"sirano");
    const auto query = [&] {
        Storage::Statement q = ctx.db.prepare(
            u"SELECT P.PDF, P.TARIH, P.TUTAR, P.KARTSAHIBI, P.KARTNO, P.BANKA, P.TAKSIT, "
            u"P.ONAYKODU, H.EVRAK, C.CARIKOD, C.CARIADI FROM SANALPOSODEMELERI P "
            u"JOIN CARIHAREKETLER H ON H.IDNO = P.IDNO JOIN CARILER C ON C.CARINO = H.CARINO "
            u"WHERE P.SIRANO = ?");
        q.bind(1, number);
        return q;
    };
    QByteArray pdf;
    Storage::Statement payment = query();
    // An unknown number skips this block, so pdf stays empty and boy is 0.
    if (payment.step()) {
        pdf = payment.columnBlob(0);
        // Checked after reading the blob, then the read statement is reset so it no longer holds
        // an open read while the write transaction starts.
        const bool missing = payment.isNull(0);
        payment.reset();
        if (missing) {
            WriteTransaction transaction(ctx);
            // Read again inside the write lock: another call may have stored it meanwhile.
            Storage::Statement locked = query();
            locked.step();
            // The receipt text is the company name, a title line and receiptLines of the row read
            // inside the lock.
            pdf = locked.isNull(0) ? textPdf(companyName(ctx.db),
                                             QStringList { u"SANAL POS ÖDEME MAKBUZU"_s }
                                                 + receiptLines(locked, number))
                                   : locked.columnBlob(0);
            // PDF IS NULL keeps whichever receipt was stored first, so repeated downloads return
            // identical bytes.
            Storage::Statement store = ctx.db.prepare(
                u"UPDATE SANALPOSODEMELERI SET PDF = ? WHERE SIRANO = ? AND PDF IS NULL");
            store.bind(1, pdf).bind(2, number).execute();
            transaction.commit();
        }
    }
    // boy is the byte count of the stream that follows.
    call.setOut(u"boy", qint64(pdf.size()));
    call.setResultStream(pdf);
}

// The balance as the web payment page takes it: a plain number with a point and two decimals.
void CariDurumVer(Context &ctx, MethodCall &call)
{
    // QString::number ignores locale, unlike money(): −1234.5 gives "-1234.50". An account with no
    // CARIBAKIYELER row throws.
    const int account = call.int32(u"carino");
    Storage::Statement query
        = ctx.db.prepare(u"SELECT TLBAKIYE FROM CARIBAKIYELER WHERE CARINO = ?");
    query.bind(1, account);
    if (!query.step())
        throw Error(u"%1 numaralı cari bulunamadı"_s.arg(account));
    call.setResult(QString::number(query.columnDouble(0), 'f', 2));
}

void CariVadeGunGecmismiBul(Context &ctx, MethodCall &call)
{
    const int account = call.int32(u"carino");
    // VADEUYARI goes back as stored text, and an unknown account throws.
    Storage::Statement query = ctx.db.prepare(u"SELECT VADEUYARI FROM CARILER WHERE CARINO = ?");
    query.bind(1, account);
    if (!query.step())
        throw Error(u"%1 numaralı cari bulunamadı"_s.arg(account));
    call.setResult(query.columnText(0));
}

// Empty when the account may order, else the reason it may not.
void SiparisAlinirmi(Context &ctx, MethodCall &call)
{
    const int account = call.int32(u"carino");
    // AKTIF 1 gives the empty text, and any other value gives the refusal message.
    Storage::Statement query = ctx.db.prepare(u"SELECT AKTIF FROM CARILER WHERE CARINO = ?");
    query.bind(1, account);
    if (!query.step())
        throw Error(u"%1 numaralı cari bulunamadı"_s.arg(account));
    call.setResult(query.columnInt(0) == 1 ? QString() : u"Cari hesap aktif değil"_s);
}

// The account of a user, by user number or (the client's way, `sirano` 0) by computer id. The
// password is left out: the client only sends it back, and the mail request does not need it.
void MobilCariBilgisiGetir(Context &ctx, MethodCall &call)
{
    // The CASE picks the user by number when sirano is positive, otherwise through the computer
    // id. An unknown computer makes the subquery null, no row matches, and the result is null.
    // Column 28 is the user's smallest registered computer id.
    Storage::Statement query = ctx.db.prepare(
        u"SELECT K.ADI, K.MAIL, coalesce(C.CARINO, 0), C.CARIKOD, C.CARIADI, C.YETKILI, "
        u"C.ADRES1, C.ADRES2, C.ILCE, C.IL, C.ULKE, C.TEL1, C.TEL2, C.FAX1, C.FAX2, C.GSM, "
        u"C.EMAIL, C.VERGIDAIRESI, C.VERGINO, C.OZELKOD, C.ANAGRUP, C.ALTGRUP, T.ADI, T.MAIL, "
        u"T.TELEFON, coalesce(BK.TLBORC, 0), coalesce(BK.TLALACAK, 0), coalesce(BK.TLBAKIYE, 0), "
        u"(SELECT min(BILGISAYARID) FROM BILGISAYARLAR WHERE SIRANO = K.SIRANO) "
        u"FROM KULLANICILAR K LEFT JOIN CARILER C ON C.CARINO = K.CARINO "
        u"LEFT JOIN TEMSILCILER T ON T.SATICINO = coalesce(K.SATICINO, C.SATICINO) "
        u"LEFT JOIN CARIBAKIYELER BK ON BK.CARINO = K.CARINO "
        u"WHERE K.SIRANO = CASE WHEN :SIRANO > 0 THEN :SIRANO "
        u"ELSE (SELECT SIRANO FROM BILGISAYARLAR WHERE BILGISAYARID = :ID) END");
    const int user = call.int32(u"sirano");
    const QString computer = call.text(u"_idsi");
    query.bind(":SIRANO", user).bind(":ID", computer);
    if (!query.step()) {
        call.setResultObject(nullptr);
        return;
    }
    TMobilCariBilgisi info;
    // When looking up by number, the record carries the user's first computer id, otherwise the id
    // that was sent.
    info.SetBILGISAYARID(user > 0 ? query.columnText(28) : computer);
    info.SetKULLANICIADI(query.columnText(0));
    info.SetMAIL(query.columnText(1));
    info.SetCARINO(query.columnInt(2));
    info.SetCARIKOD(query.columnText(3));
    info.SetCARIADI(query.columnText(4));
    info.SetYETKILI(query.columnText(5));
    info.SetADRES1(query.columnText(6));
    info.SetADRES2(query.columnText(7));
    info.SetILCE(query.columnText(8));
    info.SetSEHIR(query.columnText(9));
    info.SetULKE(query.columnText(10));
    info.SetTEL1(query.columnText(11));
    info.SetTEL2(query.columnText(12));
    info.SetFAX1(query.columnText(13));
    info.SetFAX2(query.columnText(14));
    info.SetGSM(query.columnText(15));
    info.SetEMAIL(query.columnText(16));
    info.SetVERGIDAIRESI(query.columnText(17));
    info.SetVERGINO(query.columnText(18));
    info.SetOzelKod(query.columnText(19));
    info.SetAnaGrup(query.columnText(20));
    info.SetAltGrup(query.columnText(21));
    info.SetSATICIADI(query.columnText(22));
    info.SetSATICIMAIL(query.columnText(23));
    info.SetSATICITELEFON(query.columnText(24));
    info.SetTLBORC(query.columnDouble(25));
    info.SetTLALACAK(query.columnDouble(26));
    info.SetTLBAKIYE(query.columnDouble(27));
    call.setResultObject(&info);
}

// Whether the computer is registered (the result) and its user has a mail address to receive a
// new password (`mailvarmi`). Nothing is sent from here.
void SifremiUnuttum(Context &ctx, MethodCall &call)
{
    // The result is true only when the computer has a user. mailvarmi is 1 only when that user's
    // mail is not blank after trimming.
    Storage::Statement query = ctx.db.prepare(
        u"SELECT K.MAIL FROM BILGISAYARLAR B JOIN KULLANICILAR K ON K.SIRANO = B.SIRANO "
        u"WHERE B.BILGISAYARID = ?");
    query.bind(1, call.text(u"idsi"));
    const bool known = query.step();
    call.setOut(u"mailvarmi", qint64(known && !query.columnText(0).trimmed().isEmpty() ? 1 : 0));
    call.setResult(known);
}

} // namespace Methods
