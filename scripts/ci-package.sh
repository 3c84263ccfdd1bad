#!/usr/bin/env bash
# CI: the program installed as a user installs it. In a build folder that is already built (CI
# passes its Release build, which scripts/package.sh then only packs):
#
#   1. scripts/package.sh makes the Debian package, and lintian finds no error in it;
#   2. `cmake --install` to a scratch prefix puts every file where the desktop looks for it, and
#      the program runs from there;
#   3. apt-get installs it with what it depends on; the installed program prints its version,
#      holds nothing of the checkout, and runs under xvfb-run (a screenshot lands in the build
#      folder); its desktop entry and metainfo pass desktop-file-validate and appstreamcli;
#   4. apt-get purges it, and none of its files are left.
#
# Usage: scripts/ci-package.sh BUILD_DIR (needs root or sudo, as it installs packages)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: scripts/ci-package.sh BUILD_DIR}

scripts/install-deps.sh dpkg-dev file lintian desktop-file-utils appstream
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)

scratch=$(mktemp -d)
installed=
cleanUp() {
    [ -n "$installed" ] && "${apt[@]}" purge -y tamberlo >/dev/null
    rm -rf "$scratch"
}
trap cleanUp EXIT
fail() {
    echo "package check: $*" >&2
    exit 1
}

# 1. The package.
deb=$(BUILD_DIR=$dir scripts/package.sh)
lintian --fail-on error "$deb"
version=$(dpkg-deb --field "$deb" Version)

# 2. The install rules.
cmake --install "$dir" --prefix "$scratch/prefix" >/dev/null
(
    cd "$scratch/prefix"
    expected=(bin/tamberlo share/man/man1/tamberlo.1 share/doc/tamberlo/LICENSE
        share/doc/tamberlo/README.md)
    for size in 16 24 32 48 64 128 256; do
        icon=$(echo share/icons/hicolor/${size}x$size/apps/*.png)
        [ -f "$icon" ] || fail "no ${size}x$size icon"
        [ "$(identify -format %wx%h "$icon")" = "${size}x$size" ] || fail "$icon is not $size pixels"
        expected+=("$icon")
    done
    for pattern in share/icons/hicolor/scalable/apps/*.svg share/applications/*.desktop \
        share/metainfo/*.metainfo.xml; do
        [ -f "$pattern" ] || fail "nothing installed as $pattern"
        expected+=("$pattern")
    done
    # Each of them by the one application id.
    id=$(basename share/applications/*.desktop .desktop)
    for file in share/icons/hicolor/*/apps/* share/metainfo/*; do
        [[ $(basename "$file") == "$id".* ]] || fail "$file is not named after $id"
    done
    diff <(printf '%s\n' "${expected[@]}" | sort) <(find . -type f | sed 's|^\./||' | sort) ||
        fail "cmake --install put other files than these"
    [ "$(bin/tamberlo --version)" = "tamberlo $version" ] || fail "$PWD/bin/tamberlo does not run"
)

# 3. Installed.
"${apt[@]}" install -y "$deb"
installed=yes
mapfile -t files < <(dpkg -L tamberlo)
[ "$(/usr/bin/tamberlo --version)" = "tamberlo $version" ] || fail "tamberlo --version is not $version"
! grep -qaF "$PWD" /usr/bin/tamberlo || fail "/usr/bin/tamberlo names the checkout ($PWD)"
for file in "${files[@]}"; do
    case $file in
    *.desktop) desktop-file-validate "$file" ;;
    *.metainfo.xml)
        appstreamcli validate --no-net "$file" >/dev/null
        grep -qF "<release version=\"$version\"" "$file" || fail "$file has no release $version"
        ;;
    */changelog.gz)
        [[ $(zcat "$file" | head -1) == "tamberlo ($version) "* ]] ||
            fail "the changelog's last entry is not $version"
        ;;
    esac
done
mkdir -p "$scratch/config"
XDG_CONFIG_HOME="$scratch/config" scripts/xvfb-screenshot.sh /usr/bin/tamberlo \
    "$dir/installed-calculator.png"

# 4. Purged: no file of the package is left, and a folder only where another package has it.
"${apt[@]}" purge -y tamberlo
installed=
! dpkg-query --status tamberlo >/dev/null 2>&1 || fail "tamberlo is still known to dpkg"
for file in "${files[@]}"; do
    [ -e "$file" ] || continue
    [ -d "$file" ] && dpkg-query --search "$file" >/dev/null 2>&1 && continue
    fail "$file is left after the purge"
done
echo "package check: $(basename "$deb") installs, runs, validates and purges cleanly"
