#!/usr/bin/env bash
# Measures the calculator's start-up against its floor, a bare Qt 6 main window with a menu and
# a status bar (bench/bare-qt-window), in the same run, the two programs taking turns:
#
#   - under Xvfb: the time from starting the program until the X server maps its first window
#     of at least 100 x 100 pixels, and the peak resident memory at that moment (x_map_time);
#   - under Xvfb and offscreen: the time from before the process starts until the calculator is
#     shown (open in the runtime, every thread waiting, and the GUI thread done with everything
#     it was asked to draw; for the bare window: shown and the event loop idle once);
#   - the CPU a running tamberlo uses in IDLE seconds (default 60; 0 skips it) of idling with the
#     status bar ticking, as a share of one core.
#
# Prints the medians of RUNS start-ups each (default 11) and the ratio of tamberlo to the bare
# window. With TRACE=1 it also prints the median moment of each phase of tamberlo's start-up
# trace (TAMBERLO_STARTUP_TRACE), counted from the moment the program was started.
#
#   bench/run-calculator-bench.sh [BUILD_DIR]      (default: build/g++)
#
# The load average is printed first: figures taken on a busy machine are not comparable with
# those of a quiet one.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/g++}
runs=${RUNS:-11}
idle=${IDLE:-60}
trace=${TRACE:-0}
cmake --build "$dir" --target tamberlo calculator_startup_bench bare_qt_window x_map_time >/dev/null
bin=$PWD/$dir/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A fresh system directory, so that no settings of the user's play a part.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) {print "-"; exit} m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }

# Milliseconds from before the process starts until it prints "shown <CLOCK_REALTIME ns>"; a
# run that shows nothing is reported and left out.
shownAfter() {
    local start shown
    start=$(date +%s%N)
    shown=$("$@" 2>/dev/null | awk '/^shown/ {print $2}') || true
    if [ -n "$shown" ]; then
        echo "$(( (shown - start) / 1000 ))" | awk '{print $1 / 1000}'
    else
        echo "$* showed nothing: left out" >&2
    fi
}

row() { # label tamberlo-file bare-file
    local t b
    t=$(median <"$2")
    b=$(median <"$3")
    printf '%-34s %10s %10s %8s\n' "$1" "$t" "$b" \
        "$(awk -v t="$t" -v b="$b" 'BEGIN {if (b > 0) printf "%.2f", t / b; else print "-"}')"
}

idleCpu() { # platform
    QT_QPA_PLATFORM=$1 "$bin/tamberlo" 2>/dev/null &
    local pid=$! ticks before after
    sleep 3
    ticks=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$idle"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v t="$ticks" -v d="$idle" -v b="$before" -v a="$after" 'BEGIN {printf "%.2f", 100 * (a - b) / t / d}'
}

# Offscreen: time to shown and peak RSS of such a run.
for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=offscreen shownAfter "$bin/calculator_startup_bench" >>"$work/off-shown-t"
    QT_QPA_PLATFORM=offscreen shownAfter "$bin/bare_qt_window" --shown >>"$work/off-shown-b"
    for program in "calculator_startup_bench:t" "bare_qt_window --shown:b"; do
        QT_QPA_PLATFORM=offscreen /usr/bin/time -v $bin/${program%:*} 2>&1 >/dev/null |
            awk '/Maximum resident set size/ {print $6 / 1024}' >>"$work/off-rss-${program#*:}"
    done
done

# Under Xvfb, on a display of our own.
if command -v Xvfb >/dev/null; then
    display=:$((200 + RANDOM % 50))
    while [ -e "/tmp/.X11-unix/X${display#:}" ] || [ -e "/tmp/.X${display#:}-lock" ]; do
        display=:$((200 + RANDOM % 50))
    done
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    export DISPLAY=$display
    for i in $(seq "$runs"); do
        # A run that maps no window (or finds no display) is reported and left out.
        if [ "$trace" = 1 ]; then
            "$bin/x_map_time" --trace "$bin/tamberlo" 2>"$work/trace-$i" >"$work/map-t-$i" ||
                tail -1 "$work/trace-$i" >&2
        else
            "$bin/x_map_time" "$bin/tamberlo" 2>"$work/error" >"$work/map-t-$i" ||
                tail -1 "$work/error" >&2
        fi
        "$bin/x_map_time" "$bin/bare_qt_window" 2>"$work/error" >"$work/map-b-$i" ||
            tail -1 "$work/error" >&2
        shownAfter "$bin/calculator_startup_bench" >>"$work/x-shown-t"
        shownAfter "$bin/bare_qt_window" --shown >>"$work/x-shown-b"
    done
    for who in t b; do
        cat "$work"/map-"$who"-* | awk '{print $2}' >"$work/x-map-$who"
        cat "$work"/map-"$who"-* | awk '{print $4 / 1024}' >"$work/x-rss-$who"
    done
fi

printf '\n%-34s %10s %10s %8s\n' "median of $runs" tamberlo "bare Qt" ratio
row "offscreen: shown (ms)" "$work/off-shown-t" "$work/off-shown-b"
row "offscreen: peak RSS (MiB)" "$work/off-rss-t" "$work/off-rss-b"
if [ -n "${xvfb:-}" ]; then
    row "Xvfb: first window mapped (ms)" "$work/x-map-t" "$work/x-map-b"
    row "Xvfb: shown (ms)" "$work/x-shown-t" "$work/x-shown-b"
    row "Xvfb: peak RSS when mapped (MiB)" "$work/x-rss-t" "$work/x-rss-b"
fi

if [ "$trace" = 1 ] && [ -n "${xvfb:-}" ]; then
    echo
    echo "tamberlo's start-up phases under Xvfb, median moment (ms since the program started):"
    cat "$work"/trace-* | awk '/^startup/ {ms = $2; $1 = $2 = $3 = ""; sub(/^ +/, ""); print $0 "\t" ms}' |
        sort -t$'\t' -k1,1 -s >"$work/phases"
    awk -F'\t' '{print $1}' "$work/phases" | uniq | while IFS= read -r phase; do
        printf '  %8s  %s\n' \
            "$(awk -F'\t' -v p="$phase" '$1 == p {print $2}' "$work/phases" | median)" "$phase"
    done | sort -n
fi

if [ "$idle" != 0 ]; then
    echo
    echo "idle CPU over ${idle} s, share of one core: offscreen $(env -u DISPLAY idleCpu offscreen) %" \
        "${xvfb:+, xcb under Xvfb $(idleCpu xcb) %}"
fi
