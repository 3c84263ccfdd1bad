#include "runtime/picture/Format.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/decimal/DigitString.h"
#include "runtime/picture/CompilePicture.h"
#include "runtime/picture/PlainNumericFill.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tamberlo {
namespace {

WorkingDecimal decimal(const char* text) {
    pushText(text);
    return popWorkingDecimal();
}

TEST(Format, EntryFormsAgreeOnTheSameValue) {
    // An integer, a decimal value, a real and a text of the same amount look alike.
    EXPECT_EQ(FORMAT(-123, "n-10.2"), "   -123.00");
    EXPECT_EQ(FORMAT(decimal("-123"), "n-10.2"), "   -123.00");
    EXPECT_EQ(FORMAT(-123.0, "n-10.2"), "   -123.00");
    EXPECT_EQ(FORMAT(std::string_view("-123"), "n-10.2"), "   -123.00");
    EXPECT_EQ(FORMAT(0, "N9.2B"), "         ");
    EXPECT_EQ(FORMAT(std::numeric_limits<std::int32_t>::min(), "N-14"), "-2,147,483,648");
}

// FORMAT fills the usual amount pictures straight from their layout; whatever the picture and
// the value, it must show what the general fill shows for the value's digit string.
TEST(Format, AmountPicturesShowWhatTheGeneralFillShows) {
    std::mt19937 random(20261211);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::vector<std::string> currencies = {"", "$", "~kr~", "~kr ~", "~ EUR~", "~1~", "~*~"};
    const std::string designators = ".`_vV";
    int plain = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string picture = pick(0, 1) ? "@N" : "n";
        const std::string& currency = currencies[static_cast<std::size_t>(pick(0, 6))];
        const bool leadingCurrency = pick(0, 1);
        if (leadingCurrency)
            picture += currency;
        const int sign = pick(0, 3); // none, "-" before, "-" after, "(...)"
        picture += sign == 1 ? "-" : sign == 3 ? "(" : "";
        if (pick(0, 4) == 0)
            picture += "0_*"[pick(0, 2)];
        picture += std::to_string(pick(1, 30));
        if (pick(0, 2) == 0)
            picture += designators[static_cast<std::size_t>(pick(0, 4))];
        if (pick(0, 2) != 0) {
            picture += designators[static_cast<std::size_t>(pick(0, 4))];
            picture += std::to_string(pick(0, 4));
        }
        picture += sign == 2 ? "-" : sign == 3 ? ")" : "";
        if (!leadingCurrency)
            picture += currency;
        if (pick(0, 9) == 0)
            picture += "B";

        std::string text = pick(0, 1) ? "-" : "";
        const int integerDigits = pick(0, pick(0, 3) == 0 ? 32 : 10);
        for (int d = 0; d < integerDigits; ++d)
            text += static_cast<char>('0' + (pick(0, 4) == 0 ? 9 : pick(0, 9)));
        text += ".";
        for (int d = pick(0, pick(0, 3) == 0 ? 32 : 4); d > 0; --d)
            text += static_cast<char>('0' + (pick(0, 4) == 0 ? 9 : pick(0, 9)));
        const WorkingDecimal value = decimal(text.c_str());

        const CompiledPicture compiled = compilePicture(picture);
        plain += plainNumericLayout(compiled, shapeOf(compiled, compiled.length)).plain;
        const DigitString number = toDigitString(value);
        char out[maxPictureLength];
        const std::size_t length =
            formatDigits(compiled, number.view(), number.pointPosition, number.negative, out);
        ASSERT_EQ(FORMAT(value, picture), std::string(out, length)) << picture << " " << text;
    }
    EXPECT_GT(plain, 5000);
}

TEST(Format, RealsKeepFifteenSignificantDigits) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double; fifteen digits make it 0.3.
    EXPECT_EQ(FORMAT(0.1 + 0.2, "E22.1"), " 3.00000000000000E-001");
    EXPECT_EQ(FORMAT(0.00123, "E12.1"), " 1.2300E-003");
    EXPECT_EQ(FORMAT(-1e300, "E12.1"), "-1.0000E+300");
    EXPECT_EQ(FORMAT(0.0, "E12.1"), " 0.0000E+000");
    EXPECT_EQ(FORMAT(123456789012345678.0, "E22.1"), " 1.23456789012346E+017");
    // A number that is no number shows as zero; an infinite one overflows.
    EXPECT_EQ(FORMAT(std::numeric_limits<double>::quiet_NaN(), "E12.1"), " 0.0000E+000");
    EXPECT_EQ(FORMAT(std::numeric_limits<double>::infinity(), "E12.1"), " 1.0000E+###");
}

TEST(Format, TextPicturesShowTheValueAsText) {
    EXPECT_EQ(FORMAT(std::string_view("kr"), "s5"), "kr   ");
    EXPECT_EQ(FORMAT(std::string_view("EUR123"), "s5"), "EUR12");
    EXPECT_EQ(FORMAT(-42, "s5"), "-42  ");
    EXPECT_EQ(FORMAT(decimal("-0.05"), "S6"), "-0.05 ");
    EXPECT_EQ(FORMAT(2.5, "K###K"), "2.5");
    // The width counts characters: a UTF-8 sequence is one, shown whole or not at all.
    EXPECT_EQ(FORMAT(std::string_view(" \u0433\u0440\u043D."), "s5"), " \u0433\u0440\u043D.");
    EXPECT_EQ(FORMAT(std::string_view("\u20AC"), "s5"), "\u20AC    ");
    EXPECT_EQ(FORMAT(std::string_view("\u0631.\u0633 \u0631\u064A\u0627\u0644"), "s5"),
              "\u0631.\u0633 \u0631");
    const std::string wide(300, 'x');
    EXPECT_EQ(FORMAT(std::string_view(wide), "s255"), wide.substr(0, 255));
    std::string widest;
    for (int i = 0; i < 255; ++i)
        widest += "\U0001F4B0";
    EXPECT_EQ(FORMAT(std::string_view(widest + "x"), "s255"), widest);
    // Bytes that are no UTF-8 count one each, as before.
    EXPECT_EQ(FORMAT(std::string_view("\xE2\x82kr"), "s3"), "\xE2\x82k");
}

TEST(Format, InvalidPictureGivesTheEmptyText) {
    EXPECT_EQ(FORMAT(5, "N 9.2"), "");
    EXPECT_EQ(FORMAT(decimal("5"), "N9.2x"), "");
    EXPECT_EQ(FORMAT(5.0, "S0"), "");
    EXPECT_EQ(FORMAT(std::string_view("5"), ""), "");
}

TEST(Format, FormattingLeavesTheDecimalStackAsItWas) {
    pushLong(7);
    FORMAT(1.5, "n-10.2");
    FORMAT(std::string_view("1.5"), "E12.1");
    FORMAT(std::string_view("1.5"), "s5");
    EXPECT_EQ(decimalStackDepth(), 1);
    EXPECT_EQ(popLong(), 7);
}

TEST(Format, ThreadsFormatAtTheSameTime) {
    // Each thread compiles into a picture of its own: different pictures must not mix.
    const char* pictures[] = {"n-15.2", "@N~kr ~-17.`2", "E12.3", "s5"};
    const std::string expected[] = {"  -1,234,567.89", " kr -1.234.567,89", "-123.46E+004",
                                    "-1234"};
    auto value = decimal("-1234567.891");
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                int p = (t + i) % 4;
                if (FORMAT(value, pictures[p]) != expected[p])
                    ++wrong;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(PopFormatted, FillsTheBufferOrLeavesItEmpty) {
    char buffer[32];
    pushText("-1234.5");
    popFormatted(buffer, sizeof buffer, "n-10.2");
    EXPECT_STREQ(buffer, " -1,234.50");

    // Ten characters and the terminator need eleven bytes: with ten the text is not cut.
    pushText("-1234.5");
    popFormatted(buffer, 10, "n-10.2");
    EXPECT_STREQ(buffer, "");
    pushText("-1234.5");
    popFormatted(buffer, 11, "n-10.2");
    EXPECT_STREQ(buffer, " -1,234.50");

    std::strcpy(buffer, "kept");
    pushText("1");
    popFormatted(buffer, 0, "n-10.2");
    EXPECT_STREQ(buffer, "kept");

    pushText("1");
    popFormatted(buffer, sizeof buffer, "N 9");
    EXPECT_STREQ(buffer, "");

    // No picture: the plain text, as popText gives it.
    pushText("-1234.50");
    popFormatted(buffer, sizeof buffer, "");
    EXPECT_STREQ(buffer, "-1234.5");
    EXPECT_EQ(decimalStackDepth(), 0);
}

} // namespace
} // namespace tamberlo
