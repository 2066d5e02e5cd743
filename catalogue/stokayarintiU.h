#pragma once

#include <QDialog>

#include <array>

class ParaKutusu;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TAsyncResim;

// Tstokayarinti: the "Sepete Ekle" window through which a basket line is created or changed. It
// shows the stock's header data and picture, takes the quantity and, for staff sessions, the unit
// price and four discount rates, and recomputes the amounts after every change. It calls no
// server method: the opener reads the values back and does the basket operation.
//
// How an opener uses it:
//
//   Tstokayarinti f(this, stokno);            // the stock number builds the picture address
//   f.Setkoliadet(1);                          // the quantity's step, value and minimum
//   f.Setkdvoran(kdv);                         // VAT rate in percent, e.g. 20
//   f.barkod()->setText(...);                  // also adi, finishkod, marka, model
//   f.birimfiyat()->setValue(fiyat);           // unit price without VAT, before discounts
//   f.edindirim1()->setValue(ind1);            // ... edindirim4: rates in percent
//   f.indirimoran()->setText(...);             // captions the mode asks for; Label2 likewise
//   f.adet()->setValue(miktar);                // basket-line mode only
//   f.KullaniciTipiniUygula(musteriTipi, true); // 1 and 2 may edit price and rates (false:
//                                              // campaign list, the rate panel stays hidden)
//   if (f.ShowModal() == mrOk) {               // mrOk (1) or mrCancel (2), common/mesaj.h
//       int miktar = f.adet()->text().toInt();
//       double fiyat = f.birimfiyat()->value();
//       double ind1 = f.edindirim1()->value(); // ... edindirim4
//   }
//
// Values written into indtutar, kdvdahiltutar and geneltutar are replaced when the window shows:
// they are the amounts of the basket line the server will store (docs/money.md).

class Tstokayarinti : public QDialog
{
    Q_OBJECT

public:
    Tstokayarinti(QWidget *AOwner, int _stokno);
    ~Tstokayarinti() override;

    int stokno() const { return m_stokno; }
    int koliadet() const { return Fkoliadet; }
    void Setkoliadet(int value);
    double kdvoran() const { return m_kdvoran; }
    void Setkdvoran(double value) { m_kdvoran = value; }

    // Users of kind 1 and 2 (staff) may change the unit price and the rates; for the others
    // everything but the quantity stays read-only.
    static bool FiyatDegistirebilir(int musteriTipi)
    {
        return musteriTipi == 1 || musteriTipi == 2;
    }
    void KullaniciTipiniUygula(int musteriTipi, bool indirimPaneliGoster);

    // Shows the window modally; mrOk when accepted, mrCancel otherwise.
    int ShowModal();

    QLabel *barkod() const { return m_barkod; }
    QLabel *adi() const { return m_adi; }
    QLabel *finishkod() const { return m_finishkod; }
    QLabel *marka() const { return m_marka; }
    QLabel *model() const { return m_model; }
    QLabel *Image1() const { return m_Image1; }
    TAsyncResim *AsyncResim1() const { return m_AsyncResim1; }
    QSpinBox *adet() const { return m_adet; }
    ParaKutusu *birimfiyat() const { return m_birimfiyat; }
    ParaKutusu *indtutar() const { return m_indtutar; }
    ParaKutusu *kdvdahiltutar() const { return m_kdvdahiltutar; }
    ParaKutusu *geneltutar() const { return m_geneltutar; }
    ParaKutusu *edindirim1() const { return m_edindirim[0]; }
    ParaKutusu *edindirim2() const { return m_edindirim[1]; }
    ParaKutusu *edindirim3() const { return m_edindirim[2]; }
    ParaKutusu *edindirim4() const { return m_edindirim[3]; }
    QLabel *Label1() const { return m_Label1; }
    QLabel *Label2() const { return m_Label2; }
    QLabel *indirimoran() const { return m_indirimoran; }
    QLabel *Label3() const { return m_Label3; }
    QLabel *sLabel6() const { return m_sLabel6; }
    QWidget *GridPanel2() const { return m_GridPanel2; }
    QPushButton *ParcaliTus1() const { return m_ParcaliTus1; }
    QPushButton *ParcaliTus2() const { return m_ParcaliTus2; }

    static constexpr int clientWidth = 760;
    static constexpr int clientHeight = 600;
    static constexpr int altPanelYuksekligi = 207;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arayuzuKur();
    void FormShow();
    void FormActivate();
    std::array<double, 4> oranlar() const;
    void IndirimSatiriniAyarla();
    void OranlarDegisti();
    void TutarlariHesapla();
    void KdvyiCikar();
    void adetExit();
    void ParcaliTus1Click();

    int m_stokno = 0;
    int Fkoliadet = 1;
    double m_kdvoran = 0;
    bool m_gosterildi = false;

    QLabel *m_barkod = nullptr;
    QLabel *m_adi = nullptr;
    QLabel *m_finishkod = nullptr;
    QLabel *m_marka = nullptr;
    QLabel *m_model = nullptr;
    QLabel *m_Image1 = nullptr;
    TAsyncResim *m_AsyncResim1 = nullptr;
    QSpinBox *m_adet = nullptr;
    ParaKutusu *m_birimfiyat = nullptr;
    ParaKutusu *m_indtutar = nullptr;
    ParaKutusu *m_kdvdahiltutar = nullptr;
    ParaKutusu *m_geneltutar = nullptr;
    std::array<ParaKutusu *, 4> m_edindirim {};
    QLabel *m_Label1 = nullptr;
    QLabel *m_Label2 = nullptr;
    QLabel *m_indirimoran = nullptr;
    QLabel *m_Label3 = nullptr;
    QLabel *m_sLabel6 = nullptr;
    QWidget *m_GridPanel2 = nullptr;
    QPushButton *m_ParcaliTus1 = nullptr;
    QPushButton *m_ParcaliTus2 = nullptr;
};
