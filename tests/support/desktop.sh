# The desktop a test of the real program (or of Qt's platform) runs on, sourced by those scripts: a
# virtual X display and a session bus of their own, so that nothing there depends on the machine.
# Sets DISPLAY and DBUS_SESSION_BUS_ADDRESS, and lists the two processes in desktop_pids for the
# script's own EXIT trap to end. Needs xvfb and dbus-daemon.
#   source tests/support/desktop.sh; start_desktop WORK-FOLDER || exit 1
desktop_pids=()

start_desktop() {
    local work=$1
    # Xvfb picks a free display number and writes it to the given descriptor.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    desktop_pids+=($!)
    dbus-daemon --session --nofork --address="unix:path=$work/bus" >/dev/null 2>&1 &
    desktop_pids+=($!)
    for _ in $(seq 1 100); do
        [ -s "$work/display" ] && [ -S "$work/bus" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "no virtual display"; return 1; }
    [ -S "$work/bus" ] || { echo "no session bus"; return 1; }
    export DISPLAY=":$(cat "$work/display")" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
}
