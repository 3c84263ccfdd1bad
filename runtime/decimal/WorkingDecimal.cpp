#include "runtime/decimal/WorkingDecimal.h"

#include "runtime/decimal/DigitBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tamberlo {

WorkingDecimal sanitised(const WorkingDecimal& value) {
    // One named result throughout, so that it is built where the caller wants it; every entry
    // is written by the copy, a zero value's too (its range is empty), and normalising turns a
    // range without a non-zero digit into canonical zero.
    WorkingDecimal result;
    int low = std::min<int>(value.low, 63);
    int high = std::min<int>(value.high, 63);
    if (low > high)
        std::swap(low, high);
    if (value.sign == 0)
        low = high + 1;
    digits::copyRange(value.digits.data(), result.digits.data(), low, high);
    result.sign = value.sign < 0 ? -1 : 1;
    result.low = static_cast<std::uint8_t>(low);
    result.high = static_cast<std::uint8_t>(high);
    normalise(result);
    return result;
}

void roundAtPlace(WorkingDecimal& value, int place) {
    normalise(value);
    const int keep = place + WorkingDecimal::unitsEntry; // lowest entry that stays
    if (isZero(value) || value.low >= keep)
        return;
    if (value.high < keep - 1 || keep > 63) {
        value = WorkingDecimal{};
        return;
    }
    // Only the one digit below the kept places decides: half up on the magnitude.
    const bool raise = value.digits[keep - 1] >= 5;
    digits::clearBelow(value, value.low, keep);
    value.low = static_cast<std::uint8_t>(keep);
    if (raise) {
        for (int entry = keep; entry <= 63; ++entry) {
            if (entry > value.high) {
                value.digits[entry] = 1;
                value.high = static_cast<std::uint8_t>(entry);
                break;
            }
            if (value.digits[entry] != 9) {
                ++value.digits[entry];
                break;
            }
            value.digits[entry] = 0;
        }
    }
    if (value.high < value.low)
        value.high = value.low;
    normalise(value);
}

} // namespace tamberlo
