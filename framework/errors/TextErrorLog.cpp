#include "framework/errors/TextErrorLog.h"

#include "base/TrimBlanks.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace tamberlo {

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

constexpr char endOfFileMark = 0x1A;

bool writeAll(int file, const std::string& bytes, off_t at) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written =
            ::pwrite(file, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

TextErrorLog::~TextErrorLog() {
    CloseLog(true);
}

Severity TextErrorLog::OpenLog(bool force) {
    Lock lock(CRITSECT);
    if (USAGE == 0 || force) {
        // Created when missing, never truncated; other writers may have it open too.
        int file = ::open(FileName, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (file < 0)
            return SeverityNotice;
        if (m_file >= 0)
            ::close(m_file);
        m_file = file;
    }
    ++USAGE;
    return SeverityNone;
}

Severity TextErrorLog::CloseLog(bool force) {
    Lock lock(CRITSECT);
    if (USAGE == 1 || force) {
        bool closed = true;
        if (m_file >= 0) {
            // The descriptor is gone whatever close reports, so the count goes to 0 either way;
            // a failure is still reported.
            closed = ::close(m_file) == 0;
            m_file = -1;
        }
        USAGE = 0;
        return closed ? SeverityNone : SeverityNotice;
    }
    if (USAGE <= 0) {
        // Nothing is open (the open before failed): the count stays at 0 so that the next
        // OpenLog tries the file again.
        USAGE = 0;
        return SeverityNotice;
    }
    --USAGE;
    return SeverityNone;
}

Severity TextErrorLog::WriteLine(std::string_view text) {
    Lock lock(CRITSECT);
    if (USAGE <= 0 || m_file < 0)
        return SeverityNotice;
    std::string line(base::trimTrailingBlanks(text.substr(0, LineLength)));
    line += "\r\n";
    off_t end = ::lseek(m_file, 0, SEEK_END);
    if (end < 0)
        return SeverityNotice;
    if (end > 0) {
        char last = 0;
        if (::pread(m_file, &last, 1, end - 1) == 1 && last == endOfFileMark)
            --end;
    }
    return writeAll(m_file, line, end) ? SeverityNone : SeverityNotice;
}

std::int32_t TextErrorLog::usage() {
    Lock lock(CRITSECT);
    return USAGE;
}

} // namespace tamberlo
