#pragma once

#include "platform/widgets/gridcolumn.h"

#include <QGroupBox>
#include <QString>

#include <initializer_list>
#include <span>

class ClientDataSet;
class GridView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TSiparisDipAyrinti;

// The parts the document windows share: a group of captioned values and the five totals.

// A value label that shows names as they are: an ampersand is a letter, not a shortcut.
QLabel *degerEtiketi(QWidget *parent, const QString &ad, bool kalin = false);

// One row "caption: value" of an information group; the value label gets the object name `ad`
// and is handed back through `deger`.
struct BilgiSatiri
{
    const char16_t *baslik;
    const char16_t *ad;
    QLabel **deger;
};

QGroupBox *bilgiGrubu(QWidget *parent, const QString &baslik,
                      std::initializer_list<BilgiSatiri> satirlar);

// "Tutar": Toplam, İndirim Toplam, Ara Toplam, Vergi and Genel Toplam, top to bottom,
// right-aligned, each wide enough for a nine-digit amount.
class ToplamGrubu : public QGroupBox
{
public:
    explicit ToplamGrubu(QWidget *parent);

    QLabel *aratoplaml = nullptr;
    QLabel *indiriml = nullptr;
    QLabel *nettutarl = nullptr;
    QLabel *vergil = nullptr;
    QLabel *geneltoplaml = nullptr;
};

// The columns of order lines, as an order's detail shows them; the open balances show the same
// lines with a few columns more.
std::span<const GridColumn> siparisSatiriKolonlari();
// The same with what the lines of open balances and of all orders add: the first price, the
// stock on hand, the state picture and the ordered quantities on both sides, the first two and
// the last two hidden.
std::span<const GridColumn> bakiyeSatiriKolonlari();

// A grid of such lines named `ad`: rows and headers 40 px high, the footer counting the lines
// and summing "Miktar" and "Kalan Bakiye".
GridView *bakiyeGridi(QWidget *parent, const QString &ad);

// The lower part of a window on order lines: "Sipariş Bilgileri" (the footer of one order), both
// parties' messages, the totals of the lines, and the buttons "Kapat" and "Excel Kaydet".
class SiparisAlti : public QWidget
{
public:
    explicit SiparisAlti(QWidget *parent);

    // The five totals of `satirlar`, rounded at every step as an order is.
    void toplamlariYaz(const ClientDataSet &satirlar);
    // Lines that could not be read have no totals.
    void toplamlariTemizle();
    // The footer texts of an order; with `saticiNotuyla` the seller's note follows the taker's.
    void dipYaz(const TSiparisDipAyrinti &dip, bool saticiNotuyla);
    // No order's footer: the texts are empty.
    void dipTemizle();

    QLabel *sipdurun = nullptr;
    QLabel *teslimcinsi = nullptr;
    QLabel *kargocinsi = nullptr;
    QLabel *kargo = nullptr;
    QLabel *veren = nullptr;
    QPlainTextEdit *sizin = nullptr;
    QPlainTextEdit *bizim = nullptr;
    ToplamGrubu *toplamlar = nullptr;
    QPushButton *Button1 = nullptr; // "Kapat"
    QPushButton *Button2 = nullptr; // "Excel Kaydet"
};
