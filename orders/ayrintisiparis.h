#pragma once

#include "orders/evrakparcalari.h"
#include "platform/core/clientdataset.h"
#include "server/baglantiu.h"

#include <QDialog>

#include <memory>

class DataSource;
class GridView;

// "Sipariş Ayrıntısı": one order's lines (`sepet`), the totals computed here from them, and the
// order's footer (`asagi`): its state, delivery and cargo, who gave it, both parties' messages
// and the seller's note. Read-only; "Excel Kaydet" exports the lines.
class Tayrinti_siparis : public QDialog
{
    Q_OBJECT

public:
    explicit Tayrinti_siparis(QWidget *parent = nullptr);
    ~Tayrinti_siparis() override;

    // Takes the order's lines (as SiparisAyrintisi2 sent them) and its footer, then computes.
    void Doldur(ClientDataSet &&satirlar, const TSiparisDipAyrinti &dip);
    // The totals of the lines, then the footer texts and the window's size.
    void SepetHesapla();

    GridView *grid() const { return m_grid; }
    const ClientDataSet &sepet() const { return m_sepet; }
    const ToplamGrubu &toplamlar() const { return *m_alt->toplamlar; }
    QLabel *sipdurun() const { return m_alt->sipdurun; }
    QLabel *teslimcinsi() const { return m_alt->teslimcinsi; }
    QLabel *kargocinsi() const { return m_alt->kargocinsi; }
    QLabel *kargo() const { return m_alt->kargo; }
    QLabel *veren() const { return m_alt->veren; }
    QPlainTextEdit *sizin() const { return m_alt->sizin; }
    QPlainTextEdit *bizim() const { return m_alt->bizim; }
    QPushButton *Button1() const { return m_alt->Button1; }
    QPushButton *Button2() const { return m_alt->Button2; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cxGrid2Resize();

    ClientDataSet m_sepet;
    std::unique_ptr<DataSource> m_kaynak;
    TSiparisDipAyrinti asagi;
    GridView *m_grid = nullptr;
    SiparisAlti *m_alt = nullptr;
};
