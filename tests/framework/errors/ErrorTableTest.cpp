/*
 * Tests the error table of ErrorReporter: loading a packed table, looking up and hiding
 * definitions by id, and the fallback of categories. The helpers build the packed form the tests
 * feed in: a two-byte little-endian count, then per entry a two-byte little-endian id, a severity
 * byte, and a title and a message each led by one length byte. ids() lists the loaded ids in table
 * order from TableSnapshot.
 */
#include "framework/errors/ErrorTable.h"
#include "framework/errors/ErrorReporter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tamberlo::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putText(Bytes& bytes, std::string_view text) {
    // One length byte, so a text here is limited to 255 bytes.
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A packed table of `count` declared entries with the given (id, title, message) rows.
Bytes packed(std::uint16_t count,
             std::initializer_list<std::tuple<std::uint16_t, std::string, std::string>> rows) {
    // Count first, low byte then high: a count of 9 gives {9, 0}. The count is written as given,
    // so tests can declare more or fewer entries than the rows supply.
    Bytes bytes{static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)};
    for (const auto& [id, title, message] : rows) {
        bytes.push_back(static_cast<std::uint8_t>(id & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(id >> 8));
        // Every row gets SeverityNotice.
        bytes.push_back(SeverityNotice);
        putText(bytes, title);
        putText(bytes, message);
    }
    return bytes;
}

std::vector<std::int32_t> ids(ErrorReporter& errors) {
    std::vector<std::int32_t> result;
    for (const ErrorTableEntry& entry : errors.TableSnapshot())
        result.push_back(entry.ID);
    return result;
}

TEST(ErrorTable, BuiltInTableLoadsInStoredOrderWithItsExactTexts) {
    ErrorReporter errors;
    // LoadErrorTable returns how many entries it loaded.
    EXPECT_EQ(errors.LoadErrorTable(builtInErrorTable()), builtInErrorCount());
    std::vector<ErrorTableEntry> table = errors.TableSnapshot();
    ASSERT_EQ(table.size(), builtInErrorCount());
    // The stored order, not sorted by id; the index checks below rely on it.
    const std::vector<std::int32_t> order = {30, 29, 12, 27, 19, 20, 18, 16, 34, 33, 4,  7,  8,
                                             37, 36, 23, 41, 14, 10, 15, 35, 21, 39, 40, 6,  26,
                                             28, 13, 11, 38, 24, 1,  43, 3,  31, 5,  17, 25, 2,
                                             42, 44, 45, 46, 47, 49, 22, 51, 50, 48, 52, 53, 9};
    EXPECT_EQ(ids(errors), order);
    // The names stand for the ids they name.
    EXPECT_EQ(table[0].ID, errorId::invalidKey);
    EXPECT_EQ(table[25].ID, errorId::fileOpenFailed);
    EXPECT_EQ(table.back().ID, errorId::changedOrDeletedByAnotherStation);
    // The texts whose spaces and quotes are easy to lose.
    EXPECT_EQ(table[21].MESSAGE, "%File File Load Error.  Error: %ErrorText.");
    EXPECT_EQ(table[25].TITLE, "File Access Error");
    EXPECT_EQ(table[25].FATALITY, SeverityStop);
    EXPECT_EQ(table[31].MESSAGE, "Error: (%ErrorText) attempting to access a record from the "
                                 "%File file.  Returning to previous window.");
    EXPECT_EQ(table[41].MESSAGE, "The following SMTP Error occurred: %Message ");
    EXPECT_EQ(table[42].MESSAGE, "%Message ");
    EXPECT_EQ(table[39].FATALITY, SeverityInternal);
    EXPECT_EQ(table[49].MESSAGE, "Poorly Formed Comment String \"%Message\" at Position %Field.");
    EXPECT_EQ(table[51].MESSAGE, "This record was changed or deleted by another station.|Error: "
                                 "(%ErrorText) attempting to access a record from the %File file.");
    // No built-in entry has a category.
    for (const ErrorTableEntry& entry : table)
        EXPECT_TRUE(entry.CATEGORY.empty());
}

TEST(ErrorTable, DamagedTablesLoadTheWholeEntriesAndNothingElse) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::int32_t> loaded;
    };
    Bytes two = packed(2, {{7, "T1", "M1"}, {8, "T2", "M2"}});
    Bytes cutInTitle(two.begin(), two.end() - 4); // the second message's length byte is gone
    Bytes lengthPastEnd = packed(1, {{7, "T1", "M1"}});
    lengthPastEnd.back() = 'x';
    // packed gives 11 bytes here; index 8, three from the end, is the message's length byte, and
    // the message's last byte becomes x, so only two of the claimed 200 bytes are there and the
    // sole entry is dropped.
    lengthPastEnd[lengthPastEnd.size() - 3] = 200; // the message claims 200 bytes
    // Expected ids per case: a partial entry at the end is dropped, and with "id cut" a count of 1
    // is followed by only one byte of id.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one byte", {1}, {}},
        {"count only", {5, 0}, {}},
        {"whole", two, {7, 8}},
        {"count larger than entries", packed(9, {{7, "T1", "M1"}}), {7}},
        {"count smaller than entries", packed(1, {{7, "T1", "M1"}, {8, "T2", "M2"}}), {7}},
        {"cut inside the second entry", cutInTitle, {7}},
        {"length past the end", lengthPastEnd, {}},
        {"id cut", Bytes{1, 0, 7}, {}},
    };
    for (const Case& c : cases) {
        // A fresh reporter per case, so each case expects only its own bytes.
        ErrorReporter errors;
        errors.LoadErrorTable(c.bytes);
        EXPECT_EQ(ids(errors), c.loaded) << c.name;
        for (const ErrorTableEntry& entry : errors.TableSnapshot()) {
            auto inside = [&](std::string_view text) {
                auto* begin = reinterpret_cast<const char*>(c.bytes.data());
                // Checks that every loaded text points into the given bytes, so no entry's title
                // or message reaches past the buffer.
                return text.data() >= begin && text.data() + text.size() <= begin + c.bytes.size();
            };
            EXPECT_TRUE(inside(entry.TITLE) && inside(entry.MESSAGE)) << c.name;
        }
    }
}

TEST(ErrorTable, NewestDefinitionHidesOlderUntilForgotten) {
    ErrorReporter errors;
    errors.LoadErrorTable(builtInErrorTable());
    ErrorTableEntry found;
    // The newest definition of 30 hides the built-in one; ForgetError takes away one definition at
    // a time, newest first.
    errors.DefineError(30, "mine", "My title", SeverityNone, "Mine");
    ASSERT_EQ(errors.FindError(30, found), SeverityNone);
    EXPECT_EQ(found.MESSAGE, "mine");
    EXPECT_EQ(errors.CategoryOf(30), "Mine");
    errors.ForgetError(30);
    ASSERT_EQ(errors.FindError(30, found), SeverityNone);
    EXPECT_EQ(found.TITLE, "Invalid Key");
    errors.ForgetError(30);
    // With both gone, the lookup answers SeverityNotice.
    EXPECT_EQ(errors.FindError(30, found), SeverityNotice);
    // Ids are 16-bit: -1 and 65535 name the same entry.
    errors.DefineError(65535, "wide", "W", SeverityNone);
    ASSERT_EQ(errors.FindError(-1, found), SeverityNone);
    EXPECT_EQ(found.MESSAGE, "wide");
}

TEST(ErrorTable, FindErrorLooksBackFromItsStartPosition) {
    ErrorReporter errors;
    errors.DefineError(5, "first", "", SeverityNone);
    errors.DefineError(6, "other", "", SeverityNone);
    errors.DefineError(5, "second", "", SeverityNone);
    ErrorTableEntry found;
    // The definitions of 5 were made first and third; 0 and a start past the end (99) both find
    // the newest, start 2 skips it and reaches the first, and start 1 does not reach the
    // definition of 6, which was made second.
    ASSERT_EQ(errors.FindError(5, found, 0), SeverityNone);
    EXPECT_EQ(found.MESSAGE, "second");
    ASSERT_EQ(errors.FindError(5, found, 2), SeverityNone);
    EXPECT_EQ(found.MESSAGE, "first");
    ASSERT_EQ(errors.FindError(5, found, 99), SeverityNone);
    EXPECT_EQ(found.MESSAGE, "second");
    EXPECT_EQ(errors.FindError(6, found, 1), SeverityNotice);
}

TEST(ErrorTable, CategoriesFallBackToTheDefault) {
    ErrorReporter errors;
    // Assigning to 65535 sets the default category, the one DefaultCategory reports; -1 is the
    // same id.
    errors.AssignCategory(65535, "Qda");
    errors.DefineError(70, "m", "t", SeverityNone);
    errors.DefineError(71, "m", "t", SeverityNone, "   ");
    EXPECT_EQ(errors.CategoryOf(70), "Qda");
    EXPECT_EQ(errors.CategoryOf(71), "Qda"); // blanks count as empty
    EXPECT_EQ(errors.CategoryOf(72), "Qda");
    // An assigned category wins over the default.
    errors.AssignCategory(70, "Files");
    EXPECT_EQ(errors.CategoryOf(70), "Files");
    EXPECT_EQ(errors.CategoryOf(-1), "Qda");
    errors.AssignCategory(-1, "Other");
    EXPECT_EQ(errors.DefaultCategory(), "Other");
}

} // namespace
} // namespace tamberlo::testing
