#include "platform/widgets/messagedialog.h"

#include "platform/widgets/application.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/dialogseam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct TypeLook
{
    int type;
    const char16_t *caption;
    QMessageBox::Icon icon;
    MessageSound sound;
};

// Any other type keeps the application's caption, has no icon and makes no sound.
constexpr TypeLook typeLooks[] = {
    { mtWarning, u"Uyarı", QMessageBox::Warning, MessageSound::Exclamation },
    { mtError, u"Hata", QMessageBox::Critical, MessageSound::Error },
    { mtInformation, u"Bilgi", QMessageBox::Information, MessageSound::Information },
    { mtConfirmation, u"Soru", QMessageBox::Question, MessageSound::Question },
};

const TypeLook *typeLookOf(int type)
{
    for (const TypeLook &look : typeLooks) {
        if (look.type == type)
            return &look;
    }
    return nullptr;
}

struct ButtonLook
{
    MessageButton button;
    QMessageBox::StandardButton standard;
    const char16_t *caption; // nullptr keeps the toolkit's caption
};

// The toolkit has no "All" button; it gets a button of its own with the toolkit's usual text.
constexpr ButtonLook buttonLooks[] = {
    { mbYes, QMessageBox::Yes, u"Evet" },
    { mbNo, QMessageBox::No, u"Hayır" },
    { mbOK, QMessageBox::Ok, u"Tamam" },
    { mbCancel, QMessageBox::Cancel, u"Vazgeç" },
    { mbAbort, QMessageBox::Abort, u"İptal" },
    { mbRetry, QMessageBox::Retry, u"Tekrar" },
    { mbIgnore, QMessageBox::Ignore, u"Atla" },
    { mbAll, QMessageBox::NoButton, nullptr },
    { mbNoToAll, QMessageBox::NoToAll, u"Tümüne Hayır" },
    { mbYesToAll, QMessageBox::YesToAll, u"Tümüne Evet" },
    { mbHelp, QMessageBox::Help, u"Yardım" },
    { mbClose, QMessageBox::Close, nullptr },
};

// Escape and the window's close button answer with Cancel, else No, else OK, when present.
constexpr MessageButton escapeOrder[] = { mbCancel, mbNo, mbOK };

void systemBeep(MessageSound sound)
{
    // This platform has one beep; the distinct sounds stay in the type table.
    if (sound != MessageSound::None)
        QApplication::beep();
}

MessageBeeper beeper = systemBeep;
QPointer<QWidget> mainWindow;

// A message box that centres itself on the main window once its size is known.
class MessageBox : public QMessageBox
{
public:
    MessageBox(QWidget *parent, QWidget *centreOn)
        : QMessageBox(parent)
        , m_centreOn(centreOn)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (m_centreOn) {
            QRect frame = frameGeometry();
            frame.moveCenter(m_centreOn->frameGeometry().center());
            move(frame.topLeft());
        }
    }

private:
    QPointer<QWidget> m_centreOn;
};

// The dialog belongs to the window the user is working in, so that it stays above a modal side
// window; it is centred on the main window when that is on screen.
QWidget *dialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (mainWindow && mainWindow->isVisible())
        return mainWindow->window();
    return nullptr;
}

int showOnUiThread(const MessageRequest &request)
{
    QWidget *parent = dialogParent();
    QWidget *centreOn = mainWindow && mainWindow->isVisible() ? mainWindow->window() : nullptr;
    auto box = std::make_unique<MessageBox>(parent, centreOn);
    // The parent may be destroyed while the dialog runs, and takes the dialog with it.
    QPointer<MessageBox> alive(box.get());

    const bool plain = request.type == mtPlain;
    const TypeLook *look = typeLookOf(request.type);
    box->setWindowTitle(look ? QString::fromUtf16(look->caption)
                             : QGuiApplication::applicationDisplayName());
    box->setIcon(look ? look->icon : QMessageBox::NoIcon);
    box->setFont(messageFont());
    // Messages carry server and exception texts: never read them as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);

    QHash<QAbstractButton *, MessageButton> buttons;
    int wanted = request.buttons;
    if ((wanted
         & buttonSet({ mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                       mbYesToAll, mbHelp, mbClose }))
        == 0) {
        // A dialog without buttons could not be closed.
        wanted = buttonSet({ mbOK });
    }
    for (const ButtonLook &b : buttonLooks) {
        if ((wanted & buttonSet({ b.button })) == 0)
            continue;
        QPushButton *button = b.standard == QMessageBox::NoButton
            ? box->addButton(u"&All"_s, QMessageBox::YesRole)
            : box->addButton(b.standard);
        if (b.caption && !plain)
            button->setText(QString::fromUtf16(b.caption));
        // Set on each button: a style sheet rule for buttons keeps them from inheriting it.
        button->setFont(box->font());
        buttons.insert(button, b.button);
    }

    const auto buttonFor = [&](int number) -> QPushButton * {
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            if (it.value() == number)
                return qobject_cast<QPushButton *>(it.key());
        }
        return nullptr;
    };
    // The default button also takes the focus, so Enter answers with it.
    if (QPushButton *button = buttonFor(request.defaultButton))
        box->setDefaultButton(button);
    for (MessageButton candidate : escapeOrder) {
        if (QPushButton *button = buttonFor(candidate)) {
            box->setEscapeButton(button);
            break;
        }
    }

    if (look)
        beeper(look->sound);
    DialogSeam::runModal(*box);

    if (!alive) {
        (void)box.release(); // already destroyed with its parent
        return mrCancel;
    }
    QAbstractButton *clicked = box->clickedButton();
    return clicked && buttons.contains(clicked) ? modalResultOf(buttons.value(clicked)) : mrCancel;
}

} // namespace

MessageSound messageSoundOf(int type)
{
    const TypeLook *look = typeLookOf(type);
    return look ? look->sound : MessageSound::None;
}

MessageBeeper setMessageBeeper(MessageBeeper next)
{
    return std::exchange(beeper, next ? std::move(next) : MessageBeeper(systemBeep));
}

QFont messageFont()
{
    QFont font = QApplication::font();
    font.setPointSize(15);
    return font;
}

void setMessageMainWindow(QWidget *window)
{
    mainWindow = window;
}

int showMessageDialog(const MessageRequest &request)
{
    int result = mrNone;
    BackgroundTask::RunOnUiThread([&] { result = showOnUiThread(request); });
    return result;
}

void installDialogPresenter()
{
    setMessagePresenter(showMessageDialog);
}

void ShowMessage(const QString &text)
{
    presentMessage({ text, mtPlain, buttonSet({ mbOK }), mbOK });
}
