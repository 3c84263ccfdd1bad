#pragma once

#include <cstdint>

// The locale-information call as the program makes it: the five regional currency items
// (CurrencyItem.h) of the user's default locale, each a text, read as its [intl] key from
// regionalIntlSettings() (IntlSettings.h). For the desktop that is [intl] of win.ini first, then
// the user's POSIX locale (PosixCurrency.h).

namespace tamberlo::os {

using LCID = std::uint32_t;
using LCTYPE = std::uint32_t;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
inline constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
inline constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
inline constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;

// Copies the item's text and a terminating NUL into `data` and returns the bytes copied
// including the NUL; with `size` 0 returns the size needed and copies nothing. Returns 0 when the
// item fails (the settings lack its key), for any other locale or item, or when `size` is too
// small.
int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size);

} // namespace tamberlo::os
