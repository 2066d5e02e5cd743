#pragma once

#include "ui/artwork.h"

#include <QPixmap>

// The icons of the stock lists' flag and state columns.

// The state picture of an availability code.
inline QPixmap durumIkonu(int durum)
{
    return Artwork::stateIcon(durum);
}

// Yes for 1, no for 0, nothing for anything else.
inline QPixmap evetHayirIkonu(int deger)
{
    if (deger == 1)
        return Artwork::yesIcon();
    if (deger == 0)
        return Artwork::noIcon();
    return {};
}

// The picture mark of a stock that has a picture.
inline QPixmap resimIkonu(int deger)
{
    return deger == 1 ? Artwork::pictureIcon() : QPixmap();
}
