/*
 * Tests ServerCaller::run: the work function runs in the background with a CallScope that carries
 * the proxy and the session's customer. The completion then receives a CallOutcome and the work's
 * value, or a default value on failure. While a call is in flight, its CallLock disables its
 * widgets and shows the lock's animation, and the caller reports busy until the last call ends.
 * The Cagri fixture links a SqlConnection to a DemoServer, copies the dealer session into
 * ServerAccess, and builds a window whose first button is the default lock. Tests wait with
 * BackgroundTask::waitForIdle and count error messages through MessageRecorder.
 */
#include "common/serveraccess.h"
#include "common/servercall.h"
#include "platform/core/error.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/backgroundtask.h"
#include "server/baglantiu.h"
#include "server/proxim.h"
#include "tests/support/demoserver.h"
#include "tests/support/messagerecorder.h"

#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A window with two buttons and an animation, and its caller on the stand-in server as the demo
// dealer, with the default lock on the first button.
class Cagri : public ::testing::Test
{
protected:
    // The connection is pointed at the server before the session is requested from it, and the
    // test stops at once if there is no session.
    void SetUp() override
    {
        m_sunucu.pointAt(m_bagc);
        const std::unique_ptr<TSonucBilgisi> oturum = m_sunucu.session(u"DEMO-BAYI-1"_s);
        ASSERT_TRUE(oturum);
        // m_oturum is filled in place with Kopyala, so the object m_erisim was built with is the
        // one that receives the session.
        m_oturum.Kopyala(*oturum);
        // A pause that returns at once, so any pause ServerAccess asks for costs no time in the
        // tests.
        m_erisim.setPause([](int) {});
        m_pencere = std::make_unique<QWidget>();
        // The buttons and label are children of the window and die with it; after
        // m_pencere.reset() these pointers must not be used.
        m_dugme = new QPushButton(m_pencere.get());
        m_diger = new QPushButton(m_pencere.get());
        m_animasyon = new QLabel(m_pencere.get());
        // Hidden at the start, so the tests can see the lock show the animation and hide it again.
        m_animasyon->hide();
        // The window is passed as the owner, which lets CompletionIsDroppedWhenTheOwnerIsGone cut
        // off the completion by deleting it.
        m_cagiran = std::make_unique<ServerCaller>(m_erisim, m_pencere.get(),
                                                   CallLock({ m_dugme }, m_animasyon));
    }

    DemoServer m_sunucu { demoWithStocks(20) };
    SqlConnection m_bagc;
    TSonucBilgisi m_oturum;
    // Declared after m_bagc and m_oturum, so both already exist when this member is built.
    ServerAccess m_erisim { m_bagc, m_oturum };
    std::unique_ptr<QWidget> m_pencere;
    QPushButton *m_dugme = nullptr;
    QPushButton *m_diger = nullptr;
    QLabel *m_animasyon = nullptr;
    std::unique_ptr<ServerCaller> m_cagiran;
    MessageRecorder m_mesajlar;
};

} // namespace

// The value the work returns reaches the completion, the session's customer reaches the work,
// and the caller is busy with its lock held from the start until the completion.
TEST_F(Cagri, WorkValueReachesTheCompletionWhileTheLockIsHeld)
{
    // The session must carry a customer number, and the caller must expose the same number and
    // customer type.
    ASSERT_GT(m_oturum.CARINO(), 0);
    EXPECT_EQ(m_cagiran->carino(), m_oturum.CARINO());
    EXPECT_EQ(m_cagiran->musteriTipi(), m_oturum.MusteriTipi());

    std::optional<std::unique_ptr<ClientDataSet>> gelen;
    bool tutuluyordu = false;
    m_cagiran->run(
        [](CallScope &c) {
            auto bakiyeler = std::make_unique<ClientDataSet>();
            // A null reader would leave the dataset closed, and the Active() check below would
            // fail.
            if (DbxReader *okuyucu = c.proxy.BakiyelerVer2(c.carino()))
                bakiyeler->CopyFromReader(*okuyucu);
            return bakiyeler;
        },
        [&](const CallOutcome &s, std::unique_ptr<ClientDataSet> bakiyeler) {
            EXPECT_TRUE(s.ok()) << s.error.toStdString();
            // Recorded inside the completion, so it shows the state at the moment the completion
            // runs, not after.
            tutuluyordu = !m_cagiran->busy() && m_dugme->isEnabled();
            gelen = std::move(bakiyeler);
        });
    // Right after run returns, only the locked button is disabled, and the animation is showing.
    EXPECT_TRUE(m_cagiran->busy());
    EXPECT_FALSE(m_dugme->isEnabled());
    EXPECT_TRUE(m_diger->isEnabled());
    EXPECT_FALSE(m_animasyon->isHidden());
    ASSERT_TRUE(BackgroundTask::waitForIdle());

    EXPECT_TRUE(tutuluyordu) << "lock released and caller idle before the completion runs";
    ASSERT_TRUE(gelen && *gelen);
    EXPECT_TRUE((*gelen)->Active());
    EXPECT_FALSE(m_cagiran->busy());
    EXPECT_TRUE(m_dugme->isEnabled());
    EXPECT_TRUE(m_animasyon->isHidden());
    EXPECT_TRUE(m_mesajlar.texts().isEmpty());
}

// A failed call lets go of its lock, gives the completion a default value, and shows one message
// unless it is quiet.
TEST_F(Cagri, FailureReleasesTheLockAndGivesADefaultValue)
{
    const struct
    {
        const char *ad;
        bool sunucuYok;
        ServerCall::Messages mesajlar;
        CallOutcome::Status durum;
        int mesajSayisi;
    } satirlar[] = {
        { "error thrown by the work", false, ServerCall::Messages::Show, CallOutcome::Failed, 1 },
        { "quiet error", false, ServerCall::Messages::Quiet, CallOutcome::Failed, 0 },
        { "no server", true, ServerCall::Messages::Show, CallOutcome::NoConnection, 1 },
    };
    // The rows run in order and the server stays stopped after the third, so "no server" has to
    // stay last. The message count is taken as the difference from the count before each row.
    for (const auto &satir : satirlar) {
        SCOPED_TRACE(satir.ad);
        const qsizetype onceki = m_mesajlar.texts().size();
        if (satir.sunucuYok)
            m_sunucu.stop();
        std::optional<CallOutcome> sonuc;
        // Starts non-empty, so an empty value afterwards proves the completion received a default
        // QString rather than never assigning it.
        QString deger = u"önceki"_s;
        m_cagiran->run(
            [](CallScope &c) -> QString {
                // With the server stopped, this call is where the connection failure arises,
                // giving NoConnection instead of Failed.
                const int sayi = c.proxy.SepetSayisi(c.sessionCopy());
                throw Error(u"Sepette %1 satır var, bu iş yine de olmadı."_s.arg(sayi));
            },
            [&](const CallOutcome &s, QString metin) {
                sonuc = s;
                deger = std::move(metin);
            },
            satir.mesajlar);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        ASSERT_TRUE(sonuc);
        EXPECT_EQ(sonuc->status, satir.durum);
        EXPECT_TRUE(deger.isEmpty());
        EXPECT_TRUE(m_dugme->isEnabled());
        EXPECT_TRUE(m_animasyon->isHidden());
        EXPECT_FALSE(m_cagiran->busy());
        EXPECT_EQ(m_mesajlar.texts().size() - onceki, satir.mesajSayisi);
    }
}

// A call may hold another lock than the default one; the caller is busy until its last call in
// flight has ended.
TEST_F(Cagri, CallHoldsItsOwnLockAndTheCallerIsBusyUntilTheLastCallEnds)
{
    // The first call holds only m_diger and has no animation, and blocks on the semaphore until
    // released. The second call, under the default lock, ends first; it must free m_dugme while
    // the caller stays busy because of the first call.
    QSemaphore devam;
    int bitenler = 0;
    m_cagiran->run(
        CallLock({ m_diger }),
        [&devam](CallScope &c) {
            devam.acquire();
            return c.musteriTipi();
        },
        [&](const CallOutcome &s, int tip) {
            EXPECT_TRUE(s.ok());
            EXPECT_EQ(tip, m_oturum.MusteriTipi());
            ++bitenler;
        });
    EXPECT_TRUE(m_dugme->isEnabled());
    EXPECT_FALSE(m_diger->isEnabled());
    EXPECT_TRUE(m_animasyon->isHidden());

    m_cagiran->run([](CallScope &) {}, [&](const CallOutcome &) { ++bitenler; });
    EXPECT_FALSE(m_dugme->isEnabled());
    // Waits for the second call's completion while the first call is still blocked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bitenler == 1; }));
    EXPECT_TRUE(m_dugme->isEnabled());
    EXPECT_TRUE(m_cagiran->busy());

    devam.release();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(bitenler, 2);
    EXPECT_FALSE(m_cagiran->busy());
    EXPECT_TRUE(m_diger->isEnabled());
}

// When the owner goes while the call runs, its completion never runs.
TEST_F(Cagri, CompletionIsDroppedWhenTheOwnerIsGone)
{
    QSemaphore devam;
    bool bitti = false;
    m_cagiran->run(
        [&devam](CallScope &c) {
            devam.acquire();
            return c.carino();
        },
        [&](const CallOutcome &, int) { bitti = true; });
    // Deleting the window also deletes the buttons and label, and the completion that was pending
    // must then be dropped without showing a message.
    m_pencere.reset();
    devam.release();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_FALSE(bitti);
    EXPECT_TRUE(m_mesajlar.texts().isEmpty());
}
