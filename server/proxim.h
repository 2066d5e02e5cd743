/*
 * Declares the typed client proxy for a remote server class, in which each public method hands its
 * arguments to the private call template and turns the reply into a reader, stream, object, data
 * packet, JSON array or plain value. call obtains the method's command through prepared, and
 * commands are kept in m_commands, so calls to different methods share nothing but the connection.
 * Calling the same method again replaces its command, which ends the life of whatever the earlier
 * call of that method returned. Parameters taken by non-const reference are the kind the Out
 * wrapper is shaped for.
 */
#pragma once

#include "platform/remote/dbxcommand.h"
#include "server/baglantiu.h"
#include "server/methodcatalogue.h"
#include "server/mobilstokunit.h"

#include <QIODevice>
#include <QJsonArray>
#include <QString>

#include <array>
#include <memory>

// The server's callback channel; this wire has none, so a call that passes one is refused.
class DbxCallback;

// The proxy of the server class TServerMethods1: one typed method per published method, each a
// one-line wrapper over the generic call, which the method catalogue drives.
//
// Ownership is in the types. An object argument is taken by std::unique_ptr and destroyed once it
// is marshalled. An object, reader or stream result stays owned by its command slot: it lives
// until the next call of the same method on this proxy or the proxy's destruction, so callers
// copy what they keep (Kopyala, a dataset copy) first. A null object result is nullptr. Values,
// data packets and JSON arrays are copied out and belong to the caller.
class TServerMethods1Client
{
public:
    // Takes the connection as a raw pointer and keeps it in m_connection, the only connection
    // field, so every command the proxy prepares runs on it.
    explicit TServerMethods1Client(DbxConnection *ADBXConnection);
    // The flag is kept for callers that pass it; ownership follows the rule above either way.
    TServerMethods1Client(DbxConnection *ADBXConnection, bool AInstanceOwner);
    // Destroying the proxy destroys every command slot, so any reader, stream or object pointer
    // still held from it dangles afterwards.
    ~TServerMethods1Client();
    // Copying is refused because the slots are unique_ptrs and the result pointers already handed
    // out point into this one object's slots.
    TServerMethods1Client(const TServerMethods1Client &) = delete;
    TServerMethods1Client &operator=(const TServerMethods1Client &) = delete;

    // Only reports the stored flag; per the class rule it changes nothing about who frees
    // arguments or results.
    bool InstanceOwner() const { return m_instanceOwner; }
    // The command of a method once it has been called on this proxy, else nullptr.
    const DbxCommand *command(Method method) const;

    // Returns nothing, so the only effect for the caller is that Sender is consumed.
    void DSServerModuleCreate(std::unique_ptr<TransferObject> Sender);
    QString EchoString(const QString &Value);
    QString ReverseString(const QString &Value);
    DbxReader *StokAra(const QString &kod, const QString &carino, int satici);
    // For example, after SepetVer(5) then SepetVer(6), the first reader is gone, but calling
    // OncekiSiparisler between them would have left it intact, because each method has its own
    // slot.
    DbxReader *SepetVer(int carino);
    // The packet is returned by value, so unlike SepetVer's reader it survives a later SepetVer2
    // call.
    DataPacket SepetVer2(int carino);
    DataPacket SepetVerDravik(int carino);
    DataPacket SepetVerLunor(int carino);
    DbxReader *OncekiSiparisler(int carino);
    DbxReader *OncekiSiparisler2(int carino);
    DbxReader *CariEkstreVer(int carino);
    DbxReader *CariEkstreVer2(int carino, double TARIH1, double TARIH2);
    DbxReader *CariEkstreVer2Baslik(int carino, double tarih1);
    DbxReader *YenilerVer(int carino);
    DbxReader *FaskoYenilerVer(int carino);
    DbxReader *YenilerVerMobile(int carino);
    DbxReader *KampanyaliVer(int cario, int satici);
    DataPacket KampanyaliVer2(int cario, int satici);
    DataPacket KampanyaliVer2Lunor(int cario, int satici);
    DbxReader *FaskoKampanyaliVer(int cario, int satici);
    DbxReader *KampanyaliVermMobil(int cario, int satici);
    DbxReader *DuyuruVer();
    DbxReader *DuyuruVer2();
    DbxReader *BakiyelerVer(int carino);
    DbxReader *BakiyelerVer2(int carino);
    // Copy the result with Kopyala before the next BuyukGetir, and test it for nullptr first.
    TSonucBilgisi *BuyukGetir(const QString &idsi);
    // boy is a non-const reference beside a slot-owned stream, so the stream pointer must not be
    // kept past the next ResimVer5.
    QIODevice *ResimVer5(int stokno, qint64 &boy);
    QIODevice *SAnalPosPdfVer(int sirano, qint64 &boy);
    // Same arguments as ResimVer5, but the result is a copied QJsonArray that the caller owns.
    QJsonArray ResimVer6(int stokno, qint64 &boy);
    // bilgi is a by-value unique_ptr, so the caller must std::move it in and holds a null pointer
    // afterwards, even if the call fails.
    DbxReader *StokAraDravik(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetir(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirZelbo(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirPimra(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirGostaval(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirLunor(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirHolvik(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirJendel(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirKimbra(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraGetirLortax(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket StokAraMervok2(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket YenilerVer2(int carino);
    DataPacket YenilerVer2Lunor(int carino);
    DbxReader *Nubrel(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DbxReader *DravikStokAra(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DbxReader *StokAraFasko(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DbxReader *StokAraMervok(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    DbxReader *TeslimVer();
    DbxReader *KargoVer();
    DbxReader *KargolarVer(int gn);
    // bilgim is consumed like any object argument, so a caller adding several lines builds a fresh
    // TSonucBilgisi for each call.
    int SepetEkle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                  const QString &barkod, const QString &stokadi, double miktar, double kdv,
                  double fiyat, double indirim, int verenid, int k);
    // The extra discounts ind2 to ind4 come after k, not next to ind1, so positional argument
    // order differs from the discount order.
    int SepetEkle2(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                   const QString &barkod, const QString &stokadi, double miktar, double kdv,
                   double fiyat, double ind1, int verenid, int k, double ind2, double ind3,
                   double ind4);
    int SepetGuncelle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                      const QString &barkod, const QString &stokadi, double miktar, double kdv,
                      double fiyat, double indirim, int verenid, int _sepetsirano);
    // As in SepetEkle2, ind2 to ind4 trail the row number _sepetsirano rather than following ind1.
    int SepetGuncelle2(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                       const QString &barkod, const QString &stokadi, double miktar, double kdv,
                       double fiyat, double ind1, int verenid, int _sepetsirano, double ind2,
                       double ind3, double ind4);
    int SepetHepsiniSil(std::unique_ptr<TSonucBilgisi> bilgi);
    void CikisGonder(std::unique_ptr<TSonucBilgisi> bilgi);
    int SepetSatirSil(std::unique_ptr<TSonucBilgisi> bilgi, int satirno, const QString &aciklamam);
    bool SiparisKaydet(std::unique_ptr<TSonucBilgisi> BB, int _carino, int _teslim, int _kargo,
                       const QString &_aciklama, int _verenid, int _kargoyeni);
    DbxReader *Oncekiler(int carino);
    DbxReader *SiparisAyrintisi(int carino, int idnosu);
    DbxReader *SiparisAyrintisi2(int carino, int idnosu);
    DbxReader *FaturaGetir(int carino, int idnosu);
    DbxReader *FaturaAltGetir(int idnosu);
    DbxReader *Tahsilat(int idnosu);
    int SanalposSiranoVer(int idnosu);
    int BakiyeDuzenle(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano,
                      int siparissirano, double Adet, double Bakiye, const QString &barkod);
    int BakiyeDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano,
                       int siparissirano, double Adet, double Bakiye, const QString &barkod);
    // Takes the same first seven parameters as BakiyeDuzenle and BakiyeDegistir, with fiyat and
    // ind appended at the end.
    int BakiyeFiyatDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno, int sepetsirano,
                            int siparissirano, double Adet, double Bakiye, const QString &barkod,
                            double fiyat, double ind);
    TSiparisDipAyrinti *SiparisAytintisiDip(int carino, int siranosu);
    DbxReader *CariAra(std::unique_ptr<TSonucBilgisi> bil, const QString &aranan);
    int SepetSayisi(std::unique_ptr<TSonucBilgisi> bil);
    TTusSonuclari *TusSonuclariVer(std::unique_ptr<TSonucBilgisi> bil);
    DbxReader *CariSepetVer(std::unique_ptr<TSonucBilgisi> bil, int n);
    QIODevice *DosyaIndir(qint64 &size);
    // Both size and adi are non-const references in addition to the slot-owned stream result.
    QIODevice *BelgeIndir(int sirano, qint64 &size, QString &adi);
    QIODevice *BelgeIndir2(int sirano, qint64 &size, QString &adi,
                           std::unique_ptr<TSonucBilgisi> bilgi);
    QString KayanYaziGetir();
    QIODevice *BannerResimVer(qint64 &size);
    QIODevice *BannerResimVer2(qint64 &size);
    QIODevice *BannerResimVer3(qint64 &size);
    QIODevice *RaporGetir(int raporno, int bolum, int idno, int carino, const QString &saticiadi,
                          double tarih1, double tarih2, qint64 &size);
    // usd and eur are taken by non-const reference and the int is the direct result.
    int KurlariAl(double &usd, double &eur);
    DbxReader *BalonGetir(std::unique_ptr<TSonucBilgisi> bil);
    DbxReader *TumSiparislerVer(int carino, int stokno);
    void SepetSecimGuncelle(int sirano, int secim);
    TMobilStoklar *MobilStokara(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi,
                                int neresi, int nekadar);
    TMobilStok *MobilStokNoAra(int stokno, std::unique_ptr<TSonucBilgisi> bilgi);
    TMobilSepetler *SepetMobilVer(int carino);
    // Sixteen QString parameters in a fixed order, so a swapped pair compiles silently;
    // MailGonserCariNormal takes the same list plus konu at the end.
    int MailGonserCari(const QString &idsi, const QString &baslik, const QString &firmaadi,
                       const QString &adres1, const QString &adres2, const QString &ilce,
                       const QString &sehir, const QString &telefon, const QString &fax,
                       const QString &vd, const QString &vn, const QString &yetkili,
                       const QString &kullaniciadi, const QString &sifre, const QString &mail,
                       const QString &kargoambar);
    int MailGonserCariNormal(const QString &idsi, const QString &baslik, const QString &firmaadi,
                             const QString &adres1, const QString &adres2, const QString &ilce,
                             const QString &sehir, const QString &telefon, const QString &fax,
                             const QString &vd, const QString &vn, const QString &yetkili,
                             const QString &kullaniciadi, const QString &sifre, const QString &mail,
                             const QString &kargoambar, const QString &konu);
    TMobilCariBilgisi *MobilCariBilgisiGetir(int sirano, const QString &_idsi);
    int AcilisReklamAdet();
    TAcilisEkran *AcilisREklamVer(int sira);
    TAcilisEkranlar *AcilisEkranlarVer();
    TAcilisEkranlariki *AcilisEkranlarVer2();
    // A non-null geri is the case the DbxCallback note refuses; MobilStokara and
    // MobilStokaraAdimli take the same search arguments without a callback.
    int MobilStokaraGeri(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi, int neresi,
                         int nekadar, DbxCallback *geri);
    // kalan and toplam are non-const references, written through alongside the slot-owned
    // TMobilStoklar result.
    TMobilStoklar *MobilStokaraAdimli(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi,
                                      int neresi, int nekadar, int ilk, int Adet, bool &kalan,
                                      int &toplam);
    DbxReader *DepartmanlariGetir();
    DbxReader *FaskodeAra(const QString &s);
    DbxReader *DosyaListesi();
    DbxReader *DosyaListesi2();
    DbxReader *AcilisEkranlariVerData();
    QString BuyukResimVer(int stokno, int &boy);
    // Returns nothing, so any reply content is not available to the caller through this proxy.
    void HttpResimVer(int stokno);
    void HttpResimVer2(int stokno);
    void HttpResimVer3(int stokno);
    QString KucukResimVer(int stokno);
    bool SifremiUnuttum(const QString &idsi, int &mailvarmi);
    // Six counters are taken by non-const reference besides the int result.
    int BalonGetir2(int carino, int &sepet, int &yenistok, int &kampnayali, int &duyuru,
                    int &Bakiye, int &dosya);
    int MobilSiparisKaydet(int idnosu);
    DbxReader *RaporAlinanSiparisler(std::unique_ptr<TSonucBilgisi> bilgi, double tarih1,
                                     double tarih2);
    DbxReader *RaporEnCokSatilanStoklar(std::unique_ptr<TSonucBilgisi> bilgi, double tarih1,
                                        double tarih2);
    QString CariDurumVer(int carino);
    // b is consumed and nothing is returned.
    void AramaGonderAl(std::unique_ptr<TSonucBilgisi> b, const QString &kod, int Adet);
    QJsonArray CarileriVer();
    QIODevice *UmbrixVer();
    QString SiparisAlinirmi(int carino);
    QString CariVadeGunGecmismiBul(int carino);
    QString CariVadeGunGecmismiPravik(int carino);
    QString DepartmanlariVer();
    QString AnaGrupVer();
    QString AltGrupVer(const QString &anagrup);
    // Unlike every other StokAraGetir variant, bilgi comes last, after the four filter flags.
    DataPacket StokAraGetirQorm(const QString &kod, const QString &_deparman,
                                const QString &_anagrup, const QString &_altgrup, bool _kampanya,
                                bool _yeni, bool _var, bool _resim,
                                std::unique_ptr<TSonucBilgisi> bilgi);
    DataPacket SartelStokAraGetir(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi);
    QString EkfiyatIndirimVer();
    // Starts with the same seven parameters as SiparisKaydet and appends ekindirim and ebilgi.
    bool SiparisKaydetJendel(std::unique_ptr<TSonucBilgisi> BB, int _carino, int _teslim,
                             int _kargo, const QString &_aciklama, int _verenid, int _kargoyeni,
                             double ekindirim, const QString &ebilgi);
    // Returns a copied packet, so the caller may keep it across further StokHareketVer calls.
    DataPacket StokHareketVer(int carino, int stokno);

private:
    // Holds only a reference, so a wrapped argument names the caller's own variable rather than a
    // copy, and it must not outlive that variable.
    template<class T>
    struct Out
    {
        T &value;
    };

    // Returns a reference into the method's slot, so the command stays owned by the proxy and is
    // never freed by its users.
    DbxCommand &prepared(Method method);
    // Args are forwarding references, so a unique_ptr argument arrives as an rvalue and can be
    // moved in, while a reference argument keeps naming the caller's variable.
    template<class R, class... Args>
    R call(Method method, Args &&...args);

    DbxConnection *m_connection;
    bool m_instanceOwner;
    // There are 126 slots, the same number as the public call methods declared above, one per
    // method. A slot stays empty until its method is first called, which is why command returns
    // nullptr for that method.
    std::array<std::unique_ptr<DbxCommand>, 126> m_commands;
};
