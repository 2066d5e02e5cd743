/*
 * Bundles the four arguments into a MessageRequest and returns presentMessage's result unchanged.
 */
#include "common/mesaj.h"

int MesajGoster(const QString &text, int type, int buttons, int defaultButton)
{
    return presentMessage(MessageRequest { text, type, buttons, defaultButton });
}
