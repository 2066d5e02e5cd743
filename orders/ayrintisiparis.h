#pragma once

#include "platform/clientdataset.h"
#include "server/baglantiu.h"

#include <QDialog>

#include <memory>

class DataSource;
class GridView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ToplamGrubu;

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
    const ToplamGrubu &toplamlar() const { return *m_toplamlar; }
    QLabel *sipdurun() const { return m_sipdurun; }
    QLabel *teslimcinsi() const { return m_teslimcinsi; }
    QLabel *kargocinsi() const { return m_kargocinsi; }
    QLabel *kargo() const { return m_kargo; }
    QLabel *veren() const { return m_veren; }
    QPlainTextEdit *sizin() const { return m_sizin; }
    QPlainTextEdit *bizim() const { return m_bizim; }
    QPushButton *Button1() const { return m_button1; }
    QPushButton *Button2() const { return m_button2; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *altKisimKur();
    void cxGrid2Resize();

    ClientDataSet m_sepet;
    std::unique_ptr<DataSource> m_kaynak;
    TSiparisDipAyrinti asagi;
    GridView *m_grid = nullptr;
    ToplamGrubu *m_toplamlar = nullptr;
    QLabel *m_sipdurun = nullptr;
    QLabel *m_teslimcinsi = nullptr;
    QLabel *m_kargocinsi = nullptr;
    QLabel *m_kargo = nullptr;
    QLabel *m_veren = nullptr;
    QPlainTextEdit *m_sizin = nullptr;
    QPlainTextEdit *m_bizim = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};
