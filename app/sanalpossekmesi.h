#pragma once

#include "common/servercall.h"

#include <QUrl>
#include <QWidget>

class TabContext;
class WebSayfasi;

// "Sanal Pos": the distributor's web payment page for the customer, with its number, name and
// balance. Every time the tab is shown the balance is read in the background and the page is
// opened in the tab (or, without the embedded browser, offered for the system's browser). A
// balance that cannot be read sends the user back to the stock list with the connection message.
class SanalPos : public QWidget
{
    Q_OBJECT

public:
    explicit SanalPos(TabContext &sekme);

    // The payment page of `carino`, named `firmasi`, with `bakiye` as the server wrote it, under
    // the vendor's web base address `webAdresi`; every value is encoded for the address.
    static QUrl OdemeAdresi(const QString &webAdresi, int carino, const QString &firmasi,
                            const QString &bakiye);

    void ssShow();
    WebSayfasi *sitem() const { return m_sitem; }

private:
    TabContext &m_sekme;
    WebSayfasi *m_sitem = nullptr;
    ServerCaller m_cagiran;
};
