#!/usr/bin/env bash
# Runs two calculations through the whole program in every locale the system has (locale -a),
# with the regional settings taken from the locale alone (no [intl] in win.ini), and counts what
# would be wrong on screen:
#   - lines that are not valid UTF-8;
#   - locales whose amounts show fewer decimals than the locale's frac_digits;
#   - cut symbols: the currency label or the commission without the locale's whole symbol;
#   - long dates missing the day, the month or the year, and long dates ending in a comma;
#   - times missing the hours, minutes or seconds;
#   - runs that did not end as the script ends them;
# and, for information, the locales whose money picture has no room for the large commission
# (a long symbol and three decimals leave fewer digit positions), where it shows "#".
# With -v it names the locales behind every count.
#
#   scripts/locale-survey.sh [-v] [BUILD_DIR]      (BUILD_DIR: default build/g++)
#
# Debian's locales-all gives every locale glibc knows; without it, only those generated.
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=0
if [ "${1:-}" = -v ]; then
    verbose=1
    shift
fi
drive=${1:-build/g++}/bin/tamberlo-drive
[ -x "$drive" ] || { echo "no $drive: build first (scripts/test.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sunday, 13 December 2026, 10:35:58 (set a second before, so that the status bar ticks). A large
# commission (987654321 at 10 %: 98765432.10) and a negative one (1234 less 2468 at 10 %:
# -123.40, small enough for every picture to show all its decimals); amounts typed as whole
# numbers, which read the same in every locale.
tab=$'\t'
cat >"$work/script" <<EOF
clock${tab}82530${tab}3815701
advance${tab}100
type${tab}calc${tab}?SALES_AMOUNT${tab}987654321
type${tab}calc${tab}?COMMISSION_RATE${tab}10
press${tab}calc${tab}?BUTTON1
show${tab}calc${tab}?COMMISSION
press${tab}calc${tab}?COMMISSION_TYPE:RADIO2
type${tab}calc${tab}?SALES_AMOUNT${tab}1234
type${tab}calc${tab}?EXPENSES${tab}2468
press${tab}calc${tab}?BUTTON1
show${tab}calc${tab}?COMMISSION
show${tab}calc${tab}?G:VALUTABETEGNELSE
status${tab}3
status${tab}4
press${tab}frame${tab}?EXIT
EOF

# One locale: the tool's lines, then what the locale itself says, in UTF-8.
survey_one() {
    local name=$1 dir="$work/${1//\//_}"
    mkdir -p "$dir/system" "$dir/cwd" "$dir/home"
    env -u LC_ALL -u LC_MONETARY -u LC_NUMERIC -u LC_TIME -u LANGUAGE LANG="$name" \
        HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
        "$drive" --regional desktop --system-dir "$dir/system" --cwd "$dir/cwd" \
        <"$work/script" >"$dir/out" 2>"$dir/err" || true
    local charmap
    charmap=$(LC_ALL=$name locale charmap)
    LC_ALL=$name locale currency_symbol | iconv -f "$charmap" -t UTF-8 >"$dir/symbol" || true
    LC_ALL=$name locale frac_digits >"$dir/digits"
}
export -f survey_one
export work drive

locale -a | xargs -P "$(nproc)" -I{} bash -c 'survey_one "$1"' _ {}

declare -A found
count() { found[$1]+="$2 "; }
total=0
invalidLines=0
for dir in "$work"/*/; do
    [ -f "$dir/out" ] || continue
    name=$(basename "$dir")
    total=$((total + 1))
    mapfile -t lines <"$dir/out"
    # Lines: 1-5 ok, 6 the large commission, 7-10 ok, 11 the negative one, 12 the label,
    # 13 the date, 14 the time, 15 ok, 16 the end.
    large=${lines[5]:-} negative=${lines[10]:-} label=${lines[11]:-}
    date=${lines[12]:-} time=${lines[13]:-} end=${lines[15]:-}

    invalid=$(LC_ALL=C.UTF-8 grep -caxv '.*' "$dir/out" || true)
    invalidLines=$((invalidLines + invalid))
    [ "$invalid" -eq 0 ] || count invalid "$name"
    [ "$end" = "exit 0" ] && [ ! -s "$dir/err" ] || count failed "$name"

    # Decimals: the digits of -123.40 beyond its three integer digits.
    want=$(cat "$dir/digits")
    [ "$want" -ge 0 ] && [ "$want" -le 3 ] || want=2 # open: the plain 2
    shown=$(printf '%s' "$negative" | tr -cd 0-9)
    [ $((${#shown} - 3)) -ge "$want" ] || count decimals "$name"

    symbol=$(sed 's/^ *//; s/ *$//' "$dir/symbol")
    shownSymbol=$(printf '%s' "${label:1:${#label}-2}" | sed 's/^ *//; s/ *$//')
    if [ "$symbol" != "$shownSymbol" ] || [[ "$large" != *"$shownSymbol"* ]] ||
        [[ "$negative" != *"$shownSymbol"* ]]; then
        count symbols "$name"
    fi

    [[ "$date" == *13* && ("$date" == *Dec* || "$date" == *12*) && "$date" == *2026* ]] ||
        count dates "$name"
    trimmed=$(printf '%s' "${date%]}" | sed 's/ *$//')
    case "$trimmed" in *, | *، | *， | *、) count commas "$name" ;; esac
    [[ "$time" =~ 10.*35.*58 ]] || count times "$name"
    [[ "$large" != *"#"* ]] || count overflows "$name"
done

report() {
    local words=(${found[$1]:-})
    printf '%-62s %4d\n' "$2" "${3:-${#words[@]}}"
    if [ "$verbose" = 1 ] && [ ${#words[@]} -gt 0 ]; then
        printf '    %s\n' "${words[*]}"
    fi
}
echo "locales surveyed: $total"
report invalid "lines that are not valid UTF-8" "$invalidLines"
report decimals "locales whose amounts have fewer decimals than frac_digits"
report symbols "cut symbols (label or amounts without the whole symbol)"
report dates "long dates missing the day, the month or the year"
report commas "long dates ending in a comma"
report times "times missing the hours, minutes or seconds"
report failed "runs that failed or wrote to standard error"
report overflows "for information: 98,765,432.10 too wide for the money picture"
