/*
 * Checks the runtime's thread layer: requested stack sizes, slot numbers, when a started procedure
 * may begin, adopting a thread the runtime did not start, per-thread globals, and how modal boxes
 * affect starting and answering. Tests synchronise with procedures through promises or settle().
 * Each step that starts threads waits until they have all ended before the next check, so no case
 * overlaps the next.
 */
#include "runtime/window/Threads.h"
#include "runtime/window/Inspection.h"
#include "runtime/window/ModalBox.h"
#include "runtime/window/ThreadGlobal.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include <atomic>
#include <future>
#include <pthread.h>
#include <thread>

namespace tamberlo::testing {
namespace {

using ThreadsTest = WindowTest;

// Stack size held in a freshly initialised attribute set, which is what pthreads gives a thread
// when no size is asked for.
std::size_t platformDefaultStack() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

TEST_F(ThreadsTest, StackIsRaisedToTheMinimumAndNeverCappedBelowThePlatformDefault) {
    struct Case {
        std::size_t requested;
        std::size_t recorded;
    };
    for (Case c :
         {Case{1000, 20000}, Case{20000, 20000}, Case{25000, 25000}, Case{4u << 20, 4u << 20}}) {
        std::promise<std::pair<std::size_t, std::size_t>> seen;
        ASSERT_NE(0, StartProcedure(
                         [&seen] {
                             pthread_attr_t attributes;
                             // pthread_getattr_np is a GNU extension that reports the running
                             // thread's real attributes, including its actual stack size.
                             pthread_getattr_np(pthread_self(), &attributes);
                             std::size_t actual = 0;
                             pthread_attr_getstacksize(&attributes, &actual);
                             pthread_attr_destroy(&attributes);
                             seen.set_value({threadStackSize(), actual});
                         },
                         c.requested));
        auto [recorded, actual] = seen.get_future().get();
        EXPECT_EQ(c.recorded, recorded) << "requested " << c.requested;
        // The real stack is never smaller than the request or the platform default, whichever is
        // larger; for 1000 that is the default.
        EXPECT_GE(actual, std::max(c.requested, platformDefaultStack()))
            << "requested " << c.requested;
        // Every case's thread must end before the next case starts, so threads and slots do not
        // carry over.
        ASSERT_TRUE(waitUntilThreadsEnded());
    }
}

TEST_F(ThreadsTest, ThreadsAreNumberedBySlotAndAFreedSlotIsReused) {
    auto window = [this](std::string title) {
        return [this, title] { runRecordingWindow(plainWindow(title), WindowKind::Plain, log); };
    };
    // The test's own thread is not a runtime thread and has number 0.
    EXPECT_EQ(0, ThreadNumber());
    EXPECT_EQ(1, StartProcedure(window("one"), 25000));
    EXPECT_EQ(2, StartProcedure(window("two"), 25000));
    settle();
    windowInput().userCloses(windowTitled("one"));
    settle();
    EXPECT_EQ(1, liveThreadCount());
    // The thread of "one" has ended, so slot 1 is free again and "three" takes it.
    EXPECT_EQ(1, StartProcedure(window("three"), 25000));
    settle();
    for (const OpenWindowInfo& open : openWindows())
        EXPECT_EQ(open.title == "two" ? 2 : 1, open.thread) << open.title;
    closeAndFinish({windowTitled("two"), windowTitled("three")});
}

// A procedure started by a runtime thread runs only once that thread waits for an event in its
// loop, or ends.
TEST_F(ThreadsTest, GoSignalWaitsForTheStarterToWaitForAnEventOrEnd) {
    // The inner procedure is started before the starter logs, yet it runs only after the starter
    // logs and enters EventLoop.
    StartProcedure(
        [this] {
            Window* window = DeclareWindow(plainWindow("starter"), WindowKind::Plain);
            OpenWindow(window);
            StartProcedure([this] { log.add("started runs"); }, 25000);
            log.add("starter enters its loop");
            EventLoop(window, [] { return LoopAnswer::CarryOn; });
            ReleaseWindow(window);
        },
        25000);
    settle();
    EXPECT_EQ((std::vector<std::string>{"starter enters its loop", "started runs"}), log.entries());
    windowInput().userCloses(windowTitled("starter"));
    ASSERT_TRUE(waitUntilThreadsEnded());

    log.clear();
    // Without an event loop, the go signal comes when the starter ends, so "starter ends" is
    // logged first.
    StartProcedure(
        [this] {
            StartProcedure([this] { log.add("started runs"); }, 25000);
            log.add("starter ends");
        },
        25000);
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ((std::vector<std::string>{"starter ends", "started runs"}), log.entries());
}

// The program's first thread may be one the runtime did not start (the process's own).
TEST_F(ThreadsTest, AnAdoptedThreadNumbersLikeOthersAndGivesTheGoSignalWhenReleased) {
    std::int32_t adopted = 0;
    // `adopted` is written on this thread and read only after join().
    std::thread first([&] {
        // No other runtime thread is alive, so the adopted thread takes slot 1, and a second
        // adoptThread() returns the same number.
        adopted = adoptThread();
        EXPECT_EQ(adopted, adoptThread()) << "adopting twice keeps the number";
        StartProcedure([this] { log.add("started runs"); }, 25000);
        log.add("adopted thread ends");
        // Releasing the thread gives the go signal, as a runtime thread's end would; afterwards
        // the thread has no number.
        releaseThread();
        EXPECT_EQ(0, ThreadNumber());
    });
    first.join();
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(1, adopted);
    EXPECT_EQ((std::vector<std::string>{"adopted thread ends", "started runs"}), log.entries());
    EXPECT_EQ(0, liveThreadCount());
}

// Counts the live instances through a shared static, so the test can see whether a thread's copy
// of a per-thread global was destroyed.
struct Counted {
    static inline std::atomic<int> live{0};
    int value;
    Counted(int v) : value(v) { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    ~Counted() { --live; }
};

ThreadGlobal<int> perThread{7};
// Initial values 7 and Counted{3}, which every new thread starts from.
ThreadGlobal<Counted> perThreadCounted{Counted{3}};

TEST_F(ThreadsTest, PerThreadGlobalsStartAtTheirInitialValueOnEachThreadAndEndWithIt) {
    *ThreadInstance(perThread) = 99; // the starter's value must not leak into new threads
    // Counts whatever Counted instances exist before the thread starts, including the globals'
    // own, so only the thread's copy is measured.
    int baseline = Counted::live;
    std::promise<int> firstSaw;
    std::promise<int> secondSaw;
    StartProcedure(
        [&] {
            firstSaw.set_value(*ThreadInstance(perThread));
            *ThreadInstance(perThread) = 5;
            ThreadInstance(perThreadCounted)->value = 8;
        },
        25000);
    // The new thread sees the initial 7, not the starter's 99.
    EXPECT_EQ(7, firstSaw.get_future().get());
    ASSERT_TRUE(waitUntilThreadsEnded());
    // Once the thread has ended, its Counted copy has been destroyed and the live count is back at
    // the baseline.
    EXPECT_EQ(baseline, Counted::live) << "the thread's instance was not released";
    StartProcedure(
        [&] {
            secondSaw.set_value(*ThreadInstance(perThread) * 100 +
                                ThreadInstance(perThreadCounted)->value);
        },
        25000);
    // 703 = 7 * 100 + 3: the second thread sees neither the first thread's 5 nor its 8.
    EXPECT_EQ(703, secondSaw.get_future().get());
    ASSERT_TRUE(waitUntilThreadsEnded());
    // The test thread's own instance still holds 99.
    EXPECT_EQ(99, *ThreadInstance(perThread));
}

TEST_F(ThreadsTest, NoProcedureStartsWhileASystemModalBoxIsOnScreen) {
    std::promise<std::int32_t> answer;
    StartProcedure(
        [&answer] {
            toolkit::BoxData box;
            box.text = "system modal";
            box.buttons = {{1, "OK"}};
            box.systemModal = true;
            answer.set_value(RunModalBox(box));
        },
        25000);
    settle();
    ASSERT_TRUE(screen.box());
    // While the system-modal box is shown, StartProcedure refuses and returns 0.
    EXPECT_EQ(0, StartProcedure([] {}, 25000));
    windowInput().userAnswersBox(screen.box()->id, 1);
    EXPECT_EQ(1, answer.get_future().get());
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_FALSE(screen.box());
    // Once the box is gone, starting is allowed again.
    EXPECT_NE(0, StartProcedure([] {}, 25000));
}

// Each box on screen takes its own answers: the older box answered first reaches its own thread
// while the newer one still waits, and answers naming a box that is gone or a button a box does
// not show change nothing.
TEST_F(ThreadsTest, TwoThreadsBoxesAnsweredOlderFirstEachReachTheirOwnThread) {
    std::promise<std::int32_t> first;
    std::promise<std::int32_t> second;
    // Each asker shows a box with two buttons, a and b, and hands the pressed button's number to
    // its promise.
    auto asking = [](std::promise<std::int32_t>& answer, std::int32_t a, std::int32_t b) {
        return [&answer, a, b] {
            toolkit::BoxData box;
            box.buttons = {{a, ""}, {b, ""}};
            answer.set_value(RunModalBox(box));
        };
    };
    StartProcedure(asking(first, 1, 2), 25000);
    settle();
    StartProcedure(asking(second, 4, 8), 25000);
    settle();
    const std::vector<toolkit::BoxData> shown = screen.boxes();
    ASSERT_EQ(2u, shown.size());
    std::future<std::int32_t> firstAnswer = first.get_future();
    std::future<std::int32_t> secondAnswer = second.get_future();

    // Both answers are ignored: 4 is not a button of the older box, and the id one past the newer
    // box names no box.
    windowInput().userAnswersBox(shown[0].id, 4);     // not a button of the older box
    windowInput().userAnswersBox(shown[1].id + 1, 2); // no such box
    settle();
    EXPECT_EQ(2u, screen.boxes().size());

    windowInput().userAnswersBox(shown[0].id, 2);
    // The older box's answer reaches its own thread while the newer box is still up.
    EXPECT_EQ(2, firstAnswer.get());
    settle();
    ASSERT_EQ(1u, screen.boxes().size());
    EXPECT_EQ(shown[1].id, screen.box()->id);
    // The newer box's thread is still waiting; a zero-length wait_for shows that without blocking.
    EXPECT_EQ(std::future_status::timeout, secondAnswer.wait_for(std::chrono::milliseconds(0)));

    // The older box is gone, so this answer changes nothing, and only 8 reaches the second thread.
    windowInput().userAnswersBox(shown[0].id, 1); // answered and gone
    windowInput().userAnswersBox(shown[1].id, 8);
    EXPECT_EQ(8, secondAnswer.get());
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_FALSE(screen.box());
}

} // namespace
} // namespace tamberlo::testing
