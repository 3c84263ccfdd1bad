/*
 * Answers the locale-information call for the five currency items of the user's default locale.
 * The item type maps to a CurrencyItem, whose [intl] key is looked up in regionalIntlSettings(),
 * and the text is then measured or copied with its NUL.
 */
#include "platform/os/LocaleInfo.h"

#include "platform/os/CurrencyItem.h"
#include "platform/os/IntlSettings.h"

#include <climits>
#include <cstring>
#include <optional>

namespace tamberlo::os {
namespace {

// Only the five currency types map to an item; any other type yields nothing, so the call returns
// 0.
std::optional<CurrencyItem> itemOf(LCTYPE type) {
    switch (type) {
    case LOCALE_SCURRENCY:
        return CurrencyItem::Symbol;
    case LOCALE_ICURRENCY:
        return CurrencyItem::Position;
    case LOCALE_STHOUSAND:
        return CurrencyItem::Thousands;
    case LOCALE_SDECIMAL:
        return CurrencyItem::Decimal;
    case LOCALE_ICURRDIGITS:
        return CurrencyItem::Digits;
    default:
        return std::nullopt;
    }
}

} // namespace

int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size) {
    auto which = itemOf(type);
    if (locale != LOCALE_USER_DEFAULT || !which || size < 0)
        return 0;
    auto text = regionalIntlSettings().value(intlKeyName(*which));
    if (!text)
        return 0;
    // The call's contract is a NUL-terminated text: cut at an embedded NUL.
    auto length = std::strlen(text->c_str());
    // Rejecting INT_MAX and above keeps length + 1 within int. For example, the text "," has
    // length 1 and needs 2 bytes.
    if (length >= INT_MAX)
        return 0;
    int needed = static_cast<int>(length) + 1;
    if (size == 0)
        return needed;
    if (!data || size < needed)
        return 0;
    std::memcpy(data, text->c_str(), static_cast<std::size_t>(needed));
    return needed;
}

} // namespace tamberlo::os
