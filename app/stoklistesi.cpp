/*
 * Shows stock search results from the server in a grid and connects that grid to the tab's search
 * bar, its context menu and the basket. A search starts in aramayiBaslat: the loader runs
 * StokAramaYap, which checks the server's answer before it replaces m_stok, and then runs a
 * completion callback that either writes the result count into the tab badge or empties the list
 * if the customer changed during the search. Resize events on the grid, caught in eventFilter,
 * call StokGridiniDuzenle, which shows either the four price columns or the single drawn price
 * summary, depending on window width. Double click, Enter and "Sepete Ekle" go through satiraGit,
 * which moves the dataset's cursor to the grid's current row before the basket or the orders
 * window reads it.
 */
#include "app/stoklistesi.h"

#include "app/aramacubugu.h"
#include "app/sepetservisi.h"
#include "app/stokikonlari.h"
#include "app/tabcontext.h"
#include "app/tabloader.h"
#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "common/servercall.h"
#include "orders/tumsiparisler.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Wider than this the four price columns show; up to it (included) the price summary cell.
constexpr int genisPencere = 1152;

// The money columns that the layout rule swaps against the price summary.
const QString fiyatKolonlari[] = { u"LISTEFIYAT1"_s, u"KAMPFIYAT"_s, u"NETFIYAT"_s, u"KDVDAHIL"_s };

// Formats one money field of the row with the shared money format; the value is read as a double,
// so each line of the summary uses the same format as the money columns.
QString para(const GridCell &hucre, const QString &alan)
{
    return formatFloat(hucre.value(alan).toDouble(), ParaBicimi);
}

// The price summary for narrow windows, one amount per line.
void fiyatBilgisiCiz(QPainter &p, const QRect &alan, const GridCell &hucre)
{
    QStringList satirlar { u"Liste Fiyatı: "_s + para(hucre, u"LISTEFIYAT1"_s) };
    // The campaign line appears only for a campaign price above zero, so a row without one draws
    // three lines instead of four.
    if (hucre.value(u"KAMPFIYAT"_s).toDouble() > 0)
        satirlar << u"Kampanyalı Fiyat: "_s + para(hucre, u"KAMPFIYAT"_s);
    satirlar << u"NetFiyat: "_s + para(hucre, u"NETFIYAT"_s)
             << u"KDV li Fiyat: "_s + para(hucre, u"KDVDAHIL"_s);
    // The text is inset 10 pixels on each side and word-wrapped inside the cell; the narrow
    // layout's row height of 100 leaves room for the four lines.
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
    { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2, .whole = true },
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

} // namespace

StokListesi::StokListesi(TabContext &sekme)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
{
    setObjectName(u"cxGrid1"_s);
    // A zero-margin layout on the tab page with this widget as its only item, so the list fills
    // the page.
    auto *dikey = new QVBoxLayout(sekme.sayfa());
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
    // The grid reads m_stok through this data source; the destructor detaches it from the grid
    // before the members go.
    DataSource1 = std::make_unique<DataSource>(&m_stok);
    m_grid->setDataSource(DataSource1.get());
    // Both the grid and its inner table are filtered: eventFilter uses the grid's resize events
    // for the layout and the table's Escape for the search box, telling them apart by `watched`.
    m_grid->installEventFilter(this);
    m_grid->tableView()->installEventFilter(this);
    icerik->addWidget(m_grid);
    // Focusing the tab page puts the focus in the table.
    sekme.sayfa()->setFocusProxy(m_grid->tableView());

    AramaCubugu &cubuk = sekme.aramaCubugu();
    m_yukleyici = std::make_unique<TabLoader>(
        sekme.sunucu(), this,
        TabLoader::Parts { sekme.animasyon(), cubuk.araedit(), m_grid, DataSource1.get() });

    menuKur();
    // Double click and Enter do the same thing as the menu's "Sepete Ekle": they add the current
    // row to the basket.
    connect(m_grid, &GridView::rowDoubleClicked, this, [this] { SepeteEkle(); });
    connect(m_grid, &GridView::enterPressed, this, [this] { SepeteEkle(); });
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &yer) { m_popstok->popup(yer); });

    connect(&sekme, &TabContext::musteriDegisti, this, &StokListesi::musteriDegisti);
    connect(&cubuk, &AramaCubugu::araIstendi, this, &StokListesi::araeditEnter);
    connect(&cubuk, &AramaCubugu::temizleIstendi, this, &StokListesi::SpeedButton1Click);
    connect(&cubuk, &AramaCubugu::listeyeGecIstendi, this, [this] {
        // On an empty result the request to move to the list is ignored; otherwise the first row
        // is made current if none is, so a following Enter has a row to add.
        if (m_grid->rowCount() == 0)
            return;
        m_sekme.etkinlestir();
        if (m_grid->currentRow() < 0)
            m_grid->setCurrentRow(0);
        m_grid->tableView()->setFocus(Qt::TabFocusReason);
    });
}

StokListesi::~StokListesi()
{
    // The grid is a child and outlives the members; it lets go of the dataset first.
    m_grid->setDataSource(nullptr);
}

void StokListesi::menuKur()
{
    m_popstok = new QMenu(this);
    m_popstok->setObjectName(u"popstok"_s);
    m_S2 = m_popstok->addAction(u"Sepete Ekle"_s);
    m_S2->setObjectName(u"S2"_s);
    connect(m_S2, &QAction::triggered, this, &StokListesi::SepeteEkle);
    m_popstok->addSeparator()->setObjectName(u"N5"_s);
    // Has no action of its own in the stock list.
    m_B1 = m_popstok->addAction(u"Sipariş Bakiyeleriniz"_s);
    m_B1->setObjectName(u"B1"_s);
    // Stays disabled because it has no handler here.
    m_B1->setEnabled(false);
    m_popstok->addSeparator()->setObjectName(u"N9"_s);
    m_S3 = m_popstok->addAction(u"Siparişleri Göster"_s);
    m_S3->setObjectName(u"S3"_s);
    connect(m_S3, &QAction::triggered, this, &StokListesi::S3Click);
}

bool StokListesi::aramaSuruyor() const
{
    // musteriDegisti uses the same check to decide whether to empty the list now or after the
    // running search.
    return m_yukleyici->isRunning();
}

bool StokListesi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::Resize) {
        // Every resize of the grid lays out the columns again; the event is not consumed, so the
        // grid still handles it.
        StokGridiniDuzenle();
    } else if (watched == m_grid->tableView() && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
               && m_grid->incrementalSearchText().isEmpty()) {
        // Back to the search box, for the next search (Escape first ends a typed search).
        m_sekme.aramaCubugu().odakla();
        // Consuming Escape keeps it from the table. While an incremental search text is typed, the
        // condition fails and the table gets Escape to end that search.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StokListesi::araeditEnter()
{
    m_sekme.etkinlestir();
    const QString metin = m_sekme.aramaCubugu().metin();
    // The length is checked on the trimmed text, but the untrimmed text is searched: "  ab " trims
    // to "ab", two characters, and is refused.
    if (metin.trimmed().size() < 3) {
        MesajGoster(u"Lütfen en az 3 harf giriniz !"_s, mtWarning, buttonSet({ mbOK }), mbOK);
        return;
    }
    aramayiBaslat(metin);
}

void StokListesi::SpeedButton1Click()
{
    AramaCubugu &cubuk = m_sekme.aramaCubugu();
    // Clearing is ignored while the search bar is disabled.
    if (!cubuk.aramaEtkin())
        return;
    if (m_stok.Active()) {
        m_stok.EmptyDataSet();
        // After clearing, the badge shows the plain tab title, while listeyiBosalt writes a count
        // of 0.
        m_sekme.rozetYaz(sekmeBasligi(SekmeKimligi::StokListesi));
    }
    m_sekme.etkinlestir();
    m_grid->clearFilters();
    cubuk.temizle();
    cubuk.odakla();
}

void StokListesi::aramayiBaslat(const QString &metin)
{
    // Old filters are cleared so that they cannot hide rows of the new results.
    m_grid->clearFilters();
    ClientDataSet *stok = &m_stok;
    // A failed search replaces nothing: the previous results and their badge stay, and the
    // message says why (the server's reason for a refusal, the connection message otherwise).
    m_yukleyici->start([metin, stok](CallScope &cagri) { StokAramaYap(cagri, metin, *stok); },
                       [this](const CallOutcome &sonuc) {
                           // std::exchange reads and resets the flag in one step, so only this
                           // search is discarded. A customer change wins even over a successful
                           // search, because the rows carry the previous customer's prices.
                           if (std::exchange(m_baskaMusteriIcin, false))
                               listeyiBosalt();
                           else if (sonuc.ok())
                               m_sekme.rozeteSayiYaz(m_stok.RecordCount());
                           // The focus goes back to the search box after every search, whether it
                           // succeeded or failed.
                           m_sekme.aramaCubugu().odakla();
                       });
}

void StokListesi::musteriDegisti()
{
    // The prices shown were the other customer's. A search under way fills the list on its
    // worker; the list is emptied once it has ended.
    if (m_yukleyici->isRunning())
        m_baskaMusteriIcin = true;
    else
        listeyiBosalt();
}

void StokListesi::listeyiBosalt()
{
    if (m_stok.Active())
        m_stok.EmptyDataSet();
    m_sekme.rozeteSayiYaz(0);
}

void StokListesi::StokAramaYap(CallScope &cagri, const QString &metin, ClientDataSet &stok)
{
    DataPacket paket = cagri.proxy.StokAraGetirLortax(metin, cagri.sessionCopy());
    // The answer is checked before it replaces the list, so a bad one leaves nothing half-read.
    if (!paket.data || !paket.data->Active() || !paket.data->FindField(u"IND1"_s))
        throw Error(u"StokAraGetirLortax eksik bir liste döndürdü"_s, Error::Kind::BadAnswer);
    // The packet is prepared with ParaBicimiUygula on the worker before it becomes the list's
    // data, so the list never holds an unprepared packet.
    ParaBicimiUygula(*paket.data);
    // The checked packet's data is moved into the dataset in one step.
    stok.SetData(std::move(*paket.data));
}

void StokListesi::StokGridiniDuzenle()
{
    // No layout is done while the search bar is disabled.
    if (!m_sekme.aramaCubugu().aramaEtkin())
        return;
    // A window exactly 1152 wide counts as narrow: the summary shows, the price columns hide and
    // rows are 100 high. At 1153 the four columns show and rows are 60 high.
    const bool genis = m_sekme.sayfa()->window()->width() > genisPencere;
    // A column the user-kind rules hid (campaign prices for kind 4) stays hidden.
    const bool kampanyaYok = m_yukleyici->caller().musteriTipi() == 4;
    // beginUpdate and endUpdate bracket all column and height changes as one update.
    m_grid->beginUpdate();
    for (const QString &alan : fiyatKolonlari)
        m_grid->setColumnShown(alan, genis && !(kampanyaYok && alan == u"KAMPFIYAT"_s));
    m_grid->setColumnShown(u"FiyatBilgisi"_s, !genis);
    m_grid->setRowHeight(genis ? 60 : 100);
    // Columns are sized in proportion to the grid width first. The fixed narrow widths below come
    // afterwards so that they override the proportional ones.
    m_grid->KolonlariOranla(m_grid->width());
    if (!genis) {
        for (const QString &alan : { u"OEM1"_s, u"OEM2"_s, u"OEM3"_s })
            m_grid->setColumnWidth(alan, 80);
        m_grid->setColumnWidth(u"FiyatBilgisi"_s, 150);
    }
    m_grid->endUpdate();
}

bool StokListesi::satiraGit()
{
    // Grid rows count from 0 and dataset records from 1, so row 0 is record 1. With no current row
    // or an inactive dataset it returns false and the caller does nothing.
    const int satir = m_grid->currentRow();
    if (satir < 0 || !m_stok.Active())
        return false;
    m_stok.SetRecNo(satir + 1);
    return true;
}

void StokListesi::SepeteEkle()
{
    // The basket call locks the grid and runs with the tab's animation while the current record is
    // added.
    if (satiraGit())
        m_sekme.sepet().SepeteEkle(m_stok, MiktarModu::StokListesi,
                                   CallLock({ m_grid }, m_sekme.animasyon()));
}

void StokListesi::S3Click()
{
    // Opens the orders window for the current row's stock number, with this widget's window as its
    // parent.
    if (satiraGit())
        Ttumsiparisler::Ac(m_sekme.sunucu(), m_stok.FieldByName(u"STOK_STOKNO"_s)->AsInteger(),
                           window());
}
