#pragma once

#include "common/servercall.h"
#include "platform/core/clientdataset.h"

#include <QDialog>

#include <memory>

class DataSource;
class GridView;
class QPushButton;
class ServerAccess;

// "Sipariş Hareketleri": every order line of the account, for all stocks or for one, with what
// was delivered of it and what is left. The lines are read in the background; a list that could
// not be read stays empty, never half shown.
class Ttumsiparisler : public QDialog
{
    Q_OBJECT

public:
    // Opens the window for `stokno` over `parent`: reads the lines, sizes it, shows it modally.
    static void Ac(const ServerAccess &sunucu, int stokno, QWidget *parent);

    // `stokno` 0 lists the lines of every stock.
    Ttumsiparisler(const ServerAccess &sunucu, int stokno, QWidget *parent = nullptr);
    ~Ttumsiparisler() override;

    // Reads the lines; `sonra` runs when it has ended.
    void Getir(ServerCall::Done sonra = {});
    // The size and place of the window: 50 px from the screen's left and top, 100 px narrower
    // and 150 px lower than the screen.
    void Goster();

    int stokno() const { return m_stokno; }
    bool calisiyor() const { return m_cagiran.busy(); }
    GridView *grid() const { return m_grid; }
    const ClientDataSet &bakiyesepet() const { return m_bakiyesepet; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sutunlariYay();

    ServerCaller m_cagiran;
    const int m_stokno;
    ClientDataSet m_bakiyesepet;
    std::unique_ptr<DataSource> m_bakiyeDataSource1;
    GridView *m_grid = nullptr;
    QWidget *m_animasyon = nullptr;
    QPushButton *m_Button2 = nullptr; // "Excel Kaydet"
};
