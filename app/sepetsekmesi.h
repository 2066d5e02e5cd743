#pragma once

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
class TForm1;

// The five totals of the selected basket lines.
struct SepetToplamlari
{
    double araToplam = 0; // gross
    double indirim = 0;
    double netTutar = 0; // before VAT
    double vergi = 0;
    double genelToplam = 0;
};

// Sums TUTAR and INDIRIMTUTAR of the lines whose SEC is 1, rounding to two decimals after every
// addition; the VAT is a flat 20 % of the net, whatever the lines' own rates. The cursor stays.
SepetToplamlari SepetToplamlariniHesapla(const ClientDataSet &sepet);

// The basket tab: the grid `cxGridDBTableView1` over the dataset `sepet`, the selection marks,
// the line editor, deleting, the spreadsheet export, the overdue warning and the totals. The
// order form below the grid (`Panel4`) is a SiparisFormu; the basket tells it what the totals
// are and reloads itself after an order.
class SepetSekmesi : public QWidget
{
    Q_OBJECT

public:
    // Asks where to save the spreadsheet; an empty text when the user cancelled.
    using KayitYeriSorucu = std::function<QString(QWidget *sahip)>;

    // Builds the tab inside the frame's page `ssepet`.
    explicit SepetSekmesi(TForm1 &form);
    ~SepetSekmesi() override;

    GridView *grid() const { return m_grid; }
    SiparisFormu *siparisFormu() const { return m_siparisFormu; }
    QLabel *lbluyarbakiye() const { return m_lbluyarbakiye; }
    void setKayitYeriSorucu(KayitYeriSorucu sorucu);

    // The tab became the current one.
    void ssepetShow();
    // Reloads the basket from the server; false when it could not (the grid keeps what it had).
    bool SepetiYenile();
    void SepetToplamlariHesapla();

    // Double click on a line and "Satır Değiştir": toggles the mark in the "Seç" column, opens
    // the line editor elsewhere.
    void Deitir1Click();
    void SepetSatiriDuzenle(int sirano);
    // Sends a changed quantity and price of a line (the cursor is on it); true when the call
    // reached the server.
    bool SatirDegisikligiGonder(int sirano, double miktar, double fiyat);
    // Sends one selection mark; true when the server took it.
    bool SecimiGonder(int sirano, int secim);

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

    TForm1 &m_form;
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
    KayitYeriSorucu m_kayitYeriSorucu;
    // Each warning request gets a number; only the latest one may write the label.
    int m_uyariNo = 0;
};
