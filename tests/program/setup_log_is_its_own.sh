#!/usr/bin/env bash
# scripts/setup logs an install to a file of its own in the temporary folder:
# a failed install keeps its log and names it, a second failure keeps both,
# and an install that succeeds leaves nothing behind. It runs here on a copy
# of the script with the package tools replaced by stubs, and a temporary
# folder inside the scratch folder.
set -euo pipefail
source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/root/scripts" "$scratch/bin" "$scratch/tmp"
cp "$source_root/scripts/setup" "$scratch/root/scripts/"
# Every package is missing; apt-get fails while "$scratch/broken" exists.
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
cat >"$scratch/bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$1 run \$\$"
[ -e "$scratch/broken" ] && exit 100
exit 0
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/bin/sudo"
chmod +x "$scratch"/root/scripts/* "$scratch"/bin/*
export PATH="$scratch/bin:$PATH" TMPDIR="$scratch/tmp"

fail() { echo "$1"; echo "--- temporary folder:"; ls -la "$scratch/tmp"; exit 1; }
logs() { find "$scratch/tmp" -mindepth 1 | sort; }

touch "$scratch/broken"
for run in 1 2; do
    if "$scratch/root/scripts/setup" >"$scratch/out$run" 2>&1; then
        fail "scripts/setup passed a failed install"
    fi
done
[ "$(logs | wc -l)" -eq 2 ] || fail "two failed installs do not keep two logs"
for run in 1 2; do
    named=$(sed -n 's/^scripts\/setup: the install failed; its log is //p' "$scratch/out$run")
    [ -n "$named" ] && [ -f "$named" ] || fail "failed install $run does not name its log"
    grep -q "^apt-get install" "$named" || fail "the log of install $run holds no install"
done

rm "$scratch/broken"
before=$(logs)
"$scratch/root/scripts/setup" >"$scratch/out3" 2>&1 || fail "scripts/setup failed: $(cat "$scratch/out3")"
[ "$(logs)" = "$before" ] || fail "an install that succeeded left its log, or took another's"
echo "scripts/setup keeps the log of each failed install and leaves none of one that succeeds"
