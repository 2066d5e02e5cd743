#pragma once

#include "common/servercall.h"
#include "platform/core/clientdataset.h"

#include <QDate>
#include <QDialog>

#include <memory>

class DataSource;
class DateEdit;
class GridView;
class QPushButton;
class QTabWidget;
class ServerAccess;

// "Raporlar": two reports of a period for representatives, the orders received ("Alınan
// Siparişler", grouped by representative, with the amount and the count of each) and the stocks
// sold ("Satılan Stoklar", with their sums). "Göster" reads the report of the page in front
// again, in the background; the other page keeps what it showed.
class Traporform : public QDialog
{
    Q_OBJECT

public:
    enum class Sayfa { Siparis, Stok };

    explicit Traporform(const ServerAccess &sunucu, QWidget *parent = nullptr);
    ~Traporform() override;

    // "Göster": the report of the page in front for the chosen period, sent as chosen. A date
    // that does not read as one is pointed out and nothing is asked.
    void Goster(ServerCall::Done sonra = {});

    bool calisiyor() const { return m_cagiran.busy(); }
    Sayfa sayfa() const;
    void setSayfa(Sayfa sayfa);
    GridView *grid(Sayfa sayfa) const;
    DateEdit *tarih1() const { return m_tarih1; }
    DateEdit *tarih2() const { return m_tarih2; }
    QPushButton *gosterDugmesi() const { return m_goster; }

private:
    ServerCaller m_cagiran;
    ClientDataSet m_siparis;
    ClientDataSet m_stok;
    std::unique_ptr<DataSource> m_siparisKaynagi;
    std::unique_ptr<DataSource> m_stokKaynagi;
    DateEdit *m_tarih1 = nullptr;
    DateEdit *m_tarih2 = nullptr;
    QPushButton *m_goster = nullptr;
    QWidget *m_animasyon = nullptr;
    QTabWidget *m_sayfalar = nullptr;
    GridView *m_siparisGrid = nullptr;
    GridView *m_stokGrid = nullptr;
};
