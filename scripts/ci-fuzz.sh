#!/usr/bin/env bash
# CI: every fuzz target as a libFuzzer binary over instrumented libraries, 30 seconds each from
# its seed corpus (a fresh build folder, so nothing earlier runs found is reused). Fails on any
# finding, and when a target's code has fewer than 700 instrumented edges, which happens when
# the libraries lose their coverage instrumentation and the fuzzer sees only its harness.
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf build/ci-clang-fuzz
BUILD_DIR=build/ci-clang-fuzz MIN_EDGES=700 scripts/fuzz.sh 30
