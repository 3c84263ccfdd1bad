#!/usr/bin/env bash
# Builds the calculator's Debian package: installs what the build needs, makes a Release build
# of the program in build/release (BUILD_DIR chooses another folder), packs it with cpack and
# prints the package's path. Install it with: sudo apt-get install ./PATH
set -euo pipefail
cd "$(dirname "$0")/.."
# cpack's DEB generator reads the program's library dependencies with dpkg-shlibdeps and file.
scripts/install-deps.sh dpkg-dev file >&2

dir=${BUILD_DIR:-build/release}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTAMBERLO_BUILD_TESTS=OFF -DTAMBERLO_BUILD_BENCHMARKS=OFF >&2
cmake --build "$dir" --target tamberlo >&2
rm -f "$dir"/tamberlo_*.deb
(cd "$dir" && cpack -G DEB) >&2
package=$(cd "$dir" && echo "$PWD"/tamberlo_*_amd64.deb)
[ -f "$package" ] || { echo "cpack made no package" >&2; exit 1; }
echo "$package"
