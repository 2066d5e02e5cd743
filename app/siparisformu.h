#pragma once

#include "common/sepettoplamlari.h"
#include "common/servercall.h"
#include "platform/core/clientdataset.h"

#include <QFrame>
#include <QGroupBox>
#include <QList>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TONAYSIP;
class TabContext;

// A titled group of radio buttons, one per item, each item a text with an integer id.
class RadyoGrubu : public QGroupBox
{
    Q_OBJECT

public:
    // As wide as `genislik`, wider when an item's text needs it.
    RadyoGrubu(const QString &baslik, int genislik, QWidget *parent);

    void Clear();
    void Add(const QString &metin, int id);
    int Count() const { return int(m_dugmeler.size()); }
    // -1: none selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString ItemText(int index) const;
    int ItemId(int index) const;
    QRadioButton *Dugme(int index) const { return m_dugmeler.value(index); }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The user selected an item (by mouse or keyboard).
    void Click();

private:
    void yerlestir();

    QButtonGroup *m_grup;
    QGridLayout *m_yerlesim;
    QList<QRadioButton *> m_dugmeler;
    QList<int> m_idler;
    int m_genislik;
};

// The order form under the basket grid (`Panel4`): delivery mode, cargo type and company, the
// message, the totals of the selected lines, "Gönder" and "Excel Kaydet". It sends the basket's
// selected lines as an order after a confirmation. While it asks the server it takes no input.
class SiparisFormu : public QFrame
{
    Q_OBJECT

public:
    static constexpr int yukseklik = 131;

    // `uyari` holds the overdue warning that the confirmation repeats.
    SiparisFormu(TabContext &sekme, const QLabel *uyari, QWidget *parent);
    ~SiparisFormu() override;

    // Writes the totals into the value labels; none for a basket that has not been read.
    void ToplamlariYaz(const std::optional<SepetToplamlari> &toplamlar);

    void TeslimVeKargoTurleriYukle(ServerCall::Messages mesajlar = ServerCall::Messages::Show);
    void boxkargoClick();
    void KargoFirmalariYukle(int kargoTuru);
    void kargocomboChange();
    void Button1Click();
    // Sends the order; then the user is told whether the server stored it, and under which
    // number. Whatever SiparisKaydet answers, or if its answer is lost, the account's orders are
    // read afterwards: an order that is there is reported as sent.
    void SiparisGonder(int kargoFirmaNo, int kargoTuru, int teslimTuru);

    RadyoGrubu *teslimbox() const { return m_teslimbox; }
    RadyoGrubu *boxkargo() const { return m_boxkargo; }
    QComboBox *kargocombo() const { return m_kargocombo; }
    QLabel *uyarikargo() const { return m_uyarikargo; }
    QPlainTextEdit *aciklamagir() const { return m_aciklamagir; }
    QLabel *aratoplaml() const { return m_aratoplaml; }
    QLabel *indiriml() const { return m_indiriml; }
    QLabel *nettutarl() const { return m_nettutarl; }
    QLabel *vergil() const { return m_vergil; }
    QLabel *geneltoplaml() const { return m_geneltoplaml; }
    QPushButton *Button1() const { return m_button1; }
    QPushButton *Button2() const { return m_button2; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *kargoGrubuKur();
    QWidget *mesajGrubuKur();
    QWidget *toplamlarKur(QWidget *parent);
    QWidget *tuslarKur();
    void sekmeSirasiniKur();
    bool seciliSatirVar() const;
    void Gonderildi(std::optional<int> siparisNo);
    // `belirsiz`: the order went out and whether it was stored could not be found out.
    void Gonderilemedi(const CallOutcome &sonuc, bool belirsiz);
    void uyar(const QString &metin);

    TabContext &m_sekme;
    // Its calls hold the form, with the tab's animation.
    ServerCaller m_cagiran;
    const QLabel *m_uyari;
    // The cargo companies of the chosen cargo type.
    ClientDataSet kargo;

    RadyoGrubu *m_teslimbox = nullptr;
    RadyoGrubu *m_boxkargo = nullptr;
    QComboBox *m_kargocombo = nullptr;
    QLabel *m_uyarikargo = nullptr;
    QPlainTextEdit *m_aciklamagir = nullptr;
    QLabel *m_aratoplaml = nullptr;
    QLabel *m_indiriml = nullptr;
    QLabel *m_nettutarl = nullptr;
    QLabel *m_vergil = nullptr;
    QLabel *m_geneltoplaml = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};
