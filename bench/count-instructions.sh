#!/usr/bin/env bash
# Instructions per iteration of every benchmark case, counted by valgrind's callgrind: a figure
# that does not depend on the machine's speed or load, so that a regression shows without a
# quiet machine. Each case runs twice, N and 2N iterations; the difference divided by N is
# the cost of one iteration, free of start-up and set-up.
#
#   bench/count-instructions.sh [BUILD_DIR] [FILTER]   (default: build/g++, every case)
#
# N is 2000 (COUNT_ITERATIONS overrides it). Prints "case instructions" lines.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/g++}
filter=${2:-.}
n=${COUNT_ITERATIONS:-2000}
cmake --build "$dir" --target decimal_bench picture_bench >/dev/null
export LOCPATH
LOCPATH=$(bench/grouping-locale.sh "$dir")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions of one run of one case with $2 iterations.
instructions() {
    TAMBERLO_BENCH_ITERATIONS=$2 valgrind --tool=callgrind --callgrind-out-file="$work/out" \
        "$bench" --benchmark_filter="^$1(/iterations:[0-9]+)?\$" >/dev/null 2>&1
    awk '/^totals:/ {print $2}' "$work/out"
}

for program in decimal_bench picture_bench; do
    bench=$dir/bin/$program
    for name in $("$bench" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null); do
        once=$(instructions "$name" "$n")
        twice=$(instructions "$name" $((2 * n)))
        printf '%-40s %s\n' "$name" "$(( (twice - once + n / 2) / n ))"
    done
done
