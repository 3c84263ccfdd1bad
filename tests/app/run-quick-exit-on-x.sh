#!/usr/bin/env bash
# The calculator on a real X server without a D-Bus session bus, ended through "E&xit" as soon as
# its window is shown (the start-up benchmark's program does exactly that): it must end with
# status 0 and nothing on stderr. Under AddressSanitizer this is the run that found libdbus
# dropping a buffer when the program ended while Qt was still autolaunching a session bus.
# Skipped (77) without xvfb-run.
set -euo pipefail
program=$1
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
export XDG_CONFIG_HOME=$config QT_NO_GLIB=1 QT_XCB_GL_INTEGRATION=none
set +e
xvfb-run -a -s "-screen 0 1024x768x24" "$program" >"$config/out" 2>"$config/err"
status=$?
set -e
grep -v '^QStandardPaths: ' "$config/err" >"$config/said" || true
if [ "$status" -ne 0 ] || ! grep -q '^shown ' "$config/out" || [ -s "$config/said" ]; then
    echo "status $status; printed:"
    cat "$config/out" "$config/err"
    exit 1
fi
echo ok
