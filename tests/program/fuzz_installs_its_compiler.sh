#!/usr/bin/env bash
# scripts/fuzz installs what it needs beyond scripts/setup's list (clang and
# its libFuzzer) and says nothing when all is there. It runs here on copies of
# the scripts in a scratch root, with the package tools, cmake and the fuzz
# target replaced by stubs that note what they were asked.
set -euo pipefail
source_root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/root/scripts" "$scratch/root/tests/fuzz" "$scratch/bin" \
    "$scratch/build/tests/fuzz" "$scratch/tmp"
cp "$source_root/scripts/fuzz" "$source_root/scripts/setup" "$scratch/root/scripts/"
# dpkg-query reports every package installed but those listed in "missing".
cat >"$scratch/bin/dpkg-query" <<STUB
#!/bin/sh
for package; do :; done
grep -qx "\$package" "$scratch/missing" && exit 1
printf 'install ok installed'
STUB
printf '#!/bin/sh\necho "apt-get $*" >>"%s/log"\n' "$scratch" >"$scratch/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/bin/sudo"
printf '#!/bin/sh\necho "cmake $*" >>"%s/log"\n' "$scratch" >"$scratch/bin/cmake"
printf '#!/bin/sh\necho "target $*" >>"%s/log"\n' "$scratch" >"$scratch/build/tests/fuzz/some_fuzz"
chmod +x "$scratch"/root/scripts/* "$scratch"/bin/* "$scratch/build/tests/fuzz/some_fuzz"
# What the scripts write in the temporary folder (the install's log) stays
# in the scratch folder, and is gone once the install succeeded.
export PATH="$scratch/bin:$PATH" RQ_FUZZ_BUILD_DIR="$scratch/build" TMPDIR="$scratch/tmp"

fail() { echo "$1"; echo "--- what was run:"; cat "$scratch/log" 2>/dev/null; exit 1; }

printf 'clang\nlibclang-rt-dev\n' >"$scratch/missing"
: >"$scratch/log"
"$scratch/root/scripts/fuzz" 1 some_fuzz >"$scratch/out" 2>&1 || fail "scripts/fuzz failed: $(cat "$scratch/out")"
grep -q "^apt-get install .* clang libclang-rt-dev$" "$scratch/log" ||
    fail "scripts/fuzz does not install clang and libFuzzer"
grep -q "^target " "$scratch/log" || fail "scripts/fuzz does not run the target"

: >"$scratch/missing"
: >"$scratch/log"
"$scratch/root/scripts/fuzz" 1 some_fuzz >"$scratch/out" 2>&1 || fail "scripts/fuzz failed: $(cat "$scratch/out")"
! grep -q "^apt-get" "$scratch/log" || fail "scripts/fuzz installs what is there"
grep -q "Installing" "$scratch/out" && fail "scripts/fuzz speaks of installing what is there"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "scripts/fuzz left files in the temporary folder"
echo "scripts/fuzz installs clang and libFuzzer when missing, and nothing else"
