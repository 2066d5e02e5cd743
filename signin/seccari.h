#pragma once

#include "common/servercall.h"
#include "platform/core/clientdataset.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class DataSource;
class DbxReader;
class GridView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class ServerAccess;
class TSonucBilgisi;

// "Cari Seçimi": a sales representative picks the dealer it works for. The window lists
// customers (by a search, all of them, or by the state of their baskets and orders), shows the
// focused one's details, and on "Seç" writes the chosen customer into the session record.
// "Vazgeç" closes it without a choice: the login then ends the program, a switch of customer keeps
// the one in use. The list's menu downloads the customer reports as PDF and opens a customer's
// open balances.
//
// Every server call runs in the background with the window held still and its animation shown;
// a list that cannot be read leaves the shown one as it was.
class Tseccari : public QDialog
{
    Q_OBJECT

public:
    // `bilgim` is the live session record the choice is written into; `sunucu` reaches the
    // server with copies of it.
    Tseccari(const ServerAccess &sunucu, TSonucBilgisi &bilgim, QWidget *parent = nullptr);
    ~Tseccari() override;

    // The counts of the buttons, read in the background once before the window is shown. When
    // the server cannot be reached, the two say so in one message.
    void SepetSayisiYaz();
    void TusSonuclari();
    // The customers whose name, code or city hold the search text (all for an empty text).
    void CariListele();
    // The customers of one list: 1 with basket lines, 2 to 7 with orders in that state.
    void DurumListele(int kod);
    // "Seç" and a double click: the focused customer becomes the session's.
    void CariSec();

    // The list's menu: "Cari Özeti Göster", "Bakiyelerini Göster", "Cari Alış Satış Tablosu
    // (Satıcılı)" and "Cari Toplu Alacak Vadeleri".
    void C1Click();
    void B1Click();
    void CariAlSatTablosuSatcl1Click();
    void CariTopluAlacakVadeleri1Click();
    // Downloads report `raporno` to RaporYolu() and opens it in the PDF viewer. A report that does
    // not arrive whole is not saved: an older file of that name stays as it was, and is not
    // opened.
    void RaporIndir(int raporno, int carino, QDate tarih1, QDate tarih2, const QString &saticiadi);
    // The documents folder's "rapor<carino + raporno>.pdf".
    static QString RaporYolu(int raporno, int carino);

    bool calisiyor() const { return m_cagiran.busy(); }
    GridView *grid() const { return m_grid; }
    QLineEdit *NEdit1() const { return m_NEdit1; }
    QToolButton *dugme(int kod) const; // 0: all customers, 1 to 7: the lists
    QGroupBox *bilgiler() const { return m_bilgiler; }
    QLabel *deger(const QString &ad) const;
    QMenu *PopupMenu1() const { return m_popup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *dugmelerKur();
    QWidget *bilgilerKur();
    void menuKur();
    // The focused customer's number; 0 without a focused row.
    int odaktakiCari() const;
    // Asks the date of a report, or its period; false when the user closed the window.
    bool tarihSor(bool tek, QDate &tarih1, QDate &tarih2);
    void listeyiOku(std::function<DbxReader *(CallScope &c)> oku);
    // Reading a list holds the list and the search besides the buttons.
    CallLock listeKilidi() const;
    void sayilarOkunamadi(const CallOutcome &sonuc);
    void odakDegisti(int satir);

    const ServerAccess &m_sunucu;
    // Its calls hold the buttons, so that the search can be typed while the counts are read.
    ServerCaller m_cagiran;
    TSonucBilgisi &m_bilgim;
    ClientDataSet CARILER;
    std::unique_ptr<DataSource> DataSource1;
    GridView *m_grid = nullptr;
    QLineEdit *m_NEdit1 = nullptr;
    std::vector<QToolButton *> m_dugmeler;
    QGroupBox *m_bilgiler = nullptr;
    QWidget *m_animasyon = nullptr;
    QMenu *m_popup = nullptr;
    bool m_sayilarHatasiGosterildi = false;
};
