#!/usr/bin/env bash
# Starts the program on a private home folder, then a second copy (and one of
# another session on the same data folder): each ends at once with the
# message, the first keeps running. Asked to end
# (as at the end of a session), the first copy goes through its exit steps
# and leaves its options file.
set -u
program=$1
. "$(dirname "$0")/first_copy.sh"

"$program" >"$home/first.txt" 2>&1 &
first=$!
wait_until "the first copy did not start" started

timeout -k 5 "$limit" "$program" >"$home/second.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the second copy ended with $rc"
grep -q "Another copy of Rodizi Quillon is running" "$home/second.txt" || fail "no message"
running || fail "the first copy ended too"

# The same data folder from another session (another runtime folder): the
# lock lives beside the database, so this copy ends too.
mkdir -p "$home/run2" && chmod 700 "$home/run2"
XDG_RUNTIME_DIR=$home/run2 timeout -k 5 "$limit" "$program" >"$home/third.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the copy of another session ended with $rc"
grep -q "Another copy of Rodizi Quillon is running" "$home/third.txt" || fail "no message (other session)"
running || fail "the first copy ended after the other session's copy"

end_copy "$first" "the first copy"
first=
options="$XDG_CONFIG_HOME/Rodizi Quillon/Rodizi Quillon Options.ini"
[ -f "$options" ] || fail "no options file in the configuration folder"
[ ! -e "$app/Rodizi Quillon Options.ini" ] || fail "an options file in the data folder"
! tr -d '\r' <"$options" | grep -v -e '^\[' -e '^$' -e '=' || fail "a line of the options file without ="
[ -f "$app/quillon.db3" ] || fail "no database"
exit 0
