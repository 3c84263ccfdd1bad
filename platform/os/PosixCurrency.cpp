/*
 * Turns the user's POSIX monetary and numeric locales into the five currency item texts.
 * fromLocale opens only the category an item belongs to and reads it, and posixCurrencyItem falls
 * back to plainItem's fixed text whenever that read yields nothing. currencyPositionCode folds the
 * four sign-position numbers into one of the four position codes.
 */
#include "platform/os/PosixCurrency.h"

#include "platform/os/PosixLocale.h"

namespace tamberlo::os {
namespace {

// Whether an amount shows a blank between the symbol and its digits (see the header).
bool separated(int csPrecedes, int sepBySpace) {
    return sepBySpace == 1 || (sepBySpace == 2 && csPrecedes == 1);
}

std::optional<std::string> fromLocale(CurrencyItem which, std::string_view localeName) {
    const bool monetary = which == CurrencyItem::Symbol || which == CurrencyItem::Position ||
                          which == CurrencyItem::Digits;
    // A plain locale or one that is not installed opens with no items, so every read below yields
    // nothing and the plain conventions apply.
    PosixLocale locale(monetary ? LocaleCategory::Monetary : LocaleCategory::Numeric, localeName);
    switch (which) {
    case CurrencyItem::Symbol:
        return locale.text(CURRENCY_SYMBOL);
    case CurrencyItem::Position: {
        // An open number becomes -1, which the range check rejects for the positive pair; a -1
        // negative precedence never equals the positive one.
        auto code = currencyPositionCode(
            locale.number(P_CS_PRECEDES).value_or(-1), locale.number(P_SEP_BY_SPACE).value_or(-1),
            locale.number(N_CS_PRECEDES).value_or(-1), locale.number(N_SEP_BY_SPACE).value_or(-1));
        return code ? std::optional(std::to_string(*code)) : std::nullopt;
    }
    case CurrencyItem::Thousands: {
        // An empty grouping symbol leaves grouping open: the plain "," stands in, or "." beside
        // a "," decimal symbol, so that the two never look alike.
        auto thousands = locale.text(THOUSEP);
        if (thousands && thousands->empty())
            return locale.text(RADIXCHAR) == "," ? "." : ",";
        return thousands;
    }
    case CurrencyItem::Decimal: {
        auto decimal = locale.text(RADIXCHAR);
        // An empty decimal symbol counts as not given, so the plain "." replaces it.
        return decimal && !decimal->empty() ? decimal : std::nullopt;
    }
    case CurrencyItem::Digits: {
        auto digits = locale.number(FRAC_DIGITS);
        return digits && *digits >= 0 ? std::optional(std::to_string(*digits)) : std::nullopt;
    }
    }
    return std::nullopt;
}

std::string plainItem(CurrencyItem which) {
    switch (which) {
    case CurrencyItem::Symbol:
        return "";
    case CurrencyItem::Position:
        return "0";
    case CurrencyItem::Thousands:
        return ",";
    case CurrencyItem::Decimal:
        return ".";
    case CurrencyItem::Digits:
        return "2";
    }
    return {};
}

} // namespace

std::string posixCurrencyItem(CurrencyItem which, std::string_view localeName) {
    if (auto item = fromLocale(which, localeName))
        return std::move(*item);
    return plainItem(which);
}

std::optional<int> currencyPositionCode(int csPrecedes, int sepBySpace, int negativeCsPrecedes,
                                        int negativeSepBySpace) {
    if (csPrecedes < 0 || csPrecedes > 1 || sepBySpace < 0 || sepBySpace > 2)
        return std::nullopt;
    // For example, csPrecedes 0, sepBySpace 0, negativeCsPrecedes 0 and negativeSepBySpace 1 get a
    // blank from the negative pair alone, giving code 3.
    const bool blank =
        separated(csPrecedes, sepBySpace) ||
        (negativeCsPrecedes == csPrecedes && separated(negativeCsPrecedes, negativeSepBySpace));
    if (csPrecedes == 1)
        return blank ? 2 : 0;
    return blank ? 3 : 1;
}

} // namespace tamberlo::os
