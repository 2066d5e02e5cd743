#pragma once

#include "common/servercall.h"
#include "platform/core/clientdataset.h"

#include <QDialog>

#include <memory>

class DataSource;
class GridView;
class QPushButton;
class ServerAccess;

// "Evrak Ayrıntı": a collection or payment (`TAH`). When it was paid through the web payment
// page (`sirano` above 0), "PDF Al" fetches its receipt into the documents folder and opens it.
class Tayrinti_tahsilat : public QDialog
{
    Q_OBJECT

public:
    Tayrinti_tahsilat(const ServerAccess &sunucu, QWidget *parent = nullptr);
    ~Tayrinti_tahsilat() override;

    // Takes what Tahsilat sent and the web payment's number (0: none), then prepares the window.
    void Doldur(ClientDataSet &&tahsilat, int sirano);

    // "PDF Al": the receipt is fetched in the background and kept only when it arrived whole
    // (exactly the size the server announced); a receipt saved before stays until a whole new
    // one replaces it. Then it opens in the desktop's PDF viewer.
    void belgeyazClick();

    // Where the receipt of web payment `sirano` is saved.
    static QString MakbuzYolu(int sirano);

    GridView *grid() const { return m_grid; }
    QPushButton *Kapat() const { return m_kapat; }
    QPushButton *Button2() const { return m_button2; }
    QPushButton *belgeyaz() const { return m_belgeyaz; }
    int sirano() const { return m_sirano; }

private:
    ServerCaller m_cagiran;
    ClientDataSet TAH;
    std::unique_ptr<DataSource> m_kaynak;
    int m_sirano = 0;
    GridView *m_grid = nullptr;
    QPushButton *m_kapat = nullptr;
    QPushButton *m_button2 = nullptr;
    QPushButton *m_belgeyaz = nullptr;
};
