#!/usr/bin/env bash
# scripts/run builds only the program's target before starting it, and
# scripts/test builds everything. Both run here on copies of the scripts in a
# scratch root, with cmake, ctest, the setup step and the program replaced by
# stubs that note what they were asked.
set -euo pipefail
source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/root/scripts" "$scratch/bin" "$scratch/build"
cp "$source_root/scripts/run" "$source_root/scripts/build" "$source_root/scripts/test" \
    "$scratch/root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$scratch/root/scripts/setup"
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/log"\n' "$tool" "$scratch" >"$scratch/bin/$tool"
done
printf '#!/bin/sh\necho "program $*" >>"%s/log"\n' "$scratch" >"$scratch/build/rodizi-quillon"
chmod +x "$scratch"/root/scripts/* "$scratch"/bin/* "$scratch/build/rodizi-quillon"
export PATH="$scratch/bin:$PATH" RQ_BUILD_DIR="$scratch/build" DISPLAY=:99

fail() { echo "$1"; echo "--- what was run:"; cat "$scratch/log"; exit 1; }

"$scratch/root/scripts/run" --some-argument
grep -qx "cmake --build $scratch/build --target rodizi-quillon" "$scratch/log" ||
    fail "scripts/run does not build the program's target alone"
[ "$(grep -c -- "--build" "$scratch/log")" -eq 1 ] || fail "scripts/run builds more than once"
grep -qx "program --some-argument" "$scratch/log" || fail "scripts/run does not start the program"

: >"$scratch/log"
"$scratch/root/scripts/test"
grep -qx "cmake --build $scratch/build" "$scratch/log" || fail "scripts/test does not build everything"
grep -q "^ctest " "$scratch/log" || fail "scripts/test runs no tests"
echo "scripts/run builds only rodizi-quillon; scripts/test builds everything"
