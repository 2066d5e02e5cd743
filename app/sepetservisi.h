#pragma once

#include "app/miktarpenceresi.h"
#include "common/servercall.h"
#include "platform/core/clientdataset.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>

class ServerAccess;

// The basket as every tab sees it: the dataset of the server-side basket, its reload, adding a
// stock from a list row through the quantity window, the line editor, and "is this stock in the
// basket". The basket tab shows it; the lists add to it.
//
// Every action on the basket runs after the ones before it, so two never interleave and a
// reload never overtakes a change. When a change fails on its way back (the server may have
// carried it out all the same), the basket is read again, so that it shows what the server holds
// and a repeated action never applies anything twice. While an action waits and runs, the
// widgets of the tab that asked and the basket's own widgets take no input; its animation shows
// while the server is asked. The server is never called on the UI thread.
class SepetServisi : public QObject
{
    Q_OBJECT

public:
    // The quantity windows open over `pencere`.
    SepetServisi(const ServerAccess &sunucu, QWidget *pencere);
    ~SepetServisi() override;

    ClientDataSet &sepet() { return m_sepet; }
    const ClientDataSet &sepet() const { return m_sepet; }

    // Writes the basket tab's badge.
    void setRozetYazici(std::function<void(const QString &metin)> yaz);
    // What every basket action holds besides the asking tab's widgets: the basket tab.
    void setKilit(const CallLock &kilit);
    // The quantity window; tests replace it with scripted answers.
    const MiktarPenceresi &miktarPenceresi() const { return m_miktarPenceresi; }
    void setMiktarPenceresi(MiktarPenceresi pencere);

    // Reloads the basket, its badge and (through `yenilendi`) its totals; `sonra` learns whether
    // the basket could be read. A reload asked for while another waits joins it.
    void SepetiYenile(std::function<void(bool okundu)> sonra = {});
    // The double click on a list row and "Sepete Ekle": the line editor when the stock is in the
    // basket already, else ListedenEkle. `kaynak` stands on the row; the row is copied at once.
    void SepeteEkle(const ClientDataSet &kaynak, MiktarModu mod, const CallLock &kilit);
    // The quantity window for a new line from `kaynak`'s current row, then SepetEkle2 and a reload.
    void ListedenEkle(const ClientDataSet &kaynak, MiktarModu mod, const CallLock &kilit);
    // The quantity window for the basket line, then SepetGuncelle2 and a reload.
    void SepetSatiriDuzenle(int sirano, const CallLock &kilit = {});
    // The basket line (`SIRANO`) that holds the stock, with the cursor on it; 0 when none does.
    int SepettekiSatir(int stokno);
    // Another action that changes the basket (marks, deletes, an order), in turn with the rest.
    // `mesajlar` Quiet leaves telling the user about a failure to `bitis`.
    void SepetCagrisi(const CallLock &kilit, ServerCall::Work is, ServerCall::Done bitis,
                      ServerCall::Messages mesajlar = ServerCall::Messages::Show);

    bool mesgul() const { return m_calisiyor; }

Q_SIGNALS:
    // The dataset now holds what the server holds.
    void yenilendi();

private:
    using Bitti = std::function<void()>;
    using Adim = std::function<void(const CallLock &animasyon, Bitti bitti)>;
    struct Is;

    void siraya(const CallLock &kilit, Adim adim);
    void sonraki();
    void yenile(const CallLock &animasyon, std::function<void(bool)> sonra,
                ServerCall::Messages mesajlar = ServerCall::Messages::Show);
    void gercegiGoster(const CallOutcome &sonuc, const CallLock &animasyon, Bitti bitti);
    void ekle(std::shared_ptr<ClientDataSet> satir, MiktarModu mod, const CallLock &animasyon,
              Bitti bitti);
    void duzenle(int sirano, const CallLock &animasyon, Bitti bitti);

    // Every call holds the animations its step was given; the widgets are held by the queue.
    ServerCaller m_cagiran;
    QWidget *m_pencere;
    ClientDataSet m_sepet;
    std::function<void(const QString &)> m_rozet;
    CallLock m_kilit;
    MiktarPenceresi m_miktarPenceresi;
    std::deque<Is> m_kuyruk;
    bool m_calisiyor = false;
    // The callers of a reload that is queued and has not started yet.
    std::shared_ptr<std::vector<std::function<void(bool)>>> m_bekleyenYenileme;
};
