/*
 * Builds a one-row legend: a leading label, then for each table entry a 20 × 20 icon from
 * Artwork::stateIcon followed by its caption, and a final stretch that keeps the row packed to the
 * left.
 */
#include "ui/durumaciklamasi.h"

#include "ui/artwork.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// State code and caption, in the order shown.
const struct
{
    // The table order sets the order in the row, so code 5 is shown before code 4.
    int durum;
    const char16_t *metin;
} aciklamalar[] = {
    { 1, u" Stok mevcut  " },      { 2, u" Telefon Açınız  " }, { 3, u" Yolda  " },
    { 5, u" Tedarik Sürecinde " }, { 4, u" Özel Sipariş  " },   { 0, u" Yok  " },
};

} // namespace

DurumAciklamasi::DurumAciklamasi(QWidget *parent)
    : QWidget(parent)
{
    auto *yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(8, 0, 8, 0);
    yatay->setSpacing(2);
    yatay->addWidget(new QLabel(u"Durum Açıklaması:    "_s, this));
    for (const auto &a : aciklamalar) {
        auto *ikon = new QLabel(this);
        ikon->setPixmap(Artwork::stateIcon(a.durum, QSize(20, 20)));
        yatay->addWidget(ikon);
        yatay->addWidget(new QLabel(QString::fromUtf16(a.metin), this));
    }
    yatay->addStretch(1);
}
