/*
 * Checks how ErrorReporter fills an error message's placeholders from the runtime error source,
 * the current thread's ErrorStatus and the procedure-name stack, and how ReplaceAll puts values
 * into a bounded buffer. Each expansion defines a throwaway entry 900, raises it at SeverityNone
 * so nothing is shown, expands it and forgets it again. The fixture resets the thread's status
 * before and after each test, so fields set in one test never reach the next.
 */
#include "framework/errors/ErrorReporter.h"
#include "framework/errors/RuntimeErrorSource.h"
#include "tests/framework/errors/ErrorsTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace tamberlo::testing {
namespace {

// Raises of severity 0 show nothing, so these run on the test's own thread without a screen.
class ExpandMessage : public ::testing::Test {
protected:
    void SetUp() override {
        errors.Start(threadErrorStatuses());
        // The source must be set before any Raise, because Raise copies its codes and texts into
        // the status.
        errors.SetRuntimeErrorSource(&runtime);
        status() = ErrorStatus{};
    }
    void TearDown() override {
        errors.Shutdown();
        status() = ErrorStatus{};
    }

    static ErrorStatus& status() { return threadErrorStatuses().Current(); }

    // The message `message` of a fresh entry, raised and expanded.
    std::string expand(const std::string& message) {
        // A deque never moves its elements on push_back, so the texts given to earlier DefineError
        // calls stay at their addresses.
        m_messages.push_back(message);
        errors.DefineError(900, m_messages.back(), "Title", SeverityNone, "Cat");
        // Raise returns the entry's severity.
        EXPECT_EQ(errors.Raise(900), SeverityNone);
        std::string text = errors.ExpandMessage();
        // Forgetting 900 lets the next call define it again with another message.
        errors.ForgetError(900);
        return text;
    }

    ErrorReporter errors;
    FixedRuntimeError runtime;

private:
    std::deque<std::string> m_messages; // the table refers to its texts
};

TEST_F(ExpandMessage, EachPlaceholderAndTheOrderThatLetsLongerOnesWin) {
    runtime.code = 7;
    runtime.text = "Bad thing   ";
    runtime.fileCode = "F42";
    runtime.fileText = "Disk gone";
    status().FILENAME = "ledger.dat";
    status().KEYNAME = "KEY1";
    status().MESSAGETEXT = "note";
    status().FIELDNAME = "AMOUNT";
    // The name on top of this stack is what %Procedure gives; it is popped at the end so the stack
    // is left as found.
    errors.PushProcedureName("Calc");
    struct Case {
        const char* message;
        const char* expected;
    };
    // The expected values show that matching ignores case and that a longer placeholder sharing a
    // prefix with a shorter one is replaced whole: "%FileErrorCode" gives "F42", not the %File
    // value followed by "ErrorCode". %ErrorText is the runtime text with trailing spaces trimmed,
    // then the code in parentheses.
    const Case cases[] = {
        {"%FileErrorCode", "F42"},
        {"%FileError", "Disk gone"},
        {"%File", "ledger.dat"},
        {"%Key", "KEY1"},
        {"%ErrorCode", "7"},
        {"%ErrorText", "Bad thing (7)"},
        {"%Error", "Bad thing"},
        {"%Message", "note"},
        {"%Field", "AMOUNT"},
        {"%Procedure", "Calc"},
        {"%Category", "Cat"},
        {"%fileerrorcode|%FILEERROR|%file", "F42|Disk gone|ledger.dat"},
        {"%ErrorCode%ErrorText%Error", "7Bad thing (7)Bad thing"},
        {"%File %File", "ledger.dat ledger.dat"},
        {"%previous stays", "%previous stays"},
        {"no placeholder", "no placeholder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expand(c.message), c.expected) << c.message;
    errors.PopProcedureName();
}

TEST_F(ExpandMessage, FileSystemAndTriggerErrorsQuoteTheFileLayer) {
    runtime.text = "Runtime";
    runtime.fileCode = "ENOSPC";
    runtime.fileText = "No room";
    // For these two codes %ErrorText quotes the file layer's text and code. Any other code, such
    // as -3, quotes the runtime text and its own code.
    for (std::int32_t code : {FileSystemErrorCode, TriggerErrorCode}) {
        runtime.code = code;
        EXPECT_EQ(expand("%ErrorText"), "No room (ENOSPC)");
    }
    runtime.code = -3;
    EXPECT_EQ(expand("%ErrorText / %ErrorCode"), "Runtime (-3) / -3");
}

TEST_F(ExpandMessage, PreviousIsTheRawMessageOfTheErrorBefore) {
    // These entries get no category argument.
    errors.DefineError(801, "first %File raw", "One", SeverityNone);
    errors.DefineError(802, "after: %Previous", "Two", SeverityNone);
    errors.Raise(801);
    errors.Raise(802);
    // %Previous gives the earlier error's message unexpanded: its "%File" stays as written.
    EXPECT_EQ(errors.ExpandMessage(), "after: first %File raw");
    errors.Raise(803); // unknown: an empty current error
    EXPECT_EQ(errors.CurrentErrorId(), 0);
    EXPECT_EQ(errors.ExpandMessage(), "");
    errors.Raise(802); // the previous id is 0, which names no entry
    EXPECT_EQ(errors.ExpandMessage(), "after: ");
}

// Raise sets the test thread's current error to 804. A new procedure thread's status has ID 0,
// PREVERRORID 0 and SAVEFILEERRORCODE "0", and the test thread's status is unchanged.
TEST_F(ExpandMessage, EachThreadStartsWithAFreshStatus) {
    errors.DefineError(804, "mine", "Mine", SeverityNone);
    errors.Raise(804);
    std::int32_t seenId = -1;
    std::int32_t seenPrevious = -1;
    std::string seenCode;
    StartProcedure(
        [&] {
            ErrorStatus& fresh = threadErrorStatuses().Current();
            seenId = fresh.ERRORBUFFER.ID;
            seenPrevious = fresh.PREVERRORID;
            seenCode = fresh.SAVEFILEERRORCODE;
        },
        25000);
    // Waiting for the thread to end makes its writes to the captured locals finished and visible
    // before they are read.
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(seenId, 0);
    EXPECT_EQ(seenPrevious, 0);
    EXPECT_EQ(seenCode, "0");
    EXPECT_EQ(errors.CurrentErrorId(), 804);
}

TEST_F(ExpandMessage, CapturedTextsAreTrimmedAndCut) {
    runtime.text = std::string(300, 'e') + "  ";
    runtime.fileText = "x   ";
    // The empty message is raised only for what Raise captures.
    expand("");
    // 300 'e' plus two spaces: trimmed to 300 characters, then cut to 254.
    EXPECT_EQ(status().SAVEERROR, std::string(254, 'e'));
    EXPECT_EQ(status().SAVEFILEERROR, "x");
}

// Matching ignores case, so the input's "%FILE" is replaced too. The search goes on after each
// inserted value, so matches inside the value are never replaced again.
TEST(ReplaceAll, AValueHoldingItsOwnPlaceholderIsInsertedOnceAndTheLoopEnds) {
    std::string buffer = "a %File b %FILE c";
    ReplaceAll(buffer, "%File", "%FILE.dat");
    EXPECT_EQ(buffer, "a %FILE.dat b %FILE.dat c");
    buffer = "%File";
    ReplaceAll(buffer, "%File", "%FILEX%FILE");
    EXPECT_EQ(buffer, "%FILEX%FILE");
    buffer = "%file";
    // A value equal to the placeholder apart from case leaves the buffer exactly as it was.
    ReplaceAll(buffer, "%File", "%FILE"); // equal without regard to case: untouched
    EXPECT_EQ(buffer, "%file");
}

// The buffer is cut to 1999 characters. In "%M-%M", the first replacement gives 1503 characters;
// the second gives 3001, which is cut to 1500 + 1 + 498.
TEST(ReplaceAll, TheBufferIsCutAfterEachReplacement) {
    std::string buffer = "%M-%M";
    ReplaceAll(buffer, "%M", std::string(1500, 'v'));
    EXPECT_EQ(buffer, std::string(1500, 'v') + "-" + std::string(498, 'v'));
    buffer = std::string(1990, '.') + "%M tail";
    // 1990 + 16 + 5 = 2011 characters are cut to 1999, which keeps 9 characters of the value.
    ReplaceAll(buffer, "%M", "0123456789ABCDEF");
    EXPECT_EQ(buffer.size(), 1999u);
    EXPECT_EQ(buffer.substr(1990), "012345678");
}

TEST(ReplaceAll, EmptyPlaceholderChangesNothing) {
    std::string buffer = "abc";
    // An empty placeholder matches nothing, and the call ends at once.
    ReplaceAll(buffer, "", "x");
    EXPECT_EQ(buffer, "abc");
}

} // namespace
} // namespace tamberlo::testing
