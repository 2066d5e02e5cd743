/*
 * Builds a read-only dialog that shows one document's lines in a grid bound to the `fatura`
 * dataset, with totals taken from the first row of the `alt` dataset and header values taken from
 * the first line. The constructor lays out the grid, an information group made by bilgiGrubu, a
 * ToplamGrubu and two buttons. Doldur must then hand over both datasets, and it ends by calling
 * EnIyile, which fits the columns, writes every label and sizes the window to the screen. The grid
 * reads through a DataSource that points at `fatura`, so the destructor detaches it before the
 * members go away.
 */
#include "orders/evrakfatura.h"

#include "common/parabicimi.h"
#include "orders/evrakparcalari.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gridview.h"
#include "ui/excelkaydet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Column set of the line grid; entries whose `shown` is false start hidden. The five header fields
// that EnIyile reads (STOKHAR_HAREKETTARIHI, STOKHAR_HAREKETTIPI2, SATICIADI, EVRAKNO,
// STOKHAR_VADE) are all hidden here, so each row carries them while the dialog shows them once, in
// the information group. The footer summaries in the constructor name OEMNO and STOKHAR_MIKTAR, so
// renaming either entry means changing those summaries too.
const GridColumn faturaKolonlari[] = {
    { .field = u"OEMNO"_s, .caption = u"Oem No"_s },
    { .field = u"STOKADI"_s, .caption = u"Açıklama"_s },
    { .field = u"FINISHKOD"_s, .caption = u"Finish Kod"_s },
    { .field = u"MARKA"_s, .caption = u"Marka"_s },
    { .field = u"MODEL"_s, .caption = u"Model"_s },
    { .field = u"ANAGRUP"_s, .caption = u"Ana Grup"_s },
    { .field = u"OZELKOD"_s, .caption = u"Özel Kod"_s, .shown = false },
    { .field = u"BIRIM"_s, .caption = u"Birim"_s },
    { .field = u"BARKOD"_s, .caption = u"Barkod"_s, .shown = false, .whole = true },
    { .field = u"STOKHAR_HAREKETTARIHI"_s,
      .caption = u"Tarih"_s,
      .shown = false,
      .kind = ColumnKind::Date },
    { .field = u"STOKHAR_HAREKETTIPI2"_s, .caption = u"Türü"_s, .shown = false },
    { .field = u"EVRAKNO"_s, .caption = u"Evrak No"_s, .shown = false },
    { .field = u"STOKHAR_MIKTAR"_s, .caption = u"Miktar"_s, .kind = ColumnKind::Number },
    { .field = u"STOKHAR_TLBIRIMFIYATI"_s, .caption = u"Birim Fiyat"_s, .kind = ColumnKind::Money },
    { .field = u"STOKHAR_TLVERGI"_s,
      .caption = u"Vergi"_s,
      .shown = false,
      .kind = ColumnKind::Money },
    { .field = u"STOKHAR_TLTUTAR"_s, .caption = u"Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"STOKHAR_INDIRIM1"_s, .caption = u"%İnd1 "_s, .kind = ColumnKind::Number },
    { .field = u"STOKHAR_INDIRIM2"_s, .caption = u"%İnd2"_s, .kind = ColumnKind::Number },
    { .field = u"STOKHAR_INDIRIM3"_s,
      .caption = u"%İnd3"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_INDIRIM4"_s,
      .caption = u"%İnd4"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_INDIRIM5"_s,
      .caption = u"%İnd5"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_INDIRIM6"_s,
      .caption = u"%İnd6"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_INDIRIM7"_s,
      .caption = u"%İnd7"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_INDIRIM8"_s,
      .caption = u"%İnd8"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_DOVIZBIRIMFIYATI"_s,
      .caption = u"Döviz Birim Fiyat"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_DOVIZVERGI"_s,
      .caption = u"Döviz Vergi"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_DOVIZTUTAR"_s,
      .caption = u"Döviz Tutar"_s,
      .shown = false,
      .customizable = false },
    { .field = u"IRSALIYEEVRAKNO"_s, .caption = u"İrsaliye No"_s, .shown = false },
    { .field = u"STOKHAR_IRSTARIHI"_s,
      .caption = u"İrsaliye Tarihi"_s,
      .shown = false,
      .kind = ColumnKind::Date },
    { .field = u"KDV"_s, .caption = u"Kdv"_s, .kind = ColumnKind::Number },
    { .field = u"STOKHAR_PARTI"_s, .caption = u"Parti"_s, .shown = false, .customizable = false },
    { .field = u"STOKHAR_BEDEN"_s, .caption = u"Beden"_s, .shown = false, .customizable = false },
    { .field = u"STOKHAR_RENK"_s, .caption = u"Renk"_s, .shown = false, .customizable = false },
    { .field = u"SATIRACIKLMASI"_s, .caption = u"Açıklama"_s, .shown = false },
    { .field = u"STOKHAR_TOPLAMINDIRIM"_s,
      .caption = u"İndirim Tutarı"_s,
      .kind = ColumnKind::Money },
    { .field = u"STOKHAR_MASRAF1"_s,
      .caption = u"%Masraf1"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_MASRAF2"_s,
      .caption = u"%Masraf2"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_TOPLAMMASRAF"_s,
      .caption = u"Masraf Toplamı"_s,
      .kind = ColumnKind::Money },
    { .field = u"STOKHAR_DOVIZTOPLAMINDIRIM"_s,
      .caption = u"Döviz İndirim Tutar"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_DOVIZTOPLAMMASRAF"_s,
      .caption = u"Döviz Masraf Tutarı"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_SAAT"_s, .caption = u"Saat"_s, .shown = false },
    { .field = u"STOKHAR_NETTLBIRIMFIYATI"_s,
      .caption = u"Net Birim Fiyat"_s,
      .kind = ColumnKind::Money },
    { .field = u"STOKHAR_NETDOVIZBIRIMFIYATI"_s,
      .caption = u"Net Döviz Birim Fiyat"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_NETTLTUTAR"_s, .caption = u"Net Tutar"_s, .kind = ColumnKind::Money },
    { .field = u"STOKHAR_NETDOVIZTUTAR"_s,
      .caption = u"Net Döviz Tutar"_s,
      .shown = false,
      .customizable = false },
    { .field = u"STOKHAR_KURTL"_s, .caption = u"KurTL"_s, .shown = false, .customizable = false },
    { .field = u"STOKHAR_VADE"_s, .caption = u"Vade(Gün)"_s, .shown = false },
    { .field = u"SIPARISTIPI"_s, .shown = false, .customizable = false },
    { .field = u"SIPARISEVRAKNO"_s, .caption = u"Sipariş EvrakNo"_s, .shown = false },
    { .field = u"SIPARISTARIHI"_s,
      .caption = u"Sipariş Tarihi"_s,
      .shown = false,
      .kind = ColumnKind::Date },
    { .field = u"IRSALIYETIPINO"_s, .shown = false, .customizable = false },
    { .field = u"IRSALIYETIP2"_s, .caption = u"İrsaliye Tipi"_s, .shown = false },
    { .field = u"STOKCARIKOD"_s, .shown = false, .customizable = false },
    { .field = u"SUBE_NO"_s, .shown = false, .customizable = false },
    { .field = u"STOKHAR_CARINO"_s, .shown = false, .customizable = false },
    { .field = u"KUR_KURSIMGE"_s, .shown = false, .customizable = false },
    { .field = u"SATICIADI"_s, .caption = u"Satıcısı"_s, .shown = false, .customizable = false },
    { .field = u"URETICIKODU"_s, .shown = false, .customizable = false },
    { .field = u"DPKOD"_s, .shown = false, .customizable = false },
    { .field = u"ENADI"_s, .shown = false, .customizable = false },
    { .field = u"PKOD"_s, .shown = false, .customizable = false },
    { .field = u"BELGENO"_s, .shown = false, .customizable = false },
    { .field = u"IDNO"_s, .shown = false, .customizable = false },
};

// The display text of `alan` in the first row; empty without rows or without that field.
QString ilkSatirMetni(const ClientDataSet &ds, const QString &alan)
{
    // An inactive dataset is rejected before RecordCount or FindField is asked, which covers
    // EnIyile running before Doldur has filled `fatura`.
    if (!ds.Active() || ds.RecordCount() == 0)
        return {};
    const Field *f = ds.FindField(alan);
    // Row 0 and the field's column index address the cell; a field the dataset lacks yields an
    // empty string instead of a failed lookup.
    return f ? ds.displayText(0, f->Index()) : QString();
}

double ilkSatirSayisi(const ClientDataSet &ds, const QString &alan)
{
    if (!ds.Active() || ds.RecordCount() == 0)
        return 0;
    const Field *f = ds.FindField(alan);
    return f ? ds.value(0, f->Index()).toDouble() : 0;
}

} // namespace

// Layout, top to bottom: the grid takes all spare height (stretch 1); below it is one row holding
// the information group (stretch 1), the totals group at its natural width, and a column of
// buttons pushed to the top by a stretch.
Tayrinti_fatura::Tayrinti_fatura(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"ayrinti_fatura"_s);
    setWindowTitle(u"Evrak Ayrıntısı"_s);
    auto *dikey = new QVBoxLayout(this);
    m_grid = new GridView(this);
    m_grid->setObjectName(u"cxGridDBTableView1"_s);
    m_grid->setColumns(faturaKolonlari);
    m_grid->setHeaderHeight(40);
    m_grid->setRowHeight(30);
    // The footer counts lines through OEMNO and sums the quantity column; both names refer to
    // fields in faturaKolonlari.
    m_grid->setFooterSummaries(
        { { SummaryKind::Count, u"OEMNO"_s }, { SummaryKind::Sum, u"STOKHAR_MIKTAR"_s } });
    // The DataSource points at the member `fatura`, so the grid shows whatever Doldur later puts
    // into that dataset. Through the unique_ptr the dialog owns the DataSource; the grid only
    // holds a pointer to it.
    m_kaynak = std::make_unique<DataSource>(&fatura);
    m_grid->setDataSource(m_kaynak.get());
    dikey->addWidget(m_grid, 1);

    auto *altKisim = new QHBoxLayout;
    // bilgiGrubu creates each value label and writes it into the member passed with it, so m_tarih
    // through m_vadegun are set only once this call returns. EnIyile dereferences them without
    // checks.
    altKisim->addWidget(bilgiGrubu(this, u"Evrak Bilgileri"_s,
                                   { { u"Tarih:", u"_tarih", &m_tarih },
                                     { u"Evrak Cinsi:", u"_evrakcinsi", &m_evrakcinsi },
                                     { u"Temsilci:", u"_saticiadi", &m_saticiadi },
                                     { u"Evrak No:", u"_evrakno", &m_evrakno },
                                     { u"Vade (Gün):", u"_vadegun", &m_vadegun } }),
                        1);
    // ToplamGrubu fills its five label pointers in its own constructor, and EnIyile writes to
    // them.
    m_toplamlar = new ToplamGrubu(this);
    altKisim->addWidget(m_toplamlar);
    auto *tuslar = new QVBoxLayout;
    m_kapat = new QPushButton(u"Kapat"_s, this);
    m_kapat->setObjectName(u"Kapat"_s);
    m_button2 = new QPushButton(u"Excel Kaydet"_s, this);
    m_button2->setObjectName(u"Button2"_s);
    tuslar->addWidget(m_kapat);
    tuslar->addWidget(m_button2);
    tuslar->addStretch(1);
    altKisim->addLayout(tuslar);
    dikey->addLayout(altKisim);

    // Kapat closes with accept, so a caller using exec() gets QDialog::Accepted; the dialog has no
    // reject button of its own.
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_button2, &QPushButton::clicked, this, [this] { ExcelKaydet(this, *m_grid); });
}

// Members are destroyed after this body runs: m_kaynak deletes the DataSource, then `alt` and
// `fatura` go, while the grid, a child widget, is deleted later by the QDialog base. Detaching
// here keeps the grid from holding a pointer to a deleted source in the meantime.
Tayrinti_fatura::~Tayrinti_fatura()
{
    m_grid->setDataSource(nullptr);
}

// Both datasets are moved in, so the caller gives them up. ParaBicimiUygula is applied to the
// lines before they are installed. beginUpdate and endUpdate bracket only the swap of `fatura`,
// because `alt` is not bound to the grid. EnIyile runs last because it reads both datasets.
void Tayrinti_fatura::Doldur(ClientDataSet &&satirlar, ClientDataSet &&toplamlar)
{
    ParaBicimiUygula(satirlar);
    m_grid->beginUpdate();
    fatura.SetData(std::move(satirlar));
    m_grid->endUpdate();
    alt.SetData(std::move(toplamlar));
    EnIyile();
}

void Tayrinti_fatura::EnIyile()
{
    m_grid->bestFit();
    // Every total, Genel Toplam included, goes through ParaBicimi; SiparisAlti::toplamlariYaz uses
    // GenelToplamBicimi for that row instead.
    const auto para = [this](const QString &alan) {
        return formatFloat(ilkSatirSayisi(alt, alan), ParaBicimi);
    };
    m_toplamlar->aratoplaml->setText(para(u"TOPLAM"_s));
    m_toplamlar->indiriml->setText(para(u"TOPLAMINDIRIM"_s));
    // nettutarl sits beside the caption "Ara Toplam:" in ToplamGrubu and shows MATRAH here, while
    // aratoplaml ("Toplam:") shows TOPLAM.
    m_toplamlar->nettutarl->setText(para(u"MATRAH"_s));
    m_toplamlar->geneltoplaml->setText(para(u"KDVDAHIL"_s));
    m_toplamlar->vergil->setText(para(u"KDVTUTAR"_s));
    // Header values use display text, so the date appears as the dataset formats it rather than as
    // a raw value.
    m_tarih->setText(ilkSatirMetni(fatura, u"STOKHAR_HAREKETTARIHI"_s));
    m_evrakcinsi->setText(ilkSatirMetni(fatura, u"STOKHAR_HAREKETTIPI2"_s));
    m_saticiadi->setText(ilkSatirMetni(fatura, u"SATICIADI"_s));
    m_evrakno->setText(ilkSatirMetni(fatura, u"EVRAKNO"_s));
    m_vadegun->setText(ilkSatirMetni(fatura, u"STOKHAR_VADE"_s));
    // Uses the parent's screen when there is a parent, otherwise the dialog's own; if no screen is
    // found, the size is left unchanged. The dialog is made 80 px narrower and 150 px shorter than
    // the full screen geometry, taskbar included. For example, a 1920×1080 screen gives 1840×930.
    // The position is not changed.
    if (const QScreen *ekran = parentWidget() ? parentWidget()->screen() : screen()) {
        const QRect alan = ekran->geometry();
        resize(alan.width() - 80, alan.height() - 150);
    }
}
