#pragma once

#include <QString>

#include <array>
#include <cstddef>

// The money rule of the program and of the stand-in server, in one place so that a window shows
// exactly what the server stores: how one line's amounts are computed and rounded, how an order's
// totals add up, and how discount rates are written. docs/money.md gives the rule with examples.
namespace Money {

// Rounds to kuruş, half away from zero as the amount reads in decimal: 1.005 gives 1.01 although
// the nearest double to 1.005 lies just below it. Never gives a negative zero.
double round(double amount);

// The amount columns of one basket, order or invoice line (TUTAR, INDIRIMTUTAR, NETTUTAR,
// NETBIRIMFIYAT, VERGITUTARI, KDVLITUTAR), each rounded once, at the line:
//   gross     = quantity × unit price
//   net       = gross less the rates one after the other (10 and 5 take 14.5 % off); a rate of
//               0 or below is skipped
//   discount  = gross − net
//   vat       = net × the line's own VAT rate
//   total     = net + vat
//   net unit price = net / quantity (shown, never multiplied back: the line is not priced from it)
// so that gross − discount = net and net + vat = total hold to the kuruş.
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

// The price of one unit with its VAT, as the stock lists show it (KDVDAHIL): the net unit price
// and its VAT, rounded.
double withVat(double netUnitPrice, double vatRate);

// An order's totals (TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM): its lines' stored
// amounts added up, the grand total net plus VAT. The VAT is the lines' own, each at its rate,
// never a rate applied to the net total. A basket's totals are those of the order its marked
// lines would make.
struct Totals
{
    double gross = 0;
    double discount = 0;
    double net = 0;
    double vat = 0;
    double total = 0;

    void add(double lineGross, double lineDiscount, double lineNet, double lineVat);
};

// The discount rates as the lists show them (INDIRIMYAZI): the rates above 0, rounded to two
// decimals, with a decimal comma and no trailing zeros, joined by '+' ("10+5+2,5"); "0" when
// nothing is taken off.
QString ratesText(const std::array<double, 4> &rates);

// The same text written into a buffer without allocating, for the stock lists, which write it
// for every row. Returns its length, or 0 when a rate is too large for the buffer.
using RatesBuffer = std::array<char, 64>;
std::size_t writeRatesText(const std::array<double, 4> &rates, RatesBuffer &out);

} // namespace Money
