#!/usr/bin/env bash
# Makes the README's screenshot (docs/calculator.png): the calculator under xvfb-run through
# scripts/run.sh, with regional settings of its own (dollars, "," grouping, "." decimals, two
# places) so that the picture does not depend on the machine's locale.
set -euo pipefail
cd "$(dirname "$0")/.."
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/tamberlo"
cat >"$config/tamberlo/win.ini" <<'INI'
[intl]
sCurrency=$
iCurrency=0
sThousand=,
sDecimal=.
iCurrDigits=2
sLongDate=dddd, MMMM d, yyyy
iTime=0
sTime=:
s1159=AM
s2359=PM
INI
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" SCREENSHOT="$PWD/docs/calculator.png" \
    scripts/run.sh
