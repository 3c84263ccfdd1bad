#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace tamberlo::os {

// What tells one version of a file from another without reading it: which file it is (device
// and inode), its size, and when its contents and its status last changed, to the nanosecond.
// Every replacement through a rename makes a new inode; a change in place moves the times. What
// is not seen: a change in place that keeps the size and falls within one tick of the file
// system's clock (a few milliseconds on Linux) of the version it replaces.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::timespec modified{};
    std::timespec changed{};

    static FileIdentity of(const struct stat& info);
    bool operator==(const FileIdentity& other) const;
};

// A whole small file read into memory, telling a missing file apart from one that exists but
// cannot be used (no permission, not a regular file, too large, a read error). A writer must
// not replace a file it could not read, or it would lose what was in it.
struct FileContents {
    // Unchanged: the file is the version the caller already holds (see readFileContents).
    enum class State { Missing, Read, Unchanged, Unreadable };
    State state = State::Missing;
    std::string bytes; // Read: the file's bytes
    // Unreadable: why (errno; EISDIR, EINVAL for another kind of file, EFBIG when too large).
    int error = 0;
    // Read, Unchanged: the version they are; empty when the file changed while it was read.
    FileIdentity identity;
};

// Settings files are small; anything above this is refused rather than read into memory.
inline constexpr std::size_t maximumSettingsFileSize = 64u * 1024 * 1024;

// Reads `file`, following symbolic links; never blocks on a FIFO. With `known`, a file that is
// still that version is not read again: the result is Unchanged.
FileContents readFileContents(const std::filesystem::path& file,
                              std::size_t maximumSize = maximumSettingsFileSize,
                              const FileIdentity* known = nullptr);

} // namespace tamberlo::os
