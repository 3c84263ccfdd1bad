// Loads any bytes as a packed error table and checks what LoadErrorTable promises: every entry
// it keeps lies wholly inside the bytes, in the order stored, and a second load of the same
// bytes keeps the same entries again.

#include "framework/errors/ErrorReporter.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> table(data, size);
    const auto* begin = reinterpret_cast<const char*>(data);
    tamberlo::ErrorReporter errors;
    const std::size_t loaded = errors.LoadErrorTable(table);
    check(errors.LoadErrorTable(table) == loaded);
    const auto entries = errors.TableSnapshot();
    check(entries.size() == 2 * loaded);
    check(size < 2 || loaded <= static_cast<std::size_t>(data[0] | (data[1] << 8)));
    const char* previousEnd = begin + 2;
    for (std::size_t i = 0; i < loaded; ++i) {
        const tamberlo::ErrorTableEntry& entry = entries[i];
        check(entry.ID >= 0 && entry.ID <= 0xFFFF);
        check(entry.TITLE.data() == previousEnd + 4);
        check(entry.MESSAGE.data() == entry.TITLE.data() + entry.TITLE.size() + 1);
        previousEnd = entry.MESSAGE.data() + entry.MESSAGE.size();
        check(previousEnd <= begin + size);
        check(entries[loaded + i].ID == entry.ID && entries[loaded + i].MESSAGE == entry.MESSAGE);
        // Reading the texts: the sanitizers see any byte outside the buffer.
        volatile char sink = 0;
        for (char c : entry.TITLE)
            sink = static_cast<char>(sink ^ c);
        for (char c : entry.MESSAGE)
            sink = static_cast<char>(sink ^ c);
    }
    return 0;
}
