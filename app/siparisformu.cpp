#include "app/siparisformu.h"

#include "app/onaysip.h"
#include "app/sepetservisi.h"
#include "app/tabcontext.h"
#include "common/mesaj.h"
#include "common/parabicimi.h"
#include "common/sepettoplamlari.h"
#include "common/serveraccess.h"
#include "platform/core/error.h"
#include "platform/core/errorlog.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/application.h"
#include "platform/widgets/gifanimator.h"
#include "server/baglantiu.h"
#include "server/proxim.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A radio group shows at most this many items one under the other before it opens a column.
constexpr int grupSatirSayisi = 4;

constexpr int teslimGenisligi = 135;
constexpr int kargoTuruGenisligi = 208;
constexpr int kargoGrubuGenisligi = 224;
constexpr int kargoKutusuGenisligi = 212;
constexpr int toplamlarGenisligi = 280;
constexpr int tusSutunuGenisligi = 100;

const QString bosFirma = u" "_s;

struct Secenek
{
    QString metin;
    int id = 0;
};

// Rows of TeslimVer and KargoVer: the id in column 0, the text in column 1. All rows are read
// before a group changes, so a broken answer leaves the group as it was.
std::vector<Secenek> secenekleriOku(DbxReader *satirlar, const QString &yontem)
{
    if (!satirlar || satirlar->ColumnCount() < 2)
        throw Error(u"%1 beklenen listeyi döndürmedi."_s.arg(yontem), Error::Kind::BadAnswer);
    std::vector<Secenek> secenekler;
    while (satirlar->Next())
        secenekler.push_back({ satirlar->Value(1).toString(), satirlar->Value(0).toInt() });
    return secenekler;
}

// The newest order of the account: the largest `IDNO` that OncekiSiparisler lists, 0 for none.
int enYeniSiparis(DbxReader *siparisler)
{
    if (!siparisler)
        throw Error(u"OncekiSiparisler siparişlerin listesini döndürmedi."_s,
                    Error::Kind::BadAnswer);
    int idno = -1;
    for (int i = 0; i < siparisler->ColumnCount(); ++i) {
        if (siparisler->ColumnName(i) == u"IDNO"_s)
            idno = i;
    }
    if (idno < 0)
        throw Error(u"OncekiSiparisler listesinde IDNO alanı yok."_s, Error::Kind::BadAnswer);
    int enYeni = 0;
    while (siparisler->Next())
        enYeni = std::max(enYeni, siparisler->Value(idno).toInt());
    return enYeni;
}

QLabel *toplamEtiketi(QWidget *parent, const QString &ad, const QString &metin, bool kalin)
{
    auto *etiket = new QLabel(metin, parent);
    if (!ad.isEmpty())
        etiket->setObjectName(ad);
    QFont yazi = etiket->font();
    yazi.setBold(kalin);
    etiket->setFont(yazi);
    return etiket;
}

} // namespace

RadyoGrubu::RadyoGrubu(const QString &baslik, int genislik, QWidget *parent)
    : QGroupBox(baslik, parent)
    , m_grup(new QButtonGroup(this))
    , m_yerlesim(new QGridLayout(this))
    , m_genislik(genislik)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_yerlesim->setContentsMargins(8, 2, 4, 2);
    m_yerlesim->setSpacing(0);
    m_yerlesim->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Arrow keys in the group click the next button too, so this is every choice the user makes.
    connect(m_grup, &QButtonGroup::idClicked, this, [this] { Q_EMIT Click(); });
}

void RadyoGrubu::Clear()
{
    for (QRadioButton *dugme : std::as_const(m_dugmeler)) {
        m_grup->removeButton(dugme);
        delete dugme;
    }
    m_dugmeler.clear();
    m_idler.clear();
    yerlestir();
}

void RadyoGrubu::Add(const QString &metin, int id)
{
    auto *dugme = new QRadioButton(metin, this);
    dugme->setObjectName(u"%1_%2"_s.arg(objectName()).arg(m_dugmeler.size()));
    m_grup->addButton(dugme, int(m_dugmeler.size()));
    m_dugmeler.append(dugme);
    m_idler.append(id);
    yerlestir();
}

void RadyoGrubu::yerlestir()
{
    const int adet = int(m_dugmeler.size());
    const int sutun = std::max(1, (adet + grupSatirSayisi - 1) / grupSatirSayisi);
    const int satir = std::max(1, (adet + sutun - 1) / sutun);
    for (int i = 0; i < adet; ++i) {
        m_yerlesim->removeWidget(m_dugmeler[i]);
        m_yerlesim->addWidget(m_dugmeler[i], i % satir, i / satir);
    }
    updateGeometry();
}

QSize RadyoGrubu::sizeHint() const
{
    // Texts the server sends may be longer than the design foresaw; they are not cut off.
    QSize boyut = QGroupBox::sizeHint();
    boyut.setWidth(std::max(m_genislik, QGroupBox::minimumSizeHint().width()));
    return boyut;
}

int RadyoGrubu::ItemIndex() const
{
    for (int i = 0; i < m_dugmeler.size(); ++i) {
        if (m_dugmeler[i]->isChecked())
            return i;
    }
    return -1;
}

void RadyoGrubu::SetItemIndex(int index)
{
    if (index >= 0 && index < m_dugmeler.size()) {
        m_dugmeler[index]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; letting go of all needs a moment without it.
    m_grup->setExclusive(false);
    for (QRadioButton *dugme : std::as_const(m_dugmeler))
        dugme->setChecked(false);
    m_grup->setExclusive(true);
}

QString RadyoGrubu::ItemText(int index) const
{
    return index >= 0 && index < m_dugmeler.size() ? m_dugmeler[index]->text() : QString();
}

int RadyoGrubu::ItemId(int index) const
{
    return m_idler.value(index, 0);
}

SiparisFormu::SiparisFormu(TabContext &sekme, const QLabel *uyari, QWidget *parent)
    : QFrame(parent)
    , m_sekme(sekme)
    , m_cagiran(sekme.sunucu(), this, CallLock({ this }, sekme.animasyon()))
    , m_uyari(uyari)
{
    setObjectName(u"Panel4"_s);
    setFixedHeight(yukseklik);
    auto *yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(4, 0, 4, 4);
    yatay->setSpacing(4);

    m_teslimbox = new RadyoGrubu(u"Teslim Durumu"_s, teslimGenisligi, this);
    m_teslimbox->setObjectName(u"teslimbox"_s);
    m_boxkargo = new RadyoGrubu(u"Kargo Türleri"_s, kargoTuruGenisligi, this);
    m_boxkargo->setObjectName(u"boxkargo"_s);
    yatay->addWidget(m_teslimbox);
    yatay->addWidget(m_boxkargo);
    yatay->addWidget(kargoGrubuKur());
    yatay->addWidget(mesajGrubuKur(), 1);
    yatay->addWidget(tuslarKur());

    connect(m_boxkargo, &RadyoGrubu::Click, this, &SiparisFormu::boxkargoClick);
    // Every change of the company, by the user or by the list being filled, shows its note.
    connect(m_kargocombo, &QComboBox::currentIndexChanged, this, &SiparisFormu::kargocomboChange);
    connect(m_button1, &QPushButton::clicked, this, &SiparisFormu::Button1Click);
}

SiparisFormu::~SiparisFormu() = default;

QWidget *SiparisFormu::kargoGrubuKur()
{
    auto *grup = new QGroupBox(u"Kargo"_s, this);
    grup->setObjectName(u"kargoGrubu"_s);
    grup->setFixedWidth(kargoGrubuGenisligi);
    auto *dikey = new QVBoxLayout(grup);
    dikey->setContentsMargins(5, 2, 5, 2);
    dikey->setSpacing(3);

    m_kargocombo = new QComboBox(grup);
    m_kargocombo->setObjectName(u"kargocombo"_s);
    m_kargocombo->setEditable(false);
    m_kargocombo->setFixedWidth(kargoKutusuGenisligi);
    m_kargocombo->addItem(bosFirma);
    dikey->addWidget(m_kargocombo);

    m_uyarikargo = new QLabel(grup);
    m_uyarikargo->setObjectName(u"uyarikargo"_s);
    m_uyarikargo->setTextFormat(Qt::PlainText);
    m_uyarikargo->setWordWrap(true);
    m_uyarikargo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_uyarikargo->setFixedWidth(kargoKutusuGenisligi);
    QFont yazi = m_uyarikargo->font();
    yazi.setBold(false);
    yazi.setPixelSize(12);
    m_uyarikargo->setFont(yazi);
    dikey->addWidget(m_uyarikargo, 1);
    return grup;
}

QWidget *SiparisFormu::mesajGrubuKur()
{
    auto *grup = new QGroupBox(u"Mesaj"_s, this);
    grup->setObjectName(u"mesajGrubu"_s);
    auto *yatay = new QHBoxLayout(grup);
    yatay->setContentsMargins(5, 2, 5, 2);
    yatay->setSpacing(8);

    m_aciklamagir = new QPlainTextEdit(grup);
    m_aciklamagir->setObjectName(u"aciklamagir"_s);
    QFont yazi = m_aciklamagir->font();
    yazi.setPixelSize(11);
    yazi.setBold(true);
    m_aciklamagir->setFont(yazi);
    m_aciklamagir->setStyleSheet(u"QPlainTextEdit { background-color: rgb(246, 249, 251); }"_s);
    m_aciklamagir->setTabChangesFocus(true);
    yatay->addWidget(m_aciklamagir, 1);
    yatay->addWidget(toplamlarKur(grup));
    return grup;
}

QWidget *SiparisFormu::toplamlarKur(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(u"toplamlar"_s);
    panel->setFixedWidth(toplamlarGenisligi);
    auto *izgara = new QGridLayout(panel);
    izgara->setContentsMargins(0, 0, 2, 0);
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(0);
    const struct
    {
        const char16_t *baslik;
        const char16_t *ad;
        QLabel *SiparisFormu::*deger;
        bool kalin;
    } satirlar[] = {
        { u"Toplam:", u"aratoplaml", &SiparisFormu::m_aratoplaml, false },
        { u"İndirim Toplam:", u"indiriml", &SiparisFormu::m_indiriml, false },
        { u"Ara Toplam:", u"nettutarl", &SiparisFormu::m_nettutarl, false },
        { u"Vergi:", u"vergil", &SiparisFormu::m_vergil, false },
        { u"Genel Toplam:", u"geneltoplaml", &SiparisFormu::m_geneltoplaml, true },
    };
    int satir = 0;
    for (const auto &s : satirlar) {
        QLabel *baslik = toplamEtiketi(panel, QString(), QString::fromUtf16(s.baslik), s.kalin);
        baslik->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *deger = toplamEtiketi(panel, QString::fromUtf16(s.ad), QString(), s.kalin);
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        izgara->addWidget(baslik, satir, 0);
        izgara->addWidget(deger, satir, 1);
        this->*s.deger = deger;
        ++satir;
    }
    izgara->setColumnStretch(1, 1);
    return panel;
}

QWidget *SiparisFormu::tuslarKur()
{
    auto *sutun = new QWidget(this);
    sutun->setObjectName(u"tuslar"_s);
    sutun->setFixedWidth(tusSutunuGenisligi);
    auto *dikey = new QVBoxLayout(sutun);
    dikey->setContentsMargins(0, 8, 0, 0);
    dikey->setSpacing(6);
    const auto tus = [sutun](const QString &ad, const QString &metin) {
        auto *t = new QPushButton(metin, sutun);
        t->setObjectName(ad);
        t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The column is narrow: less padding than the style gives, so the captions fit.
        t->setStyleSheet(u"QPushButton { padding: 2px 2px; }"_s);
        return t;
    };
    m_button1 = tus(u"Button1"_s, u"Gönder"_s);
    m_button1->setDefault(true);
    m_button2 = tus(u"Button2"_s, u"Excel Kaydet"_s);
    m_button2->setAutoDefault(true);
    dikey->addWidget(m_button1, 1);
    dikey->addWidget(m_button2, 1);
    return sutun;
}

void SiparisFormu::keyPressEvent(QKeyEvent *event)
{
    // Enter in a choice of the form that has no use for it sends, as the default button does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Button1Click();
        return;
    }
    QFrame::keyPressEvent(event);
}

void SiparisFormu::ToplamlariYaz(const std::optional<SepetToplamlari> &t)
{
    // A basket that could not be read has no totals, rather than totals of nothing.
    const auto yaz = [&t](QLabel *etiket, double SepetToplamlari::*deger) {
        etiket->setText(t ? formatFloat((*t).*deger, ParaBicimi) : QString());
    };
    yaz(m_aratoplaml, &SepetToplamlari::araToplam);
    yaz(m_indiriml, &SepetToplamlari::indirim);
    yaz(m_vergil, &SepetToplamlari::vergi);
    yaz(m_nettutarl, &SepetToplamlari::netTutar);
    yaz(m_geneltoplaml, &SepetToplamlari::genelToplam);
}

void SiparisFormu::TeslimVeKargoTurleriYukle(ServerCall::Messages mesajlar)
{
    struct Secenekler
    {
        std::vector<Secenek> teslimler;
        std::vector<Secenek> turler;
    };
    m_cagiran.run(
        [](CallScope &c) {
            Secenekler s;
            s.teslimler = secenekleriOku(c.proxy.TeslimVer(), u"TeslimVer"_s);
            s.turler = secenekleriOku(c.proxy.KargoVer(), u"KargoVer"_s);
            return s;
        },
        [this](const CallOutcome &sonuc, Secenekler secenekler) {
            if (!sonuc.ok())
                return;
            m_teslimbox->Clear();
            for (const Secenek &s : secenekler.teslimler)
                m_teslimbox->Add(s.metin, s.id);
            // The second mode is the usual one; a single mode is simply taken.
            m_teslimbox->SetItemIndex(m_teslimbox->Count() > 1 ? 1 : m_teslimbox->Count() - 1);
            m_boxkargo->Clear();
            for (const Secenek &s : secenekler.turler)
                m_boxkargo->Add(s.metin, s.id);
            sekmeSirasiniKur();
        },
        mesajlar);
}

void SiparisFormu::sekmeSirasiniKur()
{
    // The choices come from the server after the form is built, so their buttons would come last
    // of all to Tab: the form is put back in the order it reads, left to right.
    QList<QWidget *> sira;
    for (RadyoGrubu *grup : { m_teslimbox, m_boxkargo }) {
        for (int i = 0; i < grup->Count(); ++i)
            sira << grup->Dugme(i);
    }
    sira << m_kargocombo << m_aciklamagir << m_button1 << m_button2;
    for (qsizetype i = 1; i < sira.size(); ++i)
        QWidget::setTabOrder(sira[i - 1], sira[i]);
}

void SiparisFormu::boxkargoClick()
{
    m_uyarikargo->clear();
    const int secili = m_boxkargo->ItemIndex();
    if (secili >= 0)
        KargoFirmalariYukle(m_boxkargo->ItemId(secili));
}

void SiparisFormu::KargoFirmalariYukle(int kargoTuru)
{
    m_cagiran.run(
        [kargoTuru](CallScope &c) {
            DbxReader *satirlar = c.proxy.KargolarVer(kargoTuru);
            if (!satirlar)
                throw Error(u"KargolarVer kargo firmalarının listesini döndürmedi."_s,
                            Error::Kind::BadAnswer);
            auto firmalar = std::make_unique<ClientDataSet>();
            firmalar->CopyFromReader(*satirlar);
            firmalar->FieldByName(u"ADI"_s);
            return firmalar;
        },
        [this](const CallOutcome &sonuc, std::unique_ptr<ClientDataSet> firmalar) {
            // The companies of another cargo type must not stay selectable, or an order could go
            // out with a company the chosen type does not have: a list that cannot be loaded
            // leaves only the blank item.
            if (sonuc.ok())
                kargo.SetData(std::move(*firmalar));
            else if (kargo.Active())
                kargo.EmptyDataSet();
            m_kargocombo->clear();
            m_kargocombo->addItem(bosFirma);
            if (!kargo.Active())
                return;
            const Field *adi = kargo.FieldByName(u"ADI"_s);
            for (int satir = 0; satir < kargo.RecordCount(); ++satir)
                m_kargocombo->addItem(kargo.value(satir, adi->Index()).toString());
            // A type with a single company takes it at once; selecting it shows its note.
            if (m_kargocombo->count() == 2)
                m_kargocombo->setCurrentIndex(1);
        });
}

void SiparisFormu::kargocomboChange()
{
    QString uyari;
    // Whatever goes wrong while looking the note up leaves it empty.
    try {
        if (kargo.Active() && kargo.Locate(u"ADI"_s, m_kargocombo->currentText()))
            uyari = kargo.FieldByName(u"UYARI"_s)->AsString();
    } catch (const Error &) {
        uyari.clear();
    }
    m_uyarikargo->setText(uyari);
}

bool SiparisFormu::seciliSatirVar() const
{
    const ClientDataSet &sepet = m_sekme.sepet().sepet();
    if (!sepet.Active())
        return false;
    const Field *sec = sepet.FindField(u"SEC"_s);
    if (!sec)
        return false;
    for (int satir = 0; satir < sepet.RecordCount(); ++satir) {
        if (sepet.value(satir, sec->Index()).toInt() == 1)
            return true;
    }
    return false;
}

void SiparisFormu::uyar(const QString &metin)
{
    MesajGoster(metin, mtWarning, buttonSet({ mbOK }), mbOK);
}

void SiparisFormu::Button1Click()
{
    if (!seciliSatirVar()) {
        uyar(u"Gönderilecek Parça Yok "_s);
        return;
    }
    const int teslim = m_teslimbox->ItemIndex();
    if (teslim < 0) {
        uyar(u"Lütfen Teslim Durumu Seçiniz !"_s);
        return;
    }
    const int kargoTuru = m_boxkargo->ItemIndex();
    if (kargoTuru < 0) {
        uyar(u"Lütfen Kargo Türünü Seçiniz !"_s);
        return;
    }
    const auto firmaSor = [this] {
        uyar(u"Lütfen Kargo  Seçiniz !"_s);
        m_kargocombo->setFocus();
    };
    if (m_kargocombo->currentIndex() <= 0) {
        firmaSor();
        return;
    }
    int firmaNo = 0;
    try {
        if (!kargo.Active() || !kargo.Locate(u"ADI"_s, m_kargocombo->currentText())) {
            firmaSor();
            return;
        }
        firmaNo = kargo.FieldByName(u"SIRANO"_s)->AsInteger();
    } catch (const Error &e) {
        Application::showException(e.message());
        return;
    }

    const std::unique_ptr<TSonucBilgisi> oturum = m_sekme.sunucu().sessionCopy();
    TONAYSIP onay(window());
    onay.Label2()->setText(QStringList {
        u"Kullanıcı: "_s + oturum->ADI(),
        u"Cari     : "_s + oturum->CariAdi(),
        u"Teslim   : "_s + m_teslimbox->ItemText(teslim),
        u"Kargo    : "_s + m_boxkargo->ItemText(kargoTuru),
        u"Tutar    : "_s + m_geneltoplaml->text(),
        u"Kargo    : "_s + m_kargocombo->currentText(),
        u"Açıklama : "_s + m_aciklamagir->toPlainText(),
    }
                               .join(u'\n'));
    onay.Label3()->setText(m_uyari ? m_uyari->text() : QString());
    if (onay.ShowModal() != mrOk)
        return;
    SiparisGonder(firmaNo, m_boxkargo->ItemId(kargoTuru), m_teslimbox->ItemId(teslim));
}

void SiparisFormu::SiparisGonder(int kargoFirmaNo, int kargoTuru, int teslimTuru)
{
    // The server keeps the message's line breaks as CR LF.
    const QString aciklama = m_aciklamagir->toPlainText().replace(u'\n', u"\r\n"_s);
    struct Gonderim
    {
        int onceki = 0; // the account's newest order before this one
        bool gonderildi = false; // SiparisKaydet was sent
        bool kaydedildi = false; // and answered true
        std::optional<int> sonra; // the newest order afterwards; empty when it could not be read
    };
    // Shared with the completion: what the work learned counts after a failure too.
    auto g = std::make_shared<Gonderim>();
    m_sekme.sepet().SepetCagrisi(
        {},
        [=](CallScope &c) {
            std::unique_ptr<TSonucBilgisi> bilgi = c.sessionCopy();
            const int carino = bilgi->CARINO();
            const int verenid = bilgi->Sirano();
            g->onceki = enYeniSiparis(c.proxy.OncekiSiparisler(carino));
            g->gonderildi = true;
            std::exception_ptr hata;
            try {
                g->kaydedildi = c.proxy.SiparisKaydet(std::move(bilgi), carino, teslimTuru,
                                                      kargoTuru, aciklama, verenid, kargoFirmaNo);
            } catch (const Error &) {
                hata = std::current_exception();
            }
            // Whatever the answer said, or if it was lost, the account's orders tell whether the
            // order is stored, and under which number.
            try {
                g->sonra = enYeniSiparis(c.proxy.OncekiSiparisler(carino));
            } catch (const Error &e) {
                ErrorLog::record(e); // the order's own outcome decides what the user reads
            }
            if (hata)
                std::rethrow_exception(hata);
        },
        [this, g](const CallOutcome &sonuc) {
            if (g->sonra && *g->sonra > g->onceki)
                Gonderildi(*g->sonra);
            else if (sonuc.ok() && g->kaydedildi)
                Gonderildi({});
            else
                Gonderilemedi(sonuc, g->gonderildi && !g->sonra);
        },
        ServerCall::Messages::Quiet);
}

void SiparisFormu::Gonderildi(std::optional<int> siparisNo)
{
    QString metin = u"Siparişiniz Gönderildi !"_s;
    if (siparisNo)
        metin += u"\nSipariş No: %1"_s.arg(*siparisNo);
    MesajGoster(metin, mtInformation, buttonSet({ mbOK }), mbOK);
    m_aciklamagir->clear();
    m_sekme.sepet().SepetiYenile();
}

void SiparisFormu::Gonderilemedi(const CallOutcome &sonuc, bool belirsiz)
{
    QString metin;
    if (belirsiz && !sonuc.refused()) {
        // The order went out and neither its answer nor the account's orders could be read: it
        // may be stored. The basket, read again once the server answers, no longer holds the
        // lines of a stored order, so sending again cannot order them twice.
        metin = u"Siparişinizin kaydedilip kaydedilmediği doğrulanamadı.\n"
                u"Bağlantı düzelince Önceki Siparişler sekmesine bakın; sipariş orada yoksa "
                u"yeniden gönderin."_s;
    } else {
        // One box: what failed, then why (the server's reason, or the connection message).
        metin = u"Sipariş Göndermede Hata"_s;
        if (!sonuc.ok())
            metin += u"\n"_s + sonuc.userMessage();
    }
    MesajGoster(metin, mtError, buttonSet({ mbOK }), mbOK);
    // A false answer means the server found no marked lines to order: the basket is read again,
    // so that its marks are the server's. (A failed call has the basket read again already.)
    if (sonuc.ok())
        m_sekme.sepet().SepetiYenile();
}
