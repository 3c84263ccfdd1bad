#pragma once

#include "framework/errors/ErrorLogInterface.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

namespace tamberlo {

// The error manager's own log: the text file "QdaError.Log" in the current directory, one line
// per message: the text cut to 1024 characters, stripped of trailing spaces, then CR LF. Bytes
// are written as they are. A line goes at the end of the file, over a final 0x1A (an
// end-of-file mark) when there is one. The file is opened shared, for reading and writing, and
// never truncated.
//
// USAGE counts the opens: OpenLog opens the file only when the count is 0 (or forced);
// CloseLog closes it when the count is 1 (or forced). The count never goes below 0: a CloseLog
// without a matching successful OpenLog leaves it at 0, so the next OpenLog tries the file
// again rather than leaving logging dead for the rest of the run (that CloseLog reports
// SeverityNotice). A close that reports an error still releases the file and sets the count to
// 0: the descriptor is gone either way, and a count above 0 with no file would stop logging.
// A forced OpenLog while open replaces the file handle rather than leaking it.
class TextErrorLog final : public ErrorLogInterface {
public:
    static constexpr const char* FileName = "QdaError.Log";
    static constexpr std::size_t LineLength = 1024;

    TextErrorLog() = default;
    // Runs CloseLog(true).
    ~TextErrorLog() override;
    TextErrorLog(const TextErrorLog&) = delete;
    TextErrorLog& operator=(const TextErrorLog&) = delete;

    Severity CloseLog(bool force) override;
    Severity OpenLog(bool force) override;
    // SeverityNotice when the log is not open or the append failed.
    Severity WriteLine(std::string_view text) override;

    std::int32_t usage();

private:
    std::recursive_mutex CRITSECT;
    std::int32_t USAGE = 0;
    int m_file = -1;
};

} // namespace tamberlo
