/*
 * Builds the order confirmation dialog: a bold monospace summary label, a red warning label, a
 * centred question and two fixed-size buttons, stacked in one vertical layout. The opener writes
 * the summary and warning through the label accessors before calling ShowModal. On each show,
 * showEvent hides an empty warning, resizes the dialog to its text and centres it on the opener's
 * window. ShowModal turns acceptance into mrOk and any other ending into mrCancel.
 */
#include "app/onaysip.h"

#include "common/mesaj.h"
#include "platform/widgets/application.h"
#include "platform/widgets/dialogseam.h"
#include "ui/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Several monospace families plus the fixed-pitch hint keep every character the same width
// whichever family the system has.
QFont ozetYazisi()
{
    QFont f;
    f.setFamilies({ u"Courier New"_s, u"Liberation Mono"_s, u"DejaVu Sans Mono"_s });
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

} // namespace

TONAYSIP::TONAYSIP(QWidget *AOwner)
    : QDialog(AOwner, Qt::Tool)
{
    setObjectName(u"ONAYSIP"_s);
    setWindowTitle(u"Sipariş Onay"_s);
    setMinimumWidth(480);

    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 12);
    // SetMinimumSize keeps the dialog at least as large as its contents need, so adjustSize in
    // showEvent grows it to fit a long summary.
    dikey->setSizeConstraint(QLayout::SetMinimumSize);
    dikey->setSpacing(0);

    // Margins come from layouts: a style sheet would override a label's own.
    const auto kenarli = [dikey](QWidget *w, int sol, int ust, int sag, int alt, int esneme) {
        auto *kutu = new QVBoxLayout;
        kutu->setContentsMargins(sol, ust, sag, alt);
        kutu->addWidget(w);
        dikey->addLayout(kutu, esneme);
    };

    m_label2 = new QLabel(this);
    m_label2->setObjectName(u"Label2"_s);
    m_label2->setFont(ozetYazisi());
    m_label2->setTextFormat(Qt::PlainText);
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the summary gets a stretch of 1, so any extra height goes to it rather than to the
    // warning, question or buttons.
    kenarli(m_label2, 30, 10, 30, 30, 1);

    // The warning keeps its red whatever the visual style does to labels.
    m_label3 = new QLabel(this);
    m_label3->setObjectName(u"Label3"_s);
    m_label3->setFont(ozetYazisi());
    m_label3->setTextFormat(Qt::PlainText);
    m_label3->setWordWrap(true);
    QPalette kirmizi = m_label3->palette();
    kirmizi.setColor(QPalette::WindowText, Qt::red);
    m_label3->setPalette(kirmizi);
    kenarli(m_label3, 30, 0, 30, 10, 0);

    m_label1 = new QLabel(u"Yukarıda bilgileri verilen siparişi onaylıyor musunuz ?"_s, this);
    m_label1->setObjectName(u"Label1"_s);
    QFont soru = programFont();
    soru.setPixelSize(20);
    m_label1->setFont(soru);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    // A fixed height gives the question the same room whatever its text wraps to.
    m_label1->setFixedHeight(59);
    kenarli(m_label1, 20, 0, 20, 0, 0);

    auto *tuslar = new QHBoxLayout;
    tuslar->setContentsMargins(30, 4, 30, 0);
    tuslar->setSpacing(24);
    const auto tus = [this](const QString &ad, const QString &metin) {
        auto *t = new QPushButton(metin, this);
        t->setObjectName(ad);
        t->setFixedSize(128, 35);
        return t;
    };
    m_button1 = tus(u"Button1"_s, u"Evet"_s);
    m_button2 = tus(u"Button2"_s, u"Hayır"_s);
    // The stretches on both sides centre the two fixed-size buttons.
    tuslar->addStretch(1);
    tuslar->addWidget(m_button1);
    tuslar->addWidget(m_button2);
    tuslar->addStretch(1);
    dikey->addLayout(tuslar);

    connect(m_button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_button2, &QPushButton::clicked, this, &QDialog::reject);
}

TONAYSIP::~TONAYSIP() = default;

int TONAYSIP::ShowModal()
{
    // Any result other than Accepted, closing the window included, becomes mrCancel.
    return DialogSeam::runModal(*this) == QDialog::Accepted ? mrOk : mrCancel;
}

void TONAYSIP::showEvent(QShowEvent *event)
{
    // Sized to what it says, centred on the window that opened it.
    m_label3->setVisible(!m_label3->text().isEmpty());
    // The size is settled before the frame is measured, so the centring below uses the final size.
    adjustSize();
    if (QWidget *sahip = parentWidget()) {
        QRect cerceve = frameGeometry();
        // The centre is taken from the opener's top-level window, not from the child widget that
        // owns the dialog.
        cerceve.moveCenter(sahip->window()->frameGeometry().center());
        move(cerceve.topLeft());
    }
    QDialog::showEvent(event);
}
