#pragma once

#include "platform/os/FileOperations.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tamberlo::testing {

// The real file operations, each call recorded in order, with faults on request: a kind of call
// fails as the system would fail it, or the disk fills up after a number of bytes (a write then
// writes what still fits and the next one fails with ENOSPC). Installed while it lives.
class RecordingFileOperations final : public os::FileOperations {
public:
    enum class Call { Open, Write, Fsync, Fchown, Fchmod, Fstat, Close, Rename, Unlink };

    struct Record {
        Call call;
        int fd = -1;      // the descriptor used, or the one Open returned
        std::string path; // Open, Rename (from), Unlink
        std::string to;   // Rename
        int flags = 0;    // Open
        bool failed = false;
    };

    RecordingFileOperations() { os::setFileOperations(this); }
    ~RecordingFileOperations() override { os::setFileOperations(nullptr); }
    RecordingFileOperations(const RecordingFileOperations&) = delete;
    RecordingFileOperations& operator=(const RecordingFileOperations&) = delete;

    // Calls of `call` fail with `error` from the `from`-th on (counted from 0), as a device
    // that broke stays broken. For Open and Fsync, `onlyFolders` chooses between those of
    // folders (an open with O_DIRECTORY, an fsync of such a descriptor) and those of files.
    void failAt(Call call, int error, int from = 0, bool onlyFolders = false) {
        std::lock_guard lock(m_mutex);
        m_fault = Fault{call, error, from, onlyFolders};
    }
    // Writes beyond `bytes` in all fail with ENOSPC.
    void fillDiskAfter(std::size_t bytes) {
        std::lock_guard lock(m_mutex);
        m_space = bytes;
    }

    std::vector<Record> calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    bool isFolder(int fd) const {
        std::lock_guard lock(m_mutex);
        for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
            if (it->call == Call::Open && it->fd == fd)
                return (it->flags & O_DIRECTORY) != 0;
        return false;
    }

    int open(const char* path, int flags, mode_t mode) override {
        if (faulted(Call::Open, (flags & O_DIRECTORY) != 0))
            return record({Call::Open, -1, path, {}, flags, true}), -1;
        int fd = FileOperations::open(path, flags, mode);
        record({Call::Open, fd, path, {}, flags, fd < 0});
        return fd;
    }
    ssize_t write(int fd, const void* bytes, std::size_t size) override {
        std::optional<std::size_t> space;
        {
            std::lock_guard lock(m_mutex);
            space = m_space;
        }
        if (faulted(Call::Write, false) || (space && *space == 0)) {
            if (space && *space == 0)
                errno = ENOSPC;
            return record({Call::Write, fd, {}, {}, 0, true}), -1;
        }
        if (space && size > *space)
            size = *space;
        ssize_t written = FileOperations::write(fd, bytes, size);
        {
            std::lock_guard lock(m_mutex);
            if (m_space && written > 0)
                *m_space -= static_cast<std::size_t>(written);
        }
        record({Call::Write, fd, {}, {}, 0, written < 0});
        return written;
    }
    int fsync(int fd) override {
        return forward(Call::Fsync, fd, isFolder(fd), [&] { return FileOperations::fsync(fd); });
    }
    int fchown(int fd, uid_t owner, gid_t group) override {
        return forward(Call::Fchown, fd, false,
                       [&] { return FileOperations::fchown(fd, owner, group); });
    }
    int fchmod(int fd, mode_t mode) override {
        return forward(Call::Fchmod, fd, false, [&] { return FileOperations::fchmod(fd, mode); });
    }
    int fstat(int fd, struct stat* info) override {
        return forward(Call::Fstat, fd, false, [&] { return FileOperations::fstat(fd, info); });
    }
    int close(int fd) override {
        return forward(Call::Close, fd, false, [&] { return FileOperations::close(fd); });
    }
    int rename(const char* from, const char* to) override {
        if (faulted(Call::Rename, false))
            return record({Call::Rename, -1, from, to, 0, true}), -1;
        int result = FileOperations::rename(from, to);
        record({Call::Rename, -1, from, to, 0, result != 0});
        return result;
    }
    int unlink(const char* path) override {
        if (faulted(Call::Unlink, false))
            return record({Call::Unlink, -1, path, {}, 0, true}), -1;
        int result = FileOperations::unlink(path);
        record({Call::Unlink, -1, path, {}, 0, result != 0});
        return result;
    }

private:
    struct Fault {
        Call call;
        int error;
        int remaining;
        bool onlyFolders;
    };

    template <typename Real>
    int forward(Call call, int fd, bool folder, Real real) {
        if (faulted(call, folder))
            return record({call, fd, {}, {}, 0, true}), -1;
        int result = real();
        record({call, fd, {}, {}, 0, result != 0});
        return result;
    }

    // Whether this call is the one to fail; errno is then set.
    bool faulted(Call call, bool folder) {
        std::lock_guard lock(m_mutex);
        if (!m_fault || m_fault->call != call || m_fault->onlyFolders != folder)
            return false;
        if (m_fault->remaining > 0) {
            --m_fault->remaining;
            return false;
        }
        errno = m_fault->error;
        return true;
    }

    // Keeps errno for the caller, whatever recording does to it.
    void record(Record entry) {
        const int error = errno;
        {
            std::lock_guard lock(m_mutex);
            m_calls.push_back(std::move(entry));
        }
        errno = error;
    }

    mutable std::mutex m_mutex;
    std::vector<Record> m_calls;
    std::optional<Fault> m_fault;
    std::optional<std::size_t> m_space;
};

} // namespace tamberlo::testing
