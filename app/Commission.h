#pragma once

#include <array>
#include <cstdint>

// The calculator's variables and its two formulas, in decimal arithmetic on the calling
// thread's decimal stack.

namespace tamberlo::app {

// Sizes of the DECIMAL variables, in bytes and places.
inline constexpr int amountBytes = 6; // 11 digits
inline constexpr int rateBytes = 4;   // 7 digits
// 15 digits: holds every result the inputs allow, up to 999,999,999.99 / 100 x 99,999.99.
inline constexpr int commissionBytes = 8;
inline constexpr int moneyPlaces = 2;

inline constexpr std::uint8_t salesCommission = 0;
inline constexpr std::uint8_t profitCommission = 1;

// One run of the calculator window's variables; all start at 0.
struct CommissionVariables {
    std::array<unsigned char, amountBytes> SALES_AMOUNT{};
    std::uint8_t COMMISSION_TYPE = salesCommission;
    std::array<unsigned char, rateBytes> COMMISSION_RATE{};
    std::array<unsigned char, amountBytes> EXPENSES{};
    std::array<unsigned char, commissionBytes> COMMISSION{};
};

// COMMISSION := SALES_AMOUNT / 100 x COMMISSION_RATE for a sales commission, and
// (SALES_AMOUNT - EXPENSES) / 100 x COMMISSION_RATE for a commission on profit, computed
// exactly and stored rounded half away from zero to 2 places. Any other COMMISSION_TYPE leaves
// COMMISSION as it is. The inputs are used as they are, unchecked.
void calculateCommission(CommissionVariables& variables);

} // namespace tamberlo::app
