#!/usr/bin/env bash
# Starts the program with a private home folder, lets it run for a few seconds and
# checks that it is still alive (no crash, no early exit) before closing it.
set -u
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_DOCUMENTS_DIR=$home/docs
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$program" >"$home/out.txt" 2>&1 &
pid=$!
sleep 4
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; rc=$?
    echo "the program ended early with exit code $rc:"; cat "$home/out.txt"
    exit 1
fi
kill "$pid"; wait "$pid" 2>/dev/null
exit 0
