#pragma once

#include "app/miktarpenceresi.h"
#include "platform/clientdataset.h"
#include "platform/sqlconnection.h"
#include "server/baglantiu.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class DbxReader;
class GifAnimator;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class SepetSekmesi;
class StokListesi;

// The main window: owns the connection `bagc`, the session record `sbilgi` and the datasets
// behind the grids, and holds the frame (header, search bar, tabs, legend, footer, menus, the
// user-kind rules, the exit question). Each tab's behaviour lives in a class of its own.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Shows the login for `form`; true when the user logged in and form.sbilgi is filled.
    using GirisGosterici = std::function<bool(TForm1 &form)>;
    // Ends the process at once with the given exit code (tests replace it).
    using Sonlandirici = std::function<void(int exitCode)>;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void setSonlandirici(Sonlandirici sonlandirici);
    void setGirisGosterici(GirisGosterici giris);
    // Pause between connection attempts of the background steps (tests make it instant).
    void setBaglantiBeklemesi(std::function<void(int)> bekle);

    // The creation sequence: identity into the session, connection settings, login and
    // user-kind rules, then the start-up task. Ends the process if the login does not succeed.
    void FormCreate();
    void OturumaGoreAyarla();
    void AnaBilgiAl();
    void BaslangicGoreviniBaslat();

    SqlConnection &bagc() { return m_bagc; }
    TSonucBilgisi &sbilgi() { return m_sbilgi; }
    // A copy of the session record, for a server call that takes one.
    std::unique_ptr<TSonucBilgisi> OturumKopyasi() const;
    int acilisAdet() const { return m_acilisadet; }

    // A tab caption of the badge form: count, "=", name.
    void RozetYaz(QWidget *sekme, const QString &metin);
    // Runs `bekle`-aware BaglantiKur on a clone of bagc; nullptr when it cannot connect.
    std::unique_ptr<SqlConnection> BaglantiKopyasi(int showMessage);
    const std::function<void(int)> &baglantiBeklemesi() const { return m_bekle; }

    // The search bar and the tabs, for the tab classes.
    QLineEdit *araedit() const { return m_araedit; }
    QPushButton *SpeedButton1() const { return m_speedButton1; }
    QPushButton *SpeedButton2() const { return m_speedButton2; }
    GifAnimator *gifstokara() const { return m_gifstokara; }
    void SekmeyiAc(QWidget *sekme);
    StokListesi *stokListesi() const { return m_stokListesi; }
    SepetSekmesi *sepetSekmesi() const { return m_sepetSekmesi; }
    // The quantity window the lists and the basket open; tests replace it with scripted answers.
    const MiktarPenceresi &miktarPenceresi() const { return m_miktarPenceresi; }
    void setMiktarPenceresi(MiktarPenceresi pencere);

    // The basket's reload and line editor, for the tabs that add to the basket.
    void SepetiYenile();
    void SepetSatiriDuzenle(int sirano);
    // The basket line (`SIRANO`) holding the stock, with the basket's cursor on it; 0 when the
    // stock is not in the basket.
    int SepettekiSatir(int stokno);

    // The shared datasets (filled by the tab classes).
    ClientDataSet stok, sepet, kargo, ONCEKILER, EKSTRE, YENILER, kampstok;

Q_SIGNALS:
    // A tab page became the current one.
    void sekmeGosterildi(QWidget *sayfa);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void arayuzuKur();
    QWidget *baslikKur();
    QWidget *aramaCubuguKur();
    QWidget *sekmeleriKur();
    QWidget *aciklamaKur();
    QWidget *altBilgiKur();
    void menuleriKur();

    void BalonYaz();
    void balonSatiriniYaz(DbxReader &satirlar);
    void AcilisReklamAdetAl();

    SqlConnection m_bagc;
    TSonucBilgisi m_sbilgi;
    std::atomic<int> m_acilisadet{0};
    bool m_acilisgoruldu = false;

    Sonlandirici m_sonlandir;
    GirisGosterici m_giris;
    std::function<void(int)> m_bekle;
    MiktarPenceresi m_miktarPenceresi;

    QLabel *m_kullanicilbl = nullptr;
    QLabel *m_cariadilbl = nullptr;
    QLabel *m_saticilbl = nullptr;
    QLineEdit *m_araedit = nullptr;
    QPushButton *m_musteritus = nullptr;
    QPushButton *m_speedButton1 = nullptr;
    QPushButton *m_speedButton2 = nullptr;
    GifAnimator *m_gifstokara = nullptr;
    StokListesi *m_stokListesi = nullptr;
    SepetSekmesi *m_sepetSekmesi = nullptr;
    QTabWidget *m_sekmeler = nullptr;
    QToolButton *m_button3 = nullptr;
    QMenu *m_genelmenu = nullptr;
    QAction *m_webSitesi = nullptr;

public:
    // Tab pages by their names.
    QWidget *sstoklistesi = nullptr;
    QWidget *ssepet = nullptr;
    QWidget *sonceki = nullptr;
    QWidget *sccariekstre = nullptr;
    QWidget *syeniler = nullptr;
    QWidget *skampanyali = nullptr;
    QWidget *sTabSheetduyuru = nullptr;
    QWidget *sTabbakiyeler = nullptr;
    QWidget *ss = nullptr;
};
