/*
 * Builds the password-change request window from two tables and sends it through a ServerCaller.
 * The constructor turns each row of satirlar into a heading or into QLineEdits named after their
 * fields, then fills the user and company names from a copy of the session. Doldur fills the
 * address and tax fields from the account that the computer id finds. Button2Click checks the
 * fields of zorunlular in order and sends all fourteen texts. Every field is found again by object
 * name through alan, so the names in satirlar, zorunlular, Doldur and Button2Click must agree.
 */
#include "promotion/kullanicikayit.h"

#include "common/mesaj.h"
#include "common/serveraccess.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "platform/widgets/uppercasevalidator.h"
#include "server/baglantiu.h"
#include "server/mobilstokunit.h"
#include "server/proxim.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The fields that may not be empty, in the order they are checked, with their messages.
const struct
{
    // Object name of a QLineEdit built from satirlar; alan looks the box up by this name, so it
    // must match a field name there exactly.
    const char16_t *ad;
    // Warning shown when that field's text, trimmed, is empty.
    const char16_t *bosMesaji;
} zorunlular[] = {
    { u"firmaadi", u"Firma Adı boş olamaz !" },
    { u"adres1", u"Adres boş olamaz !" },
    { u"ilce", u"İlçe Adı boş olamaz !" },
    { u"sehir", u"Şehir Adı boş olamaz !" },
    { u"telefon", u"Telefon  boş olamaz !" },
    { u"yetkili", u"Yetkili  boş olamaz !" },
    { u"kullaniciadi", u"Kullanıcı  boş olamaz !" },
    { u"sifre", u"Şifre  boş olamaz !" },
    { u"mail", u"Mail  boş olamaz !" },
};

// The rows of the window: a heading (no fields) or a caption with one or two fields.
const struct
{
    // Form label of a field row; for a heading row it is the whole row, shown bold.
    const char16_t *baslik;
    // Object name of the first box; null makes the row a heading with no fields.
    const char16_t *alan1;
    // Object name of an optional second box placed beside the first in the same row; null for
    // one-field rows.
    const char16_t *alan2;
} satirlar[] = {
    { u"Firma Bilgileri", nullptr, nullptr },
    { u"Firma Adı:", u"firmaadi", nullptr },
    { u"Adres:", u"adres1", nullptr },
    { u"Adres2:", u"adres2", nullptr },
    { u"İlçe/Şehir:", u"ilce", u"sehir" },
    { u"Telefon/Fax:", u"telefon", u"fax" },
    { u"Vergi Dairesi / No:", u"vd", u"vn" },
    { u"Kullanıcı Bilgileri", nullptr, nullptr },
    { u"Yetkili:", u"yetkili", nullptr },
    { u"Kullanıcı Adı:", u"kullaniciadi", nullptr },
    { u"Şifre:", u"sifre", nullptr },
    { u"Mail:", u"mail", nullptr },
    { u"Kargo Ambar:", u"kargoambar", nullptr },
};

} // namespace

// bilgisayarId is kept in m_idsi, sent with each server call, and shown at the top of the window.
Tkullanicikayit::Tkullanicikayit(const ServerAccess &sunucu, const QString &bilgisayarId,
                                 QWidget *parent)
    : QDialog(parent)
    , m_cagiran(sunucu, this)
    , m_idsi(bilgisayarId)
{
    setObjectName(u"kullanicikayit"_s);
    setWindowTitle(u"Şifre Değiştirme İsteği"_s);
    setMinimumWidth(600);
    auto *dikey = new QVBoxLayout(this);
    m_lblid = new QLabel(u"Bilgisayar ID: "_s + bilgisayarId, this);
    m_lblid->setObjectName(u"lblid"_s);
    // Mouse selection lets the id be copied out of the label.
    m_lblid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dikey->addWidget(m_lblid);

    auto *form = new QFormLayout;
    // Rows come out in table order; every box is parented to the dialog, so alan's findChild
    // reaches it whichever nested layout holds it.
    for (const auto &satir : satirlar) {
        const QString baslik = QString::fromUtf16(satir.baslik);
        if (!satir.alan1) {
            auto *l = new QLabel(baslik, this);
            QFont kalin = l->font();
            kalin.setBold(true);
            l->setFont(kalin);
            form->addRow(l);
            continue;
        }
        auto *yatay = new QHBoxLayout;
        // Walks both field slots and skips a null second one, so a row gets one box or two.
        for (const char16_t *ad : { satir.alan1, satir.alan2 }) {
            if (!ad)
                continue;
            auto *kutu = new QLineEdit(this);
            kutu->setObjectName(QString::fromUtf16(ad));
            kutu->setMaxLength(200);
            yatay->addWidget(kutu);
            // The login takes name and password in capitals only: what is asked for here must
            // be what can be typed there.
            if (ad == std::u16string_view(u"kullaniciadi") || ad == std::u16string_view(u"sifre"))
                kutu->setValidator(new UpperCaseValidator(kutu));
        }
        // The caption becomes the row's label and the horizontal layout its field; the form takes
        // ownership of the layout.
        form->addRow(baslik, yatay);
    }
    dikey->addLayout(form);

    auto *alt = new QHBoxLayout;
    m_gonder = new QPushButton(u"Gönder"_s, this);
    m_gonder->setObjectName(u"Button2"_s);
    auto *kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"Button1"_s);
    // With neither button auto-default, Enter in a field does not press Gönder.
    for (QPushButton *b : { m_gonder, kapat })
        b->setAutoDefault(false);
    alt->addWidget(m_gonder);
    alt->addStretch(1);
    alt->addWidget(kapat);
    dikey->addLayout(alt);
    connect(m_gonder, &QPushButton::clicked, this, &Tkullanicikayit::Button2Click);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    // Only Gönder is handed to the call lock.
    m_cagiran.setLock(CallLock({ m_gonder }));

    // sessionCopy gives an owned copy, freed when the constructor returns, after both texts below
    // have been read from it.
    const std::unique_ptr<TSonucBilgisi> oturum = sunucu.sessionCopy();
    // The boxes exist by now because the rows were built above; the user may still change both
    // texts.
    alan(u"kullaniciadi"_s)->setText(oturum->ADI());
    alan(u"firmaadi"_s)->setText(oturum->CariAdi());
}

// Searches all descendants by object name and returns null for a name that no row of satirlar
// created.
QLineEdit *Tkullanicikayit::alan(const QString &ad) const
{
    return findChild<QLineEdit *>(ad);
}

void Tkullanicikayit::Doldur()
{
    // Carries the eight texts from the background work to the completion by value.
    struct Adres
    {
        QString adres1, adres2, ilce, sehir, telefon, fax, vd, vn;
    };
    // The id is copied into the work lambda, so the work does not read the dialog's members.
    const QString id = m_idsi;
    m_cagiran.run(
        [id](CallScope &c) {
            // Passes 0 as sirano and the computer id as _idsi; a null answer means the server
            // found no account for this computer.
            const TMobilCariBilgisi *a = c.proxy.MobilCariBilgisiGetir(0, id);
            // The throw ends the work, so the completion sees a failed outcome and leaves the
            // fields untouched.
            if (!a)
                throw Error(u"Bu bilgisayarın cari hesabı bulunamadı."_s, Error::Kind::Refused);
            return Adres { a->ADRES1(), a->ADRES2(), a->ILCE(),         a->SEHIR(),
                           a->TEL1(),   a->FAX1(),   a->VERGIDAIRESI(), a->VERGINO() };
        },
        [this](const CallOutcome &sonuc, Adres adres) {
            // On failure adres holds no server values, so nothing is written.
            if (!sonuc.ok())
                return;
            // Field names paired with the read texts, in the same order as the Adres members.
            const std::pair<const char16_t *, QString> degerler[] = {
                { u"adres1", adres.adres1 }, { u"adres2", adres.adres2 },   { u"ilce", adres.ilce },
                { u"sehir", adres.sehir },   { u"telefon", adres.telefon }, { u"fax", adres.fax },
                { u"vd", adres.vd },         { u"vn", adres.vn },
            };
            // Each name here is a row of satirlar, so alan finds a box; text the user has already
            // typed in these fields is overwritten.
            for (const auto &[ad, deger] : degerler)
                alan(QString::fromUtf16(ad))->setText(deger);
        });
}

void Tkullanicikayit::Button2Click()
{
    // A click while a request is running is ignored.
    if (calisiyor())
        return;
    // Checked in zorunlular's order, so only the first empty field gets focus and a message; text
    // of blanks only counts as empty. adres2, fax, vd, vn and kargoambar may be left empty.
    for (const auto &a : zorunlular) {
        QLineEdit *kutu = alan(QString::fromUtf16(a.ad));
        if (kutu->text().trimmed().isEmpty()) {
            // The box is selected and focused before the modal message, so typing goes into it
            // once the message is closed.
            kutu->selectAll();
            kutu->setFocus();
            MesajGoster(QString::fromUtf16(a.bosMesaji), mtWarning, buttonSet({ mbOK }), mbOK);
            return;
        }
    }
    // The texts go as they stand, untrimmed.
    const auto metin = [this](const char16_t *ad) {
        return alan(QString::fromUtf16(ad))->text();
    };
    // The fourteen texts in the order MailGonserCari takes them after idsi and baslik: d[0] is
    // firmaadi and d[13] is kargoambar, matching the rows of its parameter table.
    const QStringList d
        = { metin(u"firmaadi"), metin(u"adres1"),    metin(u"adres2"),       metin(u"ilce"),
            metin(u"sehir"),    metin(u"telefon"),   metin(u"fax"),          metin(u"vd"),
            metin(u"vn"),       metin(u"yetkili"),   metin(u"kullaniciadi"), metin(u"sifre"),
            metin(u"mail"),     metin(u"kargoambar") };
    // The id is copied for the same reason as in Doldur.
    const QString id = m_idsi;
    m_cagiran.run(
        [id, d](CallScope &c) {
            // The heading is always the window's own title text; the dialog keeps its fields after
            // the call, so another click sends the request again.
            c.proxy.MailGonserCari(id, u"Şifre Değiştirme İsteği"_s, d[0], d[1], d[2], d[3], d[4],
                                   d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13]);
        },
        [](const CallOutcome &sonuc) {
            // Only success gets a message from this completion; on failure it shows nothing.
            if (sonuc.ok())
                MesajGoster(u"İsteğiniz Gönderildi!"_s, mtInformation, buttonSet({ mbOK }), mbOK);
        });
}
