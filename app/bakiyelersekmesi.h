#pragma once

#include <QWidget>

class TabContext;
class Tbakiyesiparisler;

// The tab's badge: the amount of the open balances, in the shortest decimal form, then
// "=Bakiyeler".
QString BakiyeRozeti(double tutar);

// "Bakiyeler": the balances window embedded in the tab. It is made anew every time the tab is
// shown and goes when another tab is, so every visit reads the balances again; every reading
// writes the badge from the grand total of what the list holds.
class BakiyelerSekmesi : public QWidget
{
    Q_OBJECT

public:
    explicit BakiyelerSekmesi(TabContext &sekme);

    // The embedded window while the tab is shown, null otherwise.
    Tbakiyesiparisler *benimbakiyesiparisler() const { return m_pencere; }

private:
    void sTabbakiyelerShow();
    void sTabbakiyelerHide();

    TabContext &m_sekme;
    Tbakiyesiparisler *m_pencere = nullptr;
};
