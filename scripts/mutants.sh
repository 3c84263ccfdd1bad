#!/usr/bin/env bash
# Seeded faults: every patch in tests/mutants/ is a small, plausible slip that a user would
# suffer from, and the test suite must catch each one. This applies them one at a time to a
# scratch copy of the tree, rebuilds what changed and runs the tests until one fails.
#
#   scripts/mutants.sh               every seeded fault
#   scripts/mutants.sh NAME...       only these (file names in tests/mutants/ without .patch)
#
# BUILD_DIR (default build/mutants) holds the copy, its build and a log per patch; all are kept
# between runs, so a second run copies and rebuilds only what changed. The copy is built and
# tested first by its own scripts/test.sh (CXX and BUILD_TYPE apply as there). Fails, naming
# them, when a seeded fault survives, no longer applies or no longer builds.
#
# A patch: a first line "Slip: ..." saying the slip and what a user suffers, a second line
# "Caught by: REGEX" (ctest -R) naming the tests that should catch it, which run before the
# rest of the suite, a blank line, then one hunk of `git diff -U2` against the current code.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
. scripts/ccache-env.sh

work=${BUILD_DIR:-build/mutants}
copy=$work/src
# Two levels below the copy, as build/<name> lies below the tree: ccache then serves the copy's
# first build from an ordinary build's objects.
build=$copy/build/mutants
logs=$work/logs
jobs=$(nproc)

if [ $# -gt 0 ]; then
    patches=()
    for name in "$@"; do patches+=("tests/mutants/$name.patch"); done
else
    patches=(tests/mutants/*.patch)
fi
for patch in "${patches[@]}"; do
    [ -f "$patch" ] || { echo "no such seeded fault: $patch" >&2; exit 2; }
done

# The copy follows the tree: a file is copied only when its contents differ, so that its new
# time makes the build recompile it and nothing else.
mkdir -p "$copy" "$logs"
files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . -path ./build -prune -o -type f -printf '%P\0'
    fi
}
files | while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    if ! cmp -s "$file" "$copy/$file"; then
        mkdir -p "$copy/$(dirname "$file")"
        cp -P "$file" "$copy/$file"
    fi
done

echo "building and testing the copy without seeded faults ..."
# Relinking the test programs is most of a rebuild after each fault, and gold does it in half
# the time of the default linker. CMake reads LDFLAGS when it first configures the copy.
export LDFLAGS="${LDFLAGS:+$LDFLAGS }-fuse-ld=gold"
if ! BUILD_DIR=build/mutants "$copy/scripts/test.sh" >"$logs/baseline.log" 2>&1; then
    echo "the copy fails its build or its tests without any seeded fault: see $logs/baseline.log"
    exit 1
fi
echo "built and tested in ${SECONDS}s"
# The benchmarks are no test: leave them out of the rebuilds.
cmake -S "$copy" -B "$build" -DTAMBERLO_BUILD_BENCHMARKS=OFF >/dev/null

applied=
revert() {
    if [ -n "$applied" ]; then
        patch -R -p1 -s -d "$copy" <"$applied"
        applied=
    fi
}
trap revert EXIT

# ctest over the copy's build; the arguments select tests. Fails when a test fails.
suite() {
    ctest --test-dir "$build" --parallel "$jobs" --no-tests=ignore --stop-on-failure "$@"
}
# What the tests matching $1 run from the build: building only these after a fault spares the
# relinking of every other test program when they catch it.
outputsOf() {
    local root
    root=$(cd "$build" && pwd)
    ctest --test-dir "$build" -N -V -R "$1" | grep -o "$root/[^\" ;]*" | sort -u |
        while read -r path; do
            if ninja -C "$build" -t query "${path#"$root"/}" >/dev/null 2>&1; then
                echo "${path#"$root"/}"
            fi
        done
}
failedTests() {
    sed -n '/The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \(.*\) ([^)]*)[[:space:]]*$/\1/p' \
        "$1" | head -3 | paste -sd, -
}

caught=() survived=() broken=()
for patch in "${patches[@]}"; do
    name=$(basename "$patch" .patch)
    log=$logs/$name.log
    hint=$(sed -n '2s/^Caught by: //p' "$patch")
    started=$SECONDS
    # The previous fault goes and this one comes before one build, so that each costs one.
    revert
    if ! patch -p1 -s --dry-run -d "$copy" <"$patch" >"$log" 2>&1; then
        printf '%-30s DOES NOT APPLY: make the slip again in the current code\n' "$name"
        broken+=("$name")
        continue
    fi
    patch -p1 -s -d "$copy" <"$patch"
    applied=$patch
    # The named tests first, with only what they run rebuilt. When they miss, everything is
    # rebuilt and the whole suite runs, the named tests again as they may run more than they name.
    targets=()
    [ -z "$hint" ] || mapfile -t targets < <(outputsOf "$hint")
    if [ ${#targets[@]} -gt 0 ] && ninja -C "$build" "${targets[@]}" >>"$log" 2>&1 &&
        ! suite -R "$hint" >>"$log" 2>&1; then
        by=$(failedTests "$log")
    elif ! ninja -C "$build" >>"$log" 2>&1; then
        printf '%-30s DOES NOT BUILD: see %s\n' "$name" "$log"
        broken+=("$name")
        continue
    elif ! suite >>"$log" 2>&1; then
        by="$(failedTests "$log")${hint:+, not by the tests the patch names}"
    else
        printf '%-30s SURVIVED: %s\n' "$name" "$(head -1 "$patch")"
        survived+=("$name")
        continue
    fi
    printf '%-30s caught in %3ds by %s\n' "$name" $((SECONDS - started)) "$by"
    caught+=("$name")
done
revert

echo "seeded faults: ${#patches[@]} in ${SECONDS}s, caught ${#caught[@]}," \
    "survived ${#survived[@]} (${survived[*]:-none}), broken ${#broken[@]} (${broken[*]:-none})"
[ ${#survived[@]} -eq 0 ] && [ ${#broken[@]} -eq 0 ]
