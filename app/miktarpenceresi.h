#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

class ClientDataSet;
class QWidget;
class Tstokayarinti;

// The list a quantity window is opened from. The three lists add a new basket line; the basket
// line mode changes an existing one.
enum class MiktarModu { StokListesi, YeniStoklar, KampanyaliStoklar, SepetSatiri };

// What the quantity window hands back after OK: the quantity, price and rates the window computed
// its amounts from, which the opener sends.
struct MiktarGirisi
{
    double miktar = 0;
    double fiyat = 0;
    std::array<double, 4> indirim { 0, 0, 0, 0 };
};

// Opens the quantity window for the current row of `kaynak` modally; nothing when cancelled.
// TForm1 holds one; tests replace it with scripted answers.
using MiktarPenceresi = std::function<std::optional<MiktarGirisi>(
    QWidget *sahip, const ClientDataSet &kaynak, int stokno, MiktarModu mod)>;

// Fills the window from the current row of `kaynak` the way `mod` says: header labels, VAT
// rate, rates, unit price, captions, initial quantity and what the user kind may edit.
void MiktarPenceresiniDoldur(Tstokayarinti &pencere, const ClientDataSet &kaynak, MiktarModu mod,
                             int musteriTipi);

// Reads the accepted window. Throws Error when the quantity text is not a whole number.
MiktarGirisi MiktarGirisiniOku(const Tstokayarinti &pencere);

// The real window: fill, show modally, read. A quantity that cannot be read shows a warning
// and counts as cancelled, so nothing is sent.
std::optional<MiktarGirisi> MiktarPenceresiAc(QWidget *sahip, const ClientDataSet &kaynak,
                                              int stokno, MiktarModu mod, int musteriTipi);
