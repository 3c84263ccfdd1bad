#include "platform/os/AtomicFile.h"

#include "platform/os/FileOperations.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace tamberlo::os {
namespace {

// The kernel's own limit on the links one path may pass through.
constexpr int maximumLinks = 40;
constexpr std::string_view temporaryMark = ".tmp";

std::atomic<unsigned> temporaryCounter{0};

std::filesystem::path folderOf(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    return folder.empty() ? "." : folder;
}

// A hidden name beside the target. O_EXCL makes a name taken by another writer (this process or
// another) fail, and the next number is tried.
int createTemporary(FileOperations& files, const std::filesystem::path& target, mode_t mode,
                    std::filesystem::path& temporary) {
    std::string base = target.filename().string();
    if (base.size() > 200) // stay below the file-name limit with the suffix added
        base.resize(200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            target.parent_path() /
            ("." + base + std::string(temporaryMark) + "." + std::to_string(::getpid()) + "." +
             std::to_string(temporaryCounter.fetch_add(1, std::memory_order_relaxed)));
        int fd = files.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(FileOperations& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = files.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC; // no progress and no error: the device takes no more
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The replaced file's owner, group and permission bits go to the new one; a new file that root
// creates goes to the owner of its folder. The owner before the mode, since a change of owner
// clears the set-user-ID bits.
bool keepOwnerAndMode(FileOperations& files, int fd, const struct stat* replaced,
                      const std::filesystem::path& folder) {
    struct stat now {};
    if (files.fstat(fd, &now) != 0)
        return false;
    if (!replaced) {
        struct stat parent {};
        if (::geteuid() == 0 && ::stat(folder.c_str(), &parent) == 0 &&
            (parent.st_uid != now.st_uid || parent.st_gid != now.st_gid))
            files.fchown(fd, parent.st_uid, parent.st_gid); // best effort: the file is new
        return true;
    }
    if ((replaced->st_uid != now.st_uid || replaced->st_gid != now.st_gid) &&
        files.fchown(fd, replaced->st_uid, replaced->st_gid) != 0)
        return false;
    return files.fchmod(fd, replaced->st_mode & 07777) == 0;
}

bool syncFolder(FileOperations& files, const std::filesystem::path& folder) {
    int fd = files.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int result = files.fsync(fd);
    int error = errno;
    files.close(fd);
    errno = error;
    // A file system that cannot flush folders (EINVAL) persists renames without being asked.
    return result == 0 || error == EINVAL;
}

// Takes ".DIGITS" off the end of `name`: the number, or nothing when the name ends otherwise.
std::optional<unsigned long long> takeNumber(std::string_view& name) {
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    auto digits = name.substr(dot + 1);
    unsigned long long number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    name = name.substr(0, dot);
    return number;
}

// The writer's process number when `name` is a temporary file of a replacement,
// ".NAME.tmp.PID.N", else 0.
pid_t temporaryWriter(std::string_view name) {
    auto counter = takeNumber(name);
    auto pid = counter ? takeNumber(name) : std::nullopt;
    if (!pid || *pid == 0 || *pid > static_cast<unsigned long long>(INT_MAX) ||
        !name.starts_with('.') || !name.ends_with(temporaryMark) ||
        name.size() <= temporaryMark.size() + 1)
        return 0;
    return static_cast<pid_t>(*pid);
}

bool processRuns(pid_t pid) {
    // EPERM: it runs, as another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Once per folder and process: temporary files whose writer no longer runs were left by a crash
// and will never be renamed.
void removeStaleTemporaries(FileOperations& files, const std::filesystem::path& folder) {
    static std::mutex sweptMutex;
    static std::set<std::filesystem::path> swept;
    {
        std::lock_guard lock(sweptMutex);
        if (!swept.insert(folder).second)
            return;
    }
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        pid_t writer = temporaryWriter(entry->d_name);
        struct stat info {};
        if (writer != 0 && !processRuns(writer) &&
            ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            files.unlink((folder / entry->d_name).c_str());
    }
    ::closedir(listing);
}

} // namespace

std::filesystem::path followLinks(const std::filesystem::path& path, int& error) {
    std::filesystem::path current = path;
    for (int hop = 0; hop <= maximumLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current; // the file to create
            error = errno;
            return {};
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        char buffer[PATH_MAX];
        ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof buffer) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        std::filesystem::path next(std::string(buffer, static_cast<std::size_t>(length)));
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    error = ELOOP;
    return {};
}

AtomicWriteResult replaceFileAtomically(const std::filesystem::path& requested,
                                        std::string_view contents) {
    AtomicWriteResult result;
    auto fail = [&result](const char* step, int error) {
        result.step = step;
        result.error = error;
        return result;
    };
    int error = 0;
    const auto target = followLinks(requested, error);
    if (target.empty())
        return fail("following its links", error);
    struct stat replaced {};
    const bool exists = ::lstat(target.c_str(), &replaced) == 0;
    if (!exists && errno != ENOENT)
        return fail("reading its status", errno);
    if (exists && !S_ISREG(replaced.st_mode))
        return fail("checking it", S_ISDIR(replaced.st_mode) ? EISDIR : EINVAL);
    // Checked by hand, since a rename needs no permission on the file itself: the mode bits keep
    // a read-only file so even for root, whom access() lets do anything.
    if (exists && (replaced.st_mode & 0222) == 0)
        return fail("checking it", EACCES);
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return fail("checking it", errno);

    FileOperations& files = fileOperations();
    const auto folder = folderOf(target);
    removeStaleTemporaries(files, folder);
    std::filesystem::path temporary;
    // Private until it has the old file's mode, so that no one reads a private file meanwhile.
    int fd = createTemporary(files, target, exists ? 0600 : 0666, temporary);
    if (fd < 0)
        return fail("creating a temporary file", errno);
    auto discard = [&](const char* step) {
        int saved = errno;
        files.close(fd);
        files.unlink(temporary.c_str());
        return fail(step, saved);
    };
    if (!writeAll(files, fd, contents))
        return discard("writing");
    if (!keepOwnerAndMode(files, fd, exists ? &replaced : nullptr, folder))
        return discard("keeping its owner and permissions");
    if (files.fsync(fd) != 0)
        return discard("flushing it");
    if (files.rename(temporary.c_str(), target.c_str()) != 0)
        return discard("renaming the temporary file");
    result.replaced = true;
    struct stat written {};
    if (files.fstat(fd, &written) == 0)
        result.written = FileIdentity::of(written);
    files.close(fd);
    if (!syncFolder(files, folder))
        return fail("flushing its folder", errno);
    return result;
}

} // namespace tamberlo::os
