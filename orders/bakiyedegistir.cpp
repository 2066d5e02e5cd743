/*
 * Asks for a new quantity for one balance line: two label groups describe the line and a spin box
 * takes a value from 1 to 1000. Doldur writes the line into the labels, and once the dialog is
 * accepted the caller reads adet(). Enter in the spin box goes through eventFilter. The Değiştir
 * and Vazgeç buttons accept or reject through the button box.
 */
#include "orders/bakiyedegistir.h"

#include "orders/evrakparcalari.h"
#include "platform/core/numberformat.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tbakiyedegistir::Tbakiyedegistir(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(u"bakiyedegistir"_s);
    setWindowTitle(u"Bakiye Değiştir"_s);
    auto *dikey = new QVBoxLayout(this);
    // bilgiGrubu is handed each label member's address. Doldur writes through those members, so it
    // must only run after the constructor.
    dikey->addWidget(bilgiGrubu(this, QString(),
                                { { u"Barkod:", u"barkod", &m_barkod },
                                  { u"Açıklama:", u"adi", &m_adi },
                                  { u"Finish Kod:", u"finishkod", &m_finishkod },
                                  { u"Marka:", u"marka", &m_marka },
                                  { u"Model:", u"model", &m_model } }));
    dikey->addWidget(bilgiGrubu(this, QString(),
                                { { u"Alınan sipariş:", u"alinansiparis", &m_alinansiparis },
                                  { u"Teslim Edilen:", u"teslimedilen", &m_teslimedilen },
                                  { u"Elimizde:", u"elimizde", &m_elimizde },
                                  { u"Eski bakiye:", u"eskibakiye", &m_eskibakiye } }));

    auto *form = new QFormLayout;
    m_adet = new QSpinBox(this);
    m_adet->setObjectName(u"adet"_s);
    // With 1 as both the floor and the starting value, value() is never 0.
    m_adet->setRange(1, 1000);
    m_adet->setValue(1);
    m_adet->installEventFilter(this);
    form->addRow(u"Yeni bakiye:"_s, m_adet);
    dikey->addLayout(form);

    auto *tuslar = new QDialogButtonBox(this);
    QPushButton *degistir = tuslar->addButton(u"Değiştir"_s, QDialogButtonBox::AcceptRole);
    degistir->setObjectName(u"Button1"_s);
    QPushButton *vazgec = tuslar->addButton(u"Vazgeç"_s, QDialogButtonBox::RejectRole);
    vazgec->setObjectName(u"Button2"_s);
    connect(tuslar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tuslar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    dikey->addWidget(tuslar);

    // Focus plus a full selection let the user type over the 1 straight away.
    m_adet->setFocus();
    m_adet->selectAll();
}

void Tbakiyedegistir::Doldur(const BakiyeSatiri &satir, bool elimizdeGoster)
{
    m_barkod->setText(satir.barkod);
    m_adi->setText(satir.aciklama);
    m_finishkod->setText(satir.finishkod);
    m_marka->setText(satir.marka);
    m_model->setText(satir.model);
    m_alinansiparis->setText(formatFloatGeneral(satir.miktar));
    m_teslimedilen->setText(formatFloatGeneral(satir.teslimEdilen));
    m_eskibakiye->setText(formatFloatGeneral(satir.kalan));
    m_elimizde->setText(formatFloatGeneral(satir.eldeki));
    // The value is written even when the label is hidden, so the label never keeps an earlier
    // line's number.
    m_elimizde->setVisible(elimizdeGoster);
}

bool Tbakiyedegistir::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the quantity is the dialog's: it accepts a whole number from 1 up and nothing
    // else (a typed 0 stays in the box).
    if (watched == m_adet && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            // hasAcceptableInput is false for text that does not parse into 1–1000, such as an
            // empty box or 0. interpretText then commits the typed digits, so value() read after
            // accept matches what the box shows.
            if (m_adet->hasAcceptableInput() && m_adet->value() > 0) {
                m_adet->interpretText();
                accept();
            }
            // The key is eaten either way, so a refused Enter reaches neither the spin box nor the
            // dialog's default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
