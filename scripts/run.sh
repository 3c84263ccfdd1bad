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
mkdir -p "$(dirname "$shot")"
echo "no display: running the calculator under xvfb-run and saving a screenshot"
unset QT_QPA_PLATFORM
# The part that runs on the virtual display: start, wait for the frame, take its picture, end.
inner=$(cat <<'INNER'
set -euo pipefail
program=$1
shot=$2
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
title="Calculate Commission.   Powered by Quorvane"
window=
for _ in $(seq 200); do
    window=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | awk '{print $1}' | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the calculator ended before its window showed" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "the calculator's window did not show" >&2; kill "$pid"; exit 1; }
sleep 1.5 # the calculator opens inside the frame and is painted
import -window "$window" "$shot"
kill -TERM "$pid" # switches full-window dragging back on as it ends
wait "$pid" 2>/dev/null || true
INNER
)
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$inner" screenshot "$program" "$shot"
echo "screenshot: $shot"
