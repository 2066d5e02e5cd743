#pragma once

#include "app/sekmetanimlari.h"
#include "common/servercall.h"
#include "platform/remote/sqlconnection.h"
#include "server/baglantiu.h"

#include <QWidget>

#include <memory>
#include <vector>

class AramaCubugu;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
class SepetServisi;
class TabHost;
class TanitimBantlari;

// The main window: the frame (header, search bar, tabs, legend, footer, menus, the user-kind
// rules, the exit question), the connection `bagc`, the session record `sbilgi` and the basket
// service. The tabs come from the table of tab definitions; each is a class of its own that sees
// only its TabContext, never this window.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Pause between connection attempts (tests make it instant).
    void setBaglantiBeklemesi(ServerAccess::Pause bekle);

    // The creation sequence: identity into the session, connection settings, login and
    // user-kind rules, then the start-up task. Ends the process if the login does not succeed.
    void FormCreate();
    // The login window over this window's connection and session record, then the user-kind
    // rules.
    void OturumaGoreAyarla();
    void AnaBilgiAl();
    void BaslangicGoreviniBaslat();
    // After the start-up task, once per run: the opening adverts, when there are any, and where
    // the advert the user chose leads.
    void AcilisReklamGoster();
    // "Başka Cari Seç": the customer selection, then the header, basket and badges of the
    // session's customer, and an empty stock list.
    void musteritusClick();
    // "Raporlar" (representatives): the reports of a period.
    void R1Click();
    // "Mail Gönder" and "Şifre Değiştirme İsteği": their windows, modally.
    void M1Click();
    void N4Click();
    // The vendor's web site in the system's browser.
    void websitesi1Click();

    // For the login window, which fills the session over this connection.
    SqlConnection &bagc() { return m_bagc; }
    TSonucBilgisi &sbilgi() { return m_sbilgi; }
    int acilisAdet() const { return m_acilisadet; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void arayuzuKur();
    QWidget *baslikKur();
    QWidget *sekmeleriKur();
    QWidget *aciklamaKur();
    void menuleriKur();
    void rozetYaz(SekmeKimligi sekme, const QString &metin);
    void sekmeyiEtkinlestir(SekmeKimligi sekme);

    // Start-up steps: each reads, shows what it read, then runs `sonra`.
    void BalonYaz(std::function<void()> sonra);
    void AcilisReklamAdetAl(std::function<void()> sonra);

    SqlConnection m_bagc;
    TSonucBilgisi m_sbilgi;
    ServerAccess m_sunucu { m_bagc, m_sbilgi };
    ServerCaller m_cagiran { m_sunucu, this };
    std::unique_ptr<SepetServisi> m_sepet;
    std::unique_ptr<TanitimBantlari> m_tanitim;
    std::unique_ptr<TabHost> m_sekmeKutusu;
    int m_acilisadet = 0;
    bool m_acilisgoruldu = false;

    QLabel *m_kullanicilbl = nullptr;
    QLabel *m_cariadilbl = nullptr;
    QLabel *m_saticilbl = nullptr;
    AramaCubugu *m_aramaCubugu = nullptr;
    QTabWidget *m_sekmeler = nullptr;
    QToolButton *m_button3 = nullptr;
    QMenu *m_genelmenu = nullptr;
    QAction *m_webSitesi = nullptr;
};
