/*
 * Builds the main window and drives its session. The constructor lays out the header, search bar,
 * bands, tabs and status line. FormCreate, called separately, gathers this computer's identity,
 * applies the distribution settings and asks for a login, then starts a chain of server reads:
 * labels, promotional bands, advert count, tab badges and finally the opening advert. Each
 * completion starts the next read, so the results appear in that order. Choosing another customer
 * refreshes the labels, basket, badges and tabs. Closing asks for confirmation and then ends the
 * process.
 */
#include "app/form1.h"

#include "app/aramacubugu.h"
#include "app/bakiyelersekmesi.h"
#include "app/duyurularsekmesi.h"
#include "app/kullanicikurallari.h"
#include "app/sekmetanimlari.h"
#include "app/sepetservisi.h"
#include "app/tabhost.h"
#include "app/tanitimbantlari.h"
#include "common/ayarlar.h"
#include "common/identity.h"
#include "common/mesaj.h"
#include "common/servercall.h"
#include "orders/raporform.h"
#include "platform/core/error.h"
#include "platform/widgets/application.h"
#include "platform/widgets/dialogseam.h"
#include "platform/widgets/elidedlabel.h"
#include "platform/widgets/gifanimator.h"
#include "promotion/acilisreklam.h"
#include "promotion/kullanicikayit.h"
#include "promotion/mailform.h"
#include "server/proxim.h"
#include "signin/girisformu.h"
#include "signin/seccari.h"
#include "ui/artwork.h"
#include "ui/durumaciklamasi.h"
#include "ui/style.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Rozetler = std::vector<std::pair<SekmeKimligi, QString>>;

// The badges of one row of BalonGetir. Columns: basket lines, new stocks, campaign stocks,
// announcements (counts), balance (amount).
void balonSatiriniOku(DbxReader &satirlar, Rozetler &rozetler)
{
    // Fewer than five columns fails the whole call with a BadAnswer, so no badge from this reading
    // is written.
    if (satirlar.ColumnCount() < 5)
        throw Error(u"BalonGetir beş sütun yerine %1 sütun döndürdü"_s.arg(satirlar.ColumnCount()),
                    Error::Kind::BadAnswer);
    // Counts are read as integers and written back as whole numbers; the balance keeps its
    // decimals through BakiyeRozeti.
    const auto sayi = [&](int kolon) {
        return QString::number(satirlar.Value(kolon).toLongLong());
    };
    // Five badges are appended for each row the reader yields.
    rozetler.insert(
        rozetler.end(),
        {
            { SekmeKimligi::Sepet, rozetMetni(SekmeKimligi::Sepet, sayi(0)) },
            { SekmeKimligi::YeniStoklar, rozetMetni(SekmeKimligi::YeniStoklar, sayi(1)) },
            { SekmeKimligi::KampanyaliStoklar,
              rozetMetni(SekmeKimligi::KampanyaliStoklar, sayi(2)) },
            { SekmeKimligi::Duyurular, rozetMetni(SekmeKimligi::Duyurular, sayi(3)) },
            { SekmeKimligi::Bakiyeler, BakiyeRozeti(satirlar.Value(4).toDouble()) },
        });
}

const QString pencereBasligi = u"Korvani B2B Programı"_s;

QFrame *panel(const QString &ad, int yukseklik)
{
    auto *p = new QFrame;
    p->setObjectName(ad);
    // A height of 0 or less leaves the panel free to size itself.
    if (yukseklik > 0)
        p->setFixedHeight(yukseklik);
    return p;
}

} // namespace

// One tab's view of the main window.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Form1"_s);
    m_sepet = std::make_unique<SepetServisi>(m_sunucu, this);
    arayuzuKur();
}

TForm1::~TForm1()
{
    // The tabs hold their contexts and the basket service, which are members and would go
    // before the child widgets.
    m_sekmeKutusu->deleteTabs();
}

void TForm1::R1Click()
{
    Traporform pencere(m_sunucu, this);
    DialogSeam::runModal(pencere);
}

void TForm1::websitesi1Click()
{
    // The focus returns to the search box once the browser has been asked to open the site.
    QDesktopServices::openUrl(QUrl(dagitimAyarlari().webAdresi));
    m_aramaCubugu->odakla();
}

// Both windows name this computer by the id the login registered.
void TForm1::M1Click()
{
    Tmailform pencere(m_sunucu, m_sbilgi.BILGISAYARID(), this);
    DialogSeam::runModal(pencere);
}

void TForm1::N4Click()
{
    Tkullanicikayit pencere(m_sunucu, m_sbilgi.BILGISAYARID(), this);
    pencere.Doldur();
    DialogSeam::runModal(pencere);
}

void TForm1::setBaglantiBeklemesi(ServerAccess::Pause bekle)
{
    m_sunucu.setPause(std::move(bekle));
}

void TForm1::arayuzuKur()
{
    setWindowTitle(pencereBasligi);
    setFont(programFont());

    // The menus come first because baslikKur hands m_genelmenu to the menu button and FormCreate
    // later writes m_webSitesi's caption.
    menuleriKur();
    // The bands must exist before baslikKur, which places their header banner, and before the
    // serit banner and bottom panel are added below.
    m_tanitim = std::make_unique<TanitimBantlari>(this);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(baslikKur());
    // The search bar is made before sekmeleriKur, whose TabHost takes a reference to it.
    m_aramaCubugu = new AramaCubugu(this);
    connect(m_aramaCubugu, &AramaCubugu::musteriSecimiIstendi, this, &TForm1::musteritusClick);
    dikey->addWidget(m_aramaCubugu);
    dikey->addWidget(m_tanitim->seritBanner());
    dikey->addWidget(sekmeleriKur(), 1);
    dikey->addWidget(aciklamaKur());
    dikey->addWidget(m_tanitim->altPanel());
    m_aramaCubugu->odakla();
}

void TForm1::menuleriKur()
{
    m_genelmenu = new QMenu(this);
    m_genelmenu->setObjectName(u"Genelmenu"_s);
    const auto ekle = [this](const QString &ad, const QString &baslik) {
        QAction *a = m_genelmenu->addAction(baslik);
        a->setObjectName(ad);
        return a;
    };
    const auto ayrac = [this](const QString &ad) {
        m_genelmenu->addSeparator()->setObjectName(ad);
    };
    connect(ekle(u"M1"_s, u"Mail Gönder"_s), &QAction::triggered, this, &TForm1::M1Click);
    ayrac(u"N8"_s);
    connect(ekle(u"N4"_s, u"Şifre Değiştirme İsteği"_s), &QAction::triggered, this,
            &TForm1::N4Click);
    ayrac(u"N3"_s);
    // Left without a caption here; FormCreate sets it from the host of the configured web address.
    m_webSitesi = ekle(u"WebSitesi"_s, QString());
    connect(m_webSitesi, &QAction::triggered, this, &TForm1::websitesi1Click);
    ayrac(u"N2"_s);
    QAction *cikis = ekle(u"G1"_s, u"Çıkış"_s);
    connect(cikis, &QAction::triggered, this, &QWidget::close);
    ayrac(u"N10"_s);
    QAction *raporlar = ekle(u"R1"_s, u"Raporlar"_s);
    raporlar->setVisible(false);
    connect(raporlar, &QAction::triggered, this, &TForm1::R1Click);
}

QWidget *TForm1::baslikKur()
{
    QFrame *p = panel(u"Panel1"_s, 100);
    auto *yatay = new QHBoxLayout(p);
    yatay->setContentsMargins(8, 4, 8, 4);

    auto *logo = new QLabel(p);
    logo->setObjectName(u"Image1"_s);
    logo->setPixmap(Artwork::logo(QSize(300, 80)));
    yatay->addWidget(logo);

    auto *grid = new QWidget(p);
    grid->setObjectName(u"GridPanel1"_s);
    auto *izgara = new QGridLayout(grid);
    const auto satir = [&](int r, const QString &baslik, QLabel *&deger, const QString &ad) {
        auto *b = new QLabel(baslik, grid);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A long company name or representative line is cut rather than widen the window.
        deger = new ElidedLabel(grid);
        deger->setObjectName(ad);
        izgara->addWidget(b, r, 0);
        izgara->addWidget(deger, r, 1);
    };
    satir(0, u"Kullanıcı: "_s, m_kullanicilbl, u"kullanicilbl"_s);
    satir(1, u"Firma: "_s, m_cariadilbl, u"cariadilbl"_s);
    satir(2, u"Temsilci: "_s, m_saticilbl, u"saticilbl"_s);
    izgara->setColumnStretch(1, 1);
    yatay->addWidget(grid, 1);

    yatay->addWidget(m_tanitim->baslikBanneri());

    m_button3 = new QToolButton(p);
    m_button3->setObjectName(u"Button3"_s);
    m_button3->setFixedWidth(84);
    m_button3->setIcon(QIcon(Artwork::menuButton()));
    m_button3->setIconSize(QSize(48, 48));
    m_button3->setPopupMode(QToolButton::MenuButtonPopup);
    m_button3->setMenu(m_genelmenu);
    yatay->addWidget(m_button3);
    return p;
}

QWidget *TForm1::sekmeleriKur()
{
    m_sekmeler = new QTabWidget(this);
    m_sekmeler->setObjectName(u"sPageControl1"_s);
    m_sekmeler->setIconSize(QSize(32, 32));
    m_sekmeler->tabBar()->setExpanding(false);
    // Tabs at least 120 × 45; on a narrow screen the bar scrolls rather than widen the window.
    m_sekmeler->tabBar()->setStyleSheet(
        u"QTabBar::tab { min-width: 104px; height: 45px; padding: 0px 3px; margin-right: 1px; }"_s);
    m_sekmeler->setUsesScrollButtons(true);
    // The host receives the tab widget, the search bar, the basket service and the server access,
    // then fills the tabs.
    m_sekmeKutusu = std::make_unique<TabHost>(m_sekmeler, *m_aramaCubugu, *m_sepet, m_sunucu);
    m_sekmeKutusu->addAll();
    return m_sekmeler;
}

QWidget *TForm1::aciklamaKur()
{
    QFrame *p = panel(u"Panel3"_s, 27);
    auto *yatay = new QHBoxLayout(p);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->addWidget(new DurumAciklamasi(p));
    return p;
}

void TForm1::FormCreate()
{
    // Both flags are reset so that AcilisReklamGoster can show the advert once for this session,
    // and only after a count above zero has been read.
    m_acilisadet = 0;
    m_acilisgoruldu = false;

    QApplication::setApplicationName(pencereBasligi);
    setWindowTitle(pencereBasligi);
    // The name, not a display name: the toolkit appends a display name to every window caption.
    QApplication::setApplicationName(u"Korvani B2B"_s);

    // The computer's identity is stored in the session before the login, which receives m_sbilgi.
    // M1Click and N4Click later send the id too.
    m_sbilgi.SetBilgiSayarAdi(BilgisayarAdiAl());
    m_sbilgi.SetBilgisayarKullanici(KullaniciAdiAl());
    m_sbilgi.SetIcip(YerelIpAl());
    m_sbilgi.SetBILGISAYARID(BilgisayarIdAl());

    const DagitimAyarlari ayarlar = dagitimAyarlari();
    BaglantiyaUygula(m_bagc, ayarlar);
    // Only the host part of the configured address becomes the menu caption.
    m_webSitesi->setText(QUrl(ayarlar.webAdresi).host());

    OturumaGoreAyarla();
    BaslangicGoreviniBaslat();
}

void TForm1::OturumaGoreAyarla()
{
    // A cancelled login, or a session whose Disip is blank, ends the program before any read
    // starts.
    if (!GirisPenceresiGoster(this, m_bagc, m_sbilgi)) {
        DialogSeam::exitNow(0);
        return;
    }
    if (m_sbilgi.Disip().trimmed().isEmpty()) {
        DialogSeam::exitNow(0);
        return;
    }
    // The rules are chosen by the session's customer type.
    KullaniciKurallariniUygula(*this, m_sbilgi.MusteriTipi());
}

void TForm1::AnaBilgiAl()
{
    m_kullanicilbl->setText(m_sbilgi.ADI());
    m_cariadilbl->setText(m_sbilgi.CariAdi());
    // Name, phone and email share one label, which ElidedLabel cuts when it is too wide.
    m_saticilbl->setText(m_sbilgi.SaticiAdi() + u" Telefonu: "_s + m_sbilgi.SaticiTelefon()
                         + u" email: "_s + m_sbilgi.SaticiMail());
}

void TForm1::rozetYaz(SekmeKimligi sekme, const QString &metin)
{
    m_sekmeKutusu->writeBadge(sekme, metin);
}

void TForm1::sekmeyiEtkinlestir(SekmeKimligi sekme)
{
    m_sekmeKutusu->activate(sekme);
}

void TForm1::BaslangicGoreviniBaslat()
{
    // One read after the other, each shown before the next starts; the adverts come last.
    AnaBilgiAl();
    // Each step receives the next as a callback: the advert count, then the badges, then the
    // opening advert. The advert therefore appears only after the badges are written.
    m_tanitim->yukle(m_cagiran, [this] {
        AcilisReklamAdetAl([this] { BalonYaz([this] { AcilisReklamGoster(); }); });
    });
}

void TForm1::AcilisReklamGoster()
{
    // Shown only once per FormCreate, and only when the count read is above zero; a failed count
    // leaves it at 0.
    if (m_acilisgoruldu || m_acilisadet == 0)
        return;
    // The flag is set before the dialog runs, so even a rejected advert is not offered again.
    m_acilisgoruldu = true;
    QString arama;
    {
        Tacilisreklam pencere(m_sunucu, this);
        // Anything but acceptance leaves the window as it is.
        if (DialogSeam::runModal(pencere) != QDialog::Accepted)
            return;
        arama = pencere.arama();
    }
    // An advert's word leads where an announcement's key does.
    switch (Duyurular::hedefi(arama)) {
    case Duyurular::Hedef::Kampanya:
        sekmeyiEtkinlestir(SekmeKimligi::KampanyaliStoklar);
        break;
    case Duyurular::Hedef::Yeni:
        sekmeyiEtkinlestir(SekmeKimligi::YeniStoklar);
        break;
    case Duyurular::Hedef::Arama:
        m_aramaCubugu->ara(arama);
        break;
    case Duyurular::Hedef::Hicbiri:
        break;
    }
}

void TForm1::musteritusClick()
{
    {
        Tseccari pencere(m_sunucu, m_sbilgi, this);
        pencere.SepetSayisiYaz();
        pencere.TusSonuclari();
        // Without a choice the session keeps its customer, and the window what it shows.
        if (DialogSeam::runModal(pencere) != QDialog::Accepted)
            return;
    }
    // Once a customer is chosen, every customer-bound part is refreshed. Then the first tab is
    // shown and the search box is focused.
    AnaBilgiAl();
    m_sepet->SepetiYenile();
    // The badges are read again, with nothing to follow.
    BalonYaz([] {});
    m_sekmeKutusu->customerChanged();
    m_sekmeler->setCurrentIndex(0);
    m_aramaCubugu->odakla();
}

// A start-up step reports nothing beyond the connection message: a failed call leaves the
// design captions.
void TForm1::AcilisReklamAdetAl(std::function<void()> sonra)
{
    // Cleared before the call, so a failed read means no opening advert.
    m_acilisadet = 0;
    m_cagiran.run([](CallScope &c) { return c.proxy.AcilisReklamAdet(); },
                  [this, sonra = std::move(sonra)](const CallOutcome &sonuc, int adet) {
                      // In quiet mode only a lost connection is reported. sonra runs on every
                      // outcome, so the start-up chain goes on after a failure.
                      if (sonuc.status == CallOutcome::NoConnection)
                          ServerCall::showFailure(sonuc);
                      if (sonuc.ok()) {
                          m_acilisadet = adet;
                          rozetYaz(SekmeKimligi::Duyurular,
                                   rozetMetni(SekmeKimligi::Duyurular, QString::number(adet)));
                      }
                      sonra();
                  },
                  ServerCall::Messages::Quiet);
}

void TForm1::BalonYaz(std::function<void()> sonra)
{
    m_cagiran.run(
        [](CallScope &c) {
            Rozetler rozetler;
            // A null reader gives no badges but is not treated as an error.
            DbxReader *satirlar = c.proxy.BalonGetir(c.sessionCopy());
            while (satirlar && satirlar->Next())
                balonSatiriniOku(*satirlar, rozetler);
            return rozetler;
        },
        [this, sonra = std::move(sonra)](const CallOutcome &sonuc, const Rozetler &rozetler) {
            // Whatever list reaches the completion is written; sonra runs after a failure too, so
            // the chain never stops here.
            if (sonuc.status == CallOutcome::NoConnection)
                ServerCall::showFailure(sonuc);
            for (const auto &[sekme, metin] : rozetler)
                rozetYaz(sekme, metin);
            sonra();
        },
        ServerCall::Messages::Quiet);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    const int cevap = MesajGoster(u"Programdan Çıkmak İstiyor musunuz ?"_s, mtConfirmation,
                                  buttonSet({ mbYes, mbNo }), mbYes);
    // Yes exits the process at once; any other answer ignores the close and the window stays open.
    if (cevap == mrYes) {
        event->accept();
        DialogSeam::exitNow(0);
        return;
    }
    event->ignore();
}
