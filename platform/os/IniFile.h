#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamberlo::os {

// An INI file held as its bytes, so that a change touches only the line it targets and every
// other byte (comments, blank and unknown lines, keys before the first section, duplicate
// sections, line endings, a UTF-8 byte-order mark) is written back exactly as it was read. Only
// section headers and keys are indexed, so a large file costs little more than its bytes.
//
// Reading rules: a line whose first non-blank character is "[" and that holds a "]" later is a
// section header, named by the text between them; a line starting with ";" is a comment; any
// other line holding "=" is a key, named by the text before the first "=". Names and values
// lose surrounding blanks (space, tab). Names match without regard to ASCII case and the first
// match wins: only the first section of a name is seen, and the first key of a name in it.
// Keys before the first section belong to no section and are never matched. Lines end at LF,
// CR LF or a lone CR; NUL and other bytes are kept as they are. Lines that end beyond 4 GiB are
// kept but never matched (settings files are read up to 64 MiB).
class IniFile {
public:
    // What a change did: refused (nothing changed), found nothing to change, or changed the text.
    enum class Edit { Refused, Unchanged, Changed };

    static IniFile parse(std::string bytes);
    // parse(bytes).serialize() == bytes for any input.
    const std::string& serialize() const { return m_bytes; }
    bool hasByteOrderMark() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The section names, and the key names of a section, in file order (duplicates included).
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // Sets the key's value, adding the section at the end of the file and the key after the
    // section's last key as needed; a new line takes the ending of the line it follows.
    // Refused, changing nothing, when the names or the value would not read back as written (a
    // line break anywhere, "]" in a section name, "=" in a key name, an empty key name, a key
    // name starting with "[" or ";"). Unchanged when the key already holds exactly that text.
    Edit set(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line with its ending; Unchanged when there is none.
    Edit remove(std::string_view section, std::string_view key);

private:
    // A section header or a key line; offsets in bytes, the name and value from `begin`.
    struct Entry {
        std::uint32_t begin = 0;
        std::uint32_t length = 0; // without the line ending
        std::uint32_t nameStart = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t nameHash = 0;   // of the name in lower case: most comparisons end here
        std::uint32_t valueStart = 0; // keys only
        bool section = false;
    };

    static std::optional<Entry> classify(std::string_view bytes, std::size_t begin,
                                         std::size_t length);
    std::string_view nameOf(const Entry& entry) const;
    bool named(const Entry& entry, std::string_view name, std::uint32_t hash) const;
    std::optional<std::size_t> findSection(std::string_view name) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::string_view section, std::string_view key) const;
    std::size_t endingLength(std::size_t lineEnd) const;
    std::string_view defaultEnding() const;
    // Puts `text` as a line of its own after the line whose text ends at `previousEnd`, or as
    // the first line when there is none; `at` is where its entry goes. Returns where the new
    // line's text ends.
    std::size_t insertLine(std::size_t previousEnd, bool afterALine, std::string_view text,
                           std::size_t at);
    // Replaces bytes [from, from + count) by `text` and moves the entries after them.
    void splice(std::size_t from, std::size_t count, std::string_view text, std::size_t firstMoved);

    std::string m_bytes;
    std::vector<Entry> m_entries; // in file order
};

} // namespace tamberlo::os
