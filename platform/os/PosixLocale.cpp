#include "platform/os/PosixLocale.h"

#include "base/Utf8Characters.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <mutex>
#include <set>

namespace tamberlo::os {
namespace {

// Each category, in the order of LocaleCategory: its mask for newlocale, its variable, and what
// the plain conventions give it instead of its locale.
struct Category {
    int mask;
    std::string_view variable;
    std::string_view plain;
};
constexpr Category categories[] = {
    {LC_MONETARY_MASK, "LC_MONETARY", "no currency symbol, 2 decimals"},
    {LC_NUMERIC_MASK, "LC_NUMERIC", "1,234.56"},
    {LC_TIME_MASK, "LC_TIME", "US dates and times"},
};

const Category& categoryOf(LocaleCategory category) {
    return categories[static_cast<int>(category)];
}

// Says once per locale name that it is not installed, for every category the environment gives
// it (and the one that asked), since a LANG that names it stands for all three.
void reportMissing(const std::string& name, LocaleCategory asking) {
    static std::mutex mutex;
    static auto* const reported = new std::set<std::string>(); // never freed: read until exit
    std::lock_guard lock(mutex);
    if (!reported->insert(name).second)
        return;
    std::string uses;
    for (auto category :
         {LocaleCategory::Monetary, LocaleCategory::Numeric, LocaleCategory::Time}) {
        if (category != asking && userLocaleName(category) != name)
            continue;
        uses += uses.empty() ? "" : "; ";
        uses += std::string(categoryOf(category).variable) + ": " +
                std::string(categoryOf(category).plain);
    }
    std::fprintf(stderr,
                 "%s: locale \"%s\" is not installed; using the plain conventions instead (%s)\n",
                 program_invocation_short_name, name.c_str(), uses.c_str());
}

bool isUtf8CodeSet(std::string_view codeSet) {
    return codeSet == "UTF-8" || codeSet == "utf8" || codeSet == "UTF8";
}

} // namespace

std::string userLocaleName(LocaleCategory category) {
    const std::string own(categoryOf(category).variable);
    for (const char* variable : {"LC_ALL", own.c_str(), "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

bool isPlainLocaleName(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

PosixLocale::PosixLocale(LocaleCategory category, std::string_view name)
    : m_name(name.empty() ? userLocaleName(category) : std::string(name)) {
    if (isPlainLocaleName(m_name))
        return;
    // With the locale's own LC_CTYPE, whose CODESET says what the category's texts are in.
    m_locale = ::newlocale(categoryOf(category).mask | LC_CTYPE_MASK, m_name.c_str(), locale_t{});
    if (!m_locale)
        reportMissing(m_name, category);
}

PosixLocale::~PosixLocale() {
    if (m_locale)
        ::freelocale(m_locale);
}

std::optional<std::string> PosixLocale::text(nl_item item) const {
    if (!m_locale)
        return std::nullopt;
    return convertToUtf8(::nl_langinfo_l(item, m_locale), ::nl_langinfo_l(CODESET, m_locale));
}

std::optional<int> PosixLocale::number(nl_item item) const {
    if (!m_locale)
        return std::nullopt;
    const char* text = ::nl_langinfo_l(item, m_locale);
    // The numeric items come as the first byte of their text; CHAR_MAX leaves them open.
    const int value = text ? static_cast<int>(text[0]) : CHAR_MAX;
    return value == CHAR_MAX ? std::nullopt : std::optional(value);
}

std::optional<std::string> convertToUtf8(std::string_view text, const char* codeSet) {
    if (!codeSet)
        return std::nullopt;
    if (isUtf8CodeSet(codeSet)) {
        if (!base::isValidUtf8(text))
            return std::nullopt;
        return std::string(text);
    }
    iconv_t converter = ::iconv_open("UTF-8", codeSet);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Four bytes of UTF-8 for every byte in is more than any code set needs.
    std::string result(text.size() * 4, '\0');
    std::string input(text);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    const std::size_t converted = ::iconv(converter, &in, &inLeft, &out, &outLeft);
    const bool complete =
        converted != static_cast<std::size_t>(-1) &&
        ::iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(converter);
    if (!complete || inLeft != 0)
        return std::nullopt;
    result.resize(result.size() - outLeft);
    return result;
}

} // namespace tamberlo::os
