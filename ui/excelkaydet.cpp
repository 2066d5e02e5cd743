/*
 * Asks for a file name, returns quietly when the dialog gives an empty path (cancelled), otherwise
 * writes the grid with GridiXlsKaydet and shows any Error through Application::showException.
 */
#include "ui/excelkaydet.h"

#include "platform/core/error.h"
#include "platform/widgets/application.h"
#include "platform/widgets/dialogseam.h"
#include "platform/widgets/gridexport.h"

using namespace Qt::StringLiterals;

void ExcelKaydet(QWidget *sahip, const GridView &grid)
{
    const QString yol = DialogSeam::saveFileName(sahip, u"Excel Kaydet"_s, u"Excel (*.xls*)"_s);
    if (yol.isEmpty())
        return;
    try {
        GridiXlsKaydet(grid, yol);
    } catch (const Error &e) {
        Application::showException(e.message());
    }
}
