// What the status bar pays on every tick: compiling "D18" and "T8" and filling them.

#include "bench/FixedIterations.h"
#include "platform/os/FixedIntlSettings.h"
#include "platform/os/IntlSettings.h"
#include "runtime/datetime/RegionalPictures.h"
#include "runtime/picture/DateTimePicture.h"

namespace {

using namespace tamberlo;

// Builds the regional pictures once, outside the timed loop. Each iteration then compiles picture
// "18" or "8" and fills it with a fixed value. The lengths 5 and 7 passed below are the sizes of
// those two value strings.
void compileAndFill(benchmark::State& state, bool date) {
    buildRegionalPictures(os::FixedIntlSettings{}, "");
    std::string_view value = date ? "76624" : "5430901";
    char out[maxFormattedLength];
    for (auto _ : state) {
        // Declared inside the loop so that every iteration pays for a fresh compile rather than
        // reusing one.
        CompiledPicture picture;
        bool valid = date ? compileDatePicture("18", picture) : compileTimePicture("8", picture);
        std::size_t n = date ? fillDatePicture(picture, value, 5, out)
                             : fillTimePicture(picture, value, 7, out);
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out);
    }
}

void BM_LongDate(benchmark::State& state) {
    compileAndFill(state, true);
}
void BM_LongTime(benchmark::State& state) {
    compileAndFill(state, false);
}

} // namespace

// Registered through TAMBERLO_BENCHMARK, so that TAMBERLO_BENCH_ITERATIONS can fix their iteration
// count.
TAMBERLO_BENCHMARK(BM_LongDate);
TAMBERLO_BENCHMARK(BM_LongTime);
BENCHMARK_MAIN();
