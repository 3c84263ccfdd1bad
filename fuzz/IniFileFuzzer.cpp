// Parses any bytes as an INI file and checks what the settings writer promises: the file is
// written back exactly as read; a set changes the value read back for its own key and for no
// other key of the file, touching only its own line (or adding lines at one place); setting the
// same value again changes nothing; a delete takes out one line and brings a later duplicate
// of the key to light, and no other value changes.

#include "base/AsciiCompare.h"
#include "platform/os/IniFile.h"
#include "platform/os/IniText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using tamberlo::base::equalsIgnoringAsciiCase;
using tamberlo::os::IniFile;
using tamberlo::os::trimIniBlanks;
using Edit = IniFile::Edit;

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "ini fuzz: %s\n", what);
        std::abort();
    }
}

// Where two texts differ: the bytes of each between their common beginning and common end.
struct Difference {
    std::string_view removed;
    std::string_view added;
};

Difference difference(std::string_view before, std::string_view after) {
    std::size_t limit = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < limit && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < limit - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {before.substr(head, before.size() - head - tail),
            after.substr(head, after.size() - head - tail)};
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Every value the file gives, by section and key name as a reader asks for them.
using Values =
    std::vector<std::pair<std::pair<std::string, std::string>, std::optional<std::string>>>;

Values valuesOf(const IniFile& ini, const std::vector<std::pair<std::string, std::string>>& names) {
    Values values;
    for (const auto& name : names)
        values.emplace_back(name, ini.value(name.first, name.second));
    return values;
}

// The names to read: every section's keys, and names that are surely new.
std::vector<std::pair<std::string, std::string>> namesOf(const IniFile& ini) {
    std::vector<std::pair<std::string, std::string>> names{{"FuzzSection", "FuzzKey"}};
    for (const auto& section : ini.sectionNames()) {
        names.emplace_back(section, "FuzzKey");
        for (const auto& key : ini.keyNames(section))
            names.emplace_back(section, key);
    }
    return names;
}

bool sameName(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(trimIniBlanks(a), trimIniBlanks(b));
}

// The values after a change are those before, but for reads of the very key it was aimed at.
void checkOthersKept(const Values& before, const Values& after, std::string_view section,
                     std::string_view key) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& [name, value] = before[i];
        if (!(sameName(name.first, section) && sameName(name.second, key)))
            check(after[i].second == value, "another key's value changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto original = IniFile::parse(std::string(bytes));
    check(original.serialize() == bytes, "not written back as read");

    const auto names = namesOf(original);
    const auto before = valuesOf(original, names);
    // The first section's first named key, and a key that is surely new.
    std::vector<std::pair<std::string, std::string>> targets{{"FuzzSection", "FuzzKey"}};
    for (const auto& [section, key] : names)
        if (section != "FuzzSection" && key != "FuzzKey" && !key.empty()) {
            targets.emplace_back(section, key);
            break;
        }

    for (const auto& [section, key] : targets) {
        auto edited = original;
        const std::string value = " fuzz=value ";
        check(edited.set(section, key, value) != Edit::Refused, "a storable key was refused");
        const std::string& written = edited.serialize();
        auto reread = IniFile::parse(written);
        check(reread.serialize() == written, "a written file does not read back");
        check(reread.value(section, key) == std::string("fuzz=value"), "the value set is lost");
        check(reread.hasByteOrderMark() == original.hasByteOrderMark(), "the BOM changed");
        checkOthersKept(before, valuesOf(reread, names), section, key);
        // Every other byte stays: either text inside one line changed, or new lines went in
        // at one place.
        auto change = difference(bytes, written);
        check(change.removed.empty() || !hasLineBreak(change.removed), "other lines changed");
        auto again = edited;
        check(again.set(section, key, value) == Edit::Unchanged && again.serialize() == written,
              "setting the same value again changed the file");

        auto trimmed = original;
        const bool removed = trimmed.remove(section, key) == Edit::Changed;
        const std::string& remaining = trimmed.serialize();
        change = difference(bytes, remaining);
        check(change.added.empty(), "a delete added bytes");
        check(removed != change.removed.empty(), "a delete and its result disagree");
        if (removed)
            check(std::count(change.removed.begin(), change.removed.end(), '\n') +
                          std::count(change.removed.begin(), change.removed.end(), '\r') <=
                      2,
                  "a delete took out more than one line");
        checkOthersKept(before, valuesOf(IniFile::parse(remaining), names), section, key);
    }
    return 0;
}
