#include "platform/os/Profile.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/SystemDirectory.h"
#include "tests/support/ProcessCounters.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace os = tamberlo::os;
using tamberlo::testing::namesIn;
using tamberlo::testing::processCounter;
using tamberlo::testing::readBytes;
using tamberlo::testing::TempDirectory;
using tamberlo::testing::writeBytes;

namespace {

class Profile : public ::testing::Test {
protected:
    Profile() { os::setSystemDirectory(m_system); }
    ~Profile() override { os::setSystemDirectory({}); }

    TempDirectory m_temp;
    std::filesystem::path m_system = m_temp / "config" / "tamberlo";
};

TEST_F(Profile, ReadsGiveTheDefaultForWhatIsMissing) {
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "dflt", "absent.INI"), "dflt");
    writeBytes(m_temp / "p.ini", "[S]\nnum=12abc\nempty=\nword=abc\nbig=99999999999\n");
    auto file = (m_temp / "p.ini").string();
    EXPECT_EQ(os::getPrivateProfileString("T", "k", "dflt", file), "dflt");
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "dflt", file), "dflt");
    EXPECT_EQ(os::getPrivateProfileString("S", "empty", "dflt", file), "");
    struct {
        const char* key;
        int expected;
    } numbers[] = {{"num", 12}, {"empty", 0}, {"word", 0}, {"big", INT_MAX}, {"missing", -7}};
    for (const auto& n : numbers)
        EXPECT_EQ(os::getPrivateProfileInt("S", n.key, -7, file), n.expected) << n.key;
}

TEST_F(Profile, BareNamesAndTheSystemProfileLiveInTheSystemDirectory) {
    ASSERT_FALSE(std::filesystem::exists(m_system));
    EXPECT_TRUE(os::writePrivateProfileString("S", "k", "v", "tamberlo.INI"));
    EXPECT_EQ(readBytes(m_system / "tamberlo.INI"), "[S]\nk=v\n");

    EXPECT_TRUE(os::writePrivateProfileString("intl", "sCurrency", "kr", ""));
    EXPECT_EQ(readBytes(m_system / "win.ini"), "[intl]\nsCurrency=kr\n");
    EXPECT_EQ(os::getProfileString("INTL", "scurrency", ""), "kr");
    EXPECT_TRUE(os::writeProfileString("intl", "iCurrDigits", "2"));
    EXPECT_EQ(os::getProfileInt("intl", "iCurrDigits", 0), 2);

    // A path is taken as it is, and its folder is not made up.
    EXPECT_FALSE(os::writePrivateProfileString("S", "k", "v", (m_temp / "no/such.ini").string()));
    EXPECT_FALSE(std::filesystem::exists(m_temp / "no"));
}

TEST_F(Profile, DeleteRemovesTheKeyAndCreatesNothing) {
    EXPECT_TRUE(os::deletePrivateProfileKey("S", "k", "never.ini"));
    EXPECT_FALSE(std::filesystem::exists(m_system / "never.ini"));
    writeBytes(m_temp / "d.ini", "[S]\nk=1\nj=2\n");
    auto file = (m_temp / "d.ini").string();
    EXPECT_TRUE(os::deletePrivateProfileKey("s", "K", file));
    EXPECT_EQ(readBytes(file), "[S]\nj=2\n");
}

TEST_F(Profile, FilesThatMayNotBeChangedAreLeftAlone) {
    // A read-only file, for every user.
    writeBytes(m_temp / "ro.ini", "[S]\nk=1\n");
    std::filesystem::permissions(m_temp / "ro.ini", std::filesystem::perms::owner_read);
    EXPECT_FALSE(os::writePrivateProfileString("S", "k", "2", (m_temp / "ro.ini").string()));
    EXPECT_FALSE(os::deletePrivateProfileKey("S", "k", (m_temp / "ro.ini").string()));
    EXPECT_EQ(readBytes(m_temp / "ro.ini"), "[S]\nk=1\n");

    // A file too large to be a settings file is not read, and so never replaced.
    {
        writeBytes(m_temp / "huge.ini", "[S]\nk=1\n");
        std::filesystem::resize_file(m_temp / "huge.ini", 65u * 1024 * 1024);
        EXPECT_EQ(os::readProfileValue("S", "k", (m_temp / "huge.ini").string()), std::nullopt);
        EXPECT_FALSE(os::writePrivateProfileString("S", "k", "2", (m_temp / "huge.ini").string()));
        EXPECT_EQ(std::filesystem::file_size(m_temp / "huge.ini"), 65u * 1024 * 1024);
    }

    // A system directory that cannot be created: a file stands where a folder should be.
    writeBytes(m_temp / "blocked", "");
    os::setSystemDirectory(m_temp / "blocked" / "tamberlo");
    EXPECT_FALSE(os::writePrivateProfileString("S", "k", "v", "tamberlo.INI"));
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "dflt", "tamberlo.INI"), "dflt");
}

TEST_F(Profile, AFullDiskLeavesTheOldFileWhole) {
    const std::string before = "[S]\nk=1\n";
    writeBytes(m_temp / "full.ini", before);
    // A file-size limit makes writes past it fail as on a full disk, without needing one.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = os::writePrivateProfileString("S", "k", std::string(8192, 'x'),
                                                 (m_temp / "full.ini").string());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(m_temp / "full.ini"), before);
    EXPECT_EQ(namesIn(m_temp.path()), (std::vector<std::string>{"full.ini"}));
}

// A file is read when it changed on disk, and then only: a large win.ini costs one read however
// many keys a start asks for, and a change by anyone (a rename over it, an edit in place, a
// write of this process) is seen at the next read.
TEST_F(Profile, EachFileIsReadOncePerChange) {
    const auto file = (m_temp / "big.ini").string();
    const std::string filler = "; " + std::string(1 << 20, 'x') + "\n";
    writeBytes(file, filler + "[S]\nk=1\n");
    const long before = processCounter("io", "rchar");
    ASSERT_GE(before, 0) << "no I/O counters in /proc";
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(os::getPrivateProfileString("S", "k", "", file), "1");
    const long oneRead = processCounter("io", "rchar") - before;
    EXPECT_LT(oneRead, 2 << 20) << "read more than once";

    // Replaced through a rename, with the same size.
    writeBytes(m_temp / "next.ini", filler + "[S]\nk=2\n");
    std::filesystem::rename(m_temp / "next.ini", file);
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "", file), "2");
    // Changed in place, with the same size, by an editor a moment later (within one tick of
    // the file system's clock a change in place that keeps the size is not seen: FileContents.h).
    const auto changed = std::filesystem::last_write_time(file);
    {
        std::fstream edit(file, std::ios::in | std::ios::out | std::ios::binary);
        edit.seekp(static_cast<std::streamoff>(filler.size() + 6));
        edit.put('3');
    }
    std::filesystem::last_write_time(file, changed + std::chrono::seconds(1));
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "", file), "3");
    // Written here: the file written is the one kept, and it is not read again.
    EXPECT_TRUE(os::writePrivateProfileString("S", "k", "4", file));
    const long afterWrite = processCounter("io", "rchar");
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "", file), "4");
    EXPECT_LT(processCounter("io", "rchar") - afterWrite, 4096);
    // Gone, and back.
    std::filesystem::remove(file);
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "gone", file), "gone");
    writeBytes(file, "[S]\nk=5\n");
    EXPECT_EQ(os::getPrivateProfileString("S", "k", "", file), "5");
}

TEST_F(Profile, WritersOnSeveralThreadsLoseNoChange) {
    constexpr int threads = 4, keysEach = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([t] {
            for (int k = 0; k < keysEach; ++k)
                os::writePrivateProfileString("S" + std::to_string(t % 2),
                                              "k" + std::to_string(t) + "_" + std::to_string(k),
                                              std::to_string(k), "shared.ini");
        });
    for (auto& writer : writers)
        writer.join();
    for (int t = 0; t < threads; ++t)
        for (int k = 0; k < keysEach; ++k)
            EXPECT_EQ(os::readProfileValue("S" + std::to_string(t % 2),
                                           "k" + std::to_string(t) + "_" + std::to_string(k),
                                           "shared.ini"),
                      std::to_string(k));
}

} // namespace
