/*
 * Checks on an X11 display that window captions reach the window system unchanged. It also checks
 * that the login dialog is a normal, ownerless, modal and centred top-level window.
 * modalWindowProperties polls every 5 ms for the active modal dialog while open runs its modal
 * loop. It reads that dialog's X11 properties, runs an optional extra check, then rejects the
 * dialog so open returns. The PencerelerX11 fixture points the program at a local port where
 * nothing listens, answers every login dialog, and creates the main window with its messages
 * recorded and dropped. It then waits for background tasks and routes messages to real dialogs.
 * TearDown waits again, restores the presenter, beeper and main window, and clears the variables.
 */
#include "app/form1.h"
#include "appserver/httpserver.h"
#include "catalogue/stokayarintiU.h"
#include "common/mesaj.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/messagedialog.h"
#include "signin/girisformu.h"
#include "tests/signin/signinfixture.h"
#include "tests/support/dialoganswers.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/x11window.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Runs `open`, which shows a window modally, and reads the X server's properties of that window
// from inside its modal loop; then the window is dismissed.
X11WindowProperties modalWindowProperties(const std::function<void()> &open,
                                          const std::function<void(QDialog &)> &alsoCheck = {})
{
    X11WindowProperties properties;
    bool seen = false;
    QTimer timer;
    timer.setInterval(5);
    // The timer itself is the connection's context, so the connection ends when the timer is
    // destroyed.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping first ensures the dialog is handled only once, even though the checks below
        // take time.
        timer.stop();
        seen = true;
        // The QPointer becomes null if the dialog is destroyed during the checks, so alsoCheck and
        // reject are only called on a dialog that still exists.
        QPointer<QDialog> alive(dialog);
        // Nothing may be thrown through the modal loop.
        try {
            properties = readX11Window(*dialog);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        if (alive && alsoCheck)
            alsoCheck(*alive);
        // Rejecting ends the modal loop, which lets open() return.
        if (alive)
            alive->reject();
    });
    timer.start();
    open();
    // When no dialog appeared, the properties returned are default-constructed.
    EXPECT_TRUE(seen) << "no modal window was shown";
    return properties;
}

// The main window after its creation sequence, logged in; the server does not answer, so the
// start-up steps give up quietly.
class PencerelerX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_klasor.isValid());
        // The server address, the closed port from kapaliPort and the web address are all passed
        // through the environment. TearDown removes them again.
        qputenv("KORVANI_SUNUCU", "127.0.0.1");
        qputenv("KORVANI_PORT", QByteArray::number(kapaliPort()));
        qputenv("KORVANI_WEB", "http://127.0.0.1:1/");
        // The connection wait is handed a callback that does nothing.
        m_form.setBaglantiBeklemesi([](int) {});
        // Every login dialog gets "122" set on its Bilgim and is accepted, with no dialog shown to
        // the user.
        m_dialoglar.every<Tgirisform>([](Tgirisform &giris) {
            giris.Bilgim->SetDisip(u"122"_s);
            return int(QDialog::Accepted);
        });
        {
            // Messages raised during creation go to this recorder and are dropped. Its scope ends
            // before the real presenter is installed.
            const MessageRecorder sessiz;
            m_form.FormCreate();
            ASSERT_TRUE(BackgroundTask::waitForIdle());
        }
        setMessageMainWindow(&m_form);
        // The previous presenter and beeper are kept so TearDown can restore them; the new beeper
        // makes no sound.
        m_oncekiSunucu = setMessagePresenter(showMessageDialog);
        m_oncekiBip = setMessageBeeper([](MessageSound) {});
    }

    void TearDown() override
    {
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        setMessagePresenter(m_oncekiSunucu);
        setMessageBeeper(m_oncekiBip);
        setMessageMainWindow(nullptr);
        for (const char *name : { "KORVANI_SUNUCU", "KORVANI_PORT", "KORVANI_WEB" })
            qunsetenv(name);
    }

    // Port 0 lets the system choose a free port. The server is stopped before returning, so
    // nothing listens on the port handed back.
    static int kapaliPort()
    {
        AppServer server([](MethodCall &) {});
        server.start(u"127.0.0.1"_s, 0);
        const int port = server.port();
        server.stop();
        return port;
    }

    // Members are constructed in declaration order and destroyed in reverse. The folder, record
    // and dialog answers therefore exist before the form is created and outlive it.
    QTemporaryDir m_klasor;
    SigninRecord m_giris;
    // The login's answer and the program's exits; every other window is shown for real.
    DialogAnswers m_dialoglar;
    TForm1 m_form;
    MessagePresenter m_oncekiSunucu;
    MessageBeeper m_oncekiBip;
};

} // namespace

TEST_F(PencerelerX11, CaptionsReachTheWindowSystemExactlyAsGiven)
{
    EXPECT_EQ(QCoreApplication::applicationName(), u"Korvani B2B"_s);

    struct Row
    {
        QString caption;
        std::function<X11WindowProperties()> show;
    };
    // Builds a row's callback that shows one message box of the given type and reads it while it
    // is modal.
    const auto mesaj = [](int type) {
        return [type] {
            return modalWindowProperties(
                [type] { MesajGoster(u"Kayıt bulunamadı"_s, type, buttonSet({ mbOK }), mbOK); });
        };
    };
    const Row rows[] = {
        { u"Korvani B2B Programı"_s,
          [this] {
              // Non-modal windows are shown and read directly, without the modal helper.
              m_form.show();
              return readX11Window(m_form);
          } },
        { u"Sepete Ekle"_s,
          [] {
              Tstokayarinti pencere(nullptr, 1001);
              pencere.show();
              return readX11Window(pencere);
          } },
        { u"Giriş"_s,
          [this] {
              Tgirisform giris(&m_form, m_giris.environment(m_klasor.path()));
              return modalWindowProperties([&giris] { giris.exec(); });
          } },
        { u"Uyarı"_s, mesaj(mtWarning) },
        { u"Hata"_s, mesaj(mtError) },
        { u"Bilgi"_s, mesaj(mtInformation) },
        { u"Soru"_s, mesaj(mtConfirmation) },
        // Types without a caption of their own, and the plain box, carry the application's name.
        { u"Korvani B2B"_s, mesaj(mtCustom) },
        { u"Korvani B2B"_s,
          [] {
              return modalWindowProperties([] { ShowMessage(u"Kayıt bulunamadı"_s); });
          } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.caption.toStdString());
        const X11WindowProperties x = row.show();
        // Both the legacy WM_NAME and the _NET_WM_NAME property must carry the exact caption.
        EXPECT_EQ(x.wmName, row.caption);
        EXPECT_EQ(x.netWmName, row.caption);
    }
}

TEST_F(PencerelerX11, TheLoginWindowIsATopLevelWindowOfItsOwnModalAndCentred)
{
    // The login dialog must behave the same whether or not the main window is already on screen.
    for (const bool anaPencereGorunur : { false, true }) {
        SCOPED_TRACE(anaPencereGorunur ? "main window on screen" : "main window not shown yet");
        if (anaPencereGorunur) {
            m_form.show();
            readX11Window(m_form);
        }
        Tgirisform giris(&m_form, m_giris.environment(m_klasor.path()));
        bool sahipsiz = false;
        bool modal = false;
        QPoint merkezFarki;
        const auto durumunuOku = [&](QDialog &pencere) {
            sahipsiz = pencere.windowHandle()->transientParent() == nullptr;
            modal = pencere.isModal();
            // Distance from the dialog's frame centre to the centre of its screen's available
            // area.
            merkezFarki
                = pencere.frameGeometry().center() - pencere.screen()->availableGeometry().center();
        };
        const X11WindowProperties x
            = modalWindowProperties([&giris] { giris.exec(); }, durumunuOku);
        // No owner, on the server or in the toolkit, and a normal window: a task bar gives it a
        // button of its own.
        EXPECT_FALSE(x.transientFor);
        EXPECT_EQ(x.windowTypes, QStringList({ u"_NET_WM_WINDOW_TYPE_NORMAL"_s }));
        EXPECT_TRUE(sahipsiz);
        EXPECT_TRUE(modal);
        // One pixel of difference is allowed for rounding when the frame is centred.
        EXPECT_LE(merkezFarki.manhattanLength(), 1);
        // The helper closed the dialog by rejecting it, so exec returns Rejected.
        EXPECT_EQ(giris.result(), QDialog::Rejected);
    }
}
