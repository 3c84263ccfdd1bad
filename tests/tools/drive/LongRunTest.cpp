// A long session of the whole program in this process, through tamberlo-drive's commands: 500
// About windows opened and closed, and a day of status-bar ticks. Neither leaves threads behind
// nor lets memory grow, as /proc/self/status counts them.

#include "app/Program.h"
#include "runtime/window/Quiescence.h"
#include "tests/support/ProcessCounters.h"
#include "tests/support/TempDirectory.h"
#include "tools/console/Console.h"
#include "tools/drive/Drive.h"
#include "tools/drive/DriveCommands.h"

#include <gtest/gtest.h>

#include <string>

namespace tamberlo::testing {
namespace {

long processStatus(const std::string& name) {
    return processCounter("status", name);
}

// Sanitizers keep freed memory aside for a while, so resident memory says nothing there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool memoryIsMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool memoryIsMeasurable = false;
#else
constexpr bool memoryIsMeasurable = true;
#endif
#else
constexpr bool memoryIsMeasurable = true;
#endif

class LongRun : public ::testing::Test {
protected:
    LongRun() {
        std::filesystem::create_directories(m_temp / "system");
        writeBytes(m_temp / "system" / "win.ini",
                   "[intl]\nsCurrency=$\niCurrency=0\nsThousand=,\nsDecimal=.\niCurrDigits=2\n");
        drive::DriveOptions options;
        options.systemDirectory = m_temp / "system";
        m_drive = std::make_unique<drive::Drive>(options);
        drive::registerDriveCommands(m_commands, *m_drive);
        m_drive->start([] { return app::runProgram(); });
    }
    ~LongRun() override {
        EXPECT_EQ(run("press\tframe\t?EXIT"), "ok");
        EXPECT_EQ(m_drive->finish(), "exit 0");
        EXPECT_TRUE(waitUntilThreadsEnded()); // and joined, so that no thread outlives the test
    }

    std::string run(std::string_view line) { return console::Console(m_commands).execute(line); }

    TempDirectory m_temp;
    console::CommandTable m_commands;
    std::unique_ptr<drive::Drive> m_drive;
};

TEST_F(LongRun, FiveHundredAboutWindowsLeaveNoThreadAndNoMemoryBehind) {
    // Measured while an About window is open: opening it has joined the thread of the one
    // before, so no thread is on its way out.
    auto open = [&] {
        EXPECT_EQ(run("press\tframe\t?HELPABOUTTHISPROGRAM"), "ok");
        const std::string windows = run("windows");
        return windows.substr(windows.rfind(' ') + 1);
    };
    auto close = [&](const std::string& about) {
        EXPECT_TRUE(about.starts_with("about")) << about;
        EXPECT_EQ(run("key\t" + about + "\tEnter"), "ok");
        EXPECT_EQ(run("windows"), "frame calc");
    };
    for (int i = 0; i < 20; ++i) // the first ones load what every later one reuses
        close(open());
    std::string about = open();
    const long threads = processStatus("Threads");
    const long resident = processStatus("VmRSS");
    close(about);
    for (int i = 21; i < 500; ++i)
        close(open());
    about = open();
    EXPECT_EQ(processStatus("Threads"), threads);
    if (memoryIsMeasurable) {
        EXPECT_LT(processStatus("VmRSS") - resident, 1024) << "KiB more after 480 windows";
    }
    close(about);
}

TEST_F(LongRun, ADayOfStatusTicksLeavesNoThreadAndNoMemoryBehind) {
    EXPECT_EQ(run("status\t3"), "[Tuesday, October 12, 2010  ]");
    ASSERT_EQ(run("advance\t360000"), "ok"); // the first hour
    const long threads = processStatus("Threads");
    const long resident = processStatus("VmRSS");
    ASSERT_EQ(run("advance\t8280000"), "ok"); // the rest of the day, one tick a second
    EXPECT_EQ(run("status\t3"), "[Wednesday, October 13, 2010  ]");
    EXPECT_EQ(processStatus("Threads"), threads);
    if (memoryIsMeasurable) {
        EXPECT_LT(processStatus("VmRSS") - resident, 512) << "KiB more after a day";
    }
}

} // namespace
} // namespace tamberlo::testing
