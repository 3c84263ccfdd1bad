/*
 * Checks the message presenter's window: where its buttons go, the default and focus, the icon,
 * the caption fallback and closing without a button. Also checks the history list component's
 * cells and the error history ErrorReporter keeps under a threshold, a view level, reset-on-view
 * and silent mode. Each presenter or raise runs on a runtime thread through start(). The test then
 * reads the window on the headless screen, presses a control and waits for the thread to end
 * before checking what it returned.
 */
#include "framework/errors/MessageWindow.h"
#include "framework/errors/ButtonSet.h"
#include "framework/errors/HistoryListComponent.h"
#include "framework/errors/MessagePresenter.h"
#include "runtime/window/ListSource.h"
#include "runtime/window/Properties.h"
#include "tests/framework/errors/ErrorsTestSupport.h"

#include <atomic>
#include <deque>

namespace tamberlo::testing {
namespace {

class MessageWindowTest : public ErrorsTest {
protected:
    // Runs a presenter on its own thread; `result` gets MSGRVAL when it ends.
    void present(std::string caption, ButtonSet buttons, ButtonSet defaultButton) {
        // Capturing by copy keeps the caption and sets alive after present returns. result is
        // atomic because the runtime thread writes it while the test thread reads it.
        start([=, this] {
            MessagePresenter presenter;
            presenter.Prepare(messageWindow(), &errors, caption, 0, buttons, defaultButton, 0);
            presenter.Execute();
            // MSGRVAL holds the bit of the button pressed, or the default when the window is
            // closed without one.
            result = presenter.MSGRVAL;
        });
    }

    std::atomic<int> result{-1};
};

TEST_F(MessageWindowTest, ButtonsArePlacedFromTheRightInDescendingBitOrder) {
    struct Case {
        ButtonSet buttons;
        ButtonSet defaultButton;
        const char* shown;
        int focus;
        int press;
        ButtonSet pressed;
    };
    // Bits from high to low are Help, Cancel, Ignore, Retry, Abort, No, Yes, Ok, placed from
    // control 100 leftwards. For example, 70 = 64 + 4 + 2 gives Cancel at 100, No at 101 and Yes
    // at 102. Focus goes to the default button. A default outside the set, as in the last case,
    // marks no button, and focus is not checked.
    const Case cases[] = {
        {70, 64, "100:&Cancel* 101:&No 102:&Yes", 100, 102, ButtonYes},
        {ButtonOk + ButtonHelp, ButtonOk, "100:&Help 101:O&k*", 101, 100, ButtonHelp},
        {255, ButtonAbort,
         "100:&Help 101:&Cancel 102:&Ignore 103:&Retry 104:&Abort* 105:&No 106:&Yes 107:O&k", 104,
         107, ButtonOk},
        {ButtonYes + ButtonNo, ButtonCancel, "100:&No 101:&Yes", 0, 100, ButtonNo},
    };
    for (const Case& c : cases) {
        present("", c.buttons, c.defaultButton);
        std::uint32_t window = windowTitled("Error");
        ASSERT_NE(window, 0u);
        EXPECT_EQ(buttons(window), c.shown);
        if (c.focus) {
            EXPECT_EQ(screen.focus(window), c.focus);
        }
        // Every case shows the warning icon in the image control.
        EXPECT_EQ(screen.text(window, MessageImageControl), IconWarning);
        windowInput().userPresses(window, c.press);
        ASSERT_TRUE(waitUntilThreadsEnded());
        EXPECT_EQ(result, c.pressed);
        EXPECT_EQ(windowTitled("Error"), 0u) << "the window closes";
    }
}

TEST_F(MessageWindowTest, ClosingWithoutAButtonGivesTheDefault) {
    // With an empty set, no button shows, and closing the window returns the default that was
    // passed.
    present("My caption", 0, ButtonCancel);
    std::uint32_t window = windowTitled("My caption");
    ASSERT_NE(window, 0u);
    EXPECT_EQ(buttons(window), "");
    closeAndFinish({window});
    EXPECT_EQ(result, ButtonCancel);
}

TEST_F(MessageWindowTest, BlankCaptionKeepsError) {
    // A caption of only spaces falls back to "Error", as an empty one does.
    present("   ", ButtonOk, ButtonOk);
    std::uint32_t window = windowTitled("Error");
    ASSERT_NE(window, 0u);
    windowInput().userPresses(window, 100);
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(result, ButtonOk);
}

TEST_F(MessageWindowTest, EmptyHistoryListShowsAnEmptyList) {
    // With no entries, the window still opens with Help and a default Ok, an empty list and
    // selection 0.
    start([&] { errors.ShowHistoryList(); });
    std::uint32_t window = windowTitled("Errors History");
    ASSERT_NE(window, 0u);
    EXPECT_EQ(buttons(window), "100:&Help 101:O&k*");
    EXPECT_TRUE(listRows(window, MessageListControl).empty());
    EXPECT_EQ(getWindowProperty(window, MessageListControl, PROP::Selected).toLong(), 0);
    windowInput().userPresses(window, 100);
    ASSERT_TRUE(waitUntilThreadsEnded());
}

TEST(HistoryListComponent, ProvidesCountColumnsChangeAndCells) {
    std::vector<HistoryEntry> copy = {{"Qda", "first", 1}, {"Files", "second", 2}};
    HistoryListComponent list;
    // The component only points at the vector, so the vector must outlive it.
    list.HISTORY = &copy;
    // The column count comes from the list format in the message window's second control.
    list.LBCOLUMNS = listFormatColumns(messageWindow().controls[1].text);
    EXPECT_EQ(list.LBCOLUMNS, 2);
    struct Case {
        std::int32_t row;
        std::int32_t column;
        PropertyValue value;
    };
    // Rows count from 1. Column 1 is the text and column 2 the category. Rows -1 to -3 answer
    // questions about the list itself rather than cells; row 0, rows past the end, row -4 and
    // column 3 give empty text.
    const Case cases[] = {
        {-1, 0, 2},      {-2, 0, 2}, {-3, 0, 1}, {1, 1, "first"}, {1, 2, "Qda"}, {2, 1, "second"},
        {2, 2, "Files"}, {2, 3, ""}, {3, 1, ""}, {0, 1, ""},      {-4, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.ProvideCell(c.row, c.column).toText(), c.value.toText())
            << c.row << "," << c.column;
}

class History : public ErrorsTest {
protected:
    void SetUp() override {
        ErrorsTest::SetUp();
        // These five notices, 961 to 965, are defined without a category.
        for (int i = 1; i <= 5; ++i) {
            m_texts.push_back("notice " + std::to_string(i));
            errors.DefineError(960 + i, m_texts.back(), "N", SeverityNotice);
        }
    }

    void raiseFive() {
        // All five raises run on one runtime thread, and the helper waits for it to end.
        start([&] {
            for (int i = 1; i <= 5; ++i)
                errors.Raise(960 + i);
        });
        ASSERT_TRUE(waitUntilThreadsEnded());
    }

    std::vector<std::string> texts() {
        std::vector<std::string> result;
        for (const HistoryEntry& entry : errors.HistorySnapshot())
            result.push_back(entry.TXT);
        return result;
    }

private:
    std::deque<std::string> m_texts;
};

TEST_F(History, PositiveThresholdKeepsTheNewestAndShowsNothingOfOtherLevels) {
    errors.SetHistoryThreshold(3);
    raiseFive();
    // A threshold of 3 keeps only the three newest entries. With no view level set, nothing is
    // shown.
    EXPECT_EQ(texts(), (std::vector<std::string>{"notice 3", "notice 4", "notice 5"}));
    EXPECT_EQ(boxText(), "none");
    EXPECT_TRUE(openWindows().empty());
    HistoryEntry last = errors.HistorySnapshot().back();
    EXPECT_EQ(last.ID, 965);
    // An entry defined without a category is recorded with "Qda".
    EXPECT_EQ(last.CATEGORY, "Qda");
}

TEST_F(History, NegativeThresholdKeepsEverything) {
    // A negative threshold sets no limit.
    errors.SetHistoryThreshold(-1);
    raiseFive();
    EXPECT_EQ(texts().size(), 5u);
    errors.ClearHistory();
    EXPECT_TRUE(texts().empty());
}

TEST_F(History, TheViewLevelShowsTheHistoryWindowWithTheNewestRowSelected) {
    errors.SetHistoryThreshold(-1);
    errors.SetHistoryViewLevel(SeverityNotice);
    errors.SetHistoryResetOnView(true);
    std::atomic<int> raised{-1};
    start([&] {
        errors.Raise(961);
        // Each notice shows the history window, titled with the entry's title, and Raise returns
        // only after the user presses Ok.
        raised = errors.Raise(962);
    });
    std::uint32_t window = windowTitled("N");
    ASSERT_NE(window, 0u);
    EXPECT_EQ(buttons(window), "100:O&k*");
    auto rows = listRows(window, MessageListControl);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"notice 1", "Qda"}}));
    // The newest row is selected; with one row that is row 1.
    EXPECT_EQ(getWindowProperty(window, MessageListControl, PROP::Selected).toLong(), 1);
    windowInput().userPresses(window, 100);
    // Settling lets the thread go on to the second raise and open the window again.
    settle();
    // Reset on view: the second window shows only the second notice.
    window = windowTitled("N");
    ASSERT_NE(window, 0u);
    EXPECT_EQ(listRows(window, MessageListControl),
              (std::vector<std::vector<std::string>>{{"notice 2", "Qda"}}));
    windowInput().userPresses(window, 100);
    ASSERT_TRUE(waitUntilThreadsEnded());
    EXPECT_EQ(raised, SeverityNotice);
    // Reset on view empties the history after each viewing, so nothing is left at the end.
    EXPECT_TRUE(texts().empty());
}

TEST_F(History, SilentRecordsButShowsNothing) {
    errors.SetHistoryThreshold(2);
    errors.SetHistoryViewLevel(SeverityNotice);
    errors.SetSilent(true);
    raiseFive();
    // Silent mode still records and trims to the two newest entries.
    EXPECT_EQ(texts(), (std::vector<std::string>{"notice 4", "notice 5"}));
    EXPECT_TRUE(openWindows().empty());
}

} // namespace
} // namespace tamberlo::testing
