#pragma once

// Benchmarks choose their own number of iterations, which depends on the machine's speed.
// With TAMBERLO_BENCH_ITERATIONS=N in the environment every case registered through
// TAMBERLO_BENCHMARK runs exactly N iterations instead: count-instructions.sh compares the
// instructions of two such runs, and CTest runs each case once to prove that it runs.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace tamberlo::bench {

inline void fixedIterationsFromEnvironment(benchmark::internal::Benchmark* benchmark) {
    const char* text = std::getenv("TAMBERLO_BENCH_ITERATIONS");
    if (!text || !*text)
        return;
    char* end = nullptr;
    const long long iterations = std::strtoll(text, &end, 10);
    if (*end == '\0' && iterations > 0)
        benchmark->Iterations(iterations);
}

} // namespace tamberlo::bench

#define TAMBERLO_BENCHMARK(function)                                                               \
    BENCHMARK(function)->Apply(::tamberlo::bench::fixedIterationsFromEnvironment)
