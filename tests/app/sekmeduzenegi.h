#pragma once

#include "app/aramacubugu.h"
#include "app/sepetservisi.h"
#include "app/tabcontext.h"
#include "common/serveraccess.h"
#include "platform/gifanimator.h"
#include "platform/sqlconnection.h"
#include "server/baglantiu.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <vector>

// A page to come from, so that a tab can be shown again.
struct BosSekme : QWidget
{
    explicit BosSekme(TabContext &sekme)
        : QWidget(sekme.sayfa())
    {
    }
};

// Tabs without a main window: a window holding only the search bar and the tabs' pages, the
// basket service, and a connection to the stand-in server. Badges are kept by page name.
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
        sepet->setRozetYazici([this](const QString &metin) { rozetler[u"ssepet"_s] = metin; });
    }

    ~SekmeDuzenegi()
    {
        // The tabs go before the contexts and the service they hold.
        delete m_sayfalar;
    }

    // Builds the tab `T` in a new page named `ad`, with its loading animation `animasyon`.
    template<typename T>
    T &kur(const QString &ad, const QString &animasyon = {})
    {
        auto *sayfa = new QWidget(m_sayfalar);
        sayfa->setObjectName(ad);
        m_sayfalar->addWidget(sayfa);
        GifAnimator *gif = animasyon.isEmpty() ? nullptr : cubuk->animasyonEkle(animasyon);
        m_ortamlar.push_back(std::make_unique<Ortam>(*this, sayfa, gif));
        return *new T(*m_ortamlar.back());
    }

    // Makes the page named `ad` the current one, as a click on its tab would.
    void etkinlestir(const QString &ad)
    {
        for (const auto &o : m_ortamlar) {
            if (o->sayfa()->objectName() == ad)
                o->Etkinlestir();
        }
    }

    QString etkinSayfa() const { return m_etkin ? m_etkin->sayfa()->objectName() : QString(); }

    void setBekleme(ServerAccess::Pause bekle) { sunucu.setPause(std::move(bekle)); }
    SqlConnection &bagc() { return m_bagc; }

    QWidget pencere;
    AramaCubugu *cubuk = nullptr;
    std::map<QString, QString> rozetler;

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
        Ortam(SekmeDuzenegi &d, QWidget *sayfa, GifAnimator *animasyon)
            : m_d(d)
            , m_sayfa(sayfa)
            , m_animasyon(animasyon)
        {
        }
        QWidget *sayfa() const override { return m_sayfa; }
        void RozetYaz(const QString &metin) override
        {
            m_d.rozetler[m_sayfa->objectName()] = metin;
        }
        void Etkinlestir() override
        {
            if (etkin())
                return;
            if (Ortam *onceki = std::exchange(m_d.m_etkin, this))
                Q_EMIT onceki->gizlendi();
            m_d.m_sayfalar->setCurrentWidget(m_sayfa);
            Q_EMIT gosterildi();
        }
        void sekmeyiEtkinlestir(const QString &sayfa) override { m_d.etkinlestir(sayfa); }
        bool etkin() const override { return m_d.m_etkin == this; }
        GifAnimator *animasyon() const override { return m_animasyon; }
        AramaCubugu &aramaCubugu() const override { return *m_d.cubuk; }
        SepetServisi &sepet() const override { return *m_d.sepet; }
        const ServerAccess &sunucu() const override { return m_d.sunucu; }

    private:
        SekmeDuzenegi &m_d;
        QWidget *m_sayfa;
        GifAnimator *m_animasyon;
    };

    QStackedWidget *m_sayfalar = nullptr;
    std::vector<std::unique_ptr<Ortam>> m_ortamlar;
    Ortam *m_etkin = nullptr; // the page a tab click chose; none at first
};
