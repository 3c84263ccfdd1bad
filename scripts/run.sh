#!/usr/bin/env bash
# Installs what the calculator needs, builds it with GCC and starts it.
#
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) it says so, runs the calculator
# under xvfb-run instead, saves a screenshot of its window and prints the screenshot's path;
# the calculator is then closed again. SCREENSHOT chooses the file (default:
# build/calculator.png), BUILD_DIR the build folder (default: build/g++, as scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2

dir=${BUILD_DIR:-build/g++}
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$dir" --target tamberlo
program=$PWD/$dir/bin/tamberlo

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

shot=${SCREENSHOT:-$PWD/build/calculator.png}
echo "no display: running the calculator under xvfb-run and saving a screenshot"
scripts/xvfb-screenshot.sh "$program" "$shot"
echo "screenshot: $shot"
