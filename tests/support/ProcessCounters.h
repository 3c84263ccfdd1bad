#pragma once

#include <fstream>
#include <string>

namespace tamberlo::testing {

// A counter of this process from /proc: `field` of /proc/self/`file` ("status": "Threads",
// "VmRSS" in KiB; "io": "rchar", the bytes read by system calls); -1 when it is not there.
inline long processCounter(const char* file, const std::string& field) {
    std::ifstream in(std::string("/proc/self/") + file);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

} // namespace tamberlo::testing
