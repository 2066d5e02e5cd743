#pragma once

#include <QString>

#include <functional>

class GridView;
class QWidget;

// Where an export is saved: the save dialog with the filter "Excel|*.xls*", or what a test
// answers in the user's place. Empty: the user cancelled.
using KayitYeriSorucu = std::function<QString(QWidget *sahip)>;

// "Excel Kaydet" and the pop-up menus' export: asks where, then writes what `grid` shows there as
// a spreadsheet (.xls). A file that cannot be written is reported; nothing is left half-written.
void ExcelKaydet(QWidget *sahip, const GridView &grid);

// Answers every save question of the program in the user's place (tests); none: the dialog.
void setKayitYeriSorucu(KayitYeriSorucu sorucu);
