#!/usr/bin/env bash
# Reads every #include of the project's sources under ROOT (default: the top of the tree) and
# fails on one that runs against the direction of the layers:
#
#   app -> framework/errors -> framework -> runtime -> base, the runtime and the framework
#   reaching the desktop only through platform/toolkit and platform/os, Qt only in platform/qt,
#   its tests and a program's main.
#
# Prints "file:line: <include> (<from> may not include <to>)" for each, and exits 1 if there is
# any. Our own headers are included by their path from the top of the tree; a name without a
# folder is looked up beside the including file.
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$root" || exit 2

# What each layer may include besides itself.
allowed() {
    case $1 in
    base) echo "" ;;
    platform/os | platform/toolkit) echo "base" ;;
    platform/headless | platform/qt) echo "platform/toolkit base" ;;
    runtime/decimal) echo "base" ;;
    runtime/picture) echo "runtime/decimal base" ;;
    runtime/datetime) echo "runtime/picture runtime/decimal platform/os base" ;;
    runtime/entry) echo "runtime/picture runtime/decimal base" ;;
    runtime/window)
        echo "runtime/entry runtime/datetime runtime/picture runtime/decimal platform/toolkit" \
            "platform/os base" ;;
    framework)
        echo "runtime/window runtime/entry runtime/datetime runtime/picture runtime/decimal" \
            "platform/toolkit platform/os base" ;;
    # The error manager's family uses the window controller; the controller knows it only by
    # pointer and through the procedure-name registry.
    framework/errors) echo "framework $(allowed framework)" ;;
    app)
        echo "framework/errors framework runtime/window runtime/entry runtime/datetime" \
            "runtime/picture runtime/decimal platform/toolkit platform/os base" ;;
    # Tools, benchmarks and fuzz targets drive whatever they need, but never the real toolkit.
    tools | bench | fuzz)
        echo "app framework/errors framework runtime/window runtime/entry runtime/datetime" \
            "runtime/picture runtime/decimal platform/toolkit platform/os platform/headless base" \
            "tools bench fuzz" ;;
    # A program's main puts the pieces together, the real toolkit included.
    main)
        echo "app framework/errors framework runtime/window runtime/entry runtime/datetime" \
            "runtime/picture runtime/decimal platform/toolkit platform/os platform/headless" \
            "platform/qt base tools" ;;
    tests/support) echo "platform/headless platform/toolkit platform/os base" ;;
    *) echo "" ;;
    esac
}

# The layer a file of the tree belongs to, in $layer (no subshells: this runs for every include).
layerOf() {
    local path=$1 prefix=""
    if [[ $path == tests/* && $path != tests/support/* ]]; then
        prefix="tests/"
        path=${path#tests/}
    fi
    local rest=${path#*/}
    local second=${rest%%/*}
    case $path in
    tests/support/*) layer="tests/support" ;;
    */main.cpp) layer="main" ;;
    base/*) layer="base" ;;
    platform/*/* | runtime/*/* | framework/errors/*) layer="${path%%/*}/$second" ;;
    app/* | framework/* | tools/* | bench/* | fuzz/*) layer="${path%%/*}" ;;
    *) layer="other" ;;
    esac
    layer="$prefix$layer"
}

# Whether layer $1 may include a file of layer $2.
mayInclude() {
    local from=$1 to=$2 under
    [ "$from" = "$to" ] && return 0
    if [[ $from == tests/platform/qt ]]; then
        # The toolkit's tests put real windows of the runtime, the framework and the
        # application (the demo's are the program's own) on it.
        for layer in app $(allowed app) platform/qt platform/headless tests/support; do
            [ "$to" = "$layer" ] || [ "$to" = "tests/$layer" ] && return 0
        done
        return 1
    fi
    if [[ $from == tests/* && $from != tests/support ]]; then
        under=${from#tests/}
        # A test reads the folder under test, what that folder may use, the tests of those
        # (their fixtures and helpers), the test support and the headless and desktop doubles.
        for layer in "$under" $(allowed "$under") tests/support platform/headless platform/os; do
            [ "$to" = "$layer" ] || [ "$to" = "tests/$layer" ] && return 0
        done
        return 1
    fi
    for layer in $(allowed "$from"); do
        [ "$to" = "$layer" ] && return 0
    done
    return 1
}

qtAllowed() {
    case $1 in
    platform/qt | tests/platform/qt | main | tests/main) return 0 ;;
    *) return 1 ;;
    esac
}

failures=0
while IFS= read -r -d '' file; do
    file=${file#./}
    layerOf "$file"
    from=$layer
    lineNumber=0
    while IFS= read -r line; do
        lineNumber=$((lineNumber + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] ||
            continue
        kind=${BASH_REMATCH[1]}
        name=${BASH_REMATCH[2]}
        if [ "$kind" = "<" ]; then
            if [[ $name =~ ^Q[A-Za-z]*(/|$) ]] && ! qtAllowed "$from"; then
                echo "$file:$lineNumber: $name ($from may not include Qt)"
                failures=$((failures + 1))
            fi
            continue
        fi
        if [[ $name != */* && -f "$(dirname "$file")/$name" ]]; then
            target="$(dirname "$file")/$name"
        elif [ -f "$name" ]; then
            target=$name
        else
            continue # generated or not ours
        fi
        layerOf "$target"
        to=$layer
        if ! mayInclude "$from" "$to"; then
            echo "$file:$lineNumber: $name ($from may not include $to)"
            failures=$((failures + 1))
        fi
    done <"$file"
done < <(find app framework runtime platform base tools tests bench fuzz \
    -path tests/layering/tree -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 \
    2>/dev/null | sort -z)

if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) against the direction of the layers"
    exit 1
fi
echo "every include follows the direction of the layers"
