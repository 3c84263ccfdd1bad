#include "app/RegionalMoney.h"

#include "base/TrimBlanks.h"
#include "base/Utf8Characters.h"
#include "platform/os/LocaleInfo.h"
#include "runtime/decimal/DecimalStack.h"

#include <algorithm>
#include <optional>

namespace tamberlo::app {

CurrencySymbolText G_VALUTABETEGNELSE;
std::uint8_t LocaleSymbolFirst = 0;
std::string LocaleThousandsSymbol;
std::string LocaleDecimalSymbol;
std::int32_t LocaleCurrencyDigits = 0;
std::string AmountPicture;
std::string CurrencyAmountPicture;
std::string RatePicture;

namespace {

constexpr std::size_t localeBufferSize = 256;

std::string cut(std::string_view text, std::size_t characters) {
    return std::string(base::firstUtf8Characters(text, characters));
}

std::optional<std::string> localeItem(os::LCTYPE item) {
    char buffer[localeBufferSize];
    if (os::GetLocaleInfoA(os::LOCALE_USER_DEFAULT, item, buffer, sizeof buffer) == 0)
        return std::nullopt;
    return std::string(buffer);
}

// A text's numeric value, as the decimal engine converts text.
std::int32_t numericValue(const std::string& text) {
    pushText(text);
    return popLong();
}

// The rules compare symbols without their trailing blanks, so an empty symbol counts as a blank.
std::string_view decimalDesignator() {
    std::string_view symbol = base::trimTrailingBlanks(LocaleDecimalSymbol);
    if (symbol == ",")
        return "`";
    // A blank decimal symbol shows as a blank ("_"); an implied point would show no separator
    // at all and refuse every amount typed into the entries.
    if (symbol.empty())
        return "_";
    return ".";
}

std::string_view groupingDesignator() {
    std::string_view symbol = base::trimTrailingBlanks(LocaleThousandsSymbol);
    if (symbol == ".")
        return ".";
    if (symbol.empty())
        return "_";
    // "," is the default grouping, except next to a "," decimal designator, where the default
    // would be ".".
    if (symbol == "," && decimalDesignator() == "`")
        return "`";
    return "";
}

// The separator designators and decimals after a picture's width. `textFollows`: the currency
// text comes after them.
std::string separatorsAndDigits(std::int32_t digits, bool textFollows = false) {
    std::string grouping(groupingDesignator());
    std::string result = grouping + std::string(decimalDesignator());
    switch (digits) {
    case 0:
        // No decimals: the decimal designator goes, unless a grouping designator right before
        // the currency text would then be read as a decimal designator.
        if (!(textFollows && !grouping.empty()))
            result.pop_back();
        break;
    case 1:
    case 2:
    case 3:
        result += std::to_string(digits);
        break;
    default:
        result += "2";
        break;
    }
    return result;
}

// The symbol as a picture's currency text: without "~", which would end the text early.
std::string currencyText() {
    std::string text;
    for (char c : G_VALUTABETEGNELSE.text())
        if (c != '~')
            text += c;
    return text;
}

// A picture's width counts bytes; widen it by the bytes a multi-byte symbol takes beyond its
// characters, so it leaves the digits a one-byte symbol leaves.
std::string width(std::string_view text) {
    return std::to_string(17 + text.size() - base::utf8CharacterCount(text));
}

} // namespace

std::array<char, currencySymbolCharacters * 4> CurrencySymbolText::blanks() {
    std::array<char, currencySymbolCharacters * 4> shown;
    shown.fill(' ');
    return shown;
}

void CurrencySymbolText::assign(std::string_view text) {
    m_text = cut(text, currencySymbolCharacters);
    m_shown = blanks();
    m_text.copy(m_shown.data(), m_shown.size());
}

UseVariable CurrencySymbolText::use() {
    return {VariableType::Text, m_shown.data(), static_cast<std::uint16_t>(m_shown.size()), 0};
}

void resetRegionalMoney() {
    G_VALUTABETEGNELSE.assign("");
    LocaleSymbolFirst = 0;
    LocaleThousandsSymbol.clear();
    LocaleDecimalSymbol.clear();
    LocaleCurrencyDigits = 0;
    AmountPicture.clear();
    CurrencyAmountPicture.clear();
    RatePicture.clear();
}

void ReadRegionalSettings() {
    if (auto symbol = localeItem(os::LOCALE_SCURRENCY))
        G_VALUTABETEGNELSE.assign(*symbol);
    if (auto position = localeItem(os::LOCALE_ICURRENCY)) {
        std::string symbol(G_VALUTABETEGNELSE.text());
        switch (numericValue(*position)) {
        case 0:
            LocaleSymbolFirst = 1;
            break;
        case 1:
            LocaleSymbolFirst = 0;
            break;
        case 2:
            LocaleSymbolFirst = 1;
            G_VALUTABETEGNELSE.assign(symbol + " ");
            break;
        case 3:
            LocaleSymbolFirst = 0;
            G_VALUTABETEGNELSE.assign(" " + symbol);
            break;
        default:
            break;
        }
    }
    if (auto thousands = localeItem(os::LOCALE_STHOUSAND))
        LocaleThousandsSymbol = cut(*thousands, 1);
    if (auto decimal = localeItem(os::LOCALE_SDECIMAL))
        LocaleDecimalSymbol = cut(*decimal, 1);
    if (auto digits = localeItem(os::LOCALE_ICURRDIGITS))
        LocaleCurrencyDigits = numericValue(*digits);
}

void BuildMoneyPictures() {
    AmountPicture =
        cut("@N-17" + separatorsAndDigits(LocaleCurrencyDigits), moneyPictureCharacters);
    // A rate is no money: it keeps two decimals even where the currency has fewer.
    RatePicture = cut("@N-17" + separatorsAndDigits(std::max(LocaleCurrencyDigits, 2)),
                      moneyPictureCharacters);

    std::string text = currencyText();
    std::string currency;
    if (text.empty())
        currency = "@N-17" + separatorsAndDigits(LocaleCurrencyDigits);
    else if (LocaleSymbolFirst == 1)
        currency = "@N~" + text + "~-" + width(text) + separatorsAndDigits(LocaleCurrencyDigits);
    else
        currency = "@N-" + width(text) + separatorsAndDigits(LocaleCurrencyDigits, true) + "~" +
                   text + "~";
    CurrencyAmountPicture = cut(currency, moneyPictureCharacters);
}

} // namespace tamberlo::app
