/*
 * Runs MesajGoster and ShowMessage against the real message box. A ModalDriver polls every 5 ms
 * from inside the box's modal loop, reads or clicks the box, and rejects it if it is still open,
 * so no test waits forever. The fixture installs showMessageDialog as presenter and a beeper that
 * records sounds, and sets a known application name. Its destructor restores all of these and
 * clears any main window a test has set. main runs every test under the program's own Application
 * on the offscreen platform.
 */
#include "common/mesaj.h"
#include "platform/core/error.h"
#include "platform/widgets/application.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/messagedialog.h"

#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Acts once on the next message box that runs modally, from a timer inside its modal loop.
class ModalDriver
{
public:
    // The timer starts in the constructor, so the driver must exist before the call that opens the
    // box. Its timeouts are then handled inside that box's modal loop.
    explicit ModalDriver(std::function<void(QMessageBox &box)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // When no box is up yet, or it is not yet visible, the driver keeps polling.
            if (!box || !box->isVisible())
                return;
            // Stopping first makes the driver act on one box only, even if `act` opens another.
            m_timer.stop();
            m_seen = true;
            // `act` may close or destroy the box; the QPointer tells whether it is still there to
            // reject.
            QPointer<QMessageBox> alive(box);
            m_act(*box);
            // A failed expectation inside `act` must not leave the test waiting on the dialog.
            if (alive && alive->isVisible())
                alive->reject();
        });
        m_timer.start();
    }

    bool seen() const { return m_seen; }

private:
    std::function<void(QMessageBox &box)> m_act;
    QTimer m_timer;
    bool m_seen = false;
};

// Returns the first button whose text matches exactly. It returns nullptr when none matches or
// when the match is not a QPushButton.
QPushButton *buttonWithText(QMessageBox &box, const QString &text)
{
    for (QAbstractButton *button : box.buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

// Reads the caption Qt itself gives a standard button, from a throwaway box, so expectations
// follow the toolkit's language instead of fixed text.
QString toolkitCaption(QMessageBox::StandardButton button)
{
    QMessageBox box;
    return box.addButton(button)->text();
}

// Holds all twelve buttons, so every button appears in the same box.
constexpr int allButtons = buttonSet({ mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore,
                                       mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose });

// The real dialog as MesajGoster's presenter, and a beeper that records the sounds.
class MessageDialogTest : public ::testing::Test
{
protected:
    // The values that setMessagePresenter and setMessageBeeper return are kept and handed back to
    // them in the destructor, so each test starts from the same hooks.
    MessageDialogTest()
        : m_previousPresenter(setMessagePresenter(showMessageDialog))
        , m_previousBeeper(
              setMessageBeeper([this](MessageSound sound) { m_sounds.push_back(sound); }))
        , m_previousName(QCoreApplication::applicationName())
    {
        // The custom and plain rows expect this name as the caption.
        QCoreApplication::setApplicationName(u"Korvani B2B"_s);
    }

    ~MessageDialogTest() override
    {
        setMessagePresenter(m_previousPresenter);
        setMessageBeeper(m_previousBeeper);
        setMessageMainWindow(nullptr);
        QCoreApplication::setApplicationName(m_previousName);
    }

    std::vector<MessageSound> m_sounds;

private:
    MessagePresenter m_previousPresenter;
    MessageBeeper m_previousBeeper;
    QString m_previousName;
};

TEST_F(MessageDialogTest, CaptionIconAndSoundFollowTheType)
{
    struct Row
    {
        const char *name;
        bool plainBox;
        int type;
        QString caption;
        QMessageBox::Icon icon;
        MessageSound sound;
        QString okCaption;
    };
    const QString toolkitOk = toolkitCaption(QMessageBox::Ok);
    // Only the plain ShowMessage box keeps Qt's own OK caption; every typed message relabels it
    // "Tamam". Custom and plain boxes use the application name as caption and make no sound.
    const Row rows[] = {
        { "warning", false, mtWarning, u"Uyarı"_s, QMessageBox::Warning, MessageSound::Exclamation,
          u"Tamam"_s },
        { "error", false, mtError, u"Hata"_s, QMessageBox::Critical, MessageSound::Error,
          u"Tamam"_s },
        { "information", false, mtInformation, u"Bilgi"_s, QMessageBox::Information,
          MessageSound::Information, u"Tamam"_s },
        { "confirmation", false, mtConfirmation, u"Soru"_s, QMessageBox::Question,
          MessageSound::Question, u"Tamam"_s },
        { "custom keeps the application caption, silent", false, mtCustom, u"Korvani B2B"_s,
          QMessageBox::NoIcon, MessageSound::None, u"Tamam"_s },
        { "plain box keeps the toolkit's OK", true, mtPlain, u"Korvani B2B"_s, QMessageBox::NoIcon,
          MessageSound::None, toolkitOk },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_sounds.clear();
        QString caption, okCaption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // A failing ASSERT here only returns from the lambda; the driver then rejects the box, and
        // the outer checks report the failure.
        ModalDriver driver([&](QMessageBox &box) {
            caption = box.windowTitle();
            icon = box.icon();
            ASSERT_EQ(box.buttons().size(), 1);
            okCaption = box.buttons().front()->text();
            box.buttons().front()->click();
        });
        if (row.plainBox) {
            ShowMessage(u"Kayıt bulunamadı"_s);
        } else {
            EXPECT_EQ(MesajGoster(u"Kayıt bulunamadı"_s, row.type, buttonSet({ mbOK }), mbOK),
                      mrOk);
        }
        ASSERT_TRUE(driver.seen());
        EXPECT_EQ(caption, row.caption);
        EXPECT_EQ(icon, row.icon);
        EXPECT_EQ(okCaption, row.okCaption);
        // MessageSound::None means no beep at all should be recorded, not a recorded None.
        const std::vector<MessageSound> expectedSounds = row.sound == MessageSound::None
            ? std::vector<MessageSound>()
            : std::vector<MessageSound> { row.sound };
        EXPECT_EQ(m_sounds, expectedSounds);
    }
}

TEST_F(MessageDialogTest, EveryButtonHasItsCaptionTakesTheFocusAsDefaultAndAnswersItsResult)
{
    // The All caption keeps its & mnemonic marker, and Close uses the toolkit's caption, so both
    // must match the button text literally.
    const QList<std::pair<MessageButton, QString>> buttons = {
        { mbYes, u"Evet"_s },
        { mbNo, u"Hayır"_s },
        { mbOK, u"Tamam"_s },
        { mbCancel, u"Vazgeç"_s },
        { mbAbort, u"İptal"_s },
        { mbRetry, u"Tekrar"_s },
        { mbIgnore, u"Atla"_s },
        { mbAll, u"&All"_s },
        { mbNoToAll, u"Tümüne Hayır"_s },
        { mbYesToAll, u"Tümüne Evet"_s },
        { mbHelp, u"Yardım"_s },
        { mbClose, toolkitCaption(QMessageBox::Close) },
    };
    for (const auto &[button, caption] : buttons) {
        SCOPED_TRACE(caption.toStdString());
        QStringList captions;
        QString focused;
        ModalDriver driver([&](QMessageBox &box) {
            for (QAbstractButton *b : box.buttons())
                captions.append(b->text());
            auto *focus = qobject_cast<QAbstractButton *>(box.focusWidget());
            focused = focus ? focus->text() : QString();
            QPushButton *chosen = buttonWithText(box, caption);
            ASSERT_NE(chosen, nullptr);
            chosen->click();
        });
        // Each pass offers every button and makes a different one the default. The default must
        // hold the focus, and clicking it must give modalResultOf for that button.
        const int result = MesajGoster(u"Hepsi"_s, mtConfirmation, allButtons, button);
        ASSERT_TRUE(driver.seen());
        EXPECT_EQ(result, modalResultOf(button));
        EXPECT_EQ(focused, caption);
        for (const auto &[other, otherCaption] : buttons)
            EXPECT_TRUE(captions.contains(otherCaption)) << otherCaption.toStdString();
        // Equal counts, together with the containment check above, rule out extra buttons.
        EXPECT_EQ(captions.size(), buttons.size());
    }
}

TEST_F(MessageDialogTest, QuestionWithDefaultNoOpensOnHayirAndEvetAnswersYes)
{
    QString focused;
    ModalDriver driver([&](QMessageBox &box) {
        auto *focus = qobject_cast<QAbstractButton *>(box.focusWidget());
        focused = focus ? focus->text() : QString();
        buttonWithText(box, u"Evet"_s)->click();
    });
    const int result
        = MesajGoster(u"Satır silinsin mi ?"_s, mtConfirmation, buttonSet({ mbYes, mbNo }), mbNo);
    ASSERT_TRUE(driver.seen());
    EXPECT_EQ(focused, u"Hayır"_s);
    EXPECT_EQ(result, 6);
}

TEST_F(MessageDialogTest, ClosingWithoutAButtonAnswersCancelOrNo)
{
    struct Row
    {
        const char *name;
        int buttons;
        int expected;
    };
    const Row rows[] = {
        { "yes/no answers no", buttonSet({ mbYes, mbNo }), mrNo },
        { "ok/cancel answers cancel", buttonSet({ mbOK, mbCancel }), mrCancel },
        { "ok alone answers ok", buttonSet({ mbOK }), mrOk },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Closing with the title bar's close, instead of a button, gives a result that depends on
        // the button set.
        ModalDriver driver([](QMessageBox &box) { box.close(); });
        // mbYes is passed as the default even when the set does not contain it.
        EXPECT_EQ(MesajGoster(u"Kapat"_s, mtConfirmation, row.buttons, mbYes), row.expected);
        EXPECT_TRUE(driver.seen());
    }
}

TEST_F(MessageDialogTest, TextIsShownAsPlainTextInTheMessageFont)
{
    const QString text = u"<b>Stok</b> & fiyat <a href=\"x\">bağlantı</a>"_s;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    int pointSize = 0;
    ModalDriver driver([&](QMessageBox &box) {
        // "qt_msgbox_label" is the object name QMessageBox gives its text label.
        auto *label = box.findChild<QLabel *>(u"qt_msgbox_label"_s);
        ASSERT_NE(label, nullptr);
        shown = label->text();
        format = label->textFormat();
        pointSize = label->font().pointSize();
        box.buttons().front()->click();
    });
    MesajGoster(text, mtInformation, buttonSet({ mbOK }), mbOK);
    ASSERT_TRUE(driver.seen());
    // The tags, the & and the link must come back unchanged, shown as plain text in a 15-point
    // font.
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(pointSize, 15);
}

TEST_F(MessageDialogTest, DialogIsCentredOnTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(120, 90, 900, 640);
    mainWindow.show();
    setMessageMainWindow(&mainWindow);
    // The message comes from another window of the program, away from the main window.
    QWidget side;
    // The side window is active when the message is raised, so centring must follow the window set
    // by setMessageMainWindow and not the active one.
    side.setGeometry(700, 500, 200, 150);
    side.show();
    side.activateWindow();

    QPoint boxCentre;
    ModalDriver driver([&](QMessageBox &box) {
        boxCentre = box.frameGeometry().center();
        box.buttons().front()->click();
    });
    MesajGoster(u"Ortada"_s, mtWarning, buttonSet({ mbOK }), mbOK);
    ASSERT_TRUE(driver.seen());
    // A Manhattan distance of at most 2 pixels allows for rounding of the frame centre.
    EXPECT_LE((boxCentre - mainWindow.frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(MessageDialogTest, MessageFromAWorkerIsShownOnTheUiThreadWhileTheWorkerWaits)
{
    QObject context;
    int answer = mrNone;
    bool shownOnUiThread = false;
    ModalDriver driver([&](QMessageBox &box) {
        shownOnUiThread = box.thread() == QCoreApplication::instance()->thread();
        buttonWithText(box, u"Evet"_s)->click();
    });
    // The message is raised inside the task body, and the test expects the box to be owned by the
    // UI thread while the task waits for the answer.
    BackgroundTask::Run(&context,
                        [&] {
                            answer = MesajGoster(u"Devam edilsin mi ?"_s, mtConfirmation,
                                                 buttonSet({ mbYes, mbNo }), mbNo);
                        },
                        {});
    // waitForIdle must report that the task finished, which it can only do after the driver
    // answered Evet.
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_TRUE(driver.seen());
    EXPECT_TRUE(shownOnUiThread);
    EXPECT_EQ(answer, mrYes);
}

// An object whose event handler fails.
class FailingReceiver : public QObject
{
public:
    explicit FailingReceiver(std::function<void()> fail)
        : m_fail(std::move(fail))
    {
    }

    bool event(QEvent *event) override
    {
        // Only QEvent::User triggers the failure, so events Qt sends internally to the object pass
        // through.
        if (event->type() == QEvent::User)
            m_fail();
        return QObject::event(event);
    }

private:
    std::function<void()> m_fail;
};

class CountingReceiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            ++count;
        return QObject::event(event);
    }

    int count = 0;
};

TEST_F(MessageDialogTest, ExceptionEscapingAnEventHandlerShowsTheErrorBoxAndTheLoopGoesOn)
{
    // The test needs the program's Application as the instance, because the exception handling
    // under test is its own.
    ASSERT_NE(qobject_cast<Application *>(QCoreApplication::instance()), nullptr);
    struct Row
    {
        const char *name;
        std::function<void()> fail;
        QString message;
    };
    const Row rows[] = {
        { "program error", [] { throw Error(u"Sunucu yanıt vermedi"_s); },
          u"Sunucu yanıt vermedi"_s },
        // A fault of the program: its raw text goes to the log, not to the user.
        { "standard exception", [] { throw std::runtime_error("disk full"); },
          u"Beklenmeyen bir hata oluştu. Ayrıntılar hata kaydına yazıldı."_s },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FailingReceiver failing(row.fail);
        CountingReceiver next;
        QString caption, text;
        ModalDriver driver([&](QMessageBox &box) {
            caption = box.windowTitle();
            text = box.text();
            box.buttons().front()->click();
        });
        QEventLoop loop;
        // Events are posted in order: the failing one, then the counted one, then a queued quit. A
        // count of 1 proves the loop went on after the exception and its error box.
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&next, new QEvent(QEvent::User));
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        loop.exec();
        ASSERT_TRUE(driver.seen());
        EXPECT_EQ(caption, u"Hata"_s);
        EXPECT_EQ(text, row.message);
        EXPECT_EQ(next.count, 1);
    }
}

} // namespace

// This executable runs under the program's own Application, so that the event handling under
// test is the program's; defining main here keeps the support library's plain one out.
int main(int argc, char **argv)
{
    // The offscreen platform lets the widgets run and render without a display, unless the
    // environment already chooses a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
