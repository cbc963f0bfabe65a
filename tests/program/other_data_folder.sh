#!/usr/bin/env bash
# Two copies with data folders of their own on one database file: copy A
# works on its database; copy B, whose options name A's database (as
# Database > Connect database leaves them), starts and is asked to end. B is
# refused A's file, stays on its own and writes nothing into A's: A's
# database is byte for byte what A left, and B's options still name the
# database the user chose, for B's next start. B names A's file by its path,
# by a symbolic link and by a hard link.
set -u
program=$1
root=$(mktemp -d)
first=
second=
cleanup() {
    [ -n "$second" ] && kill -9 "$second" 2>/dev/null
    [ -n "$first" ] && kill -9 "$first" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "$*"; for f in "$root"/*.txt; do echo "--- $f"; cat "$f"; done; exit 1; }

export QT_QPA_PLATFORM=offscreen
# The new-version check finds a curl that fails at once: no test reaches the
# network. The check is the last step of the start-up: the curl marks its end
# in the copy's home folder.
mkdir -p "$root/bin" && printf '#!/bin/sh\n: >"$HOME/checked"\nexit 6\n' >"$root/bin/curl" &&
    chmod +x "$root/bin/curl"
export PATH="$root/bin:$PATH"

# Starts the program in the background with the private folders of copy $1
# (a or b); $! is the program itself.
start_copy() {
    local home=$root/$1
    mkdir -p "$home/run" && chmod 700 "$home/run"
    env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home/run" "$program" >"$root/$1.txt" 2>&1 &
}
app_a="$root/a/data/Rodizi Quillon"
app_b="$root/b/data/Rodizi Quillon"

. "$(dirname "$0")/wait_until.sh"
# The game store comes late in the start-up, after the signal handlers.
started_a() {
    kill -0 "$first" 2>/dev/null || fail "copy A ended while starting"
    [ -e "$app_a/RodiziQuillon-temp.sql" ]
}
# The start opens the last project after the game store; A is idle once its
# start-up has ended.
settled_a() { [ -e "$root/a/checked" ]; }
started_b() {
    kill -0 "$second" 2>/dev/null || fail "copy B ended while starting"
    [ -e "$app_b/quillon.db3.lock" ]
}

start_copy a
first=$!
wait_until "copy A did not start" started_a
wait_until "copy A did not settle" settled_a
before=$(cksum <"$app_a/quillon.db3")

mkdir -p "$root/links"
ln -s "$app_a/quillon.db3" "$root/links/soft.db3"
ln "$app_a/quillon.db3" "$root/links/hard.db3"
options_b="$root/b/config/Rodizi Quillon/Rodizi Quillon Options.ini"
for name in "$app_a/quillon.db3" "$root/links/soft.db3" "$root/links/hard.db3"; do
    mkdir -p "$root/b/config/Rodizi Quillon"
    printf '[Options]\nLastDatabase=%s\nReconnectAtStartup=True\n' "$name" >"$options_b"
    # B's lock file, made again at its start, tells when it has started.
    rm -f "$app_b/quillon.db3.lock"
    start_copy b
    second=$!
    wait_until "copy B did not start ($name)" started_b
    # Asked to end however early, B first runs its whole start-up, the
    # reconnect in it (where, before the lock, it worked on A's file).
    end_copy "$second" "copy B ($name)"
    second=

    kill -0 "$first" 2>/dev/null || fail "copy A ended ($name)"
    [ "$(cksum <"$app_a/quillon.db3")" = "$before" ] || fail "copy B wrote into A's database ($name)"
    tr -d '\r' <"$options_b" | grep -qxF "LastDatabase=$name" ||
        fail "copy B did not keep the database the user chose ($name)"
done

end_copy "$first" "copy A"
first=
exit 0
