#pragma once

#include "common/servercall.h"

#include <QWidget>

#include <functional>
#include <memory>

class ClientDataSet;
class DataSource;
class GridView;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class SiparisFormu;
class TabContext;

// The basket tab: the grid `cxGridDBTableView1` over the basket, the selection marks, the line
// editor, deleting, the spreadsheet export, the overdue warning and the totals. The order form
// below the grid (`Panel4`) is a SiparisFormu. The basket itself is the shared SepetServisi.
//
// Keys: Space marks or unmarks the focused line, Enter does what a double click does.
class SepetSekmesi : public QWidget
{
    Q_OBJECT

public:
    // Builds the tab inside its page.
    explicit SepetSekmesi(TabContext &sekme);
    ~SepetSekmesi() override;

    GridView *grid() const { return m_grid; }
    SiparisFormu *siparisFormu() const { return m_siparisFormu; }
    QLabel *lbluyarbakiye() const { return m_lbluyarbakiye; }

    // The tab became the current one: the warning, the basket, the delivery and cargo choices.
    void ssepetShow();
    void SepetToplamlariHesapla();

    // Double click on a line and "Satır Değiştir": toggles the mark in the "Seç" column, opens
    // the line editor elsewhere.
    void Deitir1Click();
    // Marks or unmarks the focused line.
    void SecimiDegistir();

    void SatrSil1Click();
    void HepsiniSil1Click();
    void Button4Click();
    void Button5Click();
    void Button2Click();

    void cxGrid2Resize();
    // The layout rule for a screen of the given width.
    void KolonlariDuzenle(int ekranGenisligi);

    // Fetches the overdue warning in the background and shows it in `lbluyarbakiye`.
    void CariBakiyeUyariBak();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void menuKur();
    QWidget *cubukKur();
    void hepsiniIsaretle(int secim);
    bool satiraGit();
    ClientDataSet &sepet() const;

    TabContext &m_sekme;
    ServerCaller m_cagiran;
    GridView *m_grid = nullptr;
    std::unique_ptr<DataSource> DataSource_SEPET;
    SiparisFormu *m_siparisFormu = nullptr;
    QLabel *m_lbluyarbakiye = nullptr;
    QPushButton *m_button4 = nullptr;
    QPushButton *m_button5 = nullptr;
    QMenu *m_popupMenu1 = nullptr;
    QAction *m_deitir1 = nullptr;
    QAction *m_satrSil1 = nullptr;
    QAction *m_hepsiniSil1 = nullptr;
    // Each warning request gets a number; only the latest one may write the label.
    int m_uyariNo = 0;
};
