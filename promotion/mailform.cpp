/*
 * Lays out a subject line and a text editor and sends their contents as a mail through a
 * ServerCaller that locks both buttons while it runs. Button2Click checks both texts, joins the
 * text's lines into one comma-separated field with satirlariBirlestir, and in one background job
 * reads the account by the computer id and calls MailGonserCariNormal with that account's details.
 * A shared flag set just before the send lets the completion tell a failure before sending from
 * one after it. After the latter the subject and text are kept in m_belirsiz, and sending that
 * same pair again first needs the user's yes. reject keeps the window open while gonderiliyor() is
 * true.
 */
#include "promotion/mailform.h"

#include "common/mesaj.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "server/mobilstokunit.h"
#include "server/proxim.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

// The computer id is stored and used later to find the account.
Tmailform::Tmailform(const ServerAccess &sunucu, const QString &bilgisayarId, QWidget *parent)
    : QDialog(parent)
    , m_cagiran(sunucu, this)
    , m_bilgisayarId(bilgisayarId)
{
    setObjectName(u"mailform"_s);
    setWindowTitle(u"Mail Gönder"_s);
    resize(671, 451);
    auto *dikey = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_baslik = new QLineEdit(this);
    m_baslik->setObjectName(u"baslik"_s);
    m_konu = new QPlainTextEdit(this);
    m_konu->setObjectName(u"konu"_s);
    // With wrapping off and Tab moving focus, each typed line stays one line and the Tab key
    // cannot put a tab into the text.
    m_konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_konu->setTabChangesFocus(true);
    form->addRow(u"Konu:"_s, m_baslik);
    form->addRow(u"Mail:"_s, m_konu);
    // Stretch 1 gives the form, and so the text editor, the extra height of the window.
    dikey->addLayout(form, 1);

    auto *alt = new QHBoxLayout;
    m_gonder = new QPushButton(u"Gönder"_s, this);
    m_gonder->setObjectName(u"Button2"_s);
    m_kapat = new QPushButton(u"Kapat"_s, this);
    m_kapat->setObjectName(u"Button1"_s);
    // No auto-default button, so Enter does not trigger a send.
    for (QPushButton *b : { m_gonder, m_kapat })
        b->setAutoDefault(false);
    alt->addWidget(m_gonder);
    alt->addStretch(1);
    alt->addWidget(m_kapat);
    dikey->addLayout(alt);
    connect(m_gonder, &QPushButton::clicked, this, &Tmailform::Button2Click);
    // Kapat goes through the overridden reject, so it cannot close the window during a send.
    connect(m_kapat, &QPushButton::clicked, this, &Tmailform::reject);
    // Both buttons are handed to the call lock, unlike in Tkullanicikayit where only Gönder is.
    m_cagiran.setLock(CallLock({ m_gonder, m_kapat }));
    m_baslik->setFocus();
}

bool Tmailform::gonderiliyor() const
{
    return m_cagiran.busy();
}

// QDialog routes Esc and the close box to reject as well, so none of them close the window while a
// mail is going out.
void Tmailform::reject()
{
    if (!gonderiliyor())
        QDialog::reject();
}

// Example: lines {"a b", "x\"y", "", "z"} give the fields "a b" quoted, x""y quoted, an empty
// field and z, joined as "a b","x""y",,z.
QString Tmailform::satirlariBirlestir(const QStringList &satirlar)
{
    QStringList alanlar;
    for (const QString &satir : satirlar) {
        // Any character at or below the space, which takes in tabs and other control characters,
        // forces quoting, as do a comma and a double quote.
        const bool tirnakli = std::any_of(satir.begin(), satir.end(), [](QChar c) {
            return c <= u' ' || c == u',' || c == u'"';
        });
        // The line is copied first because replace changes its string in place.
        alanlar << (tirnakli ? u'"' + QString(satir).replace(u"\""_s, u"\"\""_s) + u'"' : satir);
    }
    return alanlar.join(u',');
}

void Tmailform::Button2Click()
{
    if (gonderiliyor())
        return;
    // Emptiness is tested on the trimmed text, but the untrimmed subject is what gets sent.
    if (m_baslik->text().trimmed().isEmpty()) {
        m_baslik->selectAll();
        m_baslik->setFocus();
        MesajGoster(u"Lütfen Konu Giriniz !"_s, mtWarning, buttonSet({ mbOK }), mbOK);
        return;
    }
    if (m_konu->toPlainText().trimmed().isEmpty()) {
        m_konu->selectAll();
        m_konu->setFocus();
        MesajGoster(u"Lütfen Mail Giriniz !"_s, mtWarning, buttonSet({ mbOK }), mbOK);
        return;
    }
    // The text arrives with \n line breaks, one list entry per line.
    QStringList satirlar = m_konu->toPlainText().split(u'\n');
    // Example: "a\nb\n" splits to {"a","b",""} and loses the last entry; a text with a single line
    // keeps it because of the size check.
    if (satirlar.size() > 1 && satirlar.last().isEmpty())
        satirlar.removeLast(); // a line break at the end starts no line
    const QString konu = satirlariBirlestir(satirlar);
    // The subject goes untrimmed, and with konu it forms the pair compared against m_belirsiz.
    const QString baslik = m_baslik->text();
    // There is no list of sent mails to look in: a mail whose answer was lost may have been
    // delivered, so the same text goes again only when the user says so.
    if (!m_belirsiz.isEmpty() && m_belirsiz == QStringList { baslik, konu }
        && MesajGoster(u"Bu mail daha önce gönderilmiş olabilir: önceki gönderimin sonucu "
                       u"doğrulanamadı.\r\nAynı maili yeniden göndermek istiyor musunuz ?"_s,
                       mtConfirmation, buttonSet({ mbYes, mbNo }), mbNo)
            != mrYes)
        return;
    // Copied so the work lambda does not read the dialog's members.
    const QString id = m_bilgisayarId;
    // Whether MailGonserCariNormal went out: the completion needs it after a failure too, when
    // the work has returned no value.
    auto gonderildi = std::make_shared<bool>(false);
    // Quiet here means every message about this send comes from the completion below.
    m_cagiran.run(
        [id, baslik, konu, gonderildi](CallScope &c) {
            // The account is read first; its details fill every field of the mail except
            // kargoambar and konu.
            const TMobilCariBilgisi *a = c.proxy.MobilCariBilgisiGetir(0, id);
            if (!a)
                throw Error(u"Bu bilgisayarın cari hesabı bulunamadı."_s, Error::Kind::Refused);
            *gonderildi = true;
            // An empty string goes in the kargoambar position, and konu carries the joined lines.
            c.proxy.MailGonserCariNormal(id, baslik, a->CARIADI(), a->ADRES1(), a->ADRES2(),
                                         a->ILCE(), a->SEHIR(), a->TEL1(), a->FAX1(),
                                         a->VERGIDAIRESI(), a->VERGINO(), a->YETKILI(),
                                         a->KULLANICIADI(), a->SIFRE(), a->MAIL(), QString(), konu);
        },
        [this, baslik, konu, gonderildi](const CallOutcome &sonuc) {
            // Success clears m_belirsiz, so the same text can be sent again without the question.
            if (sonuc.ok()) {
                m_belirsiz.clear();
                MesajGoster(u"Mail Gönderildi !"_s, mtInformation, buttonSet({ mbOK }), mbOK);
            } else if (sonuc.refused()) {
                // Refused covers the missing-account throw above; its text is shown as the error.
                MesajGoster(sonuc.userMessage(), mtError, buttonSet({ mbOK }), mbOK);
            } else if (*gonderildi) {
                // The flag was set before the send call, so this failure may have come after the
                // server got the mail; the pair is kept for the question.
                m_belirsiz = QStringList { baslik, konu };
                MesajGoster(u"Mailinizin iletilip iletilmediği doğrulanamadı: sunucunun yanıtı "
                            u"gelmeden bağlantı kesildi.\r\nMail iletilmiş olabilir; metniniz "
                            u"pencerede duruyor."_s,
                            mtWarning, buttonSet({ mbOK }), mbOK);
            } else {
                // Failure before the send flag was set: the mail never left, so a plain retry
                // message is enough.
                MesajGoster(u"Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s, mtError,
                            buttonSet({ mbOK }), mbOK);
            }
        },
        ServerCall::Messages::Quiet);
}
