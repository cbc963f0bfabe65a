#!/usr/bin/env bash
# scripts/check-sanitizers fails when a test program fails, and shows the
# output of the test that failed (not of a later one that passed) or of the
# test a program stopped in, and the passing programs' summaries. It runs
# here on a copy in a scratch root whose project is a stand-in
# (tests/sanitizer/check_project/): the same targets, small real GoogleTest
# programs, two of them failing.
set -euo pipefail
source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/root/scripts" "$scratch/tmp"
cp "$source_root"/tests/sanitizer/check_project/* "$scratch/root/"
cp "$source_root/scripts/check-sanitizers" "$scratch/root/scripts/"
export TMPDIR="$scratch/tmp"
unset RQ_SANITIZER_DIR

status=0
"$scratch/root/scripts/check-sanitizers" -j 2 >"$scratch/out" 2>&1 || status=$?
fail() { echo "$1"; echo "--- its output:"; cat "$scratch/out"; exit 1; }
shows() { grep -qF -- "$1" "$scratch/out"; }

[ "$status" -ne 0 ] || fail "scripts/check-sanitizers passed with two test programs failing"
for line in "test_projects FAILED" "[  FAILED  ] StandIn.FailsAnExpectation" \
    "the failed test's own line" "the expectation that failed" \
    "test_engine FAILED" "[ RUN      ] StandIn.StopsTheProgram" "the stopped test's last line" \
    "test_storage: [  PASSED  ] 1 test."; do
    shows "$line" || fail "scripts/check-sanitizers does not show: $line"
done
for line in "a later test's line" "an earlier test's line"; do
    ! shows "$line" || fail "scripts/check-sanitizers shows a test that passed: $line"
done
echo "scripts/check-sanitizers fails and shows the tests that failed"
