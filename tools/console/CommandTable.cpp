/*
 * Turns unescaped fields into integers, reals and byte strings, reporting each misuse as a
 * CommandError whose message the console prints after "error ", and keeps the name-keyed table
 * that Console looks commands up in. Each reader indexes its field unchecked, so index must be
 * below size().
 */
#include "tools/console/CommandTable.h"

#include <charconv>
#include <cstdlib>

namespace tamberlo::console {

std::int64_t CommandArguments::integer(std::size_t index, std::int64_t min,
                                       std::int64_t max) const {
    const std::string& field = m_fields[index];
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Overflow is tested first, so a value beyond int64 reports "number out of range", as one
    // beyond max does, rather than "not a number".
    if (error == std::errc::result_out_of_range)
        throw CommandError("number out of range");
    // from_chars accepts no leading '+' or whitespace and fails on an empty field; "1.5" parses 1
    // and stops at the dot, so trailing characters also count as not a number.
    if (error != std::errc{} || end != field.data() + field.size())
        throw CommandError("not a number");
    if (value < min || value > max)
        throw CommandError("number out of range");
    return value;
}

double CommandArguments::real(std::size_t index) const {
    const std::string& field = m_fields[index];
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    // The empty check is needed because strtod on "" leaves end at the field's end, which would
    // otherwise pass.
    if (field.empty() || end != field.c_str() + field.size())
        throw CommandError("not a number");
    return value;
}

std::vector<std::uint8_t> CommandArguments::hexBytes(std::size_t index, std::size_t count) const {
    const std::string& field = m_fields[index];
    // With count 2 exactly four digits are needed, so "0aF" fails here and "0aFf" yields the bytes
    // 0x0A and 0xFF.
    if (field.size() != 2 * count)
        throw CommandError("hex needs " + std::to_string(2 * count) + " digits");
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        const char* from = field.data() + 2 * i;
        const auto [end, error] = std::from_chars(from, from + 2, value, 16);
        // from_chars accepts no sign for an unsigned value, so a pair such as "-1" is rejected
        // here.
        if (error != std::errc{} || end != from + 2)
            throw CommandError("not hex");
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

void CommandTable::add(std::string name, std::size_t minFields, std::size_t maxFields,
                       CommandHandler handler) {
    // Assigning through operator[] replaces any earlier command of the same name; leaving the
    // listing empty makes Console call the handler.
    m_commands[std::move(name)] = Command{minFields, maxFields, std::move(handler), {}};
}

void CommandTable::addListing(std::string name, std::size_t minFields, std::size_t maxFields,
                              ListingHandler handler) {
    m_commands[std::move(name)] = Command{minFields, maxFields, {}, std::move(handler)};
}

const Command* CommandTable::find(std::string_view name) const {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    const auto found = m_commands.find(name);
    return found == m_commands.end() ? nullptr : &found->second;
}

} // namespace tamberlo::console
