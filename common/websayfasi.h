#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

// A web page inside a window: the embedded browser where the build has one (KORVANI_WEBENGINE);
// otherwise, or when asked not to embed, a heading and a line saying what the page is for, the
// page's address (selectable) and "Tarayıcıda Aç", which opens it in the system's browser.
class WebSayfasi : public QWidget
{
    Q_OBJECT

public:
    // `gomulu` false never embeds (tests never load pages).
    WebSayfasi(const QString &baslik, const QString &aciklama, bool gomulu,
               QWidget *parent = nullptr);

    // Shows `url`.
    void navigate(const QUrl &url);
    // The address last asked for.
    QUrl url() const { return m_url; }
    bool hasEmbeddedBrowser() const { return m_browser != nullptr; }

    // Whether pages are embedded where the caller does not say (the payment tab); on by default,
    // off in tests.
    static bool gomuluVarsayilan();
    static void setGomuluVarsayilan(bool gomulu);

private:
    QUrl m_url;
    QWidget *m_browser = nullptr;
    QLabel *m_adres = nullptr;
};
