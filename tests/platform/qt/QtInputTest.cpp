// The user's actions on Qt widgets reach the runtime as the right events, in the right order,
// on the window's own thread.

#include "QtTestSupport.h"
#include "platform/qt/MessageBoxDialog.h"
#include "runtime/window/ModalBox.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace tamberlo::testing {
namespace {

// Entries are created at the origin. The fixture places them afterwards, and only the read-only
// flag varies.
ControlDescription entry(std::string label, bool readOnly = false) {
    ControlDescription made = control(ControlType::Entry, std::move(label), {}, 0, 0, 60, 12);
    made.readOnly = readOnly;
    return made;
}

ControlDescription button(std::string label, std::string text, bool isDefault = false) {
    ControlDescription made =
        control(ControlType::Button, std::move(label), std::move(text), 0, 0, 40, 14);
    made.defaultButton = isDefault;
    return made;
}

// Entries A (1) and B (2), the default button OK (3), the read-only entry RO (4) and the
// button OTHER (5), one below the other.
class QtInputTest : public QtWindowTest {
protected:
    void SetUp() override {
        QtWindowTest::SetUp();
        WindowDescription description = plainWindow("Input");
        description.height = 100;
        description.controls = {entry("?A"), entry("?B"), button("?OK", "OK", true),
                                entry("?RO", true), button("?OTHER", "Other")};
        // Stacks the five controls 16 units apart at x 4: y is 4, 20, 36, 52 and 68, so the fifth
        // still fits in the 100-high window.
        for (std::size_t i = 0; i < description.controls.size(); ++i) {
            description.controls[i].x = 4;
            description.controls[i].y = 4 + 16 * static_cast<int>(i);
        }
        // All three buffers are 8 bytes and space-padded. The read-only entry gets "77" in its
        // first two bytes and shows it without the padding.
        for (char* text : {a, b, readOnly})
            std::fill(text, text + 8, ' ');
        std::copy_n("77", 2, readOnly);
        // Logs what each entry holds when it is read, and on which thread.
        Answer reads = [this](int code, int control) {
            if (code == EVENT::Accepted && (control == 1 || control == 2))
                log.add("read " + DigitsReader::held(textVariable(control == 1 ? a : b, sizeof a)) +
                        " on " + std::to_string(ThreadNumber()));
            return LoopAnswer::CarryOn;
        };
        startRecordingWindow(description, WindowKind::Plain, log, reads,
                             {{1, textVariable(a, sizeof a)},
                              {2, textVariable(b, sizeof b)},
                              {4, textVariable(readOnly, sizeof readOnly)}});
        settle();
        window = windowTitled("Input");
        ASSERT_NE(window, 0u);
        // Records the thread of this window's procedure from the runtime's window list, so
        // `readOn` can build the line the answer should log.
        for (const OpenWindowInfo& info : openWindows())
            if (info.id == window)
                thread = info.thread;
        activate(window);
    }

    void TearDown() override {
        // Closes the window through the same path as the window manager's close request, before
        // the base fixture tears down.
        windowInput().userCloses(window);
        QtWindowTest::TearDown();
    }

    QLineEdit* lineEdit(int number) { return qobject_cast<QLineEdit*>(control(window, number)); }

    // Clicks into the entry and waits until the runtime has moved its focus there.
    void clickInto(int number) {
        // The settle lets the runtime confirm the focus. The log is then cleared, so each test's
        // expectations start after the focus has arrived.
        QTest::mouseClick(lineEdit(number), Qt::LeftButton);
        settle();
        ASSERT_TRUE(lineEdit(number)->hasFocus());
        log.clear();
    }

    std::string readOn(const std::string& value) {
        return "read " + value + " on " + std::to_string(thread);
    }

    char a[8] = {};
    char b[8] = {};
    char readOnly[8] = {};
    std::uint32_t window = 0;
    std::int32_t thread = 0;
};

TEST_F(QtInputTest, TypingThenTabReadsTheEntryOnItsThread) {
    clickInto(1);
    QTest::keyClicks(lineEdit(1), "42");
    QTest::keyClick(lineEdit(1), Qt::Key_Tab);
    settle();
    // The read comes right after the entry's own line and before the line for control 2, so the
    // value is taken before the focus moves. It is logged on the window's thread, not the GUI
    // thread.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Input 1:1", readOn("42"), "Input 257:2"}));
    // A zero here would mean the lookup in SetUp never found the window.
    EXPECT_NE(thread, 0);
    EXPECT_TRUE(lineEdit(2)->hasFocus()) << "the runtime's focus move reaches the screen";
}

TEST_F(QtInputTest, ClickingAButtonAfterTypingReadsTheEntryFirst) {
    clickInto(1);
    QTest::keyClicks(lineEdit(1), "7");
    // Clicking button 5 with unread text in entry 1 first gets entry 1's line and the read. Only
    // then do the two lines for the button follow.
    QTest::mouseClick(control(window, 5), Qt::LeftButton);
    settle();
    EXPECT_EQ(log.entries(),
              (std::vector<std::string>{"Input 1:1", readOn("7"), "Input 257:5", "Input 1:5"}));
}

TEST_F(QtInputTest, ClickingIntoAnotherEntryReadsTheFirst) {
    clickInto(2);
    // A leading minus sign is kept in the buffer as typed.
    QTest::keyClicks(lineEdit(2), "-3");
    QTest::mouseClick(lineEdit(1), Qt::LeftButton);
    settle();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Input 1:2", readOn("-3"), "Input 257:1"}));
}

TEST_F(QtInputTest, EnterPressesTheDefaultButtonAfterReadingTheEntry) {
    clickInto(1);
    QTest::keyClicks(lineEdit(1), "5");
    // Return in an entry reads it first and then acts on the default button OK, control 3, not the
    // next control.
    QTest::keyClick(lineEdit(1), Qt::Key_Return);
    settle();
    EXPECT_EQ(log.entries(),
              (std::vector<std::string>{"Input 1:1", readOn("5"), "Input 257:3", "Input 1:3"}));
}

TEST_F(QtInputTest, ReadOnlyEntryTakesTheFocusAndCopiesButIgnoresTypingAndPasting) {
    clickInto(4);
    QLineEdit* shown = lineEdit(4);
    EXPECT_TRUE(shown->hasFocus());
    EXPECT_EQ(shown->text(), QStringLiteral("77"));
    QApplication::clipboard()->setText(QStringLiteral("55"));
    // Typing, Backspace, Delete and a paste of "55" from the clipboard all leave "77" unchanged.
    QTest::keyClicks(shown, "99");
    QTest::keyClick(shown, Qt::Key_Backspace);
    QTest::keyClick(shown, Qt::Key_Delete);
    QTest::keyClick(shown, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown->text(), QStringLiteral("77"));
    // Select-all and copy still work on the read-only entry, so the clipboard's "55" is replaced
    // by "77".
    QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("77"));
    QTest::keyClick(shown, Qt::Key_Tab);
    settle();
    // The bound buffer keeps "77" after the focus leaves, so nothing was written back.
    EXPECT_EQ(std::string(readOnly, 2), "77");
    EXPECT_EQ(shown->text(), QStringLiteral("77"));
    // Nothing was typed, so nothing is read on the way to the next control.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Input 257:5"}));
}

TEST_F(QtInputTest, ShiftTabGoesBackAndEscapeIsTheCloseCommand) {
    clickInto(2);
    // Shift+Tab from entry 2 logs only the focus line for entry 1, since nothing typed needs
    // reading.
    QTest::keyClick(lineEdit(2), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Input 257:1"}));
    EXPECT_TRUE(lineEdit(1)->hasFocus());
    log.clear();
    QTest::keyClick(lineEdit(1), Qt::Key_Escape);
    settle();
    // Escape logs a single line for control 0, the window itself, and the window is gone both from
    // the runtime's titles and from the screen.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Input 513:0"}));
    EXPECT_EQ(windowTitled("Input"), 0u);
    EXPECT_EQ(kit->screen().windowWidget(window), nullptr);
}

TEST_F(QtInputTest, EnterPressesTheFocusedButtonRatherThanTheDefaultOne) {
    clickInto(4);
    QTest::keyClick(lineEdit(4), Qt::Key_Tab);
    settle();
    QWidget* other = control(window, 5);
    ASSERT_TRUE(other->hasFocus());
    log.clear();
    // Return and keypad Enter on the focused button each press button 5 once. Neither reaches the
    // default button 3.
    QTest::keyClick(other, Qt::Key_Return);
    QTest::keyClick(other, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Input 1:5", "Input 1:5"}));
}

// The runtime, not Qt, moves the focus on Tab; the style must still learn that the move was the
// keyboard's and draw its focus frame. A mouse press takes the frames away, as in Qt's windows.
TEST_F(QtInputTest, FocusMovedWithTheKeyboardShowsTheFocusFrameAndTheMouseHidesIt) {
    auto* other = qobject_cast<QPushButton*>(control(window, 5));
    QTest::mouseClick(other, Qt::LeftButton);
    settle();
    ASSERT_TRUE(other->hasFocus());
    // The baseline is the button after a mouse click, which the test expects to show no focus
    // frame.
    QImage byMouse = other->grab().toImage();
    // Tab away and Shift+Tab back, so the runtime returns the focus to button 5 by keyboard.
    QTest::keyClick(other, Qt::Key_Tab);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_NE(other->grab().toImage(), byMouse) << "the focus frame is drawn";
    QTest::mouseClick(other, Qt::LeftButton);
    settle();
    EXPECT_EQ(other->grab().toImage(), byMouse);
}

TEST_F(QtInputTest, EntriesShowTheTextPointerAndSelectWhatTheProgramPutsIntoThem) {
    clickInto(1);
    QLineEdit* edit = lineEdit(1);
    // Both the editable entry and the read-only one show the I-beam.
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(lineEdit(4)->cursor().shape(), Qt::IBeamCursor);
    // Replaced while it has the focus (a picture set after the focus arrived, a value shown
    // again): the new text is selected, and the first key typed replaces it.
    edit->deselect();
    kit->screen().setControlText(window, 1, "0,00");
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(edit, "12");
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    // Entry 2 does not have the focus, so its new text is not selected.
    kit->screen().setControlText(window, 2, "55");
    EXPECT_FALSE(lineEdit(2)->hasSelectedText()) << "an entry without the focus is left alone";
}

// The runtime selects an entry's text when it confirms the focus; a context menu opened by the
// click that brought the focus must not come before that and offer no "Copy".
TEST_F(QtInputTest, TheFirstRightClickIntoAnEntryOffersToCopyItsText) {
    clickInto(1);
    QLineEdit* shown = lineEdit(4);
    // If the press alone opened no popup, a context-menu event is sent by hand. The menu checked
    // is then the same either way.
    QTest::mousePress(shown, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        QPoint at = shown->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, shown->mapToGlobal(at));
        QApplication::sendEvent(shown, &request);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    ASSERT_NE(menu, nullptr);
    QAction* copy = nullptr;
    // Matches by the visible text with '&' removed, so a mnemonic does not hide "Copy".
    for (QAction* action : menu->actions())
        if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Copy")))
            copy = action;
    ASSERT_NE(copy, nullptr);
    // Copy is enabled only if the entry's text was already selected when the menu appeared, which
    // is the ordering this test guards.
    EXPECT_TRUE(copy->isEnabled());
    menu->close();
    // Closes the menu and finishes the press so the fixture's teardown starts from a released
    // mouse.
    QTest::mouseRelease(shown, Qt::RightButton);
    settle();
}

TEST_F(QtWindowTest, RegionReportsEveryButtonEnterAndLeaveAndShowsTheHandPointer) {
    WindowDescription description = plainWindow("Region");
    // The image and the region share one rectangle (10, 10, 40 by 20), so the region lies exactly
    // over the picture.
    ControlDescription image;
    image.type = ControlType::Image;
    image.text = "dot.xpm";
    image.x = 10;
    image.y = 10;
    image.width = 40;
    image.height = 20;
    ControlDescription region = image;
    region.type = ControlType::Region;
    region.text.clear();
    region.imm = true;
    // The runtime's cursor name "~hand.cur" appears in Qt as the pointing hand.
    region.cursor = "~hand.cur";
    description.controls = {image, region};
    startRecordingWindow(description, WindowKind::Plain, log);
    settle();
    std::uint32_t window = windowTitled("Region");
    activate(window);
    QWidget* area = control(window, 2);
    QWidget* client = kit->screen().clientWidget(window);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    // Invisible: the window looks the same with and without it.
    QImage with = client->grab(area->geometry()).toImage();
    area->hide();
    QImage without = client->grab(area->geometry()).toImage();
    area->show();
    EXPECT_EQ(with, without);
    EXPECT_EQ(with.pixelColor(with.width() / 2, with.height() / 2), QColor(0xCC, 0, 0))
        << "the picture under the region shows";

    log.clear();
    QPoint inside = area->rect().center();
    // Enters the region, then presses and releases each of the three buttons over the same point.
    // Moving to the client's far corner then leaves the region.
    QTest::mouseMove(area, inside);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(area, button, {}, inside);
        QTest::mouseRelease(area, button, {}, inside);
    }
    QTest::mouseMove(client, QPoint(client->width() - 2, client->height() - 2));
    settle();
    std::vector<std::string> events = log.entries();
    // How many move lines arrive depends on the mouse moves Qt delivers, so only one or more is
    // required, and they are then removed.
    EXPECT_TRUE(std::count(events.begin(), events.end(), "Region 13:2") >= 1) << "moves";
    std::erase(events, "Region 13:2");
    // What is left is one line on entering, two lines for each of the three press-release pairs,
    // and one line on leaving, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"Region 11:2", "Region 1:2", "Region 10:2",
                                                "Region 1:2", "Region 10:2", "Region 1:2",
                                                "Region 10:2", "Region 12:2"}));

    // A press taken back by dragging off the region before the release: no release over it.
    log.clear();
    QTest::mousePress(area, Qt::LeftButton, {}, inside);
    // The release lands 20 units beyond the region's bottom-right corner. The press is logged, but
    // the line that a release over the region gives is not.
    QTest::mouseRelease(area, Qt::LeftButton, {}, area->rect().bottomRight() + QPoint(20, 20));
    settle();
    events = log.entries();
    EXPECT_NE(std::find(events.begin(), events.end(), "Region 1:2"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "Region 10:2"), events.end());
    closeAndFinish(window);
}

TEST_F(QtWindowTest, MessageBoxAnswersTheAskingThreadWhileAnotherWindowWorks) {
    WindowDescription asker = plainWindow("Asker");
    // On opening, this window's answer runs a message box. RunModalBox holds the asker's thread
    // until the box is answered, and the answer is then logged with that thread's number.
    startRecordingWindow(asker, WindowKind::Plain, log, [this](int code, int) {
        if (code == EVENT::OpenWindow) {
            toolkit::BoxData box;
            box.caption = "Question";
            box.text = "one|two";
            box.icon = "\xFF\x01\x03\x7F";
            // The button ids are given in the order Yes, No, Cancel, as the labels checked below
            // show, and 64 is the default.
            box.buttons = {{64, ""}, {4, ""}, {2, ""}};
            box.defaultButton = 64;
            log.add("answer " + std::to_string(RunModalBox(box)) + " on " +
                    std::to_string(ThreadNumber()));
        }
        return LoopAnswer::CarryOn;
    });
    WindowDescription other = plainWindow("Other");
    other.controls = {button("?GO", "Go")};
    startRecordingWindow(other, WindowKind::Plain, log);
    settle();
    qt::MessageBoxDialog* box = kit->screen().box();
    ASSERT_NE(box, nullptr);
    std::vector<std::string> labels;
    for (auto& [id, push] : box->buttons()) {
        labels.push_back(push->text().toStdString());
        EXPECT_EQ(push->isDefault(), id == 64) << push->text().toStdString();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    auto* text = box->findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    // A '|' in the box text starts a new line.
    EXPECT_EQ(text->text(), QStringLiteral("one\ntwo"));
    auto* icon = box->findChild<QLabel*>(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->property("tamberloIcon").toInt(), int(QStyle::SP_MessageBoxQuestion));
    EXPECT_FALSE(box->isModal()) << "only the asking thread's window waits";

    std::uint32_t askerWindow = windowTitled("Asker");
    std::uint32_t otherWindow = windowTitled("Other");
    // While the box waits, only the asker's window is disabled; the Other window, on its own
    // thread, still logs its button's click.
    EXPECT_FALSE(kit->screen().windowWidget(askerWindow)->isEnabled());
    activate(otherWindow);
    log.clear();
    QTest::mouseClick(control(otherWindow, 1), Qt::LeftButton);
    settle();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Other 1:1"}));

    std::int32_t askerThread = 0;
    for (const OpenWindowInfo& info : openWindows())
        if (info.id == askerWindow)
            askerThread = info.thread;
    log.clear();
    // The second button in the box's list is No, id 4, so the asker's thread should log answer 4.
    // It is checked as the first entry because the asker may log more afterwards.
    QTest::mouseClick(box->buttons()[1].second, Qt::LeftButton);
    settle();
    std::vector<std::string> events = log.entries();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "answer 4 on " + std::to_string(askerThread));
    EXPECT_EQ(kit->screen().box(), nullptr);
    EXPECT_TRUE(kit->screen().windowWidget(askerWindow)->isEnabled());
    closeAndFinish(askerWindow, otherWindow);
}

// Every box on screen takes answers, and each answer names its box: the older box answered
// first reaches its own thread while the newer one stays on screen.
TEST_F(QtWindowTest, TwoThreadsAskingAtOnceEachGetTheirOwnAnswer) {
    // Builds one answer per window. It adds a button for each set bit from 1 up to 128, in rising
    // order, so 1|2 gives buttons 1 and 2, and 4|8 gives buttons 4 and 8. No default button is
    // set.
    auto asking = [this](const char* who, std::int32_t buttons) {
        return [this, who, buttons](int code, int) {
            if (code == EVENT::OpenWindow) {
                toolkit::BoxData box;
                box.caption = who;
                for (std::int32_t bit = 1; bit <= 128; bit <<= 1)
                    if (buttons & bit)
                        box.buttons.push_back({bit, ""});
                log.add(std::string(who) + " answer " + std::to_string(RunModalBox(box)));
            }
            return LoopAnswer::CarryOn;
        };
    };
    startRecordingWindow(plainWindow("First"), WindowKind::Plain, log, asking("First", 1 | 2));
    settle();
    qt::MessageBoxDialog* first = kit->screen().box();
    ASSERT_NE(first, nullptr);
    startRecordingWindow(plainWindow("Second"), WindowKind::Plain, log, asking("Second", 4 | 8));
    settle();
    // Once the second box is shown, `box()` returns the newer one, while `boxes()` lists both in
    // the order they appeared.
    qt::MessageBoxDialog* second = kit->screen().box();
    ASSERT_NE(second, first);
    EXPECT_EQ(kit->screen().boxes(), (std::vector<qt::MessageBoxDialog*>{first, second}));
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    log.clear();
    // Index 1 of buttons 1 and 2 is id 2, so only the first thread's Raise returns, with 2. The
    // second box remains listed.
    QTest::mouseClick(first->buttons()[1].second, Qt::LeftButton); // "Cancel"
    settle();
    EXPECT_EQ(log.entries().front(), "First answer 2");
    ASSERT_EQ(kit->screen().boxes(), (std::vector<qt::MessageBoxDialog*>{second}));
    log.clear();
    // Index 1 of buttons 4 and 8 is id 8, which answers the second thread and leaves no box on
    // screen.
    QTest::mouseClick(second->buttons()[1].second, Qt::LeftButton); // "&Abort"
    settle();
    EXPECT_EQ(log.entries().front(), "Second answer 8");
    EXPECT_EQ(kit->screen().box(), nullptr);
    closeAndFinish(windowTitled("First"), windowTitled("Second"));
}

} // namespace
} // namespace tamberlo::testing
