#!/usr/bin/env bash
# Generates en_US.UTF-8, a locale that groups digits, without root into BUILD_DIR/locales (once)
# and prints that folder, for LOCPATH. The anchors of the picture benchmark need it.
#
#   LOCPATH=$(bench/grouping-locale.sh BUILD_DIR)
set -euo pipefail
locales="$(cd "$1" && pwd)/locales"
if [ ! -d "$locales/en_US.UTF-8" ]; then
    mkdir -p "$locales"
    localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8" >&2 ||
        echo "no en_US locale: the anchors run without grouping" >&2
fi
echo "$locales"
