#pragma once

#include <QGroupBox>
#include <QString>

#include <initializer_list>

class QLabel;

// The parts the document windows share: a group of captioned values and the five totals.

// A value label that shows names as they are: an ampersand is a letter, not a shortcut.
QLabel *degerEtiketi(QWidget *parent, const QString &ad, bool kalin = false);

// One row "caption: value" of an information group; the value label gets the object name `ad`
// and is handed back through `deger`.
struct BilgiSatiri
{
    const char16_t *baslik;
    const char16_t *ad;
    QLabel **deger;
};

QGroupBox *bilgiGrubu(QWidget *parent, const QString &baslik,
                      std::initializer_list<BilgiSatiri> satirlar);

// "Tutar": Toplam, İndirim Toplam, Ara Toplam, Vergi and Genel Toplam, top to bottom,
// right-aligned, each wide enough for a nine-digit amount.
class ToplamGrubu : public QGroupBox
{
public:
    explicit ToplamGrubu(QWidget *parent);

    QLabel *aratoplaml = nullptr;
    QLabel *indiriml = nullptr;
    QLabel *nettutarl = nullptr;
    QLabel *vergil = nullptr;
    QLabel *geneltoplaml = nullptr;
};
