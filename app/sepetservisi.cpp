#include "app/sepetservisi.h"

#include "app/sekmetanimlari.h"
#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "platform/core/error.h"
#include "server/baglantiu.h"
#include "server/proxim.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Fields the basket is read by; a basket without them is not loaded.
const QString gerekliAlanlar[] = { u"SIRANO"_s,       u"STOKNO"_s,   u"SEC"_s,        u"TUTAR"_s,
                                   u"INDIRIMTUTAR"_s, u"NETTUTAR"_s, u"VERGITUTARI"_s };

// The answer of SepetVer2 is checked before it replaces the basket, so that a broken answer
// never shows as the whole basket.
void sepetPaketiniDenetle(const DataPacket &paket)
{
    if (!paket.data || !paket.data->Active())
        throw Error(u"Sepet okunamadı: sunucu sepet listesi göndermedi."_s, Error::Kind::BadAnswer);
    for (const QString &alan : gerekliAlanlar) {
        if (!paket.data->FindField(alan))
            throw Error(u"Sepet okunamadı: sunucunun gönderdiği listede %1 alanı yok."_s.arg(alan),
                        Error::Kind::BadAnswer);
    }
}

// The current row of `kaynak` alone, so that a list that changes meanwhile (a new search) does
// not change what is added.
std::shared_ptr<ClientDataSet> satirKopyasi(const ClientDataSet &kaynak)
{
    std::vector<FieldDef> alanlar;
    for (int i = 0; i < kaynak.FieldCount(); ++i)
        alanlar.push_back({ kaynak.Fields(i)->FieldName(), kaynak.Fields(i)->DataType() });
    auto satir = std::make_shared<ClientDataSet>();
    satir->CreateDataSet(alanlar);
    satir->Append();
    for (int i = 0; i < kaynak.FieldCount(); ++i)
        satir->Fields(i)->SetAsVariant(kaynak.Fields(i)->AsVariant());
    satir->Post();
    return satir;
}

} // namespace

struct SepetServisi::Is
{
    std::shared_ptr<CallLock> kilit; // the asking tab's widgets, held from the request on
    CallLock animasyon; // shown while the server is asked
    Adim adim;
};

SepetServisi::SepetServisi(const ServerAccess &sunucu, QWidget *pencere)
    : m_cagiran(sunucu, this)
    , m_pencere(pencere)
    , m_miktarPenceresi(
          [this](QWidget *sahip, const ClientDataSet &kaynak, int stokno, MiktarModu mod) {
              return MiktarPenceresiAc(sahip, kaynak, stokno, mod, m_cagiran.musteriTipi());
          })
{
}

SepetServisi::~SepetServisi() = default;

void SepetServisi::setRozetYazici(std::function<void(const QString &)> yaz)
{
    m_rozet = std::move(yaz);
}

void SepetServisi::setKilit(const CallLock &kilit)
{
    m_kilit = kilit;
}

void SepetServisi::setMiktarPenceresi(MiktarPenceresi pencere)
{
    m_miktarPenceresi = std::move(pencere);
}

void SepetServisi::siraya(const CallLock &kilit, Adim adim)
{
    auto tutulan = std::make_shared<CallLock>(kilit.widgets());
    tutulan->hold();
    m_kuyruk.push_back({ tutulan, kilit.animations(), std::move(adim) });
    if (!m_calisiyor)
        sonraki();
}

void SepetServisi::sonraki()
{
    if (m_kuyruk.empty()) {
        m_calisiyor = false;
        return;
    }
    m_calisiyor = true;
    Is is = std::move(m_kuyruk.front());
    m_kuyruk.pop_front();
    auto sepetKilidi = std::make_shared<CallLock>(m_kilit.widgets());
    sepetKilidi->hold();
    auto bittiMi = std::make_shared<bool>(false);
    Bitti bitti = [this, bittiMi, sepetKilidi, arayan = is.kilit] {
        if (std::exchange(*bittiMi, true))
            return;
        sepetKilidi->release();
        arayan->release();
        sonraki();
    };
    is.adim(is.animasyon + m_kilit.animations(), bitti);
}

void SepetServisi::gercegiGoster(const CallOutcome &sonuc, const CallLock &animasyon, Bitti bitti)
{
    // A call that failed on its way back may have been carried out all the same: the basket is
    // read again, so that what it shows (and what a repeated action starts from) is what the
    // server holds. A call that never reached the server changed nothing. When the basket cannot
    // be read either, what the grid shows may no longer be true: it goes back to unread (no
    // rows, no count, no totals) until the next reading.
    if (sonuc.status != CallOutcome::Failed) {
        bitti();
        return;
    }
    yenile(
        animasyon,
        [this, bitti](bool okundu) {
            if (!okundu) {
                m_sepet.Close();
                if (m_rozet)
                    m_rozet(sekmeBasligi(SekmeKimligi::Sepet));
                Q_EMIT yenilendi();
            }
            bitti();
        },
        ServerCall::Messages::Quiet);
}

void SepetServisi::SepetiYenile(std::function<void(bool)> sonra)
{
    if (m_bekleyenYenileme) {
        if (sonra)
            m_bekleyenYenileme->push_back(std::move(sonra));
        return;
    }
    auto bekleyenler = std::make_shared<std::vector<std::function<void(bool)>>>();
    if (sonra)
        bekleyenler->push_back(std::move(sonra));
    m_bekleyenYenileme = bekleyenler;
    siraya({}, [this, bekleyenler](const CallLock &animasyon, Bitti bitti) {
        m_bekleyenYenileme.reset();
        yenile(animasyon, [bekleyenler, bitti](bool okundu) {
            for (const auto &bekleyen : *bekleyenler)
                bekleyen(okundu);
            bitti();
        });
    });
}

void SepetServisi::yenile(const CallLock &animasyon, std::function<void(bool)> sonra,
                          ServerCall::Messages mesajlar)
{
    m_cagiran.run(
        animasyon,
        [](CallScope &c) {
            DataPacket paket = c.proxy.SepetVer2(c.carino());
            sepetPaketiniDenetle(paket);
            ParaBicimiUygula(*paket.data);
            return paket;
        },
        [this, sonra = std::move(sonra)](const CallOutcome &sonuc, DataPacket paket) {
            if (sonuc.ok()) {
                m_sepet.SetData(std::move(*paket.data));
                if (m_rozet)
                    m_rozet(
                        rozetMetni(SekmeKimligi::Sepet, QString::number(m_sepet.RecordCount())));
                Q_EMIT yenilendi();
            } else if (!m_sepet.Active() && m_rozet) {
                // Never read: no count is shown rather than one that is not the server's.
                m_rozet(sekmeBasligi(SekmeKimligi::Sepet));
            }
            if (sonra)
                sonra(sonuc.ok());
        },
        mesajlar);
}

int SepetServisi::SepettekiSatir(int stokno)
{
    if (!m_sepet.Active() || !m_sepet.Locate(u"STOKNO"_s, stokno))
        return 0;
    return m_sepet.FieldByName(u"SIRANO"_s)->AsInteger();
}

void SepetServisi::SepeteEkle(const ClientDataSet &kaynak, MiktarModu mod, const CallLock &kilit)
{
    std::shared_ptr<ClientDataSet> satir = satirKopyasi(kaynak);
    siraya(kilit, [this, satir, mod](const CallLock &animasyon, Bitti bitti) {
        const auto karar = [this, satir, mod, animasyon, bitti] {
            const int stokno = satir->FieldByName(u"STOK_STOKNO"_s)->AsInteger();
            if (const int sirano = SepettekiSatir(stokno))
                duzenle(sirano, animasyon, bitti);
            else
                ekle(satir, mod, animasyon, bitti);
        };
        if (m_sepet.Active())
            karar();
        else
            yenile(animasyon, [karar](bool) { karar(); });
    });
}

void SepetServisi::ListedenEkle(const ClientDataSet &kaynak, MiktarModu mod, const CallLock &kilit)
{
    std::shared_ptr<ClientDataSet> satir = satirKopyasi(kaynak);
    siraya(kilit, [this, satir, mod](const CallLock &animasyon, Bitti bitti) {
        ekle(satir, mod, animasyon, std::move(bitti));
    });
}

void SepetServisi::ekle(std::shared_ptr<ClientDataSet> satir, MiktarModu mod,
                        const CallLock &animasyon, Bitti bitti)
{
    const auto alan = [&](const QString &ad) {
        return satir->FieldByName(ad);
    };
    const int stokno = alan(u"STOK_STOKNO"_s)->AsInteger();
    const std::optional<MiktarGirisi> giris = m_miktarPenceresi(m_pencere, *satir, stokno, mod);
    if (!giris) {
        bitti();
        return;
    }
    const QString barkod = alan(u"BARKOD"_s)->AsString();
    const QString adi = alan(u"ADI"_s)->AsString();
    const int kdv = alan(u"KDV"_s)->AsInteger();
    const int k = alan(u"K"_s)->AsInteger();
    m_cagiran.run(
        animasyon,
        [=, g = *giris](CallScope &c) {
            return c.proxy.SepetEkle2(c.sessionCopy(), c.carino(), stokno, barkod, adi, g.miktar,
                                      kdv, g.fiyat, g.indirim[0], c.sirano(), k, g.indirim[1],
                                      g.indirim[2], g.indirim[3]);
        },
        [this, animasyon, bitti](const CallOutcome &cagri, int sonuc) {
            // The server says 1 when it took the line; anything else leaves the basket as it was.
            if (cagri.ok() && sonuc == 1)
                yenile(animasyon, [bitti](bool) { bitti(); });
            else
                gercegiGoster(cagri, animasyon, bitti);
        });
}

void SepetServisi::SepetSatiriDuzenle(int sirano, const CallLock &kilit)
{
    siraya(kilit, [this, sirano](const CallLock &animasyon, Bitti bitti) {
        duzenle(sirano, animasyon, std::move(bitti));
    });
}

void SepetServisi::duzenle(int sirano, const CallLock &animasyon, Bitti bitti)
{
    if (!m_sepet.Active() || !m_sepet.Locate(u"SIRANO"_s, sirano)) {
        bitti();
        return;
    }
    const int stokno = m_sepet.FieldByName(u"STOKNO"_s)->AsInteger();
    const std::optional<MiktarGirisi> giris
        = m_miktarPenceresi(m_pencere, m_sepet, stokno, MiktarModu::SepetSatiri);
    if (!giris || !m_sepet.Locate(u"SIRANO"_s, sirano)) {
        bitti();
        return;
    }
    const auto alan = [this](const QString &ad) {
        return m_sepet.FieldByName(ad);
    };
    const QString barkod = alan(u"BARKOD"_s)->AsString();
    const QString stokadi = alan(u"STOKADI"_s)->AsString();
    const int kdv = alan(u"KDV"_s)->AsInteger();
    // The rates as the window computed the amounts it showed: the line's stored ones unless a
    // representative typed others. The server keeps a dealer's price and rates whatever is sent.
    const std::array<double, 4> oranlar = giris->indirim;
    const double miktar = giris->miktar;
    const double fiyat = giris->fiyat;
    m_cagiran.run(
        animasyon,
        [=](CallScope &c) {
            return c.proxy.SepetGuncelle2(c.sessionCopy(), c.carino(), 0, barkod, stokadi, miktar,
                                          kdv, fiyat, oranlar[0], c.sirano(), sirano, oranlar[1],
                                          oranlar[2], oranlar[3]);
        },
        [this, animasyon, bitti](const CallOutcome &cagri, int sonuc) {
            if (!cagri.ok()) {
                gercegiGoster(cagri, animasyon, bitti);
                return;
            }
            // The server answers 1 for a changed line; anything else changed nothing, and the
            // user is told so rather than left to think the line was changed.
            if (sonuc != 1)
                MesajGoster(u"Satır değiştirilemedi: sunucu değişikliği kabul etmedi. Sepet "
                            u"sunucudaki haliyle yenilendi."_s,
                            mtWarning, buttonSet({ mbOK }), mbOK);
            yenile(animasyon, [bitti](bool) { bitti(); });
        });
}

void SepetServisi::SepetCagrisi(const CallLock &kilit, ServerCall::Work is, ServerCall::Done bitis,
                                ServerCall::Messages mesajlar)
{
    siraya(kilit,
           [this, is = std::move(is), bitis = std::move(bitis), mesajlar](const CallLock &animasyon,
                                                                          Bitti bitti) {
               m_cagiran.run(
                   animasyon, is,
                   [this, bitis, animasyon, bitti](const CallOutcome &sonuc) {
                       if (bitis)
                           bitis(sonuc);
                       gercegiGoster(sonuc, animasyon, bitti);
                   },
                   mesajlar);
           });
}
