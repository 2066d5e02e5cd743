/*
 * Provides the date-choice dialog and TarihOkunuyor, the check a date field goes through before
 * its date is used. The dialog lays out one or two pickers that start at today; tekTarih hides the
 * second, and Button1Click accepts only after every picker still shown reads as a date.
 */
#include "orders/tarihsec.h"

#include "common/mesaj.h"
#include "platform/widgets/dateedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

DateEdit *tarihKutusu(QWidget *parent, const QString &ad)
{
    auto *kutu = new DateEdit(QDate::currentDate(), parent);
    kutu->setObjectName(ad);
    return kutu;
}

} // namespace

// The check is made on the date the editor holds; an invalid one brings a warning with an OK
// button before the focus goes back to the field.
bool TarihOkunuyor(DateEdit &alan)
{
    if (alan.date().isValid())
        return true;
    MesajGoster(u"Lütfen geçerli bir tarih giriniz !"_s, mtWarning, buttonSet({ mbOK }), mbOK);
    alan.setFocus();
    alan.selectAll();
    return false;
}

Ttarihsec::Ttarihsec(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(u"tarihsec"_s);
    setWindowTitle(u"Tarih Seç"_s);
    auto *izgara = new QGridLayout(this);
    m_DateTimePicker1 = tarihKutusu(this, u"DateTimePicker1"_s);
    m_DateTimePicker2 = tarihKutusu(this, u"DateTimePicker2"_s);
    auto *etiket1 = new QLabel(u"Tarih 1:"_s, this);
    etiket1->setObjectName(u"Label1"_s);
    etiket1->setBuddy(m_DateTimePicker1);
    // The second label reads as the first does, as the dealers know it.
    m_Label2 = new QLabel(u"Tarih 1:"_s, this);
    m_Label2->setObjectName(u"Label2"_s);
    m_Label2->setBuddy(m_DateTimePicker2);
    auto *sec = new QPushButton(u"Seç"_s, this);
    sec->setObjectName(u"Button1"_s);
    sec->setDefault(true);
    connect(sec, &QPushButton::clicked, this, &Ttarihsec::Button1Click);

    izgara->addWidget(etiket1, 0, 0);
    izgara->addWidget(m_DateTimePicker1, 0, 1);
    izgara->addWidget(m_Label2, 1, 0);
    izgara->addWidget(m_DateTimePicker2, 1, 1);
    izgara->addWidget(sec, 2, 1, Qt::AlignRight);
    // A fixed size lets the dialog shrink to its contents when tekTarih hides the second row.
    izgara->setSizeConstraint(QLayout::SetFixedSize);
    m_DateTimePicker1->setFocus();
}

void Ttarihsec::tekTarih()
{
    m_Label2->setVisible(false);
    m_DateTimePicker2->setVisible(false);
}

void Ttarihsec::Button1Click()
{
    if (!TarihOkunuyor(*m_DateTimePicker1))
        return;
    // isHidden is true after tekTarih even before the dialog is shown, unlike isVisible, so a
    // single-date dialog never checks the hidden picker.
    if (!m_DateTimePicker2->isHidden() && !TarihOkunuyor(*m_DateTimePicker2))
        return;
    accept();
}

QDate Ttarihsec::tarih1() const
{
    return m_DateTimePicker1->date();
}

QDate Ttarihsec::tarih2() const
{
    return m_DateTimePicker2->date();
}
