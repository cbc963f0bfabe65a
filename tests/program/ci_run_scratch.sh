# Sourced by the tests of .ci/run: a copy of .ci/ in a scratch root, whose
# scripts/ the test fills with stubs, and a temporary folder of its own.
# start_run starts .ci/run there; every process of that run carries a mark
# in its environment, so that run_processes finds them all, whatever their
# group, session or name, and the scratch folder's clean-up ends them.
scratch=$(mktemp -d)
run_mark="RQ_CI_RUN_OF=$scratch"
# The process ids of the run, each with its command line.
run_processes() {
    local environ process
    for environ in $(grep -l -s -z -x -F "$run_mark" /proc/[0-9]*/environ); do
        process=${environ%/environ}
        echo "${process#/proc/} $({ tr '\0' ' ' <"$process/cmdline"; } 2>/dev/null)"
    done
}
end_run_processes() {
    local process
    for process in $(run_processes | cut -d' ' -f1); do kill -KILL "$process" 2>/dev/null || true; done
}
trap 'end_run_processes; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/root/.ci" "$scratch/root/scripts" "$scratch/tmp"
cp "$source_root"/.ci/* "$scratch/root/.ci/"
export TMPDIR="$scratch/tmp"
# start_run [ARG...]: .ci/run in the background, its output in
# "$scratch/out", its process id in `run`.
start_run() {
    env "$run_mark" "$scratch/root/.ci/run" "$@" >"$scratch/out" 2>&1 &
    run=$!
}
