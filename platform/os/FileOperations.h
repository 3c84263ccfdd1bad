#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace tamberlo::os {

// The system calls that replace a settings file (AtomicFile.h), behind one object, so that a
// test can watch them in their real order and make any one of them fail as a full disk or an
// I/O error would. Each member makes the call of its name and returns what it returns, with
// errno set on failure; a test derives, records, and calls the member it replaces.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // open(2): the temporary file (O_CREAT | O_EXCL) and the folder to flush (O_DIRECTORY).
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* bytes, std::size_t size);
    virtual int fsync(int fd);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fstat(int fd, struct stat* info);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
};

// The process's file operations: the system's unless replaced.
FileOperations& fileOperations();
// Replaces them (nullptr restores the system's). The caller keeps the object alive while it is
// installed, and installs it while no file is being written.
void setFileOperations(FileOperations* replacement);

} // namespace tamberlo::os
