/*
 * Builds one spreadsheet page from a grid. For each shown field it derives the sheet column's
 * caption, kind, number format and width. It then writes one row per shown source row: the shown
 * text for text columns, the raw value otherwise.
 */
#include "platform/widgets/gridexport.h"

#include "platform/core/clientdataset.h"
#include "platform/core/xlswriter.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridview.h"

using namespace Qt::StringLiterals;

namespace {

// Average character width the sheet's column widths are counted in.
constexpr int pikselPerKarakter = 7;

// A field found in the dataset decides by its data type; only an unbound column falls back to its
// declared kind. Any other type or kind becomes Text.
XlsColumn::Kind alanTuru(const Field *alan, ColumnKind kolonTuru)
{
    if (!alan) {
        // An unbound column: its declared kind says what its values are.
        switch (kolonTuru) {
        case ColumnKind::Number:
        case ColumnKind::Money:
            return XlsColumn::Number;
        case ColumnKind::Date:
            return XlsColumn::Date;
        default:
            return XlsColumn::Text;
        }
    }
    switch (alan->DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
        return XlsColumn::Number;
    case FieldType::Date:
    case FieldType::DateTime:
        return XlsColumn::Date;
    default:
        return XlsColumn::Text;
    }
}

} // namespace

void GridiXlsKaydet(const GridView &grid, const QString &dosyaAdi)
{
    const DataSetModel &model = *grid.model();
    const ClientDataSet *veri = model.dataSet();

    std::vector<XlsColumn> basliklar;
    std::vector<int> kolonlar;
    for (const QString &alanAdi : grid.shownFields()) {
        const int kolon = model.columnOf(alanAdi);
        const Field *alan = veri ? veri->FindField(alanAdi) : nullptr;
        // The model column from columnOf serves both this kind lookup and the row loop below.
        const XlsColumn::Kind tur = alanTuru(alan, model.columns()[std::size_t(kolon)].kind);
        basliklar.push_back(
            { .caption = grid.columnCaption(alanAdi),
              .kind = tur,
              .numberFormat = alan && tur == XlsColumn::Number ? alan->DisplayFormat() : QString(),
              .widthChars = grid.columnWidth(alanAdi) / pikselPerKarakter });
        kolonlar.push_back(kolon);
    }

    XlsWriter sayfa(u"Liste"_s);
    sayfa.setColumns(basliklar);
    // One row buffer, reused for every row and sized to the column count, so each addRow gets
    // exactly one value per header.
    std::vector<QVariant> degerler(kolonlar.size());
    for (const int satir : model.shownSourceRows()) {
        for (std::size_t i = 0; i < kolonlar.size(); ++i) {
            degerler[i] = basliklar[i].kind == XlsColumn::Text
                ? QVariant(model.displayText(satir, kolonlar[i]))
                : model.rawValue(satir, kolonlar[i]);
        }
        sayfa.addRow(degerler);
    }
    sayfa.save(xlsDosyaAdi(dosyaAdi));
}
