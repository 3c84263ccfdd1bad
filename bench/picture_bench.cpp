// FORMAT of an amount as the runtime does it on every call (compile the picture, then fill it),
// against what a developer would use instead, in the same binary: the C library's grouped
// printf and {fmt}'s locale-aware format, of the same amount as a double.
//
// Both anchors need a locale with digit grouping; bench/run-picture-bench.sh builds one with
// localedef. Without it they run ungrouped and their labels say so.

#include "bench/FixedIterations.h"
#include "runtime/decimal/DecimalStack.h"
#include "runtime/picture/Format.h"

#include <fmt/format.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

using namespace tamberlo;

constexpr const char* groupingLocale = "en_US.UTF-8";

WorkingDecimal amount(const char* text) {
    pushText(text);
    return popWorkingDecimal();
}

void formatAmount(benchmark::State& state, const char* picture) {
    auto value = amount("-1234567.891");
    for (auto _ : state) {
        auto text = FORMAT(value, picture);
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_FormatAmountPicture(benchmark::State& state) {
    formatAmount(state, "n-15.2");
}
void BM_FormatRegionalMoneyPicture(benchmark::State& state) {
    formatAmount(state, "@N~kr ~-17.`2");
}

void BM_SnprintfGrouped(benchmark::State& state) {
    const bool grouped = std::setlocale(LC_NUMERIC, groupingLocale) != nullptr;
    const char* format = grouped ? "%'15.2f" : "%15.2f";
    volatile double value = -1234567.891;
    char text[64];
    for (auto _ : state) {
        int size = std::snprintf(text, sizeof text, format, value);
        benchmark::DoNotOptimize(size);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(grouped ? "%'15.2f en_US.UTF-8" : "%15.2f (no grouping locale)");
    std::setlocale(LC_NUMERIC, "C");
}

std::locale localeOrClassic(bool& grouped) {
    try {
        grouped = true;
        return std::locale(groupingLocale);
    } catch (const std::runtime_error&) {
        grouped = false;
        return std::locale::classic();
    }
}

void BM_FmtGrouped(benchmark::State& state) {
    bool grouped = false;
    const std::locale locale = localeOrClassic(grouped);
    volatile double value = -1234567.891;
    for (auto _ : state) {
        std::string text = fmt::format(locale, "{:15.2Lf}", static_cast<double>(value));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(grouped ? "{:15.2Lf} en_US.UTF-8" : "{:15.2Lf} (no grouping locale)");
}

TAMBERLO_BENCHMARK(BM_FormatAmountPicture);
TAMBERLO_BENCHMARK(BM_FormatRegionalMoneyPicture);
TAMBERLO_BENCHMARK(BM_SnprintfGrouped);
TAMBERLO_BENCHMARK(BM_FmtGrouped);

} // namespace

BENCHMARK_MAIN();
