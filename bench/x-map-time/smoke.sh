#!/usr/bin/env bash
# Proves that x_map_time sees a program's first window map on a real X server (xvfb-run);
# skipped (77) without xvfb-run.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_NO_GLIB=1 QT_XCB_GL_INTEGRATION=none
# xvfb-run -a can pick a display that another test takes at the same moment: once more then.
xvfb-run -a -s "-screen 0 1024x768x24" "$1" "$2" || xvfb-run -a -s "-screen 0 1024x768x24" "$1" "$2"
