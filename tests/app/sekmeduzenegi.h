#pragma once

#include "app/aramacubugu.h"
#include "app/sekmetanimlari.h"
#include "app/sepetservisi.h"
#include "app/tabcontext.h"
#include "common/serveraccess.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/gifanimator.h"
#include "server/baglantiu.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <vector>

// A blank page in a tab's place: one to come from, so that a tab can be shown again, or a tab
// another one leads to.
struct BosSekme : QWidget
{
    explicit BosSekme(TabContext &sekme)
        : QWidget(sekme.sayfa())
    {
    }
};

// Tabs without a main window: a window holding only the search bar and the tabs' pages, the
// basket service, and a connection to the stand-in server. Pages are named and animated as the
// main window's; badges are kept by tab.
class SekmeDuzenegi
{
public:
    SekmeDuzenegi(int port, const TSonucBilgisi &oturum)
    {
        using namespace Qt::StringLiterals;
        m_bagc.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        m_bagc.Params().SetValues(u"Port"_s, QString::number(port));
        m_oturum.Kopyala(oturum);
        pencere.setObjectName(u"duzenek"_s);
        auto *dikey = new QVBoxLayout(&pencere);
        cubuk = new AramaCubugu(&pencere);
        dikey->addWidget(cubuk);
        m_sayfalar = new QStackedWidget(&pencere);
        dikey->addWidget(m_sayfalar, 1);
        sepet = std::make_unique<SepetServisi>(sunucu, &pencere);
        sepet->setRozetYazici(
            [this](const QString &metin) { rozetler[SekmeKimligi::Sepet] = metin; });
    }

    ~SekmeDuzenegi()
    {
        // The tabs go before the contexts and the service they hold.
        delete m_sayfalar;
    }

    // Builds `T` as the tab `kimlik` in a new page, named and animated as its row of the tab
    // table says.
    template<typename T>
    T &kur(SekmeKimligi kimlik)
    {
        const SekmeTanimi &tanim = sekmeTanimi(kimlik);
        auto *sayfa = new QWidget(m_sayfalar);
        sayfa->setObjectName(QString::fromUtf16(tanim.ad));
        m_sayfalar->addWidget(sayfa);
        GifAnimator *gif
            = tanim.animasyon ? cubuk->animasyonEkle(QString::fromUtf16(tanim.animasyon)) : nullptr;
        m_ortamlar.push_back(std::make_unique<Ortam>(*this, kimlik, sayfa, gif));
        return *new T(*m_ortamlar.back());
    }

    // Makes the tab `kimlik` the current one, as a click on it would.
    void etkinlestir(SekmeKimligi kimlik)
    {
        for (const auto &o : m_ortamlar) {
            if (o->kimlik() == kimlik)
                o->etkinlestir();
        }
    }

    QString etkinSayfa() const { return m_etkin ? m_etkin->sayfa()->objectName() : QString(); }

    void setBekleme(ServerAccess::Pause bekle) { sunucu.setPause(std::move(bekle)); }
    SqlConnection &bagc() { return m_bagc; }

    QWidget pencere;
    AramaCubugu *cubuk = nullptr;
    std::map<SekmeKimligi, QString> rozetler;

private:
    SqlConnection m_bagc;
    TSonucBilgisi m_oturum;

public:
    ServerAccess sunucu { m_bagc, m_oturum };
    std::unique_ptr<SepetServisi> sepet;

private:
    class Ortam final : public TabContext
    {
    public:
        Ortam(SekmeDuzenegi &d, SekmeKimligi kimlik, QWidget *sayfa, GifAnimator *animasyon)
            : m_d(d)
            , m_kimlik(kimlik)
            , m_sayfa(sayfa)
            , m_animasyon(animasyon)
        {
        }
        SekmeKimligi kimlik() const override { return m_kimlik; }
        QWidget *sayfa() const override { return m_sayfa; }
        void rozetYaz(const QString &metin) override { m_d.rozetler[m_kimlik] = metin; }
        void etkinlestir() override
        {
            if (m_d.m_etkin == this)
                return;
            if (Ortam *onceki = std::exchange(m_d.m_etkin, this))
                Q_EMIT onceki->gizlendi();
            m_d.m_sayfalar->setCurrentWidget(m_sayfa);
            Q_EMIT gosterildi();
        }
        void sekmeyiEtkinlestir(SekmeKimligi hedef) override { m_d.etkinlestir(hedef); }
        GifAnimator *animasyon() const override { return m_animasyon; }
        AramaCubugu &aramaCubugu() const override { return *m_d.cubuk; }
        SepetServisi &sepet() const override { return *m_d.sepet; }
        const ServerAccess &sunucu() const override { return m_d.sunucu; }

    private:
        SekmeDuzenegi &m_d;
        const SekmeKimligi m_kimlik;
        QWidget *m_sayfa;
        GifAnimator *m_animasyon;
    };

    QStackedWidget *m_sayfalar = nullptr;
    std::vector<std::unique_ptr<Ortam>> m_ortamlar;
    Ortam *m_etkin = nullptr; // the page a tab click chose; none at first
};
