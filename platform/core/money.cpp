#include "platform/core/money.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace Money {

double round(double amount)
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
    a.gross = round(gross);
    a.net = round(net);
    a.discount = round(a.gross - a.net);
    a.netUnitPrice = quantity != 0 ? round(a.net / quantity) : 0.0;
    a.vat = round(a.net * vatRate / 100.0);
    a.total = round(a.net + a.vat);
    return a;
}

double withVat(double netUnitPrice, double vatRate)
{
    return round(netUnitPrice * (1 + vatRate / 100.0));
}

void Totals::add(double lineGross, double lineDiscount, double lineNet, double lineVat)
{
    // Every amount is in kuruş already; rounding each sum keeps the double's error from growing
    // over many lines.
    gross = round(gross + lineGross);
    discount = round(discount + lineDiscount);
    net = round(net + lineNet);
    vat = round(vat + lineVat);
    total = round(net + vat);
}

std::size_t writeRatesText(const std::array<double, 4> &rates, RatesBuffer &out)
{
    std::size_t size = 0;
    for (const double rate : rates) {
        if (!(rate > 0))
            continue;
        const double rounded = round(rate);
        if (!(rounded < 1e9))
            return 0;
        if (size > 0)
            out[size++] = '+';
        // Two decimals at most after rounding, so "%.2f" without its trailing zeros is the
        // shortest form.
        const int written = std::snprintf(out.data() + size, out.size() - size, "%.2f", rounded);
        std::size_t end = size + std::size_t(written);
        while (out[end - 1] == '0')
            --end;
        if (out[end - 1] == '.')
            --end;
        for (std::size_t i = size; i < end; ++i) {
            if (out[i] == '.')
                out[i] = ',';
        }
        size = end;
    }
    if (size == 0)
        out[size++] = '0';
    return size;
}

QString ratesText(const std::array<double, 4> &rates)
{
    RatesBuffer text;
    if (const std::size_t size = writeRatesText(rates, text))
        return QString::fromLatin1(text.data(), qsizetype(size));
    QStringList parts;
    for (const double rate : rates) {
        if (rate > 0)
            parts += QString::number(round(rate), 'g', 10).replace(u'.', u',');
    }
    return parts.isEmpty() ? u"0"_s : parts.join(u'+');
}

} // namespace Money
