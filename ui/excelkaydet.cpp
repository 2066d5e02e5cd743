#include "ui/excelkaydet.h"

#include "platform/core/error.h"
#include "platform/widgets/application.h"
#include "platform/widgets/gridexport.h"

#include <QFileDialog>

using namespace Qt::StringLiterals;

namespace {

KayitYeriSorucu &sorucu()
{
    static KayitYeriSorucu s;
    return s;
}

} // namespace

void setKayitYeriSorucu(KayitYeriSorucu s)
{
    sorucu() = std::move(s);
}

void ExcelKaydet(QWidget *sahip, const GridView &grid)
{
    const QString yol = sorucu()
        ? sorucu()(sahip)
        : QFileDialog::getSaveFileName(sahip, u"Excel Kaydet"_s, QString(), u"Excel (*.xls*)"_s);
    if (yol.isEmpty())
        return;
    try {
        GridiXlsKaydet(grid, yol);
    } catch (const Error &e) {
        Application::showException(e.message());
    }
}
