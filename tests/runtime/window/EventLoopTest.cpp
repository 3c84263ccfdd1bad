/*
 * Drives the window runtime's event loop from procedure threads started with StartProcedure, while
 * the test thread plays the user through windowInput() and then checks the events the procedures
 * logged and what the screen shows. Most tests run a window through runRecordingWindow, which
 * writes each event as a line of the form entry() builds and passes its code and control to an
 * optional callback; the callback's LoopAnswer can refuse the default action or leave the loop. A
 * few tests call DeclareWindow, OpenWindow, EventLoop and ReleaseWindow themselves, in that order,
 * to reach the current event directly. Variables are bound to controls as a map from control
 * number to variable, and input is followed by settle() before anything is checked. Each test ends
 * with closeAndFinish on its remaining windows, or by waiting for threads whose windows were let
 * close.
 */
#include "runtime/window/Controls.h"
#include "runtime/window/Inspection.h"
#include "runtime/window/Properties.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <future>

namespace tamberlo::testing {
namespace {

using EventLoopTest = WindowTest;
using toolkit::MouseAction;

// Builds a line as the recorder writes it, the window title then eventText of the code and
// control, so expected sequences compare with log.entries() directly.
std::string entry(std::string title, int code, int control) {
    return title + " " + eventText(code, control);
}

TEST_F(EventLoopTest, AWindowOpensGainsTheFocusAndClosesWhenTheProcedureLetsTheCloseThrough) {
    // Counts close requests inside the callback, which runs on the procedure's thread.
    std::atomic<int> closes{0};
    StartProcedure(
        [&] {
            runRecordingWindow(plainWindow("w"), WindowKind::Plain, log, [&](int code, int) {
                // The first close request is refused, the second let through.
                if (code == EVENT::CloseWindow && closes++ == 0)
                    return LoopAnswer::SkipDefault;
                return LoopAnswer::CarryOn;
            });
            // Logged only once runRecordingWindow returns, so its place after the second
            // CloseWindow shows the loop ended on that close and not on the first.
            log.add("procedure ends");
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("w");
    windowInput().userCloses(id);
    settle();
    // The first close was answered with SkipDefault, so the window is still open.
    EXPECT_EQ(1u, openWindows().size());
    windowInput().userCloses(id);
    // The second close is let through, which ends the loop and the procedure's thread, so no
    // closeAndFinish is needed.
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(
        (std::vector<std::string>{entry("w", EVENT::OpenWindow, 0), entry("w", EVENT::GainFocus, 0),
                                  entry("w", EVENT::CloseWindow, 0),
                                  entry("w", EVENT::CloseWindow, 0), "procedure ends"}),
        log.entries());
    EXPECT_TRUE(screen.windows().empty());
}

TEST_F(EventLoopTest, PostedEventsReachTheCurrentWindowOfTheNamedThread) {
    std::atomic<std::int32_t> receiver{0};
    StartProcedure(
        [&] {
            // Stored in an atomic so the poster, started only after the first settle, can address
            // this thread's window.
            receiver = ThreadNumber();
            runRecordingWindow(plainWindow("receiver"), WindowKind::Plain, log);
        },
        25000);
    settle();
    StartProcedure(
        [&] {
            PostEvent(EVENT::Notify, 7, receiver); // another thread's window
            PostEvent(EVENT::Timer, 0, 99);        // no such thread: nothing happens
            // Notify reports whether a thread received it: false for the missing thread 99, true
            // for the receiver.
            EXPECT_FALSE(Notify(1, 99, 2));
            EXPECT_TRUE(Notify(40, receiver, 41));
            runRecordingWindow(plainWindow("poster"), WindowKind::Plain, log, [&](int code, int) {
                if (code == EVENT::OpenWindow)
                    PostEvent(EVENT::CloseWindow); // thread 0: its own window
                return LoopAnswer::CarryOn;
            });
        },
        25000);
    settle();
    // The PostEvent parameter 7 shows as the receiver's Notify control, while the Notify call
    // shows with control 0.
    std::vector<std::string> seen = log.entries();
    std::vector<std::string> receiverSaw;
    // Both windows log into one log from their own threads, so only lines starting with the
    // receiver's title are kept; rfind at position 0 is a prefix test.
    for (const std::string& line : seen)
        if (line.rfind("receiver", 0) == 0)
            receiverSaw.push_back(line);
    // The poster's window takes the focus once open, and gives it back when it closes.
    EXPECT_EQ((std::vector<std::string>{
                  entry("receiver", EVENT::OpenWindow, 0), entry("receiver", EVENT::GainFocus, 0),
                  entry("receiver", EVENT::Notify, 7), entry("receiver", EVENT::Notify, 0),
                  entry("receiver", EVENT::LoseFocus, 0), entry("receiver", EVENT::GainFocus, 0)}),
              receiverSaw);
    // The close posted during OpenWindow reached the poster's own window as a CloseWindow event.
    EXPECT_NE(std::find(seen.begin(), seen.end(), entry("poster", EVENT::CloseWindow, 0)),
              seen.end());
    EXPECT_EQ(1u, openWindows().size()) << "the poster's window closed itself";
    closeAndFinish({windowTitled("receiver")});
}

TEST_F(EventLoopTest, NotificationsCarryCodeSenderAndParameter) {
    // Carries the notification out of the procedure thread; the test blocks on its future until
    // the loop has seen one.
    std::promise<std::string> seen;
    std::atomic<std::int32_t> receiver{0};
    StartProcedure(
        [&] {
            receiver = ThreadNumber();
            // The window is run by hand rather than through runRecordingWindow, so the loop body
            // can call CurrentNotification on each event.
            Window* window = DeclareWindow(plainWindow("n"), WindowKind::Plain);
            OpenWindow(window);
            EventLoop(window, [&] {
                std::int32_t code = 0, sender = 0, parameter = 0;
                if (CurrentNotification(code, sender, parameter)) {
                    seen.set_value(std::to_string(code) + "/" + std::to_string(sender) + "/" +
                                   std::to_string(parameter));
                    // Leaving after the first notification lets the procedure release the window
                    // and end, which waitUntilThreadsEnded then waits for.
                    return LoopAnswer::Leave;
                }
                return LoopAnswer::CarryOn;
            });
            ReleaseWindow(window);
        },
        25000);
    settle();
    // Written by the sending thread and compared only after waitUntilThreadsEnded has returned.
    std::int32_t sender = 0;
    StartProcedure(
        [&] {
            sender = ThreadNumber();
            Notify(5, receiver, 6);
        },
        25000);
    std::string got = seen.get_future().get();
    ASSERT_TRUE(waitUntilThreadsEnded());
    // The code 5 and parameter 6 come back as sent, and the sender is the thread number of the
    // procedure that called Notify.
    EXPECT_EQ("5/" + std::to_string(sender) + "/6", got);
}

TEST_F(EventLoopTest, StandardActionFifteenClosesTheFrame) {
    WindowDescription frame = plainWindow("frame");
    // The Exit item carries closeFrameAction, and this window runs with no callback, so any close
    // comes from the standard action alone.
    frame.menuBar = {{"&File", "?FILE", "", 0, {{"E&xit", "?EXIT", "Exit", closeFrameAction, {}}}}};
    StartProcedure([&] { runRecordingWindow(frame, WindowKind::Frame, log); }, 25000);
    settle();
    // Choosing the item logs Accepted for -3, then the frame closes and its thread ends without
    // closeAndFinish.
    windowInput().userChoosesMenu(windowTitled("frame"), -3);
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ((std::vector<std::string>{
                  entry("frame", EVENT::OpenWindow, 0), entry("frame", EVENT::GainFocus, 0),
                  entry("frame", EVENT::Accepted, -3), entry("frame", EVENT::CloseWindow, 0)}),
              log.entries());
}

TEST_F(EventLoopTest, RegionsWithImmReportTheMouse) {
    WindowDescription description = plainWindow("mouse");
    ControlDescription region = control(ControlType::Region, "?REGION");
    // Only this region reports the mouse; ?QUIET, control 2, has no imm, and the UpLeft sent to it
    // later logs nothing.
    region.imm = true;
    ControlDescription quiet = control(ControlType::Region, "?QUIET");
    description.controls = {region, quiet};
    std::atomic<int> keyCode{-1};
    StartProcedure(
        [&] {
            runRecordingWindow(description, WindowKind::Plain, log, [&](int code, int) {
                // PendingKeyCode at a MouseUp names the released button; the last release is
                // UpLeft, hence MouseLeft below.
                if (code == EVENT::MouseUp)
                    keyCode = PendingKeyCode();
                return LoopAnswer::CarryOn;
            });
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("mouse");
    log.clear();
    // Moves to x 1, 1 and 2 log only two MouseMove events, so a move to the point already reported
    // is dropped; a press of any button logs Accepted and a release logs MouseUp.
    for (auto [action, x] : {std::pair{MouseAction::In, 0},
                             {MouseAction::Move, 1},
                             {MouseAction::Move, 1},
                             {MouseAction::Move, 2},
                             {MouseAction::DownRight, 0},
                             {MouseAction::UpRight, 0},
                             {MouseAction::DownMiddle, 0},
                             {MouseAction::UpLeft, 0},
                             {MouseAction::Out, 0}})
        windowInput().userMouse(id, 1, action, x, 1);
    windowInput().userMouse(id, 2, MouseAction::UpLeft);
    settle();
    EXPECT_EQ((std::vector<std::string>{
                  entry("mouse", EVENT::MouseIn, 1), entry("mouse", EVENT::MouseMove, 1),
                  entry("mouse", EVENT::MouseMove, 1), entry("mouse", EVENT::Accepted, 1),
                  entry("mouse", EVENT::MouseUp, 1), entry("mouse", EVENT::Accepted, 1),
                  entry("mouse", EVENT::MouseUp, 1), entry("mouse", EVENT::MouseOut, 1)}),
              log.entries());
    EXPECT_EQ(KEY::MouseLeft, keyCode);
    closeAndFinish({id});
}

TEST_F(EventLoopTest, ChoosingARadioButtonAssignsTheOptionsVariableAndAcceptsTheOption) {
    // Two characters, so the radio values "a" and "b" are compared and stored padded with a space.
    char choice[3] = "a ";
    WindowDescription description = plainWindow("option");
    ControlDescription option = control(ControlType::Option, "?CHOICE", "Choice");
    ControlDescription first = control(ControlType::Radio, "?CHOICE:RADIO1", "A");
    first.value = "a";
    ControlDescription second = control(ControlType::Radio, "?CHOICE:RADIO2", "B");
    second.value = "b";
    option.children = {first, second};
    description.controls = {option};
    StartProcedure(
        [&] {
            runRecordingWindow(description, WindowKind::Plain, log, carryOn,
                               {{1, textVariable(choice, 2)}});
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("option");
    // Children are numbered after their parent: the option is 1 and its radios 2 and 3, and the
    // variable's "a " checks radio 2 on opening.
    EXPECT_TRUE(screen.checked(id, 2));
    log.clear();
    // Pressing a radio logs Selected for the radio but Accepted for the option that owns the
    // variable.
    windowInput().userPresses(id, 3);
    settle();
    EXPECT_EQ("b ", std::string(choice, 2));
    EXPECT_FALSE(screen.checked(id, 2));
    EXPECT_TRUE(screen.checked(id, 3));
    EXPECT_EQ((std::vector<std::string>{entry("option", EVENT::Selected, 3),
                                        entry("option", EVENT::Accepted, 1)}),
              log.entries());
    closeAndFinish({id});
}

// A numeric option variable is compared and assigned as a number: "1" chooses the radio
// button of value 1 whether the variable is a byte or a decimal.
TEST_F(EventLoopTest, RadioButtonsCompareAndAssignNumericVariablesAsNumbers) {
    std::uint8_t type = 0;
    std::array<std::uint8_t, 2> decimal{0x00, 0x00}; // 0.00: a 2-byte DECIMAL, 2 places
    WindowDescription description = plainWindow("numeric");
    // Each pass adds an option with radios of value "0" and "1", so the byte option is control 1
    // with radios 2 and 3, and the decimal option is 4 with radios 5 and 6.
    for (const char* label : {"?BYTE", "?DECIMAL"}) {
        ControlDescription option = control(ControlType::Option, label, "Type");
        ControlDescription zero = control(ControlType::Radio, std::string(label) + ":0", "0");
        zero.value = "0";
        ControlDescription one = control(ControlType::Radio, std::string(label) + ":1", "1");
        one.value = "1";
        option.children = {zero, one};
        description.controls.push_back(option);
    }
    StartProcedure(
        [&] {
            runRecordingWindow(description, WindowKind::Plain, log, carryOn,
                               {{1, {VariableType::Byte, &type, 1, 0}},
                                {4, {VariableType::Decimal, decimal.data(), 2, 2}}});
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("numeric");
    // The byte 0 and the decimal 0.00 both check their radio of value "0", since the comparison is
    // numeric.
    EXPECT_TRUE(screen.checked(id, 2));
    EXPECT_TRUE(screen.checked(id, 5));
    windowInput().userPresses(id, 3);
    // Radios 3 and 6 hold "1", stored as the byte 1 and as the decimal 1.00.
    windowInput().userPresses(id, 6);
    settle();
    EXPECT_EQ(1, type);
    EXPECT_EQ((std::array<std::uint8_t, 2>{0x01, 0x00}), decimal); // 1.00
    EXPECT_FALSE(screen.checked(id, 2));
    EXPECT_TRUE(screen.checked(id, 3));
    closeAndFinish({id});
}

// Entries are read when they lose the focus, with the reader the runtime was given; these
// tests read digits into text variables.
TEST_F(EventLoopTest, AnEntryIsReadWhenItLosesTheFocus) {
    char first[4] = "1  ";
    char second[4] = "2  ";
    WindowDescription description = plainWindow("entries");
    ControlDescription button = control(ControlType::Button, "?OK", "OK");
    // With a default button, Enter presses it, which is what moves the focus off the second entry
    // below.
    button.defaultButton = true;
    description.controls = {control(ControlType::Entry, "?FIRST"),
                            control(ControlType::Entry, "?SECOND"), button};
    StartProcedure(
        [&] {
            // Each text variable has three characters, so stored text is padded with spaces: "12"
            // becomes "12 ".
            runRecordingWindow(description, WindowKind::Plain, log, carryOn,
                               {{1, textVariable(first, 3)}, {2, textVariable(second, 3)}});
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("entries");
    log.clear();

    // An accepted text is stored, shown again by the reader, and accepts the entry.
    windowInput().userTypes(id, 1, "12");
    // Typing into the second entry moves the focus off the first, which reads "12"; "x9" stays
    // unread for now, as the focus remains on entry 2.
    windowInput().userTypes(id, 2, "x9");
    settle();
    EXPECT_EQ("12 ", std::string(first, 3));
    // The screen shows what the reader wrote back, "[12]", not the typed text.
    EXPECT_EQ("[12]", screen.text(id, 1));
    EXPECT_EQ(0, getWindowProperty(id, 1, PROP::RejectCode).toLong());

    // A refused text keeps the variable and the typed text; code 4, and EVENT:Rejected rather
    // than EVENT:Accepted, ahead of what moved the focus.
    windowInput().userKey(id, toolkit::Key::Enter); // presses the default button
    settle();
    EXPECT_EQ("2  ", std::string(second, 3));
    EXPECT_EQ("x9", screen.text(id, 2));
    EXPECT_EQ(4, getWindowProperty(id, 2, PROP::RejectCode).toLong());
    EXPECT_EQ((std::vector<std::string>{
                  entry("entries", EVENT::Selected, 1), entry("entries", EVENT::Accepted, 1),
                  entry("entries", EVENT::Selected, 2), entry("entries", EVENT::Rejected, 2),
                  entry("entries", EVENT::Selected, 3), entry("entries", EVENT::Accepted, 3)}),
              log.entries());

    // The refused text is read again at the next focus loss, untouched or not.
    log.clear();
    windowInput().userFocuses(id, 2);
    windowInput().userFocuses(id, 3);
    settle();
    EXPECT_EQ(4, getWindowProperty(id, 2, PROP::RejectCode).toLong());
    EXPECT_EQ((std::vector<std::string>{entry("entries", EVENT::Selected, 2),
                                        entry("entries", EVENT::Rejected, 2),
                                        entry("entries", EVENT::Selected, 3)}),
              log.entries());

    // Closing the window reads the focused entry, without an event.
    log.clear();
    windowInput().userTypes(id, 2, "77");
    windowInput().userCloses(id);
    ASSERT_TRUE(waitUntilThreadsEnded());
    // The stored "77 " shows the reading happened during the close, before the thread ended.
    EXPECT_EQ("77 ", std::string(second, 3));
    EXPECT_EQ((std::vector<std::string>{entry("entries", EVENT::Selected, 2),
                                        entry("entries", EVENT::CloseWindow, 0)}),
              log.entries());
}

TEST_F(EventLoopTest, AnAlertKeyOfTheFocusedControlIsReportedInsteadOfItsUsualAction) {
    WindowDescription description = plainWindow("alert");
    ControlDescription button = control(ControlType::Button, "?OK", "OK");
    button.defaultButton = true;
    description.controls = {control(ControlType::Entry, "?E"), button};
    std::atomic<int> keyCode{0};
    StartProcedure(
        [&] {
            runRecordingWindow(description, WindowKind::Plain, log, [&](int code, int) {
                if (code == EVENT::OpenWindow)
                    SetProperty(1, PROP::Alrt, KEY::Enter, 1);
                if (code == EVENT::AlertKey)
                    keyCode = PendingKeyCode();
                return LoopAnswer::CarryOn;
            });
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("alert");
    windowInput().userFocuses(id, 1);
    settle();
    log.clear();
    // Enter with the entry focused logs only AlertKey for control 1; the default button, control
    // 2, is not pressed.
    windowInput().userKey(id, toolkit::Key::Enter);
    settle();
    EXPECT_EQ((std::vector<std::string>{entry("alert", EVENT::AlertKey, 1)}), log.entries());
    EXPECT_EQ(KEY::Enter, keyCode);
    closeAndFinish({id});
}

TEST_F(EventLoopTest, ReadOnlyEntriesTakeTheFocusButNotTheTyping) {
    char value[4] = "5  ";
    WindowDescription description = plainWindow("readonly");
    ControlDescription readOnly = control(ControlType::Entry, "?RESULT");
    readOnly.readOnly = true;
    description.controls = {readOnly};
    StartProcedure(
        [&] {
            runRecordingWindow(description, WindowKind::Plain, log, carryOn,
                               {{1, textVariable(value, 3)}});
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("readonly");
    windowInput().userTypes(id, 1, "99");
    settle();
    // The typed "99" never reached the entry: the screen still shows the variable's 5, yet the
    // focus went to control 1.
    EXPECT_EQ("5", screen.text(id, 1));
    EXPECT_EQ(1, screen.focus(id));
    closeAndFinish({id});
}

TEST_F(EventLoopTest, TimersTickAtTheirIntervalOnTheClock) {
    std::atomic<int> ticks{0};
    StartProcedure(
        [&] {
            Window* window = DeclareWindow(plainWindow("timer"), WindowKind::Plain);
            OpenWindow(window);
            // The interval is in the hundredths the clock reports, so 100 gives one tick per 100
            // hundredths of the test clock.
            SetProperty(0, PROP::Timer, 100);
            EventLoop(window, [&] {
                if (CurrentEvent() == EVENT::Timer) {
                    log.add(std::to_string(os::clock().steadyHundredths()));
                    // Setting the interval to 0 on the third tick stops the timer, so advancing on
                    // to 1099 logs no fourth tick.
                    if (++ticks == 3)
                        SetProperty(0, PROP::Timer, 0);
                }
                return LoopAnswer::CarryOn;
            });
            ReleaseWindow(window);
        },
        25000);
    settle();
    ASSERT_TRUE(advanceClock(clock, 99));
    EXPECT_TRUE(log.entries().empty()) << "the first tick comes one interval after setting";
    ASSERT_TRUE(advanceClock(clock, 1000));
    EXPECT_EQ((std::vector<std::string>{"100", "200", "300"}), log.entries());
    closeAndFinish({windowTitled("timer")});
}

// A tick taken late (a busy thread, a machine that slept) leaves the next one on the timer's
// beat, so that a clock shown every second does not fall behind.
TEST_F(EventLoopTest, ALateTickLeavesTheTimerOnItsBeat) {
    StartProcedure(
        [&] {
            Window* window = DeclareWindow(plainWindow("beat"), WindowKind::Plain);
            OpenWindow(window);
            SetProperty(0, PROP::Timer, 100);
            EventLoop(window, [&] {
                if (CurrentEvent() == EVENT::Timer)
                    log.add(std::to_string(os::clock().steadyHundredths()));
                return LoopAnswer::CarryOn;
            });
            ReleaseWindow(window);
        },
        25000);
    settle();
    clock.advance(250); // one jump over two beats: a single tick, late
    settle();
    // From the late tick at 250 the next beat is 300, not 350, so 50 more hundredths bring the
    // second tick.
    ASSERT_TRUE(advanceClock(clock, 50));
    EXPECT_EQ((std::vector<std::string>{"250", "300"}), log.entries())
        << "the timer was re-armed from its late tick instead of from its beat";
    closeAndFinish({windowTitled("beat")});
}

TEST_F(EventLoopTest, AcceptAllModeAcceptsEveryValueControlThenCompletes) {
    // Controls are 1 prompt, 2 entry, 3 option, 4 radio, 5 entry and 6 button; variables are bound
    // to 2, 3 and 5.
    char a[3] = "1 ";
    char b[3] = "2 ";
    char c[2] = "x";
    WindowDescription description = plainWindow("all");
    ControlDescription option = control(ControlType::Option, "?O", "O");
    ControlDescription radio = control(ControlType::Radio, "?O:R", "R");
    radio.value = "x";
    option.children = {radio};
    description.controls = {
        control(ControlType::Prompt, "?P", "P"), control(ControlType::Entry, "?A"), option,
        control(ControlType::Entry, "?B"), control(ControlType::Button, "?GO", "Go")};
    StartProcedure(
        [&] {
            runRecordingWindow(
                description, WindowKind::Plain, log,
                [&](int code, int control) {
                    // SelectControl(0) on the button's Accepted starts accept-all, during which
                    // AcceptAll reads 1.
                    if (code == EVENT::Accepted && control == 6)
                        SelectControl(0);
                    if (code == EVENT::Accepted || code == EVENT::Completed)
                        log.add("AcceptAll=" + GetProperty(0, PROP::AcceptAll).toText());
                    return LoopAnswer::CarryOn;
                },
                {{2, textVariable(a, 2)}, {3, textVariable(c, 1)}, {5, textVariable(b, 2)}});
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("all");
    windowInput().userTypes(id, 5, "7"); // typed but not read yet: accept-all reads it
    windowInput().userPresses(id, 6);
    settle();
    std::vector<std::string> seen = log.entries();
    // Only the last eight lines are checked, as earlier ones come from opening, focus moves and
    // the button's own Accepted.
    std::vector<std::string> tail(seen.end() - 8, seen.end());
    // Accept-all reaches the value controls 2, 3 and 5 in order, skipping the prompt, the radio
    // and the button, then logs Completed, by which time AcceptAll is back to 0.
    EXPECT_EQ((std::vector<std::string>{entry("all", EVENT::Accepted, 2), "AcceptAll=1",
                                        entry("all", EVENT::Accepted, 3), "AcceptAll=1",
                                        entry("all", EVENT::Accepted, 5), "AcceptAll=1",
                                        entry("all", EVENT::Completed, 0), "AcceptAll=0"}),
              tail);
    EXPECT_EQ("7 ", std::string(b, 2));
    closeAndFinish({id});
}

TEST_F(EventLoopTest, AModalWindowDisablesTheWindowItOpensOverUntilItCloses) {
    WindowDescription main = plainWindow("main");
    main.controls = {control(ControlType::Button, "?ASK", "Ask")};
    WindowDescription modal = plainWindow("modal");
    modal.modal = true;
    StartProcedure(
        [&] {
            // The modal window runs inside the main window's callback, so the main loop stays in
            // that call until the modal one closes.
            runRecordingWindow(main, WindowKind::Plain, log, [&](int code, int) {
                if (code == EVENT::Accepted)
                    runRecordingWindow(modal, WindowKind::Plain, log);
                return LoopAnswer::CarryOn;
            });
        },
        25000);
    settle();
    std::uint32_t id = windowTitled("main");
    windowInput().userPresses(id, 1);
    settle();
    EXPECT_FALSE(screen.windowEnabled(id));
    log.clear();
    windowInput().userPresses(id, 1); // a disabled window takes no input
    windowInput().userCloses(id);
    settle();
    // Neither the press nor the close reached the main window's procedure.
    EXPECT_TRUE(log.entries().empty());
    windowInput().userCloses(windowTitled("modal"));
    settle();
    EXPECT_TRUE(screen.windowEnabled(id));
    closeAndFinish({id});
}

TEST_F(EventLoopTest, AMaximisedChildFillsTheFrameAndFollowsItsSize) {
    WindowDescription frame = plainWindow("frame");
    frame.width = 300;
    frame.height = 200;
    StartProcedure(
        [&] {
            Window* window = DeclareWindow(frame, WindowKind::Frame);
            OpenWindow(window);
            // The child's procedure is started from the frame's thread once the frame is open, so
            // the child opens inside an existing frame.
            StartProcedure(
                [&] {
                    runRecordingWindow(plainWindow("child"), WindowKind::Child, log,
                                       [](int code, int) {
                                           // Maximize is set on the child's OpenWindow, so one
                                           // Sized follows OpenWindow and GainFocus.
                                           if (code == EVENT::OpenWindow)
                                               SetProperty(0, PROP::Maximize, 1);
                                           return LoopAnswer::CarryOn;
                                       });
                },
                25000);
            // The frame runs a loop of its own that only carries on, keeping it open while the
            // child logs.
            EventLoop(window, [] { return LoopAnswer::CarryOn; });
            ReleaseWindow(window);
        },
        25000);
    settle();
    std::uint32_t child = windowTitled("child");
    EXPECT_EQ((std::vector<std::string>{entry("child", EVENT::OpenWindow, 0),
                                        entry("child", EVENT::GainFocus, 0),
                                        entry("child", EVENT::Sized, 0)}),
              log.entries());
    // The maximised child takes the frame's whole 300 by 200 from the origin.
    EXPECT_EQ((toolkit::Rect{0, 0, 300, 200}), screen.window(child)->rect);
    EXPECT_TRUE(screen.window(child)->maximized);
    log.clear();
    windowInput().userResizes(windowTitled("frame"), 400, 250);
    settle();
    EXPECT_EQ((std::vector<std::string>{entry("child", EVENT::Sized, 0)}), log.entries());
    // After the frame is resized to 400 by 250, the child logs Sized again and its Width follows
    // to 400.
    EXPECT_EQ(400, getWindowProperty(child, 0, PROP::Width).toLong());
    closeAndFinish({windowTitled("frame")});
}

TEST_F(EventLoopTest, ActivationMovesBetweenWindowsAsTheUserWorksInThem) {
    WindowDescription first = plainWindow("first");
    first.controls = {control(ControlType::Button, "?B", "B")};
    StartProcedure([&] { runRecordingWindow(first, WindowKind::Plain, log); }, 25000);
    settle();
    StartProcedure([&] { runRecordingWindow(plainWindow("second"), WindowKind::Plain, log); },
                   25000);
    settle();
    log.clear();
    // Focusing a control in the first window makes it active: it gains the focus and logs Selected
    // 1, while the second, active until then, logs LoseFocus.
    windowInput().userFocuses(windowTitled("first"), 1);
    settle();
    // The two windows run on threads of their own: compare each one's events.
    std::vector<std::string> firstSaw;
    std::vector<std::string> secondSaw;
    for (const std::string& line : log.entries())
        (line.rfind("first", 0) == 0 ? firstSaw : secondSaw).push_back(line);
    EXPECT_EQ((std::vector<std::string>{entry("first", EVENT::GainFocus, 0),
                                        entry("first", EVENT::Selected, 1)}),
              firstSaw);
    EXPECT_EQ((std::vector<std::string>{entry("second", EVENT::LoseFocus, 0)}), secondSaw);
    EXPECT_EQ(windowTitled("first"), screen.activeWindow());
    closeAndFinish({windowTitled("first"), windowTitled("second")});
}

} // namespace
} // namespace tamberlo::testing
