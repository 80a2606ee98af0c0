#!/usr/bin/env bash
# Runs the given tests of a window test program under a dark desktop theme (GTK's Adwaita, dark, through
# Qt's GTK platform theme, which needs a display of its own to start): the program's colours must not
# follow it. A missing theme fails the run, so that it never passes without being tried.
#   tests/fonts/dark_desktop_test.sh PROGRAM FILTER   (needs xvfb, dbus-daemon and qt6-gtk-platformtheme)
set -u
program=${1:?usage: dark_desktop_test.sh PROGRAM FILTER}
filter=${2:?usage: dark_desktop_test.sh PROGRAM FILTER}
plugins=$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null | head -n 1)
[ -n "$plugins" ] || { echo "Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)"; exit 1; }
work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"
trap 'for p in "${desktop_pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
start_desktop "$work" || exit 1
# GTK's accessibility bridge stays off: on a machine without the accessibility bus it keeps the two
# strings of its failed start-up (atk_bridge_adaptor_init), a leak of GTK's that the sanitizer build
# would report, and the colours do not depend on it.
NO_AT_BRIDGE=1 XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "$program" --gtest_filter="$filter"
