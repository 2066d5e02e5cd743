#pragma once

#include "signin/ayardosyasi.h"
#include "signin/girisortami.h"

#include <QDialog>

#include <memory>

class GifAnimator;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlConnection;
class TSonucBilgisi;

// The login window. It asks for a user name and a password, remembers them in ayar.ini,
// fetches the record the server keeps for this computer and passes its gates in order: program
// version (else the self-update), registration of the computer (else the request page and the
// end of the program), name and password, active account, and for sales representatives the
// customer selection. It closes with Accepted (1) when the user is logged in and `Bilgim` holds
// the session; a gate that is not passed ends the program.
//
// The opener sets `bagim` and `Bilgim` before showing the window modally. The host of `bagim` is
// set from the deployment settings at each attempt; its port and the other parameters are the
// opener's.
class Tgirisform : public QDialog
{
    Q_OBJECT

public:
    explicit Tgirisform(QWidget *AOwner = nullptr, GirisOrtami ortam = {});
    ~Tgirisform() override;

    SqlConnection *bagim = nullptr;
    TSonucBilgisi *Bilgim = nullptr;

    QString idsi() const { return m_idsi; }
    // The remember-me file this window reads and writes.
    QString ayarDosyasi() const { return m_ayarDosyasi; }

    void Button1Click();
    void Button2Click();

    static constexpr int clientWidth = 368;
    static constexpr int clientHeight = 550;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    struct Fetch;

    void arayuzuKur();
    void FormCreate();
    bool adiKeyDown(QKeyEvent *key);
    bool sifreKeyDown(QKeyEvent *key);
    void bosAlanUyarisi(QLineEdit *alan, const QString &mesaj);
    void Devamet(const QString &i);
    void girisSonucu(Fetch &fetch);
    void tekrarDenemeDurumu();
    // Name and password take no input while an attempt runs.
    void alanlariTut(bool tut);
    void animasyonuGoster(bool goster);
    void beklemeBitti();

    void HatirlaOku();
    void HatirlaKaydet();
    void GuncellemeIndir();
    void IstekFormuAc(const QString &webAdresi);
    bool CariSecimAc();
    void programiBitir();

    // The worker of step two: connects the private clone, fetches the record for `idsi` into
    // `kayit` and writes this computer's identity into it. Touches only its arguments.
    static bool BaglanVeBilgiAl(SqlConnection &klon, const QString &idsi,
                                const IdentitySources &kimlik, TSonucBilgisi &kayit, QString &hata,
                                const std::function<void(int)> &bekle);

    GirisOrtami m_ortam;
    QString m_idsi;
    QString m_ayarDosyasi;
    // Set once the window has closed or the program has been ended: late completions and
    // further steps do nothing.
    bool m_bitti = false;

    QLabel *m_Image1 = nullptr;
    QLabel *m_RxLabel1 = nullptr;
    QLabel *m_Label1 = nullptr;
    QLabel *m_Label2 = nullptr;
    QCheckBox *m_benihatirla = nullptr;
    QLineEdit *m_adi = nullptr;
    QLineEdit *m_sifre = nullptr;
    QPushButton *m_Button1 = nullptr;
    QPushButton *m_Button2 = nullptr;
    GifAnimator *m_RxGIFAnimator1 = nullptr;
};

// How the main window opens the login: creates the window owned by `sahip`, hands it the main
// connection and the session record, and shows it modally. True when the user is logged in and
// `sbilgi` is filled.
bool GirisPenceresiGoster(QWidget *sahip, SqlConnection &bagc, TSonucBilgisi &sbilgi);
