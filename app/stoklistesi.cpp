#include "app/stoklistesi.h"

#include "app/form1.h"
#include "app/tabloader.h"
#include "common/baglantikur.h"
#include "common/mesaj.h"
#include "common/utils.h"
#include "platform/artwork.h"
#include "platform/clientdataset.h"
#include "platform/datasource.h"
#include "platform/error.h"
#include "platform/gifanimator.h"
#include "platform/gridview.h"
#include "platform/numberformat.h"
#include "server/proxim.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString stokListesiBasligi = u"Stok Listesi"_s;

// Wider than this the four price columns show; up to it (included) the price summary cell.
constexpr int genisPencere = 1152;

// The money columns that the layout rule swaps against the price summary.
const QString fiyatKolonlari[] = { u"LISTEFIYAT1"_s, u"KAMPFIYAT"_s, u"NETFIYAT"_s, u"KDVDAHIL"_s };

QPixmap durumIkonu(int durum)
{
    return Artwork::stateIcon(durum);
}

QPixmap evetHayirIkonu(int deger)
{
    if (deger == 1)
        return Artwork::yesIcon();
    if (deger == 0)
        return Artwork::noIcon();
    return {};
}

QPixmap resimIkonu(int deger)
{
    return deger == 1 ? Artwork::pictureIcon() : QPixmap();
}

QString para(const GridCell &hucre, const QString &alan)
{
    return formatFloat(hucre.value(alan).toDouble(), ParaBicimi);
}

// The price summary for narrow windows, one amount per line.
void fiyatBilgisiCiz(QPainter &p, const QRect &alan, const GridCell &hucre)
{
    QStringList satirlar { u"Liste Fiyatı: "_s + para(hucre, u"LISTEFIYAT1"_s) };
    if (hucre.value(u"KAMPFIYAT"_s).toDouble() > 0)
        satirlar << u"Kampanyalı Fiyat: "_s + para(hucre, u"KAMPFIYAT"_s);
    satirlar << u"NetFiyat: "_s + para(hucre, u"NETFIYAT"_s)
             << u"KDV li Fiyat: "_s + para(hucre, u"KDVDAHIL"_s);
    p.drawText(alan.adjusted(10, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
               satirlar.join(u'\n'));
}

// The columns of the stock list in display order. Columns marked not customizable stay out of
// the column chooser until the user-kind rules let them in.
const GridColumn stokKolonlari[] = {
    { .field = u"DEPOBIRDURUM"_s,
      .caption = u"Depo"_s,
      .kind = ColumnKind::StateIcon,
      .icon = durumIkonu },
    { .field = u"DURUM"_s,
      .caption = u"Durum"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::StateIcon,
      .alignment = Qt::AlignHCenter,
      .icon = durumIkonu },
    { .field = u"DEPOIKIDURUM"_s,
      .caption = u"Antalya"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::StateIcon,
      .icon = durumIkonu },
    { .field = u"OEM1"_s, .caption = u"Oem1"_s, .tag = 2, .shown = false, .wordWrap = true },
    { .field = u"OEM2"_s, .caption = u"Oem2"_s, .tag = 2, .shown = false, .wordWrap = true },
    { .field = u"OEM3"_s, .caption = u"Oem3"_s, .tag = 2, .shown = false, .wordWrap = true },
    { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2 },
    { .field = u"ADI"_s, .caption = u"Açıklama"_s, .tag = 3 },
    { .field = u"OEM4"_s, .caption = u"Oem4"_s, .tag = 2, .shown = false },
    { .field = u"STOK_STOKNO"_s, .shown = false, .customizable = false },
    { .field = u"FINISHKOD"_s, .caption = u"Finish Kod"_s, .tag = 2, .shown = false },
    { .field = u"URETICIKODU"_s, .caption = u"Üretici Kod"_s, .tag = 2, .shown = false },
    { .field = u"RESIM"_s,
      .caption = u"Resim"_s,
      .kind = ColumnKind::PictureIcon,
      .icon = resimIkonu },
    { .field = u"BARKOD_BARKODNO"_s, .shown = false, .customizable = false },
    { .field = u"DIGERADI"_s, .caption = u"Diğer Adı"_s, .tag = 3, .shown = false },
    { .field = u"DPKOD"_s, .tag = 2, .shown = false, .customizable = false },
    { .field = u"OEMNO"_s, .caption = u"Oem No"_s, .tag = 2, .shown = false },
    { .field = u"BIRIM"_s, .caption = u"Birim"_s, .shown = false },
    { .field = u"MARKA"_s, .caption = u"Marka"_s, .tag = 2 },
    { .field = u"MODEL"_s, .caption = u"Model"_s, .tag = 2 },
    { .field = u"ANAGRUP"_s, .caption = u"Ana Grup"_s, .tag = 2, .shown = false },
    { .field = u"OZELKOD"_s, .caption = u"Özel Kod"_s, .tag = 2 },
    { .field = u"KALAN"_s, .shown = false, .customizable = false },
    { .field = u"DEPOBIRADET"_s,
      .caption = u"IZMIRADET"_s,
      .shown = false,
      .customizable = false,
      .alignment = Qt::AlignRight | Qt::AlignVCenter },
    { .field = u"DEPOIKIADET"_s,
      .caption = u"ANTALYAADET"_s,
      .shown = false,
      .customizable = false,
      .alignment = Qt::AlignRight | Qt::AlignVCenter },
    { .field = u"PKOD"_s, .shown = false, .customizable = false },
    { .field = u"KDV"_s, .shown = false },
    { .field = u"ALINANSIPARIS"_s, .shown = false, .customizable = false },
    { .field = u"VERILENSIPARIS"_s, .shown = false, .customizable = false },
    { .field = u"LISTEFIYAT1"_s,
      .caption = u"Liste Fiyatı"_s,
      .tag = 2,
      .shown = false,
      .kind = ColumnKind::Money },
    { .field = u"KAMPFIYAT"_s,
      .caption = u"Kampanyalı Fiyat"_s,
      .tag = 2,
      .shown = false,
      .kind = ColumnKind::Money },
    { .field = u"FIYAT"_s,
      .caption = u"Liste Fiyatı"_s,
      .tag = 2,
      .shown = false,
      .kind = ColumnKind::Money },
    { .field = u"Y"_s,
      .caption = u"Yeni"_s,
      .kind = ColumnKind::YesNoIcon,
      .icon = evetHayirIkonu },
    { .field = u"K"_s,
      .caption = u"Kampanyalı"_s,
      .kind = ColumnKind::YesNoIcon,
      .icon = evetHayirIkonu },
    { .field = u"INDIRIMYAZI"_s,
      .caption = u"İndirim Oran"_s,
      .tag = 2,
      .alignment = Qt::AlignHCenter | Qt::AlignVCenter },
    { .field = u"NETFIYAT"_s,
      .caption = u"Net Fiyatı"_s,
      .tag = 2,
      .shown = false,
      .kind = ColumnKind::Money },
    { .field = u"KDVDAHIL"_s,
      .caption = u"KDV Dahil Fiyat"_s,
      .tag = 3,
      .kind = ColumnKind::Money },
    { .field = u"FiyatBilgisi"_s,
      .caption = u"Fiyat Bilgisi"_s,
      .tag = 2,
      .kind = ColumnKind::Drawn,
      .draw = fiyatBilgisiCiz },
};

// Letters the search keys cannot hold become their plain Latin letters as they are typed.
QChar aramaHarfi(QChar c)
{
    switch (c.unicode()) {
    case u'ğ':
        return u'g';
    case u'ü':
        return u'u';
    case u'ş':
        return u's';
    case u'ö':
        return u'o';
    case u'ç':
        return u'c';
    case u'Ğ':
        return u'G';
    case u'Ü':
        return u'U';
    case u'Ş':
        return u'S';
    case u'İ':
        return u'I';
    case u'Ö':
        return u'O';
    case u'Ç':
        return u'C';
    case u'ı':
        return u'I';
    default:
        return c;
    }
}

} // namespace

StokListesi::StokListesi(TForm1 &form)
    : QWidget(form.sstoklistesi)
    , m_form(form)
{
    setObjectName(u"cxGrid1"_s);
    auto *dikey = new QVBoxLayout(form.sstoklistesi);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->addWidget(this);
    auto *icerik = new QVBoxLayout(this);
    icerik->setContentsMargins(0, 0, 0, 0);

    m_grid = new GridView(this);
    m_grid->setObjectName(u"cxGrid1DBTableView1"_s);
    m_grid->setColumns(stokKolonlari);
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(40);
    m_grid->setFooterSummaries({ { SummaryKind::Count, u"BARKOD"_s } });
    DataSource1 = std::make_unique<DataSource>(&form.stok);
    m_grid->setDataSource(DataSource1.get());
    m_grid->installEventFilter(this);
    icerik->addWidget(m_grid);

    m_yukleyici = std::make_unique<TabLoader>(
        form, TabLoader::Parts { form.gifstokara(), form.araedit(), m_grid, DataSource1.get() });

    menuKur();
    connect(m_grid, &GridView::rowDoubleClicked, this, [this] { SepeteEkle(); });
    connect(m_grid, &GridView::enterPressed, this, [this] { SepeteEkle(); });
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &yer) { m_popstok->popup(yer); });

    form.araedit()->installEventFilter(this);
    connect(form.araedit(), &QLineEdit::returnPressed, this, &StokListesi::araeditEnter);
    connect(form.SpeedButton2(), &QPushButton::clicked, this, &StokListesi::SpeedButton2Click);
    connect(form.SpeedButton1(), &QPushButton::clicked, this, &StokListesi::SpeedButton1Click);
}

StokListesi::~StokListesi() = default;

void StokListesi::menuKur()
{
    m_popstok = new QMenu(this);
    m_popstok->setObjectName(u"popstok"_s);
    m_S2 = m_popstok->addAction(u"Sepete Ekle"_s);
    m_S2->setObjectName(u"S2"_s);
    connect(m_S2, &QAction::triggered, this, &StokListesi::SepeteEkle);
    m_S3 = m_popstok->addAction(u"Siparişleri Göster"_s);
    m_S3->setObjectName(u"S3"_s);
    m_S3->setEnabled(false); // until the order-history window is known
    connect(m_S3, &QAction::triggered, this, &StokListesi::S3Click);
    // Has no action of its own in the stock list.
    m_B1 = m_popstok->addAction(u"Sipariş Bakiyeleriniz"_s);
    m_B1->setObjectName(u"B1"_s);
    m_B1->setEnabled(false);
}

void StokListesi::setSiparisleriGoster(std::function<void(int)> goster)
{
    m_siparisleriGoster = std::move(goster);
    m_S3->setEnabled(bool(m_siparisleriGoster));
}

bool StokListesi::aramaSuruyor() const
{
    return m_yukleyici->isRunning();
}

bool StokListesi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::Resize) {
        StokGridiniDuzenle();
    } else if (watched == m_form.araedit() && event->type() == QEvent::KeyPress) {
        auto *tus = static_cast<QKeyEvent *>(event);
        const QString metin = tus->text();
        if (metin.size() == 1 && aramaHarfi(metin.front()) != metin.front()) {
            m_form.araedit()->insert(QString(aramaHarfi(metin.front()).toUpper()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StokListesi::araeditEnter()
{
    m_form.SekmeyiAc(m_form.sstoklistesi);
    const QString metin = m_form.araedit()->text();
    if (metin.trimmed().size() < 3) {
        MesajGoster(u"Lütfen en az 3 harf giriniz !"_s, mtWarning, buttonSet({ mbOK }), mbOK);
        return;
    }
    aramayiBaslat(metin);
}

void StokListesi::SpeedButton2Click()
{
    if (m_form.araedit()->isEnabled())
        araeditEnter();
}

void StokListesi::SpeedButton1Click()
{
    QLineEdit *araedit = m_form.araedit();
    if (!araedit->isEnabled())
        return;
    if (m_form.stok.Active()) {
        m_form.stok.EmptyDataSet();
        m_form.RozetYaz(m_form.sstoklistesi, stokListesiBasligi);
    }
    m_form.SekmeyiAc(m_form.sstoklistesi);
    m_grid->clearFilters();
    araedit->clear();
    araedit->selectAll();
    araedit->setFocus();
}

void StokListesi::aramayiBaslat(const QString &metin)
{
    m_grid->clearFilters();
    // The worker gets copies: the session record and the pause belong to the UI thread.
    auto bilgi = std::make_shared<TSonucBilgisi>();
    bilgi->Kopyala(m_form.sbilgi());
    ClientDataSet *stok = &m_form.stok;
    m_yukleyici->start(
        [metin, bilgi, stok, bekle = m_form.baglantiBeklemesi()](SqlConnection &kopya) {
            return StokAramaYap(kopya, metin, *bilgi, *stok, bekle);
        },
        [this](bool hata) {
            QLineEdit *araedit = m_form.araedit();
            if (hata) {
                if (m_form.stok.Active())
                    m_form.stok.EmptyDataSet();
                m_form.RozetYaz(m_form.sstoklistesi, stokListesiBasligi);
            } else {
                m_form.RozetYaz(m_form.sstoklistesi,
                                QString::number(m_form.stok.RecordCount()) + u"=Stok Listesi"_s);
            }
            araedit->selectAll();
            araedit->setFocus();
        });
}

bool StokListesi::StokAramaYap(SqlConnection &kopya, const QString &metin,
                               const TSonucBilgisi &bilgi, ClientDataSet &stok,
                               const std::function<void(int)> &bekle)
{
    if (!BaglantiKur(kopya, 0, bekle))
        return true;
    bool hata = false;
    // Every failure of the call or of its answer is reported as the search's connection error.
    try {
        auto kopyaBilgi = std::make_unique<TSonucBilgisi>();
        kopyaBilgi->Kopyala(bilgi);
        TServerMethods1Client proxy(kopya.DBXConnection());
        DataPacket paket = proxy.StokAraGetirLortax(metin, std::move(kopyaBilgi));
        // The answer is checked before it replaces the list, so a bad one leaves nothing half-read.
        if (!paket.data || !paket.data->Active() || !paket.data->FindField(u"IND1"_s))
            throw Error(u"StokAraGetirLortax eksik bir liste döndürdü"_s);
        ParaBicimiUygula(*paket.data);
        stok.SetData(std::move(*paket.data));
    } catch (const Error &) {
        hata = true;
    }
    kopya.Close();
    return hata;
}

void StokListesi::StokGridiniDuzenle()
{
    if (!m_form.araedit()->isEnabled())
        return;
    const bool genis = m_form.width() > genisPencere;
    // A column the user-kind rules hid (campaign prices for kind 4) stays hidden.
    const bool kampanyaYok = m_form.sbilgi().MusteriTipi() == 4;
    m_grid->beginUpdate();
    for (const QString &alan : fiyatKolonlari)
        m_grid->setColumnShown(alan, genis && !(kampanyaYok && alan == u"KAMPFIYAT"_s));
    m_grid->setColumnShown(u"FiyatBilgisi"_s, !genis);
    m_grid->setRowHeight(genis ? 60 : 100);
    m_grid->KolonlariOranla(m_grid->width());
    if (!genis) {
        for (const QString &alan : { u"OEM1"_s, u"OEM2"_s, u"OEM3"_s })
            m_grid->setColumnWidth(alan, 80);
        m_grid->setColumnWidth(u"FiyatBilgisi"_s, 150);
    }
    m_grid->endUpdate();
}

void StokListesi::SepeteEkle()
{
    const int satir = m_grid->currentRow();
    if (satir < 0 || !m_form.stok.Active())
        return;
    m_form.stok.SetRecNo(satir + 1);
    const int stokno = m_form.stok.FieldByName(u"STOK_STOKNO"_s)->AsInteger();
    if (!m_form.sepet.Active())
        m_form.SepetiYenile();
    if (const int sirano = m_form.SepettekiSatir(stokno))
        m_form.SepetSatiriDuzenle(sirano);
    else
        ListedenEkle(m_form.stok, stokno, MiktarModu::StokListesi);
}

void StokListesi::S3Click()
{
    const int satir = m_grid->currentRow();
    if (satir < 0 || !m_siparisleriGoster)
        return;
    m_form.stok.SetRecNo(satir + 1);
    m_siparisleriGoster(m_form.stok.FieldByName(u"STOK_STOKNO"_s)->AsInteger());
}

void StokListesi::ListedenEkle(ClientDataSet &kaynak, int stokno, MiktarModu mod)
{
    const std::optional<MiktarGirisi> giris =
        m_form.miktarPenceresi()(&m_form, kaynak, stokno, mod);
    if (giris)
        UrunSepeteEkle(kaynak, *giris);
}

bool StokListesi::UrunSepeteEkle(ClientDataSet &kaynak, const MiktarGirisi &giris)
{
    auto bilgi = m_form.OturumKopyasi();
    const int carino = bilgi->CARINO();
    const int verenid = bilgi->Sirano();
    SqlConnection &bagc = m_form.bagc();
    if (!BaglantiKur(bagc, 1, m_form.baglantiBeklemesi()))
        return false;
    // Its errors go on to the caller.
    ConnectionCloser kapat(bagc);
    const auto alan = [&](const QString &ad) {
        return kaynak.FieldByName(ad);
    };
    TServerMethods1Client proxy(bagc.DBXConnection());
    const int sonuc = proxy.SepetEkle2(
        std::move(bilgi), carino, alan(u"STOK_STOKNO"_s)->AsInteger(),
        alan(u"BARKOD"_s)->AsString(), alan(u"ADI"_s)->AsString(), giris.miktar,
        alan(u"KDV"_s)->AsInteger(), giris.fiyat, giris.indirim[0], verenid,
        alan(u"K"_s)->AsInteger(), giris.indirim[1], giris.indirim[2], giris.indirim[3]);
    if (sonuc != 1)
        return false;
    m_form.SepetiYenile();
    return true;
}
