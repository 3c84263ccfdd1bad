// The whole program, through tamberlo-drive, started on what a careless administrator or a
// broken disk leaves in the settings folder: garbage, NUL bytes and invalid UTF-8 in [intl]; a
// win.ini or tamberlo.INI that is a folder, a FIFO or a link to /dev/zero; a disk that is full.
// Every run starts, calculates, and ends as the program always does (exit 0), hangs on nothing
// and leaves each file as it was, unless it is a regular file the program may change; a
// settings write that fails is named on stderr.

#include "tests/support/TempDirectory.h"
#include "tests/tools/drive/DriveProcess.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>

namespace tamberlo::testing {
namespace {

const std::string script = "type\tcalc\t?SALES_AMOUNT\t1234\n"
                           "type\tcalc\t?COMMISSION_RATE\t10\n"
                           "press\tcalc\t?BUTTON1\n"
                           "show\tcalc\t?COMMISSION\n"
                           "press\tframe\t?HELPABOUTTHISPROGRAM\n"
                           "status\t3\n"
                           "press\tframe\t?EXIT\n";

std::string garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& system)> setUp;
    // What must hold of the system directory afterwards.
    std::function<void(const std::filesystem::path& system)> check;
    const char* named = nullptr; // the file a failed write names on stderr
    long fileSizeLimit = -1;
};

bool isFifo(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST(HostileSettings, TheProgramRunsAndEndsAsAlwaysAndLosesNothing) {
    const std::string intl = "[intl]\nsCurrency=$\niCurrency=0\nsThousand=,\nsDecimal=.\n";
    const std::string random = "[intl]\n" + garbage(4096) + "\n";
    const std::string nuls = std::string("[intl]\nsCurrency=k\0r\nsThousand=\0\nsDecimal=.\0,\n"
                                         "iCurrency=\0001\nsLongDate=dddd\0, MMMM\ns1159=\0\n",
                                         87);
    const std::string invalid = "[intl]\nsCurrency=\xFF\xFEkr\xC3\nsThousand=\xE2\x82\n"
                                "sDecimal=.\nsLongDate=dddd\xE9, MMMM dd\ns2359=\xC3\x28\n";
    const std::string large = "; " + std::string(8000, '#') + "\n" + intl;
    Case cases[] = {
        {"binary garbage in [intl]", [&](auto& s) { writeBytes(s / "win.ini", random); },
         [&](auto& s) { EXPECT_TRUE(readBytes(s / "win.ini").starts_with(random)); }},
        {"NUL bytes in [intl]", [&](auto& s) { writeBytes(s / "win.ini", nuls); },
         [&](auto& s) { EXPECT_TRUE(readBytes(s / "win.ini").starts_with(nuls)); }},
        {"invalid UTF-8 in [intl]", [&](auto& s) { writeBytes(s / "win.ini", invalid); },
         [&](auto& s) { EXPECT_TRUE(readBytes(s / "win.ini").starts_with(invalid)); }},
        {"win.ini is a folder", [](auto& s) { std::filesystem::create_directory(s / "win.ini"); },
         [](auto& s) { EXPECT_TRUE(std::filesystem::is_empty(s / "win.ini")); }, "win.ini"},
        {"win.ini is a FIFO",
         [](auto& s) { ASSERT_EQ(::mkfifo((s / "win.ini").c_str(), 0644), 0); },
         [](auto& s) { EXPECT_TRUE(isFifo(s / "win.ini")); }, "win.ini"},
        {"win.ini links to /dev/zero",
         [](auto& s) { std::filesystem::create_symlink("/dev/zero", s / "win.ini"); },
         [](auto& s) { EXPECT_EQ(std::filesystem::read_symlink(s / "win.ini"), "/dev/zero"); },
         "win.ini"},
        {"tamberlo.INI is a folder",
         [&](auto& s) {
             writeBytes(s / "win.ini", intl);
             std::filesystem::create_directory(s / "tamberlo.INI");
         },
         [](auto& s) { EXPECT_TRUE(std::filesystem::is_empty(s / "tamberlo.INI")); },
         "tamberlo.INI"},
        {"a full disk",
         [&](auto& s) {
             writeBytes(s / "win.ini", large);
             writeBytes(s / "tamberlo.INI", "[__Dont_Touch_Me__]\nSectors=0\n");
         },
         [&](auto& s) {
             EXPECT_EQ(readBytes(s / "win.ini"), large);
             EXPECT_EQ(readBytes(s / "tamberlo.INI"), "[__Dont_Touch_Me__]\nSectors=0\n");
             EXPECT_EQ(namesIn(s), (std::vector<std::string>{"tamberlo.INI", "win.ini"}))
                 << "a temporary file was left";
         },
         "win.ini", 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory work;
        const auto system = work / "system";
        std::filesystem::create_directories(system);
        c.setUp(system);
        const auto run =
            runDrive(work.path(), {"--system-dir", system.string()}, script, c.fileSizeLimit);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(run.output.ends_with("ok\nexit 0\n")) << run.output;
        // The calculation and the status bar are there, whatever the settings made of them.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '['), 2) << run.output;
        c.check(system);
        if (c.named) {
            EXPECT_NE(run.errors.find((system / c.named).string()), std::string::npos)
                << run.errors;
        } else {
            EXPECT_EQ(run.errors, "");
        }
    }
}

} // namespace
} // namespace tamberlo::testing
