#!/usr/bin/env bash
# A CI run killed as a runner kills it at its time limit (SIGKILL to the
# run's process group) leaves no process and no file: neither the sanitizer
# check beside the tests nor a compiler that ninja put in a process group of
# its own, nor their files in the temporary folder. .ci/run runs here on a
# copy in a scratch root, with the scripts it calls replaced by stubs that
# start such a compiler each and never end.
set -euo pipefail
source_root=$1
. "$(dirname "$0")/ci_run_scratch.sh"
printf '#!/bin/sh\nexit 0\n' >"$scratch/root/scripts/setup"
cat >"$scratch/root/scripts/compiler" <<STUB
#!/usr/bin/env bash
echo "\$1" >"\$TMPDIR/\$1.o"
echo "compiling \$1" >>"$scratch/log"
while :; do sleep 0.1; done
STUB
for step in test check-sanitizers; do
    cat >"$scratch/root/scripts/$step" <<STUB
#!/usr/bin/env bash
set -m # each job in a process group of its own, as ninja starts its compilers
"$scratch/root/scripts/compiler" $step &
wait
STUB
done
chmod +x "$scratch"/root/.ci/* "$scratch"/root/scripts/*
. "$(dirname "$0")/wait_until.sh"

fail() {
    echo "$1"
    echo "--- what was run:"; cat "$scratch/log" 2>/dev/null
    echo "--- still running:"; run_processes
    echo "--- in the temporary folder:"; find "$scratch/tmp" -mindepth 1
    exit 1
}
both_compiling() { [ "$(grep -c '^compiling' "$scratch/log" 2>/dev/null)" = 2 ]; }
nothing_runs() { [ -z "$(run_processes)" ]; }
nothing_kept() { [ -z "$(ls -A "$scratch/tmp")" ]; }

# The run in a process group of its own, as a runner starts it, under a
# parent that does not collect it once it is killed (a runner may take its
# time): killed and not yet collected, the run has ended all the same.
RQ_SCRATCH=$scratch bash -c 'set -m; "$@" >"$RQ_SCRATCH/out" 2>&1 & echo $! >"$RQ_SCRATCH/run.pid"; exec sleep 100000' \
    parent env "$run_mark" "$scratch/root/.ci/run" &
parent=$!
trap 'kill -KILL "$parent" 2>/dev/null || true; end_run_processes; rm -rf "$scratch"' EXIT
run_known() { [ -s "$scratch/run.pid" ]; }
wait_until "the run did not start" run_known
run=$(cat "$scratch/run.pid")
wait_until "the tests and the sanitizer check did not start" both_compiling
kill -KILL -- "-$run"
wait_until "the killed run's processes go on" nothing_runs
wait_until "the killed run's files stay" nothing_kept
kill -KILL "$parent" 2>/dev/null || true
wait "$parent" 2>/dev/null || true
echo "a killed .ci/run leaves no process and no file"
