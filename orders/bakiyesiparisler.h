#pragma once

#include "common/sepettoplamlari.h"
#include "common/servercall.h"
#include "orders/bakiyedegistir.h"
#include "platform/core/clientdataset.h"

#include <QDialog>

#include <memory>

class DataSource;
class GridView;
class QAction;
class QMenu;
class ServerAccess;
class SiparisAlti;

// "Bakiye Siparişler": the open balances of the account (what was ordered and not delivered yet)
// with their totals, and the footer of the order the focused line belongs to. A balance can be
// deleted or given a new quantity; a representative of kind 2 also changes its price and
// discount. It lives embedded in the tab "Bakiyeler" or as a modal window of its own.
//
// Every server call runs in the background with the list held still; after every change the list
// is read again, also after a change that failed, which may have reached the server all the same.
class Tbakiyesiparisler : public QDialog
{
    Q_OBJECT

public:
    // Embedded in the tab, a modal window of the account's, or a modal window that shows a
    // representative the balances of one of its customers.
    enum class Yer { Sekme, Pencere, Cari };

    // `animasyon` is the opener's loading animation; without one the window shows its own.
    Tbakiyesiparisler(const ServerAccess &sunucu, Yer yer, QWidget *animasyon = nullptr,
                      QWidget *parent = nullptr);
    ~Tbakiyesiparisler() override;

    // Reads the balances in the background, then the totals of what is still open of them;
    // `sonra` runs when it has ended. A list that could not be read is emptied, never left
    // standing as if it were current.
    void BakiyeAlalim(ServerCall::Done sonra = {},
                      ServerCall::Messages mesajlar = ServerCall::Messages::Show);
    // The size of the modal window.
    void Goster();

    // "Bakiyeyi Sil", "Bakiye Değiştir", "Fiyat Değiştir" on the focused line.
    void B1Click();
    void B2Click();
    void F1Click();

    bool calisiyor() const { return m_cagiran.busy(); }
    int musteriTipi() const { return m_musteriTipi; }
    GridView *grid() const { return m_grid; }
    const ClientDataSet &bakiyesepet() const { return m_bakiyesepet; }
    // The totals shown under the list; all 0 while it is not read.
    const SepetToplamlari &toplamlar() const { return m_toplamlar; }
    SiparisAlti &alt() const { return *m_alt; }
    QMenu *PopupMenu1() const { return m_popup; }
    QAction *F1() const { return m_F1; }

Q_SIGNALS:
    // A reading of the list has ended: read, or emptied because it could not be.
    void bakiyelerOkundu(bool okundu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void menuKur();
    void kullaniciTipineGore();
    // Runs a change of the focused balance, then reads the list again and says `basari`.
    void degistir(ServerCall::Work is, const QString &basari);
    bool odaktakiSatir(BakiyeSatiri &satir) const;
    void cxGridDBTableView1FocusedRecordChanged(int satir);
    void dipOku();
    void cxGrid2Resize();

    ServerCaller m_cagiran;
    // The footer's reads, one at a time; they do not hold the list and the window is not busy
    // with them.
    ServerCaller m_dipCagiran;
    const Yer m_yer;
    int m_musteriTipi = 0;
    QWidget *m_animasyon = nullptr;
    ClientDataSet m_bakiyesepet;
    SepetToplamlari m_toplamlar;
    std::unique_ptr<DataSource> m_bakiyeDataSource1;
    GridView *m_grid = nullptr;
    SiparisAlti *m_alt = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_F1 = nullptr;
    int m_dipIdno = 0; // the order whose footer is shown or being read
};
