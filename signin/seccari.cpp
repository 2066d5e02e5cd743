/*
 * Lets the user pick a customer for the session. A search field and eight list buttons fill the
 * grid from the server, the focused row fills the information panel, and Seç, Enter or a
 * double-click on a row writes that row's number, code and name into the session record and
 * accepts. Every server read goes through m_cagiran.run: a worker that gets a CallScope and
 * returns a value, then a completion on the window that gets the CallOutcome and that value. List
 * reads and reports take listeKilidi(), which covers the grid, the search field and the button
 * panel. The two count reads write onto the buttons and report a failure at most once between
 * them.
 */
#include "signin/seccari.h"

#include "common/belgeac.h"
#include "common/identity.h"
#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "orders/bakiyesiparisler.h"
#include "orders/tarihsec.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/core/numberformat.h"
#include "platform/core/streamresult.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/application.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/dialogseam.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns. CARINO, CARIKOD and CARIADI must be in every list (listeyiOku checks them),
// and odakDegisti reads most of the hidden ones for the information panel.
const GridColumn cariKolonlari[] = {
    { .field = u"CARINO"_s, .shown = false, .customizable = false },
    { .field = u"CARIKOD"_s, .caption = u"Cari Kod"_s, .whole = true },
    { .field = u"CARIADI"_s, .caption = u"Cari Adı"_s, .tag = 3 },
    { .field = u"SATICISI"_s, .caption = u"Satıcısı"_s },
    { .field = u"TLBAKIYE"_s, .caption = u"Bakiye"_s, .kind = ColumnKind::Money },
    { .field = u"DURUM"_s, .caption = u"Durum"_s },
    { .field = u"SEPET"_s, .caption = u"Sepet"_s, .kind = ColumnKind::Number },
    { .field = u"ALINDI"_s, .caption = u"Alındı"_s, .kind = ColumnKind::Number },
    { .field = u"ONAYLANDI"_s, .caption = u"Onaylandı"_s, .kind = ColumnKind::Number },
    { .field = u"GORULDU"_s, .caption = u"Görüldü"_s, .kind = ColumnKind::Number },
    { .field = u"HAZIRLANDI"_s, .caption = u"Hazırlandı"_s, .kind = ColumnKind::Number },
    { .field = u"PARCALIHAZIRLANDI"_s,
      .caption = u"Eksik Hazırlandı"_s,
      .kind = ColumnKind::Number },
    { .field = u"SEVKEDILDI"_s,
      .caption = u"Sevk Edildi"_s,
      .shown = false,
      .kind = ColumnKind::Number },
    { .field = u"OZELKOD"_s, .caption = u"Özel Kod"_s, .shown = false },
    { .field = u"KOD1"_s, .shown = false },
    { .field = u"KOD2"_s, .shown = false },
    { .field = u"KOD3"_s, .shown = false },
    { .field = u"KOD4"_s, .shown = false },
    { .field = u"KOD5"_s, .shown = false },
    { .field = u"TEL1"_s, .caption = u"Telefon"_s, .shown = false },
    { .field = u"TEL2"_s, .caption = u"Telefon 2"_s, .shown = false },
    { .field = u"ILCE"_s, .caption = u"İlçe"_s, .shown = false },
    { .field = u"IL"_s, .caption = u"İl"_s, .shown = false },
    { .field = u"GSM"_s, .caption = u"Gsm"_s, .shown = false },
    { .field = u"YETKILI"_s, .caption = u"Yetkili"_s, .shown = false },
    { .field = u"INDIRIM"_s, .caption = u"İndirim %"_s, .shown = false },
    { .field = u"VADE"_s, .caption = u"Vade"_s, .shown = false },
    { .field = u"VADEKONTROLGUN"_s, .shown = false },
    { .field = u"VADEKONTROLAY"_s, .shown = false },
    { .field = u"VERGIDAIRESI"_s, .caption = u"Vergi Dairesi"_s, .shown = false },
    { .field = u"VERGINO"_s, .caption = u"Vergi No"_s, .shown = false },
    { .field = u"ADRES1"_s, .caption = u"Adres"_s, .shown = false },
    { .field = u"ADRES2"_s, .caption = u"Adres 2"_s, .shown = false },
    { .field = u"ANAGRUP"_s, .caption = u"Ana Grup"_s, .shown = false },
    { .field = u"ALTGRUP"_s, .caption = u"Alt Grup"_s, .shown = false },
    { .field = u"FAX1"_s, .caption = u"Fax"_s, .shown = false },
    { .field = u"FAX2"_s, .caption = u"Fax 2"_s, .shown = false },
    { .field = u"EMAIL"_s, .caption = u"E-mail"_s, .shown = false },
};

// The buttons above the list: the object name, what it lists (its tooltip), the short caption
// under it, and its list code (0: all customers by the search).
const struct
{
    const char16_t *ad;
    const char16_t *ipucu;
    const char16_t *altyazi;
    // The codes run 0 to 7 in table order, so a button's code is also its index in m_dugmeler:
    // dugme(5) is parcalihazirlandi.
    int kod;
} dugmeTanimlari[] = {
    { u"sBitBtn2", u"Tüm Carileri Listeler", u"Tüm Cariler", 0 },
    { u"sepettus", u"Sipariş sepetinde \r\nstok olan carileri listeler.", u"Sepeti Dolu", 1 },
    { u"alinditus", u"Yeni Alınan \r\nSiparişleri Listeler", u"Yeni Alınan", 2 },
    { u"onaylanditus", u"Onaylanan Siparişler", u"Onaylanan", 3 },
    { u"goruldutus", u"Görülen Siparişler", u"Görülen", 4 },
    { u"parcalihazirlandi", u"Eksik Hazırlanan siparişler", u"Eksik Hazırlanan", 5 },
    { u"hazirlanditus", u"Hazırlanan Siparişler", u"Hazırlanan", 6 },
    { u"sevktus", u"Sevk Edilen Siparişler", u"Sevk Edilen", 7 },
};

// The information panel: caption, value label(s) and the fields they show.
const struct
{
    // An empty caption puts the value on a row under the previous one with no caption, such as the
    // second address line.
    const char16_t *baslik;
    // The object name of the value label; deger() finds labels by it and odakDegisti's keys must
    // match it.
    const char16_t *ad;
} bilgiSatirlari[] = {
    { u"CariKod:", u"carikod" },
    { u"Cari Adı:", u"cariadi" },
    { u"Yetkili:", u"yetkili" },
    { u"Özel Kod:", u"ozelkod" },
    { u"Ana Grup:", u"anagrup" },
    { u"Alt Grup:", u"altgrup" },
    { u"Adres:", u"adres1" },
    { u"", u"adres2" },
    { u"", u"ilce" },
    { u"Telefon:", u"telefon1" },
    { u"", u"telefon2" },
    { u"Fax:", u"fax1" },
    { u"", u"fax2" },
    { u"Gsm:", u"gsm" },
    { u"Vergi D.:", u"vergi" },
    { u"E-mail:", u"email" },
    { u"Bakiye:", u"bakiye" },
    { u"İndirim %:", u"indirim" },
    { u"Vade (Gün):", u"vade" },
};

} // namespace

// Builds the window from top to bottom: the button panel, the search row, a splitter with the grid
// and the information panel, and then Seç and Vazgeç. The context menu comes last because menuKur
// connects to the grid.
Tseccari::Tseccari(const ServerAccess &sunucu, TSonucBilgisi &bilgim, QWidget *parent)
    : QDialog(parent)
    , m_sunucu(sunucu)
    , m_cagiran(sunucu, this)
    , m_bilgim(bilgim)
{
    setObjectName(u"seccari"_s);
    setWindowTitle(u"Cari Seçimi"_s);
    auto *dikey = new QVBoxLayout(this);
    dikey->addWidget(dugmelerKur());

    auto *arama = new QHBoxLayout;
    m_NEdit1 = new QLineEdit(this);
    m_NEdit1->setObjectName(u"NEdit1"_s);
    m_NEdit1->setPlaceholderText(u"Cari adı, kodu veya şehri"_s);
    m_NEdit1->setMaxLength(100);
    QFont buyuk = m_NEdit1->font();
    buyuk.setPixelSize(20);
    m_NEdit1->setFont(buyuk);
    // eventFilter takes Enter (search) and Down (into the list) from this field.
    m_NEdit1->installEventFilter(this);
    // Typed in capitals, the Turkish way (i becomes İ); the server folds case and letters.
    connect(m_NEdit1, &QLineEdit::textEdited, this, [this](const QString &metin) {
        const QString buyukHarf = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(metin);
        if (buyukHarf != metin) {
            // setText puts the cursor at the end, so its place is kept and restored. textEdited
            // comes only from user edits, so the setText here does not call this again.
            const int yer = m_NEdit1->cursorPosition();
            m_NEdit1->setText(buyukHarf);
            m_NEdit1->setCursorPosition(yer);
        }
    });
    arama->addWidget(m_NEdit1, 1);
    GifAnimator *gif = loadingAnimation(this, u"gifcari"_s);
    arama->addWidget(gif);
    m_animasyon = gif;
    dikey->addLayout(arama);
    m_cagiran.setLock(CallLock({ m_dugmeler.front()->parentWidget() }, m_animasyon));

    auto *ayirici = new QSplitter(this);
    m_grid = new GridView(ayirici);
    m_grid->setObjectName(u"cxGrid1DBTableView1"_s);
    m_grid->setColumns(cariKolonlari);
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(30);
    m_grid->setFooterSummaries({ { SummaryKind::Count, u"CARIKOD"_s } });
    // The grid shows CARILER through DataSource1; listeyiOku replaces CARILER's data, not the data
    // source.
    DataSource1 = std::make_unique<DataSource>(&CARILER);
    m_grid->setDataSource(DataSource1.get());
    ayirici->addWidget(m_grid);
    ayirici->addWidget(bilgilerKur());
    ayirici->setStretchFactor(0, 1);
    // The second size matches the information panel's minimum width of 380.
    ayirici->setSizes({ 900, 380 });
    dikey->addWidget(ayirici, 1);

    auto *alt = new QHBoxLayout;
    auto *sec = new QPushButton(u"Seç"_s, this);
    sec->setObjectName(u"Button1"_s);
    auto *vazgec = new QPushButton(u"Vazgeç"_s, this);
    vazgec->setObjectName(u"Button2"_s);
    // Neither button is a default button, so Enter goes to the search field or the grid rather
    // than pressing Seç or Vazgeç.
    vazgec->setAutoDefault(false);
    sec->setAutoDefault(false);
    alt->addWidget(sec);
    alt->addStretch(1);
    alt->addWidget(vazgec);
    dikey->addLayout(alt);

    connect(sec, &QPushButton::clicked, this, &Tseccari::CariSec);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click and Enter on a row select just like the Seç button.
    connect(m_grid, &GridView::rowDoubleClicked, this, &Tseccari::CariSec);
    connect(m_grid, &GridView::enterPressed, this, &Tseccari::CariSec);
    connect(m_grid, &GridView::currentRowChanged, this, &Tseccari::odakDegisti);
    menuKur();
    m_NEdit1->setFocus();
}

Tseccari::~Tseccari()
{
    m_grid->setDataSource(nullptr);
}

// Builds one column per entry of dugmeTanimlari: a red, bold button of fixed size with its caption
// under it. Each button is stored in m_dugmeler in table order.
QWidget *Tseccari::dugmelerKur()
{
    auto *panel = new QWidget(this);
    auto *yatay = new QHBoxLayout(panel);
    yatay->setContentsMargins(0, 0, 0, 0);
    QFont kirmizi = font();
    kirmizi.setPixelSize(27);
    kirmizi.setBold(true);
    for (const auto &t : dugmeTanimlari) {
        auto *sutun = new QVBoxLayout;
        auto *dugme = new QToolButton(panel);
        dugme->setObjectName(QString::fromUtf16(t.ad));
        dugme->setToolTip(QString::fromUtf16(t.ipucu).replace(u"\r\n"_s, u"\n"_s));
        dugme->setFixedSize(155, 60);
        dugme->setFont(kirmizi);
        QPalette renk = dugme->palette();
        renk.setColor(QPalette::ButtonText, Qt::red);
        dugme->setPalette(renk);
        auto *altyazi = new QLabel(QString::fromUtf16(t.altyazi), panel);
        altyazi->setAlignment(Qt::AlignHCenter);
        altyazi->setBuddy(dugme);
        sutun->addWidget(dugme);
        sutun->addWidget(altyazi);
        yatay->addLayout(sutun);
        m_dugmeler.push_back(dugme);
        const int kod = t.kod;
        connect(dugme, &QToolButton::clicked, this, [this, kod] {
            // Code 0 clears the search first, so CariListele asks CariAra with an empty text.
            if (kod == 0) {
                m_NEdit1->clear();
                CariListele();
            } else {
                DurumListele(kod);
            }
            // Only the search-based lists (codes 0 and 1) put the focus back in the selected
            // search text, so the next typing replaces it.
            if (kod <= 1) {
                m_NEdit1->selectAll();
                m_NEdit1->setFocus();
            }
        });
    }
    yatay->addStretch(1);
    return panel;
}

// One read-only, selectable, wrapping label per entry of bilgiSatirlari. The box stays hidden
// until odakDegisti has a row to show.
QWidget *Tseccari::bilgilerKur()
{
    m_bilgiler = new QGroupBox(u"Cari Bilgileri"_s, this);
    m_bilgiler->setMinimumWidth(380);
    auto *form = new QFormLayout(m_bilgiler);
    for (const auto &s : bilgiSatirlari) {
        auto *deger = new QLabel(m_bilgiler);
        deger->setObjectName(QString::fromUtf16(s.ad));
        deger->setTextFormat(Qt::PlainText);
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        deger->setWordWrap(true);
        // The balance is money, so it is aligned to the right.
        if (s.ad == std::u16string_view(u"bakiye"))
            deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(QString::fromUtf16(s.baslik), deger);
    }
    m_bilgiler->setVisible(false);
    return m_bilgiler;
}

void Tseccari::menuKur()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(u"PopupMenu1"_s);
    const auto ekle = [this](const QString &ad, const QString &baslik, void (Tseccari::*is)()) {
        QAction *a = m_popup->addAction(baslik);
        a->setObjectName(ad);
        connect(a, &QAction::triggered, this, is);
    };
    ekle(u"C1"_s, u"Cari Özeti Göster"_s, &Tseccari::C1Click);
    m_popup->addSeparator();
    ekle(u"B1"_s, u"Bakiyelerini Göster"_s, &Tseccari::B1Click);
    m_popup->addSeparator();
    ekle(u"CariAlSatTablosuSatcl1"_s, u"Cari Alış Satış Tablosu (Satıcılı)"_s,
         &Tseccari::CariAlSatTablosuSatcl1Click);
    ekle(u"CariTopluAlacakVadeleri1"_s, u"Cari Toplu Alacak Vadeleri"_s,
         &Tseccari::CariTopluAlacakVadeleri1Click);
    // The menu does not open while calisiyor() holds, and each of its actions checks the same
    // guard.
    connect(m_grid, &GridView::contextMenuRequested, this, [this](int, const QPoint &yer) {
        if (!calisiyor())
            m_popup->popup(yer);
    });
}

// at() throws std::out_of_range for a code outside 0 to 7.
QToolButton *Tseccari::dugme(int kod) const
{
    return m_dugmeler.at(std::size_t(kod));
}

// Returns null for a name that has no label; odakDegisti skips those.
QLabel *Tseccari::deger(const QString &ad) const
{
    return m_bilgiler->findChild<QLabel *>(ad);
}

// Fills the available screen area less 50 pixels on each side: for an area of 1920×1040 at (0,0),
// the window is 1820×940 at (50,50).
void Tseccari::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *ekran = screen()) {
        const QRect alan = ekran->availableGeometry();
        setGeometry(alan.x() + 50, alan.y() + 50, alan.width() - 100, alan.height() - 100);
    }
}

// A new lock for each list read or report, over the grid, the search field and the button panel,
// with the loading animation.
CallLock Tseccari::listeKilidi() const
{
    return CallLock({ m_grid, m_NEdit1, m_dugmeler.front()->parentWidget() }, m_animasyon);
}

void Tseccari::sayilarOkunamadi(const CallOutcome &sonuc)
{
    // The two counts are one read of the window's: when both fail, the user hears of it once.
    if (m_sayilarHatasiGosterildi)
        return;
    // Set once before showing, so the second failing count read returns at the check above.
    m_sayilarHatasiGosterildi = true;
    ServerCall::showFailure(sonuc);
}

// Reads the basket count quietly. A count below 1 leaves the button without text: 0 gives "", 5
// gives "5".
void Tseccari::SepetSayisiYaz()
{
    m_cagiran.run([](CallScope &c) { return c.proxy.SepetSayisi(c.sessionCopy()); },
                  [this](const CallOutcome &s, int sayi) {
                      if (s.ok())
                          dugme(1)->setText(sayi < 1 ? QString() : QString::number(sayi));
                      else
                          sayilarOkunamadi(s);
                  },
                  ServerCall::Messages::Quiet);
}

void Tseccari::TusSonuclari()
{
    m_cagiran.run(
        [](CallScope &c) {
            const TTusSonuclari *t = c.proxy.TusSonuclariVer(c.sessionCopy());
            // A missing answer becomes a BadAnswer error, so the completion gets a failed outcome
            // instead of reading through null.
            if (!t)
                throw Error(u"TusSonuclariVer sipariş sayılarını döndürmedi."_s,
                            Error::Kind::BadAnswer);
            // The order matches buttons 2 to 7 (alinditus, onaylanditus, goruldutus,
            // parcalihazirlandi, hazirlanditus, sevktus). Unlike the basket count, zero is shown
            // as "0".
            return std::array<int, 6> { t->Alindi(),     t->Onaylandi(),
                                        t->Goruldu(),    t->ParcaliHazirlandi(),
                                        t->Hazirlandi(), t->SevkEdildi() };
        },
        [this](const CallOutcome &s, std::array<int, 6> sayilar) {
            if (!s.ok()) {
                sayilarOkunamadi(s);
                return;
            }
            for (int i = 0; i < 6; ++i)
                dugme(i + 2)->setText(QString::number(sayilar[i]));
        },
        ServerCall::Messages::Quiet);
}

void Tseccari::CariListele()
{
    // A dotless ı left after the capitals (pasted, for one) is searched as i.
    const QString metin = m_NEdit1->text().replace(u'ı', u'i').trimmed();
    listeyiOku([metin](CallScope &c) { return c.proxy.CariAra(c.sessionCopy(), metin); });
}

void Tseccari::DurumListele(int kod)
{
    listeyiOku([kod](CallScope &c) { return c.proxy.CariSepetVer(c.sessionCopy(), kod); });
}

// The worker copies the server's reader into a new ClientDataSet, requires the three key fields
// and applies the money format. The completion then swaps that data into CARILER. On a failed
// outcome the list shown before stays as it was.
void Tseccari::listeyiOku(std::function<DbxReader *(CallScope &c)> oku)
{
    m_cagiran.run(
        listeKilidi(),
        [oku = std::move(oku)](CallScope &c) {
            DbxReader *okuyucu = oku(c);
            if (!okuyucu)
                throw Error(u"Sunucu carilerin listesini döndürmedi."_s, Error::Kind::BadAnswer);
            auto yeni = std::make_unique<ClientDataSet>();
            yeni->CopyFromReader(*okuyucu);
            // These are the fields that CariSec and odaktakiCari read from the focused row.
            for (const QString &alan : { u"CARINO"_s, u"CARIKOD"_s, u"CARIADI"_s }) {
                if (!yeni->FindField(alan))
                    throw Error(u"Carilerin listesinde %1 alanı yok."_s.arg(alan),
                                Error::Kind::BadAnswer);
            }
            ParaBicimiUygula(*yeni);
            return yeni;
        },
        [this](const CallOutcome &s, std::unique_ptr<ClientDataSet> yeni) {
            if (!s.ok())
                return;
            // The data is swapped between beginUpdate and endUpdate, and the columns are fitted to
            // the new contents.
            m_grid->beginUpdate();
            CARILER.SetData(std::move(*yeni));
            m_grid->endUpdate();
            m_grid->bestFit();
            if (m_grid->rowCount() > 0)
                m_grid->setCurrentRow(0);
            // Called directly, so the panel shows the new data even when the row index is the
            // same, and hides when the list is empty (row -1).
            odakDegisti(m_grid->currentRow());
        });
}

// Fills the panel's labels from the row's cells, and hides the panel when there is no row.
void Tseccari::odakDegisti(int satir)
{
    if (satir < 0) {
        m_bilgiler->setVisible(false);
        return;
    }
    const auto metin = [&](const char16_t *alan) {
        return m_grid->cellValue(satir, QString::fromUtf16(alan)).toString();
    };
    const std::pair<const char16_t *, QString> degerler[] = {
        { u"carikod", metin(u"CARIKOD") },
        { u"cariadi", metin(u"CARIADI") },
        { u"yetkili", metin(u"YETKILI") },
        { u"ozelkod", metin(u"OZELKOD") },
        { u"anagrup", metin(u"ANAGRUP") },
        { u"altgrup", metin(u"ALTGRUP") },
        { u"adres1", metin(u"ADRES1") },
        { u"adres2", metin(u"ADRES2") },
        { u"ilce", metin(u"ILCE") + u'/' + metin(u"IL") },
        { u"telefon1", metin(u"TEL1") },
        { u"telefon2", metin(u"TEL2") },
        { u"fax1", metin(u"FAX1") },
        { u"fax2", metin(u"FAX2") },
        { u"gsm", metin(u"GSM") },
        { u"vergi", metin(u"VERGIDAIRESI") + u'/' + metin(u"VERGINO") },
        { u"email", metin(u"EMAIL") },
        { u"bakiye",
          formatFloat(m_grid->cellValue(satir, u"TLBAKIYE"_s).toDouble(), ParaBicimi) + u' '
              + metin(u"DURUM") },
        { u"vade", metin(u"VADE") },
        { u"indirim", formatFloatGeneral(m_grid->cellValue(satir, u"INDIRIM"_s).toDouble()) },
    };
    // Labels that deger() cannot find are skipped.
    for (const auto &[ad, deger] : degerler)
        if (QLabel *l = this->deger(QString::fromUtf16(ad)))
            l->setText(deger);
    m_bilgiler->setVisible(true);
}

// Only a row with a positive customer number is taken. An empty or unreadable CARINO reads as 0
// and is ignored, and the window stays open.
void Tseccari::CariSec()
{
    const int satir = m_grid->currentRow();
    if (satir < 0 || calisiyor())
        return;
    const int carino = m_grid->cellValue(satir, u"CARINO"_s).toInt();
    if (carino <= 0)
        return;
    // The session gets the number, code and name of the row before accept() closes the window with
    // Accepted.
    m_bilgim.SetCARINO(carino);
    m_bilgim.Setcarikod(m_grid->cellValue(satir, u"CARIKOD"_s).toString());
    m_bilgim.SetCariAdi(m_grid->cellValue(satir, u"CARIADI"_s).toString());
    accept();
}

bool Tseccari::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_NEdit1 && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        // Enter runs the search and selects the text; it is consumed so that the dialog does not
        // see it.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            CariListele();
            m_NEdit1->selectAll();
            return true;
        }
        // Down leaves the field only when the list has rows; otherwise it goes on to the field.
        if (tus == Qt::Key_Down && m_grid->rowCount() > 0) {
            // From the search into the list, as in the stock search.
            m_grid->tableView()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int Tseccari::odaktakiCari() const
{
    const int satir = m_grid->currentRow();
    // 0 stands for no focused customer, and the report actions return early on it.
    return satir < 0 ? 0 : m_grid->cellValue(satir, u"CARINO"_s).toInt();
}

// Asks for a single date (tek) or a range. For a single date both outputs get the same day, so a
// caller may pass one variable twice, as C1Click does. Returns false when the date window is not
// accepted.
bool Tseccari::tarihSor(bool tek, QDate &tarih1, QDate &tarih2)
{
    Ttarihsec pencere(this);
    if (tek)
        pencere.tekTarih();
    if (DialogSeam::runModal(pencere) != QDialog::Accepted)
        return false;
    tarih1 = pencere.tarih1();
    tarih2 = tek ? tarih1 : pencere.tarih2();
    return true;
}

void Tseccari::C1Click()
{
    const int carino = odaktakiCari();
    QDate gun;
    if (carino <= 0 || calisiyor() || !tarihSor(true, gun, gun))
        return;
    // Report 6 for the focused customer on one day, with the representative from the row's
    // SATICISI cell.
    RaporIndir(6, carino, gun, gun,
               m_grid->cellValue(m_grid->currentRow(), u"SATICISI"_s).toString());
}

void Tseccari::CariAlSatTablosuSatcl1Click()
{
    // The table of the focused customer, beside its representative's name: the session's own
    // customer (none yet at the login) would be another account's figures under this name.
    const int carino = odaktakiCari();
    QDate ilk;
    QDate son;
    if (carino <= 0 || calisiyor() || !tarihSor(false, ilk, son))
        return;
    RaporIndir(7, carino, ilk, son,
               m_grid->cellValue(m_grid->currentRow(), u"SATICISI"_s).toString());
}

void Tseccari::CariTopluAlacakVadeleri1Click()
{
    QDate gun;
    if (calisiyor() || !tarihSor(true, gun, gun))
        return;
    // A representative of kind 1 asks for its own customers, one of kind 2 for all (".").
    RaporIndir(6, 0, gun, gun, m_bilgim.MusteriTipi() == 1 ? m_bilgim.ADI() : u"."_s);
}

// Report 6 for customer 1200 gives rapor1206.pdf, and the bulk report (customer 0) gives
// rapor6.pdf.
QString Tseccari::RaporYolu(int raporno, int carino)
{
    // The name is the sum the files have always had; summed wide so a large customer number
    // cannot overflow into a negative or another customer's name.
    return QDir(BelgelerKlasoru()).filePath(u"rapor%1.pdf"_s.arg(qint64(carino) + raporno));
}

// The worker downloads the report, writes it with QSaveFile and returns nothing. The completion
// opens the file only on success and warns when it cannot be opened.
void Tseccari::RaporIndir(int raporno, int carino, QDate tarih1, QDate tarih2,
                          const QString &saticiadi)
{
    // The older file of the name stays until the new report has arrived whole and replaces it.
    const QString yol = RaporYolu(raporno, carino);
    m_cagiran.run(
        listeKilidi(),
        [=](CallScope &c) {
            qint64 boy = 0;
            QIODevice *akis
                = c.proxy.RaporGetir(raporno, raporno, c.sirano(), carino, saticiadi,
                                     dayNumberOfDate(tarih1), dayNumberOfDate(tarih2), boy);
            // A stream that is missing or ends short gives no value; an empty report is refused as
            // well.
            const std::optional<QByteArray> rapor = readStreamResult(akis, boy);
            if (!rapor || rapor->isEmpty())
                throw Error(u"Rapor alınamadı: sunucu raporu eksiksiz göndermedi. "
                            u"Lütfen tekrar deneyin."_s);
            // The documents folder is created first in case it does not exist yet.
            QDir().mkpath(QFileInfo(yol).absolutePath());
            QSaveFile dosya(yol);
            // A failed open, a short write or a failed commit all become one error, and without
            // commit the earlier file is left in place.
            if (!dosya.open(QIODevice::WriteOnly) || dosya.write(*rapor) != rapor->size()
                || !dosya.commit())
                throw Error(u"Rapor kaydedilemedi:\n%1"_s.arg(QDir::toNativeSeparators(yol)));
        },
        [yol](const CallOutcome &s) {
            if (s.ok() && !BelgeAc(yol))
                MesajGoster(u"Rapor açılamadı:\n%1"_s.arg(QDir::toNativeSeparators(yol)), mtWarning,
                            buttonSet({ mbOK }), mbOK);
        });
}

// Shows the balances of the focused row's customer, which need not be the session's chosen one.
void Tseccari::B1Click()
{
    const int satir = m_grid->currentRow();
    if (satir < 0 || calisiyor())
        return;
    // The window works for the row's customer on a copy of the session; the session itself
    // stays with the customer chosen before.
    TSonucBilgisi cari;
    cari.Kopyala(m_bilgim);
    cari.SetCARINO(m_grid->cellValue(satir, u"CARINO"_s).toInt());
    const ServerAccess cariIcin = m_sunucu.withSession(cari);
    Tbakiyesiparisler pencere(cariIcin, Tbakiyesiparisler::Yer::Cari, nullptr, this);
    setMaximized(pencere);
    // The balance read is started before the window is shown modally.
    pencere.BakiyeAlalim();
    DialogSeam::runModal(pencere);
}
