#pragma once

#include "platform/core/message.h"

#include <QFont>
#include <QString>

#include <functional>

class QWidget;

// The real dialog behind MesajGoster (presentMessage): a standard message box with the Turkish
// captions, the message font, the sound of its type, centred on the main window.

// Request type of the toolkit's plain message box (ShowMessage): the application's caption, no
// icon, no sound, and its OK button keeps the toolkit's caption. It goes through the presenter
// like every other message, so a recorder in the tests sees it with this type.
inline constexpr int mtPlain = 100;

// The sound a message makes, one per type; the values are the system's beep types.
enum class MessageSound {
    None = -1,
    Error = 0x10,
    Question = 0x20,
    Exclamation = 0x30,
    Information = 0x40
};

MessageSound messageSoundOf(int type);

// Plays a message sound. The default beeper sounds the system beep; tests replace it to hear
// which sound was asked for. Returns the previous beeper.
using MessageBeeper = std::function<void(MessageSound sound)>;
MessageBeeper setMessageBeeper(MessageBeeper beeper);

// The font of message texts: the application's font at 15 points.
QFont messageFont();

// The window message dialogs centre on, normally the main window once it exists; held weakly,
// so a destroyed window is simply forgotten. Without one (or while it is hidden) a dialog
// centres on the window it belongs to.
void setMessageMainWindow(QWidget *window);

// Shows the dialog for `request` modally and returns the modal result of the chosen button
// (mrCancel when it was closed without one). Safe to call from any thread: a worker waits while
// the UI thread shows the dialog.
int showMessageDialog(const MessageRequest &request);

// Makes showMessageDialog the message presenter; the program's main calls this once.
void installDialogPresenter();

// The toolkit's plain message box: the text and an OK button.
void ShowMessage(const QString &text);
