#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the "intl" keys of the regional settings come from ("iTime", "iTLzero", "sTime",
// "s1159", "s2359", "sShortDate", "sLongDate", ...). A source either has a key or lacks it; the
// caller then takes the key's default, as the profile functions do.

namespace tamberlo::os {

class IntlSettings {
public:
    virtual ~IntlSettings() = default;
    // The key's text, or nothing when this source lacks the key.
    virtual std::optional<std::string> value(std::string_view key) const = 0;
};

// The desktop's settings: [intl] of win.ini when it holds the key, otherwise the value mapped
// from the user's POSIX locale (the date and time keys as PosixTimeFormat.h maps them, the
// currency keys as PosixCurrency.h does, which always gives one), otherwise nothing (a date or
// time key then takes its default). The one place for that order: the currency items of
// LocaleInfo.h come through here too.
const IntlSettings& desktopIntlSettings();

// The process's regional settings, which the currency items of LocaleInfo.h are read from:
// desktopIntlSettings() unless replaced. The replacement (nullptr restores the desktop's) is
// kept alive by the caller while it is installed.
const IntlSettings& regionalIntlSettings();
void setRegionalIntlSettings(const IntlSettings* replacement);

// The [intl] section of one INI file alone, with no locale behind it: the same file gives the
// same result on every machine. The empty path is the desktop's own win.ini, wherever the
// system directory is when a key is asked for.
class ProfileIntlSettings final : public IntlSettings {
public:
    explicit ProfileIntlSettings(std::filesystem::path file = {}) : m_file(std::move(file)) {}
    std::optional<std::string> value(std::string_view key) const override;

private:
    std::filesystem::path m_file;
};

} // namespace tamberlo::os
