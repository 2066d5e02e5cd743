/*
 * Gathers the class descriptions of the server's transfer types into one registry, built once and
 * shared by reference.
 */
#include "server/transferclasses.h"

#include "server/baglantiu.h"
#include "server/mobilstokunit.h"

const ClassRegistry &transferClasses()
{
    // A function-local static is built on the first call, with thread-safe initialisation
    // guaranteed by the language.
    static const ClassRegistry registry {
        &TSonucBilgisi::staticClassDescription(),     &TSiparisDipAyrinti::staticClassDescription(),
        &TTusSonuclari::staticClassDescription(),     &TAcilisEkran::staticClassDescription(),
        &TAcilisEkranlar::staticClassDescription(),   &TAcilisEkranlariki::staticClassDescription(),
        &TMobilCariBilgisi::staticClassDescription(), &TMobilStok::staticClassDescription(),
        &TMobilStoklar::staticClassDescription(),     &TMobilSepet::staticClassDescription(),
        &TMobilSepetler::staticClassDescription(),
    };
    return registry;
}
