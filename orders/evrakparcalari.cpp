/*
 * Builds the widgets that the document windows share: value labels, captioned information groups,
 * the five-row totals group, the column sets and grid for order lines, and SiparisAlti, the lower
 * strip of an order-line window. bilgiGrubu and ToplamGrubu create their value labels and hand
 * them back through pointers (a QLabel** per row, or a pointer to member). A caller's label fields
 * are therefore valid only after these calls return. SiparisAlti fills its labels from totals
 * computed over a dataset and from an order footer object, and it has matching methods that clear
 * them.
 */
#include "orders/evrakparcalari.h"

#include "common/parabicimi.h"
#include "common/sepettoplamlari.h"
#include "platform/core/clientdataset.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/gridview.h"
#include "server/baglantiu.h"
#include "ui/artwork.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The tag is the column's share of the width.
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

// PlainText makes QLabel show the value literally instead of guessing rich text from its content.
// `kalin` bolds a copy of the label's current font, so any other font settings are kept.
QLabel *degerEtiketi(QWidget *parent, const QString &ad, bool kalin)
{
    auto *l = new QLabel(parent);
    l->setObjectName(ad);
    l->setTextFormat(Qt::PlainText);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Rows are placed in the order given, with the caption in column 0 and the value in column 1. Only
// column 1 stretches, so values take any extra width. Each value label is bold, owned by the
// group, and written through `deger` before it is added, so after return every pointer named in
// `satirlar` refers to a live label. An empty list gives an empty group.
QGroupBox *bilgiGrubu(QWidget *parent, const QString &baslik,
                      std::initializer_list<BilgiSatiri> satirlar)
{
    auto *grup = new QGroupBox(baslik, parent);
    auto *izgara = new QGridLayout(grup);
    int satir = 0;
    for (const BilgiSatiri &s : satirlar) {
        izgara->addWidget(new QLabel(QString::fromUtf16(s.baslik), grup), satir, 0);
        *s.deger = degerEtiketi(grup, QString::fromUtf16(s.ad), true);
        izgara->addWidget(*s.deger, satir, 1);
        ++satir;
    }
    izgara->setColumnStretch(1, 1);
    return grup;
}

// The table binds each caption to a pointer to member, so one loop can create all five rows and
// store each value label in its field; table order is screen order. Only the Genel Toplam row is
// bold, in both its caption and its value.
ToplamGrubu::ToplamGrubu(QWidget *parent)
    : QGroupBox(u"Tutar"_s, parent)
{
    auto *izgara = new QGridLayout(this);
    const struct
    {
        const char16_t *baslik;
        const char16_t *ad;
        QLabel *ToplamGrubu::*deger;
        bool kalin;
    } satirlar[] = {
        { u"Toplam:", u"aratoplaml", &ToplamGrubu::aratoplaml, false },
        { u"İndirim Toplam:", u"indiriml", &ToplamGrubu::indiriml, false },
        { u"Ara Toplam:", u"nettutarl", &ToplamGrubu::nettutarl, false },
        { u"Vergi:", u"vergil", &ToplamGrubu::vergil, false },
        { u"Genel Toplam:", u"geneltoplaml", &ToplamGrubu::geneltoplaml, true },
    };
    int satir = 0;
    for (const auto &s : satirlar) {
        auto *baslik = new QLabel(QString::fromUtf16(s.baslik), this);
        if (s.kalin) {
            QFont f = baslik->font();
            f.setBold(true);
            baslik->setFont(f);
        }
        baslik->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *deger = degerEtiketi(this, QString::fromUtf16(s.ad), s.kalin);
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The minimum width is the pixel width of "999.999.999,99" in the label's own font, which
        // is bold for Genel Toplam. The value column therefore does not shrink as amounts change.
        deger->setMinimumWidth(deger->fontMetrics().horizontalAdvance(u"999.999.999,99"_s));
        izgara->addWidget(baslik, satir, 0);
        izgara->addWidget(deger, satir, 1);
        // Assignment through the pointer to member; for example, &ToplamGrubu::vergil sets
        // this->vergil.
        this->*s.deger = deger;
        ++satir;
    }
}

// Returns a view of the static array itself, so the span stays valid for the whole run.
std::span<const GridColumn> siparisSatiriKolonlari()
{
    return satirKolonlari;
}

// Built once, on the first call, as a function-local static, and returned as a span into a vector
// that is never modified afterwards, so the span stays valid. The order is that of satirKolonlari
// with ILKFIYAT inserted right after BIRIMFIYAT, followed by the five extra columns: 53 base
// entries become 59.
std::span<const GridColumn> bakiyeSatiriKolonlari()
{
    static const std::vector<GridColumn> kolonlar = [] {
        std::vector<GridColumn> k;
        for (const GridColumn &c : satirKolonlari) {
            k.push_back(c);
            // The match is on the field name; if BIRIMFIYAT were absent from satirKolonlari,
            // ILKFIYAT would not be added at all.
            if (c.field == u"BIRIMFIYAT")
                k.push_back({ .field = u"ILKFIYAT"_s,
                              .caption = u"İlk Fiyat"_s,
                              .shown = false,
                              .customizable = false,
                              .kind = ColumnKind::Money });
        }
        const GridColumn ekler[] = {
            { .field = u"STOKHAR_NO"_s, .tag = 0, .shown = false, .customizable = false },
            { .field = u"ELDEKI"_s,
              .caption = u"Eldeki"_s,
              .shown = false,
              .customizable = false,
              .kind = ColumnKind::Number },
            { .field = u"DURUM"_s,
              .caption = u"Durum"_s,
              .kind = ColumnKind::StateIcon,
              .icon =
                  [](int durum) {
                      // DURUM is drawn as a picture: the cell's integer value is mapped through
                      // Artwork::stateIcon.
                      return Artwork::stateIcon(durum);
                  } },
            { .field = u"ALINANSIPARIS"_s,
              .shown = false,
              .customizable = false,
              .kind = ColumnKind::Number },
            { .field = u"VERILENSIPARIS"_s,
              .shown = false,
              .customizable = false,
              .kind = ColumnKind::Number },
        };
        k.insert(k.end(), std::begin(ekler), std::end(ekler));
        return k;
    }();
    return kolonlar;
}

// Rows are 40 px high here, against 30 in the document dialogs. The summaries name VERILISTARIHI,
// MIKTAR and KALAN, all present in bakiyeSatiriKolonlari. No data source is set here.
GridView *bakiyeGridi(QWidget *parent, const QString &ad)
{
    auto *grid = new GridView(parent);
    grid->setObjectName(ad);
    grid->setColumns(bakiyeSatiriKolonlari());
    grid->setHeaderHeight(40);
    grid->setRowHeight(40);
    grid->setFooterSummaries({ { SummaryKind::Count, u"VERILISTARIHI"_s },
                               { SummaryKind::Sum, u"MIKTAR"_s },
                               { SummaryKind::Sum, u"KALAN"_s } });
    return grid;
}

// A single horizontal row with zero margins, so it sits flush inside the parent's layout. The
// information group has stretch 2, each message box stretch 3, the totals stretch 0 (natural
// width), then the buttons. Spare width is split roughly 2:3:3; for example, 800 extra px gives
// about 200, 300 and 300.
SiparisAlti::SiparisAlti(QWidget *parent)
    : QWidget(parent)
{
    auto *yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->addWidget(bilgiGrubu(this, u"Sipariş Bilgileri"_s,
                                { { u"Sipariş Durumu:", u"_sipdurun", &sipdurun },
                                  { u"Teslim Cinsi:", u"_teslimcinsi", &teslimcinsi },
                                  { u"Kargo Cinsi:", u"_kargocinsi", &kargocinsi },
                                  { u"Kargo:", u"_kargo", &kargo },
                                  { u"Veren:", u"_veren", &veren } }),
                     2);

    // Structured bindings over an initializer list of tuples give each box its title, its object
    // name and the member to fill; *memo stores the new editor in `sizin` or `bizim`. Both editors
    // are read-only.
    for (const auto &[baslik, ad, memo] :
         { std::tuple { u"Mesajınız:"_s, u"_sizin"_s, &sizin },
           std::tuple { u"Siparişi Alanın Notu:"_s, u"_bizim"_s, &bizim } }) {
        auto *grup = new QGroupBox(baslik, this);
        auto *icerik = new QVBoxLayout(grup);
        *memo = new QPlainTextEdit(grup);
        (*memo)->setObjectName(ad);
        (*memo)->setReadOnly(true);
        icerik->addWidget(*memo);
        yatay->addWidget(grup, 3);
    }

    toplamlar = new ToplamGrubu(this);
    yatay->addWidget(toplamlar, 0);

    auto *tuslar = new QVBoxLayout;
    // Neither button is connected to anything in this class.
    Button1 = new QPushButton(u"Kapat"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button2 = new QPushButton(u"Excel Kaydet"_s, this);
    Button2->setObjectName(u"Button2"_s);
    tuslar->addWidget(Button1);
    tuslar->addWidget(Button2);
    tuslar->addStretch(1);
    yatay->addLayout(tuslar);
}

// The totals are computed by SiparisToplamlariniHesapla from the lines as given, not read from
// server fields. Genel Toplam alone uses GenelToplamBicimi; the other four use ParaBicimi.
// netTutar goes to the row captioned "Ara Toplam:".
void SiparisAlti::toplamlariYaz(const ClientDataSet &satirlar)
{
    const SepetToplamlari t = SiparisToplamlariniHesapla(satirlar);
    toplamlar->aratoplaml->setText(formatFloat(t.araToplam, ParaBicimi));
    toplamlar->indiriml->setText(formatFloat(t.indirim, ParaBicimi));
    toplamlar->vergil->setText(formatFloat(t.vergi, ParaBicimi));
    toplamlar->nettutarl->setText(formatFloat(t.netTutar, ParaBicimi));
    toplamlar->geneltoplaml->setText(formatFloat(t.genelToplam, GenelToplamBicimi));
}

void SiparisAlti::toplamlariTemizle()
{
    // Clears the same five labels that toplamlariYaz fills, so they show blank rather than zero.
    for (QLabel *l : { toplamlar->aratoplaml, toplamlar->indiriml, toplamlar->nettutarl,
                       toplamlar->vergil, toplamlar->geneltoplaml })
        l->clear();
}

void SiparisAlti::dipYaz(const TSiparisDipAyrinti &dip, bool saticiNotuyla)
{
    sipdurun->setText(dip.Durumu());
    teslimcinsi->setText(dip.TeslimCinsi());
    kargocinsi->setText(dip.KargoCinsi());
    kargo->setText(dip.Kargo());
    veren->setText(dip.Veren());
    sizin->setPlainText(dip.SizinMesaj());
    QString notu = dip.BizimMesaj();
    // The seller's note is appended only when requested and when it is not blank; a note of only
    // spaces is skipped, though a non-blank note is appended untrimmed. When BizimMesaj is empty,
    // remove(0, 1) drops the separator's leading newline. For example, an empty BizimMesaj with
    // SaticiNotu "X" gives the text "----------------------\nSatıcı Notu:\nX".
    if (saticiNotuyla && !dip.SaticiNotu().trimmed().isEmpty()) {
        notu += u"\n----------------------\nSatıcı Notu:\n"_s + dip.SaticiNotu();
        if (dip.BizimMesaj().isEmpty())
            notu.remove(0, 1);
    }
    bizim->setPlainText(notu);
}

void SiparisAlti::dipTemizle()
{
    // Empties every label and editor that dipYaz writes.
    for (QLabel *l : { sipdurun, teslimcinsi, kargocinsi, kargo, veren })
        l->clear();
    sizin->clear();
    bizim->clear();
}
