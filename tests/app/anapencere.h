#pragma once

#include "app/form1.h"
#include "appserver/methodcall.h"
#include "appserver/storage/database.h"
#include "platform/widgets/backgroundtask.h"
#include "server/proxim.h"
#include "signin/girisformu.h"
#include "tests/app/sekmeduzenegi.h"
#include "tests/support/demoserver.h"
#include "tests/support/dialoganswers.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/turkishlocale.h"
#include "ui/excelkaydet.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

// The stand-in server (its methods and web pages) running in-process over the test's own copy of
// a demo database of 300 stocks, and the client on it: the main window logged in as a demo computer
// (girisYap), or tabs on their own (duzenek). The server notes the name of every call it is sent;
// a test may watch the calls or answer some in the server's place.
class AnaPencereTesti : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        TurkishLocaleTest::SetUp();
        m_sunucu = std::make_unique<DemoServer>(
            demoWithStocks(300), [this](MethodCall &call, const AppServer::Dispatcher &dagit) {
                std::function<bool(MethodCall &)> cevap;
                {
                    std::lock_guard kilit(m_cagriKilidi);
                    m_cagrilar.append(call.methodName());
                    if (m_gozcu)
                        m_gozcu(call);
                    cevap = m_cevap;
                }
                if (!cevap || !cevap(call))
                    dagit(call);
            });
        m_yol = m_sunucu->databasePath();
    }

    void TearDown() override
    {
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        m_duzenek.reset();
        m_form.reset();
        m_sunucu.reset();
        TurkishLocaleTest::TearDown();
    }

    // A new open connection to the server, beside the window's own.
    std::unique_ptr<SqlConnection> baglanti() const { return m_sunucu->connect(); }

    // The session record the server gives the computer; a representative works for `carino`.
    std::unique_ptr<TSonucBilgisi> oturum(const QString &bilgisayar, int carino = 0) const
    {
        using namespace Qt::StringLiterals;
        std::unique_ptr<TSonucBilgisi> bilgi = m_sunucu->session(bilgisayar);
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
        m_form->setBaglantiBeklemesi([this](int) { ++beklemeler; });
        dialoglar.every<Tgirisform>([this, bilgisayar, carino](Tgirisform &giris) {
            giris.Bilgim->Kopyala(*oturum(bilgisayar, carino));
            giris.Bilgim->SetDisip(u"122"_s);
            return int(QDialog::Accepted);
        });
        m_sunucu->pointAt(m_form->bagc());
        m_form->OturumaGoreAyarla();
        return *m_form;
    }

    // Tabs without a main window, for a computer's session.
    SekmeDuzenegi &duzenek(const QString &bilgisayar, int carino = 0)
    {
        m_duzenek.reset();
        m_duzenek = std::make_unique<SekmeDuzenegi>(m_sunucu->port(), *oturum(bilgisayar, carino));
        m_duzenek->setBekleme([this](int) { ++beklemeler; });
        return *m_duzenek;
    }

    // The caption of the main window's tab whose page is named `sayfa`.
    QString sekmeBasligi(const QString &sayfa) const
    {
        using namespace Qt::StringLiterals;
        auto *sekmeler = m_form->findChild<QTabWidget *>(u"sPageControl1"_s);
        return sekmeler->tabText(sekmeler->indexOf(m_form->findChild<QWidget *>(sayfa)));
    }

    // Sees every call as the server receives it (on the server's thread).
    void sunucuyuIzle(std::function<void(const MethodCall &call)> gozcu)
    {
        std::lock_guard kilit(m_cagriKilidi);
        m_gozcu = std::move(gozcu);
    }

    // Answers calls in the server's place: `cevap` returns true for a call it has answered
    // (an answer the stand-in server never gives, such as a change refused with 0).
    void sunucuYerineCevapla(std::function<bool(MethodCall &call)> cevap)
    {
        std::lock_guard kilit(m_cagriKilidi);
        m_cevap = std::move(cevap);
    }

    // The names of the server methods called so far, in order.
    QStringList cagrilar() const
    {
        std::lock_guard kilit(m_cagriKilidi);
        return m_cagrilar;
    }

    // The test's database, opened beside the server to read what a call stored.
    Storage::Database veritabani() const { return Storage::Database(m_yol); }

    // What the user reads once an order is stored: the account's newest order is the one sent.
    QString siparisGonderildi(int carino) const
    {
        using namespace Qt::StringLiterals;
        const Storage::Database db = veritabani();
        Storage::Statement son = db.prepare(u"SELECT max(IDNO) FROM SIPARISLER WHERE CARINO = ?");
        son.bind(1, carino);
        EXPECT_TRUE(son.step());
        return u"Siparişiniz Gönderildi !\nSipariş No: %1"_s.arg(son.columnInt(0));
    }

    MessageRecorder mesajlar;
    // The user's answers to the windows, the file names, and the program's exits.
    DialogAnswers dialoglar;
    // Connection pauses; background steps count here too.
    std::atomic<int> beklemeler = 0;
    QTemporaryDir m_klasor; // for the files a test writes
    QString m_yol;
    std::unique_ptr<DemoServer> m_sunucu;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<SekmeDuzenegi> m_duzenek;

private:
    mutable std::mutex m_cagriKilidi;
    QStringList m_cagrilar;
    std::function<void(const MethodCall &)> m_gozcu;
    std::function<bool(MethodCall &)> m_cevap;
};
