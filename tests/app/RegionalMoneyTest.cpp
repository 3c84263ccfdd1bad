// The money pictures built from the user's regional settings: the exact pictures for the usual
// settings, and for every combination of the five items that the pictures compile, show the
// currency text, group and separate with the user's symbols, and read back what they show.

#include "app/RegionalMoney.h"
#include "base/TrimBlanks.h"
#include "platform/os/CurrencyItem.h"
#include "platform/os/FixedIntlSettings.h"
#include "platform/os/IntlSettings.h"
#include "platform/os/LocaleInfo.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/picture/Format.h"
#include "runtime/window/PictureEntryReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tamberlo::app {
namespace {

using os::CurrencyItem;
using Item = std::optional<std::string>; // nothing: the item cannot be read

struct Settings {
    Item symbol, position, thousands, decimal, digits;
};

class RegionalMoneyTest : public ::testing::Test {
protected:
    ~RegionalMoneyTest() override { os::setRegionalIntlSettings(nullptr); }

    void build(const Settings& settings) {
        os::FixedIntlSettings source; // a fresh source: items not set fail
        const std::pair<CurrencyItem, const Item*> items[] = {
            {CurrencyItem::Symbol, &settings.symbol},
            {CurrencyItem::Position, &settings.position},
            {CurrencyItem::Thousands, &settings.thousands},
            {CurrencyItem::Decimal, &settings.decimal},
            {CurrencyItem::Digits, &settings.digits}};
        for (const auto& [which, item] : items)
            if (*item)
                source.set(os::intlKeyName(which), **item);
        os::setRegionalIntlSettings(&source);
        resetRegionalMoney();
        ReadRegionalSettings();
        BuildMoneyPictures();
        os::setRegionalIntlSettings(nullptr);
    }
};

struct Exact {
    Settings settings;
    std::string currencyText;
    std::uint8_t symbolFirst;
    std::string amount;
    std::string currency;
};

TEST_F(RegionalMoneyTest, UsualSettingsGiveTheirExactPictures) {
    const Exact cases[] = {
        {{"$", "0", ",", ".", "2"}, "$", 1, "@N-17.2", "@N~$~-17.2"},
        {{"kr", "2", ".", ",", "2"}, "kr ", 1, "@N-17.`2", "@N~kr ~-17.`2"},
        {{"Fr.", "3", " ", ",", "2"}, " Fr.", 0, "@N-17_`2", "@N-17_`2~ Fr.~"},
        {{"kr", "1", ".", ",", "2"}, "kr", 0, "@N-17.`2", "@N-17.`2~kr~"},
        {{"Y", "0", ",", ".", "0"}, "Y", 1, "@N-17", "@N~Y~-17"},
        {{"$", "0", ",", ".", "4"}, "$", 1, "@N-17.2", "@N~$~-17.2"},
        {{"$", "0", ",", ".", "3"}, "$", 1, "@N-17.3", "@N~$~-17.3"},
        {{"$", "0", ",", ".", "1"}, "$", 1, "@N-17.1", "@N~$~-17.1"},
        {{"Ft", "3", " ", ",", "2"}, " Ft", 0, "@N-17_`2", "@N-17_`2~ Ft~"},
        // A no-break space groups as "," does.
        {{"$", "0", "\xC2\xA0", ".", "2"}, "$", 1, "@N-17.2", "@N~$~-17.2"},
        // A five-character symbol has no room for the blank after it.
        {{"ABCDE", "2", ",", ".", "2"}, "ABCDE", 1, "@N-17.2", "@N~ABCDE~-17.2"},
        // ... and loses its last character to the blank before it.
        {{"ABCDE", "3", ",", ".", "2"}, " ABCD", 0, "@N-17.2", "@N-17.2~ ABCD~"},
        {{"ABCDEFG", "1", ",", ".", "2"}, "ABCDE", 0, "@N-17.2", "@N-17.2~ABCDE~"},
        // Position codes other than 0 to 3 change nothing.
        {{"$", "7", ",", ".", "2"}, "$", 0, "@N-17.2", "@N-17.2~$~"},
        // Multi-byte characters count as one; the picture keeps 17 positions for the eye.
        {{"\xE2\x82\xAC", "3", ".", ",", "2"},
         " \xE2\x82\xAC",
         0,
         "@N-17.`2",
         "@N-19.`2~ \xE2\x82\xAC~"},
        // Corrected: with no decimals, the grouping designator before a trailing symbol stays
        // a grouping designator.
        {{"kr", "1", ".", ",", "0"}, "kr", 0, "@N-17.", "@N-17.`~kr~"},
        {{"Ft", "3", " ", ",", "0"}, " Ft", 0, "@N-17_", "@N-17_`~ Ft~"},
        // Corrected: every item failing leaves the currency text out instead of an empty one.
        {{}, "", 0, "@N-17_", "@N-17_"},
        // Corrected: a blank decimal symbol shows as a blank, not as an implied point.
        {{"$", "0", ",", " ", "2"}, "$", 1, "@N-17_2", "@N~$~-17_2"},
        // Corrected: "," grouping next to a "," decimal symbol is written out.
        {{"$", "0", ",", ",", "2"}, "$", 1, "@N-17``2", "@N~$~-17``2"},
    };
    for (const Exact& c : cases) {
        build(c.settings);
        std::string name =
            c.settings.symbol.value_or("(none)") + " " + c.settings.position.value_or("-") + " [" +
            c.settings.thousands.value_or("-") + "] [" + c.settings.decimal.value_or("-") + "] " +
            c.settings.digits.value_or("-");
        EXPECT_EQ(c.currencyText, G_VALUTABETEGNELSE.text()) << name;
        EXPECT_EQ(c.symbolFirst, LocaleSymbolFirst) << name;
        EXPECT_EQ(c.amount, AmountPicture) << name;
        EXPECT_EQ(c.currency, CurrencyAmountPicture) << name;
    }
}

std::string trimmed(std::string_view text) {
    return std::string(base::trimBlanks(text));
}

// A rate is no money: its picture is the amount picture with at least two decimals, so that
// 2.5 % can be typed where the currency has no minor units.
TEST_F(RegionalMoneyTest, RatesKeepTwoDecimals) {
    const struct {
        Settings settings;
        std::string rate;
    } cases[] = {
        {{"Y", "0", ",", ".", "0"}, "@N-17.2"},
        {{"kr", "1", ".", ",", "0"}, "@N-17.`2"},
        {{"Ft", "3", " ", ",", "0"}, "@N-17_`2"},
        {{"$", "0", ",", ".", "1"}, "@N-17.2"},
        {{"$", "0", ",", ".", "2"}, "@N-17.2"},
        {{"$", "0", ",", ".", "3"}, "@N-17.3"},
        {{"$", "0", ",", ".", "4"}, "@N-17.2"},
        {{"$", "0", ",", ".", "-1"}, "@N-17.2"},
        {{}, "@N-17__2"},
    };
    for (const auto& c : cases) {
        build(c.settings);
        EXPECT_EQ(c.rate, RatePicture) << AmountPicture;
    }

    build({"Y", "0", ",", ".", "0"});
    auto reader = makePictureEntryReader();
    reader->setPicture(RatePicture);
    unsigned char rate[4] = {};
    UseVariable variable{VariableType::Decimal, rate, 4, 2};
    ASSERT_TRUE(reader->read("2.5", variable));
    pushDecimal(rate, 4, 2);
    EXPECT_EQ("2.50", trimmed(FORMAT(popWorkingDecimal(), RatePicture)));
}

TEST_F(RegionalMoneyTest, TheCurrencyLabelsShowTheSymbolPadded) {
    build({"kr", "2", ".", ",", "2"});
    UseVariable use = G_VALUTABETEGNELSE.use();
    ASSERT_EQ(VariableType::Text, use.type);
    EXPECT_EQ("kr   ", std::string(static_cast<const char*>(use.address), 5));
    EXPECT_EQ("kr   ",
              FORMAT(std::string_view(static_cast<const char*>(use.address), use.size), "s5"));
}

// What a user's symbol should look like in the amounts, as far as the pictures can show it.
char expectedDecimal(const Item& symbol) {
    const std::string s(base::trimTrailingBlanks(symbol.value_or("")));
    return s == "," ? ',' : s.empty() ? ' ' : '.';
}

char expectedGrouping(const Item& symbol, char decimal, int places) {
    const std::string s(base::trimTrailingBlanks(symbol.value_or("")));
    if (s == "." || s == ",")
        return s[0];
    if (s.empty())
        return ' ';
    // The picture's default grouping, which depends on a decimal designator it keeps.
    return decimal == ',' && places > 0 ? '.' : ',';
}

int expectedPlaces(const Item& digits) {
    int n = digits ? std::atoi(digits->c_str()) : 0;
    return n >= 0 && n <= 3 ? n : 2;
}

TEST_F(RegionalMoneyTest, EveryCombinationGivesValidPicturesThatUseTheUsersSymbols) {
    const std::vector<Item> symbols = {
        std::nullopt,   "",    "$", "kr",      "Fr.", "ABCDE",
        "\xE2\x82\xAC", "a~b", "~", "\xE2\x82" /* a cut UTF-8 sequence: two characters */};
    const std::vector<Item> positions = {std::nullopt, "0", "1", "2", "3", "9", "x"};
    const std::vector<Item> thousands = {std::nullopt, "", ".", ",", " ", "\xC2\xA0", "'"};
    const std::vector<Item> decimals = {std::nullopt, "", ".", ",", " ", "/"};
    const std::vector<Item> digitCounts = {std::nullopt, "0", "1", "2", "3", "4", "-1"};
    // 4,567.875 and 4567 in each shape: small enough for the narrowest picture's digits.
    const char* shown[] = {"4568", "4567.9", "4567.88", "4567.875"};

    int combinations = 0;
    for (const Item& symbol : symbols)
        for (const Item& position : positions)
            for (const Item& thousand : thousands)
                for (const Item& decimal : decimals)
                    for (const Item& digits : digitCounts) {
                        ++combinations;
                        build({symbol, position, thousand, decimal, digits});
                        std::string name = "symbol " + symbol.value_or("(none)") + ", position " +
                                           position.value_or("(none)") + ", grouping [" +
                                           thousand.value_or("(none)") + "], decimal [" +
                                           decimal.value_or("(none)") + "], digits " +
                                           digits.value_or("(none)") + ": " + AmountPicture +
                                           " / " + CurrencyAmountPicture;
                        SCOPED_TRACE(name);

                        char dec = expectedDecimal(decimal);
                        int places = expectedPlaces(digits);
                        char group = expectedGrouping(thousand, dec, places);
                        std::string digitsText =
                            std::string("4") + group + (places ? "567" : "568");
                        if (places > 0)
                            digitsText += dec + std::string(shown[places]).substr(5);

                        pushText("4567.875");
                        std::string amount = trimmed(FORMAT(popWorkingDecimal(), AmountPicture));
                        ASSERT_EQ(digitsText, amount);

                        std::string text;
                        for (char c : G_VALUTABETEGNELSE.text())
                            if (c != '~')
                                text += c;
                        std::string withCurrency = text.empty()        ? digitsText
                                                   : LocaleSymbolFirst ? text + digitsText
                                                                       : digitsText + text;
                        pushText("4567.875");
                        ASSERT_EQ(trimmed(withCurrency),
                                  trimmed(FORMAT(popWorkingDecimal(), CurrencyAmountPicture)));

                        // What an entry shows can be typed back, unless grouping and decimal
                        // symbols are the same character.
                        if (group != dec) {
                            auto reader = makePictureEntryReader();
                            reader->setPicture(AmountPicture);
                            unsigned char value[8] = {};
                            UseVariable variable{VariableType::Decimal, value, 8, 3};
                            ASSERT_TRUE(reader->read(amount, variable));
                            pushDecimal(value, 8, 3);
                            ASSERT_EQ(digitsText,
                                      trimmed(FORMAT(popWorkingDecimal(), AmountPicture)));
                        }
                    }
    EXPECT_EQ(10 * 7 * 7 * 6 * 7, combinations);
}

} // namespace
} // namespace tamberlo::app
