// The user's POSIX locale category by category: which variable names it, the plain locales,
// texts in UTF-8 from any code set, and the one notice for a locale that is not installed. The
// locales come through LOCPATH (scripts/make-test-locales.sh).

#include "platform/os/PosixLocale.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace os = tamberlo::os;
using os::LocaleCategory;

namespace {

// Clears every variable the tests set, both before and after each test, so one test's locale never
// reaches the next.
class PosixLocaleTest : public ::testing::Test {
protected:
    PosixLocaleTest() { clear(); }
    ~PosixLocaleTest() override { clear(); }
    static void clear() {
        for (const char* variable : {"LC_ALL", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LANG"})
            ::unsetenv(variable);
    }
};

TEST_F(PosixLocaleTest, EachCategoryTakesLcAllThenItsOwnVariableThenLang) {
    // With nothing set the name is empty, which isPlainLocaleName counts as plain.
    EXPECT_EQ(os::userLocaleName(LocaleCategory::Time), "");
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("LC_TIME", "de_DE.UTF-8", 1);
    ::setenv("LC_NUMERIC", "", 1); // empty counts as unset
    EXPECT_EQ(os::userLocaleName(LocaleCategory::Time), "de_DE.UTF-8");
    // LC_ALL is unset and the empty LC_NUMERIC is skipped, so Numeric falls to LANG. Monetary has
    // no variable of its own set, so it also takes LANG.
    EXPECT_EQ(os::userLocaleName(LocaleCategory::Numeric), "en_US.UTF-8");
    EXPECT_EQ(os::userLocaleName(LocaleCategory::Monetary), "en_US.UTF-8");
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // Once LC_ALL is set it wins over LC_TIME and LANG for every category.
    for (auto category : {LocaleCategory::Monetary, LocaleCategory::Numeric, LocaleCategory::Time})
        EXPECT_EQ(os::userLocaleName(category), "ja_JP.UTF-8");

    for (const char* plain : {"", "C", "POSIX", "C.UTF-8", "C.utf8"})
        EXPECT_TRUE(os::isPlainLocaleName(plain)) << plain;
    // A name that merely starts with "C" or "POSIX" is not plain.
    for (const char* named : {"en_US.UTF-8", "Ca_ES", "POSIXLY"})
        EXPECT_FALSE(os::isPlainLocaleName(named)) << named;
}

TEST_F(PosixLocaleTest, TextsComeInUtf8FromEveryCodeSet) {
    // Each code set is converted by its own rules. Empty input gives an empty string, not nullopt,
    // and ASCII text passes through unchanged.
    EXPECT_EQ(os::convertToUtf8("\xA4", "ISO-8859-15"), "\u20AC");
    EXPECT_EQ(os::convertToUtf8("\xD2\xD5\xC2", "KOI8-R"), "\u0440\u0443\u0431");
    EXPECT_EQ(os::convertToUtf8("\xA1\xA7", "EUC-JP"), "\uFF1A");
    EXPECT_EQ(os::convertToUtf8("", "ISO-8859-15"), "");
    EXPECT_EQ(os::convertToUtf8("kr.", "ANSI_X3.4-1968"), "kr.");
    EXPECT_EQ(os::convertToUtf8("\xE2\x82\xAC", "UTF-8"), "\u20AC");
    // Bytes that are no text in their code set, and code sets nobody knows, give nothing.
    EXPECT_EQ(os::convertToUtf8("\xE2\x82", "UTF-8"), std::nullopt);
    EXPECT_EQ(os::convertToUtf8("\xFF", "ANSI_X3.4-1968"), std::nullopt);
    EXPECT_EQ(os::convertToUtf8("a", "NO-SUCH-CODE-SET"), std::nullopt);
    // A null code set name gives nullopt as well.
    EXPECT_EQ(os::convertToUtf8("a", nullptr), std::nullopt);

    // The monetary texts arrive in UTF-8 although the locale's code set is ISO-8859-15.
    // P_CS_PRECEDES is 0, so the symbol follows a positive amount.
    os::PosixLocale euro(LocaleCategory::Monetary, "de_DE.ISO-8859-15@euro");
    ASSERT_TRUE(euro.regional());
    EXPECT_EQ(euro.text(CURRENCY_SYMBOL), "\u20AC");
    EXPECT_EQ(euro.number(P_CS_PRECEDES), 0);
    EXPECT_EQ(euro.number(FRAC_DIGITS), 2);
}

TEST_F(PosixLocaleTest, PlainLocalesGiveNoItems) {
    for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
        // A plain locale offers no value at all through text or number, not the C locale's own
        // entries.
        os::PosixLocale plain(LocaleCategory::Monetary, name);
        EXPECT_FALSE(plain.regional()) << name;
        EXPECT_EQ(plain.text(CURRENCY_SYMBOL), std::nullopt) << name;
        EXPECT_EQ(plain.number(FRAC_DIGITS), std::nullopt) << name;
    }
    // Without any variable the user's locale is the plain one too.
    EXPECT_FALSE(os::PosixLocale(LocaleCategory::Time).regional());
}

TEST_F(PosixLocaleTest, ALocaleThatIsNotInstalledIsNamedOnceWithWhatStandsIn) {
    ::setenv("LANG", "xx_MISSING.UTF-8", 1);
    ::setenv("LC_TIME", "en_US.UTF-8", 1);
    ::testing::internal::CaptureStderr();
    // LANG names a missing locale. Numeric and Monetary fall to it and are plain, while Time takes
    // the installed LC_TIME. Numeric is built twice and Monetary once, yet one line is printed,
    // and it names both categories' fallbacks.
    EXPECT_FALSE(os::PosixLocale(LocaleCategory::Numeric).regional());
    EXPECT_FALSE(os::PosixLocale(LocaleCategory::Monetary).regional());
    EXPECT_TRUE(os::PosixLocale(LocaleCategory::Time).regional());
    EXPECT_FALSE(os::PosixLocale(LocaleCategory::Numeric).regional());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, std::string(program_invocation_short_name) +
                        ": locale \"xx_MISSING.UTF-8\" is not installed; using the plain "
                        "conventions instead (LC_MONETARY: no currency symbol, 2 decimals; "
                        "LC_NUMERIC: 1,234.56)\n");
}

} // namespace
