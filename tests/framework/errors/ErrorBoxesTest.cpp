/*
 * Checks how the error reporter asks the user: button labels and icon designators, boxes raised by
 * id with their captions, texts, buttons and answers, the silent mode, the system-box layout, and
 * that procedure names and current errors stay with their own thread. Most tests hand the call to
 * start() and later wait for all threads to end, so the raising thread blocks on its box while the
 * test reads boxText() and picks a button with answer(). The expected strings put the caption in
 * the first brackets and the text in the second, then value:label for each button, then the
 * default; "none" means no box is up. Results are atomic because the raising thread writes them.
 */
#include "framework/errors/ButtonSet.h"
#include "framework/errors/ErrorTable.h"
#include "framework/errors/MessageWindow.h"
#include "runtime/window/ListSource.h"
#include "runtime/window/Properties.h"
#include "tests/framework/errors/ErrorsTestSupport.h"

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace tamberlo::testing {
namespace {

using Boxes = ErrorsTest;

TEST(ButtonSet, LabelsAndIconDesignators) {
    std::string window;
    std::string box;
    // Steps through single-bit flags from ButtonOk to ButtonHelp, eight in all, as the eight
    // expected labels show.
    for (ButtonSet bit = ButtonOk; bit <= ButtonHelp; bit <<= 1) {
        window += std::string(messageWindowLabel(bit)) + ",";
        box += std::string(systemBoxLabel(bit)) + ",";
    }
    EXPECT_EQ(window, "O&k,&Yes,&No,&Abort,&Retry,&Ignore,&Cancel,&Help,");
    EXPECT_EQ(box, "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help,");
    // A set of two buttons has no label of its own.
    EXPECT_EQ(messageWindowLabel(ButtonOk + ButtonHelp), "");
    // FF 01, then one more than the system icon's resource number, little-endian.
    auto designator = [](int resource) {
        int number = resource + 1;
        return std::string{'\xFF', '\x01', static_cast<char>(number & 0xFF),
                           static_cast<char>(number >> 8)};
    };
    EXPECT_EQ(IconQuestion, designator(32514));
    EXPECT_EQ(IconWarning, designator(32515));
    EXPECT_EQ(IconStop, designator(32513));
    // Designators carry no number of their own, so iconNumber gives 0 for them; a string of digits
    // gives its value.
    EXPECT_EQ(iconNumber(IconQuestion), 0);
    EXPECT_EQ(iconNumber(IconWarning), 0);
    EXPECT_EQ(iconNumber("42"), 42);
}

TEST_F(Boxes, NoticeShowsItsTitleAndTextWithOneOk) {
    std::atomic<int> result{-1};
    // Raised on another thread, which waits while the box is shown; the notice returns
    // SeverityNotice once OK is pressed.
    start([&] { result = errors.Raise(errorId::invalidKey); });
    EXPECT_EQ(boxText(), "[Invalid Key] [ key file is invalid. Key must be rebuilt.] 1:OK 1");
    EXPECT_EQ(screen.box()->icon, IconWarning);
    answer(ButtonOk);
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(result, SeverityNotice);
}

TEST_F(Boxes, QuestionAsksYesOrNo) {
    for (auto [button, expected] :
         {std::pair{ButtonYes, SeverityNone}, std::pair{ButtonNo, SeverityDeclined}}) {
        std::atomic<int> result{-1};
        start([&] { result = errors.Raise(errorId::confirmCancel); });
        EXPECT_EQ(boxText(),
                  "[Changes will be lost!] [Are you sure you want to cancel?] 2:&Yes 4:&No 2");
        EXPECT_EQ(screen.box()->icon, IconQuestion);
        answer(button);
        ASSERT_TRUE(waitUntilThreadsEnded());
        EXPECT_EQ(result, expected);
    }
}

TEST_F(Boxes, AskByIdUsesTheCallersButtonsUnlessSilent) {
    std::atomic<int> result{-1};
    // 70 is the button set 2+4+64, shown as Yes, No and Cancel; 64 is the default, which AskById
    // returns when silent instead of showing a box.
    start([&] { result = errors.AskById(errorId::recordUpdateRetry, 70, 64); });
    EXPECT_EQ(boxText(), "[Record Update Error] [An error was experienced changing this record. "
                         "Do you want to try to save again?] 2:&Yes 4:&No 64:Cancel 64");
    answer(ButtonNo);
    ASSERT_TRUE(waitUntilThreadsEnded());
    // When not silent, AskById returns the button pressed.
    EXPECT_EQ(result, ButtonNo);

    errors.SetSilent(true);
    start([&] { result = errors.AskById(errorId::recordUpdateRetry, 70, 64); });
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(result, 64);
    EXPECT_EQ(boxText(), "none");
}

TEST_F(Boxes, SystemBoxTextBreaksAtBarsAndFallsBackToOk) {
    // The message's bars become line breaks.
    errors.DefineError(950, "one|two|three", "Lines", SeverityNotice);
    start([&] { errors.Raise(950); });
    EXPECT_EQ(boxText(), "[Lines] [one\ntwo\nthree] 1:OK 1");
    answer(ButtonOk);
    // No buttons asked for: OK alone; a default that is not shown leaves OK the default.
    start([&] { errors.SystemMessageBox("t", "c", "", 0, ButtonCancel, 0); });
    EXPECT_EQ(boxText(), "[c] [t] 1:OK 1");
    answer(ButtonOk);
    // Yes and No with a Cancel default that is not among them: the expected string ends in 0, not
    // in a button value.
    start([&] { errors.SystemMessageBox("t", "c", "", ButtonYes + ButtonNo, ButtonCancel, 3); });
    EXPECT_EQ(boxText(), "[c] [t] 2:&Yes 4:&No 0");
    EXPECT_TRUE(screen.box()->systemModal);
    EXPECT_TRUE(screen.box()->selectableText);
    answer(ButtonYes);
    ASSERT_TRUE(waitUntilThreadsEnded());
}

TEST_F(Boxes, UnknownIdShowsNothing) {
    std::atomic<int> result{-1};
    // An id with no entry returns SeverityNone without a box.
    start([&] { result = errors.Raise(4711); });
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(result, SeverityNone);
    EXPECT_EQ(boxText(), "none");
    // AskById of an unknown id still asks, with empty text and caption.
    start([&] { errors.AskById(4711, ButtonOk, ButtonOk); });
    EXPECT_EQ(boxText(), "[] [] 1:OK 1");
    answer(ButtonOk);
    ASSERT_TRUE(waitUntilThreadsEnded());
}

TEST_F(Boxes, ProcedureNamesBelongToTheirThreads) {
    std::atomic<bool> aboutPushed{false};
    std::string seen;
    std::string seenAfterPop = "unset";
    std::atomic<bool> firstDone{false};
    std::atomic<bool> release{false};
    StartProcedure(
        [&] {
            // Pushed with trailing blanks, read back below without them.
            errors.PushProcedureName("MainWindow   ");
            // Waits until the other thread has pushed About, so the read below shows the two
            // threads' names stay apart.
            while (!aboutPushed)
                std::this_thread::yield();
            seen = errors.CurrentProcedureName();
            errors.PopProcedureName();
            errors.PopProcedureName(); // nothing left: changes nothing
            seenAfterPop = errors.CurrentProcedureName();
            firstDone = true;
        },
        25000);
    StartProcedure(
        [&] {
            errors.PushProcedureName("About");
            aboutPushed = true;
            // Keeps About pushed until the first thread has read and popped.
            while (!release)
                std::this_thread::yield();
            EXPECT_EQ(errors.CurrentProcedureName(), "About");
            errors.PopProcedureName();
        },
        25000);
    while (!firstDone)
        std::this_thread::yield();
    release = true;
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(seen, "MainWindow");
    EXPECT_EQ(seenAfterPop, "");
    // The test thread pushed nothing, so its name is empty.
    EXPECT_EQ(errors.CurrentProcedureName(), "");
}

// Many threads raise at once, each its own error with its own runtime text, while one thread
// answers the boxes: no deadlock, and every thread sees its own current error.
TEST_F(Boxes, ManyThreadsRaisingKeepTheirOwnCurrentErrors) {
    constexpr int threads = 6;
    constexpr int rounds = 20;
    // A deque leaves existing elements in place when pushed to, so the references handed to
    // DefineError stay valid as more texts are added.
    std::deque<std::string> texts; // the table refers to them
    for (int t = 0; t < threads; ++t) {
        // %Procedure expands to the raising thread's procedure name, giving e.g. "thread 2 P2".
        texts.push_back("thread " + std::to_string(t) + " %Procedure");
        const std::string& message = texts.back();
        texts.push_back("T" + std::to_string(t));
        errors.DefineError(1000 + t, message, texts.back(), SeverityNone);
    }
    errors.DefineError(999, "shown", "Shown", SeverityNotice);
    std::atomic<int> mixed{0};
    for (int t = 0; t < threads; ++t)
        StartProcedure(
            [&, t] {
                errors.PushProcedureName("P" + std::to_string(t));
                for (int r = 0; r < rounds; ++r) {
                    errors.Raise(1000 + t);
                    if (r % 5 == 0)
                        errors.Raise(999); // shows a box; other threads go on meanwhile
                    // Raised again after the possible box, so 1000 + t is the current error when
                    // the check runs.
                    errors.Raise(1000 + t);
                    std::string expected = "thread " + std::to_string(t) + " P" + std::to_string(t);
                    // Counts any round in which the current error or its expanded text is not this
                    // thread's.
                    if (errors.CurrentErrorId() != 1000 + t || errors.ExpandMessage() != expected)
                        ++mixed;
                }
                errors.PopProcedureName();
            },
            25000);
    std::atomic<bool> done{false};
    // Presses OK on whatever box is showing until all raising threads have ended.
    std::thread answering([&] {
        while (!done) {
            if (auto box = screen.box())
                windowInput().userAnswersBox(box->id, ButtonOk);
            std::this_thread::yield();
        }
    });
    EXPECT_TRUE(waitUntilThreadsEnded());
    done = true;
    answering.join();
    EXPECT_EQ(mixed, 0);
}

} // namespace
} // namespace tamberlo::testing
