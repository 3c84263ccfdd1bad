// Replacing a settings file: the order of the system calls, each step failing as a full disk or
// an I/O error fails it, and what the user set up (links, owners, modes) surviving a write.

#include "platform/os/AtomicFile.h"
#include "platform/os/Profile.h"
#include "tests/support/RecordingFileOperations.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace os = tamberlo::os;
using tamberlo::testing::namesIn;
using tamberlo::testing::readBytes;
using tamberlo::testing::RecordingFileOperations;
using tamberlo::testing::TempDirectory;
using tamberlo::testing::writeBytes;
using Call = RecordingFileOperations::Call;

namespace {

struct stat statusOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

bool write(const std::filesystem::path& file, std::string_view value) {
    return os::writePrivateProfileString("S", "k", value, file.string());
}

// Runs `work` as a user without privileges: in a child process that gives up root's, or right
// here when the tests already run without them. True when `work` returned true.
bool asUnprivilegedUser(const std::function<bool()>& work) {
    if (::geteuid() != 0)
        return work();
    pid_t child = ::fork();
    if (child == 0) {
        const gid_t nogroup = 65534;
        if (::setgroups(1, &nogroup) != 0 || ::setgid(nogroup) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(AtomicFile, FlushesTheTemporaryFileBeforeTheRenameAndTheFolderAfterIt) {
    TempDirectory temp;
    const auto target = temp / "order.ini";
    writeBytes(target, "old");
    RecordingFileOperations files;
    auto result = os::replaceFileAtomically(target, "new contents");
    ASSERT_TRUE(result.replaced && result.error == 0) << result.step;
    EXPECT_EQ(readBytes(target), "new contents");

    const auto calls = files.calls();
    auto find = [&](auto predicate, std::size_t from = 0) {
        auto at =
            std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), predicate);
        return static_cast<std::size_t>(at - calls.begin());
    };
    const std::size_t none = calls.size();
    const std::size_t created = find([](const auto& c) {
        return c.call == Call::Open && (c.flags & O_CREAT) != 0 && !c.failed;
    });
    ASSERT_NE(created, none) << "no temporary file was created";
    const int fd = calls[created].fd;
    const std::string temporary = calls[created].path;
    EXPECT_EQ(std::filesystem::path(temporary).parent_path(), temp.path())
        << "the temporary file is not beside the target";
    const std::size_t renamed = find([&](const auto& c) { return c.call == Call::Rename; });
    ASSERT_NE(renamed, none) << "never renamed";
    EXPECT_EQ(calls[renamed].path, temporary) << "renamed another file than the one written";
    EXPECT_EQ(calls[renamed].to, target.string());
    // The temporary file's descriptor, until it is closed (its number may be used again).
    const std::size_t closed =
        find([&](const auto& c) { return c.call == Call::Close && c.fd == fd; }, created);
    const std::size_t flushed =
        find([&](const auto& c) { return c.call == Call::Fsync && c.fd == fd; }, created);
    ASSERT_LT(flushed, closed) << "the temporary file was never flushed";
    EXPECT_LT(flushed, renamed) << "renamed before flushed";
    for (std::size_t i = created; i < closed; ++i) {
        const bool changes = calls[i].call == Call::Write || calls[i].call == Call::Fchown ||
                             calls[i].call == Call::Fchmod;
        if (calls[i].fd == fd && changes) {
            EXPECT_LT(i, flushed) << "changed after it was flushed";
        }
    }
    const std::size_t folderOpened =
        find([](const auto& c) { return c.call == Call::Open && (c.flags & O_DIRECTORY) != 0; },
             renamed);
    ASSERT_NE(folderOpened, none) << "the folder was not flushed after the rename";
    EXPECT_EQ(calls[folderOpened].path, temp.path().string());
    EXPECT_NE(
        find([&](const auto& c) { return c.call == Call::Fsync && c.fd == calls[folderOpened].fd; },
             folderOpened),
        none)
        << "the folder was not flushed after the rename";
}

// A full disk or an I/O error at each step of a settings write: before the rename the old file
// stays whole, after it the new one is in place; never is a temporary file left, and the
// failure is named once on stderr with the file and the reason.
TEST(AtomicFile, AFailureAtAnyStepLeavesOneWholeFileAndNoTemporary) {
    struct Case {
        const char* name;
        std::function<void(RecordingFileOperations&)> fault;
        bool replaced;
        const char* reason;
    } cases[] = {
        {"temporary file", [](auto& f) { f.failAt(Call::Open, ENOSPC); }, false, "No space left"},
        {"write, nothing fits", [](auto& f) { f.fillDiskAfter(0); }, false, "No space left"},
        {"write, half fits", [](auto& f) { f.fillDiskAfter(10); }, false, "No space left"},
        {"owner and mode", [](auto& f) { f.failAt(Call::Fchmod, EPERM); }, false, "not permitted"},
        {"fsync", [](auto& f) { f.failAt(Call::Fsync, EIO); }, false, "Input/output error"},
        {"rename", [](auto& f) { f.failAt(Call::Rename, ENOSPC); }, false, "No space left"},
        {"folder fsync", [](auto& f) { f.failAt(Call::Fsync, EIO, 0, true); }, true,
         "Input/output error"},
    };
    const std::string before = "; keep me\r\n[S]\r\nk=old\r\n";
    const std::string after = "; keep me\r\n[S]\r\nk=" + std::string(40, 'n') + "\r\n";
    for (const auto& c : cases) {
        TempDirectory temp;
        const auto file = temp / "a.ini";
        writeBytes(file, before);
        ::testing::internal::CaptureStderr();
        bool written = false;
        {
            RecordingFileOperations files;
            c.fault(files);
            written = write(file, std::string(40, 'n'));
            write(file, std::string(40, 'n')); // a second failure is not named again
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(readBytes(file), c.replaced ? after : before) << c.name;
        EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"a.ini"}) << c.name;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        EXPECT_NE(said.find(file.string()), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;

        // The disk has room again: the next write goes through and is not reported.
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(write(file, "again")) << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(readBytes(file), "; keep me\r\n[S]\r\nk=again\r\n") << c.name;
    }
}

TEST(AtomicFile, SymbolicLinksStayLinksAndTheFileTheyNameChanges) {
    TempDirectory temp;
    std::filesystem::create_directories(temp / "real");
    writeBytes(temp / "real" / "x.ini", "[S]\nk=1\n");
    std::filesystem::create_symlink("real/x.ini", temp / "relative.ini"); // relative to its folder
    std::filesystem::create_symlink(temp / "relative.ini", temp / "chain.ini");
    std::filesystem::create_symlink(temp / "real" / "new.ini", temp / "dangling.ini");
    std::filesystem::create_symlink(temp / "nowhere" / "x.ini", temp / "nofolder.ini");
    std::filesystem::create_symlink(temp / "loop2.ini", temp / "loop1.ini");
    std::filesystem::create_symlink(temp / "loop1.ini", temp / "loop2.ini");

    EXPECT_TRUE(write(temp / "chain.ini", "2"));
    EXPECT_EQ(readBytes(temp / "real" / "x.ini"), "[S]\nk=2\n");
    // A dangling link's target is created, in the folder the link names.
    EXPECT_TRUE(write(temp / "dangling.ini", "3"));
    EXPECT_EQ(readBytes(temp / "real" / "new.ini"), "[S]\nk=3\n");
    for (const char* link : {"relative.ini", "chain.ini", "dangling.ini"})
        EXPECT_TRUE(S_ISLNK(statusOf(temp / link).st_mode)) << link;

    // Where the link cannot be followed to a folder, nothing is written, and the reason shows.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(write(temp / "nofolder.ini", "4"));
    EXPECT_FALSE(write(temp / "loop1.ini", "4"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
    EXPECT_NE(said.find("Too many levels of symbolic links"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(temp / "nowhere"));
    EXPECT_TRUE(S_ISLNK(statusOf(temp / "loop1.ini").st_mode));
    EXPECT_EQ(namesIn(temp / "real"), (std::vector<std::string>{"new.ini", "x.ini"}));
}

TEST(AtomicFile, TheModeStaysAndAFileWithoutWritePermissionIsLeftAlone) {
    TempDirectory temp;
    writeBytes(temp / "private.ini", "[S]\nk=1\n");
    ::chmod((temp / "private.ini").c_str(), 0640);
    EXPECT_TRUE(write(temp / "private.ini", "2"));
    EXPECT_EQ(statusOf(temp / "private.ini").st_mode & 07777, 0640u);

    // Without any write bit the file stays as it is, for root too.
    writeBytes(temp / "ro.ini", "[S]\nk=1\n");
    ::chmod((temp / "ro.ini").c_str(), 0444);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(write(temp / "ro.ini", "2"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Permission denied"),
              std::string::npos);
    EXPECT_EQ(readBytes(temp / "ro.ini"), "[S]\nk=1\n");
}

// Root rewriting a user's file leaves it the user's; a new file root makes in a user's folder
// is the user's. (Run as root, as CI does; a user cannot give files away.)
TEST(AtomicFile, RootKeepsTheOwnerOfTheUsersFiles) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file another owner";
    TempDirectory temp;
    const uid_t user = 4321;
    const gid_t group = 4322;
    writeBytes(temp / "win.ini", "[S]\nk=1\n");
    ASSERT_EQ(::chown((temp / "win.ini").c_str(), user, group), 0);
    ::chmod((temp / "win.ini").c_str(), 0600);
    EXPECT_TRUE(write(temp / "win.ini", "2"));
    auto info = statusOf(temp / "win.ini");
    EXPECT_EQ(info.st_uid, user);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(readBytes(temp / "win.ini"), "[S]\nk=2\n");

    std::filesystem::create_directories(temp / "home");
    ASSERT_EQ(::chown((temp / "home").c_str(), user, group), 0);
    EXPECT_TRUE(write(temp / "home" / "new.ini", "1"));
    info = statusOf(temp / "home" / "new.ini");
    EXPECT_EQ(info.st_uid, user);
    EXPECT_EQ(info.st_gid, group);
}

// A user who may not give files away does not take another user's file over, even one the
// folder and the file's mode let them change: nothing is written. (Run as root, which alone can
// make a file of another owner; the change is made by nobody.)
TEST(AtomicFile, AFileWhoseOwnerCannotBeKeptIsNotTakenOver) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a file of another owner";
    TempDirectory temp;
    const auto file = temp / "shared.ini";
    writeBytes(file, "[S]\nk=1\n");
    ::chmod(temp.path().c_str(), 0777);
    ::chmod(file.c_str(), 0666);
    EXPECT_TRUE(asUnprivilegedUser([&] { return !write(file, "2"); }));
    EXPECT_EQ(statusOf(file).st_uid, 0u);
    EXPECT_EQ(readBytes(file), "[S]\nk=1\n");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"shared.ini"});
}

TEST(AtomicFile, AHardLinkedFileIsReplacedUnderTheNameWritten) {
    TempDirectory temp;
    writeBytes(temp / "win.ini", "[S]\nk=1\n");
    std::filesystem::create_hard_link(temp / "win.ini", temp / "other.ini");
    EXPECT_TRUE(write(temp / "win.ini", "2"));
    EXPECT_EQ(readBytes(temp / "win.ini"), "[S]\nk=2\n");
    EXPECT_EQ(readBytes(temp / "other.ini"), "[S]\nk=1\n"); // the documented limit
}

// A writer killed between writing its temporary file and the rename (kill -9, a crash) leaves
// the file behind; the next write in that folder removes it, and any other such file of a
// writer that no longer runs, but nothing else.
TEST(AtomicFile, TemporaryFilesOfWritersThatNoLongerRunAreRemoved) {
    TempDirectory temp;
    writeBytes(temp / "win.ini", "[S]\nk=1\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t writer = ::fork();
    if (writer == 0) {
        // Stops for good once its temporary file is written, before the flush and the rename.
        struct Stalling : tamberlo::os::FileOperations {
            int fd;
            int fsync(int) override {
                char byte = 1;
                if (::write(fd, &byte, 1) == 1)
                    ::pause();
                ::_exit(1);
            }
        } stalling;
        stalling.fd = ready[1];
        os::setFileOperations(&stalling);
        write(temp / "win.ini", "crashed");
        ::_exit(1);
    }
    ASSERT_GT(writer, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::string dead = std::to_string(writer);
    const std::string leftover = ".win.ini.tmp." + dead + ".";
    auto names = namesIn(temp.path());
    ASSERT_EQ(names.size(), 2u);
    const std::string crashed = names[0];
    ASSERT_EQ(crashed.rfind(leftover, 0), 0u) << crashed;

    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> kept = {
        ".win.ini.tmp." + alive + ".3", // a writer that runs: this process
        ".win.ini.tmp." + dead,         // not the pattern
        ".win.ini.tmp.x.1",
        "win.ini.tmp." + dead + ".1",
        ".tmp." + dead + ".1",
    };
    const std::string other = ".tamberlo.INI.tmp." + dead + ".7"; // another file's: removed
    writeBytes(temp / other, "partial");
    for (const auto& name : kept)
        writeBytes(temp / name, "partial");
    std::filesystem::create_directory(temp / (".dir.tmp." + dead + ".2")); // not a file

    EXPECT_TRUE(write(temp / "win.ini", "2"));
    EXPECT_EQ(readBytes(temp / "win.ini"), "[S]\nk=2\n");
    names = namesIn(temp.path());
    for (const auto& name : {crashed, other})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    for (const auto& name : kept)
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_TRUE(std::filesystem::is_directory(temp / (".dir.tmp." + dead + ".2")));
}

TEST(AtomicFile, AFolderThatCannotBeWrittenLeavesTheFileAsItIs) {
    TempDirectory temp;
    writeBytes(temp / "win.ini", "[S]\nk=1\n");
    ::chmod((temp / "win.ini").c_str(), 0666);
    // An unwritable folder, for a user who may not override it.
    ::chmod(temp.path().c_str(), 0555);
    EXPECT_TRUE(asUnprivilegedUser([&] { return !write(temp / "win.ini", "2"); }));
    ::chmod(temp.path().c_str(), 0700);
    EXPECT_EQ(readBytes(temp / "win.ini"), "[S]\nk=1\n");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"win.ini"});

    // A read-only file system refuses the temporary file.
    RecordingFileOperations files;
    files.failAt(Call::Open, EROFS);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(write(temp / "win.ini", "3"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Read-only file system"),
              std::string::npos);
    EXPECT_EQ(readBytes(temp / "win.ini"), "[S]\nk=1\n");
}

} // namespace
