#!/usr/bin/env bash
# Runs the calculator PROGRAM under xvfb-run, saves a screenshot of its window as SHOT and ends
# it again. Usage: scripts/xvfb-screenshot.sh PROGRAM SHOT
set -euo pipefail
program=$1
shot=$2
mkdir -p "$(dirname "$shot")"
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
