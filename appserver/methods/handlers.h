#pragma once

#include "appserver/methodcall.h"
#include "appserver/storage/database.h"
#include "server/baglantiu.h"

#include <QString>

#include <memory>
#include <mutex>

// The handlers of the server methods, grouped by subject in the files named below. Each answers
// one call on the database connection it is given; servermethods.cpp maps the methods to them.
namespace Methods {

// The user behind a call that carries the session record, checked against the database: the
// record names the user (Sirano) and the account worked on (CARINO); the user kind is taken from
// the database, not from the record.
struct Caller
{
    int user = 0;
    QString login;
    int kind = 0;
    int account = 0; // 0 while a staff user has not chosen a customer
    int representative = 0; // the staff user's own, or the dealer account's

    bool isStaff() const { return kind == 1 || kind == 2; }
    bool seesCampaigns() const { return kind != 4; }
};

struct Context
{
    Storage::Database &db;
    std::mutex &writes; // held by the one WriteTransaction of the server that runs
    // The checked caller of a method that carries the session record; null for the others.
    const Caller *session = nullptr;

    // The caller of a method that carries the session record, checked before its handler runs.
    const Caller &caller() const;
};

// A transaction that writes. Writers of this server take turns on a mutex before SQLite's write
// lock: waiting in SQLite's busy handler means sleeps that grow to 100 ms, which under many
// clients made the slowest basket additions take seconds.
class WriteTransaction
{
public:
    explicit WriteTransaction(Context &context)
        : m_turn(openStatementsChecked(context))
        , m_transaction(context.db)
    {
    }

    void commit() { m_transaction.commit(); }

private:
    // A statement still on a row keeps the snapshot from before the turn; when another writer
    // committed meanwhile, BEGIN IMMEDIATE fails at once as "database is locked", which only
    // shows under load. Refused here on every call, so that any test finds it.
    static std::mutex &openStatementsChecked(Context &context);

    std::unique_lock<std::mutex> m_turn;
    Storage::Transaction m_transaction;
};

using Handler = void (*)(Context &, MethodCall &);

// The session record passed as `name`; an absent record is an Error.
std::unique_ptr<TSonucBilgisi> sessionRecord(const MethodCall &call, QStringView name);

// Checks that the record's user exists, that its computer id is registered to that user and its
// password is the user's, that the user is active, and that the account is one the user may
// work on: a dealer its own (active) account, a representative of kind 1 a customer of its
// representative, one of kind 2 any customer. Throws Error.
Caller callerOf(const Storage::Database &db, const TSonucBilgisi &record);
Caller callerOf(const Storage::Database &db, const MethodCall &call, QStringView recordName);

// The name of the method's session record parameter; empty when it takes none.
QStringView sessionParameter(const MethodInfo &method);

// For changes: the caller must have an account chosen, and `carino` (the account argument the
// client sends beside the record) must be that account.
void requireAccount(const Caller &caller, int carino);

// The account's own discount, the fourth rate of its prices (0 for no or an unknown account).
double accountDiscount(const Storage::Database &db, int account);

// True when a row exists for the query with the one bound value.
bool exists(const Storage::Database &db, QStringView sql, qint64 key);

// The current local time as stored: "2025-11-28 14:05:00".
QString nowText();

// catalogue.cpp
void StokAraGetirLortax(Context &, MethodCall &);
void StokAra(Context &, MethodCall &);
void StokAraGetirQorm(Context &, MethodCall &);
void FaskodeAra(Context &, MethodCall &);
void YenilerVer2(Context &, MethodCall &);
void KampanyaliVer2(Context &, MethodCall &);
void MobilStokara(Context &, MethodCall &);
void MobilStokaraAdimli(Context &, MethodCall &);
void MobilStokNoAra(Context &, MethodCall &);
void ResimVer5(Context &, MethodCall &);
void ResimVer6(Context &, MethodCall &);
void BuyukResimVer(Context &, MethodCall &);
void KucukResimVer(Context &, MethodCall &);
void DepartmanlariGetir(Context &, MethodCall &);
void DepartmanlariVer(Context &, MethodCall &);
void AnaGrupVer(Context &, MethodCall &);
void AltGrupVer(Context &, MethodCall &);
void StokHareketVer(Context &, MethodCall &);
// The product picture of a stock and its MIME type; false when it has none.
bool productPicture(const Storage::Database &db, qint64 stock, QByteArray &data,
                    QByteArray &mimeType);

// basket.cpp
void SepetVer2(Context &, MethodCall &);
void SepetMobilVer(Context &, MethodCall &);
void SepetEkle(Context &, MethodCall &);
void SepetEkle2(Context &, MethodCall &);
void SepetGuncelle(Context &, MethodCall &);
void SepetGuncelle2(Context &, MethodCall &);
void SepetSatirSil(Context &, MethodCall &);
void SepetHepsiniSil(Context &, MethodCall &);
void SepetSecimGuncelle(Context &, MethodCall &);

// orders.cpp
void TeslimVer(Context &, MethodCall &);
void KargoVer(Context &, MethodCall &);
void KargolarVer(Context &, MethodCall &);
void SiparisKaydet(Context &, MethodCall &);
void SiparisKaydetJendel(Context &, MethodCall &);
void OncekiSiparisler(Context &, MethodCall &);
void SiparisAyrintisi2(Context &, MethodCall &);
void SiparisAytintisiDip(Context &, MethodCall &);
void BakiyelerVer2(Context &, MethodCall &);
void TumSiparislerVer(Context &, MethodCall &);
void BakiyeDuzenle(Context &, MethodCall &);
void BakiyeDegistir(Context &, MethodCall &);
void BakiyeFiyatDegistir(Context &, MethodCall &);

// account.cpp
void BuyukGetir(Context &, MethodCall &);
void CariEkstreVer(Context &, MethodCall &);
void CariEkstreVer2(Context &, MethodCall &);
void CariEkstreVer2Baslik(Context &, MethodCall &);
void FaturaGetir(Context &, MethodCall &);
void FaturaAltGetir(Context &, MethodCall &);
void Tahsilat(Context &, MethodCall &);
void SanalposSiranoVer(Context &, MethodCall &);
void SAnalPosPdfVer(Context &, MethodCall &);
void CariDurumVer(Context &, MethodCall &);
void CariVadeGunGecmismiBul(Context &, MethodCall &);
void SiparisAlinirmi(Context &, MethodCall &);
void MobilCariBilgisiGetir(Context &, MethodCall &);
void SifremiUnuttum(Context &, MethodCall &);

// customers.cpp
void CariAra(Context &, MethodCall &);
void CariSepetVer(Context &, MethodCall &);
void SepetSayisi(Context &, MethodCall &);
void TusSonuclariVer(Context &, MethodCall &);
void CarileriVer(Context &, MethodCall &);
void RaporGetir(Context &, MethodCall &);
void RaporAlinanSiparisler(Context &, MethodCall &);
void RaporEnCokSatilanStoklar(Context &, MethodCall &);

// promotion.cpp
void KayanYaziGetir(Context &, MethodCall &);
void BannerResimVer(Context &, MethodCall &);
void BannerResimVer2(Context &, MethodCall &);
void BannerResimVer3(Context &, MethodCall &);
void AcilisReklamAdet(Context &, MethodCall &);
void AcilisREklamVer(Context &, MethodCall &);
void AcilisEkranlarVer(Context &, MethodCall &);
void AcilisEkranlarVer2(Context &, MethodCall &);
void DuyuruVer(Context &, MethodCall &);
void BalonGetir(Context &, MethodCall &);
void BalonGetir2(Context &, MethodCall &);
void MailGonserCari(Context &, MethodCall &);
void MailGonserCariNormal(Context &, MethodCall &);

// misc.cpp
void EchoString(Context &, MethodCall &);
void ReverseString(Context &, MethodCall &);

} // namespace Methods
