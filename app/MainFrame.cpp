/*
 * Describes and runs the application frame. Its set-up reads the regional settings and builds the
 * money pictures before it starts the calculator procedure, which reads those pictures. Before the
 * loop runs, the window timer is forced into 1 to 100 hundredths and the status bar is filled.
 * Each Timer event rewrites the date and time sections. Accepting the About item starts a new
 * About procedure each time. dayName maps a date serial to a weekday by slicing the fixed-width
 * name table.
 */
#include "app/MainFrame.h"

#include "app/AboutWindow.h"
#include "app/CalculatorWindow.h"
#include "app/RegionalMoney.h"
#include "base/StartupTrace.h"
#include "base/TrimBlanks.h"
#include "framework/ToolbarDispatcher.h"
#include "framework/WindowController.h"
#include "framework/WindowProcedure.h"
#include "runtime/datetime/TodayAndClock.h"
#include "runtime/picture/Format.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Threads.h"
#include "runtime/window/Window.h"

#include <string_view>

namespace tamberlo::app {

namespace {

// Seven day names, each padded to 9 characters, Sunday first.
constexpr std::string_view DayNames =
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
// Name i occupies characters i × 9 to i × 9 + 8. For example, Wednesday is at 27 to 35.
constexpr int dayNameLength = 9;

// One tick a second, in hundredths.
constexpr int statusTimer = 100;

// "E&xit" carries closeFrameAction. The About item has no action and is recognised in OnAccepted
// by its number, aboutItem.
WindowDescription describeFrame() {
    WindowDescription d;
    d.label = "Main";
    d.title = "Calculate Commission.   Powered by Quorvane";
    d.width = 361;
    d.height = 226;
    d.centred = true;
    d.font = {"MS Sans Serif", 8, 400, false, false, -1};
    d.icon = "moneyNS.ico";
    d.systemMenu = true;
    d.minimizeBox = true;
    d.maximizeBox = true;
    d.resizable = false;
    d.menuBar = {
        {"&File",
         "?FILEMENU",
         "",
         0,
         {{"E&xit", "?EXIT", "Exit this application", closeFrameAction, {}}}},
        {"&Help", "?HELPMENU", "", 0, {{"About this program", "?HELPABOUTTHISPROGRAM", "", 0, {}}}},
    };
    d.statusWidths = {-1, 80, 120, 45};
    return d;
}

struct FrameLocals {
    Window* window = nullptr;
    ToolbarDispatcher toolbar;
};

class FrameController final : public ProcedureController<FrameLocals> {
public:
    using ProcedureController::ProcedureController;

    // The regional money pictures are built before StartProcedure, since MainWindow reads them
    // when its window opens. A failing SetUpProcedure returns before any of this.
    Severity SetUp() override {
        if (Severity result = SetUpProcedure("Main", &ProcedureLocals->toolbar);
            result != SeverityNone)
            return result;
        ReadRegionalSettings();
        BuildMoneyPictures();
        base::startupPhase("frame: regional money pictures");
        AttachWindow(ProcedureLocals->window);
        base::startupPhase("frame: window open");
        InstallAlerts();
        // Runs once the frame's loop first waits, so the calculator opens in the open frame.
        StartProcedure(&MainWindow, procedureStack);
        return SeverityNone;
    }

    Severity TearDown() override { return TearDownProcedure(); }

    // A timer outside 1 to 100 is reset to statusTimer, one tick a second. updateStatus runs
    // before the loop, so the status bar is filled before the first tick.
    void RunEventLoop() override {
        if (std::int64_t timer = GetProperty(0, PROP::Timer).toLong(); timer < 1 || timer > 100)
            SetProperty(0, PROP::Timer, statusTimer);
        updateStatus();
        WindowController::RunEventLoop();
    }

    // Each accept of the About item starts another About procedure with its own stack. The base
    // handler still runs afterwards.
    Severity OnAccepted() override {
        if (AcceptedControl() == aboutItem)
            StartProcedure(&About, procedureStack);
        return WindowController::OnAccepted();
    }

    Severity OnWindowEvent() override {
        Severity result = WindowController::OnWindowEvent();
        if (CurrentEvent() == EVENT::Timer)
            updateStatus();
        return result;
    }

private:
    // The date is read once, so that the day name and the date always agree, even at midnight.
    static void updateStatus() {
        std::int32_t today = TODAY();
        SetProperty(0, PROP::StatusText, dayName(today) + ", " + FORMAT(today, "D18"), dateSection);
        SetProperty(0, PROP::StatusText, FORMAT(CLOCK(), "T8"), timeSection);
    }
};

} // namespace

const WindowDescription& mainFrameDescription() {
    static const WindowDescription description = describeFrame();
    return description;
}

// C++'s % keeps the sign of the serial, hence the correction. For example, -1 % 7 is -1, which
// becomes 6, Saturday. A serial of 10 gives 3, substr(27, 9), "Wednesday". "Tuesday  " loses its
// two trailing blanks.
std::string dayName(std::int32_t serial) {
    std::int32_t weekday = serial % 7;
    if (weekday < 0)
        weekday += 7;
    return std::string(base::trimTrailingBlanks(
        DayNames.substr(static_cast<std::size_t>(weekday) * dayNameLength, dayNameLength)));
}

// The locals live on this thread's stack until the frame's procedure returns.
void Main() {
    FrameLocals locals;
    locals.window = DeclareWindow(mainFrameDescription(), WindowKind::Frame);
    executeWindowProcedure(std::make_unique<FrameController>(&locals), locals.window);
}

} // namespace tamberlo::app
