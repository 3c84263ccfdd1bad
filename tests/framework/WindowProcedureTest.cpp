// A frame, a child window and a plain window, each run by its own window procedure on its own
// thread, the way the program's windows are.

#include "framework/WindowProcedure.h"
#include "framework/ControllerGlobals.h"
#include "framework/ProcedureNames.h"
#include "framework/ToolbarDispatcher.h"
#include "framework/WindowController.h"
#include "runtime/window/Controls.h"
#include "runtime/window/Inspection.h"
#include "runtime/window/Properties.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include <algorithm>
#include <map>

namespace tamberlo::testing {
namespace {

// Set by the test before the frame starts; each procedure's Controller appends to it from its own
// thread.
Log* journal = nullptr; // what the procedures did, in order

// Last response per procedure name; run() writes it from each procedure thread and the test reads
// it, both under responsesMutex.
std::map<std::string, int>& responses() {
    static std::map<std::string, int> byProcedure;
    return byProcedure;
}
std::mutex responsesMutex;

struct Locals {
    Window* window = nullptr;
    ToolbarDispatcher toolbar;
    std::string name;
};

// Declared ahead because the Controller starts them.
void Child();
void Plain();

// One controller for all three procedures; what it does beyond the base class depends on the name
// in its locals.
class Controller : public ProcedureController<Locals> {
public:
    using ProcedureController::ProcedureController;

    // Journals before SetUpProcedure, so even a failing setup is journalled; the child started
    // below from the frame's SetUp logs its own SetUp only after "Frame loop", as the test
    // expects.
    Severity SetUp() override {
        journal->add(ProcedureLocals->name + " SetUp");
        if (Severity result = SetUpProcedure(ProcedureLocals->name, &ProcedureLocals->toolbar);
            result != SeverityNone)
            return result;
        AttachWindow(ProcedureLocals->window);
        InstallAlerts();
        // The frame starts its child as the program's frame starts the calculator.
        if (ProcedureLocals->name == "Frame")
            StartProcedure(&Child, 25000);
        return SeverityNone;
    }

    void RunEventLoop() override {
        journal->add(ProcedureLocals->name + " loop");
        WindowController::RunEventLoop();
    }

    Severity TearDown() override { return TearDownProcedure(); }

    Severity OnAccepted() override {
        // A menu choice of -5, which the test makes in the frame's menu, starts the plain window's
        // procedure on a thread of its own.
        if (AcceptedControl() == -5)
            StartProcedure(&Plain, 25000);
        Severity result = WindowController::OnAccepted();
        // After the base handling, the Plain window's only button, control 1, posts CloseWindow;
        // that is how the Enter key closes it in the test.
        if (AcceptedControl() == 1 && ProcedureLocals->name == "Plain")
            PostEvent(EVENT::CloseWindow);
        return result;
    }

    Severity OnWindowEvent() override {
        // Journals CloseDown; the frame's exit is expected to end with the child's.
        if (CurrentEvent() == EVENT::CloseDown)
            journal->add(ProcedureLocals->name + " CloseDown");
        return WindowController::OnWindowEvent();
    }
};

WindowDescription describe(std::string title) {
    WindowDescription description = plainWindow(std::move(title));
    ControlDescription button;
    button.type = ControlType::Button;
    button.label = "?CLOSE";
    button.text = "&Close";
    // Being the default button lets the Enter key press it.
    button.defaultButton = true;
    description.controls = {button};
    return description;
}

void run(std::string name, WindowKind kind, WindowDescription description) {
    Locals locals;
    locals.name = std::move(name);
    locals.window = DeclareWindow(description, kind);
    std::uint8_t response =
        executeWindowProcedure(std::make_unique<Controller>(&locals), locals.window);
    // Locked because the three procedure threads finish at different times and the test reads the
    // map too.
    std::lock_guard lock(responsesMutex);
    responses()[locals.name] = *ThreadInstance(LastResponse);
    EXPECT_EQ(response, *ThreadInstance(LastResponse));
    // Each thread's procedure name must be withdrawn once its procedure returns.
    EXPECT_EQ("", procedureNames().CurrentProcedureName());
}

void Frame() {
    WindowDescription frame = describe("Frame");
    // The frame has no buttons, only a File and a Help menu; its Exit item carries
    // closeFrameAction.
    frame.controls.clear();
    frame.menuBar = {{"&File", "?FILE", "", 0, {{"E&xit", "?EXIT", "", closeFrameAction, {}}}},
                     {"&Help", "?HELP", "", 0, {{"About", "?ABOUT", "", 0, {}}}}};
    run("Frame", WindowKind::Frame, frame);
}

void Child() {
    run("Child", WindowKind::Child, describe("Child"));
}

void Plain() {
    run("Plain", WindowKind::Plain, describe("Plain"));
}

using WindowProcedureTest = WindowTest;

TEST_F(WindowProcedureTest, AFrameWithAChildAndAPlainWindowRunsAndShutsDownInOrder) {
    journal = &log;
    responses().clear();
    StartProcedure(&Frame, 25000);
    settle();
    std::uint32_t frame = windowTitled("Frame");
    std::uint32_t child = windowTitled("Child");
    ASSERT_NE(0u, child);
    EXPECT_EQ(frame, screen.window(child)->parent) << "the child opens in the frame";

    // The child started in the frame's SetUp runs only once the frame's loop waits.
    std::vector<std::string> seen = log.entries();
    EXPECT_EQ((std::vector<std::string>{"Frame SetUp", "Frame loop", "Child SetUp", "Child loop"}),
              seen);

    windowInput().userChoosesMenu(frame, -5);
    settle();
    std::uint32_t plain = windowTitled("Plain");
    ASSERT_NE(0u, plain);
    // Frame, child and plain window, each on its own thread.
    EXPECT_EQ(3, liveThreadCount());

    windowInput().userChoosesMenu(frame, -3); // E&xit
    settle();
    seen = log.entries();
    EXPECT_EQ("Child CloseDown", seen.back());
    EXPECT_EQ(0u, windowTitled("Frame"));
    EXPECT_EQ(0u, windowTitled("Child"));
    EXPECT_EQ(plain, windowTitled("Plain")) << "plain windows are not closed by the frame";
    // Only the plain window's thread is left.
    EXPECT_EQ(1, liveThreadCount());
    {
        std::lock_guard lock(responsesMutex);
        EXPECT_EQ(2, responses()["Frame"]);
        EXPECT_EQ(2, responses()["Child"]);
    }

    windowInput().userKey(plain, toolkit::Key::Enter); // the default button closes it
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_TRUE(openWindows().empty());
    std::lock_guard lock(responsesMutex);
    EXPECT_EQ(2, responses()["Plain"]);
}

} // namespace
} // namespace tamberlo::testing
