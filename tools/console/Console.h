#pragma once

#include "tools/console/CommandTable.h"

#include <cstdio>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

// The core of the project's command-line tools (rtcalc, tamberlo-drive): one command a line,
// fields separated by a TAB, one printed line for each.

namespace tamberlo::console {

class Console {
public:
    explicit Console(const CommandTable& commands) : m_commands(commands) {}

    // The line to print for one input line, already escaped, without its line feed (a listing
    // command gives several lines, each escaped, joined by line feeds). A line that cannot be
    // carried out gives "error <reason>".
    std::string execute(std::string_view line) const;

    // Reads `in` to its end, writing one line to `out` per input line (flushed, so that a
    // fatal fault that ends the process loses nothing).
    void run(std::istream& in, std::FILE* out) const;
    // The same, handing each line (without its line feed) to `print`.
    void run(std::istream& in, const std::function<void(std::string_view)>& print) const;

private:
    const CommandTable& m_commands;
};

} // namespace tamberlo::console
