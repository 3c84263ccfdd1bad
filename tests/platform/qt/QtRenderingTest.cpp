// What the Qt toolkit shows: windows, controls at their dialog-unit places, fonts, the status
// bar, the frame's menus, the shutdown order and the end of the event loop.

#include "DemoWindows.h"
#include "QtTestSupport.h"
#include "platform/qt/FontMetricsCache.h"
#include "platform/qt/MessageBoxDialog.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>

namespace tamberlo::testing {
namespace {

// The frame on one runtime thread and the child window on another, started once the frame is
// open, as a program does.
class QtFrameTest : public QtWindowTest {
protected:
    // Starts the frame's procedure on a runtime thread. Inside it, the child's procedure is
    // started only after OpenWindow, so the frame exists when the child is declared. The frame's
    // loop logs each event as "Frame " plus the event text and always answers CarryOn, so the loop
    // never leaves on its own account. ReleaseWindow runs only once EventLoop returns.
    void SetUp() override {
        QtWindowTest::SetUp();
        StartProcedure(
            [this] {
                Window* frame = DeclareWindow(demo::frameWindow(""), WindowKind::Frame);
                OpenWindow(frame);
                StartProcedure(
                    [this] {
                        runRecordingWindow(demo::childWindow("dot.xpm"), WindowKind::Child, log);
                    },
                    25000);
                EventLoop(frame, [this] {
                    log.add("Frame " + eventText(CurrentEvent(), EventControl()));
                    return LoopAnswer::CarryOn;
                });
                ReleaseWindow(frame);
            },
            25000);
        // settle() waits until the runtime is quiescent and the toolkit idle, so both windows are
        // listed by openWindows() before their ids are read.
        settle();
        // Any window whose kind is not Frame is taken as the child; with the two windows started
        // above, each id is set once.
        for (const OpenWindowInfo& info : openWindows())
            (info.kind == WindowKind::Frame ? frame : child) = info.id;
        ASSERT_NE(frame, 0u);
        ASSERT_NE(child, 0u);
        // The frame's top widget must be a QMainWindow, because the tests reach its menu bar,
        // status bar and MDI area through it.
        main = qobject_cast<QMainWindow*>(kit->screen().windowWidget(frame));
        ASSERT_NE(main, nullptr);
    }

    void TearDown() override {
        // Closing the frame ends the runtime threads, and closeAndFinish waits for every thread
        // before the base TearDown removes the toolkit.
        closeAndFinish(frame);
        QtWindowTest::TearDown();
    }

    std::uint32_t frame = 0;
    std::uint32_t child = 0;
    QMainWindow* main = nullptr;
};

TEST_F(QtFrameTest, MaximisedChildWithoutTitleFillsTheAreaWithNoTitleBarOrButtons) {
    // The child is shown as a sub-window of the frame's MDI area, not as a top-level widget of its
    // own.
    auto* sub = qobject_cast<QMdiSubWindow*>(kit->screen().windowWidget(child));
    ASSERT_NE(sub, nullptr);
    auto* area = qobject_cast<QMdiArea*>(main->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(sub->geometry(), area->viewport()->rect());
    // If the sub-window drew a title bar or border, its inner widget would be offset or smaller
    // than the sub-window's own rect.
    EXPECT_EQ(sub->widget()->geometry(), sub->rect()) << "no title bar or border inside";
    // Both top corners of the menu bar are checked; a corner widget may exist, but it must not be
    // visible.
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        QWidget* buttons = main->menuBar()->cornerWidget(corner);
        EXPECT_TRUE(!buttons || !buttons->isVisible());
    }
    // The area is the frame's rectangle; menu and status bar come on top.
    qt::DialogUnits units = kit->screen().units(frame);
    // The area alone takes the frame's 361 by 226 dialog units, converted with the frame's own
    // units.
    EXPECT_EQ(area->size(), units.toPixels(361, 226));
}

TEST_F(QtFrameTest, StatusSectionsKeepTheirWidthsAndTheStretchingOneTakesTheRest) {
    // Four labels are expected. The first stretches, and the other three keep the widths 80, 120
    // and 45 in dialog units.
    QList<QLabel*> sections = main->statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(sections.size(), 4);
    qt::DialogUnits units = kit->screen().units(frame);
    EXPECT_EQ(sections[1]->width(), units.toPixels(80, 0).width());
    EXPECT_EQ(sections[2]->width(), units.toPixels(120, 0).width());
    EXPECT_EQ(sections[3]->width(), units.toPixels(45, 0).width());
    // The stretching section is only required to be wider than one dialog unit, since its width
    // depends on the window.
    EXPECT_GT(sections[0]->width(), units.toPixels(1, 0).width());
    int used = 0;
    for (QLabel* section : sections)
        used += section->width();
    // For an 800-pixel-wide window, the labels' widths must add up to more than 720.
    EXPECT_GT(used, main->width() * 9 / 10) << "the sections fill the bar";

    // Status texts go to their sections, counted from 1.
    kit->setStatusText(frame, 3, "Tuesday, 12 October 2010");
    // Section 9 does not exist among the four; the call must be tolerated, and only section 3's
    // text is checked afterwards.
    kit->setStatusText(frame, 9, "nowhere");
    settle();
    // Section numbers count from 1, so section 3 is sections[2].
    EXPECT_EQ(sections[2]->text(), QStringLiteral("Tuesday, 12 October 2010"));

    // The widths are the least a section takes: a text wider than that in the font in use
    // widens its section rather than being cut off, and the section narrows again after it.
    const char* wide = "Wednesday, September 30, 2026 at 10:39:58 AM";
    // Section 4 is sections[3], whose least width is 45 dialog units.
    kit->setStatusText(frame, 4, wide);
    settle();
    QFontMetrics metrics(sections[3]->font());
    // contentsRect() leaves out the label's margins, so the text must fit inside the room left for
    // text, not merely inside the label.
    EXPECT_GT(sections[3]->contentsRect().width(), metrics.horizontalAdvance(wide));
    EXPECT_EQ(sections[3]->text(), QString::fromLatin1(wide));
    kit->setStatusText(frame, 4, "1:00");
    settle();
    // After the short text the width drops back to exactly the 45-unit least width, not just below
    // the wide width.
    EXPECT_EQ(sections[3]->width(), units.toPixels(45, 0).width());
}

TEST_F(QtFrameTest, MenuMessageShowsWhileHighlightedAndExitClosesTheChildFirst) {
    QMenu* file = kit->screen().menu(frame, -2);
    QAction* exit = kit->screen().menuAction(frame, demo::exitItem);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    EXPECT_EQ(exit->text(), QStringLiteral("E&xit"));
    // The frame is made active first, so the clicks on its menu bar reach an active window.
    activate(frame);
    QMenuBar* bar = main->menuBar();
    // Opens the File menu by clicking the middle of its title in the bar. The test then waits
    // until the popup is exposed before using its geometry.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QPoint item = file->actionGeometry(exit).center();
    // Hovering highlights Exit without choosing it. The status bar message is then awaited for up
    // to five seconds.
    QTest::mouseMove(file, item);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return main->statusBar()->currentMessage() == "Exit this application"; }, 5000));

    // Records the order in which the two widgets are destroyed. The vector is captured by
    // reference and outlives both widgets within this test.
    std::vector<std::string> destroyed;
    QObject::connect(kit->screen().windowWidget(child), &QObject::destroyed,
                     [&destroyed] { destroyed.push_back("child"); });
    QObject::connect(main, &QObject::destroyed, [&destroyed] { destroyed.push_back("frame"); });
    log.clear();
    QTest::mouseClick(file, Qt::LeftButton, {}, item);
    // Choosing Exit must close every window, so the runtime's list becomes empty within 20
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindows().empty(); }, 20000));
    settle();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"child", "frame"}));
    std::vector<std::string> events = log.entries();
    // The frame's entry must be logged before the child's entry. Child entries begin with a space
    // because the child has no title.
    auto accepted = std::find(events.begin(), events.end(), "Frame 1:-3");
    auto closeDown = std::find(events.begin(), events.end(), " 514:0");
    EXPECT_NE(accepted, events.end());
    EXPECT_NE(closeDown, events.end()) << "the untitled child gets EVENT:CloseDown";
    EXPECT_LT(accepted, closeDown);
    EXPECT_TRUE(kit->screen().windows().empty());
}

TEST_F(QtFrameTest, ClickingARadioButtonReadsTheEntryThenChoosesAndMarksIt) {
    using namespace app::calculator;
    // The entry is clicked before the log is cleared, so its focus events stay out of the compared
    // list.
    activate(child);
    auto* sales = qobject_cast<QLineEdit*>(control(child, salesAmount));
    QTest::mouseClick(sales, Qt::LeftButton);
    settle();
    log.clear();
    // The typed digits are read by the DigitsReader that SetUp installs as the entry reader
    // factory.
    QTest::keyClicks(sales, "12");
    auto* profit = qobject_cast<QRadioButton*>(control(child, profitCommissionRadio));
    QTest::mouseClick(profit, Qt::LeftButton);
    // Qt does not mark the radio button on the click itself; the runtime sets the mark after
    // handling the click.
    EXPECT_FALSE(profit->isChecked()) << "the mark waits for the runtime";
    settle();
    std::vector<std::string> events = log.entries();
    // The platform may report the click's focus on the entry only with the typing that follows
    // it; the entry's selection then comes first, which is no part of what is tested here.
    if (!events.empty() && events.front() == " 257:3")
        events.erase(events.begin());
    // The expected list is three entries in this order, all from the untitled child.
    EXPECT_EQ(events, (std::vector<std::string>{" 1:3", " 257:6", " 1:4"}));
    EXPECT_TRUE(profit->isChecked());
    // Choosing one radio button of the group leaves the other one unmarked.
    EXPECT_FALSE(qobject_cast<QRadioButton*>(control(child, salesCommissionRadio))->isChecked());
    // The entry's text is replaced with what the reader produced from "12".
    EXPECT_EQ(sales->text(), QStringLiteral("[12]")) << "the entry shows what was read";
}

TEST_F(QtFrameTest, ControlsLieAtTheirDialogUnitPlacesWithTheirFonts) {
    using namespace app::calculator;
    qt::DialogUnits units = kit->screen().units(child);
    // Positions are compared in the client widget's coordinates. That way a radio button inside
    // the group box is measured from the window, not from its parent.
    QWidget* client = kit->screen().clientWidget(child);
    struct Place {
        int control;
        toolkit::Rect rect;
    };
    // Positions from the description; children of the option and the group too, in window
    // coordinates.
    for (Place place :
         {Place{salesAmount, {72, 24, 81, 15}}, Place{commissionType, {196, 24, 106, 58}},
          Place{salesCommissionRadio, {208, 38, 0, 0}}, Place{commissionRate, {106, 48, 47, 16}},
          Place{11, {196, 100, 106, 77}}, Place{donationPicture, {211, 152, 76, 17}},
          Place{calculateButton, {32, 108, 121, 16}}, Place{commission, {72, 136, 81, 15}}}) {
        // Each rectangle is in dialog units and converted with the child's units. For example,
        // salesAmount {72, 24, 81, 15} must lie at units.toPixels of that rectangle.
        QWidget* widget = control(child, place.control);
        ASSERT_NE(widget, nullptr) << place.control;
        QRect expected = units.toPixels(place.rect);
        QPoint at = widget->mapTo(client, QPoint(0, 0));
        EXPECT_EQ(at, expected.topLeft()) << "control " << place.control;
        // A width of 0 in the table means only the position is checked, as for the radio button
        // whose size is left to the toolkit.
        if (place.rect.width > 0) {
            EXPECT_EQ(widget->size(), expected.size()) << "control " << place.control;
        }
    }
    EXPECT_TRUE(control(child, 9)->font().bold()) << "the bold %";
    EXPECT_FALSE(control(child, 1)->font().bold());
    QFont link = control(child, productSite)->font();
    EXPECT_EQ(link.pointSize(), 18);
    EXPECT_TRUE(link.underline());
    // The link colour must be pure blue, not merely some palette colour.
    EXPECT_EQ(control(child, productSite)->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));
    auto* sales = qobject_cast<QLineEdit*>(control(child, salesAmount));
    ASSERT_NE(sales, nullptr);
    EXPECT_TRUE(sales->alignment() & Qt::AlignRight);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(control(child, commission))->isReadOnly());
    EXPECT_TRUE(qobject_cast<QGroupBox*>(control(child, commissionType))->title() ==
                "Commission Type");
    EXPECT_EQ(qobject_cast<QRadioButton*>(control(child, profitCommissionRadio))->text(),
              "Commission on profit");
    EXPECT_FALSE(qobject_cast<QPushButton*>(control(child, calculateButton))->isDefault());
    // The prompt's natural size holds its text in its own font.
    QWidget* prompt = control(child, 1);
    // The prompt may be wider than its text but never narrower, measured in the prompt's own font.
    EXPECT_GE(prompt->width(), QFontMetrics(prompt->font()).horizontalAdvance("Sales Amount:"));
    // Hidden: the expenses controls once hidden through the runtime.
    kit->setControlHidden(child, expenses, true);
    settle();
    EXPECT_FALSE(control(child, expenses)->isVisible());
    EXPECT_TRUE(control(child, salesAmount)->isVisible());
}

// The window manager may ask any top-level window to close (its close button, Alt+F4), whether
// the window asks for a close button or not: the request reaches the procedure as
// EVENT:CloseWindow, and the window closes when the procedure lets the close through.
TEST_F(QtWindowTest, TheWindowManagersCloseRequestReachesTheProcedureWhichDecides) {
    WindowDescription closable = plainWindow("Closable");
    WindowDescription fixed = plainWindow("Fixed");
    // With systemMenu false, the window asks for no close button. Its only control, the Done
    // button, becomes control 1.
    fixed.systemMenu = false;
    ControlDescription done;
    done.type = ControlType::Button;
    done.text = "Done";
    fixed.controls = {done};
    startRecordingWindow(closable, WindowKind::Plain, log);
    // This procedure refuses every close request with SkipDefault and leaves its loop only when
    // control 1 is accepted.
    startRecordingWindow(fixed, WindowKind::Plain, log, [](int code, int control) {
        if (code == EVENT::CloseWindow)
            return LoopAnswer::SkipDefault;
        return code == EVENT::Accepted && control == 1 ? LoopAnswer::Leave : LoopAnswer::CarryOn;
    });
    settle();
    std::uint32_t closableWindow = windowTitled("Closable");
    std::uint32_t fixedWindow = windowTitled("Fixed");
    QWidget* closableTop = kit->screen().windowWidget(closableWindow);
    QWidget* fixedTop = kit->screen().windowWidget(fixedWindow);
    EXPECT_TRUE(closableTop->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(fixedTop->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // close() returns false for both windows, because closing is decided later by each procedure
    // on its runtime thread.
    EXPECT_FALSE(closableTop->close()) << "the window waits for the runtime";
    EXPECT_FALSE(fixedTop->close());
    settle();
    // The closable window's procedure kept the default answer, so after settling its widget and
    // its runtime entry are gone.
    EXPECT_EQ(kit->screen().windowWidget(closableWindow), nullptr);
    EXPECT_EQ(windowTitled("Closable"), 0u);
    ASSERT_NE(kit->screen().windowWidget(fixedWindow), nullptr);
    EXPECT_TRUE(kit->screen().windowWidget(fixedWindow)->isVisible()) << "its procedure refused";
    std::vector<std::string> events = log.entries();
    // Both windows must have logged the close request, whichever answer their procedure gave.
    EXPECT_NE(std::find(events.begin(), events.end(), "Closable 513:0"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Fixed 513:0"), events.end());
    // Pressing Done makes the fixed window's procedure leave, so its thread can end before
    // TearDown waits for it.
    windowInput().userPresses(fixedWindow, 1);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return waitUntilThreadsEnded(std::chrono::milliseconds(0)); }, 20000));
}

// A window larger than its screen (a large scale on a small screen) opens as large as the
// screen's available area allows, with its controls closer together so that all stay in view.
TEST_F(QtWindowTest, AWindowLargerThanTheScreenFitsItWithEveryControlInView) {
    QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    WindowDescription description = plainWindow("Large");
    // As many dialog units as the screen has pixels: about half as large again as it.
    description.width = available.width();
    // Taking the available pixels as dialog units makes the window wider than the screen once
    // converted. For example, 1920 units at 1.5 pixels each would need 2880 pixels.
    description.height = available.height();
    ControlDescription corner;
    corner.type = ControlType::Button;
    corner.text = "Corner";
    // The button ends 10 units from the right and 6 from the bottom. With a width of 1920 it spans
    // x from 1870 to 1910.
    corner.x = description.width - 50;
    corner.y = description.height - 20;
    corner.width = 40;
    corner.height = 14;
    description.controls = {corner};
    startRecordingWindow(description, WindowKind::Plain, log);
    startRecordingWindow(plainWindow("Small"), WindowKind::Plain, log);
    settle();
    std::uint32_t large = windowTitled("Large");
    QWidget* top = kit->screen().windowWidget(large);
    EXPECT_LE(top->width(), available.width());
    EXPECT_LE(top->height(), available.height());
    QRect button = control(large, 1)->geometry();
    // The button must fit inside the shrunk window with a width above zero, so the controls were
    // moved closer rather than cut off.
    EXPECT_TRUE(top->rect().contains(button)) << "the corner button shows";
    EXPECT_GT(button.width(), 0);
    // With room enough, a window keeps its font's dialog units.
    std::uint32_t small = windowTitled("Small");
    qt::DialogUnits units = kit->screen().units(small);
    // A window that fits keeps the exact conversion of its 120 by 60 units.
    EXPECT_EQ(kit->screen().windowWidget(small)->size(), units.toPixels(120, 60));
    closeAndFinish(large, small);
}

TEST_F(QtWindowTest, TheProgramIconReachesEveryWindowPresentAndFuture) {
    startRecordingWindow(plainWindow("Before"), WindowKind::Plain, log);
    settle();
    QWidget* before = kit->screen().windowWidget(windowTitled("Before"));
    ASSERT_NE(before, nullptr);
    // Before any program icon is set, windows carry no icon.
    EXPECT_TRUE(before->windowIcon().isNull());
    kit->setProgramIcon("~dot.xpm");
    startRecordingWindow(plainWindow("After"), WindowKind::Plain, log);
    settle();
    QWidget* after = kit->screen().windowWidget(windowTitled("After"));
    // Setting the program icon also updates windows that were already open, not just ones opened
    // afterwards.
    EXPECT_FALSE(before->windowIcon().isNull());
    EXPECT_FALSE(after->windowIcon().isNull());
    // An empty name removes the icon again from open windows.
    kit->setProgramIcon("");
    settle();
    EXPECT_TRUE(before->windowIcon().isNull());
    closeAndFinish(windowTitled("Before"), windowTitled("After"));
}

TEST_F(QtWindowTest, AbsurdValuesFromTheModelNeitherCrashNorReachTheScreenUnbounded) {
    // Calls the toolkit directly, bypassing the runtime, with extreme values. These include
    // rectangles at the int32 limits, a billion-point font and a negative status width.
    toolkit::WindowData window;
    window.id = 9001;
    window.title = "Absurd";
    window.rect = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX};
    window.font.points = 1000000000;
    window.statusWidths = {INT32_MIN, 0};
    toolkit::ControlData entry;
    entry.number = 1;
    entry.kind = toolkit::ControlKind::Entry;
    entry.rect = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX};
    entry.style.font.points = -5;
    entry.style.font.weight = INT32_MAX;
    entry.style.justification = toolkit::Justification::Decimal;
    entry.style.offset = INT32_MAX;
    // The explicit length of 26 keeps the bytes after the embedded NUL, so the text holds invalid
    // UTF-8 and a null character.
    entry.text = std::string("\xff\xfe broken UTF-8 \0 and more", 26);
    toolkit::ControlData orphan = entry;
    orphan.number = 2;
    orphan.kind = toolkit::ControlKind::Radio;
    orphan.parent = 77; // no such option
    // The entry is passed twice, so control number 1 appears twice in the same window.
    kit->openWindow(window, {entry, orphan, entry});
    // Unknown sections, controls and windows, a negative focus target, an unknown box, and buttons
    // with extreme ids and empty labels must all be ignored or bounded.
    kit->setStatusText(9001, 0, "none");
    kit->setStatusText(9001, INT32_MAX, "none");
    kit->setControlText(9001, 12345, "no such control");
    kit->setControlRect(4242, 1, {});
    kit->setFocus(9001, -7);
    kit->closeBox(99);
    toolkit::BoxData box;
    box.buttons = {{INT32_MIN, ""}, {0, ""}};
    box.defaultButton = INT32_MIN;
    kit->showBox(box);
    // runPending() performs the queued work on this thread, since no runtime thread is involved
    // here.
    kit->runPending();
    QWidget* shown = control(9001, 1);
    ASSERT_NE(shown, nullptr);
    // The extreme values may be clamped to any bound; the test only requires at most a million
    // pixels and at most 200 points.
    EXPECT_LE(std::abs(shown->x()), 1000000);
    EXPECT_LE(shown->width(), 1000000);
    EXPECT_LE(shown->font().pointSize(), 200);
    ASSERT_NE(kit->screen().box(), nullptr);
    // Both buttons of the box survive, despite their extreme and empty values.
    EXPECT_EQ(kit->screen().box()->buttons().size(), 2u);
    toolkit::Size natural =
        kit->naturalSize(toolkit::ControlKind::Button, std::string(100000, 'W'), window.font);
    EXPECT_GT(natural.width, 0);
    kit->closeBox(kit->screen().box()->boxId());
    kit->closeWindow(9001);
    kit->runPending();
    EXPECT_EQ(kit->screen().windowWidget(9001), nullptr);
}

// naturalSize is also called on another thread while the GUI thread is blocked in join(). An
// answer that waited for the GUI thread would never arrive.
TEST_F(QtWindowTest, NaturalSizesComeFromFontMetricsWithoutTheGuiThread) {
    toolkit::Font normal;
    normal.face = "MS Sans Serif";
    normal.points = 8;
    toolkit::Font bold = normal;
    bold.weight = 700;
    toolkit::Font big = normal;
    big.points = 18;
    toolkit::Size fromGui = kit->naturalSize(toolkit::ControlKind::Prompt, "Sales Amount:", normal);
    toolkit::Size fromOther;
    toolkit::Size boldSize;
    toolkit::Size bigSize;
    toolkit::Size mnemonic;
    // The GUI thread is busy in join(): the answers must not wait for it.
    std::thread other([&] {
        fromOther = kit->naturalSize(toolkit::ControlKind::Prompt, "Sales Amount:", normal);
        boldSize = kit->naturalSize(toolkit::ControlKind::Prompt, "Sales Amount:", bold);
        bigSize = kit->naturalSize(toolkit::ControlKind::String, "Sales Amount:", big);
        mnemonic = kit->naturalSize(toolkit::ControlKind::Prompt, "Sales &Amount:", normal);
    });
    other.join();
    EXPECT_EQ(fromOther.width, fromGui.width);
    EXPECT_EQ(fromOther.height, fromGui.height);
    // The & mnemonic marker must not add width to the text.
    EXPECT_EQ(mnemonic.width, fromGui.width) << "the mnemonic marker takes no room";
    EXPECT_GE(boldSize.width, fromGui.width);
    // An 18-point string is expected to measure more than twice an 8-point prompt in both
    // directions.
    EXPECT_GT(bigSize.width, fromGui.width * 2);
    EXPECT_GT(bigSize.height, fromGui.height * 2);
    // In dialog units of the default font: the text's pixel width fits.
    QFont font = qt::qtFont(normal);
    double pixels = QFontMetricsF(font).horizontalAdvance("Sales Amount:");
    // A horizontal dialog unit is a quarter of the average width of the 52 letters. For example,
    // letters measuring 312 pixels give an average of 6 and a unit of 1.5.
    double unit = QFontMetricsF(font).horizontalAdvance(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") /
                  52.0 / 4;
    // The width in units must cover the text, with at most two units to spare. A 100-pixel text at
    // 1.5 pixels per unit gives 67 units, which is 100.5 pixels.
    EXPECT_GE(fromGui.width * unit, pixels);
    EXPECT_LE(fromGui.width * unit, pixels + 2 * unit);
    toolkit::Rect area = kit->workArea();
    EXPECT_GT(area.width, 300);
    EXPECT_GT(area.height, 200);
    EXPECT_GT(kit->cascadeOffset().width, 0);
}

// A font is measured on whichever thread first needs it: off the GUI thread it must measure
// exactly as on it.
TEST_F(QtWindowTest, FontsMeasureTheSameOnEveryThread) {
    std::vector<toolkit::Font> fonts;
    // Three faces, three sizes and two weights give 18 fonts, including an empty face and 0
    // points. Only the 18-point fonts are italic.
    for (const char* face : {"", "MS Sans Serif", "DejaVu Serif"})
        for (int points : {0, 8, 18})
            for (int weight : {400, 700}) {
                toolkit::Font font;
                font.face = face;
                font.points = points;
                font.weight = weight;
                font.italic = points == 18;
                fonts.push_back(font);
            }
    // Two separate caches are used, so each font is measured once on the other thread and once on
    // this one, at the same time.
    qt::FontMetricsCache onGui, onOther;
    std::thread other([&] {
        for (const toolkit::Font& font : fonts)
            onOther.measure(font);
    });
    for (const toolkit::Font& font : fonts)
        onGui.measure(font);
    other.join();
    for (const toolkit::Font& font : fonts) {
        // These second calls happen after join(), so both caches are read on the GUI thread.
        const qt::FontMetrics& gui = onGui.measure(font);
        const qt::FontMetrics& off = onOther.measure(font);
        EXPECT_EQ(gui.height, off.height) << font.face << " " << font.points;
        EXPECT_EQ(gui.averageWidth, off.averageWidth) << font.face << " " << font.points;
        EXPECT_EQ(gui.advances, off.advances) << font.face << " " << font.points;
    }
}

TEST_F(QtWindowTest, EventLoopEndsWhenTheFirstThreadEnds) {
    // A watchdog, should the quit never come.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    std::thread first([] {
        // The first thread to adopt and then release the runtime ends the GUI event loop;
        // quitRequested() must report that.
        adoptThread();
        releaseThread();
    });
    int result = QCoreApplication::exec();
    first.join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(kit->quitRequested());
}

} // namespace
} // namespace tamberlo::testing
