#pragma once

#include "app/miktarpenceresi.h"
#include "platform/core/clientdataset.h"
#include "platform/widgets/gridcolumn.h"

#include <QWidget>

#include <memory>
#include <span>

class CallScope;
class DataPacket;
class DataSource;
class GridView;
class QMenu;
class TabContext;
class TabLoader;

// A tab with a stock list the server prepares for the customer without a search: read in the
// background every time the tab is shown, its badge the row count. A double click, Enter or
// "Sepete Ekle" adds the focused stock to the basket as the stock list does (or changes the
// basket's line of that stock); the list exports to .xls from its pop-up menu. A list that
// cannot be read leaves the shown one and its badge.
class HazirListeSekmesi : public QWidget
{
    Q_OBJECT

public:
    struct Tanim
    {
        QString grid; // the grid view's name
        std::span<const GridColumn> kolonlar;
        MiktarModu mod; // the quantity window's mode
        DataPacket (*oku)(CallScope &cagri); // the list from the server
    };

    HazirListeSekmesi(TabContext &sekme, const Tanim &tanim);
    ~HazirListeSekmesi() override;

    GridView *grid() const { return m_grid; }
    const ClientDataSet &liste() const { return m_liste; }

    // The tab was shown: the list is read again.
    void Getir();
    void SepeteEkle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void kolonlariDuzenle();

    TabContext &m_sekme;
    const Tanim m_tanim;
    ClientDataSet m_liste;
    std::unique_ptr<DataSource> m_kaynak;
    GridView *m_grid = nullptr;
    std::unique_ptr<TabLoader> m_yukleyici;
    QMenu *m_menu = nullptr;
};

// "Yeni Stoklar": the stocks recently added to the catalogue (`YenilerVer2`).
class YeniStoklar : public HazirListeSekmesi
{
    Q_OBJECT

public:
    explicit YeniStoklar(TabContext &sekme);
};

// "Kampanyalı Stoklar": the stocks in a price campaign, at the customer's campaign prices
// (`KampanyaliVer2`).
class KampanyaliStoklar : public HazirListeSekmesi
{
    Q_OBJECT

public:
    explicit KampanyaliStoklar(TabContext &sekme);
};
