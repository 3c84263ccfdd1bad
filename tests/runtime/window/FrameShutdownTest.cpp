/*
 * Checks how closing a frame window ends the windows opened from its menu. The fixture starts the
 * frame on a runtime thread. The frame's loop answer starts a new procedure for each menu choice,
 * and each procedure opens a window whose one button shows a modal box. Every window logs its
 * events and a closing line into the shared log, and the tests compare positions in that log. An
 * atomic refusal count, set by the test thread and read on the window threads, lets a child skip
 * its default close-down handling.
 */
#include "runtime/window/Inspection.h"
#include "runtime/window/ModalBox.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include <algorithm>
#include <atomic>

namespace tamberlo::testing {
namespace {

// A frame whose "Window" menu opens a child window "one" (-3), a child window "two" (-4) or a
// plain window "about" (-5), each on a thread of its own, so the test decides the order in
// which they open.
class FrameShutdownTest : public WindowTest {
protected:
    // Must run before open(), because frameId is known only once settle() has let the frame thread
    // open its window. The menu bar numbers as -1 for the bar, -2 for "&Window" and -3 to -5 for
    // One, Two and About, the numbers the loop answer compares.
    void startFrame() {
        WindowDescription frame = plainWindow("frame");
        frame.width = 360;
        frame.height = 220;
        frame.menuBar = {{"&Window",
                          "?WINDOW",
                          "",
                          0,
                          {{"One", "?ONE", "", 0, {}},
                           {"Two", "?TWO", "", 0, {}},
                           {"About", "?ABOUT", "", 0, {}}}}};
        StartProcedure(
            [this, frame] {
                // A menu choice arrives as an Accepted event carrying the item's number. Each
                // window starts on a thread of its own rather than inside this answer, so the
                // frame's loop goes on taking events.
                runRecordingWindow(frame, WindowKind::Frame, log, [this](int code, int control) {
                    if (code == EVENT::Accepted && control == -3)
                        startWindow("one", WindowKind::Child);
                    if (code == EVENT::Accepted && control == -4)
                        startWindow("two", WindowKind::Child);
                    if (code == EVENT::Accepted && control == -5)
                        startWindow("about", WindowKind::Plain);
                    return LoopAnswer::CarryOn;
                });
                log.add("frame ends");
            },
            25000);
        // The frame thread opens its window asynchronously, so the id can be looked up only after
        // the runtime settles.
        settle();
        frameId = windowTitled("frame");
    }

    void startWindow(std::string title, WindowKind kind) {
        StartProcedure(
            [this, title, kind] {
                WindowDescription description = plainWindow(title);
                ControlDescription button;
                button.type = ControlType::Button;
                button.text = "Ask";
                description.controls = {button};
                // Pressing the button (control 1, the only control) runs a modal box on this
                // window's own thread, which keeps the window busy until the box is answered.
                runRecordingWindow(description, kind, log, [this, title](int code, int) {
                    if (code == EVENT::Accepted) {
                        toolkit::BoxData box;
                        box.text = "question";
                        box.buttons = {{1, "OK"}};
                        RunModalBox(box);
                    }
                    // Each CloseDown that arrives while the count is positive uses up one refusal,
                    // and SkipDefault keeps the window open; a count of 1 refuses only the first
                    // close request.
                    if (code == EVENT::CloseDown && refuseCloseDown > 0) {
                        --refuseCloseDown;
                        return LoopAnswer::SkipDefault;
                    }
                    return LoopAnswer::CarryOn;
                });
                log.add(title + " ends");
            },
            25000);
    }

    void open(int menuItem) {
        windowInput().userChoosesMenu(frameId, menuItem);
        settle();
    }

    // Index of the first log entry equal to `line`. When the entry is absent the expectation
    // fails, and the result equals the entry count, so the missing line compares as later than
    // every present one.
    std::ptrdiff_t position(const std::string& line) {
        std::vector<std::string> seen = log.entries();
        auto it = std::find(seen.begin(), seen.end(), line);
        EXPECT_NE(it, seen.end()) << line;
        return it - seen.begin();
    }

    std::vector<std::string> titles() {
        std::vector<std::string> result;
        for (const OpenWindowInfo& window : openWindows())
            result.push_back(window.title);
        return result;
    }

    // Zero until startFrame() finds the frame.
    std::uint32_t frameId = 0;
    // Atomic because the test thread writes it while window threads read and decrement it.
    std::atomic<int> refuseCloseDown{0};
};

TEST_F(FrameShutdownTest, ChildrenCloseFirstMostRecentFirstAndPlainWindowsStayOpen) {
    startFrame();
    open(-3);
    open(-4);
    open(-5);
    // Windows are listed in the order they opened; the four live threads are the frame and its
    // three windows.
    EXPECT_EQ((std::vector<std::string>{"frame", "one", "two", "about"}), titles());
    EXPECT_EQ(4, liveThreadCount());

    windowInput().userCloses(frameId);
    settle();
    // Children get CloseDown newest first: "two" before "one", and "two" has ended before "one" is
    // asked.
    EXPECT_LT(position("two " + eventText(EVENT::CloseDown, 0)),
              position("one " + eventText(EVENT::CloseDown, 0)));
    EXPECT_LT(position("two " + eventText(EVENT::CloseDown, 0)), position("two ends"));
    // Every child is asked to close before the frame's procedure ends.
    EXPECT_LT(position("one " + eventText(EVENT::CloseDown, 0)), position("frame ends"));
    std::vector<std::string> seen = log.entries();
    // Neither the frame nor the plain window receives a CloseDown event of its own.
    EXPECT_EQ(0, std::count(seen.begin(), seen.end(), "frame " + eventText(EVENT::CloseDown, 0)));
    EXPECT_EQ(0, std::count(seen.begin(), seen.end(), "about " + eventText(EVENT::CloseDown, 0)));

    // Only the plain window's thread is left.
    EXPECT_EQ((std::vector<std::string>{"about"}), titles());
    EXPECT_EQ(1, liveThreadCount());
    // The frame ran on the first runtime thread, and its end asks the screen to quit even though
    // "about" is still open.
    EXPECT_TRUE(screen.quitRequested()) << "the program's first thread has ended";
    closeAndFinish({windowTitled("about")});
}

TEST_F(FrameShutdownTest, TheFrameBeepsAndStaysOpenWhileEveryChildIsDisabled) {
    startFrame();
    open(-3);
    std::uint32_t child = windowTitled("one");
    windowInput().userPresses(child, 1); // the child asks a question and waits for the answer
    settle();
    // The box is on screen, and the child that asked is disabled while it waits.
    ASSERT_TRUE(screen.box());
    EXPECT_FALSE(screen.windowEnabled(child));

    windowInput().userCloses(frameId);
    settle();
    // With its only child disabled, the frame refuses to close and beeps once; both windows stay.
    EXPECT_EQ(1, screen.beeps());
    EXPECT_EQ((std::vector<std::string>{"frame", "one"}), titles());

    windowInput().userAnswersBox(screen.box()->id, 1);
    settle();
    // Answering the box returns control to the child's loop and re-enables it, so a second close
    // can go through.
    EXPECT_TRUE(screen.windowEnabled(child));
    closeAndFinish({frameId});
    EXPECT_TRUE(titles().empty());
}

// A child that keeps itself open stops the shutdown instead of leaving the frame waiting for
// ever.
TEST_F(FrameShutdownTest, AChildThatRefusesToCloseKeepsTheFrameOpen) {
    startFrame();
    open(-3);
    // Set after the child is open, so that the frame's close request is the one the child refuses.
    refuseCloseDown = 1;
    windowInput().userCloses(frameId);
    settle();
    // The shutdown stops when the child refuses, and the frame stays open as well.
    EXPECT_EQ((std::vector<std::string>{"frame", "one"}), titles());
    // The refusal is used up, so this close ends the child and then the frame.
    closeAndFinish({frameId});
    EXPECT_TRUE(titles().empty());
}

} // namespace
} // namespace tamberlo::testing
