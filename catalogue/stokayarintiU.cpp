/*
 * A modal window for one basket line: it shows the stock's header labels and picture, takes a
 * quantity and, where the opener permits, a unit price and four discount rates. arayuzuKur builds
 * every widget and wires quantity changes and user edits in the price and rate fields to
 * TutarlariHesapla. The first show runs FormShow once, which recomputes the amounts and starts the
 * picture download, and each activation puts focus back on the quantity. The quantity is rounded
 * up to whole packages on focus loss, on Enter and on the add button.
 */
#include "catalogue/stokayarintiU.h"

#include "catalogue/asyncresimu.h"
#include "catalogue/parakutusu.h"
#include "common/ayarlar.h"
#include "common/mesaj.h"
#include "platform/core/money.h"
#include "platform/widgets/application.h"
#include "platform/widgets/dialogseam.h"
#include "ui/artwork.h"
#include "ui/windowparts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString baslik = u"Sepete Ekle"_s;
// The page on the web base address that serves a stock's picture; FormShow appends the stock
// number after it.
const QString resimSayfasi = u"resimgoster.ashx?id="_s;
// Removing VAT from a price always takes the standard rate off, whatever the stock's rate.
constexpr double standartKdvCarpani = 1.2;

// One header row: the object name of its value label and its caption. arayuzuKur stores each row's
// label through degerler at the same index, so the two lists must keep the same length and order.
struct BaslikSatiri
{
    const char16_t *ad;
    const char16_t *etiket;
};
constexpr BaslikSatiri baslikSatirlari[] = {
    { u"barkod", u"Barkod:" }, { u"adi", u"Açıklama:" }, { u"finishkod", u"Finish Kod:" },
    { u"marka", u"Marka:" },   { u"model", u"Model:" },
};
// Captions of the four rate rows, taken by the loop index that also picks the m_edindirim slot.
constexpr const char16_t *indirimEtiketleri[] = { u"İsk", u"İsk2", u"İsk3", u"İsk4" };

QLabel *etiket(QWidget *parent, const QString &name, const QString &text, int pointSize)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPointSize(pointSize);
    label->setFont(f);
    return label;
}

} // namespace

Tstokayarinti::Tstokayarinti(QWidget *AOwner, int _stokno)
    : QDialog(AOwner)
    , m_stokno(_stokno)
{
    setObjectName(u"stokayarinti"_s);
    setWindowTitle(baslik);
    setFixedSize(clientWidth, clientHeight);
    arayuzuKur();
}

Tstokayarinti::~Tstokayarinti() = default;

void Tstokayarinti::arayuzuKur()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *ust = new QWidget(this);
    ust->setObjectName(u"ustPanel"_s);
    auto *ustLayout = new QGridLayout(ust);
    ustLayout->setContentsMargins(16, 12, 16, 8);
    ustLayout->setHorizontalSpacing(12);
    ustLayout->setVerticalSpacing(4);
    // Addresses of the members that receive each row's value label, indexed by row: five entries
    // for the five header rows.
    QLabel **degerler[] = { &m_barkod, &m_adi, &m_finishkod, &m_marka, &m_model };
    int satir = 0;
    for (const BaslikSatiri &s : baslikSatirlari) {
        const QString ad = QString::fromUtf16(s.ad);
        ustLayout->addWidget(etiket(ust, ad + u"Etiket"_s, QString::fromUtf16(s.etiket), 11), satir,
                             0);
        QLabel *deger = etiket(ust, ad, QString(), 11);
        QFont f = deger->font();
        f.setBold(true);
        deger->setFont(f);
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ustLayout->addWidget(deger, satir, 1);
        *degerler[satir] = deger;
        ++satir;
    }
    ustLayout->setColumnStretch(1, 1);
    layout->addWidget(ust);

    // The downloaded picture lies over the logo; while it has none, the logo shows through.
    auto *resimAlani = new QWidget(this);
    resimAlani->setObjectName(u"resimAlani"_s);
    auto *resimLayout = new QGridLayout(resimAlani);
    resimLayout->setContentsMargins(16, 4, 16, 8);
    m_Image1 = new QLabel(resimAlani);
    m_Image1->setObjectName(u"Image1"_s);
    m_Image1->setAlignment(Qt::AlignCenter);
    m_Image1->setPixmap(Artwork::logo(QSize(210, 100)));
    resimLayout->addWidget(m_Image1, 0, 0);
    m_AsyncResim1 = new TAsyncResim(resimAlani);
    m_AsyncResim1->setObjectName(u"AsyncResim1"_s);
    resimLayout->addWidget(m_AsyncResim1, 0, 0);
    connect(m_AsyncResim1, &TAsyncResim::ResimDegisti, this, [this] { m_Image1->hide(); });
    layout->addWidget(resimAlani, 1);

    QFrame *alt = addBottomPanel(this, layout, u"altPanel"_s);
    alt->setFixedHeight(altPanelYuksekligi);
    auto *altLayout = new QHBoxLayout(alt);
    altLayout->setContentsMargins(16, 10, 16, 10);
    altLayout->setSpacing(16);

    auto *tutarlar = new QGridLayout;
    tutarlar->setHorizontalSpacing(10);
    tutarlar->setVerticalSpacing(4);
    const auto paraKutusu = [alt](const QString &name) {
        auto *kutu = new ParaKutusu(alt);
        kutu->setObjectName(name);
        kutu->setFixedWidth(150);
        return kutu;
    };
    m_Label1 = etiket(alt, u"Label1"_s, u"Adet:"_s, 15);
    m_adet = new QSpinBox(alt);
    m_adet->setObjectName(u"adet"_s);
    m_adet->setRange(1, 10000);
    m_adet->setSingleStep(1);
    m_adet->setValue(1);
    m_adet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_adet->setFixedWidth(150);
    QFont adetFont = m_adet->font();
    adetFont.setPointSize(15);
    m_adet->setFont(adetFont);
    m_Label2 = etiket(alt, u"Label2"_s, u"Fiyat:"_s, 15);
    m_birimfiyat = paraKutusu(u"birimfiyat"_s);
    m_indirimoran = etiket(alt, u"indirimoran"_s, u"İndirim:"_s, 15);
    m_indtutar = paraKutusu(u"indtutar"_s);
    m_Label3 = etiket(alt, u"Label3"_s, u"KDV Dahil:"_s, 15);
    m_kdvdahiltutar = paraKutusu(u"kdvdahiltutar"_s);
    m_sLabel6 = etiket(alt, u"sLabel6"_s, u"Tutar:"_s, 15);
    m_geneltutar = paraKutusu(u"geneltutar"_s);
    const std::pair<QLabel *, QWidget *> satirlar[] = {
        { m_Label1, m_adet },          { m_Label2, m_birimfiyat },  { m_indirimoran, m_indtutar },
        { m_Label3, m_kdvdahiltutar }, { m_sLabel6, m_geneltutar },
    };
    satir = 0;
    for (const auto &[label, field] : satirlar) {
        tutarlar->addWidget(label, satir, 0);
        tutarlar->addWidget(field, satir, 1);
        ++satir;
    }
    altLayout->addLayout(tutarlar);

    m_GridPanel2 = new QWidget(alt);
    m_GridPanel2->setObjectName(u"GridPanel2"_s);
    auto *indirimLayout = new QGridLayout(m_GridPanel2);
    indirimLayout->setContentsMargins(0, 0, 0, 0);
    indirimLayout->setVerticalSpacing(4);
    for (int i = 0; i < 4; ++i) {
        const QString ad = u"edindirim"_s + QString::number(i + 1);
        indirimLayout->addWidget(
            etiket(m_GridPanel2, u"Label"_s + ad, QString::fromUtf16(indirimEtiketleri[i]), 15), i,
            0);
        auto *kutu = new ParaKutusu(m_GridPanel2);
        kutu->setObjectName(ad);
        kutu->setFixedWidth(90);
        // The validator refuses a typed rate above 100: "15" is accepted, and the keystroke that
        // would make it "150" is refused. setValue from the opener is not bounded.
        kutu->setMaximum(100);
        indirimLayout->addWidget(kutu, i, 1);
        m_edindirim[size_t(i)] = kutu;
    }
    // Stays hidden until KullaniciTipiniUygula shows it for a user who may change prices and whose
    // opener asked for the panel.
    m_GridPanel2->hide();
    altLayout->addWidget(m_GridPanel2, 0, Qt::AlignTop);
    altLayout->addStretch(1);

    auto *tuslar = new QVBoxLayout;
    tuslar->setSpacing(10);
    const auto tus = [alt](const QString &name, const QString &text) {
        auto *button = new QPushButton(text, alt);
        button->setObjectName(name);
        QFont f = button->font();
        f.setBold(true);
        f.setPointSize(13);
        button->setFont(f);
        button->setMinimumSize(170, 60);
        // Enter belongs to the fields: only the quantity field accepts the window with it.
        button->setAutoDefault(false);
        return button;
    };
    m_ParcaliTus1 = tus(u"ParcaliTus1"_s, u"Sipariş ekle"_s);
    m_ParcaliTus2 = tus(u"ParcaliTus2"_s, u"Vazgeç"_s);
    tuslar->addWidget(m_ParcaliTus1);
    tuslar->addStretch(1);
    tuslar->addWidget(m_ParcaliTus2);
    altLayout->addLayout(tuslar);

    connect(m_adet, &QSpinBox::valueChanged, this, &Tstokayarinti::TutarlariHesapla);
    connect(m_ParcaliTus1, &QPushButton::clicked, this, &Tstokayarinti::ParcaliTus1Click);
    connect(m_ParcaliTus2, &QPushButton::clicked, this, &QDialog::reject);
    // The quantity's events go through eventFilter for package rounding and Enter; the price and
    // rate fields' events go through it for F4 and Enter.
    m_adet->installEventFilter(this);
    for (ParaKutusu *kutu : { m_birimfiyat, m_indtutar, m_kdvdahiltutar, m_geneltutar,
                              m_edindirim[0], m_edindirim[1], m_edindirim[2], m_edindirim[3] }) {
        kutu->installEventFilter(this);
        // textEdited fires only for user typing and not for setValue, so TutarlariHesapla writing
        // its results into these same fields does not call it again.
        connect(kutu, &QLineEdit::textEdited, this, &Tstokayarinti::TutarlariHesapla);
    }
    for (ParaKutusu *kutu : m_edindirim)
        connect(kutu, &QLineEdit::textEdited, this, &Tstokayarinti::OranlarDegisti);
    setTabOrder(m_adet, m_birimfiyat);
    m_adet->setFocus();
}

void Tstokayarinti::Setkoliadet(int value)
{
    // Package size: 12 makes the arrows step 12, 24, 36 from a minimum of 12. The value is set
    // before the minimum; with 0, the value is clamped to the old minimum of 1, the minimum then
    // drops to 0, and adetExit skips rounding.
    Fkoliadet = value;
    m_adet->setSingleStep(value);
    m_adet->setValue(value);
    m_adet->setMinimum(value);
}

void Tstokayarinti::KullaniciTipiniUygula(int musteriTipi, bool indirimPaneliGoster)
{
    // The quantity stays editable for everyone. The price and rate fields become read-only for
    // other user kinds, and the rate panel shows only when both the user kind and
    // indirimPaneliGoster allow it.
    const bool degistirebilir = FiyatDegistirebilir(musteriTipi);
    m_birimfiyat->setReadOnly(!degistirebilir);
    for (ParaKutusu *kutu : m_edindirim)
        kutu->setReadOnly(!degistirebilir);
    m_GridPanel2->setVisible(degistirebilir && indirimPaneliGoster);
}

int Tstokayarinti::ShowModal()
{
    // Any result other than Accepted, closing the window included, reads as mrCancel.
    return DialogSeam::runModal(*this) == QDialog::Accepted ? mrOk : mrCancel;
}

void Tstokayarinti::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    QDialog::showEvent(event);
    // m_gosterildi limits FormShow to the first show, so the opener's values are recomputed and
    // the picture is requested once; focus is set again on every show.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
    FormActivate();
}

void Tstokayarinti::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives both when the window gains activation and when it loses it;
    // isActiveWindow keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

std::array<double, 4> Tstokayarinti::oranlar() const
{
    return { m_edindirim[0]->value(), m_edindirim[1]->value(), m_edindirim[2]->value(),
             m_edindirim[3]->value() };
}

void Tstokayarinti::IndirimSatiriniAyarla()
{
    double oranToplami = 0;
    for (const double oran : oranlar())
        oranToplami += oran;
    // The discount caption and amount show only when the rates add up to more than 1: 0.5 and 0.5
    // make 1 and keep them hidden, while 1 and 0.5 make 1.5 and show them.
    const bool indirimVar = oranToplami > 1;
    m_indirimoran->setVisible(indirimVar);
    m_indtutar->setVisible(indirimVar);
}

void Tstokayarinti::OranlarDegisti()
{
    // The caption the opener gave names the rates it filled in; once they are typed over, it
    // names the typed ones, from which the amounts are computed and which are sent.
    m_indirimoran->setText(u"İndirim: %"_s + Money::ratesText(oranlar()));
    IndirimSatiriniAyarla();
}

void Tstokayarinti::FormShow()
{
    // The opener fills the fields before showing the window, so the discount row and the amounts
    // are derived from its values here.
    IndirimSatiriniAyarla();
    TutarlariHesapla();
    // The web base address ends in "/", so for stock 42 the address ends in
    // "resimgoster.ashx?id=42".
    m_AsyncResim1->SetUrl(dagitimAyarlari().webAdresi + resimSayfasi + QString::number(m_stokno));
}

void Tstokayarinti::FormActivate()
{
    m_adet->setFocus();
    m_adet->selectAll();
}

void Tstokayarinti::TutarlariHesapla()
{
    // The line exactly as the server will store it: its discount, the net unit price with VAT
    // and its total.
    const Money::LineAmounts satir
        = Money::lineAmounts(m_adet->value(), m_birimfiyat->value(), oranlar(), m_kdvoran);
    m_indtutar->setValue(satir.discount);
    m_kdvdahiltutar->setValue(Money::withVat(satir.netUnitPrice, m_kdvoran));
    m_geneltutar->setValue(satir.total);
}

void Tstokayarinti::KdvyiCikar()
{
    // Only a user who may change the price changes it this way: for the others the server keeps
    // its own price, and the window would show one that is never stored.
    if (m_birimfiyat->isReadOnly())
        return;
    // Rounded to kuruş, so that the price sent and stored is the one the field shows.
    m_birimfiyat->setValue(Money::round(m_birimfiyat->value() / standartKdvCarpani));
    TutarlariHesapla();
}

void Tstokayarinti::adetExit()
{
    // Commits any text still being typed into the spin box, so value() sees it when focus leaves
    // or Enter arrives.
    m_adet->interpretText();
    const int miktar = m_adet->value();
    // Rounds up to the next whole package: with 12 per package, 30 leaves a remainder of 6 and
    // becomes 30 + 12 - 6 = 36, while 24 stays as it is. A package size of 0 skips this and never
    // divides by zero.
    if (Fkoliadet > 0 && miktar % Fkoliadet > 0)
        m_adet->setValue(miktar + Fkoliadet - miktar % Fkoliadet);
}

void Tstokayarinti::ParcaliTus1Click()
{
    adetExit();
    accept();
}

bool Tstokayarinti::eventFilter(QObject *watched, QEvent *event)
{
    const bool basildi = event->type() == QEvent::KeyPress;
    const bool birakildi = event->type() == QEvent::KeyRelease;
    if (watched == m_adet) {
        // Focus loss rounds the quantity but still passes the event on, so the spin box handles it
        // as usual.
        if (event->type() == QEvent::FocusOut)
            adetExit();
        if (basildi) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Rounded to whole packages here too, so no path accepts a broken package.
                adetExit();
                accept();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (basildi || birakildi) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the unit price is consumed, so nothing else acts on it; in the other price and
        // rate fields it passes on.
        if (basildi && watched == m_birimfiyat && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
        // F4 is acted on at key release, in any price or rate field. The quantity's events already
        // returned above, so F4 there does nothing here.
        if (birakildi && key == Qt::Key_F4) {
            KdvyiCikar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
