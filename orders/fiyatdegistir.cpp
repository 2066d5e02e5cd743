/*
 * Asks for a new unit price and discount rate and shows, as they are typed, the net price and that
 * price with the fixed VAT factor. Both spin boxes feed NetFiyatGoster, which computes through the
 * static NetFiyat and writes the two value labels; Doldur loads a line's values and refreshes the
 * labels.
 */
#include "orders/fiyatdegistir.h"

#include "common/parabicimi.h"
#include "orders/evrakparcalari.h"
#include "platform/core/numberformat.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// An amount box with two decimals between 0 and enCok, no arrow buttons and the text on the right;
// a value set outside the range is clamped by QDoubleSpinBox.
QDoubleSpinBox *tutarKutusu(QWidget *parent, const QString &ad, double enCok)
{
    auto *kutu = new QDoubleSpinBox(parent);
    kutu->setObjectName(ad);
    kutu->setDecimals(2);
    kutu->setRange(0, enCok);
    kutu->setGroupSeparatorShown(true);
    kutu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    kutu->setAlignment(Qt::AlignRight);
    return kutu;
}

} // namespace

Tfiyatdegistir::Tfiyatdegistir(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(u"fiyatdegistir"_s);
    setWindowTitle(u"Fiyat Değiştir"_s);
    setSizeGripEnabled(true);

    auto *form = new QFormLayout;
    m__fiyat = tutarKutusu(this, u"_fiyat"_s, 999'999'999.99);
    m__fiyat->setSuffix(u" TL"_s);
    form->addRow(u"Fiyat:"_s, m__fiyat);
    // The rate is capped at 100, so with a price of at least 0 the net price never goes below
    // zero.
    m__iskonto = tutarKutusu(this, u"_iskonto"_s, 100);
    form->addRow(u"İndirim Oranı %:"_s, m__iskonto);
    m_LBLNET = degerEtiketi(this, u"LBLNET"_s, true);
    form->addRow(u"Net Fiyat:"_s, m_LBLNET);
    m_LABELKDV = degerEtiketi(this, u"LABELKDV"_s, true);
    form->addRow(u"KDV Dahil Fiyat:"_s, m_LABELKDV);
    for (QLabel *l : { m_LBLNET, m_LABELKDV })
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *tuslar = new QDialogButtonBox(this);
    QPushButton *degistir = tuslar->addButton(u"Değiştir"_s, QDialogButtonBox::AcceptRole);
    degistir->setObjectName(u"Button1"_s);
    degistir->setDefault(true);
    QPushButton *vazgec = tuslar->addButton(u"Vazgeç"_s, QDialogButtonBox::RejectRole);
    vazgec->setObjectName(u"Button2"_s);
    connect(tuslar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tuslar, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *dikey = new QVBoxLayout(this);
    dikey->addLayout(form);
    dikey->addStretch(1);
    dikey->addWidget(tuslar);

    for (QDoubleSpinBox *kutu : { m__fiyat, m__iskonto })
        connect(kutu, &QDoubleSpinBox::valueChanged, this, &Tfiyatdegistir::NetFiyatGoster);
    // Fills the labels before any value has changed, so they show the zero price at once.
    NetFiyatGoster();
    m__fiyat->setFocus();
}

void Tfiyatdegistir::Doldur(double fiyat, double iskonto)
{
    m__fiyat->setValue(fiyat);
    m__iskonto->setValue(iskonto);
    // Called even though setValue emits valueChanged, because no signal comes when the new value
    // equals the old one.
    NetFiyatGoster();
    m__fiyat->selectAll();
}

double Tfiyatdegistir::NetFiyat(double fiyat, double oran)
{
    // Example: price 250 at 10 % gives 250 − 10 × 250 / 100 = 225; a rate of 0 or below returns
    // the price as it is.
    return oran > 0 ? fiyat - oran * fiyat / 100 : fiyat;
}

void Tfiyatdegistir::NetFiyatGoster()
{
    const double net = NetFiyat(m__fiyat->value(), m__iskonto->value());
    m_LBLNET->setText(formatFloat(net, GenelToplamBicimi));
    // With the net of 225 above, the VAT label shows 225 × 1.2 = 270, both in the grand-total
    // format.
    m_LABELKDV->setText(formatFloat(net * KdvCarpani, GenelToplamBicimi));
}
