#include "orders/ayrintisiparis.h"

#include "common/excelkaydet.h"
#include "common/utils.h"
#include "orders/evrakparcalari.h"
#include "platform/datasource.h"
#include "platform/gridview.h"
#include "platform/numberformat.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The order's lines; the tag is the column's share of the width.
const GridColumn satirKolonlari[] = {
    { .field = u"VERILISTARIHI"_s, .caption = u"Sipariş Tarihi"_s, .kind = ColumnKind::Date },
    { .field = u"SIRANO"_s, .shown = false, .customizable = false },
    { .field = u"SIPARISNO"_s, .caption = u"Sipariş No"_s, .tag = 0, .shown = false },
    { .field = u"CARINO"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"TARIH"_s, .caption = u"Tarih"_s, .shown = false, .kind = ColumnKind::Date },
    { .field = u"AKTAR"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"STOKNO"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .tag = 2, .whole = true },
    { .field = u"FINISHKOD"_s, .caption = u"FinishKod"_s, .tag = 2 },
    { .field = u"OEMNO"_s, .caption = u"OEMNo"_s, .tag = 2 },
    { .field = u"STOKADI"_s, .caption = u"Stok Açıklama"_s, .tag = 3 },
    { .field = u"MIKTAR"_s, .caption = u"Miktar"_s, .kind = ColumnKind::Number },
    { .field = u"BIRIMFIYAT"_s, .caption = u"Birim Fiyat"_s, .kind = ColumnKind::Money },
    { .field = u"TUTAR"_s, .caption = u"Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"INDIRIMYAZI"_s,
      .caption = u"İn.Oranı%"_s,
      .tag = 2,
      .alignment = Qt::AlignHCenter | Qt::AlignVCenter },
    { .field = u"INDIRIMORANI1"_s,
      .caption = u"İn.Oranı%"_s,
      .shown = false,
      .kind = ColumnKind::Number },
    { .field = u"INDIRIMORANI2"_s, .shown = false, .kind = ColumnKind::Number },
    { .field = u"INDIRIMORANI3"_s, .shown = false, .kind = ColumnKind::Number },
    { .field = u"INDIRIMORANI4"_s, .shown = false, .kind = ColumnKind::Number },
    { .field = u"INDIRIMTUTAR"_s,
      .caption = u"İndirim Tutar"_s,
      .shown = false,
      .customizable = false,
      .kind = ColumnKind::Money },
    { .field = u"NETBIRIMFIYAT"_s, .caption = u"Net Fiyat"_s, .kind = ColumnKind::Money },
    { .field = u"KDV"_s, .kind = ColumnKind::Number },
    { .field = u"VERGITUTARI"_s, .caption = u"Vergi Tutarı"_s, .kind = ColumnKind::Money },
    { .field = u"NETTUTAR"_s, .caption = u"Net Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"KUR"_s, .caption = u"Kur"_s, .shown = false, .kind = ColumnKind::Money },
    { .field = u"KURTL"_s, .shown = false, .customizable = false },
    { .field = u"VERENIDNO"_s, .shown = false, .customizable = false },
    { .field = u"TESLIMID"_s, .shown = false, .customizable = false },
    { .field = u"KARGOID"_s, .shown = false, .customizable = false },
    { .field = u"IDNO"_s, .shown = false, .customizable = false },
    { .field = u"VERENSIRANO"_s, .shown = false, .customizable = false },
    { .field = u"SAAT"_s, .caption = u"Saat"_s, .shown = false },
    { .field = u"ACIKLAMA"_s, .caption = u"Açıklama"_s, .shown = false },
    { .field = u"VEREN"_s, .caption = u"Veren"_s },
    { .field = u"CARIKOD"_s, .caption = u"Cari Kod"_s, .shown = false, .customizable = false },
    { .field = u"CARIADI"_s, .caption = u"Cari Adı"_s, .shown = false, .customizable = false },
    { .field = u"OEM1"_s, .shown = false },
    { .field = u"OEM2"_s, .shown = false },
    { .field = u"OEM3"_s, .shown = false },
    { .field = u"OEM4"_s, .shown = false },
    { .field = u"DIGERADI"_s, .shown = false },
    { .field = u"DPKOD"_s, .shown = false },
    { .field = u"PKOD"_s, .shown = false },
    { .field = u"STOK_STOKNO"_s, .shown = false, .customizable = false },
    { .field = u"URETICIKODU"_s, .shown = false, .customizable = false },
    { .field = u"MARKA"_s, .caption = u"Marka"_s, .shown = false },
    { .field = u"MODEL"_s, .caption = u"Model"_s, .shown = false },
    { .field = u"ANAGRUP"_s, .caption = u"Ana Grup"_s, .shown = false },
    { .field = u"OZELKOD"_s, .caption = u"Özel Kod"_s, .shown = false },
    { .field = u"TESLIM"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"KARGO"_s, .tag = 0, .shown = false, .customizable = false },
    { .field = u"TESLIMEDILEN"_s, .caption = u"Teslim Edilen"_s, .kind = ColumnKind::Number },
    { .field = u"KALAN"_s, .caption = u"Kalan Bakiye"_s, .kind = ColumnKind::Number },
};

} // namespace

Tayrinti_siparis::Tayrinti_siparis(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"ayrinti_siparis"_s);
    setWindowTitle(u"Sipariş Ayrıntısı"_s);
    auto *dikey = new QVBoxLayout(this);

    m_grid = new GridView(this);
    m_grid->setObjectName(u"cxGridDBTableView1"_s);
    m_grid->setColumns(satirKolonlari);
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(30);
    m_grid->setFooterSummaries({ { SummaryKind::Count, u"VERILISTARIHI"_s },
                                 { SummaryKind::Sum, u"MIKTAR"_s },
                                 { SummaryKind::Sum, u"KALAN"_s } });
    m_kaynak = std::make_unique<DataSource>(&m_sepet);
    m_grid->setDataSource(m_kaynak.get());
    m_grid->installEventFilter(this);
    dikey->addWidget(m_grid, 1);
    dikey->addWidget(altKisimKur());

    connect(m_button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_button2, &QPushButton::clicked, this, [this] { ExcelKaydet(this, *m_grid); });
    SepetHesapla();
}

Tayrinti_siparis::~Tayrinti_siparis()
{
    m_grid->setDataSource(nullptr);
}

QWidget *Tayrinti_siparis::altKisimKur()
{
    auto *alt = new QWidget(this);
    auto *yatay = new QHBoxLayout(alt);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->addWidget(bilgiGrubu(alt, u"Sipariş Bilgileri"_s,
                                { { u"Sipariş Durumu:", u"_sipdurun", &m_sipdurun },
                                  { u"Teslim Cinsi:", u"_teslimcinsi", &m_teslimcinsi },
                                  { u"Kargo Cinsi:", u"_kargocinsi", &m_kargocinsi },
                                  { u"Kargo:", u"_kargo", &m_kargo },
                                  { u"Veren:", u"_veren", &m_veren } }),
                     2);

    for (const auto &[baslik, ad, memo] :
         { std::tuple { u"Mesajınız:"_s, u"_sizin"_s, &m_sizin },
           std::tuple { u"Siparişi Alanın Notu:"_s, u"_bizim"_s, &m_bizim } }) {
        auto *grup = new QGroupBox(baslik, alt);
        auto *icerik = new QVBoxLayout(grup);
        *memo = new QPlainTextEdit(grup);
        (*memo)->setObjectName(ad);
        (*memo)->setReadOnly(true);
        icerik->addWidget(*memo);
        yatay->addWidget(grup, 3);
    }

    m_toplamlar = new ToplamGrubu(alt);
    yatay->addWidget(m_toplamlar, 0);

    auto *tuslar = new QVBoxLayout;
    m_button1 = new QPushButton(u"Kapat"_s, alt);
    m_button1->setObjectName(u"Button1"_s);
    m_button2 = new QPushButton(u"Excel Kaydet"_s, alt);
    m_button2->setObjectName(u"Button2"_s);
    tuslar->addWidget(m_button1);
    tuslar->addWidget(m_button2);
    tuslar->addStretch(1);
    yatay->addLayout(tuslar);
    return alt;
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
    const SepetToplamlari t = SiparisToplamlariniHesapla(m_sepet);
    m_toplamlar->aratoplaml->setText(formatFloat(t.araToplam, ParaBicimi));
    m_toplamlar->indiriml->setText(formatFloat(t.indirim, ParaBicimi));
    m_toplamlar->vergil->setText(formatFloat(t.vergi, ParaBicimi));
    m_toplamlar->nettutarl->setText(formatFloat(t.netTutar, ParaBicimi));
    m_toplamlar->geneltoplaml->setText(formatFloat(t.genelToplam, GenelToplamBicimi));

    m_sipdurun->setText(asagi.Durumu());
    m_teslimcinsi->setText(asagi.TeslimCinsi());
    m_kargocinsi->setText(asagi.KargoCinsi());
    m_kargo->setText(asagi.Kargo());
    m_veren->setText(asagi.Veren());
    m_sizin->setPlainText(asagi.SizinMesaj());
    QString bizim = asagi.BizimMesaj();
    if (!asagi.SaticiNotu().trimmed().isEmpty()) {
        bizim += u"\n----------------------\nSatıcı Notu:\n"_s + asagi.SaticiNotu();
        if (asagi.BizimMesaj().isEmpty())
            bizim.remove(0, 1);
    }
    m_bizim->setPlainText(bizim);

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
