#!/usr/bin/env bash
# The include check over a small tree with known faults (tree/): it must fail and name exactly
# the includes in tree.expected, and let the allowed ones (a program's main using Qt) pass.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/check-includes.sh" "$here/tree")
status=$?
if [ "$status" -ne 1 ]; then
    echo "expected exit status 1, got $status"
    exit 1
fi
diff -u "$here/tree.expected" <(printf '%s\n' "$output")
