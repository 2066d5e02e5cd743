/*
 * Checks the session record a call carries and turns it into a Caller, and supplies small helpers
 * that handlers share. callerOf reads the user named by the record's Sirano and, in the same
 * query, whether the record's BILGISAYARID is registered to that user. It then checks the
 * computer, the password and the active flag, in that order. Staff kinds may name any account
 * through CARINO, which is checked against their representative for kind 1. Other users must name
 * their own account, and that account must be active. Context::caller and requireAccount then work
 * on the resulting Caller.
 */
#include "appserver/methods/handlers.h"
#include "platform/core/error.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace Methods {

// Checked before the connection's write mutex is handed back to be locked, so no write starts
// while a statement of this connection is still mid-step.
std::mutex &WriteTransaction::openStatementsChecked(Context &context)
{
    if (context.db.hasOpenStatement())
        throw Error(u"Yazma işlemi, bitirilmemiş bir sorgu açıkken başlatılamaz"_s);
    return context.writes;
}

std::unique_ptr<TSonucBilgisi> sessionRecord(const MethodCall &call, QStringView name)
{
    // A null result, meaning the record was not sent, becomes an Error naming both the method and
    // the parameter.
    std::unique_ptr<TSonucBilgisi> record = call.object<TSonucBilgisi>(name);
    if (!record)
        throw Error(
            u"%1: oturum bilgisi (%2) gönderilmedi"_s.arg(call.methodName(), name.toString()));
    return record;
}

Caller callerOf(const Storage::Database &db, const TSonucBilgisi &record)
{
    // Columns read below: 0 ADI, 1 MUSTERITIPI, 2 AKTIF, 3 K.CARINO, 4 K.SATICINO, 5 C.SATICINO, 6
    // C.AKTIF, 7 SIFRE, and 8 is 1 when the computer is registered to this user. The LEFT JOIN
    // leaves 5 and 6 NULL when no CARILER row matches.
    Storage::Statement user = db.prepare(
        u"SELECT K.ADI, K.MUSTERITIPI, K.AKTIF, K.CARINO, K.SATICINO, C.SATICINO, C.AKTIF, "
        u"K.SIFRE, EXISTS (SELECT 1 FROM BILGISAYARLAR B WHERE B.BILGISAYARID = ?2 "
        u"AND B.SIRANO = K.SIRANO) "
        u"FROM KULLANICILAR K LEFT JOIN CARILER C ON C.CARINO = K.CARINO WHERE K.SIRANO = ?1");
    user.bind(1, record.Sirano()).bind(2, record.BILGISAYARID());
    if (!user.step())
        throw Error(u"Oturum bilgisindeki %1 numaralı kullanıcı bulunamadı"_s.arg(record.Sirano()));
    Caller caller;
    caller.user = record.Sirano();
    caller.login = user.columnText(0);
    caller.kind = user.columnInt(1);
    // The record is the one the login got for its computer id: the id must still be registered
    // to this user and the password be the user's, or the record names somebody else. Both are
    // checked before anything about the user is told.
    if (user.columnInt(8) != 1)
        throw Error(u"Oturum bilgisindeki bilgisayar (%1) %2 numaralı kullanıcıya kayıtlı değil"_s
                        .arg(record.BILGISAYARID())
                        .arg(record.Sirano()));
    if (user.columnText(7) != record.SIFRE())
        throw Error(u"Oturum bilgisindeki şifre %1 numaralı kullanıcının şifresi değil"_s.arg(
            record.Sirano()));
    if (user.columnInt(2) != 1)
        throw Error(u"%1 kullanıcısı aktif değil"_s.arg(caller.login));

    // For staff the representative is the user's own SATICINO, with NULL read as 0. The account is
    // whatever the record names, and 0 means none has been chosen yet.
    if (caller.isStaff()) {
        caller.representative = user.isNull(4) ? 0 : user.columnInt(4);
        caller.account = record.CARINO();
        // Only a nonzero account is looked up, so staff without a chosen account pass here.
        if (caller.account != 0) {
            Storage::Statement account
                = db.prepare(u"SELECT coalesce(SATICINO, 0) FROM CARILER WHERE CARINO = ?");
            account.bind(1, caller.account);
            if (!account.step())
                throw Error(u"%1 numaralı cari bulunamadı"_s.arg(caller.account));
            // Kind 2 manages the representatives and may work for any customer.
            if (caller.kind == 1 && account.columnInt(0) != caller.representative)
                throw Error(
                    u"%1 numaralı cari bu temsilcinin carilerinden değil"_s.arg(caller.account));
        }
        return caller;
    }

    // Other users are bound to their own K.CARINO and take the account's representative. For
    // example, a user with K.CARINO 42 who sends CARINO 43 is refused.
    caller.account = user.columnInt(3);
    caller.representative = user.isNull(5) ? 0 : user.columnInt(5);
    if (record.CARINO() != caller.account)
        throw Error(u"%1 kullanıcısı %2 numaralı cari adına işlem yapamaz"_s.arg(caller.login)
                        .arg(record.CARINO()));
    // A NULL C.AKTIF, meaning no matching account row, reads as 0 and is refused as inactive.
    if (user.columnInt(6) != 1)
        throw Error(u"%1 numaralı cari hesap aktif değil"_s.arg(caller.account));
    return caller;
}

Caller callerOf(const Storage::Database &db, const MethodCall &call, QStringView recordName)
{
    return callerOf(db, *sessionRecord(call, recordName));
}

// Returns the name of the first incoming object parameter of class TSonucBilgisi, or an empty view
// when the method has none.
QStringView sessionParameter(const MethodInfo &method)
{
    for (const ParamInfo &p : method.params) {
        if (p.type == ParamType::Object && p.direction == ParamDirection::In
            && p.className == u"TSonucBilgisi")
            return QStringView(p.name.data(), qsizetype(p.name.size()));
    }
    return {};
}

const Caller &Context::caller() const
{
    // An unset session means the method's parameters carry no TSonucBilgisi record.
    if (!session)
        throw Error(u"Bu yöntem oturum bilgisi almıyor"_s);
    return *session;
}

// An account of 0 means no account has been chosen. Any other mismatch is refused: carino 7 with
// session account 9 throws.
void requireAccount(const Caller &caller, int carino)
{
    if (caller.account == 0)
        throw Error(u"Önce bir cari seçilmeli"_s);
    if (carino != caller.account)
        throw Error(u"%1 numaralı cari için işlem yapılamaz: oturumun carisi %2"_s.arg(carino).arg(
            caller.account));
}

double accountDiscount(const Storage::Database &db, int account)
{
    Storage::Statement query = db.prepare(u"SELECT INDIRIM FROM CARILER WHERE CARINO = ?");
    query.bind(1, account);
    // A missing account gives 0.0, that is no discount, instead of an error.
    return query.step() ? query.columnDouble(0) : 0.0;
}

// The SQL must take its key at position 1. The result is true when the query yields at least one
// row.
bool exists(const Storage::Database &db, QStringView sql, qint64 key)
{
    Storage::Statement query = db.prepare(sql);
    query.bind(1, key);
    return query.step();
}

QString nowText()
{
    // Uses local time, in the same text form registerComputer stores in KAYITTARIHI.
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace Methods
