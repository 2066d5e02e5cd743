#pragma once

#include <QString>

#include <functional>

// What a message to the user is made of, and the one replaceable presenter that shows it. The
// dialog itself is drawn by whichever presenter is installed: the windows install the real one at
// start-up (platform/widgets/messagedialog.h), tests install a recorder that answers scripted
// buttons, and until then a console presenter writes the message to the standard error stream and
// answers with the default button. The program's own code says MesajGoster (common/mesaj.h).

// Dialog types.
enum MessageType {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4
};

// Buttons, numbered as the dialog numbers them; a set of buttons is a bit mask of (1 << button).
enum MessageButton {
    mbYes = 0,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};

constexpr int buttonSet(std::initializer_list<MessageButton> buttons)
{
    int mask = 0;
    for (MessageButton b : buttons)
        mask |= 1 << b;
    return mask;
}

// Modal results.
enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

int modalResultOf(MessageButton button);

struct MessageRequest
{
    QString text;
    int type = mtInformation;
    int buttons = buttonSet({ mbOK });
    int defaultButton = mbOK;
};

using MessagePresenter = std::function<int(const MessageRequest &request)>;

// Installs the presenter and returns the previous one (so a test can put it back).
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// Shows the message through the installed presenter and returns the modal result of the button
// the user chose.
int presentMessage(const MessageRequest &request);
