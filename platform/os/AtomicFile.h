#pragma once

#include "platform/os/FileContents.h"

#include <filesystem>
#include <string_view>

namespace tamberlo::os {

// How a replacement ended: `error` is 0, or the errno of the step named by `step`. `replaced`
// tells whether the new contents are in place (also when only flushing the folder failed
// afterwards), and `written` is then the new file's identity.
struct AtomicWriteResult {
    bool replaced = false;
    int error = 0;
    const char* step = "";
    FileIdentity written;
};

// Replaces the file at `target` with `contents` so that any reader, and the disk after a crash,
// sees either the old file whole or the new one whole, in this order of system calls (those on
// the new file and the folder go through fileOperations(), FileOperations.h):
//
//   1. a temporary file ".NAME.tmp.PID.N" is created beside the file (the same folder, so
//      that the rename cannot cross file systems) and the contents written to it;
//   2. it gets the old file's owner, group and permission bits (fchown, fchmod);
//   3. it is flushed to the disk (fsync) and only then
//   4. renamed over the target, and
//   5. the folder is flushed, so that the rename itself persists.
//
// What the user set up stays:
// - A symbolic link (or a chain of them) stays a link: the file it points at is replaced, or
//   created when it does not exist yet (a dangling link), in the folder the link names.
// - The owner, group and permission bits stay. When they cannot be kept (another user's file,
//   written by a user who may not give files away), nothing is written (EPERM): the file is
//   never taken over. A new file is the process's, with 0666 less the umask; one that root
//   creates belongs to the owner of its folder, so that root never takes a user's settings.
// - A file without write permission, or one that is not a regular file, is left as it is
//   (EACCES, EISDIR, EINVAL), whoever runs the program.
// Limit: a file with several hard links is replaced under the name written; its other names
// keep the old contents (writing through all names would give up the all-or-nothing rule).
//
// The first replacement in a folder removes the temporary files that writers which no longer
// run left there (a crash, a kill, a power cut between steps 1 and 4).
//
// When any step up to the rename fails, the target is untouched and the temporary file gone.
AtomicWriteResult replaceFileAtomically(const std::filesystem::path& target,
                                        std::string_view contents);

// Where a replacement of `path` goes: the path with every symbolic link at its end followed,
// or an empty path with `error` set (ELOOP for a loop, or the error of reading a link).
std::filesystem::path followLinks(const std::filesystem::path& path, int& error);

} // namespace tamberlo::os
