/*
 * Runs the line protocol: a line is split at tabs, each field is unescaped, the first field is
 * looked up as the command name, the argument count is checked against the table, and the
 * handler's result is escaped into the printed line. run feeds execute from a stream one line at a
 * time.
 */
#include "tools/console/Console.h"

#include "tools/console/Escapes.h"

#include <exception>
#include <vector>

namespace tamberlo::console {

std::string Console::execute(std::string_view line) const {
    if (line.empty())
        return "error empty line";
    std::vector<std::string> fields;
    // Splitting comes before unescaping, so an escaped "\t" stays inside its field; consecutive
    // tabs give empty fields, and the last field runs to the line's end because substr with npos
    // takes the rest.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        const auto field = unescapeField(line.substr(start, tab - start));
        if (!field)
            return "error bad escape";
        fields.push_back(*field);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    // fields always holds at least the name, since the loop pushes before it can stop.
    const Command* command = m_commands.find(fields.front());
    if (!command)
        return "error unknown command";
    const std::span<const std::string> arguments(fields.data() + 1, fields.size() - 1);
    if (arguments.size() < command->minFields || arguments.size() > command->maxFields)
        return "error wrong number of fields";
    try {
        // A listing handler takes precedence; each of its lines is escaped separately and joined
        // with raw line feeds, and an empty listing prints an empty line.
        if (command->listing) {
            std::string lines;
            for (const std::string& line : command->listing(CommandArguments(arguments))) {
                if (!lines.empty())
                    lines += '\n';
                lines += escapeLine(line);
            }
            return lines;
        }
        return escapeLine(command->handler(CommandArguments(arguments)));
    } catch (const std::exception& error) { // CommandError and the library's own alike
        return escapeLine(std::string("error ") + error.what());
    }
}

void Console::run(std::istream& in, std::FILE* out) const {
    run(in, [out](std::string_view result) {
        std::fwrite(result.data(), 1, result.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    });
}

void Console::run(std::istream& in, const std::function<void(std::string_view)>& print) const {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') // a script saved with CR LF line ends
            line.pop_back();
        print(execute(line));
    }
}

} // namespace tamberlo::console
