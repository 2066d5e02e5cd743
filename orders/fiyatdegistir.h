#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;

// "Fiyat Değiştir": a new unit price and discount rate for a balance line, with the net price
// and the price with VAT they make.
class Tfiyatdegistir : public QDialog
{
    Q_OBJECT

public:
    explicit Tfiyatdegistir(QWidget *parent = nullptr);

    // The line's price and first discount rate; the results follow at once.
    void Doldur(double fiyat, double iskonto);

    // The price after the discount rate (in per cent), not rounded; no rate leaves the price.
    static double NetFiyat(double fiyat, double oran);
    // The fixed VAT rate of the price dialog.
    static constexpr double KdvCarpani = 1.2;

    QDoubleSpinBox *fiyat() const { return m__fiyat; }
    QDoubleSpinBox *iskonto() const { return m__iskonto; }
    QLabel *LBLNET() const { return m_LBLNET; }
    QLabel *LABELKDV() const { return m_LABELKDV; }

private:
    void NetFiyatGoster();

    QDoubleSpinBox *m__fiyat = nullptr;
    QDoubleSpinBox *m__iskonto = nullptr;
    QLabel *m_LBLNET = nullptr;
    QLabel *m_LABELKDV = nullptr;
};
