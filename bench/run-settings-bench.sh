#!/usr/bin/env bash
# Measures what large settings files cost, each against small ones in the same run (medians of
# RUNS runs, default 11, the two kinds interleaved):
#   - the time from process start to the calculator window shown (calculator_startup_bench on
#     the offscreen platform) with a 60 MB win.ini, against a win.ini of a few lines;
#   - the time of a whole run of tamberlo-drive that starts the program and closes it at once,
#     with a tamberlo.INI of 2,000 sector entries, against the one a first run leaves.
# Both large files are as the program reads them: [intl] and [Desktop] first, then a million
# lines of other programs' sections; the store's entries in the form the store writes them.
#
#   bench/run-settings-bench.sh [BUILD_DIR]      (default: build/g++)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/g++}
runs=${RUNS:-11}
cmake --build "$dir" --target calculator_startup_bench tamberlo-drive >/dev/null
bench=$PWD/$dir/bin/calculator_startup_bench
drive=$PWD/$dir/bin/tamberlo-drive
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

intl='[intl]\nsCurrency=$\niCurrency=0\nsThousand=,\nsDecimal=.\niCurrDigits=2\n'
intl+='[Desktop]\nDragFullWindows=1\n'
# Three settings folders: small files; a large win.ini; a large tamberlo.INI.
for kind in small wide long; do
    mkdir -p "$work/$kind/tamberlo"
    printf "$intl" >"$work/$kind/tamberlo/win.ini"
    printf '[__Dont_Touch_Me__]\nSectors=0\n' >"$work/$kind/tamberlo/tamberlo.INI"
done
awk 'BEGIN { for (i = 0; i < 1050000; ++i)
    if (i % 100 == 0) printf "[Section%d]\n", i / 100;
    else printf "Key%d=value number %d of some program'\''s settings\n", i, i }' \
    >>"$work/wide/tamberlo/win.ini"
awk 'BEGIN { print "[__Dont_Touch_Me__]\nSectors=2000";
    for (i = 1; i <= 2000; ++i) printf "Sectors_%d=family%d,item%d,type%d\n", i, i, i, i }' \
    >"$work/long/tamberlo/tamberlo.INI"

median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m}'; }

# Milliseconds from before the process starts until the calculator is shown.
startToShown() {
    local start shown
    start=$(date +%s%N)
    shown=$(XDG_CONFIG_HOME=$1 QT_QPA_PLATFORM=offscreen "$bench" 2>/dev/null |
        awk '/^shown/ {print $2}')
    echo $(((shown - start) / 1000))
}

# Milliseconds of a drive run that starts the program and closes it.
startAndClose() {
    local start end
    start=$(date +%s%N)
    printf 'press\tframe\t?EXIT\n' | "$drive" --system-dir "$1/tamberlo" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

declare -A shown closed
for _ in $(seq "$runs"); do
    for kind in small wide; do
        shown[$kind]+="$(startToShown "$work/$kind") "
    done
    for kind in small long; do
        closed[$kind]+="$(startAndClose "$work/$kind") "
    done
done
row() { printf '%-52s %10s ms %10s ms\n' "$1" \
    "$(printf '%s\n' $2 | awk '{print $1/1000}' | median)" \
    "$(printf '%s\n' $3 | awk '{print $1/1000}' | median)"; }
printf '%-52s %13s %13s\n' "" small large
row "start to calculator shown (win.ini $(du -h "$work/wide/tamberlo/win.ini" | cut -f1))" \
    "${shown[small]}" "${shown[wide]}"
row "start and close (tamberlo.INI of 0 / 2,000 entries)" "${closed[small]}" "${closed[long]}"
