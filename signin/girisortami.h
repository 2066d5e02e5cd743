#pragma once

#include "common/identity.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// What the sign-in windows take from outside: how long a failed connection attempt pauses and
// the computer's identity and folders. Everything has the program's own behaviour by default;
// tests replace single members. The windows end the program and start the setup through
// DialogSeam (platform/widgets/dialogseam.h); where a test takes note of the end instead, the
// window that ended it stops all further steps and closes, as if the process had ended.

// The program's way of starting the downloaded setup program at `path` in silent mode. Windows
// runs it through the shell with "/silent" (so that a setup asking for administrator rights gets
// the prompt). Elsewhere a Windows setup cannot run: a file that is executable is started with
// "/silent", any other is shown in the system's file manager (its folder is opened) so that the
// user can see where it went.
void KurulumuSistemleBaslat(const QString &path);

// The distributor's public key that signs setup programs (32 raw bytes), set when the program is
// built (KORVANI_GUNCELLEME_ANAHTARI); empty when none was given, and then no setup runs.
QByteArray YerlesikGuncellemeAnahtari();

struct GirisOrtami
{
    // The pause between two connection attempts of the login (BaglantiKur's 500 ms).
    std::function<void(int milliseconds)> bekle;
    // This computer's identity and the user's folders: the id the server is asked about, the
    // settings folder of ayar.ini, the local data folder of the setup program.
    std::shared_ptr<const IdentitySources> kimlik = std::make_shared<SystemIdentitySources>();
    // The key a downloaded setup's signature must verify with (docs/security.md).
    QByteArray guncellemeAnahtari = YerlesikGuncellemeAnahtari();
    // The request page in the embedded browser (where the build has one) or as an address.
    bool gomuluTarayici = true;
};
