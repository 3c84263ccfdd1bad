#!/usr/bin/env bash
# Measures the calculator and prints medians, offscreen and under Xvfb:
#   - time from process start to the calculator window shown (RUNS runs, default 11);
#   - peak resident memory of such a run (/usr/bin/time -v);
#   - CPU used while idle with the status bar ticking, as a share of one core, over IDLE
#     seconds (default 60) of a running tamberlo.
#
#   bench/run-calculator-bench.sh [BUILD_DIR]      (default: build/g++)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/g++}
runs=${RUNS:-11}
idle=${IDLE:-60}
cmake --build "$dir" --target tamberlo calculator_startup_bench >/dev/null
bench=$PWD/$dir/bin/calculator_startup_bench
program=$PWD/$dir/bin/tamberlo
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config

median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }

# One platform: prints "startup_ms rss_mib idle_percent" medians.
measure() {
    local platform=$1 starts=() rss=() start shown
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        shown=$(QT_QPA_PLATFORM=$platform "$bench" 2>/dev/null | awk '/^shown/ {print $2}')
        starts+=("$(( (shown - start) / 1000 ))")
        rss+=("$(QT_QPA_PLATFORM=$platform /usr/bin/time -v "$bench" 2>&1 >/dev/null |
            awk '/Maximum resident set size/ {print $6}')")
    done
    QT_QPA_PLATFORM=$platform "$program" 2>/dev/null &
    local pid=$!
    sleep 3
    local ticks before after
    ticks=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$idle"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%s %s %s\n' \
        "$(printf '%s\n' "${starts[@]}" | awk '{print $1/1000}' | median)" \
        "$(printf '%s\n' "${rss[@]}" | awk '{print $1/1024}' | median)" \
        "$(awk -v t="$ticks" -v d="$idle" -v b="$before" -v a="$after" \
            'BEGIN {printf "%.2f", 100 * (a - b) / t / d}')"
}

echo "platform   start-up to calculator shown (ms)   peak RSS (MiB)   idle CPU (% of one core)"
read -r s r c < <(env -u DISPLAY -u WAYLAND_DISPLAY bash -c "$(declare -f median measure);
    bench=$bench program=$program runs=$runs idle=$idle measure offscreen")
printf 'offscreen  %-35s %-16s %s\n' "$s" "$r" "$c"
if command -v xvfb-run >/dev/null; then
    read -r s r c < <(xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f median measure);
        bench=$bench program=$program runs=$runs idle=$idle measure xcb")
    printf 'xcb/Xvfb   %-35s %-16s %s\n' "$s" "$r" "$c"
fi
