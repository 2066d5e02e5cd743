#include "app/form1.h"

#include "app/kullanicikurallari.h"
#include "app/sepetsekmesi.h"
#include "app/stoklistesi.h"
#include "common/ayarlar.h"
#include "common/baglantikur.h"
#include "common/identity.h"
#include "common/mesaj.h"
#include "platform/artwork.h"
#include "platform/backgroundtask.h"
#include "platform/error.h"
#include "platform/gifanimator.h"
#include "platform/numberformat.h"
#include "platform/style.h"
#include "server/proxim.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

const QString pencereBasligi = u"Korvani B2B Programı"_s;

struct SekmeTanimi
{
    QWidget *TForm1::*sayfa;
    const char16_t *ad;
    const char16_t *baslik;
    int ikon;
};

// The tabs in their fixed order, with their design captions and icons.
const SekmeTanimi sekmeTanimlari[] = {
    {&TForm1::sstoklistesi, u"sstoklistesi", u"Stok Listesi", 0},
    {&TForm1::ssepet, u"ssepet", u"Sepet", 8},
    {&TForm1::sonceki, u"sonceki", u"Önceki Siparişler", 3},
    {&TForm1::sccariekstre, u"sccariekstre", u"Cari Ekstre", 1},
    {&TForm1::syeniler, u"syeniler", u"Yeni Stoklar", 10},
    {&TForm1::skampanyali, u"skampanyali", u"Kampanyalı Stoklar", 6},
    {&TForm1::sTabSheetduyuru, u"sTabSheetduyuru", u"Duyurular", 5},
    {&TForm1::sTabbakiyeler, u"sTabbakiyeler", u"Bakiyeler", 7},
    {&TForm1::ss, u"ss", u"Sanal Pos", 12},
};

// The six loading animations of the search bar, one per background load.
const char16_t *const yuklemeAnimasyonlari[] = {u"gifstokara", u"gifyeniler", u"gifkampanyali",
                                                u"gifduyuru", u"gifoncekiler", u"gifekstre"};

// The legend: state code and caption, in the order shown.
const struct
{
    int durum;
    const char16_t *metin;
} aciklamalar[] = {
    {1, u" Stok mevcut  "}, {2, u" Telefon Açınız  "}, {3, u" Yolda  "},
    {5, u" Tedarik Sürecinde "}, {4, u" Özel Sipariş  "}, {0, u" Yok  "},
};

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QFrame *panel(const QString &ad, int yukseklik)
{
    auto *p = new QFrame;
    p->setObjectName(ad);
    if (yukseklik > 0)
        p->setFixedHeight(yukseklik);
    return p;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_sonlandir([](int code) { std::_Exit(code); })
    , m_bekle([](int ms) { QThread::msleep(ulong(ms)); })
    , m_miktarPenceresi([this](QWidget *sahip, const ClientDataSet &kaynak, int stokno,
                               MiktarModu mod) {
        return MiktarPenceresiAc(sahip, kaynak, stokno, mod, m_sbilgi.MusteriTipi());
    })
{
    setObjectName(u"Form1"_s);
    arayuzuKur();
}

TForm1::~TForm1()
{
    // The tabs watch the datasets, which are members and go before the child widgets would.
    delete m_sepetSekmesi;
    delete m_stokListesi;
    // Tearing the pages down changes the current tab; nobody is to hear of it any more.
    disconnect(m_sekmeler, nullptr, this, nullptr);
}

void TForm1::setSonlandirici(Sonlandirici sonlandirici)
{
    m_sonlandir = std::move(sonlandirici);
}

void TForm1::setGirisGosterici(GirisGosterici giris)
{
    m_giris = std::move(giris);
}

void TForm1::setBaglantiBeklemesi(std::function<void(int)> bekle)
{
    m_bekle = std::move(bekle);
}

void TForm1::arayuzuKur()
{
    setWindowTitle(pencereBasligi);
    setFont(programFont());

    menuleriKur();
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(baslikKur());
    dikey->addWidget(aramaCubuguKur());
    auto *ustBanner = new GifAnimator(this);
    ustBanner->setObjectName(u"RxGIFAnimator2"_s);
    ustBanner->setFixedHeight(0); // until the top banner has a picture
    dikey->addWidget(ustBanner);
    dikey->addWidget(sekmeleriKur(), 1);
    dikey->addWidget(aciklamaKur());
    dikey->addWidget(altBilgiKur());
    m_stokListesi = new StokListesi(*this);
    m_sepetSekmesi = new SepetSekmesi(*this);
    m_araedit->setFocus();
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
    const auto ayrac = [this](const QString &ad) { m_genelmenu->addSeparator()->setObjectName(ad); };
    ekle(u"M1"_s, u"Mail Gönder"_s);
    ayrac(u"N8"_s);
    ekle(u"N4"_s, u"Şifre Değiştirme İsteği"_s);
    ayrac(u"N3"_s);
    m_webSitesi = ekle(u"WebSitesi"_s, QString());
    ayrac(u"N2"_s);
    QAction *cikis = ekle(u"G1"_s, u"Çıkış"_s);
    connect(cikis, &QAction::triggered, this, &QWidget::close);
    ayrac(u"N10"_s);
    ekle(u"R1"_s, u"Raporlar"_s)->setVisible(false);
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
        deger = new QLabel(grid);
        deger->setObjectName(ad);
        izgara->addWidget(b, r, 0);
        izgara->addWidget(deger, r, 1);
    };
    satir(0, u"Kullanıcı: "_s, m_kullanicilbl, u"kullanicilbl"_s);
    satir(1, u"Firma: "_s, m_cariadilbl, u"cariadilbl"_s);
    satir(2, u"Temsilci: "_s, m_saticilbl, u"saticilbl"_s);
    izgara->setColumnStretch(1, 1);
    yatay->addWidget(grid, 1);

    auto *banner = new GifAnimator(p);
    banner->setObjectName(u"RxGIFAnimator1"_s);
    banner->setFixedWidth(409);
    yatay->addWidget(banner);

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

QWidget *TForm1::aramaCubuguKur()
{
    QFrame *p = panel(u"Panel2"_s, 35);
    auto *yatay = new QHBoxLayout(p);
    yatay->setContentsMargins(8, 2, 8, 2);

    auto *ikon = new QLabel(p);
    ikon->setPixmap(Artwork::searchIcon(QSize(24, 24)));
    yatay->addWidget(ikon);

    m_araedit = new QLineEdit(p);
    m_araedit->setObjectName(u"araedit"_s);
    m_araedit->setFixedWidth(340);
    QFont buyuk = m_araedit->font();
    buyuk.setPixelSize(20);
    m_araedit->setFont(buyuk);
    // Upper-case entry, with the Turkish letters (i → İ).
    connect(m_araedit, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString buyukHarf = QLocale(QLocale::Turkish).toUpper(text);
        if (buyukHarf != text) {
            const int imlec = m_araedit->cursorPosition();
            m_araedit->setText(buyukHarf);
            m_araedit->setCursorPosition(imlec);
        }
    });
    yatay->addWidget(m_araedit);

    m_speedButton2 = new QPushButton(u"Ara"_s, p);
    m_speedButton2->setObjectName(u"SpeedButton2"_s);
    m_speedButton2->setToolTip(u"Ara"_s);
    yatay->addWidget(m_speedButton2);
    m_speedButton1 = new QPushButton(u"Temizle"_s, p);
    m_speedButton1->setObjectName(u"SpeedButton1"_s);
    m_speedButton1->setToolTip(u"Temizle"_s);
    yatay->addWidget(m_speedButton1);

    m_musteritus = new QPushButton(u"Başka Cari Seç"_s, p);
    m_musteritus->setObjectName(u"musteritus"_s);
    m_musteritus->setVisible(false);
    yatay->addWidget(m_musteritus);

    for (const char16_t *ad : yuklemeAnimasyonlari) {
        auto *gif = new GifAnimator(p);
        gif->setObjectName(str(ad));
        gif->setFixedSize(28, 27);
        gif->setGifFile(Artwork::loadingGif());
        gif->setVisible(false);
        yatay->addWidget(gif);
        if (gif->objectName() == u"gifstokara"_s)
            m_gifstokara = gif;
    }
    yatay->addStretch(1);
    return p;
}

QWidget *TForm1::sekmeleriKur()
{
    m_sekmeler = new QTabWidget(this);
    m_sekmeler->setObjectName(u"sPageControl1"_s);
    m_sekmeler->setIconSize(QSize(32, 32));
    m_sekmeler->tabBar()->setExpanding(false);
    // Tabs at least 120 × 45; on a narrow screen the bar scrolls rather than widen the window.
    m_sekmeler->tabBar()->setStyleSheet(u"QTabBar::tab { min-width: 104px; height: 45px; padding: 0px 3px; margin-right: 1px; }"_s);
    m_sekmeler->setUsesScrollButtons(true);
    for (const SekmeTanimi &t : sekmeTanimlari) {
        auto *sayfa = new QWidget(m_sekmeler);
        sayfa->setObjectName(str(t.ad));
        this->*t.sayfa = sayfa;
        m_sekmeler->addTab(sayfa, Artwork::tabIcon(t.ikon), str(t.baslik));
    }
    connect(m_sekmeler, &QTabWidget::currentChanged, this,
            [this](int index) { Q_EMIT sekmeGosterildi(m_sekmeler->widget(index)); });
    return m_sekmeler;
}

QWidget *TForm1::aciklamaKur()
{
    QFrame *p = panel(u"Panel3"_s, 27);
    auto *yatay = new QHBoxLayout(p);
    yatay->setContentsMargins(8, 0, 8, 0);
    yatay->setSpacing(2);
    yatay->addWidget(new QLabel(u"Durum Açıklaması:    "_s, p));
    for (const auto &a : aciklamalar) {
        auto *ikon = new QLabel(p);
        ikon->setPixmap(Artwork::stateIcon(a.durum, QSize(20, 20)));
        yatay->addWidget(ikon);
        yatay->addWidget(new QLabel(str(a.metin), p));
    }
    yatay->addStretch(1);
    return p;
}

QWidget *TForm1::altBilgiKur()
{
    // The scrolling text and the picture marquee fill this panel once they are loaded.
    QFrame *p = panel(u"Panel5"_s, 40);
    auto *yatay = new QHBoxLayout(p);
    yatay->setContentsMargins(8, 0, 8, 0);
    auto *kayanyazi = new QLabel(p);
    kayanyazi->setObjectName(u"kayanyazi"_s);
    yatay->addWidget(kayanyazi, 1);
    return p;
}

void TForm1::FormCreate()
{
    m_acilisadet = 0;
    m_acilisgoruldu = false;

    QApplication::setApplicationName(pencereBasligi);
    setWindowTitle(pencereBasligi);
    // The name, not a display name: the toolkit appends a display name to every window caption.
    QApplication::setApplicationName(u"Korvani B2B"_s);

    m_sbilgi.SetBilgiSayarAdi(BilgisayarAdiAl());
    m_sbilgi.SetBilgisayarKullanici(KullaniciAdiAl());
    m_sbilgi.SetIcip(YerelIpAl());
    m_sbilgi.SetBILGISAYARID(BilgisayarIdAl());

    const DagitimAyarlari ayarlar = dagitimAyarlari();
    m_bagc.Params().SetValues(u"HostName"_s, ayarlar.sunucu);
    m_bagc.Params().SetValues(u"Port"_s, QString::number(ayarlar.port));
    m_webSitesi->setText(ayarlar.sunucu);

    OturumaGoreAyarla();
    BaslangicGoreviniBaslat();
}

void TForm1::OturumaGoreAyarla()
{
    if (!m_giris || !m_giris(*this)) {
        m_sonlandir(0);
        return;
    }
    if (m_sbilgi.Disip().trimmed().isEmpty()) {
        m_sonlandir(0);
        return;
    }
    KullaniciKurallariniUygula(*this, m_sbilgi.MusteriTipi());
}

void TForm1::AnaBilgiAl()
{
    // Called from the start-up task as well: the labels change on the UI thread only.
    BackgroundTask::RunOnUiThread([this] {
        m_kullanicilbl->setText(m_sbilgi.ADI());
        m_cariadilbl->setText(m_sbilgi.CariAdi());
        m_saticilbl->setText(m_sbilgi.SaticiAdi() + u" Telefonu: "_s + m_sbilgi.SaticiTelefon()
                             + u" email: "_s + m_sbilgi.SaticiMail());
    });
}

void TForm1::RozetYaz(QWidget *sekme, const QString &metin)
{
    const int index = m_sekmeler->indexOf(sekme);
    if (index >= 0)
        m_sekmeler->setTabText(index, metin);
}

void TForm1::SekmeyiAc(QWidget *sekme)
{
    m_sekmeler->setCurrentWidget(sekme);
}

void TForm1::setMiktarPenceresi(MiktarPenceresi pencere)
{
    m_miktarPenceresi = std::move(pencere);
}

void TForm1::SepetSatiriDuzenle(int sirano)
{
    m_sepetSekmesi->SepetSatiriDuzenle(sirano);
}

std::unique_ptr<TSonucBilgisi> TForm1::OturumKopyasi() const
{
    auto kopya = std::make_unique<TSonucBilgisi>();
    kopya->Kopyala(m_sbilgi);
    return kopya;
}

int TForm1::SepettekiSatir(int stokno)
{
    if (!sepet.Active() || !sepet.Locate(u"STOKNO"_s, stokno))
        return 0;
    return sepet.FieldByName(u"SIRANO"_s)->AsInteger();
}

void TForm1::SepetiYenile()
{
    m_sepetSekmesi->SepetiYenile();
}

std::unique_ptr<SqlConnection> TForm1::BaglantiKopyasi(int showMessage)
{
    std::unique_ptr<SqlConnection> kopya = m_bagc.CloneConnection();
    if (!BaglantiKur(*kopya, showMessage, m_bekle))
        return nullptr;
    return kopya;
}

void TForm1::BaslangicGoreviniBaslat()
{
    // Cloning reads bagc, which belongs to the UI thread: the clone is made here and handed over.
    BackgroundTask::Run(
        this,
        [this] {
            AnaBilgiAl();
            // The scrolling text and the three banners load here once their parts exist.
            AcilisReklamAdetAl();
            BalonYaz();
        },
        [] {
            // The opening adverts are offered here once they exist.
        });
}

void TForm1::AcilisReklamAdetAl()
{
    m_acilisadet = 0;
    std::unique_ptr<SqlConnection> kopya;
    BackgroundTask::RunOnUiThread([&] { kopya = m_bagc.CloneConnection(); });
    if (!BaglantiKur(*kopya, 1, m_bekle))
        return;
    try {
        TServerMethods1Client proxy(kopya->DBXConnection());
        m_acilisadet = proxy.AcilisReklamAdet();
        const int adet = m_acilisadet;
        BackgroundTask::RunOnUiThread(
            [this, adet] { RozetYaz(sTabSheetduyuru, QString::number(adet) + u"=Duyurular"_s); });
    } catch (const Error &) {
        m_acilisadet = 0;
    }
    kopya->Close();
}

void TForm1::BalonYaz()
{
    std::unique_ptr<TSonucBilgisi> bilgi;
    std::unique_ptr<SqlConnection> kopya;
    BackgroundTask::RunOnUiThread([&] {
        bilgi = OturumKopyasi();
        kopya = m_bagc.CloneConnection();
    });
    if (!BaglantiKur(*kopya, 1, m_bekle))
        return;
    // A start-up step reports nothing beyond the connection message: a failed call leaves the
    // design captions.
    try {
        TServerMethods1Client proxy(kopya->DBXConnection());
        DbxReader *satirlar = proxy.BalonGetir(std::move(bilgi));
        while (satirlar && satirlar->Next())
            balonSatiriniYaz(*satirlar);
    } catch (const Error &) {
    }
    kopya->Close();
}

// Columns: basket lines, new stocks, campaign stocks, announcements (counts), balance (amount).
void TForm1::balonSatiriniYaz(DbxReader &satirlar)
{
    if (satirlar.ColumnCount() < 5)
        throw Error(u"BalonGetir beş sütun yerine %1 sütun döndürdü"_s.arg(satirlar.ColumnCount()));
    const auto sayi = [&](int kolon) { return QString::number(satirlar.Value(kolon).toLongLong()); };
    const QString sepetRozeti = sayi(0) + u"=Sepet"_s;
    const QString yeniRozeti = sayi(1) + u"=Yeni Stoklar"_s;
    const QString kampanyaRozeti = sayi(2) + u"=Kampanyalı"_s;
    const QString duyuruRozeti = sayi(3) + u"=Duyurular"_s;
    const QString bakiyeRozeti = formatFloatGeneral(satirlar.Value(4).toDouble()) + u"=Bakiyeler"_s;
    BackgroundTask::RunOnUiThread([&] {
        RozetYaz(ssepet, sepetRozeti);
        RozetYaz(syeniler, yeniRozeti);
        RozetYaz(skampanyali, kampanyaRozeti);
        RozetYaz(sTabSheetduyuru, duyuruRozeti);
        RozetYaz(sTabbakiyeler, bakiyeRozeti);
    });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    const int cevap = MesajGoster(u"Programdan Çıkmak İstiyor musunuz ?"_s, mtConfirmation,
                                  buttonSet({mbYes, mbNo}), mbYes);
    if (cevap == mrYes) {
        event->accept();
        m_sonlandir(0);
        return;
    }
    event->ignore();
}
