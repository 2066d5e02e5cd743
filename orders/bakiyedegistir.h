#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QSpinBox;

// The focused line of the balances, as the change windows and the server calls read it.
struct BakiyeSatiri
{
    int stokno = 0; // STOK_STOKNO
    int sirano = 0; // SIRANO, the balance line
    int stokharNo = 0; // STOKHAR_NO, the order line
    double miktar = 0;
    double kalan = 0;
    double teslimEdilen = 0;
    double eldeki = 0;
    double birimFiyat = 0;
    double indirimOrani1 = 0;
    QString barkod;
    QString aciklama;
    QString finishkod;
    QString marka;
    QString model;
};

// "Bakiye Değiştir": a balance line with what was ordered, delivered and is left, and the new
// balance to ask for (1 to 1000).
class Tbakiyedegistir : public QDialog
{
    Q_OBJECT

public:
    explicit Tbakiyedegistir(QWidget *parent = nullptr);

    // Shows the line; the stock on hand only where `elimizdeGoster`.
    void Doldur(const BakiyeSatiri &satir, bool elimizdeGoster);

    QSpinBox *adet() const { return m_adet; }
    QLabel *elimizde() const { return m_elimizde; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_barkod = nullptr;
    QLabel *m_adi = nullptr;
    QLabel *m_finishkod = nullptr;
    QLabel *m_marka = nullptr;
    QLabel *m_model = nullptr;
    QLabel *m_alinansiparis = nullptr;
    QLabel *m_teslimedilen = nullptr;
    QLabel *m_elimizde = nullptr;
    QLabel *m_eskibakiye = nullptr;
    QSpinBox *m_adet = nullptr;
};
