#!/usr/bin/env bash
# .ci/run fails when any of its checks fails (the tests, every source alone,
# the sanitizer check), waits for the sanitizer check it starts beside the
# tests and shows its output, ends it when a check before it fails, and
# leaves no process and nothing in the temporary folder. It runs here on a
# copy in a scratch root, with the scripts it calls replaced by stubs that
# note their runs.
set -euo pipefail
source_root=$1
. "$(dirname "$0")/ci_run_scratch.sh"
for step in setup test check-standalone; do
    cat >"$scratch/root/scripts/$step" <<STUB
#!/bin/sh
echo "$step" >>"$scratch/log"
[ ! -e "$scratch/fail-$step" ]
STUB
done
# The sanitizer check ends only after the check of every source alone has
# run (CI must wait for it), or when ended.
cat >"$scratch/root/scripts/check-sanitizers" <<STUB
#!/bin/sh
echo "check-sanitizers \$*" >>"$scratch/log"
while ! grep -q '^check-standalone' "$scratch/log"; do sleep 0.1; done
echo "the sanitizer check's own output"
echo "check-sanitizers done" >>"$scratch/log"
[ ! -e "$scratch/fail-check-sanitizers" ]
STUB
chmod +x "$scratch"/root/.ci/* "$scratch"/root/scripts/*

fail() {
    echo "$1"
    echo "--- what was run:"; cat "$scratch/log" 2>/dev/null
    echo "--- output:"; cat "$scratch/out"
    exit 1
}
# The case's run; its status is left in `status`.
run_ci() {
    rm -f "$scratch"/fail-* "$scratch/log"
    for step in "$@"; do touch "$scratch/fail-$step"; done
    status=0
    start_run
    wait "$run" || status=$?
    # Nothing of the run is left running or in the temporary folder.
    [ -z "$(run_processes)" ] || fail "a step of .ci/run still runs after it: $(run_processes)"
    [ -z "$(ls -A "$scratch/tmp")" ] || fail ".ci/run left files in the temporary folder"
    # Nor does bash say anything of its own about the run ("line 35: ...
    # Killed", an error of the script), which a maintainer would read as a fault.
    ! grep -q '\.ci/run: line [0-9]*:' "$scratch/out" || fail "bash reports on .ci/run's jobs"
}

run_ci
[ "$status" -eq 0 ] || fail ".ci/run failed with every check passing"
for step in setup test check-standalone "check-sanitizers -j 2" "check-sanitizers done"; do
    grep -qx "$step" "$scratch/log" || fail ".ci/run did not run $step"
done
grep -q "the sanitizer check's own output" "$scratch/out" || fail ".ci/run hides the sanitizer check"

for step in test check-standalone check-sanitizers; do
    run_ci "$step"
    [ "$status" -ne 0 ] || fail ".ci/run passed with $step failing"
done
grep -q "the sanitizer check's own output" "$scratch/out" ||
    fail ".ci/run hides the failed sanitizer check"

# A failed test run ends CI at once: the sanitizer check it started is
# ended, not waited for (the stub would wait for ever).
run_ci test
grep -q '^check-standalone' "$scratch/log" && fail ".ci/run went on after the tests failed"
echo ".ci/run fails on each check, waits for the sanitizer check and shows it"
