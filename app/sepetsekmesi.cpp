/*
 * Builds the basket tab: a grid over the basket dataset owned by the shared SepetServisi, a bar
 * with select-all and clear-marks buttons and a red overdue warning, and the order form below.
 * Every basket change goes through SepetServisi::SepetCagrisi, whose lock and badge writer this
 * tab installs for every tab. A line's SEC mark changes locally only after the server has taken
 * it, and the service's yenilendi signal recomputes the form's totals. Showing the tab clears and
 * reloads the warning, refreshes the basket and then loads the form's delivery and cargo choices.
 * Space or a double click on the Seç column toggles a mark; resizing refits the columns by screen
 * width.
 */
#include "app/sepetsekmesi.h"

#include "app/aramacubugu.h"
#include "app/sepetservisi.h"
#include "app/siparisformu.h"
#include "app/tabcontext.h"
#include "common/mesaj.h"
#include "common/sepettoplamlari.h"
#include "common/serveraccess.h"
#include "common/veriseti.h"
#include "platform/core/clientdataset.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/artwork.h"
#include "ui/excelkaydet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Wider screens share the grid's width among the columns by weight; narrower ones fit each
// column to its contents.
constexpr int genisEkran = 1152;

// The Seç caption is shared by the column and by Deitir1Click, which compares the focused column's
// caption against it.
const QString secBasligi = u"Seç"_s;

QPixmap durumIkonu(int durum)
{
    return Artwork::stateIcon(durum);
}

// The columns of the basket grid: the ones shown at start in display order, then the hidden
// ones the user may show through the column chooser, then those kept out of it.
const GridColumn sepetKolonlari[] = {
    { .field = u"SEC"_s,
      .caption = secBasligi,
      .customizable = false,
      .kind = ColumnKind::CheckBox },
    { .field = u"DEPOBIRDURUM"_s,
      .caption = u"Depo"_s,
      .kind = ColumnKind::StateIcon,
      .icon = durumIkonu },
    { .field = u"VERILISTARIHI"_s, .caption = u"Sipariş Tarihi"_s, .kind = ColumnKind::Date },
    { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2, .whole = true },
    { .field = u"FINISHKOD"_s, .caption = u"FinishKod"_s, .tag = 2 },
    { .field = u"OEMNO"_s, .caption = u"OEMNo"_s, .tag = 2 },
    { .field = u"STOKADI"_s, .caption = u"Stok Açıklama"_s, .tag = 3 },
    { .field = u"MIKTAR"_s, .caption = u"Miktar"_s, .kind = ColumnKind::Number },
    { .field = u"BIRIMFIYAT"_s, .caption = u"Birim Fiyat"_s, .kind = ColumnKind::Money },
    { .field = u"TUTAR"_s, .caption = u"Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"INDIRIMYAZI"_s,
      .caption = u"İndirim Oran"_s,
      .tag = 2,
      .alignment = Qt::AlignHCenter | Qt::AlignVCenter },
    { .field = u"NETBIRIMFIYAT"_s, .caption = u"Net Fiyat"_s, .kind = ColumnKind::Money },
    { .field = u"KDV"_s, .kind = ColumnKind::Number },
    { .field = u"VERGITUTARI"_s, .caption = u"Vergi Tutarı"_s, .kind = ColumnKind::Money },
    { .field = u"NETTUTAR"_s, .caption = u"Net Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"VEREN"_s, .caption = u"Veren"_s },

    { .field = u"SIPARISNO"_s,
      .caption = u"Sipariş No"_s,
      .tag = 0,
      .shown = false,
      .kind = ColumnKind::Number },
    { .field = u"TARIH"_s, .caption = u"Tarih"_s, .shown = false, .kind = ColumnKind::Date },
    { .field = u"KUR"_s, .caption = u"Kur"_s, .shown = false },
    { .field = u"SAAT"_s, .caption = u"Saat"_s, .shown = false },
    { .field = u"ACIKLAMA"_s, .caption = u"Açıklama"_s, .shown = false },
    { .field = u"OEM1"_s, .shown = false },
    { .field = u"OEM2"_s, .shown = false },
    { .field = u"OEM3"_s, .shown = false },
    { .field = u"OEM4"_s, .shown = false },
    { .field = u"DIGERADI"_s, .shown = false },
    { .field = u"DPKOD"_s, .shown = false },
    { .field = u"MARKA"_s, .caption = u"Marka"_s, .shown = false },
    { .field = u"MODEL"_s, .caption = u"Model"_s, .shown = false },
    { .field = u"ANAGRUP"_s, .caption = u"Ana Grup"_s, .shown = false },
    { .field = u"OZELKOD"_s, .caption = u"Özel Kod"_s, .shown = false },
    { .field = u"PKOD"_s, .shown = false },
    { .field = u"INDIRIMORANI4"_s, .tag = 0, .shown = false, .kind = ColumnKind::Money },
    { .field = u"DURUM"_s,
      .caption = u"Durum"_s,
      .shown = false,
      .kind = ColumnKind::StateIcon,
      .icon = durumIkonu },

    { .field = u"DEPOIKIDURUM"_s,
      .caption = u"Antalya"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::StateIcon,
      .icon = durumIkonu },
    { .field = u"SIRANO"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"CARINO"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"AKTAR"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"STOKNO"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"INDIRIMORANI1"_s,
      .caption = u"İndirim Oranı %"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::Money },
    { .field = u"INDIRIMORANI2"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::Money },
    { .field = u"INDIRIMORANI3"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::Money },
    { .field = u"INDIRIMTUTAR"_s,
      .caption = u"İndirim Tutar"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::Money },
    { .field = u"KURTL"_s, .shown = false, .customizable = false, .kind = ColumnKind::Money },
    { .field = u"VERENIDNO"_s, .shown = false, .customizable = false },
    { .field = u"TESLIMID"_s, .shown = false, .customizable = false },
    { .field = u"KARGOID"_s, .shown = false, .customizable = false },
    { .field = u"IDNO"_s, .shown = false, .customizable = false },
    { .field = u"VERENSIRANO"_s, .shown = false, .customizable = false },
    { .field = u"CARIKOD"_s, .caption = u"Cari Kod"_s, .shown = false, .customizable = false },
    { .field = u"CARIADI"_s, .caption = u"Cari Adı"_s, .shown = false, .customizable = false },
    { .field = u"STOK_STOKNO"_s, .shown = false, .customizable = false },
    { .field = u"URETICIKODU"_s, .shown = false, .customizable = false },
    { .field = u"KALAN"_s,
      .caption = u"Kalan"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::Number },
};

} // namespace

SepetSekmesi::SepetSekmesi(TabContext &sekme)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
    , m_cagiran(sekme.sunucu(), this)
{
    setObjectName(u"sepetSekmesi"_s);
    auto *sayfa = new QVBoxLayout(sekme.sayfa());
    sayfa->setContentsMargins(0, 0, 0, 0);
    sayfa->addWidget(this);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    m_grid = new GridView(this);
    m_grid->setObjectName(u"cxGridDBTableView1"_s);
    m_grid->setColumns(sepetKolonlari);
    // The header and the rows are each 40 pixels high.
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(40);
    // The focused cell decides what a double click does.
    m_grid->setFocusMode(GridView::FocusMode::Cell);
    m_grid->setFooterSummaries({
        { SummaryKind::Count, u"VERILISTARIHI"_s },
        { SummaryKind::Sum, u"MIKTAR"_s },
        { SummaryKind::Sum, u"NETTUTAR"_s },
    });
    // The dataset belongs to SepetServisi; the tab owns only the data source over it.
    DataSource_SEPET = std::make_unique<DataSource>(&sekme.sepet().sepet());
    m_grid->setDataSource(DataSource_SEPET.get());
    // The grid is filtered for resizes, and its table view for the Space key.
    m_grid->installEventFilter(this);
    m_grid->tableView()->installEventFilter(this);
    dikey->addWidget(m_grid, 1);
    dikey->addWidget(cubukKur());
    // The form gets the warning label, which cubukKur creates, so the bar has to be built before
    // the form.
    m_siparisFormu = new SiparisFormu(sekme, m_lbluyarbakiye, this);
    dikey->addWidget(m_siparisFormu);
    // Focusing the tab's page puts the focus in the basket table.
    sekme.sayfa()->setFocusProxy(m_grid->tableView());

    menuKur();
    connect(m_grid, &GridView::rowDoubleClicked, this, [this] { Deitir1Click(); });
    connect(m_grid, &GridView::enterPressed, this, [this] { Deitir1Click(); });
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &yer) { m_popupMenu1->popup(yer); });
    connect(m_siparisFormu->Button2(), &QPushButton::clicked, this, &SepetSekmesi::Button2Click);
    connect(&sekme, &TabContext::gosterildi, this, &SepetSekmesi::ssepetShow);
    SepetServisi &servis = sekme.sepet();
    // Every basket action holds this tab and shows its animation, whichever tab asked.
    servis.setKilit(CallLock({ this }, sekme.animasyon()));
    // The service writes the tab's badge through the tab context.
    servis.setRozetYazici([&sekme](const QString &metin) { sekme.rozetYaz(metin); });
    connect(&servis, &SepetServisi::yenilendi, this, &SepetSekmesi::SepetToplamlariHesapla);
    // Totals are filled at construction from whatever the basket holds, or cleared if it is not
    // active.
    SepetToplamlariHesapla();
}

SepetSekmesi::~SepetSekmesi()
{
    // The grid is a child and outlives the data source member.
    m_grid->setDataSource(nullptr);
}

ClientDataSet &SepetSekmesi::sepet() const
{
    // The basket dataset is read through the service each time, never cached here.
    return m_sekme.sepet().sepet();
}

QWidget *SepetSekmesi::cubukKur()
{
    auto *cubuk = new QFrame(this);
    cubuk->setObjectName(u"sepetCubugu"_s);
    auto *yatay = new QHBoxLayout(cubuk);
    yatay->setContentsMargins(4, 4, 4, 4);
    yatay->setSpacing(6);
    m_button4 = new QPushButton(u"Hepsini Seç"_s, cubuk);
    m_button4->setObjectName(u"Button4"_s);
    m_button5 = new QPushButton(u"Seçimleri Kaldır"_s, cubuk);
    m_button5->setObjectName(u"Button5"_s);
    yatay->addWidget(m_button4);
    yatay->addWidget(m_button5);

    // Red whatever the visual style does to labels.
    m_lbluyarbakiye = new QLabel(cubuk);
    m_lbluyarbakiye->setObjectName(u"lbluyarbakiye"_s);
    m_lbluyarbakiye->setTextFormat(Qt::PlainText);
    QFont yazi = m_lbluyarbakiye->font();
    yazi.setPixelSize(16);
    yazi.setBold(true);
    m_lbluyarbakiye->setFont(yazi);
    QPalette kirmizi = m_lbluyarbakiye->palette();
    kirmizi.setColor(QPalette::WindowText, Qt::red);
    m_lbluyarbakiye->setPalette(kirmizi);
    yatay->addSpacing(12);
    yatay->addWidget(m_lbluyarbakiye, 1);

    connect(m_button4, &QPushButton::clicked, this, &SepetSekmesi::Button4Click);
    connect(m_button5, &QPushButton::clicked, this, &SepetSekmesi::Button5Click);
    return cubuk;
}

void SepetSekmesi::menuKur()
{
    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(u"PopupMenu1"_s);
    m_deitir1 = m_popupMenu1->addAction(u"Satır Değiştir"_s);
    m_deitir1->setObjectName(u"Deitir1"_s);
    m_popupMenu1->addSeparator()->setObjectName(u"Sil1"_s);
    m_satrSil1 = m_popupMenu1->addAction(u"Satır Sil"_s);
    m_satrSil1->setObjectName(u"SatrSil1"_s);
    m_popupMenu1->addSeparator()->setObjectName(u"N1"_s);
    m_hepsiniSil1 = m_popupMenu1->addAction(u"Hepsini Sil"_s);
    m_hepsiniSil1->setObjectName(u"HepsiniSil1"_s);
    connect(m_deitir1, &QAction::triggered, this, &SepetSekmesi::Deitir1Click);
    connect(m_satrSil1, &QAction::triggered, this, &SepetSekmesi::SatrSil1Click);
    connect(m_hepsiniSil1, &QAction::triggered, this, &SepetSekmesi::HepsiniSil1Click);
}

bool SepetSekmesi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::Resize) {
        cxGrid2Resize();
    } else if (watched == m_grid->tableView() && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        SecimiDegistir();
        // Space is consumed here, so the table view does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SepetSekmesi::ssepetShow()
{
    // The old warning is cleared before the new one is read, so it is not shown while the read
    // runs.
    m_lbluyarbakiye->clear();
    CariBakiyeUyariBak();
    // The order form's choices are read once the basket is: a server that cannot be reached or
    // read is reported once, by the basket, not a second time by the form.
    m_sekme.sepet().SepetiYenile([form = QPointer(m_siparisFormu)](bool okundu) {
        if (form)
            form->TeslimVeKargoTurleriYukle(okundu ? ServerCall::Messages::Show
                                                   : ServerCall::Messages::Quiet);
    });
}

void SepetSekmesi::SepetToplamlariHesapla()
{
    // An inactive basket clears the totals instead of adding up nothing.
    if (sepet().Active())
        m_siparisFormu->ToplamlariYaz(SepetToplamlariniHesapla(sepet()));
    else
        m_siparisFormu->ToplamlariYaz(std::nullopt);
}

bool SepetSekmesi::satiraGit()
{
    const int satir = m_grid->currentRow();
    if (satir < 0 || !sepet().Active())
        return false;
    // The grid row counts from 0 and the record number from 1: row 0 is record 1.
    sepet().SetRecNo(satir + 1);
    return true;
}

void SepetSekmesi::Deitir1Click()
{
    if (!satiraGit())
        return;
    // A double click or Enter on the Seç column toggles the mark; on any other column it edits the
    // line by its SIRANO.
    if (m_grid->focusedColumnCaption() == secBasligi)
        SecimiDegistir();
    else
        m_sekme.sepet().SepetSatiriDuzenle(sepet().FieldByName(u"SIRANO"_s)->AsInteger());
}

void SepetSekmesi::SecimiDegistir()
{
    if (!satiraGit())
        return;
    const int sirano = sepet().FieldByName(u"SIRANO"_s)->AsInteger();
    // The new mark is 1 when the current one is 0 and 0 for any other value.
    const int yeni = sepet().FieldByName(u"SEC"_s)->AsInteger() == 0 ? 1 : 0;
    m_sekme.sepet().SepetCagrisi(
        {}, [sirano, yeni](CallScope &c) { c.proxy.SepetSecimGuncelle(sirano, yeni); },
        [this, sirano, yeni](const CallOutcome &sonuc) {
            // The mark changes here only once the server has it, so the totals never count a
            // line the order would leave out.
            ClientDataSet &ds = sepet();
            // The line is found again by SIRANO, because the basket may have been refreshed or
            // moved while the call ran; if it is gone, nothing changes.
            if (!sonuc.ok() || !ds.Active() || !ds.Locate(u"SIRANO"_s, sirano))
                return;
            ds.Edit();
            ds.FieldByName(u"SEC"_s)->SetAsInteger(yeni);
            ds.Post();
            SepetToplamlariHesapla();
        });
}

void SepetSekmesi::SatrSil1Click()
{
    if (!satiraGit())
        return;
    const ClientDataSet &ds = sepet();
    const int sirano = ds.FieldByName(u"SIRANO"_s)->AsInteger();
    // The server receives the line's description as "BARKOD-STOKADI".
    const QString aciklama = ds.FieldByName(u"BARKOD"_s)->AsString() + u"-"_s
        + ds.FieldByName(u"STOKADI"_s)->AsString();
    // No is the default button, so pressing Enter keeps the line.
    if (MesajGoster(u"Satırı silmek istiyor musunuz "_s, mtConfirmation, buttonSet({ mbYes, mbNo }),
                    mbNo)
        != mrYes)
        return;
    SepetServisi &servis = m_sekme.sepet();
    servis.SepetCagrisi(
        {},
        [sirano, aciklama](CallScope &c) {
            c.proxy.SepetSatirSil(c.sessionCopy(), sirano, aciklama);
        },
        [&servis](const CallOutcome &sonuc) {
            if (!sonuc.ok())
                return;
            // The confirmation waits for the refresh to end and is shown whether or not the
            // refresh read.
            servis.SepetiYenile([](bool) {
                MesajGoster(u"Satır silindi !"_s, mtInformation, buttonSet({ mbOK }), mbOK);
            });
        });
}

void SepetSekmesi::HepsiniSil1Click()
{
    // An empty basket asks nothing and sends nothing.
    if (!VeriVarmi(sepet()))
        return;
    if (MesajGoster(u"Tüm Sepeti Silmek İstiyor musunuz "_s, mtConfirmation,
                    buttonSet({ mbYes, mbNo }), mbNo)
        != mrYes)
        return;
    SepetServisi &servis = m_sekme.sepet();
    servis.SepetCagrisi(
        {}, [](CallScope &c) { c.proxy.SepetHepsiniSil(c.sessionCopy()); },
        [&servis](const CallOutcome &sonuc) {
            if (!sonuc.ok())
                return;
            // Unlike a single line, the whole-basket message is shown before the refresh starts.
            MesajGoster(u"Sepet Silindi !"_s, mtInformation, buttonSet({ mbOK }), mbOK);
            servis.SepetiYenile();
        });
}

void SepetSekmesi::Button4Click()
{
    hepsiniIsaretle(1);
}

void SepetSekmesi::Button5Click()
{
    hepsiniIsaretle(0);
}

void SepetSekmesi::hepsiniIsaretle(int secim)
{
    // Runs both when the basket is empty and after the call: it recomputes the totals and gives
    // the focus back to the search bar when search is active.
    const auto bitir = [this] {
        SepetToplamlariHesapla();
        if (AramaCubugu &cubuk = m_sekme.aramaCubugu(); cubuk.aramaEtkin())
            cubuk.odakla();
    };
    if (!VeriVarmi(sepet())) {
        bitir();
        return;
    }
    std::vector<int> satirlar;
    const Field *sirano = sepet().FieldByName(u"SIRANO"_s);
    // The SIRANO values are collected up front, so the server walk works on a fixed list, whatever
    // happens to the dataset meanwhile.
    for (int satir = 0; satir < sepet().RecordCount(); ++satir)
        satirlar.push_back(sepet().value(satir, sirano->Index()).toInt());
    // A line is marked once the server has its mark. The first line the server does not take
    // ends the walk: the lines before it keep marks that agree with the server. The count of
    // marked lines is shared with the completion because a failed walk returns no value.
    auto isaretlenen = std::make_shared<std::size_t>(0);
    m_sekme.sepet().SepetCagrisi(
        {},
        [satirlar, secim, isaretlenen](CallScope &c) {
            for (const int no : satirlar) {
                c.proxy.SepetSecimGuncelle(no, secim);
                ++*isaretlenen;
            }
        },
        [this, satirlar, secim, isaretlenen, bitir](const CallOutcome &) {
            ClientDataSet &ds = sepet();
            if (ds.Active()) {
                // The position is kept and restored, and controls are disabled, so the grid
                // neither jumps nor repaints for every line.
                const int yer = ds.RecNo();
                ds.DisableControls();
                // Only the lines the server took are marked: with five lines and the third
                // refused, the counter is 2, so the first two change.
                for (std::size_t i = 0; i < *isaretlenen; ++i) {
                    if (!ds.Locate(u"SIRANO"_s, satirlar[i]))
                        continue;
                    ds.Edit();
                    ds.FieldByName(u"SEC"_s)->SetAsInteger(secim);
                    ds.Post();
                }
                ds.SetRecNo(yer);
                ds.EnableControls();
            }
            bitir();
        });
}

void SepetSekmesi::Button2Click()
{
    ExcelKaydet(this, *m_grid);
}

void SepetSekmesi::cxGrid2Resize()
{
    if (!m_grid->isEnabled())
        return;
    const QScreen *ekran = screen();
    // Without a screen the width counts as 0, which falls to the best fit.
    KolonlariDuzenle(ekran ? ekran->geometry().width() : 0);
}

void SepetSekmesi::KolonlariDuzenle(int ekranGenisligi)
{
    // A 1280-pixel screen shares the grid's width among the columns by weight; a 1024-pixel one
    // fits each column to its contents.
    if (ekranGenisligi > genisEkran)
        m_grid->KolonlariOranla(m_grid->width());
    else
        m_grid->bestFit();
}

void SepetSekmesi::CariBakiyeUyariBak()
{
    // Each request takes a new number, and its completion writes only if no later request has
    // started, so a slow answer to an earlier show cannot overwrite a newer one.
    const int no = ++m_uyariNo;
    // The warning is a courtesy: when it cannot be read the label stays empty, without a word.
    m_cagiran.run([](CallScope &c) { return c.proxy.CariVadeGunGecmismiBul(c.carino()); },
                  [this, no](const CallOutcome &sonuc, QString metin) {
                      if (no == m_uyariNo)
                          m_lbluyarbakiye->setText(sonuc.ok() ? metin : QString());
                  },
                  ServerCall::Messages::Quiet);
}
