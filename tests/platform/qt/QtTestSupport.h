#pragma once

#include "platform/qt/QtToolkit.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tamberlo::testing {

// Each test gets a Qt toolkit on the offscreen platform, registered with the runtime, and a
// clock that moves only when the test moves it. The test body runs on the GUI thread; windows
// run on runtime threads of their own.
class QtWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::setClock(&clock);
        kit = std::make_unique<qt::QtToolkit>();
        setToolkit(kit.get());
        setEntryReaderFactory(&DigitsReader::make);
    }

    void TearDown() override {
        // Threads still ending may call the toolkit; the GUI thread keeps serving it meanwhile.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return waitUntilThreadsEnded(std::chrono::milliseconds(0)); }, 20000))
            << "a runtime thread was left running";
        setEntryReaderFactory(nullptr);
        setToolkit(nullptr);
        kit->runPending();
        kit.reset();
        os::setClock(nullptr);
    }

    // Until the runtime waits and the screen shows all it was told.
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                QCoreApplication::processEvents();
                kit->runPending();
                QCoreApplication::sendPostedEvents();
                return quiescent() && kit->idle();
            },
            20000))
            << "the runtime and the screen did not settle";
    }

    // The open window with this title; 0 when there is none.
    static std::uint32_t windowTitled(std::string_view title) {
        for (const OpenWindowInfo& window : openWindows())
            if (window.title == title)
                return window.id;
        return 0;
    }

    // Closes the windows with their close command and waits until every thread has ended.
    void closeAndFinish(std::initializer_list<std::uint32_t> windows) {
        for (std::uint32_t window : windows)
            windowInput().userCloses(window);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return waitUntilThreadsEnded(std::chrono::milliseconds(0)); }, 20000));
        settle();
    }
    template <typename... Ids>
    void closeAndFinish(Ids... windows) {
        closeAndFinish({static_cast<std::uint32_t>(windows)...});
    }

    QWidget* control(std::uint32_t window, int number) {
        return kit->screen().controlWidget(window, number);
    }

    // Makes the window the active one, as a click on its title bar would.
    void activate(std::uint32_t window) {
        QWidget* top = kit->screen().windowWidget(window);
        ASSERT_NE(top, nullptr);
        QWidget* shown = top->window();
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        settle();
    }

    std::unique_ptr<qt::QtToolkit> kit;
    os::ManualClock clock;
    Log log;
};

// Starts a recording window on a runtime thread of its own (see runRecordingWindow).
inline void startRecordingWindow(const WindowDescription& description, WindowKind kind, Log& log,
                                 Answer answer = carryOn,
                                 std::vector<VariableBinding> variables = {}) {
    StartProcedure([description, kind, &log, answer,
                    variables] { runRecordingWindow(description, kind, log, answer, variables); },
                   25000);
}

} // namespace tamberlo::testing
