#include "tools/rtcalc/ErrorTableCommands.h"

#include "framework/errors/ErrorReporter.h"
#include "framework/errors/ErrorTable.h"

namespace tamberlo::rtcalc {

void registerErrorTableCommands(console::CommandTable& commands) {
    commands.addListing("errorTable", 0, 0, [](const console::CommandArguments&) {
        // An error manager of its own that is never started: nothing but the table is touched.
        ErrorReporter reporter;
        reporter.LoadErrorTable(builtInErrorTable());
        std::vector<std::string> lines;
        for (const ErrorTableEntry& entry : reporter.TableSnapshot())
            lines.push_back(std::to_string(entry.ID) + " " + std::to_string(entry.FATALITY) + " [" +
                            std::string(entry.TITLE) + "] [" + std::string(entry.MESSAGE) + "]");
        lines.push_back("count " + std::to_string(lines.size()));
        return lines;
    });
}

} // namespace tamberlo::rtcalc
