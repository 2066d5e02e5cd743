/*
 * Opens a saved document through the opener set by setBelgeAcici or, when none is set, through the
 * desktop's handler for the local file.
 */
#include "common/belgeac.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

std::function<bool(const QString &)> &acici()
{
    static std::function<bool(const QString &)> a;
    return a;
}

} // namespace

void setBelgeAcici(std::function<bool(const QString &yol)> a)
{
    acici() = std::move(a);
}

bool BelgeAc(const QString &yol)
{
    if (acici())
        return acici()(yol);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}
