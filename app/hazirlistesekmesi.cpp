/*
 * Builds the two tabs that show a stock list the server prepares ("Yeni Stoklar" and "Kampanyalı
 * Stoklar") from one shared class and a per-tab definition: grid name, columns, quantity-window
 * mode and reader. Showing the tab starts `Getir`, which hands the definition's reader to the tab
 * loader. The reader's checked packet replaces `m_liste`, and the grid sees it through `m_kaynak`.
 * Double click, Enter and the menu all lead to `SepeteEkle`, which moves `m_liste` to the focused
 * row and passes it to the basket service. Column widths are refitted after each read and on grid
 * resizes.
 */
#include "app/hazirlistesekmesi.h"

#include "app/sepetservisi.h"
#include "app/stokikonlari.h"
#include "app/tabcontext.h"
#include "app/tabloader.h"
#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/excelkaydet.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTableView>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Wider than this the columns share the grid's width; up to it each fits its contents.
constexpr int genisPencere = 1152;

// The columns of a list: those both lists begin with, then `kalan`.
std::vector<GridColumn> listeKolonlari(std::initializer_list<GridColumn> kalan)
{
    // Seven leading columns shared by both lists; `STOK_STOKNO` stays hidden and out of the column
    // chooser because the basket flow needs it as a field, not as a visible column.
    std::vector<GridColumn> kolonlar = {
        { .field = u"OEM1"_s, .caption = u"Oem1"_s, .tag = 2, .shown = false },
        { .field = u"OEM2"_s, .caption = u"Oem2"_s, .tag = 2, .shown = false },
        { .field = u"OEM3"_s, .caption = u"Oem3"_s, .tag = 2, .shown = false },
        { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2, .whole = true },
        { .field = u"ADI"_s, .caption = u"Açıklama"_s, .tag = 3 },
        { .field = u"OEM4"_s, .caption = u"Oem4"_s, .tag = 2, .shown = false },
        { .field = u"STOK_STOKNO"_s, .shown = false, .customizable = false },
    };
    // `kalan` is appended after the shared part, so each list's own columns always follow the
    // seven common ones in the order written.
    kolonlar.insert(kolonlar.end(), kalan);
    return kolonlar;
}

// 7 shared plus 24 own columns, 31 in all. `KALAN`, `ALINANSIPARIS`, `VERILENSIPARIS`, `K` and
// `KAMPFIYAT` appear here under the same field names the user-kind rules look up for this grid's
// name, so those rules can show or hide them after login.
const std::vector<GridColumn> yeniKolonlari = listeKolonlari({
    { .field = u"FINISHKOD"_s, .caption = u"Finish Kod"_s, .tag = 2 },
    { .field = u"URETICIKODU"_s, .caption = u"Üretici Kod"_s, .tag = 2, .shown = false },
    { .field = u"BARKOD_BARKODNO"_s, .shown = false, .customizable = false },
    { .field = u"DIGERADI"_s, .caption = u"Diğer Adı"_s, .tag = 3, .shown = false },
    { .field = u"DPKOD"_s, .tag = 2, .shown = false, .customizable = false },
    { .field = u"OEMNO"_s, .caption = u"Oem No"_s, .tag = 2, .shown = false },
    { .field = u"BIRIM"_s, .caption = u"Birim"_s },
    { .field = u"MARKA"_s, .caption = u"Marka"_s, .tag = 2 },
    { .field = u"MODEL"_s, .caption = u"Model"_s, .tag = 2 },
    { .field = u"ANAGRUP"_s, .caption = u"Ana Grup"_s, .tag = 2, .shown = false },
    { .field = u"OZELKOD"_s, .caption = u"Özel Kod"_s, .tag = 2, .shown = false },
    { .field = u"KALAN"_s, .shown = false, .customizable = false },
    { .field = u"PKOD"_s, .shown = false, .customizable = false },
    { .field = u"KDV"_s, .shown = false },
    { .field = u"ALINANSIPARIS"_s, .shown = false, .customizable = false },
    { .field = u"VERILENSIPARIS"_s, .shown = false, .customizable = false },
    { .field = u"FIYAT"_s,
      .caption = u"Liste Fiyatı2"_s,
      .tag = 2,
      .shown = false,
      .kind = ColumnKind::Money },
    { .field = u"K"_s,
      .caption = u"Kampanyalı"_s,
      .kind = ColumnKind::YesNoIcon,
      .icon = evetHayirIkonu },
    { .field = u"LISTEFIYAT1"_s,
      .caption = u"Liste Fiyatı"_s,
      .tag = 2,
      .kind = ColumnKind::Money },
    { .field = u"KAMPFIYAT"_s,
      .caption = u"Kampanyalı Fiyatı"_s,
      .tag = 2,
      .kind = ColumnKind::Money },
    { .field = u"INDIRIMYAZI"_s,
      .caption = u"Indirim Oran"_s,
      .tag = 2,
      .alignment = Qt::AlignHCenter | Qt::AlignVCenter },
    { .field = u"INDIRIM"_s, .caption = u"İndirim Oran"_s, .shown = false, .customizable = false },
    { .field = u"NETFIYAT"_s, .caption = u"Net Fiyatı"_s, .tag = 2, .kind = ColumnKind::Money },
    { .field = u"KDVDAHIL"_s,
      .caption = u"KDV Dahil Fiyat"_s,
      .tag = 2,
      .kind = ColumnKind::Money },
});

// 7 shared plus 25 own columns, 32 in all. Unlike the new-stocks list, `FIYAT` here is the visible
// campaign price and `ESKIFIYAT` carries the list price.
const std::vector<GridColumn> kampanyaKolonlari = listeKolonlari({
    { .field = u"RESIM"_s,
      .caption = u"Resim"_s,
      .kind = ColumnKind::PictureIcon,
      .icon = resimIkonu },
    { .field = u"FINISHKOD"_s, .caption = u"Finish Kod"_s, .tag = 2 },
    { .field = u"URETICIKODU"_s, .caption = u"Üretici Kod"_s, .tag = 2, .shown = false },
    { .field = u"BARKOD_BARKODNO"_s, .shown = false, .customizable = false },
    { .field = u"DIGERADI"_s, .caption = u"Diğer Adı"_s, .tag = 3, .shown = false },
    { .field = u"DPKOD"_s, .tag = 2, .shown = false, .customizable = false },
    { .field = u"OEMNO"_s, .caption = u"Oem No"_s, .tag = 2, .shown = false },
    { .field = u"BIRIM"_s, .caption = u"Birim"_s },
    { .field = u"MARKA"_s, .caption = u"Marka"_s, .tag = 2 },
    { .field = u"MODEL"_s, .caption = u"Model"_s, .tag = 2 },
    { .field = u"ANAGRUP"_s, .caption = u"Ana Grup"_s, .tag = 2, .shown = false },
    { .field = u"OZELKOD"_s, .caption = u"Özel Kod"_s, .tag = 2, .shown = false },
    { .field = u"KALAN"_s, .shown = false, .customizable = false },
    { .field = u"PKOD"_s, .shown = false, .customizable = false },
    { .field = u"KDV"_s, .shown = false },
    { .field = u"ALINANSIPARIS"_s, .shown = false, .customizable = false },
    { .field = u"VERILENSIPARIS"_s, .shown = false, .customizable = false },
    { .field = u"ESKIFIYAT"_s, .caption = u"Liste Fiyatı"_s, .tag = 2, .kind = ColumnKind::Money },
    { .field = u"FIYAT"_s, .caption = u"Kampanyalı Fiyatı"_s, .tag = 2, .kind = ColumnKind::Money },
    { .field = u"Y"_s,
      .caption = u"Yeni"_s,
      .kind = ColumnKind::YesNoIcon,
      .icon = evetHayirIkonu },
    { .field = u"K"_s,
      .caption = u"Kampanyalı"_s,
      .kind = ColumnKind::YesNoIcon,
      .icon = evetHayirIkonu },
    { .field = u"INDIRIM"_s, .caption = u"İndirim Oran"_s, .shown = false, .customizable = false },
    { .field = u"INDIRIMYAZI"_s,
      .caption = u"İndirim Oran"_s,
      .tag = 2,
      .alignment = Qt::AlignHCenter | Qt::AlignVCenter },
    { .field = u"NETFIYAT"_s, .caption = u"Net Fiyatı"_s, .tag = 2, .kind = ColumnKind::Money },
    { .field = u"KDVDAHIL"_s,
      .caption = u"KDV Dahil Fiyat"_s,
      .tag = 2,
      .kind = ColumnKind::Money },
    { .field = u"DURUM"_s,
      .caption = u"Durum"_s,
      .kind = ColumnKind::StateIcon,
      .alignment = Qt::AlignHCenter,
      .icon = durumIkonu },
});

// A list as the server sends it, checked before it replaces the shown one: the add-to-basket
// flow reads these fields.
DataPacket listeyiDenetle(DataPacket paket, const QString &metot)
{
    // A null packet or an inactive dataset is rejected with `BadAnswer` before anything is loaded,
    // so the caller's dataset is never replaced by nothing.
    if (!paket.data || !paket.data->Active())
        throw Error(u"%1 bir liste döndürmedi."_s.arg(metot), Error::Kind::BadAnswer);
    // These four fields are required because the basket flow and the quantity window read them.
    // `IND1` is the first discount field of the list mode, and a packet lacking any of them is
    // rejected whole.
    for (const QString &alan : { u"STOK_STOKNO"_s, u"BARKOD"_s, u"FIYAT"_s, u"IND1"_s }) {
        if (!paket.data->FindField(alan))
            throw Error(u"%1 listesinde %2 alanı yok."_s.arg(metot, alan), Error::Kind::BadAnswer);
    }
    ParaBicimiUygula(*paket.data);
    return paket;
}

const HazirListeSekmesi::Tanim yeniTanimi {
    u"cxGridDBTableView5"_s, yeniKolonlari, MiktarModu::YeniStoklar,
    [](CallScope &c) {
        // The new-stocks list depends only on the session's customer number.
        return listeyiDenetle(c.proxy.YenilerVer2(c.carino()), u"YenilerVer2"_s);
    }
};

// The second argument is the user kind, which decides whether campaigns are seen at all.
const HazirListeSekmesi::Tanim kampanyaTanimi {
    u"cxGridDBTableViewkampanyali"_s, kampanyaKolonlari, MiktarModu::KampanyaliStoklar,
    [](CallScope &c) {
        return listeyiDenetle(c.proxy.KampanyaliVer2(c.carino(), c.musteriTipi()),
                              u"KampanyaliVer2"_s);
    }
};

} // namespace

HazirListeSekmesi::HazirListeSekmesi(TabContext &sekme, const Tanim &tanim)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
    , m_tanim(tanim)
{
    m_grid = sekmeGridiKur(sekme, this, tanim.grid, tanim.kolonlar);
    m_grid->setRowHeight(60);
    // The footer counts rows through the `BARKOD` column, which both lists contain and
    // `listeyiDenetle` requires.
    m_grid->setFooterSummaries({ { SummaryKind::Count, u"BARKOD"_s } });
    m_kaynak = std::make_unique<DataSource>(&m_liste);
    m_grid->setDataSource(m_kaynak.get());
    // The grid's resize events come back through `eventFilter` to refit the columns.
    m_grid->installEventFilter(this);
    // The grid is passed to the loader in two roles, alongside the tab's animation and the data
    // source, for the duration of a read.
    m_yukleyici = std::make_unique<TabLoader>(
        sekme.sunucu(), this,
        TabLoader::Parts { sekme.animasyon(), m_grid, m_grid, m_kaynak.get() });

    m_menu = new QMenu(this);
    QAction *ekle = m_menu->addAction(u"Sepete Ekle"_s);
    ekle->setObjectName(u"SepeteEkle"_s);
    connect(ekle, &QAction::triggered, this, &HazirListeSekmesi::SepeteEkle);
    m_menu->addSeparator();
    QAction *excel = m_menu->addAction(u"Excel'e Aktar"_s);
    excel->setObjectName(u"ExcelAktar"_s);
    connect(excel, &QAction::triggered, this, [this] { ExcelKaydet(this, *m_grid); });

    // Double click, Enter and the "Sepete Ekle" action all use the same handler, so they act
    // identically on the focused row.
    connect(m_grid, &GridView::rowDoubleClicked, this, &HazirListeSekmesi::SepeteEkle);
    connect(m_grid, &GridView::enterPressed, this, &HazirListeSekmesi::SepeteEkle);
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &yer) { m_menu->popup(yer); });
    // Each showing of the tab re-reads the list, so it is fetched again every time, not only once.
    connect(&sekme, &TabContext::gosterildi, this, &HazirListeSekmesi::Getir);
}

HazirListeSekmesi::~HazirListeSekmesi()
{
    // `m_kaynak` is destroyed with the members, before the QWidget base deletes the child grid;
    // detaching here keeps the grid from holding a pointer to a destroyed data source while it is
    // torn down.
    m_grid->setDataSource(nullptr);
}

void HazirListeSekmesi::Getir()
{
    // The work step captures only the target dataset and the function pointer. `SetData` runs only
    // if the reader returns; a throw from `listeyiDenetle` leaves the shown list as it was.
    ClientDataSet *hedef = &m_liste;
    const auto oku = m_tanim.oku;
    m_yukleyici->start([hedef, oku](CallScope &c) { hedef->SetData(std::move(*oku(c).data)); },
                       [this](const CallOutcome &sonuc) {
                           // The badge takes the new row count only on success, so a failed read
                           // keeps the old count. The columns are refitted in either case.
                           if (sonuc.ok())
                               m_sekme.rozeteSayiYaz(m_liste.RecordCount());
                           kolonlariDuzenle();
                       });
}

void HazirListeSekmesi::SepeteEkle()
{
    // `currentRow` is zero-based and `SetRecNo` is one-based: row 0 is record 1. No focused row
    // (-1) or a list that was never loaded makes this a silent no-op.
    const int satir = m_grid->currentRow();
    if (satir < 0 || !m_liste.Active())
        return;
    m_liste.SetRecNo(satir + 1);
    m_sekme.sepet().SepeteEkle(m_liste, m_tanim.mod, CallLock({ m_grid }, m_sekme.animasyon()));
}

bool HazirListeSekmesi::eventFilter(QObject *watched, QEvent *event)
{
    // A resize while the grid is disabled does not refit; the completion step in `Getir` refits
    // anyway once the read ends.
    if (watched == m_grid && event->type() == QEvent::Resize && m_grid->isEnabled())
        kolonlariDuzenle();
    return QWidget::eventFilter(watched, event);
}

void HazirListeSekmesi::kolonlariDuzenle()
{
    // The test uses the top-level window's width, not the grid's. At 1280 the columns are
    // proportioned to the grid's width; at 1152 or less each column is best-fitted to its
    // contents.
    if (m_sekme.sayfa()->window()->width() > genisPencere)
        m_grid->KolonlariOranla(m_grid->width());
    else
        m_grid->bestFit();
}

YeniStoklar::YeniStoklar(TabContext &sekme)
    : HazirListeSekmesi(sekme, yeniTanimi)
{
}

KampanyaliStoklar::KampanyaliStoklar(TabContext &sekme)
    : HazirListeSekmesi(sekme, kampanyaTanimi)
{
}
