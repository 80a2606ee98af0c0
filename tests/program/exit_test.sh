#!/usr/bin/env bash
# Ends the built program the ways a user ends it, on a virtual X display, and checks that it ends with
# status 0 and nothing on its error output: the bar's "Esci" button, the frame's close box, each right
# after start-up, after windows were opened and typed into, or after a text was dragged from one box
# onto another; on a session bus of its own, as on every desktop, and once with no session bus at all.
#   tests/program/exit_test.sh PROGRAM        (needs xvfb, xdotool, python3 and dbus-daemon)
set -u
program=$(readlink -f "${1:?usage: exit_test.sh PROGRAM}")
work=$(mktemp -d)
chmod 700 "$work"
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"
trap 'for p in "${desktop_pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
start_desktop "$work" || exit 1
session_bus=$DBUS_SESSION_BUS_ADDRESS

# The command that starts the program with no session bus at all: no address, and where this runs as
# root, no dbus-launch either (hidden in a mount namespace of its own), which would start a bus.
no_bus=(env -u DBUS_SESSION_BUS_ADDRESS)
if [ -x /usr/bin/dbus-launch ] && [ "$(id -u)" -eq 0 ] &&
    unshare -m sh -c 'mount --bind /dev/null /usr/bin/dbus-launch' 2>/dev/null; then
    no_bus=(unshare -m sh -c 'mount --bind /dev/null /usr/bin/dbus-launch && exec env -u DBUS_SESSION_BUS_ADDRESS "$@"' sh)
fi

# The middle of bar button n (12 buttons 60 pixels wide from x = 12, gaps of 6 before 3, 6 and 10).
button_x() {
    local n=$1 x=$((12 + ($1 - 1) * 60 + 30))
    [ "$n" -ge 3 ] && x=$((x + 6))
    [ "$n" -ge 6 ] && x=$((x + 6))
    [ "$n" -ge 10 ] && x=$((x + 6))
    echo "$x"
}

# The message a window manager sends when the user presses a window's close box.
close_box() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
d = x.XOpenDisplay(None)
m = ClientMessage(type=33, send_event=1, window=int(sys.argv[1]), format=32)
m.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
m.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(m))
x.XFlush(d)
PY
}

# In the slip, a text typed into "C/C intestato a:", selected with the mouse and dragged at once out of
# that box onto "Cognome:", as a quick hand does; then a click into "Nome:" and a few keys. The drag
# must end with the drop and leave the keys and the bar to the user: the surname refuses the "-" and
# "." dropped with a message, which the user answers with Enter.
drag_in_slip() {
    xdotool mousemove $((X + $(button_x 7))) $((Y + 28)) click 1
    sleep 0.7
    xdotool mousemove $((X + 260)) $((Y + 271)) click 1
    sleep 0.2
    xdotool type --delay 30 "A-B.C 1"
    xdotool mousemove $((X + 157)) $((Y + 266)) mousedown 1 mousemove $((X + 200)) $((Y + 266)) \
        mousemove $((X + 214)) $((Y + 266)) mouseup 1
    sleep 0.3
    xdotool mousemove $((X + 174)) $((Y + 266)) mousedown 1 mousemove $((X + 189)) $((Y + 100)) \
        mousemove $((X + 199)) $((Y + 108)) mouseup 1
    sleep 0.5
    xdotool key Return
    sleep 0.3
    xdotool mousemove $((X + 209)) $((Y + 130)) click 1
    sleep 0.2
    xdotool type --delay 30 "xyz"
    sleep 0.3
}

failures=0
# run NAME BUS WAY BUTTONS...: starts the program on the session bus or with none (BUS: bus or none),
# presses the bar buttons given (typing a few digits into the window each one opens; "drag" for
# drag_in_slip), then ends it by WAY (exit or close).
run() {
    local name=$1 bus=$2 way=$3
    shift 3
    local folder="$work/$name"
    mkdir -p "$folder/tmp"
    chmod 700 "$folder/tmp"
    cp "$program" "$folder/"
    local start=(env DBUS_SESSION_BUS_ADDRESS="$session_bus")
    # With no bus, a sanitizer build unwinds allocations slowly but whole: libdbus keeps no frame
    # pointers, and the one leak suppressed of it is known by a function of its own.
    [ "$bus" = bus ] || start=(env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" "${no_bus[@]}")
    (cd "$folder" && TMPDIR="$folder/tmp" XDG_RUNTIME_DIR="$folder/tmp" QT_QPA_PLATFORM=xcb \
        exec "${start[@]}" "./$(basename "$program")" >"$folder/out.log" 2>&1) &
    local pid=$! frame=
    for _ in $(seq 1 600); do
        frame=$(xdotool search --onlyvisible --name '^Fiscoro - Versione' 2>/dev/null | head -n 1)
        [ -n "$frame" ] && break
        sleep 0.1
    done
    if [ -z "$frame" ]; then
        echo "FAIL $name: the main frame did not appear within 60 s"
        kill "$pid" 2>/dev/null
        tail -n 40 "$folder/out.log"
        failures=$((failures + 1))
        return
    fi
    sleep 1
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$frame")"
    for n in "$@"; do
        if [ "$n" = drag ]; then
            drag_in_slip
            continue
        fi
        xdotool mousemove $((X + $(button_x "$n"))) $((Y + 28)) click 1
        sleep 0.7
        xdotool type --delay 30 "12"
        sleep 0.3
    done
    if [ "$way" = exit ]; then
        xdotool mousemove $((X + $(button_x 12))) $((Y + 28)) click 1
    else
        # The pointer rests on the bar, as it does after a click there.
        xdotool mousemove $((X + $(button_x 5))) $((Y + 28))
        sleep 0.3
        close_box "$frame"
    fi
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 600 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL $name: still running 60 s after the $way"
        kill -9 "$pid" 2>/dev/null
        failures=$((failures + 1))
        return
    fi
    wait "$pid"
    local status=$?
    if [ $status -ne 0 ] || grep -q -E "Sanitizer|runtime error|pure virtual" "$folder/out.log"; then
        echo "FAIL $name: status $status"
        tail -n 40 "$folder/out.log"
        failures=$((failures + 1))
    else
        echo "ok   $name: status 0"
    fi
}

run exit-at-once bus exit
run exit-after-windows bus exit 8 1
run close-at-once bus close
run close-after-windows bus close 1 8
run exit-after-drag bus exit drag
run exit-with-no-bus none exit 8
exit $((failures > 0))
