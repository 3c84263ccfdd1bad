/*
 * Checks that a fatal error, a runtime fault and a direct halt all end the process through the
 * halt path. In each child, the runtime thread raises, and answerUntilHalted answers each box with
 * its default and presses control 100 on the message window until the halt ends the process. The
 * expected records show the order: the error's own box or history window, then the "Halt" box
 * captioned with the error's title or fault text, then each halt handler with the exit code.
 */
#include "framework/errors/Halt.h"
#include "framework/errors/ButtonSet.h"
#include "framework/errors/ErrorTable.h"
#include "framework/errors/MessageWindow.h"
#include "runtime/decimal/RuntimeFault.h"
#include "runtime/window/ListSource.h"
#include "runtime/window/Properties.h"
#include "tests/framework/errors/ErrorsTestSupport.h"
#include "tests/support/TempDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The halt ends the process, so each case runs in a child (a death test) that records what it
// saw into a file the parent reads afterwards.

namespace tamberlo::testing {
namespace {

// The handlers take no arguments, so they reach the record through this file-level pointer, which
// openRecord sets in the child.
std::FILE* recordFile = nullptr;

void recordHalt() {
    std::fprintf(recordFile, "halt handler %d\n", haltExitCode());
    // Flushing puts the line in the file before the halt ends the process.
    std::fflush(recordFile);
}

class HaltTest : public ErrorsTest {
protected:
    // In the child: records every box and message window it sees and answers it with its
    // default (a message window with its rightmost button), until the process halts.
    [[noreturn]] void answerUntilHalted(const std::string& path) {
        // Twenty rounds are enough for every test here. A child still running after them exits
        // with 7, which fails the exit-code check.
        for (int step = 0; step < 20; ++step) {
            // This lets the runtime thread show its next box or window before the screen is read.
            waitUntilQuiescent();
            if (auto box = screen.box()) {
                std::fprintf(recordFile, "%s\n", boxText().c_str());
                std::fflush(recordFile);
                windowInput().userAnswersBox(box->id, box->defaultButton);
            } else if (std::uint32_t window = windowTitled(m_windowTitle)) {
                std::string rows;
                for (const auto& row : listRows(window, MessageListControl))
                    rows += "{" + row.at(0) + "|" + row.at(1) + "}";
                std::fprintf(
                    recordFile, "window %s selected %lld buttons %s\n", rows.c_str(),
                    static_cast<long long>(
                        getWindowProperty(window, MessageListControl, PROP::Selected).toLong()),
                    shownButtons(window).c_str());
                std::fflush(recordFile);
                windowInput().userPresses(window, FirstMessageButton);
            }
        }
        (void)path;
        // std::_Exit ends the process without running atexit functions or flushing stdio.
        std::_Exit(7); // never halted
    }

    // Like buttons(), but with no separator and no default mark, as in "100:O&k".
    std::string shownButtons(std::uint32_t window) {
        std::string text;
        for (int control = FirstMessageButton; control < FirstMessageButton + 8; ++control)
            if (screen.visible(window, control))
                text += std::to_string(control) + ":" + screen.text(window, control);
        return text;
    }

    void openRecord(const std::string& path) {
        // "w" truncates the file, so the second child in a test starts with an empty record at the
        // same path.
        recordFile = std::fopen(path.c_str(), "w");
        addHaltHandler(&recordHalt);
    }

    std::string m_windowTitle;
    TempDirectory folder;
};

TEST_F(HaltTest, FatalErrorShowsItsMessageThenTheHaltBoxAndEndsWithZero) {
    const std::string path = (folder / "record").string();
    EXPECT_EXIT(
        {
            openRecord(path);
            StartProcedure([&] { errors.Raise(errorId::fileOpenFailed); }, 25000);
            answerUntilHalted(path);
        },
        ::testing::ExitedWithCode(0), "");
    // The fields in "File  could not be opened" are empty because nothing sets a file name or
    // error. The handler sees exit code 0.
    EXPECT_EQ(readBytes(path), "[File Access Error] [File  could not be opened.  Error:  (0).  "
                               "Press OK to end this application] 1:OK 1\n"
                               "[Halt] [File Access Error] 1:OK 1\n"
                               "halt handler 0\n");
}

TEST_F(HaltTest, RuntimeFaultHaltsThroughTheSamePath) {
    const std::string path = (folder / "record").string();
    EXPECT_EXIT(
        {
            openRecord(path);
            StartProcedure([] { raiseRuntimeFault("decimal stack full"); }, 25000);
            answerUntilHalted(path);
        },
        ::testing::ExitedWithCode(0), "");
    // A fault has no error box of its own; only the Halt box shows its text.
    EXPECT_EQ(readBytes(path), "[Halt] [decimal stack full] 1:OK 1\nhalt handler 0\n");
}

TEST_F(HaltTest, WithHistoryOnAFatalErrorShowsTheHistoryWindowThenHalts) {
    const std::string path = (folder / "record").string();
    m_windowTitle = "File Access Error";
    EXPECT_EXIT(
        {
            openRecord(path);
            errors.SetHistoryThreshold(10);
            StartProcedure(
                [&] {
                    // With a threshold of 10, both errors are kept. The fatal one shows the
                    // history window, titled with its own title, with row 2 (the newest) selected
                    // and only an Ok button, instead of its message box.
                    errors.Raise(errorId::invalidKey);
                    errors.Raise(errorId::fileOpenFailed);
                },
                25000);
            answerUntilHalted(path);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(path),
              "window { key file is invalid. Key must be rebuilt.|Qda}{File  could not be "
              "opened.  Error:  (0).  Press OK to end this application|Qda} selected 2 buttons "
              "100:O&k\n"
              "[Halt] [File Access Error] 1:OK 1\n"
              "halt handler 0\n");
}

TEST_F(HaltTest, SilentStillHalts) {
    const std::string path = (folder / "record").string();
    EXPECT_EXIT(
        {
            openRecord(path);
            errors.SetSilent(true);
            StartProcedure([&] { errors.Raise(errorId::fileUsedBeforeOpen); }, 25000);
            answerUntilHalted(path);
        },
        ::testing::ExitedWithCode(0), "");
    // Silent hides the error's own box but not the Halt box.
    EXPECT_EQ(readBytes(path), "[Halt] [File Usage Error] 1:OK 1\nhalt handler 0\n");
}

void haltAgain() {
    std::fputs("inner handler\n", recordFile);
    std::fflush(recordFile);
    haltProcess(9); // ends at once: no handler runs twice
}

// haltAgain is added after recordHalt, so it runs first. Its haltProcess(9) ends the process, so
// recordHalt never writes and the exit code is 9, not 5.
TEST_F(HaltTest, HandlersRunNewestFirstOnceEachWithTheExitCode) {
    const std::string path = (folder / "record").string();
    EXPECT_EXIT(
        {
            openRecord(path);
            addHaltHandler(&haltAgain);
            haltProcess(5);
        },
        ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(readBytes(path), "inner handler\n");
    EXPECT_EXIT(
        {
            openRecord(path);
            std::fputs("no box for an empty message\n", recordFile);
            Halt(4, "");
        },
        ::testing::ExitedWithCode(4), "");
    // An empty message shows no Halt box, but the handlers still run with the given code.
    EXPECT_EQ(readBytes(path), "no box for an empty message\nhalt handler 4\n");
}

} // namespace
} // namespace tamberlo::testing
