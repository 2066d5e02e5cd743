/*
 * Tests the money helpers. Money::round rounds to two decimals. lineAmounts turns a quantity, a
 * unit price, four cascaded discount rates and a VAT rate into a line's gross, discount, net, net
 * unit price, VAT and total. ratesText renders the rates for display. Fixed cases pin exact
 * results, and a seeded random run checks that the rounded amounts add up to the kuruş.
 */
#include "platform/core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Money::LineAmounts;
using Money::lineAmounts;

namespace {

// Turns a two-decimal amount into whole kuruş with llround, so sums compare as integers without
// floating error; for example, 0.29 gives 29.
qint64 kurus(double amount)
{
    return std::llround(amount * 100);
}

} // namespace

TEST(Money, MoneyRoundsHalfAwayFromZeroAsTheAmountReads)
{
    struct Case
    {
        double amount, rounded;
    };
    // 1.005, 2.675 and 1.115 are stored just below the tie and a plain round(x * 100) gets
    // them wrong in one direction or the other.
    const Case cases[] = {
        { 1.005, 1.01 },    { 2.675, 2.68 },   { 1.115, 1.12 },
        { 0.125, 0.13 },    { -1.005, -1.01 }, { 1234567.885, 1234567.89 },
        { 0.1 + 0.2, 0.3 }, { 1.004999, 1.0 }, { 5.004, 5.0 },
        { -0.001, 0.0 },    { 0.0, 0.0 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Money::round(c.amount), c.rounded) << c.amount;
        // Also rejects -0.0 where the expected value is zero, such as -0.001 rounded.
        EXPECT_FALSE(std::signbit(Money::round(c.amount)) && c.rounded == 0.0)
            << "negative zero for " << c.amount;
    }
}

TEST(Money, LineAmountsCascadeTheDiscountsAndRoundEveryAmount)
{
    struct Case
    {
        const char *name;
        double quantity, price;
        std::array<double, 4> rates;
        double vat;
        LineAmounts expected;
    };
    // The rates apply one after another. For 2 × 100 with 10 then 5, 200 less 10% is 180, and less
    // 5% is 171. That gives a discount of 29 (14.5%), a net unit price of 85.5, and VAT of 34.2.
    // In "rounded net", the VAT is 20% of 2.43, which is 0.486 and rounds to 0.49.
    const Case cases[] = {
        { "no discount", 3, 10, { 0, 0, 0, 0 }, 20, { 30, 0, 30, 10, 6, 36 } },
        { "10 and 5 make 14.5 %",
          2,
          100,
          { 10, 5, 0, 0 },
          20,
          { 200, 29, 171, 85.5, 34.2, 205.2 } },
        { "rounded net", 3, 1, { 10, 10, 0, 0 }, 20, { 3, 0.57, 2.43, 0.81, 0.49, 2.92 } },
        { "all four rates",
          1,
          1000,
          { 10, 10, 10, 10 },
          20,
          { 1000, 343.9, 656.1, 656.1, 131.22, 787.32 } },
        { "negative rate ignored", 1, 50, { -5, 0, 0, 0 }, 20, { 50, 0, 50, 50, 10, 60 } },
        { "no quantity", 0, 50, { 0, 0, 0, 0 }, 20, { 0, 0, 0, 0, 0, 0 } },
        { "other VAT rate", 4, 12.5, { 0, 0, 0, 0 }, 10, { 50, 0, 50, 12.5, 5, 55 } },
    };
    for (const Case &c : cases) {
        const LineAmounts a = lineAmounts(c.quantity, c.price, c.rates, c.vat);
        EXPECT_EQ(a.gross, c.expected.gross) << c.name;
        EXPECT_EQ(a.discount, c.expected.discount) << c.name;
        EXPECT_EQ(a.net, c.expected.net) << c.name;
        EXPECT_EQ(a.netUnitPrice, c.expected.netUnitPrice) << c.name;
        EXPECT_EQ(a.vat, c.expected.vat) << c.name;
        EXPECT_EQ(a.total, c.expected.total) << c.name;
    }
}

TEST(Money, LineAmountsAlwaysAddUpToTheKurus)
{
    // A fixed seed makes any failing input repeatable. The third rate is fractional, so it reaches
    // amounts that need rounding.
    std::mt19937 random(42);
    const auto between = [&random](int low, int high) {
        return double(std::uniform_int_distribution(low, high)(random));
    };
    for (int i = 0; i < 5000; ++i) {
        const double quantity = between(1, 500);
        const double price = between(1, 2'000'000) / 100.0;
        const std::array<double, 4> rates
            = { between(0, 60), between(0, 15), std::uniform_real_distribution(0.0, 10.0)(random),
                between(0, 5) };
        const LineAmounts a = lineAmounts(quantity, price, rates, 20);
        ASSERT_EQ(kurus(a.gross) - kurus(a.discount), kurus(a.net)) << quantity << " x " << price;
        ASSERT_EQ(kurus(a.net) + kurus(a.vat), kurus(a.total)) << quantity << " x " << price;
        // gross and total must already sit on whole kuruş.
        ASSERT_EQ(a.gross, Money::round(a.gross));
        ASSERT_EQ(a.total, Money::round(a.total));
    }
}

// The discount text of stock and basket rows: rates above 0 rounded to the kuruş, a decimal
// comma, no trailing zeros, "0" when nothing is taken off.
TEST(Money, DiscountTextShowsTheRatesAsTheClientReadsThem)
{
    struct Case
    {
        std::array<double, 4> rates;
        const char *expected;
    };
    const Case cases[] = {
        { { 0, 0, 0, 0 }, "0" },          { { 10, 5, 0, 0 }, "10+5" },
        { { 0, 2.5, 0, 7 }, "2,5+7" },    { { 12.345, 0.1, 0.05, 100 }, "12,35+0,1+0,05+100" },
        { { -3, 0.001, 0, 0 }, "0" },     { { 33.333333, 0, 0, 0 }, "33,33" },
        { { 5e12, 1, 0, 0 }, "5e+12+1" },
    };
    for (const Case &c : cases) {
        // 12.345 reads as 12,35 because it rounds half away from zero and trailing zeros drop. -3
        // and 0.001 leave nothing above zero, so the text is "0".
        EXPECT_EQ(Money::ratesText(c.rates), QString::fromLatin1(c.expected)) << c.expected;
    }
}
