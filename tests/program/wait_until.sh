# Sourced by the program tests: waiting for a state, ending a copy of the
# program. wait_until WHAT COMMAND...: runs the command
# until it succeeds, polling; calls the test's own `fail` after `limit`
# seconds of wall-clock time. The limit only matters when something is wrong:
# a busy machine may take many times the usual time to start the program. It
# is the test programs' wait limit, which the build hands over
# (RQ_TEST_WAIT_LIMIT, longer in a sanitizer build); 300 seconds when a test
# is run by hand.
limit=${RQ_TEST_WAIT_LIMIT:-300}
wait_until() {
    local what=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what within $limit seconds"
        sleep 0.1
    done
}

ended() { ! kill -0 "$1" 2>/dev/null; }
# end_copy PID WHAT: asks the program to end, as at the end of a session, and
# calls `fail` unless it ends within the limit with 0. The caller then clears
# its own variable holding PID.
end_copy() {
    local pid=$1 what=$2 rc
    kill -TERM "$pid"
    wait_until "$what did not end" ended "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || fail "$what ended with $rc"
}
