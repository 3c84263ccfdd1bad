#pragma once

#include "platform/os/CurrencyItem.h"

#include <optional>
#include <string>
#include <string_view>

// The currency items as the user's POSIX locale gives them, for a desktop whose win.ini does not
// set them. Symbol, position and decimals come from LC_MONETARY, the separators from LC_NUMERIC,
// each category's locale named by its own variable (PosixLocale.h); texts are in UTF-8.
//
// | item      | locale item                        | plain conventions (C, POSIX, a locale  |
// |           |                                    | not installed, an item left open)     |
// |-----------|------------------------------------|---------------------------------------|
// | Symbol    | currency_symbol                    | "" (no symbol)                        |
// | Position  | p_cs_precedes with the spacing of  | "0" (symbol first)                    |
// |           | p_/n_sep_by_space (below)          |                                       |
// | Thousands | thousands_sep                      | "," ("." beside a "," decimal symbol) |
// | Decimal   | decimal_point                      | "."                                   |
// | Digits    | frac_digits, in decimal            | "2"                                   |
//
// Position codes: "0" symbol first ($1.1), "1" after (1.1$), "2" first with a blank ($ 1.1),
// "3" after with a blank (1.1 $). The amounts show a floating minus sign before the digits, so
// the blank goes between symbol and digits when the locale puts one there for a positive amount
// (p_sep_by_space 1, or 2 with the symbol first, where 2 separates symbol and sign), or for a
// negative amount with the symbol on the same side (n_sep_by_space likewise).

namespace tamberlo::os {

// The item from the locale `localeName` (both categories), or from the user's locales when the
// name is empty; never fails: the plain conventions fill what the locale does not give.
std::string posixCurrencyItem(CurrencyItem which, std::string_view localeName = {});

// The position code for a locale's p_cs_precedes, p_sep_by_space, n_cs_precedes and
// n_sep_by_space (see above); nothing when the positive items are open or out of range.
std::optional<int> currencyPositionCode(int csPrecedes, int sepBySpace, int negativeCsPrecedes,
                                        int negativeSepBySpace);

} // namespace tamberlo::os
