#pragma once

#include <array>

namespace Storage {

// Rounds to kuruş, half away from zero as the amount reads in decimal: 1.005 gives 1.01 although
// the nearest double to 1.005 lies just below it.
double roundMoney(double amount);

// The amount columns of one basket, order or invoice line (TUTAR, INDIRIMTUTAR, NETTUTAR,
// NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR). The discount rates apply one after the other on what
// the previous ones left (10 and 5 give 14.5 %); a rate of 0 or below is skipped, as in the
// client's quantity window. Every amount is rounded to kuruş and they agree exactly:
// gross − discount = net and net + vat = total.
struct LineAmounts
{
    double gross = 0;
    double discount = 0;
    double net = 0;
    double netUnitPrice = 0;
    double vat = 0;
    double total = 0;
};

LineAmounts lineAmounts(double quantity, double unitPrice, const std::array<double, 4> &rates,
                        double vatRate);

} // namespace Storage
