#!/usr/bin/env bash
# Starts the built program on a virtual X display and saves a picture of the screen once the splash
# window has gone, to look at the main frame as a user sees it.
#   tools/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]      (needs xvfb and imagemagick)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build/test}
out=${2:-$build/screenshots/frame.png}
mkdir -p "$(dirname "$out")"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime TMPDIR=$runtime QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
        '$build/fiscoro' &
        program=\$!
        sleep \${SCREENSHOT_DELAY:-5}
        import -window root '$out'
        kill \$program
    "
echo "$out"
