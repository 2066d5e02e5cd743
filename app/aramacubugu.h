#pragma once

#include <QFrame>

class GifAnimator;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// The search bar of the main window (`Panel2`): the search box `araedit`, "Ara"
// (`SpeedButton2`), "Temizle" (`SpeedButton1`), "Başka Cari Seç" (`musteritus`) and the loading
// animations of the tabs. What a search does is the stock list's business: the bar only says
// what the user asked for.
//
// The box holds search keys: every letter is turned into a plain upper-case Latin letter as it
// is typed or pasted (ş → S, ı and i → I, ...), whatever the locale; control and format
// characters of pasted text are dropped, and a key is at most 100 characters long.
class AramaCubugu : public QFrame
{
    Q_OBJECT

public:
    explicit AramaCubugu(QWidget *parent = nullptr);

    QString metin() const;
    // Disabled while a search runs; "Ara" and "Temizle" then do nothing.
    bool aramaEtkin() const;
    void setAramaEtkin(bool etkin);
    // Selects the whole text and puts the focus into the box.
    void odakla();
    void temizle();
    // Puts `metin` into the box as typing it would and asks for the search, as "Ara" does;
    // nothing while a search runs.
    void ara(const QString &metin);
    QLineEdit *araedit() const { return m_araedit; }

    // A hidden 28 × 27 loading animation named `ad`, placed in the bar.
    GifAnimator *animasyonEkle(const QString &ad);

    // The text as search keys: Turkish and other accented letters as plain Latin letters, all
    // letters in upper case.
    static QString aramaMetni(const QString &yazilan);

Q_SIGNALS:
    // Enter in the box, or "Ara" while the box is enabled.
    void araIstendi();
    // "Temizle" while the box is enabled.
    void temizleIstendi();
    // The down arrow in the box: the user goes on to the list.
    void listeyeGecIstendi();
    // "Başka Cari Seç": a representative works for another customer.
    void musteriSecimiIstendi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_araedit = nullptr;
    QPushButton *m_ara = nullptr;
    QPushButton *m_temizle = nullptr;
    QHBoxLayout *m_yatay = nullptr;
    int m_animasyonYeri = 0;
};
