/*
 * Drives a window procedure end to end. TestController wraps the controller base class and logs
 * the hooks it passes on. TestProcedure declares the six-control test window, binds entry 2 to
 * TestLocals::value and runs the controller until the window closes. The fixture starts that
 * procedure on its own thread, lets the window settle and works it through simulated input. Checks
 * then read the shared Log, the simulated screen and the response the thread leaves in
 * LastResponse. TestLocals carries the switches a test sets before start() and the values SetUp
 * records for the test thread to read afterwards, and RecordingComponent lets tests see when the
 * controller resets, refreshes or asks a component about an event.
 */
#include "framework/WindowController.h"
#include "framework/ControllerGlobals.h"
#include "framework/ProcedureNames.h"
#include "framework/ToolbarDispatcher.h"
#include "framework/WindowComponent.h"
#include "framework/WindowProcedure.h"
#include "runtime/window/Controls.h"
#include "runtime/window/Inspection.h"
#include "runtime/window/Properties.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include <atomic>
#include <future>

namespace tamberlo::testing {
namespace {

// Records what the controller asks of it; answers HandleCurrentEvent as told.
class RecordingComponent final : public WINDOWCOMPONENT {
public:
    explicit RecordingComponent(Log& log) : m_log(log) {}
    void TearDown() override { m_log.add("component TearDown"); }
    void Reset(std::uint8_t force) override {
        m_log.add("component Reset " + std::to_string(force));
    }
    bool NeedsRefresh() override { return needsRefresh; }
    void RegisterAlerts() override { m_log.add("component RegisterAlerts"); }
    // Only Accepted events are logged, so the expected logs show one such line per accepted press;
    // the returned answer goes back to the controller, and the OnEvent test shows that
    // SeverityNotice stops the close it was asked about.
    Severity HandleCurrentEvent() override {
        if (CurrentEvent() == EVENT::Accepted)
            m_log.add("component HandleCurrentEvent");
        return answer;
    }
    void Update() override { m_log.add("component Update"); }
    void Redisplay() override { m_log.add("component Redisplay"); }

    // Atomic because the test thread changes both while the procedure thread reads them in its
    // event loop.
    std::atomic<Severity> answer{SeverityNone};
    std::atomic<bool> needsRefresh{false};

private:
    Log& m_log;
};

// The data of the test window procedure: its window, toolbar and variable, and what the test
// wants the controller to do.
struct TestLocals {
    Window* window = nullptr;
    ToolbarDispatcher toolbar;
    // Three characters plus the terminator; TestProcedure binds the first three to entry 2, so
    // checks compare all three, e.g. typed "55" reads back as "55 ".
    char value[4] = "1  ";
    // Set by start() to the fixture's log before the procedure runs; TearDownIsSafeToCallTwice
    // sets its own.
    Log* log = nullptr;
    RecordingComponent* component = nullptr;
    bool failSetUp = false;
    bool gainFocusFirst = false;
    std::atomic<std::uint8_t> requestSeen{0};
    // SetUp overwrites the starting 9 with PendingRequest as it stands after SetUpProcedure, so an
    // expected 0 can only have come from SetUp.
    std::atomic<std::uint8_t> pendingRequestAfterSetUp{9};
    std::string nameDuringRun;
};

// Controls: 1 prompt, 2 entry (the variable), 3 "Done" (closes with response 1), 4 "All"
// (accept-all mode), 5 "Close" (posts EVENT:CloseWindow), 6 "Plain" (nothing of its own).
WindowDescription testWindow() {
    WindowDescription description = plainWindow("test");
    description.controls = {
        control(ControlType::Prompt, "?PROMPT", "Value:"),
        control(ControlType::Entry, "?VALUE"),
        control(ControlType::Button, "?DONE", "Done"),
        control(ControlType::Button, "?ALL", "All"),
        control(ControlType::Button, "?CLOSE", "Close"),
        control(ControlType::Button, "?PLAIN", "Plain"),
    };
    return description;
}

class TestController final : public ProcedureController<TestLocals> {
public:
    using ProcedureController::ProcedureController;

    Severity SetUp() override {
        // SetUpProcedure goes first and its failure ends SetUp at once; the failSetUp case below
        // fails only after it succeeded, so TearDown and the withdrawal of the name are checked on
        // a half-set-up procedure.
        if (Severity result = SetUpProcedure("Test", &ProcedureLocals->toolbar);
            result != SeverityNone)
            return result;
        // REQUEST is read after SetUpProcedure; the failing-setup test starts with PendingRequest
        // 4 and expects 4 here but 0 in PendingRequest afterwards.
        ProcedureLocals->requestSeen = REQUEST;
        ProcedureLocals->pendingRequestAfterSetUp = *ThreadInstance(PendingRequest);
        if (ProcedureLocals->failSetUp)
            return SeverityInternal;
        if (ProcedureLocals->component)
            AddComponent(*ProcedureLocals->component);
        AttachWindow(ProcedureLocals->window);
        // Queued ahead of the opening events, so the first event the loop logs is GainFocus,
        // before OpenWindow.
        if (ProcedureLocals->gainFocusFirst)
            postEventFirst(EVENT::GainFocus);
        InstallAlerts();
        // Read while the procedure runs, since finish() expects the name to be gone after it
        // returns.
        ProcedureLocals->nameDuringRun = procedureNames().CurrentProcedureName();
        return SeverityNone;
    }

    Severity TearDown() override {
        log("TearDown");
        return TearDownProcedure();
    }

    void OnFirstOpen() override {
        log("OnFirstOpen");
        WindowController::OnFirstOpen();
    }

    void Refresh(std::uint8_t force) override {
        log("Refresh");
        WindowController::Refresh(force);
    }

    Severity OnEvent() override {
        // Logged before the base class dispatches, so an event's line comes before the handler
        // lines it causes.
        log(eventText(CurrentEvent(), EventControl()));
        return WindowController::OnEvent();
    }

    Severity OnAccepted() override {
        log("OnAccepted");
        switch (AcceptedControl()) {
        case 3:
            CloseWithResponse(ResponseCompleted);
            break;
        case 4:
            // The accept-all test shows what follows: an Accepted event for entry 2 while
            // PROP::AcceptAll reads nonzero, which takes the case 2 branch.
            SelectControl(0);
            break;
        case 5:
            PostEvent(EVENT::CloseWindow);
            break;
        case 2:
            // Sets FORCEDRESET and writes 8 into the variable before refreshing; the test expects
            // FORCEDRESET still 1 and the entry still showing 1, and a later refresh outside this
            // mode to reset the component with 1 and show 8.
            if (GetProperty(0, PROP::AcceptAll).toLong()) {
                // In accept-all mode a refresh must change nothing.
                FORCEDRESET = 1;
                ProcedureLocals->value[0] = '8';
                Refresh(0);
                log("FORCEDRESET " + std::to_string(FORCEDRESET));
            }
            break;
        }
        // Every branch ends here, so Done, Close and the entry also get the base class's handling.
        return WindowController::OnAccepted();
    }

    Severity OnFieldEvent() override {
        if (CurrentEvent() == EVENT::Accepted)
            log("OnFieldEvent");
        return WindowController::OnFieldEvent();
    }

private:
    void log(std::string line) { ProcedureLocals->log->add(std::move(line)); }
};

std::uint8_t TestProcedure(TestLocals& locals) {
    // Binds entry 2 to the first 3 bytes of value as text; the window is declared before the
    // controller is built so SetUp can attach it.
    locals.window = DeclareWindow(testWindow(), WindowKind::Plain,
                                  {{{2, {VariableType::Text, locals.value, 3, 0}}}});
    return executeWindowProcedure(std::make_unique<TestController>(&locals), locals.window);
}

class WindowControllerTest : public WindowTest {
protected:
    // Runs the test procedure on a thread of its own; the thread's LastResponse afterwards and
    // its newest procedure name go to the promises.
    void start(std::uint8_t pendingRequest = 0) {
        locals.log = &log;
        StartProcedure(
            [this, pendingRequest] {
                *ThreadInstance(PendingRequest) = pendingRequest;
                std::uint8_t response = TestProcedure(locals);
                // The promise is fulfilled before returned and nameAfter are written, but finish()
                // reads those only after waitUntilThreadsEnded.
                lastResponse.set_value(*ThreadInstance(LastResponse));
                returned = response;
                nameAfter = procedureNames().CurrentProcedureName();
            },
            25000);
        // Lets the window open before its id is looked up; when SetUp fails no window titled test
        // exists.
        settle();
        id = windowTitled("test");
    }

    std::uint8_t finish() {
        std::uint8_t response = lastResponse.get_future().get();
        EXPECT_TRUE(waitUntilThreadsEnded());
        EXPECT_EQ(response, returned.load());
        EXPECT_EQ("", nameAfter) << "the procedure's name was not withdrawn";
        return response;
    }

    int count(const std::string& line) {
        std::vector<std::string> seen = log.entries();
        return static_cast<int>(std::count(seen.begin(), seen.end(), line));
    }

    TestLocals locals;
    std::promise<std::uint8_t> lastResponse;
    std::atomic<std::uint8_t> returned{0};
    // Not empty, so a thread that never reaches the assignment fails the check in finish().
    std::string nameAfter = "unset";
    std::uint32_t id = 0;
};

TEST_F(WindowControllerTest, AFailingSetUpStillTearsDownAndTheResponseIsCancelled) {
    locals.failSetUp = true;
    start(4);
    EXPECT_EQ(ResponseCancelled, finish());
    EXPECT_EQ((std::vector<std::string>{"TearDown"}), log.entries());
    EXPECT_TRUE(openWindows().empty());
    EXPECT_EQ(4, locals.requestSeen) << "REQUEST comes from the thread's PendingRequest";
    // PendingRequest was 0 once SetUpProcedure had run, although SetUp then failed.
    EXPECT_EQ(0, locals.pendingRequestAfterSetUp);
}

TEST_F(WindowControllerTest, TheResponseIsCompletedOnlyThroughCloseWithResponse) {
    struct Case {
        const char* how;
        std::function<void(std::uint32_t window, std::int32_t thread)> close;
        std::uint8_t response;
    };
    std::vector<Case> cases = {
        {"CloseWithResponse(1)",
         [](std::uint32_t window, std::int32_t) { windowInput().userPresses(window, 3); },
         ResponseCompleted},
        {"close command",
         [](std::uint32_t window, std::int32_t) { windowInput().userCloses(window); },
         ResponseCancelled},
        {"EVENT:CloseDown",
         [](std::uint32_t, std::int32_t thread) { PostEvent(EVENT::CloseDown, 0, thread); },
         ResponseCancelled},
        {"posted EVENT:CloseWindow",
         [](std::uint32_t window, std::int32_t) { windowInput().userPresses(window, 5); },
         ResponseCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A promise can be fulfilled only once, so each case gets a fresh one; log and locals
        // carry over, and per case only the response and name are checked.
        lastResponse = {};
        start();
        c.close(id, openWindows().at(0).thread);
        EXPECT_EQ(c.response, finish());
        EXPECT_EQ("Test", locals.nameDuringRun);
    }
}

TEST_F(WindowControllerTest, TheFirstSizedEventDoesNotRefreshTheSecondDoes) {
    start();
    // Opening has already refreshed, so later counts are taken against this baseline.
    int refreshes = count("Refresh");
    windowInput().userResizes(id, 200, 100);
    settle();
    EXPECT_EQ(refreshes, count("Refresh"));
    EXPECT_EQ(1, count(eventText(EVENT::ForResizers, 0))) << "posted for window resizers";
    windowInput().userResizes(id, 210, 100);
    settle();
    EXPECT_EQ(refreshes + 1, count("Refresh"));
    windowInput().userCloses(id);
    finish();
}

TEST_F(WindowControllerTest, GainFocusBeforeOpenWindowRunsTheFirstOpeningThenOpenOnlySelects) {
    locals.gainFocusFirst = true;
    start();
    std::vector<std::string> seen = log.entries();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{eventText(EVENT::GainFocus, 0), "OnFirstOpen", "Refresh",
                                        eventText(EVENT::OpenWindow, 0)}),
              std::vector<std::string>(seen.begin(), seen.begin() + 4));
    EXPECT_EQ(1, count("OnFirstOpen"));
    // FIRSTFIELD is the prompt, which passes the focus on to the entry.
    EXPECT_EQ(2, screen.focus(id));
    EXPECT_EQ(1, count(eventText(EVENT::Selected, 2)));
    windowInput().userCloses(id);
    finish();
}

TEST_F(WindowControllerTest, RefreshInAcceptAllModeChangesNothing) {
    RecordingComponent component(log);
    locals.component = &component;
    start();
    windowInput().userPresses(id, 4);
    settle();
    std::vector<std::string> seen = log.entries();
    // Starts at the entry's Accepted event, so the All press's own events are skipped; the six
    // lines from here show Refresh leaving FORCEDRESET at 1 and no component Reset.
    auto accepted = std::find(seen.begin(), seen.end(), eventText(EVENT::Accepted, 2));
    ASSERT_NE(accepted, seen.end());
    EXPECT_EQ(
        (std::vector<std::string>{eventText(EVENT::Accepted, 2), "OnAccepted", "Refresh",
                                  "FORCEDRESET 1", "OnFieldEvent", "component HandleCurrentEvent"}),
        std::vector<std::string>(accepted, accepted + 6));
    EXPECT_EQ("1", screen.text(id, 2)) << "the entry was redisplayed";

    // Out of accept-all mode the same refresh resets with the pending force and redisplays.
    log.clear();
    // Two resizes because only the second Sized event refreshes; that refresh uses the FORCEDRESET
    // left at 1 and shows the 8 written earlier.
    windowInput().userResizes(id, 300, 100);
    windowInput().userResizes(id, 310, 100);
    settle();
    EXPECT_EQ(1, count("component Reset 1"));
    EXPECT_EQ("8", screen.text(id, 2));
    windowInput().userCloses(id);
    finish();
}

// A refresh redisplays every entry from its variable; text the user typed into the focused
// entry and has not left yet is read first, not thrown away.
TEST_F(WindowControllerTest, TypedTextInTheFocusedEntrySurvivesARefresh) {
    start();
    // Typed but not left, so no Accepted event happens before the refresh.
    windowInput().userTypes(id, 2, "55");
    windowInput().userResizes(id, 200, 100);
    windowInput().userResizes(id, 210, 100); // the second EVENT:Sized refreshes
    settle();
    EXPECT_EQ("55 ", std::string(locals.value, 3));
    EXPECT_EQ("55", screen.text(id, 2));
    EXPECT_EQ(0, count(eventText(EVENT::Accepted, 2))) << "an update posts no event";
    windowInput().userCloses(id);
    finish();
}

// Text the entry refuses is answered before the press that moved the focus runs: a beep, the
// variable's value shown again and the focus back in the entry.
TEST_F(WindowControllerTest, ARefusedEntryBeepsShowsItsValueAgainAndTakesTheFocusBack) {
    start();
    windowInput().userTypes(id, 2, "12a");
    log.clear();
    // Pressing Plain moves the focus out of the entry holding 12a.
    windowInput().userPresses(id, 6);
    settle();
    EXPECT_EQ(1, screen.beeps());
    EXPECT_EQ("1  ", std::string(locals.value, 3));
    EXPECT_EQ("1", screen.text(id, 2));
    EXPECT_EQ(2, screen.focus(id));
    EXPECT_EQ(4, getWindowProperty(id, 2, PROP::RejectCode).toLong());
    EXPECT_EQ(
        (std::vector<std::string>{eventText(EVENT::Rejected, 2), eventText(EVENT::Selected, 6),
                                  eventText(EVENT::Accepted, 6), "OnAccepted", "OnFieldEvent",
                                  eventText(EVENT::Selected, 2)}),
        log.entries());

    // Shown from the variable again, the entry has nothing left to refuse.
    windowInput().userPresses(id, 6);
    settle();
    EXPECT_EQ(1, screen.beeps());
    EXPECT_EQ(6, screen.focus(id));
    windowInput().userCloses(id);
    finish();
}

TEST_F(WindowControllerTest, OnEventAsksTheHandlersThenTheComponentsWhichMayConsumeTheEvent) {
    RecordingComponent component(log);
    locals.component = &component;
    start();
    EXPECT_EQ(1, count("component RegisterAlerts"));
    log.clear();
    windowInput().userPresses(id, 6);
    settle();
    EXPECT_EQ(
        (std::vector<std::string>{eventText(EVENT::Selected, 6), eventText(EVENT::Accepted, 6),
                                  "OnAccepted", "OnFieldEvent", "component HandleCurrentEvent"}),
        log.entries())
        << "AUTOREFRESH with no component that needs it refreshes nothing";

    // With a component that needs it, the same press ends in one refresh.
    component.needsRefresh = true;
    log.clear();
    windowInput().userPresses(id, 6);
    settle();
    EXPECT_EQ(1, count("Refresh"));
    component.needsRefresh = false;

    component.answer = SeverityNotice; // consumed: the close is not carried out
    windowInput().userCloses(id);
    settle();
    // The window is still open, since the component consumed the close.
    EXPECT_EQ(1u, openWindows().size());
    component.answer = SeverityNone;
    windowInput().userCloses(id);
    finish();
    EXPECT_EQ(1, count("component TearDown"));
}

TEST_F(WindowControllerTest, TearDownIsSafeToCallTwice) {
    TestLocals other;
    other.log = &log;
    TestController controller(&other);
    // Qualified calls skip TestController's overrides, which would log and call TearDownProcedure;
    // before SetUp, TearDown answers SeverityNotice.
    EXPECT_EQ(SeverityNotice, controller.WindowController::TearDown()) << "never set up";
    controller.WindowController::SetUp();
    // After the base SetUp the first TearDown succeeds; a second one answers SeverityNotice as
    // before SetUp.
    EXPECT_EQ(SeverityNone, controller.WindowController::TearDown());
    EXPECT_EQ(1, controller.DEAD);
    EXPECT_FALSE(controller.CL);
    EXPECT_EQ(SeverityNotice, controller.WindowController::TearDown());
    controller.RunEventLoop(); // returns at once once dead
}

} // namespace
} // namespace tamberlo::testing
