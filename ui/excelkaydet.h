#pragma once

class GridView;
class QWidget;

// "Excel Kaydet" and the pop-up menus' export: asks where (the save dialog "Excel Kaydet" with the
// filter "Excel (*.xls*)"), then writes what `grid` shows there as a spreadsheet (.xls). A file
// that cannot be written is reported; nothing is left half-written.
void ExcelKaydet(QWidget *sahip, const GridView &grid);
