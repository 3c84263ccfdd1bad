#!/usr/bin/env bash
# Runs the picture benchmark with a locale that groups digits and reports medians of repeated,
# randomly interleaved runs.
#
#   bench/run-picture-bench.sh [BUILD_DIR]      (default: build/g++)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/g++}
cmake --build "$dir" --target picture_bench >/dev/null
LOCPATH=$(bench/grouping-locale.sh "$dir") "$dir/bin/picture_bench" --benchmark_repetitions=20 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2
