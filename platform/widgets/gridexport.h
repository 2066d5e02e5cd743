#pragma once

#include <QString>

class GridView;

// Writes what the grid shows to a spreadsheet file (.xls): the shown columns in display order
// with their captions, every row that passes the filters (groups expanded), numbers and money as
// numbers in the field's display format, dates as dates, everything else as its shown text.
// Icon, check-box and picture columns carry their raw value. The file name gets the ".xls"
// extension by xlsDosyaAdi. Throws Error when the file cannot be written; the file is then left
// as it was.
void GridiXlsKaydet(const GridView &grid, const QString &dosyaAdi);
