#pragma once

#include "platform/core/message.h"

#include <QString>

// The program's way of telling the user anything: a modal message of the given type (mtWarning,
// mtError, mtInformation, mtConfirmation) with the given buttons (buttonSet({mbYes, mbNo})) and
// default button. Returns the modal result of the button the user chose (mrYes, mrOk, ...).
int MesajGoster(const QString &text, int type, int buttons, int defaultButton);
