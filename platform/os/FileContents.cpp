#include "platform/os/FileContents.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace tamberlo::os {
namespace {

bool sameTime(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Reads to the end of the file, which may have grown since it was measured; false on a read
// error or when it outgrows the limit. The bytes go straight into a string of the measured
// size, so a large file is held once, not copied as the string grows.
bool readAll(int fd, std::size_t expected, std::size_t maximumSize, std::string& bytes) {
    bytes.resize(expected);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0) {
            bytes.resize(done); // shrank meanwhile
            return true;
        }
        done += static_cast<std::size_t>(got);
    }
    char more[4096];
    for (;;) {
        ssize_t got = ::read(fd, more, sizeof more);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (bytes.size() + static_cast<std::size_t>(got) > maximumSize) {
            errno = EFBIG;
            return false;
        }
        bytes.append(more, static_cast<std::size_t>(got));
    }
}

} // namespace

FileIdentity FileIdentity::of(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FileContents readFileContents(const std::filesystem::path& file, std::size_t maximumSize,
                              const FileIdentity* known) {
    FileContents result;
    // The version the caller holds, seen with one call instead of an open, a look and a close.
    struct stat info {};
    if (known && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        FileIdentity::of(info) == *known) {
        result.state = FileContents::State::Unchanged;
        result.identity = *known;
        return result;
    }
    // Non-blocking, so that a FIFO given as a settings file cannot hang the program.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = errno;
        result.state = errno == ENOENT || errno == ENOTDIR ? FileContents::State::Missing
                                                           : FileContents::State::Unreadable;
        return result;
    }
    result.state = FileContents::State::Unreadable;
    if (::fstat(fd, &info) != 0)
        result.error = errno;
    else if (!S_ISREG(info.st_mode))
        result.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    else if (static_cast<std::uintmax_t>(info.st_size) > maximumSize)
        result.error = EFBIG;
    else {
        result.identity = FileIdentity::of(info);
        if (known && *known == result.identity) {
            result.state = FileContents::State::Unchanged;
        } else if (readAll(fd, static_cast<std::size_t>(info.st_size), maximumSize, result.bytes)) {
            result.state = FileContents::State::Read;
            // Changed while it was read: the bytes are no one version, so they stand for none.
            if (::fstat(fd, &info) != 0 || !(FileIdentity::of(info) == result.identity))
                result.identity = {};
        } else {
            result.error = errno;
            result.bytes.clear();
        }
    }
    ::close(fd);
    return result;
}

} // namespace tamberlo::os
