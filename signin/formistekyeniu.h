#pragma once

#include <QDialog>
#include <QUrl>

class WebSayfasi;

// The request page window: a web page that fills the window and a bottom panel with "Kapat".
// The login opens it for a computer that is not registered yet, so that the user can ask for an
// account. With the embedded browser built in (KORVANI_WEBENGINE) the page shows in `sitem`;
// without it `sitem` shows the address and a button that opens it in the system's browser.
class Tformistekyeni : public QDialog
{
    Q_OBJECT

public:
    // `gomuluTarayici` false shows the address in place of the embedded browser even when the
    // build has one (tests never load pages).
    explicit Tformistekyeni(QWidget *parent = nullptr, bool gomuluTarayici = true);
    ~Tformistekyeni() override;

    // Opens `url` in `sitem`.
    void navigate(const QUrl &url);
    // The address `sitem` was last asked to open.
    QUrl url() const;
    bool hasEmbeddedBrowser() const;

    static constexpr int clientWidth = 780;
    static constexpr int clientHeight = 555;

protected:
    void showEvent(QShowEvent *event) override;

private:
    WebSayfasi *m_sayfa = nullptr;
};
