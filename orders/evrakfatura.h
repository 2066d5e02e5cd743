#pragma once

#include "platform/core/clientdataset.h"

#include <QDialog>

#include <memory>

class DataSource;
class GridView;
class QLabel;
class QPushButton;
class ToplamGrubu;

// "Evrak Ayrıntısı": an invoice's lines (`fatura`) and the document's own totals (`alt`), with the
// invoice's date, kind, representative, number and term. Read-only; "Excel Kaydet" exports.
class Tayrinti_fatura : public QDialog
{
    Q_OBJECT

public:
    explicit Tayrinti_fatura(QWidget *parent = nullptr);
    ~Tayrinti_fatura() override;

    // Takes what FaturaGetir and FaturaAltGetir sent, then prepares the window.
    void Doldur(ClientDataSet &&satirlar, ClientDataSet &&toplamlar);
    // Columns fitted to their contents, the totals and the header from the first rows.
    void EnIyile();

    GridView *grid() const { return m_grid; }
    const ToplamGrubu &toplamlar() const { return *m_toplamlar; }
    QLabel *tarih() const { return m_tarih; }
    QLabel *evrakcinsi() const { return m_evrakcinsi; }
    QLabel *saticiadi() const { return m_saticiadi; }
    QLabel *evrakno() const { return m_evrakno; }
    QLabel *vadegun() const { return m_vadegun; }
    QPushButton *Kapat() const { return m_kapat; }
    QPushButton *Button2() const { return m_button2; }

private:
    ClientDataSet fatura;
    ClientDataSet alt;
    std::unique_ptr<DataSource> m_kaynak;
    GridView *m_grid = nullptr;
    ToplamGrubu *m_toplamlar = nullptr;
    QLabel *m_tarih = nullptr;
    QLabel *m_evrakcinsi = nullptr;
    QLabel *m_saticiadi = nullptr;
    QLabel *m_evrakno = nullptr;
    QLabel *m_vadegun = nullptr;
    QPushButton *m_kapat = nullptr;
    QPushButton *m_button2 = nullptr;
};
