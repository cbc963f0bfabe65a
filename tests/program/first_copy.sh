# Sourced by the program tests that start a first copy of the program on a
# private home folder: the folder (`home`, with the data folder `app`), the
# environment, `fail` (the copies' output follows the reason) and `started`.
# The test keeps the first copy's process id in `first`; a copy still
# running at the end is killed and the folder removed.
home=$(mktemp -d)
first=
cleanup() {
    [ -n "$first" ] && kill -9 "$first" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "$*"; for f in "$home"/*.txt; do echo "--- $f"; cat "$f"; done; exit 1; }

export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
export QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The new-version check finds a curl that fails at once: no test reaches the network.
mkdir -p "$home/bin" && printf '#!/bin/sh\nexit 6\n' >"$home/bin/curl" && chmod +x "$home/bin/curl"
export PATH="$home/bin:$PATH"
app="$XDG_DATA_HOME/Rodizi Quillon"

. "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"
running() { kill -0 "$first" 2>/dev/null; }
# The lock comes with the single-instance check, the game store late in the
# start-up, after the signal handlers: from then on SIGTERM ends it cleanly.
started() {
    running || fail "the first copy ended while starting"
    [ -e "$app/quillon.db3.lock" ] && [ -e "$app/RodiziQuillon-temp.sql" ]
}
