// Ten thousand calculations with random amounts, rates and expenses, of both commission types,
// typed into the whole program through tamberlo-drive and checked against exact integer
// arithmetic: the commission is (sales - expenses) x rate / 10,000 in cents, rounded half away
// from zero.

#include "tests/support/TempDirectory.h"
#include "tests/tools/drive/DriveProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tamberlo::testing {
namespace {

// An amount in hundredths as it is typed: "1234.05", "-0.50".
std::string typed(std::int64_t hundredths) {
    char text[32];
    const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text;
}

// The exact commission in cents: amount (cents) x rate (hundredths of a percent) / 10^4,
// rounded half away from zero. |amount x rate| < 10^18 fits 64 bits.
std::int64_t commissionCents(std::int64_t amountCents, std::int64_t rateHundredths) {
    const std::int64_t product = amountCents * rateHundredths;
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t rounded = (magnitude + 5000) / 10000;
    return product < 0 ? -rounded : rounded;
}

// What the regional money picture ("$" before, "," grouping, "." decimal) shows, read back as
// cents: the digits and the sign, wherever they stand; -1 marks text that is no amount.
std::int64_t shownCents(const std::string& line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return -1;
    std::int64_t value = 0;
    bool negative = false;
    int digits = 0;
    for (char c : line.substr(1, line.size() - 2)) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            ++digits;
        } else if (c == '-') {
            negative = true;
        } else if (c != '$' && c != ',' && c != '.') {
            return -1;
        }
    }
    return digits == 0 ? -1 : negative ? -value : value;
}

TEST(Calculations, TenThousandRandomOnesAgreeWithExactArithmetic) {
    TempDirectory work;
    std::filesystem::create_directories(work / "system");
    writeBytes(work / "system" / "win.ini",
               "[intl]\nsCurrency=$\niCurrency=0\nsThousand=,\nsDecimal=.\niCurrDigits=2\n");

    // The fields' limits: amounts of 9 integer digits, rates of 5, both with 2 places.
    std::mt19937_64 random(20101012);
    auto amount = [&] {
        // Every size, from cents to the largest amount, equally often.
        std::int64_t limit = 1;
        for (auto digits = random() % 12; digits > 0; --digits)
            limit *= 10;
        return static_cast<std::int64_t>(random() %
                                         std::uint64_t(limit < 99999999999 ? limit : 99999999999));
    };
    struct Case {
        std::int64_t sales, expenses, rate;
        bool profit;
    };
    std::vector<Case> cases;
    std::ostringstream script;
    bool profit = false;
    for (int i = 0; i < 10000; ++i) {
        Case c{amount(), amount(), static_cast<std::int64_t>(random() % 10000000),
               random() % 2 == 0};
        if (i < 4) // the edges: nothing, and the largest values
            c = {i % 2 ? 99999999999 : 0, i / 2 ? 99999999999 : 0, 9999999, i >= 2};
        if (c.profit != profit) {
            script << "press\tcalc\t?COMMISSION_TYPE:RADIO" << (c.profit ? 2 : 1) << "\n";
            profit = c.profit;
        }
        script << "type\tcalc\t?SALES_AMOUNT\t" << typed(c.sales) << "\n"
               << "type\tcalc\t?COMMISSION_RATE\t" << typed(c.rate) << "\n";
        if (c.profit)
            script << "type\tcalc\t?EXPENSES\t" << typed(c.expenses) << "\n";
        script << "press\tcalc\t?BUTTON1\nshow\tcalc\t?COMMISSION\n";
        cases.push_back(c);
    }
    script << "press\tframe\t?EXIT\n";

    const auto run =
        runDrive(work.path(), {"--system-dir", (work / "system").string()}, script.str());
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    std::vector<std::string> shown;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("["))
            shown.push_back(line);
    ASSERT_EQ(shown.size(), cases.size());
    int wrong = 0;
    for (std::size_t i = 0; i < cases.size() && wrong < 10; ++i) {
        const Case& c = cases[i];
        const std::int64_t expected =
            commissionCents(c.profit ? c.sales - c.expenses : c.sales, c.rate);
        if (shownCents(shown[i]) != expected) {
            ++wrong;
            ADD_FAILURE() << (c.profit ? "profit: " : "sales: ") << typed(c.sales) << " - "
                          << (c.profit ? typed(c.expenses) : "0") << " at " << typed(c.rate)
                          << "% shows " << shown[i] << ", exactly " << typed(expected);
        }
    }
}

} // namespace
} // namespace tamberlo::testing
