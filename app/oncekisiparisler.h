#pragma once

#include "orders/tumsiparisler.h"
#include "platform/core/clientdataset.h"

#include <QWidget>

#include <memory>

class DataSource;
class GridView;
class QAction;
class QMenu;
class TabContext;
class TabLoader;

// "Önceki Siparişler": the account's orders, read again every time the tab is shown, and the
// order detail of the focused one. Its pop-up menu opens the detail, the backorder balances and
// all orders, and exports the list.
class OncekiSiparisler : public QWidget
{
    Q_OBJECT

public:
    explicit OncekiSiparisler(TabContext &sekme);
    ~OncekiSiparisler() override;

    GridView *grid() const { return m_grid; }
    const ClientDataSet &oncekiler() const { return ONCEKILER; }

    // The tab was shown: the list is read again in the background.
    void soncekiShow();
    // "Siparişi İncele", a double click or Enter: the focused order's detail.
    void S1Click();
    // "Sipariş Bakiyeleriniz": the account's open balances in a window of their own.
    void SipariBakiyeleriniz1Click();
    // "Tüm Siparişler": every order line of the account, of every stock.
    void T1Click();

private:
    void menuKur();

    TabContext &m_sekme;
    ClientDataSet ONCEKILER;
    std::unique_ptr<DataSource> DataSource_ONCEKI;
    GridView *m_grid = nullptr;
    ServerCaller m_cagiran;
    std::unique_ptr<TabLoader> m_yukleyici;
    QMenu *m_poponceki = nullptr;
    QAction *m_S1 = nullptr;
    QAction *m_bakiyeler = nullptr;
    QAction *m_T1 = nullptr;
};
