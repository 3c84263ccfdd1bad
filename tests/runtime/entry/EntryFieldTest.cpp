/*
 * Tests EntryField, which binds picture-formatted entry text to a program variable. display()
 * writes the variable's value through the picture. readOnFocusLoss() and update() parse the text,
 * store the value in the variable and show it again. Text that cannot be taken is refused with
 * reject code 4, leaving both the text and the variable as they were. DecimalEntry prepares a
 * DECIMAL variable through the decimal stack and reads it back as plain text. The tables cover
 * rounding and overflow, conversion into other variable types, the shown text of many pictures,
 * and a random round trip from shown text back to the same value.
 */
#include "runtime/entry/EntryField.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/entry/NumericEntryReader.h"
#include "tests/runtime/decimal/DecimalTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tamberlo {
namespace {

using test::hexOf;
using test::plain;

// A DECIMAL variable of the calculator window, bound to an entry with a picture.
struct DecimalEntry {
    // The field is bound to bytes.data(), so bytes must not be resized after construction.
    std::vector<std::uint8_t> bytes;
    EntryField field;

    // Stores the initial text into the bytes with the given places by a push and a store, then
    // sets the picture, binds and displays, so the field starts out showing the variable.
    DecimalEntry(const char* picture, int size, int places, const char* initial = "0")
        : bytes(static_cast<std::size_t>(size)) {
        pushText(initial);
        storeDecimal(bytes.data(), size, places);
        field.setPicture(picture);
        field.bind({VariableType::Decimal, bytes.data(), static_cast<std::uint16_t>(size),
                    static_cast<std::uint8_t>(places)});
        field.display();
    }

    // Reads the bytes back at the bound places through the stack, so 1234.50 held at two places
    // comes back as "1234.5".
    std::string variable() const {
        pushDecimal(bytes.data(), static_cast<int>(bytes.size()), field.variable().places);
        char text[80];
        popText(text, sizeof text);
        return text;
    }
};

TEST(EntryField, ReadingOnFocusLoss) {
    // This picture groups with a period and marks decimals with a comma, so 1000 is shown as
    // "1.000,00".
    DecimalEntry sales("@N-17.`2", 6, 2, "1000");
    EXPECT_EQ(sales.field.text(), "1.000,00");
    EXPECT_TRUE(sales.field.readFlag());
    // Left untouched: nothing is read and nothing is accepted.
    EXPECT_FALSE(sales.field.readOnFocusLoss());

    // setText marks the field modified. A successful reading stores 1234.5, shows it through the
    // picture and clears the modified mark.
    sales.field.setText("1234,5");
    EXPECT_TRUE(sales.field.modified());
    EXPECT_TRUE(sales.field.readOnFocusLoss());
    EXPECT_EQ(sales.variable(), "1234.5");
    EXPECT_EQ(sales.field.text(), "1.234,50");
    EXPECT_EQ(sales.field.rejectCode(), 0);
    EXPECT_FALSE(sales.field.modified());
    EXPECT_EQ(decimalStackDepth(), 0);
}

TEST(EntryField, RefusedTextStaysAndIsReadAgain) {
    DecimalEntry sales("@N-17.`2", 6, 2, "75");
    // "12kr" does not fit the picture: code 4, the read flag is cleared, and the typed text, the
    // variable and the field's value all stay as they were.
    sales.field.setText("12kr");
    EXPECT_FALSE(sales.field.readOnFocusLoss());
    EXPECT_EQ(sales.field.rejectCode(), 4);
    EXPECT_FALSE(sales.field.readFlag());
    EXPECT_EQ(sales.field.text(), "12kr");
    EXPECT_EQ(sales.variable(), "75");
    EXPECT_EQ(plain(sales.field.value()), "75");

    // Unread text is read at the next occasion even though it was not touched.
    EXPECT_FALSE(sales.field.update());
    EXPECT_EQ(sales.field.rejectCode(), 4);

    // Displaying the window puts the variable's value back.
    sales.field.display();
    EXPECT_EQ(sales.field.text(), "75,00");
    EXPECT_TRUE(sales.field.readFlag());
    EXPECT_TRUE(sales.field.update());
    EXPECT_EQ(sales.field.rejectCode(), 4) << "nothing was read since the refusal";

    sales.field.setText("-5");
    EXPECT_TRUE(sales.field.update());
    EXPECT_EQ(sales.field.rejectCode(), 0);
    EXPECT_EQ(sales.variable(), "-5");
    EXPECT_EQ(decimalStackDepth(), 0);
}

// The variable takes the value rounded half away from zero to its places; a value whose integer
// part it cannot hold is refused like text that does not fit the picture.
TEST(EntryField, AssignmentIntoTheCalculatorsVariables) {
    struct Case {
        const char* picture;
        int size, places;
        const char* typed;
        const char* stored; // nullptr: refused, the variable keeps 7
        const char* shown;  // what the field shows after a successful reading
    } cases[] = {
        // The rate: DECIMAL(7,2) under the regional picture's ten integer slots.
        {"@N-17.`2", 4, 2, "123456,78", nullptr, nullptr},
        {"@N-17.`2", 4, 2, "99999,99", "99999.99", "99.999,99"},
        {"@N-17.`2", 4, 2, "-99999,99", "-99999.99", "-99.999,99"},
        // Three places into two: rounded, unless the rounding needs a sixth integer digit.
        {"@N-17.`3", 6, 2, "1,235", "1.24", "1,235"},
        {"@N-17.`3", 6, 2, "-1,235", "-1.24", "-1,235"},
        {"@N-17.`3", 6, 2, "0,004", "0", "0,004"},
        {"@N-17.`3", 4, 2, "99999,995", nullptr, nullptr},
        {"@N-17.`3", 4, 2, "99999,994", "99999.99", "99.999,994"},
        // Amounts: DECIMAL(11,2).
        {"@N-17.`2", 6, 2, "999.999.999,99", "999999999.99", "999.999.999,99"},
        {"@N-17.`2", 6, 2, "1.000.000.000", nullptr, nullptr},
    };
    // Every case starts from a fresh variable holding 7. A picture with three places feeds a
    // variable with two, so 1,235 is stored as 1.24 and 0,004 as 0. 99999,995 would round to
    // 100000.00, which needs six integer digits that a 4-byte variable with two places does not
    // hold, so it is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DecimalEntry entry(c.picture, c.size, c.places, "7");
        entry.field.setText(c.typed);
        const bool read = entry.field.readOnFocusLoss();
        // Branch on what the case expects, never on what happened: a wrong reading fails the
        // case and the table goes on.
        if (c.stored) {
            EXPECT_TRUE(read) << "refused";
            EXPECT_EQ(entry.variable(), c.stored);
            // The field keeps showing its own reading at the picture's places, e.g. 1,235, even
            // though the variable holds 1.24.
            EXPECT_EQ(entry.field.text(), c.shown);
        } else {
            EXPECT_FALSE(read) << "taken, where the variable cannot hold it";
            EXPECT_EQ(entry.variable(), "7");
            EXPECT_EQ(entry.field.text(), c.typed);
            EXPECT_EQ(entry.field.rejectCode(), 4);
        }
    }
    EXPECT_EQ(decimalStackDepth(), 0);
}

TEST(EntryField, OtherVariableTypesTakeTheValueAsConverted) {
    std::uint8_t byte = 9;
    std::int32_t longValue = 9;
    double real = 9;
    char text[5] = {'9', ' ', ' ', ' ', ' '};
    std::vector<std::uint8_t> packed(4);
    struct Case {
        UseVariable variable;
        const char* typed;
        bool read;
    } cases[] = {
        {{VariableType::Byte, &byte, 1, 0}, "255,9", true},
        {{VariableType::Byte, &byte, 1, 0}, "256", false},
        {{VariableType::Byte, &byte, 1, 0}, "-1", false},
        {{VariableType::Long, &longValue, 4, 0}, "-2.147.483.648,5", true},
        {{VariableType::Long, &longValue, 4, 0}, "2.147.483.648", false},
        {{VariableType::Real, &real, 8, 0}, "1234,5", true},
        {{VariableType::Text, text, 5, 0}, "-12,5", true},
        {{VariableType::Text, text, 5, 0}, "-12,25", false},
        {{VariableType::PackedDecimal, packed.data(), 4, 2}, "-1234,5", true},
        {{VariableType::PackedDecimal, packed.data(), 4, 2}, "123456", false},
    };
    for (const auto& c : cases) {
        EntryField field;
        field.setPicture("@N-17.`2");
        field.bind(c.variable);
        field.setText(c.typed);
        EXPECT_EQ(field.readOnFocusLoss(), c.read) << c.typed;
    }
    // The last successful reading of each.
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(longValue, -2147483647 - 1);
    EXPECT_EQ(real, 1234.5);
    EXPECT_EQ(std::string(text, 5), "-12.5");
    // The packed digits 0123450 are followed by the sign nibble D for a negative value.
    EXPECT_EQ(hexOf(packed), "0123450D");
    EXPECT_EQ(decimalStackDepth(), 0);
}

TEST(EntryField, VariableHoldingTheSameValueIsLeftAlone) {
    // A negative zero reads as zero: typing zero changes nothing, so its bytes stay.
    std::vector<std::uint8_t> bytes = {0x80, 0x00, 0x00, 0x00};
    EntryField field;
    field.setPicture("n-10.2");
    field.bind({VariableType::Decimal, bytes.data(), 4, 2});
    field.setText("0");
    EXPECT_TRUE(field.readOnFocusLoss());
    EXPECT_EQ(hexOf(bytes), "80000000");
    // 1 at two places is held as 100, giving the bytes 00 00 01 00.
    field.setText("1");
    EXPECT_TRUE(field.readOnFocusLoss());
    EXPECT_EQ(hexOf(bytes), "00000100");
}

TEST(EntryField, ShownText) {
    struct Case {
        const char* picture;
        const char* value;
        const char* shown;
    } cases[] = {
        {"n-15.2", "1234567.89", "1,234,567.89"},
        {"n-15.2", "-5", "-5.00"},
        {"n-15.2", "0", "0.00"},
        {"n-10.2", "123456789", "######.##"},
        {"@N~kr ~-17.`2", "-1234.5", "kr -1.234,50"},
        {"@N~kr ~-17.`2", "0.5", "kr 0,50"},
        {"@N-17_`2~ Fr.~", "1234.5", "1 234,50 Fr."},
        {"@N-17_`2~ Fr.~", "-1234.5", "-1 234,50 Fr."},
        {"@N-17", "-1234567.891", "-1,234,568"},
        {"N(9.2)", "-5", "(5.00)"},
        {"N(9.2)", "5", "5.00"},
        {"N9.2-", "-5", "5.00-"},
        {"N$-9.2", "-45.75", "$-45.75"},
        {"N-$9.2", "5", ""}, // invalid
        {"N*9.2", "45.75", "45.75"},
        {"N*12`2", "1234567.5", "1234567,50"},
        {"N*9_.2", "1234.5", "1 234.50"},
        {"N-09.2", "-45.75", "-00045.75"},
        {"N012_.2", "45.75", "0 000 045.75"},
        {"N9.2B", "0", ""},
        {"N3.2", "0.5", ".50"},
        {"N-1", "-5", "-"},
        // The same grouping and decimal character: no grouping, so it reads back.
        {"@N-17..2", "1234.56", "1234.56"},
        {"s5", "-12.5", "-12.5"},
    };
    // Each value is stored at 16 bytes with 8 places. "######.##" marks a value too wide for the
    // picture, and an empty text marks an invalid picture or, for N9.2B, a zero value.
    for (const auto& c : cases) {
        EntryField field;
        field.setPicture(c.picture);
        std::vector<std::uint8_t> bytes(16);
        pushText(c.value);
        storeDecimal(bytes.data(), 16, 8);
        field.bind({VariableType::Decimal, bytes.data(), 16, 8});
        field.display();
        EXPECT_EQ(field.text(), c.shown) << c.picture << " " << c.value;
    }
}

// Whatever a field shows after reading reads back as the same value, over many values.
TEST(EntryField, ShownTextReadsBackAsTheSameValue) {
    const char* pictures[] = {
        "n-15.2",        "n-10.2",        "@N-17.`2", "@N~kr ~-17.`2", "@N-17_`2~ Fr.~",
        "@N-17.`2~kr~",  "@N~$~-17.2",    "@N-17",    "@N~Y~-17",      "@N-17_",
        "@N-17..2",      "N(12.3)",       "N9.2-",    "N*12_.2",       "N012.2",
        "N~kr. ~-17.`2", "N-17.`3~ kr.~", "n15.2",    "N3.2",          "N9`2",
    };
    std::mt19937 random(20240611);
    for (const char* picture : pictures) {
        // The reading template gives the integer and fraction digit counts and the decimal
        // character, so the typed text always fits. A minus is added only when the template has a
        // sign element.
        const auto entry = compileEntryTemplate(picture);
        ASSERT_TRUE(entry.readable) << picture;
        const bool signed_ =
            std::any_of(entry.elements.begin(), entry.elements.end(), [](const EntryElement& e) {
                return e.kind == EntryElementKind::HiddenSign || e.kind == EntryElementKind::Sign;
            });
        for (int n = 0; n < 300; ++n) {
            std::string typed = signed_ && random() % 2 ? "-" : "";
            const int integers = static_cast<int>(random() % (entry.integers + 1));
            for (int i = 0; i < integers; ++i)
                typed += static_cast<char>('0' + random() % 10);
            if (entry.fractions > 0) {
                typed += entry.decimal;
                const int fractions = static_cast<int>(random() % (entry.fractions + 1));
                for (int i = 0; i < fractions; ++i)
                    typed += static_cast<char>('0' + random() % 10);
            }
            // Neither field is bound to a variable. The first reads the typed text and reformats
            // it, the second reads that shown text, and plain() compares their values.
            EntryField field;
            field.setPicture(picture);
            field.setText(typed);
            ASSERT_TRUE(field.update()) << picture << " [" << typed << "]";
            const std::string shown(field.text());

            EntryField again;
            again.setPicture(picture);
            again.setText(shown);
            ASSERT_TRUE(again.update()) << picture << " [" << shown << "]";
            EXPECT_EQ(plain(again.value()), plain(field.value()))
                << picture << " [" << typed << "] shown [" << shown << "]";
        }
    }
    EXPECT_EQ(decimalStackDepth(), 0);
}

TEST(EntryField, TextIsCutToWhatAnEntryHolds) {
    EntryField field;
    field.setPicture("n-15.2");
    // The text is cut to maxEntryTextLength characters, which drops the trailing 5, so the field
    // reads as zero and shows 0.00.
    field.setText(std::string(maxEntryTextLength, ' ') + "5");
    EXPECT_EQ(field.text().size(), maxEntryTextLength);
    EXPECT_TRUE(field.update());
    EXPECT_EQ(field.text(), "0.00");
}

TEST(EntryField, ReplacingThePictureKeepsTheValue) {
    DecimalEntry rate("n-10.2", 4, 2, "7.5");
    // The new picture keeps the field's value, 7.5. Its three places then let 7,125 round to 7.13
    // in the two-place variable while the field shows what was typed.
    rate.field.setPicture("@N~kr~-17.`3");
    EXPECT_EQ(plain(rate.field.value()), "7.5");
    rate.field.setText("kr7,125");
    EXPECT_TRUE(rate.field.readOnFocusLoss());
    EXPECT_EQ(rate.variable(), "7.13");
    EXPECT_EQ(rate.field.text(), "kr7,125");
}

} // namespace
} // namespace tamberlo
