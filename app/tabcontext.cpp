/*
 * Provides TabContext's badge helper, which writes a count through the tab's own rozetYaz, and the
 * builder that lays out a tab made of one grid on its page.
 */
#include "app/tabcontext.h"

#include "platform/widgets/gridview.h"

#include <QTableView>
#include <QVBoxLayout>

TabContext::~TabContext() = default;

void TabContext::rozeteSayiYaz(qint64 adet)
{
    rozetYaz(rozetMetni(kimlik(), QString::number(adet)));
}

GridView *sekmeGridiKur(TabContext &baglam, QWidget *sekme, const QString &ad,
                        std::span<const GridColumn> kolonlar)
{
    // There are two margin-free layouts: the page's layout makes the tab widget fill the page, and
    // the tab widget's own layout makes the grid fill it.
    auto *sayfa = new QVBoxLayout(baglam.sayfa());
    sayfa->setContentsMargins(0, 0, 0, 0);
    sayfa->addWidget(sekme);
    auto *icerik = new QVBoxLayout(sekme);
    icerik->setContentsMargins(0, 0, 0, 0);
    auto *grid = new GridView(sekme);
    grid->setObjectName(ad);
    grid->setColumns(kolonlar);
    grid->setHeaderHeight(40);
    grid->setRowHeight(40);
    icerik->addWidget(grid);
    // Focus given to the page passes on to the table view, so when TabHost focuses a newly chosen
    // page, keys go straight to the grid rows.
    baglam.sayfa()->setFocusProxy(grid->tableView());
    return grid;
}
