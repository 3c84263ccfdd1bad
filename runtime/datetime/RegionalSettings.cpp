/*
 * Reads the date and time keys from the desktop's regional settings. Each key falls back to the
 * value a default-constructed RegionalSettings holds, and texts are cut to whole UTF-8 characters.
 */
#include "runtime/datetime/RegionalSettings.h"

#include "base/Utf8Characters.h"
#include "platform/os/IntlSettings.h"
#include "platform/os/Profile.h"

#include <optional>
#include <string_view>

namespace tamberlo {
namespace {

int profileInt(const os::IntlSettings& settings, std::string_view key, int defaultValue) {
    auto text = settings.value(key);
    // Only a missing key takes the default; a present one always goes through os::profileNumber.
    return text ? os::profileNumber(*text) : defaultValue;
}

// The key's text cut to `maxCharacters` characters, each a whole UTF-8 sequence.
std::string profileString(const os::IntlSettings& settings, std::string_view key,
                          std::string_view defaultValue, std::size_t maxCharacters) {
    auto text = settings.value(key);
    std::string value = text ? std::move(*text) : std::string(defaultValue);
    // Cuts by the byte length of the first characters: with a limit of 2, "a.m." keeps "a.".
    value.resize(base::firstUtf8Characters(value, maxCharacters).size());
    return value;
}

} // namespace

RegionalSettings readRegionalSettings(const os::IntlSettings& settings) {
    RegionalSettings defaults;
    RegionalSettings read;
    read.iTime = profileInt(settings, "iTime", defaults.iTime);
    read.iTLzero = profileInt(settings, "iTLzero", defaults.iTLzero);
    // sTime keeps one character and the AM/PM texts two, however many bytes each one takes.
    read.sTime = profileString(settings, "sTime", defaults.sTime, 1);
    read.s1159 = profileString(settings, "s1159", defaults.s1159, 2);
    read.s2359 = profileString(settings, "s2359", defaults.s2359, 2);
    read.sShortDate = profileString(settings, "sShortDate", defaults.sShortDate, 255);
    read.sLongDate = profileString(settings, "sLongDate", defaults.sLongDate, 255);
    return read;
}

} // namespace tamberlo
