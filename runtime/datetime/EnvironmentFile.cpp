/*
 * Turns the environment file into month names, abbreviations and AM/PM texts.
 * readEnvironmentEntries splits the text into lines, cleans each name and decodes each value
 * through decodeValue. applyEnvironment matches the names, splits the values with environmentItems
 * and writes them through replaceNames and asUtf8. Entries apply in file order, so a later line
 * for the same name overwrites an earlier one.
 */
#include "runtime/datetime/EnvironmentFile.h"

#include "base/AsciiCharacters.h"
#include "base/AsciiCompare.h"
#include "base/Utf8Characters.h"
#include "platform/os/FileContents.h"
#include "platform/os/IniText.h"

namespace tamberlo {
namespace {

using base::equalsIgnoringAsciiCase;
using os::isIniBlank;

// "<<" gives "<". A "<" followed by a digit starts a decimal code, and the character after the
// digits, whatever it is, is consumed as the closing one. Any other "<", a final one included,
// stays as it is. So "a<228>b" gives a, the byte 228, b.
std::string decodeValue(std::string_view raw) {
    std::string value;
    for (std::size_t at = 0; at < raw.size();) {
        char c = raw[at];
        if (c != '<' || at + 1 >= raw.size()) {
            value += c;
            ++at;
        } else if (raw[at + 1] == '<') {
            value += '<';
            at += 2;
        } else if (base::isAsciiDigit(raw[at + 1])) {
            int code = 0;
            // Digits that come after the code passes 255 are read but no longer added, so
            // "<99999>" cannot overflow and is still dropped.
            for (++at; at < raw.size() && base::isAsciiDigit(raw[at]); ++at)
                if (code <= 255)
                    code = code * 10 + (raw[at] - '0');
            if (at < raw.size()) // the closing character, normally ">"
                ++at;
            // A code that is no character (0, or beyond one byte) stands for nothing, rather than
            // ending the text early or wrapping round to another character.
            if (code >= 1 && code <= 255)
                value += static_cast<char>(code);
        } else {
            value += c;
            ++at;
        }
    }
    return value;
}

// Names are shown, so they are kept in UTF-8: a byte that is no part of UTF-8 text (a "<228>",
// a file written in Latin-1) stands for the Latin-1 character of its code, "ä" for 228.
std::string asUtf8(std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = base::utf8CharacterLength(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        // A lone byte at or above 0x80 becomes two UTF-8 bytes: 228 gives 0xC3 0xA4.
        if (length == 1 && byte >= 0x80) {
            result += static_cast<char>(0xC0 | byte >> 6);
            result += static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            result += text.substr(at, length);
        }
        at += length;
    }
    return result;
}

// Stops at the shorter of the two lists or at the first empty item, so "Jan,,Mar" replaces only
// the first name and later ones keep what they had.
void replaceNames(const std::vector<std::string>& items, auto& table) {
    for (std::size_t i = 0; i < table.size() && i < items.size() && !items[i].empty(); ++i)
        table[i].assign(asUtf8(items[i]));
}

} // namespace

std::filesystem::path environmentFileOf(const std::filesystem::path& program) {
    if (program.empty())
        return {};
    // Appends to the whole name rather than replacing the extension: "app.exe" gives
    // "app.exe.ENV".
    auto file = program;
    file += ".ENV";
    return file;
}

std::optional<std::string> readEnvironmentFile(const std::filesystem::path& file) {
    auto contents = os::readFileContents(file, environmentFileLimit);
    // Any outcome other than a completed read counts as no file.
    if (contents.state != os::FileContents::State::Read)
        return std::nullopt;
    return std::move(contents.bytes);
}

void readEnvironmentEntries(std::string_view text,
                            const std::function<void(std::string_view, std::string_view)>& entry) {
    if (auto end = text.find('\x1A'); end != std::string_view::npos)
        text = text.substr(0, end);
    while (!text.empty()) {
        auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        auto equals = line.find('=');
        if (equals == std::string_view::npos || line.find('\0') != std::string_view::npos)
            continue;
        std::string name;
        bool tooLong = false;
        for (char c : line.substr(0, equals)) {
            if (c == ' ')
                continue;
            // The limit is checked only when another non-space character arrives, so exactly 31
            // pass and a 32nd skips the whole line.
            if (name.size() == environmentNameLimit) {
                tooLong = true;
                break;
            }
            name += c;
        }
        if (tooLong)
            continue;
        // The value is cut to 1024 bytes before trailing blanks are dropped and escapes decoded;
        // an empty name, as in "=x", is still passed on.
        std::string_view raw = line.substr(equals + 1, environmentValueLimit);
        while (!raw.empty() && isIniBlank(raw.back()))
            raw.remove_suffix(1);
        entry(name, decodeValue(raw));
    }
}

std::vector<std::string> environmentItems(std::string_view value) {
    std::vector<std::string> items;
    // Without a leading quote the value is split at every comma with no trimming: "Jan, Feb" gives
    // "Jan" and " Feb", and an empty value gives one empty item.
    if (value.empty() || value[0] != '"') {
        for (;;) {
            auto comma = value.find(',');
            items.emplace_back(value.substr(0, comma));
            if (comma == std::string_view::npos)
                break;
            value.remove_prefix(comma + 1);
        }
        return items;
    }
    for (std::size_t at = 0;;) {
        // Commas and blanks between items are skipped together, so empty positions between commas
        // give no items.
        while (at < value.size() && (value[at] == ',' || isIniBlank(value[at])))
            ++at;
        if (at >= value.size())
            break;
        std::string item;
        if (value[at] == '"') {
            for (++at; at < value.size(); ++at) {
                if (value[at] == '"') {
                    // A doubled quote inside quotes adds one quote, and an unclosed quote takes
                    // the rest of the value: "A""B", C gives A"B and C.
                    if (at + 1 < value.size() && value[at + 1] == '"') {
                        item += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                item += value[at];
            }
        } else {
            // Text outside quotes in a quoted list is taken up to the next separator.
            for (; at < value.size() && value[at] != ',' && !isIniBlank(value[at]) &&
                   value[at] != '"';
                 ++at)
                item += value[at];
        }
        items.push_back(std::move(item));
    }
    return items;
}

void applyEnvironment(std::string_view text, MonthNames& names, std::string_view regionalAm,
                      std::string_view regionalPm) {
    readEnvironmentEntries(text, [&](std::string_view name, std::string_view value) {
        if (equalsIgnoringAsciiCase(name, "ZOTMONTH")) {
            replaceNames(environmentItems(value), names.months);
        } else if (equalsIgnoringAsciiCase(name, "ZOTMON")) {
            replaceNames(environmentItems(value), names.abbreviations);
        } else if (equalsIgnoringAsciiCase(name, "ZOTAMPM")) {
            auto items = environmentItems(value);
            // WINDOWS alone takes both texts from the regional settings. Any other value sets AM
            // from the first item and PM from the second, and a missing item leaves its text
            // unchanged.
            if (items.size() == 1 && equalsIgnoringAsciiCase(items[0], "WINDOWS")) {
                names.amText.assign(asUtf8(regionalAm));
                names.pmText.assign(asUtf8(regionalPm));
                return;
            }
            if (!items.empty())
                names.amText.assign(asUtf8(items[0]));
            if (items.size() > 1)
                names.pmText.assign(asUtf8(items[1]));
        }
    });
}

} // namespace tamberlo
