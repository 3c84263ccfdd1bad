/*
 * Checks the text log ErrorReporter writes when logging is on: a file named TextErrorLog::FileName
 * in the current directory, with one CRLF-ended line per presented error. Each line is stamped
 * with the date and time, using the fixed regional pictures and the test clock. Lines are cut at
 * 1024 characters, then trimmed, and a final end-of-file mark is written over. Also checks that a
 * failing log changes nothing else, and how TextErrorLog's use count rises and falls.
 */
#include "framework/errors/TextErrorLog.h"
#include "platform/os/FixedIntlSettings.h"
#include "platform/os/IntlSettings.h"
#include "runtime/datetime/RegionalPictures.h"
#include "tests/framework/errors/ErrorsTestSupport.h"
#include "tests/support/TempDirectory.h"

#include <deque>
#include <filesystem>
#include <functional>

namespace tamberlo::testing {
namespace {

// The log goes to the current directory: each test works in a fresh one.
class InFolder {
public:
    // The working directory is changed for this object's lifetime and restored when it is
    // destroyed.
    explicit InFolder(const std::filesystem::path& folder)
        : m_before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(m_before); }

private:
    std::filesystem::path m_before;
};

class ErrorLog : public ErrorsTest {
protected:
    void SetUp() override {
        ErrorsTest::SetUp();
        // These settings give the stamp its layout: a yyyy-MM-dd date, 24-hour time with leading
        // zeros, and ":" between the parts.
        rebuildRegionalPictures(
            os::FixedIntlSettings{
                {"sShortDate", "yyyy-MM-dd"}, {"iTime", "1"}, {"iTLzero", "1"}, {"sTime", ":"}},
            "");
        errors.SetLogErrors(true);
    }

    // Presents one notice (silently, so nothing waits for an answer).
    void log(std::string text) {
        m_texts.push_back(std::move(text));
        errors.DefineError(970, m_texts.back(), "L", SeverityNotice);
        // Silent mode keeps the notice from waiting for an answer. It is turned off again so that
        // later raises in a test show their boxes.
        errors.SetSilent(true);
        errors.Raise(970);
        errors.SetSilent(false);
    }

    std::string logFile() { return readBytes(folder / TextErrorLog::FileName); }

    TempDirectory folder;
    // Declared after folder, so the directory exists before the working directory moves into it,
    // and the working directory is restored before the directory is removed.
    InFolder inFolder{folder.path()};
    const std::string stamp = "2010-10-12@09:00:00 --> ";

private:
    std::deque<std::string> m_texts;
};

TEST_F(ErrorLog, FirstLineCreatesTheFileLaterLinesAppend) {
    log("first|line   ");
    EXPECT_EQ(logFile(), stamp + "first|line\r\n");
    // 6100 moves the stamp from 09:00:00 to 09:01:01, so the clock counts in hundredths of a
    // second.
    clock.advance(100 * 61);
    log("second");
    EXPECT_EQ(logFile(), stamp + "first|line\r\n2010-10-12@09:01:01 --> second\r\n");
}

TEST_F(ErrorLog, LongLinesAreCutAtTheLineLengthThenTrimmed) {
    log(std::string(2000, 'x'));
    // The 24-character stamp counts toward the 1024, leaving 1000 'x' on the line.
    EXPECT_EQ(logFile(), (stamp + std::string(2000, 'x')).substr(0, 1024) + "\r\n");
    std::filesystem::remove(folder / TextErrorLog::FileName);
    // 24 + 997 + 3 spaces = 1024, so both 'z' fall past the cut.
    std::string text(1024 - stamp.size() - 3, 'y');
    log(text + "   zz"); // the cut leaves trailing spaces, which go
    EXPECT_EQ(logFile(), stamp + text + "\r\n");
}

TEST_F(ErrorLog, FinalEndOfFileMarkIsOverwritten) {
    // The file ends in the byte 0x1A, and the new line is written where that byte was.
    writeBytes(folder / TextErrorLog::FileName, std::string("old\r\n\x1A", 6));
    log("new");
    EXPECT_EQ(logFile(), "old\r\n" + stamp + "new\r\n");
    log("next");
    EXPECT_EQ(logFile(), "old\r\n" + stamp + "new\r\n" + stamp + "next\r\n");
}

// A log that cannot be opened (a folder in its place) or written (a full device) changes
// nothing the user sees and loses nothing else; the next message tries the file again.
TEST_F(ErrorLog, AFailingLogChangesNothingElse) {
    const std::filesystem::path file = folder / TextErrorLog::FileName;
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"cannot be opened", [&] { std::filesystem::create_directory(file); }},
        {"cannot be written", [&] { std::filesystem::create_symlink("/dev/full", file); }},
    };
    errors.SetHistoryThreshold(-1);
    errors.SetHistoryViewLevel(SeverityStop);
    for (const Case& c : cases) {
        c.spoil();
        errors.SetHistoryThreshold(0);
        std::atomic<int> result{-1};
        // The box and the returned severity are the same as with a working log.
        start([&] { result = errors.Raise(30); });
        EXPECT_EQ(boxText(), "[Invalid Key] [ key file is invalid. Key must be rebuilt.] 1:OK 1")
            << c.name;
        answer(ButtonOk);
        ASSERT_TRUE(waitUntilThreadsEnded());
        EXPECT_EQ(result, SeverityNotice) << c.name;
        errors.SetHistoryThreshold(-1);
        log("kept in the history");
        EXPECT_EQ(errors.HistorySnapshot().back().TXT, "kept in the history") << c.name;
        // After the failed attempt, the log is not left open.
        EXPECT_EQ(errors.STDERRORLOG->usage(), 0) << c.name;
        // With the blocking entry removed, the next message creates the file again.
        std::filesystem::remove(file);
        log("after");
        EXPECT_EQ(logFile(), stamp + "after\r\n") << c.name;
        std::filesystem::remove(file);
        errors.ClearHistory();
    }
}

TEST(TextErrorLog, UseCountNeverGoesBelowZero) {
    TempDirectory folder;
    InFolder inFolder(folder.path());
    TextErrorLog log;
    // Closing a closed log answers SeverityNotice and leaves the count at 0, and writing then
    // answers SeverityNotice as well.
    EXPECT_EQ(log.CloseLog(false), SeverityNotice);
    EXPECT_EQ(log.usage(), 0);
    EXPECT_EQ(log.WriteLine("closed"), SeverityNotice);
    EXPECT_EQ(log.OpenLog(false), SeverityNone);
    EXPECT_EQ(log.OpenLog(false), SeverityNone);
    EXPECT_EQ(log.usage(), 2);
    EXPECT_EQ(log.CloseLog(false), SeverityNone);
    // A write succeeds while the count is above 0, so after two opens and one close the log is
    // still open.
    EXPECT_EQ(log.WriteLine("still open"), SeverityNone);
    EXPECT_EQ(log.CloseLog(false), SeverityNone);
    EXPECT_EQ(log.usage(), 0);
    EXPECT_EQ(log.WriteLine("closed again"), SeverityNotice);
    EXPECT_EQ(log.OpenLog(false), SeverityNone);
    EXPECT_EQ(log.CloseLog(true), SeverityNone);
    EXPECT_EQ(log.usage(), 0);
    // Only the line written while the log was open reaches the file.
    EXPECT_EQ(readBytes(folder / TextErrorLog::FileName), "still open\r\n");
}

} // namespace
} // namespace tamberlo::testing
