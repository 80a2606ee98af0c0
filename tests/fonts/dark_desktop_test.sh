#!/usr/bin/env bash
# Runs the given tests of a window test program under a dark desktop theme (GTK's Adwaita, dark, through
# Qt's GTK platform theme, which needs a display of its own to start): the program's colours must not
# follow it. A missing theme fails the run, so that it never passes without being tried.
#   tests/fonts/dark_desktop_test.sh PROGRAM FILTER        (needs xvfb and qt6-gtk-platformtheme)
set -u
program=${1:?usage: dark_desktop_test.sh PROGRAM FILTER}
filter=${2:?usage: dark_desktop_test.sh PROGRAM FILTER}
plugins=$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null | head -n 1)
[ -n "$plugins" ] || { echo "Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)"; exit 1; }
work=$(mktemp -d)
display_pid=
trap '[ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "no virtual display"; exit 1; }
DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
    "$program" --gtest_filter="$filter"
