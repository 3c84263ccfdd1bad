#!/usr/bin/env bash
# Runs desktop_test.py (the real tamberlo under Xvfb and openbox, real key and mouse events, the
# X bell and the accessibility bus) on a D-Bus session of its own. Skipped (77) when a tool it
# needs is missing. Usage: run-desktop-test.sh TAMBERLO SCREENSHOT_FOLDER
set -euo pipefail
here=$(dirname "$0")
for tool in Xvfb openbox xdotool xprop xwininfo import dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done
# The system's Python, where the distribution's AT-SPI bindings are.
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import gi, pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "python3 with pyatspi is not installed: skipped"
    exit 77
fi
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
exec dbus-run-session -- "$python" "$here/desktop_test.py" "$@"
