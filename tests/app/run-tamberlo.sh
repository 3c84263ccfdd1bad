#!/usr/bin/env bash
# The tamberlo program itself: without a display it prints one line and ends with status 1; on
# the offscreen platform it starts, switches full-window dragging off in the user's profile,
# and a SIGTERM ends it with the setting switched on again.
set -euo pipefail
program=$1
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/tamberlo"
profile=$config/tamberlo/win.ini
printf '[Desktop]\nDragFullWindows=1\n' >"$profile"

set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" \
    "$program" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || { echo "without a display: status $status, expected 1"; exit 1; }
[ "$(printf '%s\n' "$message" | grep -c 'no display')" -eq 1 ] ||
    { echo "without a display it said: $message"; exit 1; }
grep -q 'DragFullWindows=1' "$profile" || { echo "without a display the profile changed"; exit 1; }

XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen "$program" 2>/dev/null &
pid=$!
for _ in $(seq 300); do
    grep -q 'DragFullWindows=0' "$profile" && break
    kill -0 "$pid" 2>/dev/null || { echo "tamberlo ended by itself"; exit 1; }
    sleep 0.1
done
grep -q 'DragFullWindows=0' "$profile" || { echo "dragging was never switched off"; kill "$pid"; exit 1; }
kill -TERM "$pid"
set +e
wait "$pid"
status=$?
set -e
[ "$status" -eq 143 ] || { echo "after SIGTERM: status $status, expected 143"; exit 1; }
grep -q 'DragFullWindows=1' "$profile" || { echo "dragging not restored:"; cat "$profile"; exit 1; }
echo "ok"
