#!/usr/bin/env bash
# The lock file beside the application database as the program did not leave
# it. One it may only read (left by a start under another user): a second
# copy checks the first one's lock through it and ends. One it may not open,
# a pipe, a symbolic link: the program cannot tell whether another copy works
# on the database, says so naming the lock file and ends at once, leaving the
# database as it was and making nothing where the link leads.
# Where the tests run as root, the copies that must meet the file's mode run
# without the capabilities that override file modes.
set -u
program=$1
. "$(dirname "$0")/first_copy.sh"
lock="$app/quillon.db3.lock"
as_user=()
[ "$(id -u)" -eq 0 ] &&
    as_user=(setpriv --bounding-set=-dac_override,-dac_read_search
        --inh-caps=-dac_override,-dac_read_search)

"$program" >"$home/first.txt" 2>&1 &
first=$!
wait_until "the first copy did not start" started
chmod 0444 "$lock"
timeout -k 5 "$limit" "${as_user[@]}" "$program" >"$home/second.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the second copy ended with $rc (read-only lock file)"
grep -q "Another copy of Rodizi Quillon is running" "$home/second.txt" ||
    fail "no message (read-only lock file)"
running || fail "the first copy ended too"
end_copy "$first" "the first copy"
first=
before=$(cksum <"$app/quillon.db3")

# refused WHAT: a copy started now ends at once with the message naming the
# lock file, and the database stays as it was.
refused() {
    local what=$1 rc
    timeout -k 5 "$limit" "${as_user[@]}" "$program" >"$home/refused.txt" 2>&1
    rc=$?
    [ "$rc" -eq 1 ] || fail "the copy ended with $rc ($what)"
    grep -qF "$lock" "$home/refused.txt" || fail "no message naming the lock file ($what)"
    [ "$(cksum <"$app/quillon.db3")" = "$before" ] || fail "the database changed ($what)"
}

chmod 0000 "$lock"
refused "a lock file that cannot be opened"
rm -f "$lock"
mkfifo "$lock"
refused "a pipe"
rm -f "$lock"
ln -s "$home/elsewhere.lock" "$lock"
refused "a symbolic link"
[ ! -e "$home/elsewhere.lock" ] || fail "the link's target was made"
exit 0
