#!/usr/bin/env bash
# Starts the program with a private home folder on a virtual X display, waits
# until its start-up has ended and the tip of the day (which comes a second
# later) shows its window, and checks that it is still alive: no crash, no
# early exit. Asked to end, it ends cleanly. Needs xvfb-run and xwininfo
# (scripts/setup installs them): the tip's window is seen on the display.
set -u
program=$1
home=$(mktemp -d)
launcher_pid=
# A program still running when the test fails is killed; the launcher then
# ends, taking its X server with it.
cleanup() {
    if [ -n "$launcher_pid" ] && kill -0 "$launcher_pid" 2>/dev/null; then
        if [ -f "$home/pid" ]; then kill -9 "$(cat "$home/pid")"; else kill -9 "$launcher_pid"; fi
        wait "$launcher_pid"
    fi 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$*"; cat "$home/out.txt"; exit 1; }
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The new-version check finds a curl that fails at once: no test reaches the
# network. The check is the last step of the start-up: the curl marks its end.
mkdir -p "$home/bin" && printf '#!/bin/sh\n: >"%s/checked"\nexit 6\n' "$home" >"$home/bin/curl" &&
    chmod +x "$home/bin/curl"
export PATH="$home/bin:$PATH"
for tool in xvfb-run xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
unset QT_QPA_PLATFORM
. "$(dirname "$0")/wait_until.sh"

# The program notes its process id (the launcher is not the program) and its
# display, on which the test looks for its windows.
xvfb-run -a sh -c 'printf "%s\n%s\n" "$DISPLAY" "$XAUTHORITY" >"$1.display" &&
    echo $$ >"$1.part" && mv "$1.part" "$1" && exec "$2"' sh "$home/pid" \
    "$program" >"$home/out.txt" 2>&1 &
launcher_pid=$!
alive() { kill -0 "$launcher_pid" 2>/dev/null || fail "the program ended early"; }
started() { alive && [ -f "$home/pid" ] && [ -e "$home/checked" ]; }
wait_until "the program did not finish its start-up" started
{ read -r display && read -r xauthority; } <"$home/pid.display"
tip_shown() {
    alive && DISPLAY=$display XAUTHORITY=$xauthority xwininfo -root -tree 2>/dev/null |
        grep -qF '"Tip of the day"'
}
wait_until "the tip of the day did not show" tip_shown
alive

kill -TERM "$(cat "$home/pid")"
wait_until "the program did not end when asked" ended "$launcher_pid"
wait "$launcher_pid"
rc=$?
launcher_pid=
[ "$rc" -eq 0 ] || fail "the program ended with $rc when asked to end"
exit 0
