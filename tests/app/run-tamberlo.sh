#!/usr/bin/env bash
# The tamberlo program itself: its options answer without a display; without a display it
# prints one line and ends with status 1; on the offscreen platform it starts, switches
# full-window dragging off in the user's profile, and a SIGTERM ends it with the setting
# switched on again. Usage: run-tamberlo.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/tamberlo"
profile=$config/tamberlo/win.ini
printf '[Desktop]\nDragFullWindows=1\n' >"$profile"

# Runs the program without a display; its status, standard output and standard error land in
# $status, $out and $err.
runHeadless() {
    set +e
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" \
        "$program" "$@" 2>"$config/stderr")
    status=$?
    set -e
    err=$(cat "$config/stderr")
}
runHeadless --version
[ "$status" -eq 0 ] && [ "$out" = "tamberlo $version" ] && [ -z "$err" ] ||
    { echo "--version: status $status, printed '$out', '$err'"; exit 1; }
runHeadless --help
[ "$status" -eq 0 ] && [[ $out == "Usage: tamberlo "* ]] && [ -z "$err" ] ||
    { echo "--help: status $status, printed '$out', '$err'"; exit 1; }
runHeadless --bogus
[ "$status" -eq 2 ] && [ -z "$out" ] &&
    [[ $err == "tamberlo: unknown option '--bogus'"$'\n'"Usage: "* ]] ||
    { echo "--bogus: status $status, printed '$out', '$err'"; exit 1; }

runHeadless
[ "$status" -eq 1 ] || { echo "without a display: status $status, expected 1"; exit 1; }
[ "$(printf '%s\n' "$err" | grep -c 'no display')" -eq 1 ] ||
    { echo "without a display it said: $err"; exit 1; }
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
