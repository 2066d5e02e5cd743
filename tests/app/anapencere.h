#pragma once

#include "app/form1.h"
#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "platform/backgroundtask.h"
#include "server/proxim.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/turkishlocale.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

// A small demo database, built once per test program and copied for every test.
inline QString ornekVeritabani()
{
    using namespace Qt::StringLiterals;
    static QTemporaryDir klasor;
    static const QString yol = [] {
        const QString dosya = klasor.filePath(u"ornek.db"_s);
        DemoData::Options secenekler;
        secenekler.stockCount = 300;
        DemoData::createDemoDatabase(dosya, secenekler, false);
        return dosya;
    }();
    return yol;
}

// The main window logged in as a demo computer against the stand-in server running in-process,
// over the test's own copy of the demo database.
class AnaPencereTesti : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        TurkishLocaleTest::SetUp();
        ASSERT_TRUE(m_klasor.isValid());
        m_yol = m_klasor.filePath(u"demo.db"_s);
        ASSERT_TRUE(QFile::copy(ornekVeritabani(), m_yol));
        m_metotlar = std::make_unique<ServerMethods>(m_yol);
        m_sunucu = std::make_unique<AppServer>(m_metotlar->dispatcher());
        m_sunucu->start(u"127.0.0.1"_s, 0);
    }

    void TearDown() override
    {
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        m_form.reset();
        m_sunucu.reset();
        m_metotlar.reset();
        TurkishLocaleTest::TearDown();
    }

    // A new open connection to the server, beside the window's own.
    std::unique_ptr<SqlConnection> baglanti() const
    {
        using namespace Qt::StringLiterals;
        auto b = std::make_unique<SqlConnection>();
        b->Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        b->Params().SetValues(u"Port"_s, QString::number(m_sunucu->port()));
        b->Open();
        return b;
    }

    // The session record the server gives the computer; a representative works for `carino`.
    std::unique_ptr<TSonucBilgisi> oturum(const QString &bilgisayar, int carino = 0) const
    {
        using namespace Qt::StringLiterals;
        auto b = baglanti();
        TServerMethods1Client proxy(b->DBXConnection());
        auto bilgi = std::make_unique<TSonucBilgisi>();
        bilgi->Kopyala(*proxy.BuyukGetir(bilgisayar));
        if (carino != 0) {
            const Storage::Database db = veritabani();
            Storage::Statement cari = db.prepare(u"SELECT CARIADI FROM CARILER WHERE CARINO = ?");
            cari.bind(1, carino);
            EXPECT_TRUE(cari.step());
            bilgi->SetCARINO(carino);
            bilgi->SetCariAdi(cari.columnText(0));
        }
        return bilgi;
    }

    TForm1 &girisYap(const QString &bilgisayar, int carino = 0)
    {
        using namespace Qt::StringLiterals;
        m_form = std::make_unique<TForm1>();
        m_form->setSonlandirici([](int) {});
        m_form->setBaglantiBeklemesi([this](int) { ++beklemeler; });
        m_form->setGirisGosterici([this, bilgisayar, carino](TForm1 &f) {
            f.sbilgi().Kopyala(*oturum(bilgisayar, carino));
            f.sbilgi().SetDisip(u"122"_s);
            return true;
        });
        m_form->bagc().Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
        m_form->bagc().Params().SetValues(u"Port"_s, QString::number(m_sunucu->port()));
        m_form->OturumaGoreAyarla();
        return *m_form;
    }

    QString sekmeBasligi(QWidget *sayfa) const
    {
        using namespace Qt::StringLiterals;
        auto *sekmeler = m_form->findChild<QTabWidget *>(u"sPageControl1"_s);
        return sekmeler->tabText(sekmeler->indexOf(sayfa));
    }

    // The test's database, opened beside the server to read what a call stored.
    Storage::Database veritabani() const { return Storage::Database(m_yol); }

    MessageRecorder mesajlar;
    // Connection pauses; background steps count here too.
    std::atomic<int> beklemeler = 0;
    QTemporaryDir m_klasor;
    QString m_yol;
    std::unique_ptr<ServerMethods> m_metotlar;
    std::unique_ptr<AppServer> m_sunucu;
    std::unique_ptr<TForm1> m_form;
};
