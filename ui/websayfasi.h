#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

// A web page inside a window: the embedded browser where the build has one (KORVANI_WEBENGINE);
// otherwise, or when asked not to embed, a heading and a line saying what the page is for, the
// page's address (selectable) and "Tarayıcıda Aç", which opens it in the system's browser.
// Above the embedded browser a line shows the address of the page it shows. A page that is not
// safe to show (sayfaDenetle) is not opened at all; the address line says why.
class WebSayfasi : public QWidget
{
    Q_OBJECT

public:
    // `gomulu` false never embeds (tests never load pages).
    WebSayfasi(const QString &baslik, const QString &aciklama, bool gomulu,
               QWidget *parent = nullptr);

    // Shows `url`, or when it is not safe to show, says why instead.
    void navigate(const QUrl &url);
    // Why `url` may not be shown: it is not https, and not plain http to this machine either (the
    // demo, the tests). Empty when it may.
    static QString sayfaDenetle(const QUrl &url);
    // The address last asked for.
    QUrl url() const { return m_url; }
    bool hasEmbeddedBrowser() const { return m_browser != nullptr; }

    // Whether pages are embedded where the caller does not say (the payment tab); on by default,
    // off in tests and when the program runs as root (the browser's sandbox is never turned off),
    // `neden` then saying so on the page.
    static bool gomuluVarsayilan();
    static void setGomuluVarsayilan(bool gomulu, const QString &neden = {});

private:
    QUrl m_url;
    QWidget *m_browser = nullptr;
    QLabel *m_adres = nullptr;
    QPushButton *m_ac = nullptr;
};
