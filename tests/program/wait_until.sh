# Sourced by the program tests. wait_until WHAT COMMAND...: runs the command
# until it succeeds, polling; calls the test's own `fail` after `limit`
# seconds of wall-clock time. The limit only matters when something is wrong:
# a loaded machine (sanitizers, a parallel test run) may take many seconds to
# start the program.
limit=90
wait_until() {
    local what=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what within $limit seconds"
        sleep 0.1
    done
}
