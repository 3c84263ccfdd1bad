/*
 * Parses a numeric picture's text in a fixed order: leading currency, leading sign, fill
 * character, width, separator designators with their place count, trailing sign, trailing
 * currency. Any text left over rejects the picture. A parsed picture is valid only when its width
 * leaves room for the currency, the signs and the decimal part. On failure parseNumericPicture
 * returns default syntax, so no partly read fields reach the caller.
 */
#include "runtime/picture/NumericPictureSyntax.h"

#include "base/AsciiCharacters.h"

namespace tamberlo {

namespace {

// "$" or a "~text~" of at least one character. Returns false for a malformed currency text;
// leaves `syntax` untouched when there is no currency at `at`.
bool readCurrency(std::string_view text, std::size_t& at, CurrencyPlace place,
                  NumericPictureSyntax& syntax) {
    // Finding no currency is not an error: the function returns true and `at` does not move.
    if (at >= text.size() || (text[at] != '$' && text[at] != '~'))
        return true;
    if (text[at] == '$') {
        syntax.currency = text.substr(at++, 1);
    } else {
        // A plain scan: currency texts are a few characters long.
        auto close = at + 1;
        while (close < text.size() && text[close] != '~')
            ++close;
        // An unclosed "~" or an empty "~~" is rejected.
        if (close == text.size() || close == at + 1)
            return false;
        // The currency is a view into `text`, so it is valid only while the caller's text lives.
        syntax.currency = text.substr(at + 1, close - at - 1);
        at = close + 1;
    }
    syntax.currencyPlace = place;
    return true;
}

} // namespace

bool readSeparatorDesignators(std::string_view text, std::size_t& at, SeparatorDesignators& out) {
    auto n = text.size();
    // A designator is taken as grouping only when another designator or the end of the text
    // follows it. A single designator followed by digits is the decimal one.
    if (at < n && isSeparatorDesignator(text[at]) &&
        (at + 1 == n || isSeparatorDesignator(text[at + 1])))
        out.grouping = text[at++];
    if (at < n && isSeparatorDesignator(text[at])) {
        out.decimal = text[at++];
        // A place count above maxPictureLength reads as -1 and fails the call.
        out.number = readPictureLength(text, at);
    }
    return out.number >= 0;
}

int readPictureLength(std::string_view text, std::size_t& at) {
    int number = 0;
    while (at < text.size() && base::isAsciiDigit(text[at])) {
        // The limit is checked after each digit, so the number stays small. A long digit run stops
        // early, with `at` left inside it.
        number = number * 10 + (text[at++] - '0');
        if (number > maxPictureLength)
            return -1;
    }
    return number;
}

namespace {

bool parseInto(std::string_view text, NumericPictureSyntax& syntax) {
    std::size_t at = 0;
    auto n = text.size();

    if (!readCurrency(text, at, CurrencyPlace::Leading, syntax))
        return false;
    if (at < n && (text[at] == '-' || text[at] == '('))
        syntax.leadingSign = text[at++];
    if (at < n && (text[at] == '0' || text[at] == '_' || text[at] == '*'))
        syntax.fill = text[at++];

    int width = readPictureLength(text, at);
    // A missing width reads as 0 and is rejected like an explicit zero.
    if (width <= 0)
        return false;
    syntax.width = static_cast<std::uint8_t>(width);

    SeparatorDesignators designators;
    if (!readSeparatorDesignators(text, at, designators))
        return false;
    syntax.groupingDesignator = designators.grouping;
    // Without places there is no decimal part, and the designator has nothing to separate.
    if (designators.decimal && designators.number > 0) {
        syntax.decimalDesignator = designators.decimal;
        syntax.places = static_cast<std::uint8_t>(designators.number);
    }

    if (at < n && text[at] == '-') {
        // A trailing minus cannot be combined with any leading sign.
        if (syntax.leadingSign)
            return false;
        syntax.trailingSign = text[at++];
    } else if (at < n && text[at] == ')') {
        // A closing parenthesis needs an opening one.
        if (syntax.leadingSign != '(')
            return false;
        syntax.trailingSign = text[at++];
    }
    // An opening parenthesis without its closing one is rejected.
    if (syntax.leadingSign == '(' && syntax.trailingSign != ')')
        return false;

    if (at < n && (text[at] == '$' || text[at] == '~')) {
        // A picture holds at most one currency, leading or trailing.
        if (syntax.currencyPlace != CurrencyPlace::None)
            return false;
        if (!readCurrency(text, at, CurrencyPlace::Trailing, syntax))
            return false;
    }
    if (at != n)
        return false;

    // For example, a three-character currency with two places needs 3 + 3 = 6 positions before any
    // sign, so a width of 5 is refused.
    auto needed = syntax.currency.size() + static_cast<std::size_t>(syntax.signCount()) +
                  (syntax.places ? syntax.places + 1u : 0u);
    return needed <= static_cast<std::size_t>(width);
}

} // namespace

NumericPictureSyntax parseNumericPicture(std::string_view text) {
    NumericPictureSyntax syntax;
    if (parseInto(text, syntax))
        syntax.valid = true;
    else
        syntax = NumericPictureSyntax{};
    return syntax;
}

} // namespace tamberlo
