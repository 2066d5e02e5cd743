#include "app/sepetsekmesi.h"

#include "app/form1.h"
#include "app/siparisformu.h"
#include "common/baglantikur.h"
#include "common/mesaj.h"
#include "common/utils.h"
#include "platform/application.h"
#include "platform/artwork.h"
#include "platform/backgroundtask.h"
#include "platform/clientdataset.h"
#include "platform/datasource.h"
#include "platform/error.h"
#include "platform/gridexport.h"
#include "platform/gridview.h"
#include "server/proxim.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Wider screens share the grid's width among the columns by weight; narrower ones fit each
// column to its contents.
constexpr int genisEkran = 1152;
// The VAT of the totals is this factor on the net, whatever the lines' own rates.
constexpr double vergiCarpani = 1.2;

const QString secBasligi = u"Seç"_s;

// Fields the tab reads from every line; a basket without them is not loaded.
const QString gerekliAlanlar[]
    = { u"SIRANO"_s, u"STOKNO"_s, u"SEC"_s, u"TUTAR"_s, u"INDIRIMTUTAR"_s };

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
    { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2 },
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

// The answer of SepetVer2 is checked before it replaces the basket, so that a broken answer
// never shows as the whole basket.
void sepetPaketiniDenetle(const DataPacket &paket)
{
    if (!paket.data || !paket.data->Active())
        throw Error(u"Sepet okunamadı: sunucu sepet listesi göndermedi."_s);
    for (const QString &alan : gerekliAlanlar) {
        if (!paket.data->FindField(alan))
            throw Error(u"Sepet okunamadı: sunucunun gönderdiği listede %1 alanı yok."_s.arg(alan));
    }
}

QString uyariyiAl(SqlConnection &kopya, int carino, const std::function<void(int)> &bekle)
{
    if (!BaglantiKur(kopya, 0, bekle))
        return {};
    QString metin;
    // The warning is a courtesy: when it cannot be read the label stays empty, without a word.
    try {
        TServerMethods1Client proxy(kopya.DBXConnection());
        metin = proxy.CariVadeGunGecmismiBul(carino);
    } catch (const Error &) {
        metin.clear();
    }
    kopya.Close();
    return metin;
}

} // namespace

SepetToplamlari SepetToplamlariniHesapla(const ClientDataSet &sepet)
{
    SepetToplamlari t;
    if (!sepet.Active())
        return t;
    const int sec = sepet.FieldByName(u"SEC"_s)->Index();
    const int tutar = sepet.FieldByName(u"TUTAR"_s)->Index();
    const int indirim = sepet.FieldByName(u"INDIRIMTUTAR"_s)->Index();
    for (int satir = 0; satir < sepet.RecordCount(); ++satir) {
        if (sepet.value(satir, sec).toInt() != 1)
            continue;
        t.araToplam = Yuvarla(t.araToplam + sepet.value(satir, tutar).toDouble(), IkiHaneBicimi);
        t.indirim = Yuvarla(t.indirim + sepet.value(satir, indirim).toDouble(), IkiHaneBicimi);
    }
    t.netTutar = Yuvarla(t.araToplam - t.indirim, IkiHaneBicimi);
    t.vergi = Yuvarla(t.netTutar * vergiCarpani, IkiHaneBicimi) - t.netTutar;
    t.genelToplam = Yuvarla(t.netTutar + t.vergi, IkiHaneBicimi);
    return t;
}

SepetSekmesi::SepetSekmesi(TForm1 &form)
    : QWidget(form.ssepet)
    , m_form(form)
    , m_kayitYeriSorucu([](QWidget *sahip) {
        return QFileDialog::getSaveFileName(sahip, u"Excel Kaydet"_s, QString(),
                                            u"Excel (*.xls*)"_s);
    })
{
    setObjectName(u"sepetSekmesi"_s);
    auto *sayfa = new QVBoxLayout(form.ssepet);
    sayfa->setContentsMargins(0, 0, 0, 0);
    sayfa->addWidget(this);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    m_grid = new GridView(this);
    m_grid->setObjectName(u"cxGridDBTableView1"_s);
    m_grid->setColumns(sepetKolonlari);
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(40);
    // The focused cell decides what a double click does.
    m_grid->setFocusMode(GridView::FocusMode::Cell);
    m_grid->setFooterSummaries({
        { SummaryKind::Count, u"VERILISTARIHI"_s },
        { SummaryKind::Sum, u"MIKTAR"_s },
        { SummaryKind::Sum, u"NETTUTAR"_s },
    });
    DataSource_SEPET = std::make_unique<DataSource>(&form.sepet);
    m_grid->setDataSource(DataSource_SEPET.get());
    m_grid->installEventFilter(this);
    dikey->addWidget(m_grid, 1);
    dikey->addWidget(cubukKur());
    m_siparisFormu = new SiparisFormu(form, *this, this);
    dikey->addWidget(m_siparisFormu);

    menuKur();
    connect(m_grid, &GridView::rowDoubleClicked, this, [this] { Deitir1Click(); });
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &yer) { m_popupMenu1->popup(yer); });
    connect(m_siparisFormu->Button2(), &QPushButton::clicked, this, &SepetSekmesi::Button2Click);
    connect(&form, &TForm1::sekmeGosterildi, this, [this](QWidget *gosterilen) {
        if (gosterilen == m_form.ssepet)
            ssepetShow();
    });
    SepetToplamlariHesapla();
}

SepetSekmesi::~SepetSekmesi() = default;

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

void SepetSekmesi::setKayitYeriSorucu(KayitYeriSorucu sorucu)
{
    m_kayitYeriSorucu = std::move(sorucu);
}

bool SepetSekmesi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::Resize)
        cxGrid2Resize();
    return QWidget::eventFilter(watched, event);
}

void SepetSekmesi::ssepetShow()
{
    m_lbluyarbakiye->clear();
    CariBakiyeUyariBak();
    SepetiYenile();
    m_siparisFormu->TeslimVeKargoTurleriYukle();
}

bool SepetSekmesi::SepetiYenile()
{
    std::unique_ptr<SqlConnection> kopya = m_form.BaglantiKopyasi(1);
    if (!kopya)
        return false;
    try {
        ConnectionCloser kapat(*kopya);
        TServerMethods1Client proxy(kopya->DBXConnection());
        DataPacket paket = proxy.SepetVer2(m_form.sbilgi().CARINO());
        sepetPaketiniDenetle(paket);
        ParaBicimiUygula(*paket.data);
        m_form.sepet.SetData(std::move(*paket.data));
    } catch (const Error &e) {
        Application::showException(e.message());
        return false;
    }
    m_form.RozetYaz(m_form.ssepet, QString::number(m_form.sepet.RecordCount()) + u"=Sepet"_s);
    SepetToplamlariHesapla();
    return true;
}

void SepetSekmesi::SepetToplamlariHesapla()
{
    m_siparisFormu->ToplamlariYaz(SepetToplamlariniHesapla(m_form.sepet));
}

bool SepetSekmesi::satiraGit()
{
    const int satir = m_grid->currentRow();
    if (satir < 0 || !m_form.sepet.Active())
        return false;
    m_form.sepet.SetRecNo(satir + 1);
    return true;
}

void SepetSekmesi::Deitir1Click()
{
    if (!satiraGit())
        return;
    ClientDataSet &sepet = m_form.sepet;
    const int sirano = sepet.FieldByName(u"SIRANO"_s)->AsInteger();
    if (m_grid->focusedColumnCaption() != secBasligi) {
        SepetSatiriDuzenle(sirano);
        return;
    }
    const int yeni = sepet.FieldByName(u"SEC"_s)->AsInteger() == 0 ? 1 : 0;
    // The mark changes here only once the server has it, so the totals never count a line the
    // order would leave out.
    if (!SecimiGonder(sirano, yeni))
        return;
    sepet.Edit();
    sepet.FieldByName(u"SEC"_s)->SetAsInteger(yeni);
    sepet.Post();
    SepetToplamlariHesapla();
}

void SepetSekmesi::SepetSatiriDuzenle(int sirano)
{
    ClientDataSet &sepet = m_form.sepet;
    if (!sepet.Active() || !sepet.Locate(u"SIRANO"_s, sirano))
        return;
    const int stokno = sepet.FieldByName(u"STOKNO"_s)->AsInteger();
    const std::optional<MiktarGirisi> giris
        = m_form.miktarPenceresi()(&m_form, sepet, stokno, MiktarModu::SepetSatiri);
    if (!giris || !sepet.Locate(u"SIRANO"_s, sirano))
        return;
    if (SatirDegisikligiGonder(sirano, giris->miktar, giris->fiyat))
        SepetiYenile();
}

bool SepetSekmesi::SatirDegisikligiGonder(int sirano, double miktar, double fiyat)
{
    const ClientDataSet &sepet = m_form.sepet;
    const TSonucBilgisi &oturum = m_form.sbilgi();
    SqlConnection &bagc = m_form.bagc();
    try {
        const auto alan = [&](const QString &ad) {
            return sepet.FieldByName(ad);
        };
        // The line keeps its stored rates: rates typed in the window are not sent.
        const QString barkod = alan(u"BARKOD"_s)->AsString();
        const QString stokadi = alan(u"STOKADI"_s)->AsString();
        const int kdv = alan(u"KDV"_s)->AsInteger();
        const double ind1 = alan(u"INDIRIMORANI1"_s)->AsFloat();
        const double ind2 = alan(u"INDIRIMORANI2"_s)->AsFloat();
        const double ind3 = alan(u"INDIRIMORANI3"_s)->AsFloat();
        const double ind4 = alan(u"INDIRIMORANI4"_s)->AsFloat();
        auto bilgi = m_form.OturumKopyasi();
        if (!BaglantiKur(bagc, 1, m_form.baglantiBeklemesi()))
            return false;
        ConnectionCloser kapat(bagc);
        TServerMethods1Client proxy(bagc.DBXConnection());
        proxy.SepetGuncelle2(std::move(bilgi), oturum.CARINO(), 0, barkod, stokadi, miktar, kdv,
                             fiyat, ind1, oturum.Sirano(), sirano, ind2, ind3, ind4);
    } catch (const Error &e) {
        Application::showException(e.message());
        return false;
    }
    return true;
}

bool SepetSekmesi::SecimiGonder(int sirano, int secim)
{
    std::unique_ptr<SqlConnection> kopya = m_form.BaglantiKopyasi(1);
    if (!kopya)
        return false;
    try {
        ConnectionCloser kapat(*kopya);
        TServerMethods1Client proxy(kopya->DBXConnection());
        proxy.SepetSecimGuncelle(sirano, secim);
    } catch (const Error &e) {
        Application::showException(e.message());
        return false;
    }
    return true;
}

void SepetSekmesi::SatrSil1Click()
{
    if (!satiraGit())
        return;
    const ClientDataSet &sepet = m_form.sepet;
    const int sirano = sepet.FieldByName(u"SIRANO"_s)->AsInteger();
    const QString aciklama = sepet.FieldByName(u"BARKOD"_s)->AsString() + u"-"_s
        + sepet.FieldByName(u"STOKADI"_s)->AsString();
    if (MesajGoster(u"Satırı silmek istiyor musunuz "_s, mtConfirmation, buttonSet({ mbYes, mbNo }),
                    mbNo)
        != mrYes)
        return;
    SqlConnection &bagc = m_form.bagc();
    if (!BaglantiKur(bagc, 1, m_form.baglantiBeklemesi()))
        return;
    try {
        ConnectionCloser kapat(bagc);
        TServerMethods1Client proxy(bagc.DBXConnection());
        proxy.SepetSatirSil(m_form.OturumKopyasi(), sirano, aciklama);
    } catch (const Error &e) {
        Application::showException(e.message());
        return;
    }
    SepetiYenile();
    MesajGoster(u"Satır silindi !"_s, mtInformation, buttonSet({ mbOK }), mbOK);
}

void SepetSekmesi::HepsiniSil1Click()
{
    if (!VeriVarmi(m_form.sepet))
        return;
    if (MesajGoster(u"Tüm Sepeti Silmek İstiyor musunuz "_s, mtConfirmation,
                    buttonSet({ mbYes, mbNo }), mbNo)
        != mrYes)
        return;
    auto bilgi = m_form.OturumKopyasi();
    SqlConnection &bagc = m_form.bagc();
    if (!BaglantiKur(bagc, 1, m_form.baglantiBeklemesi()))
        return;
    try {
        ConnectionCloser kapat(bagc);
        TServerMethods1Client proxy(bagc.DBXConnection());
        proxy.SepetHepsiniSil(std::move(bilgi));
    } catch (const Error &e) {
        Application::showException(e.message());
        return;
    }
    MesajGoster(u"Sepet Silindi !"_s, mtInformation, buttonSet({ mbOK }), mbOK);
    SepetiYenile();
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
    ClientDataSet &sepet = m_form.sepet;
    if (VeriVarmi(sepet)) {
        const int yer = sepet.RecNo();
        sepet.DisableControls();
        struct Ac
        {
            ClientDataSet &ds;
            ~Ac() { ds.EnableControls(); }
        } ac { sepet };
        // A line is marked once the server has its mark. The first line the server does not
        // take ends the walk: the rest keep marks that agree with the server, and the user is
        // not asked to wait through one failed connection per line.
        for (sepet.First(); !sepet.Eof(); sepet.Next()) {
            if (!SecimiGonder(sepet.FieldByName(u"SIRANO"_s)->AsInteger(), secim))
                break;
            sepet.Edit();
            sepet.FieldByName(u"SEC"_s)->SetAsInteger(secim);
            sepet.Post();
        }
        sepet.SetRecNo(yer);
    }
    SepetToplamlariHesapla();
    if (QLineEdit *araedit = m_form.araedit(); araedit->isEnabled()) {
        araedit->selectAll();
        araedit->setFocus();
    }
}

void SepetSekmesi::Button2Click()
{
    const QString yol = m_kayitYeriSorucu ? m_kayitYeriSorucu(this) : QString();
    if (yol.isEmpty())
        return;
    try {
        GridiXlsKaydet(*m_grid, yol);
    } catch (const Error &e) {
        Application::showException(e.message());
    }
}

void SepetSekmesi::cxGrid2Resize()
{
    if (!m_grid->isEnabled())
        return;
    const QScreen *ekran = screen();
    KolonlariDuzenle(ekran ? ekran->geometry().width() : 0);
}

void SepetSekmesi::KolonlariDuzenle(int ekranGenisligi)
{
    if (ekranGenisligi > genisEkran)
        m_grid->KolonlariOranla(m_grid->width());
    else
        m_grid->bestFit();
}

void SepetSekmesi::CariBakiyeUyariBak()
{
    const int no = ++m_uyariNo;
    // The clone is made here: bagc belongs to the UI thread. The worker holds nothing of the
    // window; the label is written by the completion, which is dropped once this tab is gone.
    std::shared_ptr<SqlConnection> kopya = m_form.bagc().CloneConnection();
    auto metin = std::make_shared<QString>();
    BackgroundTask::Run(
        this,
        [kopya, metin, carino = m_form.sbilgi().CARINO(), bekle = m_form.baglantiBeklemesi()] {
            *metin = uyariyiAl(*kopya, carino, bekle);
        },
        [this, no, metin] {
            if (no == m_uyariNo)
                m_lbluyarbakiye->setText(*metin);
        });
}
