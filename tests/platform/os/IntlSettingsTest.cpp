#include "platform/os/IntlSettings.h"
#include "platform/os/FixedIntlSettings.h"
#include "platform/os/PosixTimeFormat.h"
#include "platform/os/SystemDirectory.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace os = tamberlo::os;
using tamberlo::testing::TempDirectory;
using tamberlo::testing::writeBytes;

// The C library's newlocale() leaks its copy of the LOCPATH search list each time LOCPATH is
// set; the leak is not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:argz_add_sep\n";
}

namespace {

class IntlSettings : public ::testing::Test {
protected:
    IntlSettings() {
        os::setSystemDirectory(m_temp / "system");
        std::filesystem::create_directories(m_temp / "system");
    }
    ~IntlSettings() override {
        os::setSystemDirectory({});
        ::unsetenv("LC_ALL");
    }

    // A real locale, which the test finds through LOCPATH (scripts/make-test-locales.sh).
    static void useLocale(const char* name) { ::setenv("LC_ALL", name, 1); }

    TempDirectory m_temp;
};

std::string valueOf(const os::IntlSettings& settings, const char* key) {
    return settings.value(key).value_or("<missing>");
}

} // namespace

TEST_F(IntlSettings, WinIniFirstThenTheLocale) {
    useLocale("de_DE.UTF-8");
    writeBytes(m_temp / "system" / "win.ini",
               "[intl]\nsShortDate=yyyy/MM/dd\nsTime=\n[other]\niTime=0\n");
    const auto& desktop = os::desktopIntlSettings();
    EXPECT_EQ(valueOf(desktop, "sShortDate"), "yyyy/MM/dd");
    EXPECT_EQ(valueOf(desktop, "sTime"), ""); // present, so it wins even when empty
    EXPECT_EQ(valueOf(desktop, "iTime"), "1");
    EXPECT_EQ(valueOf(desktop, "iTLzero"), "1");
    EXPECT_EQ(valueOf(desktop, "sLongDate"), "d. MMMM yyyy");
    EXPECT_EQ(valueOf(desktop, "s1159"), "<missing>"); // de_DE has no AM text

    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(valueOf(desktop, "iTime"), "<missing>");
    EXPECT_EQ(valueOf(desktop, "sShortDate"), "yyyy/MM/dd");
}

TEST_F(IntlSettings, LocalesFromAllOverTheWorld) {
    struct Row {
        const char* locale;
        const char* iTime;
        const char* sTime;
        const char* s1159;
        const char* sShortDate;
        const char* sLongDate;
    };
    for (const auto& row : {
             Row{"en_US.UTF-8", "0", ":", "AM", "MM/dd/yyyy", "MMMM d, yyyy"},
             // "%H時%M分%S秒" has no one separator.
             Row{"ja_JP.UTF-8", "1", ":", "\u5348\u524D", "yyyy\u5E74MM\u6708dd\u65E5",
                 "yyyy\u5E74M\u6708d\u65E5"},
             // ICU's long and medium dates put the day before the month: the numeric one.
             Row{"lv_LV.UTF-8", "1", ":", "<missing>", "yyyy.MM.dd.", "d.MM.yyyy."},
             Row{"uk_UA.UTF-8", "1", ":", "<missing>", "dd.MM.yy", "d MMMM yyyy\u202F\u0440."},
             // ISO-8859-15 texts come in UTF-8.
             Row{"de_DE.ISO-8859-15@euro", "1", ":", "<missing>", "dd.MM.yyyy", "d. MMMM yyyy"},
         }) {
        SCOPED_TRACE(row.locale);
        useLocale(row.locale);
        const auto& desktop = os::desktopIntlSettings();
        EXPECT_EQ(valueOf(desktop, "iTime"), row.iTime);
        EXPECT_EQ(valueOf(desktop, "sTime"), row.sTime);
        EXPECT_EQ(valueOf(desktop, "s1159"), row.s1159);
        EXPECT_EQ(valueOf(desktop, "sShortDate"), row.sShortDate);
        EXPECT_EQ(valueOf(desktop, "sLongDate"), row.sLongDate);
    }
}

TEST_F(IntlSettings, AProfileFileAlone) {
    useLocale("de_DE.UTF-8");
    writeBytes(m_temp / "system" / "win.ini", "[intl]\nsLongDate=from win.ini\n");
    writeBytes(m_temp / "us.ini", "[INTL]\nsshortdate=M/d/yyyy\n");
    os::ProfileIntlSettings profile(m_temp / "us.ini");
    EXPECT_EQ(valueOf(profile, "sShortDate"), "M/d/yyyy");
    EXPECT_EQ(valueOf(profile, "sLongDate"), "<missing>");
    EXPECT_EQ(valueOf(profile, "iTime"), "<missing>");

    // A bare name is a file in the current folder, not in the system directory.
    writeBytes(m_temp / "system" / "bare.ini", "[intl]\niTime=1\n");
    EXPECT_EQ(valueOf(os::ProfileIntlSettings("bare.ini"), "iTime"), "<missing>");
    EXPECT_EQ(valueOf(os::ProfileIntlSettings(m_temp / "absent.ini"), "iTime"), "<missing>");
}

TEST(FixedIntlSettings, KeysMatchWithoutRegardToCase) {
    os::FixedIntlSettings settings{{"sTime", "."}};
    settings.set("ITIME", "1");
    EXPECT_EQ(valueOf(settings, "stime"), ".");
    EXPECT_EQ(valueOf(settings, "iTime"), "1");
    EXPECT_EQ(valueOf(settings, "iTLzero"), "<missing>");
}
