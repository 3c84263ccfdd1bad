/*
 * Routes the file writer's system calls through one replaceable object: each member passes
 * straight to the system call of its name, and fileOperations() returns the installed replacement,
 * or the file-scope default instance when none is installed.
 */
#include "platform/os/FileOperations.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tamberlo::os {
namespace {

FileOperations systemOperations;
// Null means none is installed; the release store and acquire load let a thread that sees the
// pointer also see the object's construction.
std::atomic<FileOperations*> installed{nullptr};

} // namespace

int FileOperations::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileOperations::write(int fd, const void* bytes, std::size_t size) {
    return ::write(fd, bytes, size);
}

int FileOperations::fsync(int fd) {
    return ::fsync(fd);
}

int FileOperations::fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

int FileOperations::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileOperations::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

int FileOperations::close(int fd) {
    return ::close(fd);
}

int FileOperations::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileOperations::unlink(const char* path) {
    return ::unlink(path);
}

FileOperations& fileOperations() {
    FileOperations* replacement = installed.load(std::memory_order_acquire);
    return replacement ? *replacement : systemOperations;
}

void setFileOperations(FileOperations* replacement) {
    installed.store(replacement, std::memory_order_release);
}

} // namespace tamberlo::os
