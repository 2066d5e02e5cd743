/*
 * Builds the promotion widgets once and fills them from four server calls chained through their
 * completions: each call starts only from the completion of the one before. Completions reach the
 * widgets through QPointers, so a part the window has already destroyed is skipped. Every
 * completion calls its `sonra` whatever the outcome, so one failed part never stops the rest of
 * the chain or the final `sonra`.
 */
#include "app/tanitimbantlari.h"

#include "platform/core/streamresult.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/marquee.h"
#include "server/proxim.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The height of the text line. The bottom panel is this alone, or this plus the bitmap's height
// once a bottom picture is shown.
constexpr int YaziSatiri = 40;

using ResimMetodu = QIODevice *(TServerMethods1Client::*)(qint64 &size);

// Whether the call went through. Only a connection that could not be made is reported.
bool gecti(const CallOutcome &sonuc)
{
    // Other failures pass silently: a server error or a short stream shows no message and only
    // leaves the part unchanged.
    if (sonuc.status == CallOutcome::NoConnection)
        ServerCall::showFailure(sonuc);
    return sonuc.ok();
}

// A banner's bytes: empty when the server has no such banner (size 0), nothing when the stream
// did not bring exactly `size` bytes.
std::optional<QByteArray> resimOku(CallScope &c, ResimMetodu metot)
{
    qint64 boy = 0;
    // The server method fills `boy` with the size it announces and returns the stream. A size of 0
    // means there is no such banner, and the stream is then left unread.
    QIODevice *akis = (c.proxy.*metot)(boy);
    return boy == 0 ? std::optional(QByteArray()) : readStreamResult(akis, boy);
}

// The bottom banner as it is shown: a bitmap, or none at all.
struct AltBanner
{
    bool var = false; // false: the server has none
    QImage bitmap; // null when what came cannot be shown
};

constexpr auto sessiz = ServerCall::Messages::Quiet;

} // namespace

TanitimBantlari::TanitimBantlari(QWidget *pencere)
{
    m_baslik = new GifAnimator(pencere);
    m_baslik->setObjectName(u"RxGIFAnimator1"_s);
    m_baslik->setFixedSize(409, 100);
    m_baslik->setStretch(true);

    m_serit = new GifAnimator(pencere);
    m_serit->setObjectName(u"RxGIFAnimator2"_s);
    m_serit->setFixedHeight(0);

    m_panel = new QFrame(pencere);
    m_panel->setObjectName(u"Panel5"_s);
    m_panel->setFixedHeight(YaziSatiri);
    auto *dikey = new QVBoxLayout(m_panel);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    m_image3 = new QLabel(m_panel);
    m_image3->setObjectName(u"Image3"_s);
    m_image3->hide();

    m_resimBandi = new Marquee(m_panel);
    m_resimBandi->setObjectName(u"RealTimeMarquee1"_s);
    m_resimBandi->setFixedHeight(0);
    m_resimBandi->setItemSpacing(5);
    // The marquee holds a single owner-drawn item whose handler copies the pixmap Image3 holds
    // whenever the marquee asks for it. The hidden label only keeps the picture, so giving Image3
    // a new pixmap changes what scrolls without touching the marquee's items.
    m_resimBandi->setDrawItemHandler(
        [image3 = m_image3](int, QPixmap &resim) { resim = image3->pixmap(); });
    m_resimBandi->addOwnerDrawnItem();
    m_resimBandi->hide();
    dikey->addWidget(m_resimBandi, 1);

    m_kayanyazi = new Marquee(m_panel);
    m_kayanyazi->setObjectName(u"kayanyazi"_s);
    m_kayanyazi->setFixedHeight(YaziSatiri);
    QFont yazi(u"Arial"_s);
    yazi.setPixelSize(24);
    m_kayanyazi->setFont(yazi);
    m_kayanyazi->setItemSpacing(5);
    dikey->addWidget(m_kayanyazi);
}

void TanitimBantlari::yukle(ServerCaller &cagiran, std::function<void()> sonra)
{
    // Each completion starts the next step. `cagiran` is captured by reference, so it has to
    // outlive the whole chain, and `sonra` is copied into every later lambda.
    KayanYaziYukle(cagiran, [this, &cagiran, sonra = std::move(sonra)] {
        BannerREsimAl(cagiran, [this, &cagiran, sonra] {
            BannerREsimAlUst(cagiran,
                             [this, &cagiran, sonra] { BannerREsimAlAlt(cagiran, sonra); });
        });
    });
}

void TanitimBantlari::KayanYaziYukle(ServerCaller &cagiran, std::function<void()> sonra)
{
    cagiran.run([](CallScope &c) { return c.proxy.KayanYaziGetir(); },
                [this, sonra = std::move(sonra)](const CallOutcome &sonuc, const QString &yazi) {
                    if (gecti(sonuc) && m_kayanyazi) {
                        // The list is rebuilt from scratch. An HTML item is added only when the
                        // text has more than whitespace, but start runs even when the list is left
                        // empty.
                        m_kayanyazi->stop();
                        m_kayanyazi->clearItems();
                        if (!yazi.trimmed().isEmpty())
                            m_kayanyazi->addHtmlItem(yazi);
                        m_kayanyazi->start();
                    }
                    sonra();
                },
                sessiz);
}

void TanitimBantlari::BannerREsimAl(ServerCaller &cagiran, std::function<void()> sonra)
{
    cagiran.run([](CallScope &c) { return resimOku(c, &TServerMethods1Client::BannerResimVer); },
                [this, sonra = std::move(sonra)](const CallOutcome &sonuc,
                                                 const std::optional<QByteArray> &resim) {
                    // Only non-empty bytes are loaded, so a server without a header banner leaves
                    // whatever it shows. The strip below is cleared in the same case.
                    if (gecti(sonuc) && resim && !resim->isEmpty() && m_baslik)
                        m_baslik->loadFromData(*resim);
                    sonra();
                },
                sessiz);
}

void TanitimBantlari::BannerREsimAlUst(ServerCaller &cagiran, std::function<void()> sonra)
{
    cagiran.run([](CallScope &c) { return resimOku(c, &TServerMethods1Client::BannerResimVer2); },
                [this, sonra = std::move(sonra)](const CallOutcome &sonuc,
                                                 const std::optional<QByteArray> &resim) {
                    if (gecti(sonuc) && resim && m_serit) {
                        // A size of 0 clears the strip and collapses it. Bytes that the animator
                        // cannot load leave it as it was.
                        if (resim->isEmpty()) {
                            m_serit->clear();
                            m_serit->setFixedHeight(0);
                        } else if (m_serit->loadFromData(*resim)) {
                            // The strip takes the picture's own height: a GIF 60 pixels high makes
                            // it 60 pixels high.
                            m_serit->setFixedHeight(m_serit->pictureSize().height());
                        }
                    }
                    sonra();
                },
                sessiz);
}

void TanitimBantlari::BannerREsimAlAlt(ServerCaller &cagiran, std::function<void()> sonra)
{
    cagiran.run(
        [](CallScope &c) {
            std::optional<AltBanner> banner;
            const std::optional<QByteArray> resim
                = resimOku(c, &TServerMethods1Client::BannerResimVer3);
            // A short stream gives an empty optional, which the completion treats like a failed
            // call: nothing changes.
            if (!resim)
                return banner;
            banner.emplace();
            banner->var = !resim->isEmpty();
            // Ten bytes or fewer cannot be a bitmap: its file header alone is fourteen.
            if (banner->var && resim->size() > 10)
                banner->bitmap = QImage::fromData(*resim);
            return banner;
        },
        [this, sonra = std::move(sonra)](const CallOutcome &sonuc,
                                         const std::optional<AltBanner> &banner) {
            // All three widgets have to be alive, because the panel height, the label and the
            // marquee change together.
            if (gecti(sonuc) && banner && m_panel && m_resimBandi && m_image3) {
                if (!banner->var) {
                    // With no banner on the server, the panel is set to the text line alone. A
                    // bitmap that came but cannot be read leaves everything as it was.
                    m_panel->setFixedHeight(YaziSatiri);
                } else if (!banner->bitmap.isNull()) {
                    m_image3->setPixmap(QPixmap::fromImage(banner->bitmap));
                    m_resimBandi->setFixedHeight(banner->bitmap.height());
                    // For example, a bitmap 30 pixels high gives a picture line of 30 and a panel
                    // of 70.
                    m_panel->setFixedHeight(banner->bitmap.height() + YaziSatiri);
                    m_resimBandi->show();
                    m_resimBandi->start();
                }
            }
            sonra();
        },
        sessiz);
}
