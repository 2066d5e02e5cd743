/*
 * Builds the virtual POS tab: a web page widget filling the tab's page, pointed at the payment
 * address each time the tab is shown. ssShow reads the account balance through the ServerCaller
 * with its messages quiet. If the read fails or the balance is blank, it shows the connection
 * message itself and switches to the stock list. Otherwise it builds the address with OdemeAdresi
 * from the distribution settings' web address and the session's account number and name.
 */
#include "app/sanalpossekmesi.h"

#include "app/tabcontext.h"
#include "common/ayarlar.h"
#include "common/mesaj.h"
#include "common/serveraccess.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "platform/widgets/gifanimator.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "ui/websayfasi.h"

#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

SanalPos::SanalPos(TabContext &sekme)
    : QWidget(sekme.sayfa())
    , m_sekme(sekme)
    , m_cagiran(sekme.sunucu(), this)
{
    // The layout is set on the tab's page, so this widget fills the page with no margins.
    auto *sayfa = new QVBoxLayout(sekme.sayfa());
    sayfa->setContentsMargins(0, 0, 0, 0);
    sayfa->addWidget(this);
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    m_sitem = new WebSayfasi(u"Sanal Pos"_s,
                             u"Ödemenizi yapmak için ödeme sayfasını tarayıcınızda açın:"_s,
                             WebSayfasi::gomuluVarsayilan(), this);
    m_sitem->setObjectName(u"sitem"_s);
    dikey->addWidget(m_sitem);
    m_cagiran.setLock(CallLock({ m_sitem }, m_sekme.animasyon()));
    connect(&sekme, &TabContext::gosterildi, this, &SanalPos::ssShow);
}

QUrl SanalPos::OdemeAdresi(const QString &webAdresi, int carino, const QString &firmasi,
                           const QString &bakiye)
{
    QUrl adres(webAdresi);
    // The page name is appended to the base path as written: a base path of /odeme/ gives
    // /odeme/pemvola.html.
    adres.setPath(adres.path() + u"pemvola.html"_s);
    // Every value is encoded whole, '+' and '&' included, so that a name reaches the page as it
    // is.
    const auto kodla = [](const QString &deger) {
        // toPercentEncoding leaves only unreserved characters as they are, so a name such as "A&B"
        // reaches the page as one value instead of splitting the query.
        return QString::fromLatin1(QUrl::toPercentEncoding(deger));
    };
    adres.setQuery(u"carino="_s + QString::number(carino) + u"&sube=MERKEZ&firmasi="
                       + kodla(firmasi) + u"&bakiye=" + kodla(bakiye),
                   QUrl::StrictMode);
    return adres;
}

void SanalPos::ssShow()
{
    // A show that arrives while the previous balance read is still running is ignored.
    if (m_cagiran.busy())
        return;
    m_cagiran.run([](CallScope &c) { return c.proxy.CariDurumVer(c.carino()); },
                  [this](const CallOutcome &sonuc, QString bakiye) {
                      // A blank balance is treated the same as a failed read.
                      if (!sonuc.ok() || bakiye.trimmed().isEmpty()) {
                          MesajGoster(u"Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"_s,
                                      mtError, buttonSet({ mbOK }), mbOK);
                          m_sekme.sekmeyiEtkinlestir(SekmeKimligi::StokListesi);
                          return;
                      }
                      // The account number and name come from a copy of the session.
                      const std::unique_ptr<TSonucBilgisi> oturum = m_sekme.sunucu().sessionCopy();
                      m_sitem->navigate(OdemeAdresi(dagitimAyarlari().webAdresi, oturum->CARINO(),
                                                    oturum->CariAdi(), bakiye));
                  },
                  ServerCall::Messages::Quiet);
}
