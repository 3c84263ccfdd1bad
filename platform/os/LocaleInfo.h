#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The user's regional currency settings, answered the way the program asks for them: five
// locale items, each a text.
//
// | item                 | [intl] key of win.ini | else, from the user's POSIX locale          |
// |----------------------|-----------------------|---------------------------------------------|
// | LOCALE_SCURRENCY     | sCurrency             | LC_MONETARY currency_symbol                 |
// | LOCALE_ICURRENCY     | iCurrency             | LC_MONETARY p_cs_precedes, p_sep_by_space:  |
// |                      |                       |   precedes, no space -> "0"  ($1.1)         |
// |                      |                       |   follows,  no space -> "1"  (1.1$)         |
// |                      |                       |   precedes, space    -> "2"  ($ 1.1)        |
// |                      |                       |   follows,  space    -> "3"  (1.1 $)        |
// |                      |                       |   ("space" is p_sep_by_space 1; 0 and 2     |
// |                      |                       |   put no blank between symbol and digits)   |
// | LOCALE_STHOUSAND     | sThousand             | LC_NUMERIC thousands_sep                    |
// | LOCALE_SDECIMAL      | sDecimal              | LC_NUMERIC decimal_point                    |
// | LOCALE_ICURRDIGITS   | iCurrDigits           | LC_MONETARY frac_digits, in decimal         |
//
// A key present in [intl] wins, even with an empty value. The POSIX locale is the one the
// environment names (LC_ALL, LC_MONETARY / LC_NUMERIC, LANG). An item fails when the locale
// cannot be loaded or leaves it open (the "C" locale has no currency position or
// digits). Texts are returned in the locale's own encoding (UTF-8 in a UTF-8 locale).

namespace tamberlo::os {

enum class CurrencyItem { Symbol, Position, Thousands, Decimal, Digits };

// The item as a POSIX locale gives it (see the table above); the empty name is the user's locale
// from the environment. Nothing when the locale cannot be loaded or leaves the item open.
std::optional<std::string> posixCurrencyItem(const std::string& localeName, CurrencyItem which);

// The [intl] key that holds an item, and the item an [intl] key names (without regard to case).
std::string_view intlKeyName(CurrencyItem which);
std::optional<CurrencyItem> currencyItemOfKey(std::string_view key);
// The currency-position code for a POSIX locale's p_cs_precedes and p_sep_by_space (see the
// table above); nothing when either is not set (CHAR_MAX) or out of range.
std::optional<int> currencyPositionCode(int csPrecedes, int sepBySpace);

using LCID = std::uint32_t;
using LCTYPE = std::uint32_t;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
inline constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
inline constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
inline constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;

// The locale-information call as the program makes it, for LOCALE_USER_DEFAULT and the five
// items above, each read as its [intl] key from regionalIntlSettings() (IntlSettings.h). Copies the
// text and a terminating NUL into `data` and returns the bytes copied including the NUL; with
// `size` 0 returns the size needed and copies nothing. Returns 0 when the item fails, for any other
// locale or item, or when `size` is too small.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size);

} // namespace tamberlo::os
