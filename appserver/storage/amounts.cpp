#include "appserver/storage/amounts.h"

#include <cmath>

namespace Storage {

double roundMoney(double amount)
{
    // The scaled value carries the representation error of the amount and of the product, a few
    // units in the last place; a relative nudge well above that and far below half a kuruş
    // puts decimal ties on the side they are written on.
    const double scaled = amount * 100.0;
    const double nudged = scaled + std::copysign(std::abs(scaled) * 1e-13, scaled);
    const double rounded = std::round(nudged) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

LineAmounts lineAmounts(double quantity, double unitPrice, const std::array<double, 4> &rates,
                        double vatRate)
{
    LineAmounts a;
    const double gross = quantity * unitPrice;
    double net = gross;
    for (const double rate : rates) {
        if (rate > 0)
            net -= net * rate / 100.0;
    }
    a.gross = roundMoney(gross);
    a.net = roundMoney(net);
    a.discount = roundMoney(a.gross - a.net);
    a.netUnitPrice = quantity != 0 ? roundMoney(a.net / quantity) : 0.0;
    a.vat = roundMoney(a.net * vatRate / 100.0);
    a.total = roundMoney(a.net + a.vat);
    return a;
}

} // namespace Storage
