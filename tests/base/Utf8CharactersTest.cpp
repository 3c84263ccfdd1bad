// Where characters of UTF-8 text begin and end: a well-formed sequence is one character, every
// byte of anything else is one of its own, so that a cut between characters never splits a
// sequence and counting never stalls.

#include "base/Utf8Characters.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace tamberlo::base;
using namespace std::string_view_literals;

TEST(Utf8Characters, SequencesAndStrayBytes) {
    struct Row {
        std::string_view text;
        std::size_t firstLength; // of the character at 0
        std::size_t count;
        bool valid;
    };
    for (const auto& row : {
             Row{"", 0, 0, true},
             Row{"a", 1, 1, true},
             Row{"\u00E4x", 2, 2, true},
             Row{"\u20AC", 3, 1, true},
             Row{"\U0001F4B0", 4, 1, true},
             Row{"\U0010FFFF", 4, 1, true},
             Row{"\x80"sv, 1, 1, false},             // a continuation byte alone
             Row{"\xE2\x82"sv, 1, 2, false},         // a sequence cut short
             Row{"\xE2\x82k"sv, 1, 3, false},        // ... and followed by text
             Row{"\xC0\xAF"sv, 1, 2, false},         // an overlong "/"
             Row{"\xE0\x80\xAF"sv, 1, 3, false},     // overlong in three bytes
             Row{"\xED\xA0\x80"sv, 1, 3, false},     // a surrogate
             Row{"\xF4\x90\x80\x80"sv, 1, 4, false}, // beyond U+10FFFF
             Row{"\xFF\xE4"sv, 1, 2, false},         // Latin-1 bytes
             Row{"a\0b"sv, 1, 3, true},
         }) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        EXPECT_EQ(utf8CharacterLength(row.text, 0), row.firstLength);
        EXPECT_EQ(utf8CharacterCount(row.text), row.count);
        EXPECT_EQ(isValidUtf8(row.text), row.valid);
    }
    EXPECT_EQ(utf8CharacterLength("ab", 2), 0u);
}

TEST(Utf8Characters, FirstCharactersNeverEndInsideOne) {
    EXPECT_EQ(firstUtf8Characters(" \u0433\u0440\u043D.", 3), " \u0433\u0440");
    EXPECT_EQ(firstUtf8Characters("\u20AC", 1), "\u20AC");
    EXPECT_EQ(firstUtf8Characters("\u20AC", 0), "");
    EXPECT_EQ(firstUtf8Characters("kr", 5), "kr");
    EXPECT_EQ(firstUtf8Characters("\xE2\x82kr"sv, 2), "\xE2\x82"sv);
    static_assert(firstUtf8Characters("\u00E4\u00F6\u00FC", 2) == "\u00E4\u00F6");
}
