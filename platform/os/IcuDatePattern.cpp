/*
 * Cuts a POSIX locale name to the part before any code set or modifier, asks ICU's pattern
 * generator for the best pattern of three weekday-less skeletons, and converts each answer to
 * UTF-8, dropping any that fails or comes back empty, so zero to three patterns return in skeleton
 * order.
 */
#include "platform/os/IcuDatePattern.h"

#include <unicode/udatpg.h>
#include <unicode/ustring.h>

namespace tamberlo::os {
namespace {

// Converts into a 1024-byte stack buffer; an error, overflow included, or output that exactly
// fills the buffer with no terminator gives the empty string, which the caller drops.
std::string utf8(const UChar* text, std::int32_t length) {
    UErrorCode status = U_ZERO_ERROR;
    char buffer[1024];
    std::int32_t written = 0;
    u_strToUTF8(buffer, sizeof buffer, &written, text, length, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return std::string(buffer, static_cast<std::size_t>(written));
}

} // namespace

std::vector<std::string> icuDatePatterns(std::string_view posixLocale) {
    // "de_DE.UTF-8@euro" → "de_DE": ICU names carry no code set or modifier.
    std::string locale(posixLocale.substr(0, posixLocale.find_first_of(".@")));
    if (locale.empty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    UDateTimePatternGenerator* generator = udatpg_open(locale.c_str(), &status);
    if (U_FAILURE(status))
        return {};
    std::vector<std::string> patterns;
    // Skeletons name the fields, not their order: ICU answers with the locale's own order and
    // punctuation.
    for (const char* skeleton : {"yMMMMd", "yMMMd", "yMd"}) {
        // Eight UChars hold the longest skeleton, six letters, and its terminator.
        UChar fields[8];
        u_uastrcpy(fields, skeleton);
        UChar pattern[256];
        status = U_ZERO_ERROR;
        std::int32_t length = udatpg_getBestPattern(generator, fields, -1, pattern, 256, &status);
        if (U_SUCCESS(status) && status != U_STRING_NOT_TERMINATED_WARNING)
            if (std::string text = utf8(pattern, length); !text.empty())
                patterns.push_back(std::move(text));
    }
    udatpg_close(generator);
    return patterns;
}

} // namespace tamberlo::os
