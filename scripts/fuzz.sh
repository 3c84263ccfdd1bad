#!/usr/bin/env bash
# Fuzzes every target with libFuzzer, one after another: builds them with Clang under
# AddressSanitizer and UndefinedBehaviorSanitizer with every library instrumented for coverage
# (-DTAMBERLO_LIBFUZZER=ON), then runs each for SECONDS (default 60) from its seed corpus with
# its dictionary, and prints one line per target: the edges instrumented in the code it runs
# (libFuzzer's count at start), the edges covered once the seeds have run and at the end, that
# last as a share of all, the inputs executed, and what was found.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600, scripts/fuzz.sh 30 ini
#
# BUILD_DIR chooses the build folder (default build/clang-fuzz). New inputs go to
# <build>/fuzz/corpus/<target>/ (the seeds in fuzz/corpus/ stay as they are), findings (crash-*,
# leak-*, timeout-*, oom-*) to <build>/fuzz/findings/<target>/, each run's output to
# <build>/fuzz/<target>.log. Exits with 1 when a target found anything, or, with MIN_EDGES set,
# has fewer edges than that (a sign that the libraries lost their instrumentation).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/install-deps.sh

dir=${BUILD_DIR:-build/clang-fuzz}
cmake -S . -B "$dir" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAMBERLO_WERROR=ON \
    -DTAMBERLO_LIBFUZZER=ON \
    -DTAMBERLO_SANITIZE=address,undefined \
    -DTAMBERLO_BUILD_TESTS=OFF \
    -DTAMBERLO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" --target fuzz_targets

wanted=" $* "
status=0
row='%-22s %7s %9s %9s %9s %11s  %s\n'
printf "$row" target edges "cov start" "cov end" coverage executions found
while read -r target maxLength seeds dictionary; do
    name=${target#fuzz_}
    if [ $# -gt 0 ] && [[ $wanted != *" $name "* && $wanted != *" $target "* ]]; then
        continue
    fi
    work=$dir/fuzz/corpus/$name
    findings=$dir/fuzz/findings/$name
    log=$dir/fuzz/$name.log
    mkdir -p "$work" "$findings"
    options=(-max_total_time="$seconds" -max_len="$maxLength" -timeout=25 -rss_limit_mb=2560
        -print_final_stats=1 -artifact_prefix="$findings/")
    [ -f "$dictionary" ] && options+=(-dict="$dictionary")
    before=$(find "$findings" -type f | wc -l)
    set +e
    "$dir/bin/$target" "${options[@]}" "$work" "$seeds" >"$log" 2>&1
    code=$?
    set -e
    instrumented=$(sed -n 's/.*Loaded [0-9]* modules *(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -n1)
    start=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -n1)
    end=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$log" | tail -n1)
    runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n1)
    found=$(($(find "$findings" -type f | wc -l) - before))
    verdict=nothing
    if [ "$code" -ne 0 ] || [ "$found" -gt 0 ]; then
        verdict="$found finding(s), exit $code: see $log"
        status=1
    elif [ -n "${MIN_EDGES:-}" ] && [ "${instrumented:-0}" -lt "$MIN_EDGES" ]; then
        verdict="only ${instrumented:-0} edges, fewer than $MIN_EDGES"
        status=1
    fi
    share=?
    [ -n "$end" ] && [ -n "$instrumented" ] && share=$((100 * end / instrumented))%
    printf "$row" "$target" "${instrumented:-?}" "${start:-?}" "${end:-?}" "$share" "${runs:-?}" \
        "$verdict"
done <"$dir/fuzz-targets.txt"
exit "$status"
