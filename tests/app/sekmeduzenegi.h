#pragma once

#include "app/aramacubugu.h"
#include "app/sekmetanimlari.h"
#include "app/sepetservisi.h"
#include "app/tabcontext.h"
#include "app/tabhost.h"
#include "common/serveraccess.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/gifanimator.h"
#include "server/baglantiu.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <map>
#include <memory>

// A blank page in a tab's place: one to come from, so that a tab can be shown again, or a tab
// another one leads to.
struct BosSekme : QWidget
{
    explicit BosSekme(TabContext &sekme)
        : QWidget(sekme.sayfa())
    {
    }
};

// Tabs without a main window: a window holding only the search bar and the tabs the test adds,
// in the main window's tab host, with the basket service and a connection to the stand-in server.
// Badges are kept by tab as they are written.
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
        m_sekmeler = new QTabWidget(&pencere);
        dikey->addWidget(m_sekmeler, 1);
        sepet = std::make_unique<SepetServisi>(sunucu, &pencere);
        m_kutu = std::make_unique<TabHost>(m_sekmeler, *cubuk, *sepet, sunucu);
        QObject::connect(
            m_kutu.get(), &TabHost::badgeWritten,
            [this](SekmeKimligi kimlik, const QString &metin) { rozetler[kimlik] = metin; });
        sepet->setRozetYazici(
            [this](const QString &metin) { m_kutu->writeBadge(SekmeKimligi::Sepet, metin); });
    }

    ~SekmeDuzenegi()
    {
        // The tabs go before the contexts and the service they hold.
        m_kutu->deleteTabs();
    }

    // Builds `T` as the tab `kimlik` in a new page, named and animated as its row of the tab
    // table says.
    template<typename T>
    T &kur(SekmeKimligi kimlik)
    {
        return m_kutu->add<T>(kimlik);
    }

    // Makes the tab `kimlik` the current one, as a click on it would.
    void etkinlestir(SekmeKimligi kimlik) { m_kutu->activate(kimlik); }

    QString etkinSayfa() const
    {
        const TabContext *etkin = m_kutu->current();
        return etkin ? etkin->sayfa()->objectName() : QString();
    }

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
    QTabWidget *m_sekmeler = nullptr;
    std::unique_ptr<TabHost> m_kutu;
};
