/*
 * Shows two period reports in tabs, each a grid over its own dataset: orders received, grouped by
 * SATICIADI with the sum of TUTAR and the count of TARIH per group and in the footer, and stocks
 * sold with four footer sums. Goster checks both dates, takes the page in front and the period as
 * day numbers, and runs the report on the server caller. The worker reads and checks the answer
 * into a new dataset, and only a successful call moves it into that page's dataset. Each grid
 * exports itself to Excel from its pop-up menu.
 */
#include "orders/raporform.h"

#include "common/parabicimi.h"
#include "common/serveraccess.h"
#include "orders/tarihsec.h"
#include "platform/core/clientdataset.h"
#include "platform/remote/dbxcommand.h"
#include "platform/widgets/application.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/artwork.h"
#include "ui/excelkaydet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The captions are the field names.
const GridColumn siparisKolonlari[] = {
    { .field = u"SATICIADI"_s, .shown = false },
    { .field = u"IDNO"_s, .shown = false, .kind = ColumnKind::Number },
    { .field = u"CARINO"_s, .shown = false, .kind = ColumnKind::Number },
    { .field = u"TARIH"_s, .kind = ColumnKind::Date },
    { .field = u"KUR"_s, .shown = false },
    { .field = u"KURTL"_s, .shown = false, .kind = ColumnKind::Money },
    { .field = u"VERENIDNO"_s, .shown = false, .kind = ColumnKind::Number },
    { .field = u"VERGI"_s, .kind = ColumnKind::Money },
    { .field = u"NETTUTAR"_s, .kind = ColumnKind::Money },
    { .field = u"TUTAR"_s, .kind = ColumnKind::Money },
    { .field = u"KARGO"_s },
    { .field = u"TESLIM"_s },
    { .field = u"VEREN"_s },
    { .field = u"CARIKOD"_s, .whole = true },
    { .field = u"CARIADI"_s },
    { .field = u"DURUM"_s },
    { .field = u"KARGOADI"_s },
};

const GridColumn stokKolonlari[] = {
    { .field = u"BARKOD"_s, .whole = true },
    { .field = u"KOD"_s, .whole = true },
    { .field = u"ADI"_s },
    { .field = u"DEPARTMAN"_s },
    { .field = u"MIKTAR"_s, .kind = ColumnKind::Number },
    { .field = u"NETTUTAR"_s, .kind = ColumnKind::Money },
    { .field = u"TLVERGI"_s, .kind = ColumnKind::Money },
    { .field = u"TUTAR"_s, .kind = ColumnKind::Money },
};

// A page's grid, exported to .xls from its pop-up menu.
GridView *raporGridi(QWidget *sahip, const QString &ad, std::span<const GridColumn> kolonlar,
                     std::vector<GridSummary> toplamlar)
{
    // The grid is a child of sahip and the menu a child of the grid, so Qt deletes both with the
    // dialog.
    auto *grid = new GridView(sahip);
    grid->setObjectName(ad);
    grid->setColumns(kolonlar);
    grid->setFooterSummaries(std::move(toplamlar));
    auto *menu = new QMenu(grid);
    QAction *excel = menu->addAction(u"Excel'e Aktar"_s);
    excel->setObjectName(u"ExcelAktar"_s);
    // The connection has sahip as its context, so it ends when the dialog is destroyed; the lambda
    // writes the grid's rows through ExcelKaydet.
    QObject::connect(excel, &QAction::triggered, sahip,
                     [sahip, grid] { ExcelKaydet(sahip, *grid); });
    // The menu pops up where the grid reports the request; the signal's first argument is not
    // used.
    QObject::connect(grid, &GridView::contextMenuRequested, menu,
                     [menu](int, const QPoint &yer) { menu->popup(yer); });
    return grid;
}

// A report as the server sends it, checked before it replaces the page's rows.
void raporuOku(DbxReader *okuyucu, const QString &metot, std::initializer_list<QString> alanlar,
               ClientDataSet &hedef)
{
    // A null reader means the server gave no result set; it is reported as a bad answer instead of
    // leaving the page empty.
    if (!okuyucu)
        throw Error(u"%1 raporu döndürmedi."_s.arg(metot), Error::Kind::BadAnswer);
    // Copying before checking does no harm here, because hedef is a fresh dataset that replaces
    // the page's rows only after raporuOku returns.
    hedef.CopyFromReader(*okuyucu);
    // Each name the page's summaries or grouping rely on must be present; FindField compares names
    // case-folded, so any spelling of the case matches.
    for (const QString &alan : alanlar) {
        if (!hedef.FindField(alan))
            throw Error(u"%1 raporunda %2 alanı yok."_s.arg(metot, alan), Error::Kind::BadAnswer);
    }
    ParaBicimiUygula(hedef);
}

} // namespace

Traporform::Traporform(const ServerAccess &sunucu, QWidget *parent)
    : QDialog(parent)
    , m_cagiran(sunucu, this)
{
    setObjectName(u"raporform"_s);
    setWindowTitle(u"Raporlar"_s);
    auto *dikey = new QVBoxLayout(this);

    auto *ust = new QHBoxLayout;
    auto *etiket = new QLabel(u"Tarihler"_s, this);
    const QDate bugun = QDate::currentDate();
    // The period starts on the first day of the current month and ends today.
    m_tarih1 = new DateEdit(QDate(bugun.year(), bugun.month(), 1), this);
    m_tarih1->setObjectName(u"tarih1"_s);
    m_tarih2 = new DateEdit(bugun, this);
    m_tarih2->setObjectName(u"tarih2"_s);
    etiket->setBuddy(m_tarih1);
    m_goster = new QPushButton(u"Göster"_s, this);
    m_goster->setObjectName(u"Button1"_s);
    m_goster->setDefault(true);
    GifAnimator *gif = loadingAnimation(this, u"gifrapor"_s);
    m_animasyon = gif;
    ust->addWidget(etiket);
    ust->addWidget(m_tarih1);
    ust->addWidget(m_tarih2);
    ust->addWidget(m_goster);
    ust->addWidget(gif);
    ust->addStretch(1);
    dikey->addLayout(ust);

    m_sayfalar = new QTabWidget(this);
    m_sayfalar->setObjectName(u"PageControl1"_s);
    // The same two summaries serve the order page's footer and each representative group.
    const std::vector<GridSummary> tutarVeSayi
        = { { SummaryKind::Sum, u"TUTAR"_s }, { SummaryKind::Count, u"TARIH"_s } };
    m_siparisGrid = raporGridi(this, u"tabsiparis"_s, siparisKolonlari, tutarVeSayi);
    m_siparisKaynagi = std::make_unique<DataSource>(&m_siparis);
    m_siparisGrid->setDataSource(m_siparisKaynagi.get());
    // Rows are grouped by SATICIADI, a hidden column, so each group carries its own TUTAR sum and
    // row count.
    m_siparisGrid->setGroupField(u"SATICIADI"_s);
    m_siparisGrid->setGroupSummaries(tutarVeSayi);
    m_sayfalar->addTab(m_siparisGrid, u"Alınan Siparişler"_s);
    m_stokGrid = raporGridi(this, u"tabstok"_s, stokKolonlari,
                            { { SummaryKind::Sum, u"MIKTAR"_s },
                              { SummaryKind::Sum, u"NETTUTAR"_s },
                              { SummaryKind::Sum, u"TLVERGI"_s },
                              { SummaryKind::Sum, u"TUTAR"_s } });
    m_stokKaynagi = std::make_unique<DataSource>(&m_stok);
    m_stokGrid->setDataSource(m_stokKaynagi.get());
    m_sayfalar->addTab(m_stokGrid, u"Satılan Stoklar"_s);
    dikey->addWidget(m_sayfalar, 1);
    // The dates, Göster and the tabs are handed to the caller's lock together with the loading
    // animation.
    m_cagiran.setLock(CallLock({ m_goster, m_sayfalar, m_tarih1, m_tarih2 }, m_animasyon));

    connect(m_goster, &QPushButton::clicked, this, [this] { Goster(); });
    setMaximized(*this);
    m_tarih1->setFocus();
}

Traporform::~Traporform()
{
    // The member DataSource objects are destroyed before the QDialog base deletes its child grids;
    // detaching here keeps the grids from pointing at freed sources in between.
    m_siparisGrid->setDataSource(nullptr);
    m_stokGrid->setDataSource(nullptr);
}

Traporform::Sayfa Traporform::sayfa() const
{
    // Any page other than the stock grid, a missing current page included, counts as the order
    // page.
    return m_sayfalar->currentWidget() == m_stokGrid ? Sayfa::Stok : Sayfa::Siparis;
}

void Traporform::setSayfa(Sayfa sayfa)
{
    m_sayfalar->setCurrentWidget(grid(sayfa));
}

GridView *Traporform::grid(Sayfa sayfa) const
{
    return sayfa == Sayfa::Stok ? m_stokGrid : m_siparisGrid;
}

void Traporform::Goster(ServerCall::Done sonra)
{
    // TarihOkunuyor points out an invalid date and moves the focus there; the second date is only
    // checked when the first reads.
    if (!TarihOkunuyor(*m_tarih1) || !TarihOkunuyor(*m_tarih2))
        return;
    // The page is taken now, so switching tabs while the call runs still fills the page that was
    // asked for.
    const Sayfa s = sayfa();
    // Only whole day numbers go to the worker; it gets copies of the two values and of the page,
    // never the widgets.
    const double ilk = dayNumberOfDate(m_tarih1->date());
    const double son = dayNumberOfDate(m_tarih2->date());
    m_cagiran.run(
        [s, ilk, son](CallScope &c) {
            // The worker builds its own dataset; a failure in reading or checking throws before
            // anything reaches the page.
            auto yeni = std::make_unique<ClientDataSet>();
            if (s == Sayfa::Siparis)
                raporuOku(c.proxy.RaporAlinanSiparisler(c.sessionCopy(), ilk, son),
                          u"RaporAlinanSiparisler"_s, { u"SATICIADI"_s, u"TARIH"_s, u"TUTAR"_s },
                          *yeni);
            else
                raporuOku(c.proxy.RaporEnCokSatilanStoklar(c.sessionCopy(), ilk, son),
                          u"RaporEnCokSatilanStoklar"_s,
                          { u"MIKTAR"_s, u"NETTUTAR"_s, u"TLVERGI"_s, u"TUTAR"_s }, *yeni);
            return yeni;
        },
        [this, s, sonra = std::move(sonra)](const CallOutcome &sonuc,
                                            std::unique_ptr<ClientDataSet> yeni) {
            // On failure the page keeps the rows it showed; sonra still hears the outcome below.
            if (sonuc.ok()) {
                GridView *g = grid(s);
                // The swap is wrapped in beginUpdate and endUpdate, and bestFit runs only after
                // it, so the columns are fitted to the new rows.
                g->beginUpdate();
                (s == Sayfa::Stok ? m_stok : m_siparis).SetData(std::move(*yeni));
                g->endUpdate();
                g->bestFit();
                // Only the stock page selects its first row, and only when the result has one.
                if (s == Sayfa::Stok && g->rowCount() > 0)
                    g->setCurrentRow(0);
                // Order groups start collapsed, so each representative first shows as one line
                // with its sums.
                g->collapseAllGroups();
            }
            if (sonra)
                sonra(sonuc);
        });
}
