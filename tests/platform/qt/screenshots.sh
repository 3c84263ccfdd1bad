#!/usr/bin/env bash
# Runs the demo on a real X server (xvfb-run) and saves a PNG of every window into the folder
# given. Fails when the demo fails or a picture is missing; skipped (77) without xvfb-run.
set -euo pipefail
demo=$1
folder=$2
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
# Only its own pictures: other tests save theirs into the same folder.
mkdir -p "$folder"
names="screen frame child plain messagebox"
for name in $names; do
    rm -f "$folder/$name.png"
done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Qt's own event dispatcher rather than GLib's, and no OpenGL through Xlib: fewer libraries
# that the sanitizers cannot see into (see tsan.supp).
export QT_NO_GLIB=1 QT_XCB_GL_INTEGRATION=none
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$demo" --screenshots "$folder"
for name in $names; do
    if [ ! -s "$folder/$name.png" ]; then
        echo "missing screenshot $folder/$name.png"
        exit 1
    fi
done
echo "screenshots in $folder"
