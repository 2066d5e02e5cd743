#pragma once

#include "common/servercall.h"
#include "platform/core/clientdataset.h"

#include <QWidget>

#include <memory>

class DataSource;
class QDialog;
class GridView;
class QMenu;
class TabContext;
class TabLoader;

// "Cari Ekstre": every movement of the account with its debit and credit, and the running
// balance with the letter of its side, computed here in the order the server sent the rows.
// Read again every time the tab is shown. "Hareket İncele" (or a double click, or Enter) opens the
// document behind a movement: an invoice or a collection. The pop-up menu also exports the list.
class CariEkstre : public QWidget
{
    Q_OBJECT

public:
    explicit CariEkstre(TabContext &sekme);
    ~CariEkstre() override;

    GridView *grid() const { return m_grid; }
    const ClientDataSet &ekstre() const { return EKSTRE; }

    // The tab was shown: the statement is read again in the background.
    void sccariekstreShow();
    // The document of the focused movement, read in the background before its window opens.
    void H1Click();

    // Writes the running balance of BORC − ALACAK into BAKIYE, row after row without rounding,
    // and its side into D: "B" above 0 (the account owes), "A" below, one blank at 0,00.
    static void BakiyeHesapla(ClientDataSet &ekstre);

private:
    TabContext &m_sekme;
    ClientDataSet EKSTRE;
    std::unique_ptr<DataSource> DataSource_EKSTRE;
    GridView *m_grid = nullptr;
    ServerCaller m_cagiran;
    std::unique_ptr<TabLoader> m_yukleyici;
    QMenu *m_popekstre = nullptr;
};

// Which window opens the document behind a statement row: 1 a collection ("Tediye" or
// "Tahsilat" exactly), 2 an invoice (a text with "Fatura" in it, capital F), 0 none.
int EvrakTuruBul(const QString &turAdi);
