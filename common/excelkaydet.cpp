/*
 * Asks for a save path with an Excel filter and returns quietly when none is chosen, then writes
 * the grid there. An Error from the writer is shown to the user, not passed on.
 */
#include "common/excelkaydet.h"

#include "platform/application.h"
#include "platform/dialogseam.h"
#include "platform/error.h"
#include "platform/gridexport.h"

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
