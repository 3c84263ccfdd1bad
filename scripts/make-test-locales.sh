#!/usr/bin/env bash
# Makes the locales that the regional-settings tests run under, with localedef, into DIR (for
# LOCPATH), without touching the system's own. A locale already in DIR is kept, so the build
# folders of one tree make them once; each is made in a folder of its own and moved into place,
# so two runs at once never see half a locale.
#
#   scripts/make-test-locales.sh DIR
set -euo pipefail
dir=${1:?usage: make-test-locales.sh DIR}
mkdir -p "$dir"

# name in DIR, localedef source, code set
locales=(
    "C.UTF-8 C UTF-8"
    "en_US.UTF-8 en_US UTF-8"
    "de_DE.UTF-8 de_DE UTF-8"
    "da_DK.UTF-8 da_DK UTF-8"
    "lv_LV.UTF-8 lv_LV UTF-8"
    "ja_JP.UTF-8 ja_JP UTF-8"
    "uk_UA.UTF-8 uk_UA UTF-8"
    "ar_SA.UTF-8 ar_SA UTF-8"
    "fr_CH.UTF-8 fr_CH UTF-8"
    "nl_NL.UTF-8 nl_NL UTF-8"
    "de_DE.ISO-8859-15@euro de_DE@euro ISO-8859-15"
)
for entry in "${locales[@]}"; do
    read -r name source charset <<<"$entry"
    [ -e "$dir/$name/LC_CTYPE" ] && continue
    work=$(mktemp -d "$dir/.making-XXXXXX")
    # localedef warns about details of some sources and exits 1 although the locale is whole;
    # the file check below is what counts.
    localedef -i "$source" -f "$charset" "$work/$name" >/dev/null 2>&1 || true
    if [ ! -e "$work/$name/LC_CTYPE" ]; then
        rm -rf "$work"
        echo "localedef could not make $name; it comes with the Debian package \"locales\"" >&2
        exit 1
    fi
    mv -T "$work/$name" "$dir/$name" 2>/dev/null || true # another run was quicker
    rm -rf "$work"
done
