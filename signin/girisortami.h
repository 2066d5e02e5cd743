#pragma once

#include "common/identity.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// What the sign-in windows take from outside: how the program ends, how long a failed
// connection attempt pauses, the computer's identity and folders, and how the setup program
// starts. Everything has the program's own behaviour by default; tests replace single members.

// Ends the process at once with the exit code, without closing windows or connections. The
// program's version never returns; a replacement that does return makes the window that called
// it stop all further steps and close, as if the process had ended.
using ProgramSonlandirici = std::function<void(int exitCode)>;

// Starts the downloaded setup program at `path` in silent mode.
using KurulumBaslatici = std::function<void(const QString &path)>;

// The program's way of ending: std::_Exit.
void ProgramiHemenBitir(int exitCode);

// The program's way of starting the setup. Windows runs it through the shell with "/silent"
// (so that a setup asking for administrator rights gets the prompt). Elsewhere a Windows
// setup cannot run: a file that is executable is started with "/silent", any other is shown in
// the system's file manager (its folder is opened) so that the user can see where it went.
void KurulumuSistemleBaslat(const QString &path);

class Tseccari;
int CariSeciminiGoster(Tseccari &pencere);

// The distributor's public key that signs setup programs (32 raw bytes), set when the program is
// built (KORVANI_GUNCELLEME_ANAHTARI); empty when none was given, and then no setup runs.
QByteArray YerlesikGuncellemeAnahtari();

struct GirisOrtami
{
    ProgramSonlandirici sonlandir = ProgramiHemenBitir;
    // The pause between two connection attempts of the login (BaglantiKur's 500 ms).
    std::function<void(int milliseconds)> bekle;
    // This computer's identity and the user's folders: the id the server is asked about, the
    // settings folder of ayar.ini, the local data folder of the setup program.
    std::shared_ptr<const IdentitySources> kimlik = std::make_shared<SystemIdentitySources>();
    KurulumBaslatici kurulumuBaslat = KurulumuSistemleBaslat;
    // The key a downloaded setup's signature must verify with (docs/security.md).
    QByteArray guncellemeAnahtari = YerlesikGuncellemeAnahtari();
    // The request page in the embedded browser (where the build has one) or as an address.
    bool gomuluTarayici = true;
    // Shows the customer selection of a sales representative, filled, and returns its result
    // (Accepted once a customer is chosen); modally by default.
    std::function<int(Tseccari &pencere)> cariSecimiGoster = CariSeciminiGoster;
};
