// The two formulas, computed exactly and rounded half away from zero at 2 places, including
// results too large for the 11 digits the commission once had.

#include "app/Commission.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/picture/Format.h"

#include <gtest/gtest.h>

#include <string>

namespace tamberlo::app {
namespace {

// Parses `text` onto the decimal stack, then stores it into the N-byte variable with moneyPlaces
// decimals; the store takes the value off again, which the depth checks after each case depend on.
template <std::size_t N>
void set(std::array<unsigned char, N>& variable, const char* text) {
    pushText(text);
    storeDecimal(variable.data(), static_cast<int>(N), moneyPlaces);
}

// Pushes the stored value and pops it as text, giving the short form the cases expect, e.g. "75"
// or "0.5" rather than "75.00" or "0.50".
template <std::size_t N>
std::string plain(const std::array<unsigned char, N>& variable) {
    pushDecimal(variable.data(), static_cast<int>(N), moneyPlaces);
    char buffer[40];
    popText(buffer, sizeof buffer);
    return buffer;
}

struct Case {
    std::uint8_t type;
    const char* sales;
    const char* rate;
    const char* expenses;
    const char* commission;
};

TEST(Commission, BothFormulasRoundHalfAwayFromZeroAtTwoPlaces) {
    // Sales commission is sales × rate / 100, and profit commission is (sales − expenses) × rate /
    // 100; e.g. 1234.56 × 7.50 / 100 = 92.592, which rounds to 92.59, and (1000 − 1500) × 10 / 100
    // = −50.
    const Case cases[] = {
        {salesCommission, "1000.00", "7.50", "0", "75"},
        {salesCommission, "1234.56", "7.50", "0", "92.59"}, // 92.592
        {salesCommission, "33.33", "1.50", "0", "0.5"},     // 0.49995
        {salesCommission, "0.06", "7.50", "0", "0"},        // 0.0045
        {salesCommission, "0.07", "7.50", "0", "0.01"},     // 0.00525
        {salesCommission, "1000.00", "0", "0", "0"},
        {salesCommission, "1000.00", "10.00", "1500.00", "100"}, // expenses ignored
        {profitCommission, "1000.00", "10.00", "1500.00", "-50"},
        {profitCommission, "1234.56", "7.50", "0", "92.59"},
        {profitCommission, "1234.56", "7.50", "234.56", "75"},
        {profitCommission, "0.06", "7.50", "0.13", "-0.01"}, // -0.00525
        // Larger than 11 digits: kept whole, not cut to the low digits.
        {salesCommission, "999999999.99", "99999.99", "0", "999999899990"},
        {profitCommission, "0", "99999.99", "999999999.99", "-999999899990"},
        {profitCommission, "999999999.99", "99999.99", "0.01", "999999899980"},
        // Negative inputs as the entries can hold them.
        {salesCommission, "-1000", "-99999.99", "0", "999999.9"},
    };
    for (const Case& c : cases) {
        CommissionVariables v;
        v.COMMISSION_TYPE = c.type;
        set(v.SALES_AMOUNT, c.sales);
        set(v.COMMISSION_RATE, c.rate);
        set(v.EXPENSES, c.expenses);
        // COMMISSION_TYPE picks which formula runs, and the result is written into v.COMMISSION.
        calculateCommission(v);
        EXPECT_EQ(c.commission, plain(v.COMMISSION))
            << int(c.type) << " " << c.sales << " " << c.rate << " " << c.expenses;
        // A calculation that left an operand on the decimal stack would make later pushes and pops
        // read the wrong values.
        EXPECT_EQ(0, decimalStackDepth());
    }
}

TEST(Commission, AnyOtherTypeLeavesTheCommissionAlone) {
    CommissionVariables v;
    set(v.SALES_AMOUNT, "1000");
    set(v.COMMISSION_RATE, "10");
    set(v.COMMISSION, "12.34");
    // A type that is neither of the two formula constants must leave the 12.34 set above
    // untouched.
    v.COMMISSION_TYPE = 2;
    calculateCommission(v);
    EXPECT_EQ("12.34", plain(v.COMMISSION));
    EXPECT_EQ(0, decimalStackDepth());
}

TEST(Commission, TheLargestResultShowsExactlyOrAsHashesNeverAsOtherDigits) {
    CommissionVariables v;
    set(v.SALES_AMOUNT, "999999999.99");
    set(v.COMMISSION_RATE, "99999.99");
    calculateCommission(v);
    pushDecimal(v.COMMISSION.data(), commissionBytes, moneyPlaces);
    // Only the text after the first character is compared, and the whole 12-digit result must be
    // in it.
    EXPECT_EQ("$999999899990.00", FORMAT(popWorkingDecimal(), "@N~$~-17.2").substr(1));
    pushDecimal(v.COMMISSION.data(), commissionBytes, moneyPlaces);
    // This picture has a trailing currency text and a grouping designator, so it has less room for
    // digits; if the result does not fit, it must show as '#' marks and never as a cut run of
    // digits such as one containing "899".
    std::string narrow = FORMAT(popWorkingDecimal(), "@N-17.`2~ kr.~");
    EXPECT_EQ(std::string::npos, narrow.find("899")) << narrow;
    EXPECT_NE(std::string::npos, narrow.find('#')) << narrow;
}

} // namespace
} // namespace tamberlo::app
