#pragma once

#include <QString>

#include <functional>

// Opens a document the program saved (a receipt, a report) with the desktop's default program
// for its kind, the PDF viewer for a .pdf. False when nothing could open it.
bool BelgeAc(const QString &yol);

// Opens documents in the desktop's place (tests); none: the desktop.
void setBelgeAcici(std::function<bool(const QString &yol)> acici);
