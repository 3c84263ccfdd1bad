#pragma once

#include "base/AsciiCompare.h"

#include <optional>
#include <string_view>

// The five regional currency items the program reads, and the [intl] key of win.ini that holds
// each: sCurrency (the symbol), iCurrency (its position code, 0 to 3), sThousand (the grouping
// symbol), sDecimal (the decimal symbol) and iCurrDigits (the number of decimals).

namespace tamberlo::os {

enum class CurrencyItem { Symbol, Position, Thousands, Decimal, Digits };

inline constexpr CurrencyItem currencyItems[] = {CurrencyItem::Symbol, CurrencyItem::Position,
                                                 CurrencyItem::Thousands, CurrencyItem::Decimal,
                                                 CurrencyItem::Digits};

constexpr std::string_view intlKeyName(CurrencyItem which) {
    switch (which) {
    case CurrencyItem::Symbol:
        return "sCurrency";
    case CurrencyItem::Position:
        return "iCurrency";
    case CurrencyItem::Thousands:
        return "sThousand";
    case CurrencyItem::Decimal:
        return "sDecimal";
    case CurrencyItem::Digits:
        return "iCurrDigits";
    }
    return {};
}

// The item an [intl] key names, without regard to case.
constexpr std::optional<CurrencyItem> currencyItemOfKey(std::string_view key) {
    for (CurrencyItem which : currencyItems)
        if (base::equalsIgnoringAsciiCase(key, intlKeyName(which)))
            return which;
    return std::nullopt;
}

} // namespace tamberlo::os
