#pragma once

#include "app/miktarpenceresi.h"

#include <QWidget>

#include <functional>
#include <memory>

class ClientDataSet;
class DataSource;
class GridView;
class QAction;
class QMenu;
class SqlConnection;
class TForm1;
class TSonucBilgisi;
class TabLoader;

// The stock list tab: the search started from the search bar of the main window, the grid
// `cxGrid1DBTableView1` on the dataset `stok`, its popup menu and the add-to-basket flow that the
// new-stock and campaign lists share.
class StokListesi : public QWidget
{
    Q_OBJECT

public:
    // Builds the grid inside the frame's page `sstoklistesi` and wires the search bar.
    explicit StokListesi(TForm1 &form);
    ~StokListesi() override;

    // Opens the order history of a stock; "Siparişleri Göster" stays disabled until it is set.
    void setSiparisleriGoster(std::function<void(int stokno)> goster);

    GridView *grid() const { return m_grid; }
    bool aramaSuruyor() const;

    void araeditEnter();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SepeteEkle();
    void S3Click();
    void StokGridiniDuzenle();

    // The shared add-to-basket flow; the caller has positioned `kaynak` on the stock.
    void ListedenEkle(ClientDataSet &kaynak, int stokno, MiktarModu mod);
    // Sends one line to the basket over the shared connection; true when the server took it.
    bool UrunSepeteEkle(ClientDataSet &kaynak, const MiktarGirisi &giris);

    // The background step of a search: fills `stok` from the server on the unopened clone
    // `kopya`; returns `hata`.
    static bool StokAramaYap(SqlConnection &kopya, const QString &metin, const TSonucBilgisi &bilgi,
                             ClientDataSet &stok, const std::function<void(int)> &bekle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void menuKur();
    void aramayiBaslat(const QString &metin);

    TForm1 &m_form;
    GridView *m_grid = nullptr;
    std::unique_ptr<DataSource> DataSource1;
    std::unique_ptr<TabLoader> m_yukleyici;
    QMenu *m_popstok = nullptr;
    QAction *m_S2 = nullptr;
    QAction *m_S3 = nullptr;
    QAction *m_B1 = nullptr;
    std::function<void(int)> m_siparisleriGoster;
};
