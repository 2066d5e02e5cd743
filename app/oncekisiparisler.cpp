/*
 * Builds the previous-orders tab: a grid over the ONCEKILER dataset, filled again in the
 * background each time the tab is shown, plus a pop-up menu. soncekiShow hands siparisleriOku to
 * the TabLoader, which reads the list into a scratch dataset and replaces ONCEKILER only after
 * checking it; the completion then fits the columns. S1Click reads both the lines and the footer
 * of the focused order through the ServerCaller and opens the detail window only when both have
 * arrived. The other menu entries open the balances and all-orders windows or export the grid to
 * Excel.
 */
#include "app/oncekisiparisler.h"

#include "app/tabcontext.h"
#include "app/tabloader.h"
#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "common/servercall.h"
#include "orders/ayrintisiparis.h"
#include "orders/bakiyesiparisler.h"
#include "orders/tumsiparisler.h"
#include "platform/core/error.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/application.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/dialogseam.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/excelkaydet.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Columns marked customizable false stay out of the column chooser. IDNO is the field the footer
// counts and the field S1Click reads the order number from.
const GridColumn siparisKolonlari[] = {
    { .field = u"CARINO"_s, .shown = false, .customizable = false },
    { .field = u"IDNO"_s, .caption = u"Sipariş No"_s, .kind = ColumnKind::Number },
    { .field = u"TARIH"_s, .caption = u"Tarih"_s, .kind = ColumnKind::Date },
    { .field = u"KUR"_s, .caption = u"Kur"_s, .shown = false, .customizable = false },
    { .field = u"KURTL"_s, .caption = u"Kur TL"_s, .shown = false, .customizable = false },
    { .field = u"VERENIDNO"_s, .shown = false, .customizable = false },
    { .field = u"KARGO"_s, .caption = u"Kargo Türü"_s },
    { .field = u"TESLIM"_s, .caption = u"Teslim"_s },
    { .field = u"VEREN"_s, .caption = u"Veren"_s },
    { .field = u"CARIKOD"_s, .caption = u"Cari Kod"_s, .shown = false },
    { .field = u"CARIADI"_s, .caption = u"Cari Adı"_s, .shown = false },
    { .field = u"VERGI"_s, .caption = u"Vergi Tutarı"_s, .kind = ColumnKind::Money },
    { .field = u"NETTUTAR"_s, .caption = u"Net Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"TUTAR"_s, .caption = u"Tutar"_s, .kind = ColumnKind::Money },
    // "Tutar" is before discounts and VAT; the grand total is what the order was confirmed with.
    { .field = u"GENELTOPLAM"_s, .caption = u"Genel Toplam"_s, .kind = ColumnKind::Money },
    { .field = u"DURUM"_s, .caption = u"Durum"_s },
    { .field = u"KARGOADI"_s, .caption = u"Kargo Adı"_s },
    { .field = u"VERENINNOTU"_s, .caption = u"Verenin Notu"_s, .wordWrap = true },
    { .field = u"ALANNOTU"_s, .caption = u"Alanın Notu"_s, .wordWrap = true },
};

// The line amounts the detail's totals add up.
const QString tutarAlanlari[] = { u"TUTAR"_s, u"INDIRIMTUTAR"_s, u"NETTUTAR"_s, u"VERGITUTARI"_s };

// The width of the two note columns after the others are fitted to their contents.
constexpr int notGenisligi = 200;

// The order list as the server sends it: checked whole before it replaces what the tab shows.
void siparisleriOku(CallScope &c, ClientDataSet &hedef)
{
    // The list is requested for the account of the call scope.
    DbxReader *okuyucu = c.proxy.OncekiSiparisler(c.carino());
    if (!okuyucu)
        throw Error(u"OncekiSiparisler siparişlerin listesini döndürmedi."_s,
                    Error::Kind::BadAnswer);
    // The answer goes into a local dataset first, so a missing answer or one without IDNO throws
    // and leaves hedef holding the list it already showed.
    ClientDataSet siparisler;
    siparisler.CopyFromReader(*okuyucu);
    // IDNO is required because the footer count and the detail lookup both depend on it.
    if (!siparisler.FindField(u"IDNO"_s))
        throw Error(u"OncekiSiparisler listesinde IDNO alanı yok."_s, Error::Kind::BadAnswer);
    // Money formatting is applied before the move, so the grid never shows the unformatted list.
    ParaBicimiUygula(siparisler);
    hedef.SetData(std::move(siparisler));
}

} // namespace

OncekiSiparisler::OncekiSiparisler(TabContext &sekme)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
    , m_cagiran(sekme.sunucu(), this)
{
    setObjectName(u"cxGrid3"_s);
    m_grid = sekmeGridiKur(sekme, this, u"cxGridDBTableView2"_s, siparisKolonlari);
    // The footer shows how many orders the list holds, counted on IDNO.
    m_grid->setFooterSummaries({ { SummaryKind::Count, u"IDNO"_s } });
    // The tab owns the data source; the grid only points at it, and the destructor detaches it.
    DataSource_ONCEKI = std::make_unique<DataSource>(&ONCEKILER);
    m_grid->setDataSource(DataSource_ONCEKI.get());

    // While a detail call runs, the grid is held and the tab's loading animation plays.
    m_cagiran.setLock(CallLock({ m_grid }, sekme.animasyon()));
    m_yukleyici = std::make_unique<TabLoader>(
        sekme.sunucu(), this,
        TabLoader::Parts { sekme.animasyon(), m_grid, m_grid, DataSource_ONCEKI.get() });

    menuKur();
    connect(m_grid, &GridView::rowDoubleClicked, this, &OncekiSiparisler::S1Click);
    connect(m_grid, &GridView::enterPressed, this, &OncekiSiparisler::S1Click);
    // The menu opens at the point the grid reports.
    connect(m_grid, &GridView::contextMenuRequested, this,
            [this](int, const QPoint &yer) { m_poponceki->popup(yer); });
    // The list is read again on every showing of the tab, not just the first.
    connect(&sekme, &TabContext::gosterildi, this, &OncekiSiparisler::soncekiShow);
}

OncekiSiparisler::~OncekiSiparisler()
{
    // Child widgets are deleted after the members, so the grid would otherwise outlive the data
    // source it points at.
    m_grid->setDataSource(nullptr);
}

void OncekiSiparisler::menuKur()
{
    m_poponceki = new QMenu(this);
    m_poponceki->setObjectName(u"poponceki"_s);
    m_S1 = m_poponceki->addAction(u"Siparişi İncele"_s);
    m_S1->setObjectName(u"S1"_s);
    connect(m_S1, &QAction::triggered, this, &OncekiSiparisler::S1Click);
    m_poponceki->addSeparator();
    m_bakiyeler = m_poponceki->addAction(u"Sipariş Bakiyeleriniz"_s);
    m_bakiyeler->setObjectName(u"SipariBakiyeleriniz1"_s);
    connect(m_bakiyeler, &QAction::triggered, this, &OncekiSiparisler::SipariBakiyeleriniz1Click);
    m_poponceki->addSeparator();
    m_T1 = m_poponceki->addAction(u"Tüm Siparişler"_s);
    m_T1->setObjectName(u"T1"_s);
    connect(m_T1, &QAction::triggered, this, &OncekiSiparisler::T1Click);
    m_poponceki->addSeparator();
    QAction *excel = m_poponceki->addAction(u"Excel'e Aktar"_s);
    excel->setObjectName(u"ExcelAktar"_s);
    connect(excel, &QAction::triggered, this, [this] { ExcelKaydet(this, *m_grid); });
}

void OncekiSiparisler::T1Click()
{
    // All orders opens over this tab's top-level window, using the tab's server connection.
    Ttumsiparisler::Ac(m_sekme.sunucu(), 0, window());
}

void OncekiSiparisler::soncekiShow()
{
    // The reading function captures only the target dataset; the completion, which touches the
    // grid, captures this.
    ClientDataSet *hedef = &ONCEKILER;
    m_yukleyici->start([hedef](CallScope &c) { siparisleriOku(c, *hedef); },
                       [this](const CallOutcome &) {
                           // The note columns are set to a fixed width after the best fit, so long
                           // notes do not widen the grid.
                           m_grid->bestFit();
                           m_grid->setColumnWidth(u"VERENINNOTU"_s, notGenisligi);
                           m_grid->setColumnWidth(u"ALANNOTU"_s, notGenisligi);
                       });
}

void OncekiSiparisler::S1Click()
{
    const int satir = m_grid->currentRow();
    // With no focused row, or while the list is still loading and about to be replaced, the detail
    // is not opened.
    if (satir < 0 || m_yukleyici->isRunning())
        return;
    // The order number is taken from the grid cell before the call starts.
    const int idno = m_grid->cellValue(satir, u"IDNO"_s).toInt();

    // Both parts of the detail are read before the window opens: a window with an order's
    // footer but none of its lines (or the other way round) would look like a whole order.
    struct Ayrinti
    {
        ClientDataSet satirlar;
        TSiparisDipAyrinti dip;
    };
    m_cagiran.run(
        [idno](CallScope &c) {
            DbxReader *okuyucu = c.proxy.SiparisAyrintisi2(c.carino(), idno);
            if (!okuyucu)
                throw Error(u"SiparisAyrintisi2 siparişin satırlarını döndürmedi."_s,
                            Error::Kind::BadAnswer);
            auto ayrinti = std::make_unique<Ayrinti>();
            ayrinti->satirlar.CopyFromReader(*okuyucu);
            // All four amount fields must exist because the detail's totals add them up; a missing
            // one counts as a bad answer.
            for (const QString &alan : tutarAlanlari) {
                if (!ayrinti->satirlar.FindField(alan))
                    throw Error(u"SiparisAyrintisi2 listesinde tutar alanları yok."_s,
                                Error::Kind::BadAnswer);
            }
            ParaBicimiUygula(ayrinti->satirlar);
            // A missing footer is reported as refused, naming the order: for idno 57 the message
            // begins "57 numaralı sipariş".
            const TSiparisDipAyrinti *dip = c.proxy.SiparisAytintisiDip(0, idno);
            if (!dip)
                throw Error(u"%1 numaralı sipariş sunucuda bulunamadı."_s.arg(idno),
                            Error::Kind::Refused);
            ayrinti->dip.Kopyala(*dip);
            return ayrinti;
        },
        [this](const CallOutcome &sonuc, std::unique_ptr<Ayrinti> ayrinti) {
            // On a failed call no window opens.
            if (!sonuc.ok())
                return;
            // The detail window lives on the stack for the length of its modal run and is parented
            // to this tab's top-level window.
            Tayrinti_siparis pencere(window());
            pencere.Doldur(std::move(ayrinti->satirlar), ayrinti->dip);
            DialogSeam::runModal(pencere);
        });
}

void OncekiSiparisler::SipariBakiyeleriniz1Click()
{
    Tbakiyesiparisler pencere(m_sekme.sunucu(), Tbakiyesiparisler::Yer::Pencere, nullptr, window());
    // The balances are requested before the window is shown and run modally.
    pencere.BakiyeAlalim();
    pencere.Goster();
    DialogSeam::runModal(pencere);
}
