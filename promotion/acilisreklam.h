#pragma once

#include "common/servercall.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;
class ServerAccess;

// The opening adverts: one picture at a time with its title and a counter, read in the
// background. The arrow keys and the two buttons leaf through them; a click on a picture that
// has a search word closes the window with Accepted (the word is then in arama()); any other key,
// "Kapat" or a click on a picture without one closes it with Rejected. An advert that cannot be
// read leaves the one shown as it was, with its counter and its word.
class Tacilisreklam : public QDialog
{
    Q_OBJECT

public:
    // Starts reading the first advert.
    explicit Tacilisreklam(const ServerAccess &sunucu, QWidget *parent = nullptr);

    // Reads and shows the advert at 1-based position `i`.
    void REsimGoster(int i);
    // Previous and next; nothing at the ends or while an advert loads.
    void Button1Click();
    void Button2Click();
    // The click on the picture.
    void cxImage1Click();

    bool yukleniyor() const { return m_cagiran.busy(); }
    int sirasi() const { return m_sirasi; }
    int adet() const { return m_adet; }
    QString arama() const { return m_arama; }
    QLabel *Label1() const { return m_Label1; }
    QLabel *Label2() const { return m_Label2; }
    QLabel *cxImage1() const { return m_resim; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void resmiYerlestir();

    ServerCaller m_cagiran;
    QLabel *m_Label1 = nullptr;
    QLabel *m_resim = nullptr;
    QLabel *m_Label2 = nullptr;
    QPushButton *m_Button1 = nullptr;
    QPushButton *m_Button2 = nullptr;
    QWidget *m_animasyon = nullptr;
    QPixmap m_resmi;
    int m_sirasi = 0;
    int m_adet = 0;
    QString m_arama;
};
