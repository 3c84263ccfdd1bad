#pragma once

#include "runtime/decimal/UseVariable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The user's regional currency settings and the two money pictures built from them. The main
// frame fills them once per run on the first thread, before the calculator's thread starts;
// afterwards they are only read, from any thread, without a lock.
//
// Texts assigned to the globals keep their first characters and lose the rest when they are
// longer than stated; a character is a whole UTF-8 sequence (base/Utf8Characters.h).

namespace tamberlo::app {

inline constexpr std::size_t currencySymbolCharacters = 5;
inline constexpr std::size_t moneyPictureCharacters = 19;

// The currency symbol, with the blank before or after it that the separated positions add.
class CurrencySymbolText {
public:
    std::string_view text() const { return m_text; }
    // Keeps the first five characters.
    void assign(std::string_view text);
    // The symbol padded with blanks, as a text variable: what the calculator's currency labels
    // show through their picture.
    UseVariable use();

private:
    std::string m_text;
    std::array<char, currencySymbolCharacters* 4> m_shown = blanks();

    static std::array<char, currencySymbolCharacters * 4> blanks();
};

// G:VALUTABETEGNELSE
extern CurrencySymbolText G_VALUTABETEGNELSE;
extern std::uint8_t LocaleSymbolFirst;    // 1: the symbol goes before the amount
extern std::string LocaleThousandsSymbol; // at most 1 character
extern std::string LocaleDecimalSymbol;   // at most 1 character
extern std::int32_t LocaleCurrencyDigits; // decimals of currency amounts
extern std::string AmountPicture;         // at most 19 characters: amounts and rates
extern std::string CurrencyAmountPicture; // at most 19 characters: with the currency symbol
extern std::string RatePicture;           // at most 19 characters: commission rates

// Puts every global back to its initial value (empty texts, zeros): the state a run starts in.
void resetRegionalMoney();

// Reads the five currency items of the user's regional settings (os::GetLocaleInfoA) into
// G_VALUTABETEGNELSE, LocaleSymbolFirst, LocaleThousandsSymbol, LocaleDecimalSymbol and
// LocaleCurrencyDigits, in that order. An item that cannot be read leaves its global as it was.
// The position code puts the symbol first (0, 2) or after the amount (1, 3), with a blank
// between symbol and amount for 2 and 3; other codes change nothing. Uses the calling thread's
// decimal stack to read numbers.
void ReadRegionalSettings();

// Builds AmountPicture, CurrencyAmountPicture and RatePicture from the globals
// ReadRegionalSettings fills. RatePicture is AmountPicture with at least two decimals: a rate is
// no money, and a currency without minor units (the yen) must not make 2.5 % impossible to type.
//
// All are numeric pictures 17 characters wide with a floating minus sign; the currency
// picture holds the symbol before or after the amount. Every combination of settings gives
// pictures that compile; they group digits with the user's grouping symbol when the picture
// language can show it (".", ",", a blank; an empty or missing symbol counts as a blank; any
// other symbol, such as a no-break space, leaves the picture's default grouping: ",", or "."
// next to a "," decimal symbol when there are decimals), separate decimals with the user's
// decimal symbol likewise (".", ",", a blank; any other symbol shows "."), and show
// LocaleCurrencyDigits decimals (0 to 3; any other number shows 2). In detail, on top of the usual
// rules:
//   - a blank decimal symbol is shown as a blank, not as an implied point, so that amounts can
//     be read and typed;
//   - grouping with "," next to a "," decimal symbol is written out, since the picture would
//     otherwise group with ".";
//   - without decimals, a grouping designator that the trailing symbol would turn into a
//     decimal designator keeps the decimal designator after it;
//   - an empty symbol (or one made only of "~", which a picture cannot hold) leaves the
//     currency text out, and "~" characters are left out of the symbol;
//   - a symbol of multi-byte characters widens the currency picture by its extra bytes, so it
//     leaves as many digit positions as a single-byte symbol.
void BuildMoneyPictures();

} // namespace tamberlo::app
