#pragma once

#include "orders/tumsiparisler.h"
#include "platform/core/clientdataset.h"

#include <QWidget>

#include <memory>

class CallScope;
class DataSource;
class GridView;
class QAction;
class QMenu;
class TabContext;
class TabLoader;

// The stock list tab: the search asked for in the search bar, the grid `cxGrid1DBTableView1` on
// the tab's dataset `stok`, its popup menu, and adding the focused stock to the basket.
class StokListesi : public QWidget
{
    Q_OBJECT

public:
    // Builds the grid inside the tab's page and listens to the search bar.
    explicit StokListesi(TabContext &sekme);
    ~StokListesi() override;

    GridView *grid() const { return m_grid; }
    const ClientDataSet &stok() const { return m_stok; }
    bool aramaSuruyor() const;

    // Enter in the search box, or "Ara".
    void araeditEnter();
    // "Temizle".
    void SpeedButton1Click();
    // Double click, Enter and "Sepete Ekle" on the focused stock.
    void SepeteEkle();
    void S3Click();
    void StokGridiniDuzenle();

    // The background step of a search: the stock rows for `metin` into `stok`, which no view
    // watches meanwhile. Throws Error when the answer is not a whole stock list.
    static void StokAramaYap(CallScope &cagri, const QString &metin, ClientDataSet &stok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void menuKur();
    void aramayiBaslat(const QString &metin);
    bool satiraGit();
    // Another customer: the list starts again empty, "0=Stok Listesi".
    void musteriDegisti();
    void listeyiBosalt();

    TabContext &m_sekme;
    ClientDataSet m_stok;
    GridView *m_grid = nullptr;
    std::unique_ptr<DataSource> DataSource1;
    std::unique_ptr<TabLoader> m_yukleyici;
    bool m_baskaMusteriIcin = false; // the customer changed while a search ran
    QMenu *m_popstok = nullptr;
    QAction *m_S2 = nullptr;
    QAction *m_S3 = nullptr;
    QAction *m_B1 = nullptr;
};
