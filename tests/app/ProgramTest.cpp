// Whole runs of the program on the headless toolkit: start-up and shutdown in order, the
// status bar, a calculation by typing and clicking, the links, About windows, and full-window
// dragging switched off for the run and restored however the run ends.

#include "app/Program.h"
#include "app/AboutWindow.h"
#include "app/CalculatorWindow.h"
#include "app/MainFrame.h"
#include "app/WebLinks.h"
#include "framework/ProgramErrors.h"
#include "framework/errors/ButtonSet.h"
#include "framework/errors/ErrorReporter.h"
#include "framework/errors/ErrorTable.h"
#include "platform/headless/HeadlessToolkit.h"
#include "platform/os/DesktopSettings.h"
#include "platform/os/FixedIntlSettings.h"
#include "platform/os/IntlSettings.h"
#include "platform/os/LocaleInfo.h"
#include "platform/os/ManualClock.h"
#include "platform/os/Shell.h"
#include "platform/os/SystemDirectory.h"
#include "runtime/datetime/RegionalPictures.h"
#include "runtime/datetime/TodayAndClock.h"
#include "runtime/picture/Format.h"
#include "runtime/window/Input.h"
#include "runtime/window/Inspection.h"
#include "runtime/window/Properties.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"
#include "runtime/window/ToolkitBinding.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace tamberlo::app {
namespace {

using testing::TempDirectory;
using toolkit::MouseAction;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, so searches
// in it simply find nothing.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records each change of the setting together with what the program had done by then.
class WatchedDragging final : public os::DesktopSettings {
public:
    // A snapshot taken at each setDragFullWindows call: the new value and persist flag, the icon
    // the screen showed, the number of open windows, and whether the profile file existed yet. It
    // lets the test order the switches against start-up and shutdown.
    struct Change {
        bool on;
        bool persist;
        std::string programIcon;
        std::size_t openWindows;
        bool iniWritten;
    };

    // `on` is the setting the program finds at start; the screen and the profile path are used
    // only for the snapshots.
    WatchedDragging(bool on, headless::HeadlessToolkit& screen, std::filesystem::path ini)
        : m_on(on), m_screen(screen), m_ini(std::move(ini)) {}

    // The program thread writes the setting while the test thread reads it, so every access takes
    // the mutex.
    std::optional<bool> dragFullWindows() override {
        std::lock_guard lock(m_mutex);
        return m_on;
    }
    bool setDragFullWindows(bool on, bool persist) override {
        std::lock_guard lock(m_mutex);
        m_on = on;
        // The snapshot is taken while the lock is held, at the moment the program makes the
        // change.
        m_changes.push_back({on, persist, m_screen.programIcon(), openWindows().size(),
                             std::filesystem::exists(m_ini)});
        return true;
    }
    // Returns a copy, so the caller can look through it without holding the lock.
    std::vector<Change> changes() {
        std::lock_guard lock(m_mutex);
        return m_changes;
    }

private:
    std::mutex m_mutex;
    bool m_on;
    headless::HeadlessToolkit& m_screen;
    std::filesystem::path m_ini;
    std::vector<Change> m_changes;
};

// The wall clock of a ManualClock, except that the reads queued by `crossAt` come first, one
// each: a status update that starts at 23:59:59.99 and reads the clock again sees the next day.
// Timers run on the ManualClock's steady count as before.
class ClockCrossingMidnight final : public os::Clock {
public:
    // Holds a reference, so the ManualClock must outlive this object; the fixture declares it
    // first for that reason.
    explicit ClockCrossingMidnight(os::ManualClock& base) : m_base(base) {}

    // Replaces any reads still queued and starts again from the first one.
    void crossAt(std::vector<os::LocalDateTime> reads) {
        std::lock_guard lock(m_mutex);
        m_reads = std::move(reads);
        m_next = 0;
    }
    os::LocalDateTime localTime() override {
        std::lock_guard lock(m_mutex);
        // Queued values are served one per read; once they run out, every read comes from the base
        // clock.
        return m_next < m_reads.size() ? m_reads[m_next++] : m_base.localTime();
    }
    // Steady time passes straight through, so advanceClock on the base clock still fires the
    // program's timers.
    std::int64_t steadyHundredths() override { return m_base.steadyHundredths(); }
    bool movesByItself() const override { return false; }

private:
    std::mutex m_mutex;
    os::ManualClock& m_base;
    std::vector<os::LocalDateTime> m_reads;
    std::size_t m_next = 0;
};

class ProgramTest : public ::testing::Test {
protected:
    // Points the system directory at the temporary folder and writes win.ini there with the
    // currency items that the calculator test checks, such as the "$" text and 2 decimals. It then
    // installs the locale, clock, shell and screen globals, all of which must be in place before
    // start() runs the program.
    void SetUp() override {
        os::setSystemDirectory(m_temp.path());
        {
            std::ofstream ini(m_temp / "win.ini");
            ini << "[intl]\nsCurrency=$\niCurrency=0\nsThousand=,\nsDecimal=.\niCurrDigits=2\n";
        }
        os::setRegionalIntlSettings(&m_locale);
        os::setClock(&m_clock);
        os::setShell(&m_shell);
        setToolkit(&m_screen);
        // Fixed long-date and time items give the status-bar texts the tests compare, a
        // spelled-out month and "09:05:07" with leading zeros.
        rebuildRegionalPictures(
            os::FixedIntlSettings{
                {"sLongDate", "d MMMM yyyy"}, {"sTime", ":"}, {"iTime", "1"}, {"iTLzero", "1"}},
            "");
    }

    // If a test failed before calling exit(), the program is still running here, so Exit is chosen
    // and the thread joined; otherwise it would outlive the fixture.
    void TearDown() override {
        if (m_program.joinable()) {
            windowInput().userChoosesMenu(frame(), exitItem);
            m_program.join();
        }
        // About windows have no close command of their own.
        for (const OpenWindowInfo& window : openWindows())
            windowInput().userPresses(window.id, about::closeButton);
        // The globals below are cleared only after every program thread has ended, because those
        // threads use them until then.
        EXPECT_TRUE(waitUntilThreadsEnded());
        setToolkit(nullptr);
        os::setShell(nullptr);
        os::setClock(nullptr);
        os::setRegionalIntlSettings(nullptr);
        // Each test installs its own desktop settings, so they are cleared here and not in SetUp.
        os::setDesktopSettings(nullptr);
        os::setSystemDirectory({});
    }

    // Runs runProgram on its own thread and passes its exit code back through a promise, then
    // polls for up to 30 seconds for the calculator window before waiting for the program to
    // settle.
    void start() {
        std::promise<int> exitCode;
        m_exit = exitCode.get_future();
        m_program = std::thread(
            [promise = std::move(exitCode)]() mutable { promise.set_value(runProgram()); });
        // Quiescence means something only once the program's first thread is there.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // If the limit passes with no calculator, settle() still runs and its assertion fails the
        // test.
        while (calculator() == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        settle();
    }

    // Chooses E&xit and waits for the program's exit code.
    int exit() {
        windowInput().userChoosesMenu(frame(), exitItem);
        m_program.join();
        return m_exit.get();
    }

    // Lists the error manager's entries as "thread name" under its critical section. When no
    // manager exists it returns a text that cannot match any expected list, so a missing manager
    // fails a comparison instead of crashing.
    static std::vector<std::string> procedureNames() {
        ErrorReporter* errors = programErrors();
        if (!errors)
            return {"no error manager"};
        // Program threads add and remove entries as their window procedures start and end, so the
        // list is read under the same lock.
        std::lock_guard lock(errors->CRITSECT);
        std::vector<std::string> names;
        if (errors->PROCNAMES)
            for (const ProcedureNameEntry& entry : *errors->PROCNAMES)
                names.push_back(std::to_string(entry.THREAD) + " " + entry.NAME);
        return names;
    }

    static void settle() { ASSERT_TRUE(waitUntilQuiescent()) << "the program did not settle"; }

    // Gives ids in openWindows order; tests that open two About windows rely on that order to tell
    // them apart.
    static std::vector<std::uint32_t> windowsLabelled(std::string_view label) {
        std::vector<std::uint32_t> found;
        for (const OpenWindowInfo& window : openWindows())
            if (window.label == label)
                found.push_back(window.id);
        return found;
    }
    static std::uint32_t windowLabelled(std::string_view label) {
        auto found = windowsLabelled(label);
        // 0 stands for "no such window": start() polls on it, and the tests check it after the
        // frame has closed.
        return found.empty() ? 0 : found.front();
    }
    static std::uint32_t frame() { return windowLabelled("Main"); }
    static std::uint32_t calculator() { return windowLabelled("MainWindow"); }

    // Each input helper waits for quiescence, so the next assertion sees the program's handling of
    // that input in full.
    void type(int control, std::string_view text) {
        windowInput().userTypes(calculator(), control, text);
        settle();
    }
    void press(std::uint32_t window, int control) {
        windowInput().userPresses(window, control);
        settle();
    }
    void mouse(std::uint32_t window, int control, MouseAction action) {
        windowInput().userMouse(window, control, action);
        settle();
    }
    std::string shown(int control) { return m_screen.text(calculator(), control); }
    // The link test expects each call to hold only the addresses opened since the previous call.
    std::vector<std::string> urls() { return m_shell.take(); }

    TempDirectory m_temp;
    os::ProfileIntlSettings m_locale;
    // The starting local time from which the status-bar test expects "09:05:07" and the day it
    // names.
    os::ManualClock m_clock{{2010, 10, 12, 9, 5, 7, 0}};
    // Declared after m_clock so that its base already exists; only the midnight test installs it
    // as the clock.
    ClockCrossingMidnight m_crossing{m_clock};
    os::RecordingShell m_shell;
    headless::HeadlessToolkit m_screen;
    // Joinable only while a run is still going, which is how TearDown knows whether to end it.
    std::thread m_program;
    std::future<int> m_exit;
};

TEST_F(ProgramTest, StartsUpInOrderAndEndsWithDraggingRestoredAndOnlyTheBookkeepingWritten) {
    // Dragging starts on, so the program has to switch it off for the run and back on at the end.
    WatchedDragging dragging(true, m_screen, m_temp / "tamberlo.INI");
    os::setDesktopSettings(&dragging);
    start();

    ASSERT_NE(0u, frame());
    ASSERT_NE(0u, calculator());
    EXPECT_EQ("moneyNS.ico", m_screen.programIcon());
    EXPECT_FALSE(*dragging.dragFullWindows()) << "dragging is off while the program runs";
    auto frameData = m_screen.window(frame());
    ASSERT_TRUE(frameData);
    EXPECT_EQ("Calculate Commission.   Powered by Quorvane", frameData->title);
    EXPECT_EQ((std::vector<int>{-1, 80, 120, 45}), frameData->statusWidths);
    auto calculatorData = m_screen.window(calculator());
    ASSERT_TRUE(calculatorData);
    EXPECT_EQ(frame(), calculatorData->parent);
    EXPECT_TRUE(calculatorData->maximized);

    // Each window procedure has its name on the error manager while it runs.
    windowInput().userChoosesMenu(frame(), aboutItem);
    settle();
    // Thread numbers follow the order in which the windows opened: frame, calculator, then About.
    EXPECT_EQ((std::vector<std::string>{"1 Main", "2 MainWindow", "3 About"}), procedureNames());
    press(windowLabelled("About"), about::closeButton);
    // Closing the About window removes its entry, and the other two stay.
    EXPECT_EQ((std::vector<std::string>{"1 Main", "2 MainWindow"}), procedureNames());

    EXPECT_EQ(0, exit());
    EXPECT_TRUE(openWindows().empty());
    EXPECT_TRUE(*dragging.dragFullWindows());
    // Once the last window has closed, programErrors() returns null.
    EXPECT_EQ(nullptr, programErrors()) << "with no window left, the error manager is gone";

    auto changes = dragging.changes();
    // Exactly two switches: one at start and one at shutdown, with no others in between.
    ASSERT_EQ(2u, changes.size());
    // Switched off after the icon was set and before any window opened...
    EXPECT_FALSE(changes[0].on);
    EXPECT_TRUE(changes[0].persist);
    EXPECT_EQ("moneyNS.ico", changes[0].programIcon);
    EXPECT_EQ(0u, changes[0].openWindows);
    // ... and on again once the frame had closed, before the store wrote its list.
    EXPECT_TRUE(changes[1].on);
    EXPECT_TRUE(changes[1].persist);
    EXPECT_EQ(0u, changes[1].openWindows);
    // The setting is restored before tamberlo.INI is first written, so the file did not yet exist
    // at the second change.
    EXPECT_FALSE(changes[1].iniWritten);

    std::string ini = fileText(m_temp / "tamberlo.INI");
    EXPECT_EQ(0u, ini.find("[__Dont_Touch_Me__]")) << ini;
    EXPECT_NE(std::string::npos, ini.find("Sectors=0")) << ini;
    // One '=' plus one gives 2, so the file holds only the Sectors line as a key; any other key
    // would raise the count.
    EXPECT_EQ(2, std::count(ini.begin(), ini.end(), '=') + 1) << "only the sector count:\n" << ini;
}

// When the user already had dragging off, the program must neither switch it nor write it back.
TEST_F(ProgramTest, DraggingThatWasOffIsNeverTouched) {
    WatchedDragging dragging(false, m_screen, m_temp / "tamberlo.INI");
    os::setDesktopSettings(&dragging);
    start();
    EXPECT_EQ(0, exit());
    EXPECT_TRUE(dragging.changes().empty());
    EXPECT_FALSE(*dragging.dragFullWindows());
}

TEST_F(ProgramTest, StatusBarShowsDayDateAndTimeAndFollowsTheClock) {
    os::MemoryDesktopSettings dragging(false);
    os::setDesktopSettings(&dragging);
    start();
    std::uint32_t f = frame();
    // The date section must match the runtime's own D18 formatting of the day as well as the
    // literal text below, so both the picture and its result are checked.
    EXPECT_EQ("Tuesday, " + FORMAT(76624, "D18"), m_screen.statusText(f, dateSection));
    EXPECT_EQ("Tuesday, 12 October 2010  ", m_screen.statusText(f, dateSection));
    EXPECT_EQ(FORMAT(CLOCK(), "T8"), m_screen.statusText(f, timeSection));
    EXPECT_EQ("09:05:07", m_screen.statusText(f, timeSection));
    // Part 2 of the status bar is left empty.
    EXPECT_EQ("", m_screen.statusText(f, 2));

    // 100 hundredths is one second, so the time moves from :07 to :08 with nothing else changed.
    ASSERT_TRUE(advanceClock(m_clock, 100));
    EXPECT_EQ("09:05:08", m_screen.statusText(f, timeSection));

    // Midnight: within a second the day name and the date move on together.
    m_clock.setLocalTime({2010, 10, 16, 23, 59, 59, 500});
    ASSERT_TRUE(advanceClock(m_clock, 100));
    EXPECT_EQ("Sunday, 17 October 2010  ", m_screen.statusText(f, dateSection));
    EXPECT_EQ("00:00:00", m_screen.statusText(f, timeSection));
    // Setting the clock back is followed too: the day name and date go back together at the next
    // tick.
    m_clock.setLocalTime({2010, 10, 16, 12, 0, 0, 0});
    ASSERT_TRUE(advanceClock(m_clock, 100));
    EXPECT_EQ("Saturday, 16 October 2010  ", m_screen.statusText(f, dateSection));
    EXPECT_EQ(0, exit());
}

TEST_F(ProgramTest, MidnightBetweenTwoClockReadsOfOneStatusUpdateCannotSplitDayAndDate) {
    os::MemoryDesktopSettings dragging(false);
    os::setDesktopSettings(&dragging);
    // Replaces the fixture's clock before start(), so the program reads local time through the
    // crossing clock from its first read.
    os::setClock(&m_crossing);
    start();
    std::uint32_t f = frame();

    // The next tick comes at Sunday 00:00:00.00, but its first read still sees the last
    // hundredth of Saturday.
    m_clock.setLocalTime({2010, 10, 16, 23, 59, 59, 0});
    // After the advance the base clock says midnight, but the first read still returns this queued
    // last hundredth of the day before; any later read in the same update gets midnight.
    m_crossing.crossAt({{2010, 10, 16, 23, 59, 59, 990}});
    ASSERT_TRUE(advanceClock(m_clock, 100));
    const std::string date = m_screen.statusText(f, dateSection);
    // Either day is accepted; what must not happen is a day name from one side of midnight next to
    // a date from the other.
    EXPECT_TRUE(date == "Saturday, 16 October 2010  " || date == "Sunday, 17 October 2010  ")
        << "\"" << date << "\": the day name and the date come from two reads of TODAY on "
        << "either side of midnight; a status update must read the date once";
    EXPECT_EQ("00:00:00", m_screen.statusText(f, timeSection))
        << "the clock did not move on within the update, so this test proves nothing";
    EXPECT_EQ(0, exit());
}

TEST_F(ProgramTest, CalculatesBothCommissionTypesThroughTheWindow) {
    os::MemoryDesktopSettings dragging(false);
    os::setDesktopSettings(&dragging);
    start();
    using namespace calculator;
    std::uint32_t calc = calculator();
    // These are the pictures built from the win.ini in SetUp: amounts with 2 decimals, and the
    // result with the "$" text in front.
    EXPECT_EQ("@N-17.2", getWindowProperty(calc, salesAmount, PROP::Text).toText());
    EXPECT_EQ("@N-17.2", getWindowProperty(calc, commissionRate, PROP::Text).toText());
    EXPECT_EQ("@N-17.2", getWindowProperty(calc, expenses, PROP::Text).toText());
    EXPECT_EQ("@N~$~-17.2", getWindowProperty(calc, commission, PROP::Text).toText());
    EXPECT_EQ(salesAmount, m_screen.focus(calc)) << "the focus starts in the sales amount";
    EXPECT_TRUE(m_screen.checked(calc, salesCommissionRadio)) << "sales commission is chosen";
    // While sales commission is chosen, the expenses entry and its labels are hidden.
    for (int c : {expenses, expensesPrompt, expensesCurrency})
        EXPECT_FALSE(m_screen.visible(calc, c)) << c;
    EXPECT_EQ("$", m_screen.text(calc, currency).substr(0, 1));

    type(salesAmount, "1234.56");
    type(commissionRate, "7.5");
    press(calc, calculateButton);
    // 1234.56 × 7.5 / 100 = 92.592, which shows as $92.59.
    EXPECT_EQ("$92.59", shown(commission));

    press(calc, profitCommissionRadio);
    for (int c : {expenses, expensesPrompt, expensesCurrency})
        EXPECT_TRUE(m_screen.visible(calc, c)) << c;
    type(expenses, "1500");
    type(salesAmount, "1000");
    type(commissionRate, "10");
    press(calc, calculateButton);
    // (1000 − 1500) × 10 / 100 = −50, shown with the sign after the currency text.
    EXPECT_EQ("$-50.00", shown(commission));

    press(calc, salesCommissionRadio); // the expenses held are ignored
    for (int c : {expenses, expensesPrompt, expensesCurrency})
        EXPECT_FALSE(m_screen.visible(calc, c)) << c;
    press(calc, calculateButton);
    // 1000 × 10 / 100 = 100; the 1500 still held in expenses plays no part.
    EXPECT_EQ("$100.00", shown(commission));

    // Refused text leaves the previous value.
    type(salesAmount, "12a");
    press(calc, calculateButton);
    EXPECT_EQ("$100.00", shown(commission));

    type(salesAmount, "999999999.99");
    type(commissionRate, "99999.99");
    press(calc, calculateButton);
    // The 12-digit result shows in full, with no digits lost.
    EXPECT_EQ("$999999899990.00", shown(commission));

    // The result entry takes no typing.
    type(commission, "5");
    EXPECT_EQ("$999999899990.00", shown(commission));
    EXPECT_EQ(0, exit());
}

TEST_F(ProgramTest, LinksOpenTheirAddressesOnReleaseOnly) {
    os::MemoryDesktopSettings dragging(false);
    os::setDesktopSettings(&dragging);
    start();
    std::uint32_t calc = calculator();
    // Both link regions show the hand cursor, receive mouse events and are visible.
    for (int region : {textLinkRegion, pictureLinkRegion}) {
        auto data = m_screen.control(calc, region);
        ASSERT_TRUE(data) << region;
        EXPECT_EQ("~hand.cur", data->style.cursor);
        EXPECT_TRUE(data->style.mouseEvents);
        EXPECT_FALSE(data->hidden);
    }
    // Each region has exactly the rectangle of the text or picture it serves, so a click anywhere
    // on that item lands on the region.
    for (auto [region, target] : {std::pair{textLinkRegion, calculator::productSite},
                                  std::pair{pictureLinkRegion, calculator::donationPicture}})
        EXPECT_EQ(m_screen.control(calc, target)->rect, m_screen.control(calc, region)->rect);
    EXPECT_EQ(std::string(ProductSiteHost), m_screen.text(calc, calculator::productSite));

    mouse(calc, textLinkRegion, MouseAction::In);
    mouse(calc, textLinkRegion, MouseAction::DownLeft);
    EXPECT_TRUE(urls().empty()) << "pressing alone opens nothing";
    // While the button is held down, the link text's font colour reads 0.
    EXPECT_EQ(0, getWindowProperty(calc, calculator::productSite, PROP::FontColor).toLong());
    // The release opens the address, and only once.
    mouse(calc, textLinkRegion, MouseAction::UpLeft);
    EXPECT_EQ((std::vector<std::string>{std::string(ProductSiteAddress)}), urls());
    // The right button also opens the link, on its release.
    mouse(calc, pictureLinkRegion, MouseAction::DownRight);
    mouse(calc, pictureLinkRegion, MouseAction::UpRight);
    EXPECT_EQ((std::vector<std::string>{std::string(DonationAddress)}), urls());

    windowInput().userChoosesMenu(frame(), aboutItem);
    settle();
    std::uint32_t about = windowLabelled("About");
    ASSERT_NE(0u, about);
    // A release with no earlier press or entry is enough to open an address in the About window.
    mouse(about, textLinkRegion, MouseAction::UpLeft);
    mouse(about, pictureLinkRegion, MouseAction::UpLeft);
    EXPECT_EQ(
        (std::vector<std::string>{std::string(MakerSiteAddress), std::string(DonationAddress)}),
        urls());
    press(about, about::closeButton);
    EXPECT_EQ(0, exit());
}

// Each choice of About opens a separate top-level window with its own thread.
TEST_F(ProgramTest, AboutWindowsOpenOnePerChoiceAndCloseOnEnter) {
    os::MemoryDesktopSettings dragging(false);
    os::setDesktopSettings(&dragging);
    start();
    windowInput().userChoosesMenu(frame(), aboutItem);
    settle();
    windowInput().userChoosesMenu(frame(), aboutItem);
    settle();
    auto abouts = windowsLabelled("About");
    ASSERT_EQ(2u, abouts.size());
    // Four live threads: the frame's, the calculator's, and one for each of the two About windows.
    EXPECT_EQ(4, liveThreadCount());
    auto data = m_screen.window(abouts[0]);
    EXPECT_EQ("About this software", data->title);
    EXPECT_EQ(0u, data->parent) << "a top-level window";

    // Enter closes only the window that gets it; the second About stays open.
    windowInput().userKey(abouts[0], toolkit::Key::Enter);
    settle();
    EXPECT_EQ((std::vector<std::uint32_t>{abouts[1]}), windowsLabelled("About"));
    press(abouts[1], about::closeButton);
    EXPECT_TRUE(windowsLabelled("About").empty());

    // An About window left open does not keep the program from ending.
    windowInput().userChoosesMenu(frame(), aboutItem);
    settle();
    // Exit ends runProgram with code 0 even while an About window is still running.
    EXPECT_EQ(0, exit());
    EXPECT_EQ(0u, frame());
    auto left = windowsLabelled("About");
    ASSERT_EQ(1u, left.size());
    EXPECT_NE(nullptr, programErrors()) << "kept for the About window still running";
    // The About window's thread number is read from the window itself rather than assumed.
    EXPECT_EQ((std::vector<std::string>{std::to_string(openWindows().front().thread) + " About"}),
              procedureNames());
    press(left.front(), about::closeButton);
    // Closing the last About window removes its entry too.
    EXPECT_TRUE(procedureNames().empty());
}

// Abnormal ends, each run in a child process against a real profile: the setting must be back
// on in the file once the process is gone. The child is a new run of this test program, so the
// folder is handed to it in the environment.
constexpr const char* profileFolderVariable = "TAMBERLO_TEST_ABNORMAL_END_FOLDER";

// The parent sets the folder in the environment; the child, started by the death test as a fresh
// run of this program, finds it there and uses the same folder.
class AbnormalEnd : public ::testing::Test {
protected:
    AbnormalEnd() {
        // With the "threadsafe" style, gtest runs the child by re-executing the test program, so
        // the child starts clean without the parent's threads; that is why the folder has to come
        // through the environment.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* folder = std::getenv(profileFolderVariable)) {
            m_folder = folder; // the child
            return;
        }
        m_temp.emplace();
        m_folder = m_temp->path();
        // Set before any EXPECT_EXIT, so every child inherits it.
        setenv(profileFolderVariable, m_folder.c_str(), 1);
    }
    // Only the parent created a temporary folder, so only it removes the variable.
    ~AbnormalEnd() override {
        if (m_temp)
            unsetenv(profileFolderVariable);
    }

    // In the parent, before each child: dragging on in the user's profile.
    void resetProfile() {
        // Overwrites the whole file, so each child starts from dragging on whatever the last child
        // left.
        std::ofstream ini(m_folder / "win.ini");
        ini << "[Desktop]\nDragFullWindows=1\n";
    }

    // In the child: runs the program until it settles, with dragging switched off in the file;
    // gives the screen it shows on.
    headless::HeadlessToolkit& startProgram() {
        os::setSystemDirectory(m_folder);
        static headless::HeadlessToolkit screen;
        static os::ManualClock clock;
        static os::RecordingShell shell;
        os::setClock(&clock);
        os::setShell(&shell);
        setToolkit(&screen);
        // Detached because the child never joins it: it ends by a signal or _Exit.
        std::thread([] { runProgram(); }).detach();
        while (openWindows().size() < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        waitUntilQuiescent();
        // Exit code 10 matches none of the outcomes the tests expect, so a program that never
        // switched dragging off fails the test instead of passing it.
        if (profile().find("DragFullWindows=0") == std::string::npos)
            std::_Exit(10); // never switched off: the test would prove nothing
        return screen;
    }

    std::string profile() { return fileText(m_folder / "win.ini"); }

    std::optional<TempDirectory> m_temp;
    std::filesystem::path m_folder;
};

TEST_F(AbnormalEnd, TerminationSignalsRestoreDragging) {
    // For each signal, the child must be killed by that same signal rather than exit normally, and
    // afterwards the profile must say dragging is on again.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        resetProfile();
        EXPECT_EXIT(
            {
                startProgram();
                kill(getpid(), signal);
                for (;;)
                    pause();
            },
            ::testing::KilledBySignal(signal), "");
        // Read in the parent after the child has gone, so only what the child wrote before it died
        // counts.
        EXPECT_NE(std::string::npos, profile().find("DragFullWindows=1")) << profile();
    }
}

// When SIGHUP is already ignored before start-up, the signal must not end the process; the child
// still being alive 300 ms later exits with 7 to show it.
TEST_F(AbnormalEnd, AHangupTheProcessIgnoresStaysIgnored) {
    resetProfile();
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN); // as under nohup
            startProgram();
            kill(getpid(), SIGHUP);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::_Exit(7); // still running
        },
        ::testing::ExitedWithCode(7), "");
}

// Raises a fatal error from a new procedure and answers every message box with OK until the
// program ends the process; the halt must end with code 0 and with dragging back on in the
// profile.
TEST_F(AbnormalEnd, TheFatalErrorHaltRestoresDragging) {
    resetProfile();
    EXPECT_EXIT(
        {
            headless::HeadlessToolkit& screen = startProgram();
            // "File Creation Error" is fatal: its message, then the halt's, then the end.
            StartProcedure([] { programErrors()->Raise(errorId::fileCreationFailed); }, 25000);
            for (;;) {
                // Waits for the program to settle before each look, so a box that is still being
                // opened is not missed.
                waitUntilQuiescent();
                if (auto box = screen.box())
                    windowInput().userAnswersBox(box->id, ButtonOk);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_NE(std::string::npos, profile().find("DragFullWindows=1")) << profile();
}

} // namespace
} // namespace tamberlo::app
