#!/usr/bin/env bash
# Starts the program with a private home folder on a virtual X display (or the
# offscreen platform when Xvfb is missing), lets it run for a few seconds and
# checks that it is still alive: no crash, no early exit.
set -u
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The new-version check finds a curl that fails at once: no test reaches the network.
mkdir -p "$home/bin" && printf '#!/bin/sh\nexit 6\n' >"$home/bin/curl" && chmod +x "$home/bin/curl"
export PATH="$home/bin:$PATH"
if command -v xvfb-run >/dev/null; then
    unset QT_QPA_PLATFORM
    launcher=(xvfb-run -a)
else
    export QT_QPA_PLATFORM=offscreen
    launcher=()
fi
# A sanitizer build (RQ_TEST_SLOWNESS) starts and ends several times slower.
slowness=${RQ_TEST_SLOWNESS:-1}
timeout -k $((5 * slowness)) $((6 * slowness)) "${launcher[@]}" "$program" >"$home/out.txt" 2>&1
rc=$?
if [ "$rc" -ne 124 ]; then
    echo "the program ended early with exit code $rc:"; cat "$home/out.txt"
    exit 1
fi
exit 0
