#pragma once

#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

// The user's POSIX locale, one category at a time, as the regional settings read it.
//
// - Each category comes from its own variable as POSIX orders them: LC_ALL, then the category's
//   own (LC_MONETARY, LC_NUMERIC, LC_TIME), then LANG; a variable set to the empty text counts
//   as unset. A missing LC_NUMERIC locale so never takes a valid LC_MONETARY's currency with it.
// - The C and POSIX locales ("C", "POSIX", "C.UTF-8", or no name at all) are no regional choice:
//   they open as the plain locale, which gives no items; the callers put the plain conventions
//   in their place.
// - A named locale that is not installed opens as the plain locale too, and the program says so
//   once on standard error: the name, the categories that asked for it and what stands in.
// - Texts come converted from the locale's code set (ISO-8859-15, KOI8-R, EUC-JP, GB18030, ...)
//   to UTF-8, so that no byte of another encoding reaches the screen.

namespace tamberlo::os {

enum class LocaleCategory { Monetary, Numeric, Time };

// The locale name the environment gives the category; empty when no variable names one.
std::string userLocaleName(LocaleCategory category);

// Whether `name` stands for the plain locale: empty, "C", "POSIX" or "C.<code set>".
bool isPlainLocaleName(std::string_view name);

class PosixLocale {
public:
    // The locale `name` for `category`; the empty name is the one the environment gives.
    explicit PosixLocale(LocaleCategory category, std::string_view name = {});
    ~PosixLocale();
    PosixLocale(const PosixLocale&) = delete;
    PosixLocale& operator=(const PosixLocale&) = delete;

    // Whether a regional locale is open: false for the plain locale and one not installed.
    bool regional() const { return m_locale != locale_t{}; }
    const std::string& name() const { return m_name; }

    // An item's text in UTF-8; nothing for the plain locale or a text that does not convert.
    std::optional<std::string> text(nl_item item) const;
    // A numeric item of LC_MONETARY (p_cs_precedes, frac_digits, ...); nothing for the plain
    // locale or when the locale leaves it open (CHAR_MAX).
    std::optional<int> number(nl_item item) const;

private:
    std::string m_name;
    locale_t m_locale{};
};

// `text` converted from `codeSet` (as nl_langinfo(CODESET) names it) to UTF-8; nothing when the
// code set is unknown or the text is not valid in it.
std::optional<std::string> convertToUtf8(std::string_view text, const char* codeSet);

} // namespace tamberlo::os
