/*
 * Shows one order's lines read-only in a grid over m_sepet, with their totals and the order's
 * footer in a SiparisAlti panel below. Doldur swaps in the new lines and footer, then SepetHesapla
 * rewrites the panel and sizes the window. The constructor runs SepetHesapla once on the still
 * empty dataset. The grid's resize events come back through eventFilter, so the columns are shared
 * out again whenever its width changes.
 */
#include "orders/ayrintisiparis.h"

#include "orders/evrakparcalari.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gridview.h"
#include "ui/excelkaydet.h"

#include <QEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tayrinti_siparis::Tayrinti_siparis(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"ayrinti_siparis"_s);
    setWindowTitle(u"Sipariş Ayrıntısı"_s);
    auto *dikey = new QVBoxLayout(this);

    m_grid = new GridView(this);
    m_grid->setObjectName(u"cxGridDBTableView1"_s);
    m_grid->setColumns(siparisSatiriKolonlari());
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(30);
    m_grid->setFooterSummaries({ { SummaryKind::Count, u"VERILISTARIHI"_s },
                                 { SummaryKind::Sum, u"MIKTAR"_s },
                                 { SummaryKind::Sum, u"KALAN"_s } });
    // Declared after m_sepet, the DataSource is destroyed before the dataset it points at.
    m_kaynak = std::make_unique<DataSource>(&m_sepet);
    m_grid->setDataSource(m_kaynak.get());
    m_grid->installEventFilter(this);
    dikey->addWidget(m_grid, 1);
    m_alt = new SiparisAlti(this);
    dikey->addWidget(m_alt);

    connect(m_alt->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_alt->Button2, &QPushButton::clicked, this, [this] { ExcelKaydet(this, *m_grid); });
    SepetHesapla();
}

Tayrinti_siparis::~Tayrinti_siparis()
{
    // The grid is a child widget and is deleted only by the base destructor, after m_kaynak is
    // gone, so it is detached from the DataSource first.
    m_grid->setDataSource(nullptr);
}

void Tayrinti_siparis::Doldur(ClientDataSet &&satirlar, const TSiparisDipAyrinti &dip)
{
    m_grid->beginUpdate();
    m_sepet.SetData(std::move(satirlar));
    m_grid->endUpdate();
    asagi.Kopyala(dip);
    SepetHesapla();
}

void Tayrinti_siparis::SepetHesapla()
{
    m_alt->toplamlariYaz(m_sepet);
    m_alt->dipYaz(asagi, true);

    // The parent's screen is used when there is a parent. A 1920×1080 screen gives a 1820×930
    // window; with no screen the size stays as it was.
    if (const QScreen *ekran = parentWidget() ? parentWidget()->screen() : screen()) {
        const QRect alan = ekran->geometry();
        resize(alan.width() - 100, alan.height() - 150);
    }
}

bool Tayrinti_siparis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::Resize)
        cxGrid2Resize();
    return QDialog::eventFilter(watched, event);
}

void Tayrinti_siparis::cxGrid2Resize()
{
    m_grid->KolonlariOranla(m_grid->width());
}
