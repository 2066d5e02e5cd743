#pragma once

#include <QWidget>

#include <memory>

class GridView;
class TabContext;
class TabLoader;

// "Duyurular": the distributor's announcements, one picture each, read in the background every
// time the tab is shown and replaced as a whole. A double click or Enter follows the focused
// announcement's search key: "#KAMPANYA#" to the campaign stocks, "#YENİ#" to the new stocks, any
// other text as a stock search. A list that cannot be read leaves the shown one.
class Duyurular : public QWidget
{
    Q_OBJECT

public:
    // Where a search key leads.
    enum class Hedef { Hicbiri, Kampanya, Yeni, Arama };
    // Compared as they stand: "#yeni#" is a search text, and so is a key with blanks around it;
    // a blank key leads nowhere.
    static Hedef hedefi(const QString &anahtar);

    explicit Duyurular(TabContext &sekme);
    ~Duyurular() override;

    GridView *grid() const { return m_grid; }

    void DuyurulariGetir();
    // Follows the focused announcement's search key.
    void DuyuruyuIzle();

private:
    TabContext &m_sekme;
    GridView *m_grid = nullptr;
    std::unique_ptr<TabLoader> m_yukleyici;
};
