#include "orders/evrakparcalari.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

QLabel *degerEtiketi(QWidget *parent, const QString &ad, bool kalin)
{
    auto *l = new QLabel(parent);
    l->setObjectName(ad);
    l->setTextFormat(Qt::PlainText);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QGroupBox *bilgiGrubu(QWidget *parent, const QString &baslik,
                      std::initializer_list<BilgiSatiri> satirlar)
{
    auto *grup = new QGroupBox(baslik, parent);
    auto *izgara = new QGridLayout(grup);
    int satir = 0;
    for (const BilgiSatiri &s : satirlar) {
        izgara->addWidget(new QLabel(QString::fromUtf16(s.baslik), grup), satir, 0);
        *s.deger = degerEtiketi(grup, QString::fromUtf16(s.ad), true);
        izgara->addWidget(*s.deger, satir, 1);
        ++satir;
    }
    izgara->setColumnStretch(1, 1);
    return grup;
}

ToplamGrubu::ToplamGrubu(QWidget *parent)
    : QGroupBox(u"Tutar"_s, parent)
{
    auto *izgara = new QGridLayout(this);
    const struct
    {
        const char16_t *baslik;
        const char16_t *ad;
        QLabel *ToplamGrubu::*deger;
        bool kalin;
    } satirlar[] = {
        { u"Toplam:", u"aratoplaml", &ToplamGrubu::aratoplaml, false },
        { u"İndirim Toplam:", u"indiriml", &ToplamGrubu::indiriml, false },
        { u"Ara Toplam:", u"nettutarl", &ToplamGrubu::nettutarl, false },
        { u"Vergi:", u"vergil", &ToplamGrubu::vergil, false },
        { u"Genel Toplam:", u"geneltoplaml", &ToplamGrubu::geneltoplaml, true },
    };
    int satir = 0;
    for (const auto &s : satirlar) {
        auto *baslik = new QLabel(QString::fromUtf16(s.baslik), this);
        if (s.kalin) {
            QFont f = baslik->font();
            f.setBold(true);
            baslik->setFont(f);
        }
        baslik->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *deger = degerEtiketi(this, QString::fromUtf16(s.ad), s.kalin);
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        deger->setMinimumWidth(deger->fontMetrics().horizontalAdvance(u"999.999.999,99"_s));
        izgara->addWidget(baslik, satir, 0);
        izgara->addWidget(deger, satir, 1);
        this->*s.deger = deger;
        ++satir;
    }
}
