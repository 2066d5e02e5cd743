/*
 * The colours the grid parts paint with; the header, row indicator, corner button, cell delegate
 * and footer each take a GridLook by const reference.
 */
#pragma once

#include <QColor>

// Colours and sizes shared by the data grids.
struct GridLook
{
    QColor headerBackground = QColor(0, 160, 210);
    QColor headerText = QColor(Qt::white);
    QColor evenRow = QColor(239, 239, 239); // rows 0, 2, 4, …
    QColor oddRow = QColor(Qt::white);
    QColor text = QColor(Qt::black);
    QColor selectionBackground = QColor(210, 240, 249);
    QColor selectionText = QColor(Qt::black);
    QColor indicator = QColor(66, 66, 66);
    QColor gridLine = QColor(Qt::white);
    QColor groupBackground = QColor(214, 226, 232);
    QColor footerBackground = QColor(228, 236, 240);
    QColor footerText = QColor(Qt::black);
};
