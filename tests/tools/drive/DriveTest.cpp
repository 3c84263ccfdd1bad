// The drive and its commands against a small program of the test's own: a frame with a menu, a
// status bar and a timer, a child window with an entry, buttons, a link region and a question
// box, and plain windows opened from the menu, each on a thread of its own as the calculator's
// windows are.

#include "tools/drive/Drive.h"
#include "framework/errors/Halt.h"
#include "platform/os/DesktopSettings.h"
#include "platform/os/Shell.h"
#include "runtime/datetime/TodayAndClock.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/decimal/UseVariable.h"
#include "runtime/window/Controls.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/ModalBox.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"
#include "runtime/window/Window.h"
#include "tests/support/TempDirectory.h"
#include "tools/console/Console.h"
#include "tools/drive/DriveCommands.h"
#include "tools/drive/DriveOptions.h"
#include "tools/drive/ScriptOutput.h"
#include "tools/drive/WindowNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tamberlo::drive {
namespace {

// --- The program --------------------------------------------------------------------------

void About() {
    // A plain window with one button, opened from the Help menu; each call runs on a thread of its
    // own, so several can be open at once, which the numbering test relies on.
    WindowDescription description;
    description.title = "About";
    description.width = 100;
    description.height = 40;
    description.systemMenu = true;
    ControlDescription close = control(ControlType::Button, "?CLOSE", "&Close");
    // As the default button, Close is what the Enter key presses, so "key about2 Enter" closes the
    // window.
    close.defaultButton = true;
    description.controls = {close};
    Window* window = DeclareWindow(description, WindowKind::Plain);
    OpenWindow(window);
    EventLoop(window, [] {
        // Controls are numbered from 1 in the order of description.controls, so 1 is Close; the
        // handler always answers CarryOn, so the window ends through the posted close event and
        // not through the handler's answer.
        if (AcceptedControl() == 1)
            PostEvent(EVENT::CloseWindow);
        return LoopAnswer::CarryOn;
    });
    // Reached only after the event loop has returned, that is, once the window has closed.
    ReleaseWindow(window);
}

void Calculator() {
    // Bound to control 1 below, so what is typed into ?AMOUNT lands in these bytes once the entry
    // is read, and Twice doubles them in place.
    char amount[6] = {}; // DECIMAL(6, 2), zero
    WindowDescription description;
    description.width = 200;
    description.height = 100;
    // Hidden until the question box has been answered; the box test reads "visible" as 0 before
    // and 1 after.
    ControlDescription answer = control(ControlType::Prompt, "?ANSWER", "none");
    answer.hidden = true;
    // This order fixes the numbers the handler and the tests use: 1 ?AMOUNT, 2 ?TWICE, 3 ?LINK, 4
    // ?ASK, 5 ?ANSWER.
    description.controls = {control(ControlType::Entry, "?AMOUNT", "n-15.2"),
                            control(ControlType::Button, "?TWICE", "Twice"),
                            control(ControlType::String, "?LINK", "site.example", 10, 60, 50, 10),
                            control(ControlType::Button, "?ASK", "Ask"), answer};
    // Ties control 1 to `amount` as a decimal of 6 bytes with 2 places.
    const VariableBinding uses[] = {{1, {VariableType::Decimal, amount, 6, 2}}};
    Window* window = DeclareWindow(description, WindowKind::Child, uses);
    OpenWindow(window);
    // Captures by reference so that the handler reads and stores the same `amount` that control 1
    // is bound to.
    EventLoop(window, [&] {
        switch (CurrentEvent()) {
        case EVENT::OpenWindow:
            // The region is made at run time as number 100, outside the declared 1 to 5; the tests
            // reach it only as #100.
            CreateControl(100, 4 /* region */);
            SetProperty(100, PROP::Imm, 1);
            // Copies the position and size of control 3, the ?LINK text, so the region lies
            // exactly over the text and catches the mouse there.
            for (int property : {PROP::Xpos, PROP::Ypos, PROP::Width, PROP::Height})
                SetProperty(100, property, GetProperty(3, property));
            SetProperty(100, PROP::Hide, 0);
            // The test reads this cursor back through "prop calc #100" as "~hand.cur".
            SetProperty(100, PROP::Cursor, "~hand.cur");
            break;
        case EVENT::MouseUp:
            // Only a button release on the region opens the address, whichever button it is; a
            // press does not, and the text beneath reports no mouse events at all.
            if (EventControl() == 100)
                os::shell().open("http://site.example/");
            break;
        case EVENT::Accepted:
            // Twice: the entry has already been read into `amount`, then amount x 2 is computed on
            // the decimal stack and stored back, so 1234.5 becomes 2469.00.
            if (AcceptedControl() == 2) {
                pushDecimal(amount, 6, 2);
                pushLong(2);
                decimalMultiply();
                storeDecimal(amount, 6, 2);
                // The store changes only the variable; redisplaying control 1 makes the entry show
                // the new value, which "show" prints as [2,469.00].
                Redisplay(1);
            } else if (AcceptedControl() == 4) {
                toolkit::BoxData box;
                box.caption = "Question";
                box.text = "Go on?";
                box.buttons = {{4, "Yes"}, {8, "No"}};
                box.defaultButton = 8;
                // Blocks this window's thread until the box is answered; answering 8 makes one
                // beep and shows "answer 8" in control 5.
                const std::int32_t pressed = RunModalBox(box);
                if (pressed == 8)
                    Beep();
                SetProperty(5, PROP::Text, "answer " + std::to_string(pressed));
                SetProperty(5, PROP::Hide, 0);
            }
            break;
        default:
            break;
        }
        return LoopAnswer::CarryOn;
    });
    ReleaseWindow(window);
}

void showClock() {
    // Status section 1 gets the day number and section 2 the clock; with the clock at 09:00 the
    // test reads 3240001, that is 9 x 360000 hundredths plus 1.
    SetProperty(0, PROP::StatusText, std::to_string(TODAY()), 1);
    SetProperty(0, PROP::StatusText, std::to_string(CLOCK()), 2);
}

int miniProgram() {
    // Paired with releaseThread before returning, so the thread is registered for the whole life
    // of the frame.
    adoptThread();
    std::int32_t drag = 0;
    // When full-window dragging is on, the program switches it off and writes that to win.ini; it
    // switches it back on before it ends, so the test's "drag" reads 0 while it runs and 1
    // afterwards.
    os::SystemParametersInfoA(os::SPI_GETDRAGFULLWINDOWS, 0, &drag, 0);
    if (drag)
        os::SystemParametersInfoA(os::SPI_SETDRAGFULLWINDOWS, 0, nullptr, os::SPIF_UPDATEINIFILE);
    WindowDescription description;
    description.title = "Mini";
    description.width = 300;
    description.height = 200;
    description.systemMenu = true;
    // In hundredths of a second: 100 is one tick per second, the value "prop frame #0 31878"
    // prints.
    description.timer = 100;
    // Two status sections; "status 3" is refused as no such section.
    description.statusWidths = {-1, 80};
    // Exit runs closeFrameAction; About has no action of its own and is handled by the frame's
    // event loop as control -5, which tests may also press as #-5.
    description.menuBar = {
        {"&File", "?FILE", "", 0, {{"E&xit", "?EXIT", "", closeFrameAction, {}}}},
        {"&Help", "?HELP", "", 0, {{"About", "?ABOUT", "", 0, {}}}}};
    Window* frame = DeclareWindow(description, WindowKind::Frame);
    OpenWindow(frame);
    // The calculator child starts on a thread of its own before the frame's loop begins.
    StartProcedure(&Calculator, 25000);
    EventLoop(frame, [] {
        // The status bar is filled once when the frame opens and again on each timer tick, so
        // between ticks it lags behind a moved clock.
        if (CurrentEvent() == EVENT::OpenWindow || CurrentEvent() == EVENT::Timer)
            showClock();
        // Every About press starts a new thread with a new window, so About windows can pile up.
        if (AcceptedControl() == -5)
            StartProcedure(&About, 25000);
        return LoopAnswer::CarryOn;
    });
    ReleaseWindow(frame);
    if (drag)
        os::SystemParametersInfoA(os::SPI_SETDRAGFULLWINDOWS, 1, nullptr, os::SPIF_UPDATEINIFILE);
    releaseThread();
    // The drive's finish() reports this value as "exit 7".
    return 7;
}

// --- The session --------------------------------------------------------------------------

class DriveTest : public ::testing::Test {
protected:
    // DragFullWindows=1 in this fresh folder is what the program reads at start and then switches
    // off.
    void SetUp() override {
        std::ofstream(system / "win.ini") << "[Desktop]\nDragFullWindows=1\n";
        DriveOptions options;
        options.systemDirectory = system.path();
        drive = std::make_unique<Drive>(options);
        // The commands must be registered before the program starts, since they act on this same
        // drive.
        registerDriveCommands(commands, *drive);
        drive->start(&miniProgram);
    }

    // Plain windows are closed only once the program has ended; while it is still running they are
    // left as they are.
    void TearDown() override {
        // Plain windows outlive the program; close them so that every thread ends.
        if (drive->ended())
            for (const OpenWindowInfo& window : openWindows())
                windowInput().userCloses(window.id);
        // The drive is destroyed only after the wait, so no program thread outlives it.
        EXPECT_TRUE(waitUntilThreadsEnded());
        drive.reset();
    }

    // The lines the console prints for a script (lines separated by "\n").
    std::string run(const std::string& script) {
        // Each call runs a new console over the same command table, so state such as the clock,
        // the open windows and the URLs carries from one call to the next.
        std::istringstream in(script);
        std::string out;
        console::Console(commands).run(in, [&out](std::string_view line) {
            out += line;
            out += '\n';
        });
        return out;
    }

    // Declared before `drive`, so the folder holding win.ini outlives the drive even without the
    // reset in TearDown.
    testing::TempDirectory system;
    console::CommandTable commands;
    std::unique_ptr<Drive> drive;
};

// "show #1" prints the typed text before it is read; pressing Twice reads it, doubles it and shows
// the grouped result; prop 31745 (Type) of the entry reads 8.
TEST_F(DriveTest, TypingPressingAndReadingWhatTheControlsShow) {
    EXPECT_EQ("frame calc\n"
              "ok\n[1234.5]\nok\n[2,469.00]\n"
              "1\n0\n8\n~hand.cur\n",
              run("windows\n"
                  "type\tcalc\t?AMOUNT\t1234.5\n"
                  "show\tcalc\t#1\n"      // typed, not read yet
                  "press\tcalc\t?twice\n" // labels match in any case; the entry is read first
                  "show\tcalc\t?AMOUNT\n"
                  "visible\tcalc\t?TWICE\n"
                  "visible\tcalc\t?ANSWER\n"
                  "prop\tcalc\t#1\t31745\n"      // Type: entry
                  "prop\tcalc\t#100\t31837\n")); // Cursor of the region made at run time
    // Exit goes through the menu's closeFrameAction.
    EXPECT_EQ("ok\n", run("press\tframe\t?EXIT\n"));
    EXPECT_EQ("exit 7", drive->finish());
}

// The day moves only through "clock", and the timer fires only through "advance": 99 hundredths
// bring no tick, the 100th does (4320001 + 100 = 4320101), and 150 more reach only the tick at
// +200 (4320201).
TEST_F(DriveTest, TheClockStandsStillUntilMovedAndTimersFireAsItMoves) {
    // 12 October 2010 09:00 when the program starts; its timer ticks every second.
    EXPECT_EQ("[76624]\n[3240001]\n"
              "ok\n[76624]\n"
              "ok\nok\n[76624]\n"
              "ok\n[76625]\n[4320101]\n"
              "ok\n[4320201]\n",
              run("status\t1\nstatus\t2\n"
                  "clock\t76625\t4320001\n" // the next day, noon
                  "status\t1\n"
                  "advance\t0\n"
                  "advance\t99\n"
                  "status\t1\n"
                  "advance\t1\n" // the first tick, one second after the timer was set
                  "status\t1\nstatus\t2\n"
                  "advance\t150\n"
                  "status\t2\n"));
    run("press\tframe\t?EXIT\n");
}

// "urls" lists the addresses opened since it was last used, then starts again from none: two after
// the right and middle releases, none after the release on the text.
TEST_F(DriveTest, LinksOpenOnReleaseOfAnyButtonButNotOnPress) {
    EXPECT_EQ("ok\nok\nnone\n"
              "ok\nhttp://site.example/\n"
              "ok\nok\nok\nok\nhttp://site.example/ http://site.example/\n"
              "ok\nnone\n",
              run("mouse\tcalc\t#100\tin\n"
                  "mouse\tcalc\t#100\tdown-left\n"
                  "urls\n"
                  "mouse\tcalc\t#100\tup-left\n"
                  "urls\n"
                  "mouse\tcalc\t#100\tdown-right\n"
                  "mouse\tcalc\t#100\tup-right\n"
                  "mouse\tcalc\t#100\tmove\n"
                  "mouse\tcalc\t#100\tup-middle\n"
                  "urls\n"
                  "mouse\tcalc\t?LINK\tup-left\n" // the text itself reports no mouse events
                  "urls\n"));
    run("press\tframe\t?EXIT\n");
}

// Numbers are not reused: after about1 closes, the next About becomes about3, and about2 keeps its
// name.
TEST_F(DriveTest, PlainWindowsKeepTheirNumbersWhileOthersCloseAndOpen) {
    EXPECT_EQ("ok\nok\nframe calc about1 about2\n"
              "ok\nframe calc about2\n"
              "ok\nframe calc about2 about3\n"
              "ok\nframe calc about3\n",
              run("press\tframe\t?ABOUT\n"
                  "press\tframe\t#-5\n"
                  "windows\n"
                  "close\tabout1\n"
                  "windows\n"
                  "press\tframe\t?ABOUT\n"
                  "windows\n"
                  "key\tabout2\tEnter\n" // the default button closes it
                  "windows\n"));
    // The frame's shutdown leaves plain windows open; the program is over all the same.
    EXPECT_EQ("ok\n\nerror no window about3\n",
              run("press\tframe\t?EXIT\nwindows\nshow\tabout3\t?CLOSE\n"));
    EXPECT_EQ("exit 7", drive->finish());
}

// While the box is up, "windows" still lists only the frame and the calculator.
TEST_F(DriveTest, TheBoxOnScreenIsReadAndAnswered) {
    EXPECT_EQ("none\nok\n[Question] [Go on?] 12 8\nframe calc\n"
              "error the box has no button 2\nok\n"
              "none\n1\n[answer 8]\n1\n",
              run("box\n"
                  "press\tcalc\t?ASK\n"
                  "box\n"
                  "windows\n"
                  "answer\t2\n"
                  "answer\t8\n"
                  "box\n"
                  "beeps\n"
                  "show\tcalc\t?ANSWER\n"
                  "visible\tcalc\t?ANSWER\n"));
    run("press\tframe\t?EXIT\n");
}

// The setting restored at exit is written to win.ini, so the file still holds DragFullWindows=1
// after the program has ended.
TEST_F(DriveTest, DraggingIsReadFromWinIniWhileTheProgramRunsAndAfterItEnds) {
    EXPECT_EQ("0\nok\n1\n", run("drag\npress\tframe\t?EXIT\ndrag\n"));
    EXPECT_EQ("exit 7", drive->finish());
    std::ifstream file(system / "win.ini");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(std::string::npos, text.find("DragFullWindows=1")) << text;
}

// Each bad line prints one error and the console carries on, as the final "windows" line shows; a
// value beyond its range, such as clock 8640001 or status 0, is reported apart from a missing
// section.
TEST_F(DriveTest, MalformedCommandsAreReportedAndTheRunGoesOn) {
    const struct {
        const char* line;
        const char* printed;
    } cases[] = {
        {"", "error empty line"},
        {"nonsense", "error unknown command"},
        {"type\tcalc", "error wrong number of fields"},
        {"show\tcalc\t?AMOUNT\textra", "error wrong number of fields"},
        {"show\tcalc\t\\q", "error bad escape"},
        {"show\tnowhere\t?AMOUNT", "error no window nowhere"},
        {"show\tcalc\t?NOPE", "error no control ?NOPE"},
        {"show\tcalc\tAMOUNT", "error bad control AMOUNT (?LABEL or #N)"},
        {"show\tcalc\t?", "error bad control ? (?LABEL or #N)"},
        {"show\tcalc\t#999", "error no control #999"},
        {"show\tcalc\t#x", "error bad control #x"},
        {"show\tcalc\t#0", "error no control #0"},
        {"prop\tframe\t#0\t31878", "100"}, // the window itself: its Timer
        {"prop\tcalc\t#1\tx", "error not a number"},
        {"key\tcalc\tSpace", "error unknown key Space (Enter, Escape or Tab)"},
        {"mouse\tcalc\t#100\tclick", "error unknown mouse action click"},
        {"clock\t3\t1", "error number out of range"},
        {"clock\t76624\t8640001", "error number out of range"},
        {"advance\t-1", "error number out of range"},
        {"advance\t8640001", "error number out of range"},
        {"status\t3", "error no status section 3"},
        {"status\t0", "error number out of range"},
        {"answer\t1", "error no box on screen"},
        {"close\tbox", "error no window box"},
    };
    std::string script;
    std::string expected;
    for (const auto& [line, printed] : cases) {
        script += std::string(line) + "\n";
        expected += std::string(printed) + "\n";
    }
    // Only the windows line comes after all the cases, proving that no bad line ended the session.
    EXPECT_EQ(expected + "frame calc\n", run(script + "windows\n"));
    run("press\tframe\t?EXIT\n");
}

// finish() reports a program that has not ended yet as "running" and leaves it running.
TEST_F(DriveTest, AProgramStillRunningAtTheEndIsReportedAsRunning) {
    EXPECT_EQ("running", drive->finish());
    EXPECT_FALSE(drive->ended());
    // Ending it leaves dragging as it was before the program switched it off.
    EXPECT_EQ("0\n", run("drag\n"));
    // abandon() puts dragging back to what it was before the program changed it, even though the
    // frame is still open.
    drive->abandon();
    EXPECT_EQ("1\n", run("drag\n"));
    run("close\tframe\n"); // the frame's own close command ends it as well
    EXPECT_TRUE(drive->ended());
    EXPECT_EQ("exit 7", drive->finish());
}

// stdout goes to a file; _Exit(9) marks a failed redirect, which then fails the exit-code check.
TEST(ScriptOutputDeathTest, AHaltEndsTheScriptWithItsExitLine) {
    testing::TempDirectory folder;
    const std::filesystem::path printed = folder / "stdout";
    EXPECT_EXIT(
        {
            if (!std::freopen(printed.c_str(), "w", stdout))
                std::_Exit(9);
            printLine("ok");
            printExitOnHalt();
            printExitOnHalt(); // once is enough
            haltProcess(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(printed);
    // printExitOnHalt was called twice, yet the halt prints its exit line only once.
    EXPECT_EQ("ok\nexit 0\n", std::string(std::istreambuf_iterator<char>(in), {}));
}

// Windows are named by kind: the frame is "frame", a child is "calc", a plain window is "about"
// with a number, and an id the predicate calls modal is "box".
TEST(WindowNames, NamesFollowWhatWindowsAreAndNumbersStayWithTheirWindows) {
    using K = WindowKind;
    // One WindowNames serves all calls here, so numbers given earlier carry into later lists.
    WindowNames names;
    const auto modal = [](std::uint32_t id) { return id >= 100; };
    const auto listed = [&](std::vector<std::pair<std::uint32_t, K>> windows) {
        std::vector<OpenWindowInfo> open;
        for (const auto& [id, kind] : windows) {
            OpenWindowInfo info;
            info.id = id;
            info.kind = kind;
            open.push_back(info);
        }
        std::string line;
        for (const NamedWindow& window : names.name(open, modal))
            line += window.name + "=" + std::to_string(window.id) + " ";
        return line;
    };
    EXPECT_EQ("frame=1 calc=2 about1=3 about2=4 ",
              listed({{1, K::Frame}, {2, K::Child}, {3, K::Plain}, {4, K::Plain}}));
    EXPECT_EQ(
        "frame=1 calc=2 about2=4 about3=5 box=100 ",
        listed({{1, K::Frame}, {2, K::Child}, {4, K::Plain}, {5, K::Plain}, {100, K::Plain}}));
    // A modal window over another takes the name; a second child is numbered.
    EXPECT_EQ(
        "frame=1 calc=2 calc2=6 box=101 ",
        listed({{1, K::Frame}, {2, K::Child}, {100, K::Plain}, {6, K::Child}, {101, K::Plain}}));
    OpenWindowInfo child;
    child.id = 6;
    child.kind = K::Child;
    // Id 6 was named calc2 by an earlier call, so even alone it keeps that name, and "calc" finds
    // no window.
    EXPECT_EQ(std::optional<std::uint32_t>(6), findWindow(names.name({child}, modal), "calc2"));
    EXPECT_EQ(std::nullopt, findWindow(names.name({child}, modal), "calc"));
}

TEST(DriveOptions, ParsesTheFourOptionsAndRefusesEverythingElse) {
    const struct {
        std::vector<const char*> arguments;
        const char* error; // nullptr: accepted
    } cases[] = {
        {{"drive"}, nullptr},
        {{"drive", "--system-dir", "S", "--env", "E", "--cwd", "C"}, nullptr},
        {{"drive", "--system-dir"}, "--system-dir needs a DIR"},
        {{"drive", "--env", ""}, "--env needs a FILE"},
        {{"drive", "--cwd", "a", "--cwd", "b"}, "--cwd given twice"},
        {{"drive", "--profile", "x"}, "unknown option --profile"},
        {{"drive", "S"}, "unknown option S"},
        {{"drive", "--regional", "win.ini", "--regional", "desktop"}, "--regional given twice"},
        {{"drive", "--regional", "locale"}, "--regional takes desktop or win.ini, not locale"},
        {{"drive", "--regional"}, "--regional needs desktop or win.ini"},
    };
    // Each refused case must yield no options and report exactly the expected text.
    for (const auto& [arguments, error] : cases) {
        std::string reported;
        const auto options =
            parseDriveOptions(static_cast<int>(arguments.size()), arguments.data(), reported);
        if (!error) {
            EXPECT_TRUE(options) << reported;
            continue;
        }
        EXPECT_FALSE(options);
        EXPECT_EQ(error, reported);
    }
    const char* all[] = {"drive", "--system-dir", "S", "--env", "E", "--cwd", "C"};
    // The error text is not checked here; the temporary string lives until the end of this
    // statement.
    const auto options = parseDriveOptions(7, all, *std::make_unique<std::string>());
    ASSERT_TRUE(options);
    EXPECT_EQ("S", options->systemDirectory->string());
    EXPECT_EQ("E", options->environment.string());
    EXPECT_EQ("C", options->currentDirectory->string());
    // Without --regional the source is WinIni.
    EXPECT_EQ(RegionalSource::WinIni, options->regional);
    const char* desktop[] = {"drive", "--regional", "desktop"};
    EXPECT_EQ(RegionalSource::Desktop,
              parseDriveOptions(3, desktop, *std::make_unique<std::string>())->regional);
}

} // namespace
} // namespace tamberlo::drive
