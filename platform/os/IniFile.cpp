/*
 * Parses INI text into a file-ordered list of header and key entries holding 32-bit offsets into
 * the kept bytes. Lookups scan for a header, then look only at the entries up to the next one.
 * Edits splice bytes in place and shift the offsets of every later entry. An inserted or rewritten
 * line is classified again from the new bytes.
 */
#include "platform/os/IniFile.h"

#include "base/AsciiCharacters.h"
#include "base/AsciiCompare.h"
#include "platform/os/IniText.h"

#include <limits>
#include <utility>

namespace tamberlo::os {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// Entries hold 32-bit offsets.
constexpr std::size_t indexLimit = std::numeric_limits<std::uint32_t>::max();

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool storableSection(std::string_view name) {
    return !hasLineBreak(name) && name.find(']') == std::string_view::npos;
}

// An empty name is never matched, a leading "[" reads back as a header or as nothing, a leading
// ";" as a comment, and a "=" would move the split.
bool storableKey(std::string_view name) {
    return !name.empty() && !hasLineBreak(name) && name.find('=') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';';
}

std::size_t lineEnd(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
        ++at;
    return at;
}

// Narrows without a check: parse stops before any line ending past indexLimit, and set refuses
// growth past it.
std::uint32_t offset(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

// FNV-1a of the name with ASCII letters in lower case, as names compare.
std::uint32_t foldedHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(base::asciiLower(c))) * 16777619u;
    return hash;
}

} // namespace

// Returns nothing for blank and comment lines and for lines that are neither header nor key, which
// keep their bytes but get no entry. Example: "  Key = 5" gives nameStart 2, nameLength 3 and
// valueStart 8, counted from the line's start.
std::optional<IniFile::Entry> IniFile::classify(std::string_view bytes, std::size_t begin,
                                                std::size_t length) {
    const std::string_view text = bytes.substr(begin, length);
    std::size_t first = 0;
    while (first < text.size() && isIniBlank(text[first]))
        ++first;
    if (first == text.size() || text[first] == ';')
        return std::nullopt;
    Entry entry{offset(begin), offset(length)};
    auto name = [&](std::string_view trimmed) {
        entry.nameStart = offset(static_cast<std::size_t>(trimmed.data() - text.data()));
        entry.nameLength = offset(trimmed.size());
        entry.nameHash = foldedHash(trimmed);
    };
    if (text[first] == '[') {
        auto close = text.find(']', first + 1);
        if (close == std::string_view::npos)
            return std::nullopt; // a "[" without "]" is neither a header nor a key
        entry.section = true;
        name(trimIniBlanks(text.substr(first + 1, close - first - 1)));
        return entry;
    }
    // Only the first "=" splits, so a value may hold "=" of its own; an empty name ("=5") still
    // gets an entry, which findKey never matches.
    auto equals = text.find('=', first);
    if (equals == std::string_view::npos)
        return std::nullopt;
    name(trimIniBlanks(text.substr(first, equals - first)));
    std::size_t value = equals + 1;
    while (value < text.size() && isIniBlank(text[value]))
        ++value;
    entry.valueStart = offset(value);
    return entry;
}

IniFile IniFile::parse(std::string bytes) {
    IniFile file;
    file.m_bytes = std::move(bytes);
    const std::string_view text = file.m_bytes;
    std::size_t at = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (at < text.size()) {
        const std::size_t end = lineEnd(text, at);
        // Stopping before classify keeps every entry's begin and length within 32 bits; the rest
        // stays in m_bytes.
        if (end > indexLimit)
            break; // kept, never matched
        if (auto entry = classify(text, at, end - at))
            file.m_entries.push_back(*entry);
        at = end + file.endingLength(end);
    }
    return file;
}

bool IniFile::hasByteOrderMark() const {
    return m_bytes.starts_with(byteOrderMark);
}

std::string_view IniFile::nameOf(const Entry& entry) const {
    return std::string_view(m_bytes).substr(entry.begin + entry.nameStart, entry.nameLength);
}

// The hash rejects most names; the case-blind text comparison settles any collision.
bool IniFile::named(const Entry& entry, std::string_view name, std::uint32_t hash) const {
    return entry.nameHash == hash && base::equalsIgnoringAsciiCase(nameOf(entry), name);
}

std::optional<std::size_t> IniFile::findSection(std::string_view name) const {
    name = trimIniBlanks(name);
    const std::uint32_t hash = foldedHash(name);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].section && named(m_entries[i], name, hash))
            return i;
    return std::nullopt;
}

// The next header's index, or the entry count; the section's keys lie strictly between.
std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < m_entries.size() && !m_entries[i].section)
        ++i;
    return i;
}

// The scan starts after a found header, so keys before the first header are never reached.
std::optional<std::size_t> IniFile::findKey(std::string_view section, std::string_view key) const {
    key = trimIniBlanks(key);
    if (key.empty())
        return std::nullopt;
    auto header = findSection(section);
    if (!header)
        return std::nullopt;
    const std::uint32_t hash = foldedHash(key);
    for (std::size_t i = *header + 1, end = sectionEnd(*header); i < end; ++i)
        if (named(m_entries[i], key, hash))
            return i;
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    auto at = findKey(section, key);
    if (!at)
        return std::nullopt;
    const Entry& entry = m_entries[*at];
    return std::string(trimIniBlanks(std::string_view(m_bytes).substr(
        entry.begin + entry.valueStart, entry.length - entry.valueStart)));
}

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries)
        if (entry.section)
            names.emplace_back(nameOf(entry));
    return names;
}

std::vector<std::string> IniFile::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    auto header = findSection(section);
    if (!header)
        return names;
    for (std::size_t i = *header + 1, end = sectionEnd(*header); i < end; ++i)
        names.emplace_back(nameOf(m_entries[i]));
    return names;
}

// 2 for CR LF, 1 for a lone CR or LF, 0 when `end` is the end of the bytes, where compare finds no
// match rather than throwing.
std::size_t IniFile::endingLength(std::size_t end) const {
    if (m_bytes.compare(end, 2, "\r\n") == 0)
        return 2;
    return end < m_bytes.size() ? 1 : 0;
}

// The file's first line ending, for lines added where no neighbour has one.
std::string_view IniFile::defaultEnding() const {
    // A file with no line break gets LF. The view points into m_bytes, so callers copy it before
    // changing the bytes.
    const std::size_t end = lineEnd(m_bytes, 0);
    if (end == m_bytes.size())
        return "\n";
    return std::string_view(m_bytes).substr(end, endingLength(end));
}

void IniFile::splice(std::size_t from, std::size_t count, std::string_view text,
                     std::size_t firstMoved) {
    m_bytes.replace(from, count, text);
    // The caller passes the first entry at or after `from`; the sum is taken in size_t before the
    // subtraction, so a shrinking splice still gives the right offset.
    for (std::size_t i = firstMoved; i < m_entries.size(); ++i)
        m_entries[i].begin = offset(m_entries[i].begin + text.size() - count);
}

// Example: after "a=1" with no ending, inserting "[s]" adds the default LF and then the text,
// giving "a=1" LF "[s]" and returning 7; a key added after it gets an LF before it the same way.
std::size_t IniFile::insertLine(std::size_t previousEnd, bool afterALine, std::string_view text,
                                std::size_t at) {
    const std::size_t ending = afterALine ? endingLength(previousEnd) : 0;
    std::string added;
    std::size_t from = previousEnd;
    std::size_t lineStart = previousEnd;
    if (!afterALine) {
        // The first line of the file.
        added.append(text).append(defaultEnding());
    } else if (ending > 0) {
        // After the line before and its ending, with that same ending.
        from = lineStart = previousEnd + ending;
        added.append(text).append(std::string_view(m_bytes).substr(previousEnd, ending));
    } else {
        // After a last line that has no ending: it gets one, and the new line goes without.
        added.append(defaultEnding()).append(text);
        lineStart += added.size() - text.size();
    }
    // Splicing before inserting the entry means the shift from `at` on moves only the old entries;
    // classify then reads the new line from the new bytes.
    splice(from, 0, added, at);
    if (auto entry = classify(m_bytes, lineStart, text.size()))
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), *entry);
    return lineStart + text.size();
}

IniFile::Edit IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    section = trimIniBlanks(section);
    key = trimIniBlanks(key);
    if (!storableSection(section) || !storableKey(key) || hasLineBreak(value))
        return Edit::Refused;
    // The most a change adds: a header, the key line and two line endings.
    if (m_bytes.size() + section.size() + key.size() + value.size() + 8 > indexLimit)
        return Edit::Refused;

    if (auto at = findKey(section, key)) {
        Entry& entry = m_entries[*at];
        // The blanks after "=" stay ("Key = new"), unless the value brings blanks of its own:
        // then they go, so that writing the same value again changes nothing.
        std::size_t start = entry.valueStart;
        // Example: in "k = a" valueStart is 4; a value of " b" backs start up to 3, just after
        // "=", which stops the walk, giving "k = b" rather than "k =  b", and " a" again is
        // Unchanged.
        if (!value.empty() && isIniBlank(value.front()))
            while (isIniBlank(m_bytes[entry.begin + start - 1]))
                --start;
        const std::size_t from = entry.begin + start;
        const std::size_t count = entry.length - start;
        // The old text runs to the line's end, trailing blanks included, so only byte-identical
        // text is Unchanged.
        if (std::string_view(m_bytes).substr(from, count) == value)
            return Edit::Unchanged;
        // This entry's begin stays; classify recomputes its length and valueStart from the new
        // line.
        splice(from, count, value, *at + 1);
        if (auto changed = classify(m_bytes, entry.begin, start + value.size()))
            entry = *changed; // the same key, with its value where it now starts
        return Edit::Changed;
    }
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append("=").append(value);

    if (auto header = findSection(section)) {
        // After the section's last key, or right after its header.
        const std::size_t previous = sectionEnd(*header) - 1;
        const Entry& before = m_entries[previous];
        insertLine(before.begin + before.length, true, line, previous + 1);
        return Edit::Changed;
    }
    // A new section at the end of the file, after its last line.
    const std::size_t start = hasByteOrderMark() ? byteOrderMark.size() : 0;
    std::size_t lastEnd = m_bytes.size();
    if (m_bytes.ends_with("\r\n"))
        lastEnd -= 2;
    else if (lastEnd > start && (m_bytes.back() == '\n' || m_bytes.back() == '\r'))
        lastEnd -= 1;
    std::string headerLine;
    headerLine.append("[").append(section).append("]");
    // afterALine is false only for an empty file or one holding just the byte-order mark; the
    // header then becomes the first line, after the mark, ending in LF.
    const std::size_t headerEnd =
        insertLine(lastEnd, m_bytes.size() > start, headerLine, m_entries.size());
    insertLine(headerEnd, true, line, m_entries.size());
    return Edit::Changed;
}

IniFile::Edit IniFile::remove(std::string_view section, std::string_view key) {
    auto at = findKey(section, key);
    if (!at)
        return Edit::Unchanged;
    // A copy, since the erase leaves a reference dangling; erasing first makes index *at the
    // following entry, the first one the splice must move.
    const Entry entry = m_entries[*at];
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*at));
    // The line goes with its own ending; a last line with none takes only its text, so removing b
    // from "a=1" LF "b=2" leaves "a=1" LF.
    splice(entry.begin, entry.length + endingLength(entry.begin + entry.length), {}, *at);
    return Edit::Changed;
}

} // namespace tamberlo::os
