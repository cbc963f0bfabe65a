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
printf '#!/bin/sh\necho "cmake $*" >>"%s/log"\n' "$scratch" >"$scratch/bin/cmake"
# ctest lists as many tests as "$scratch/tests" says; with "$scratch/aborts",
# its listing fails as when a test program aborts at start: the program's
# error, then CMake's report naming it.
cat >"$scratch/bin/ctest" <<STUB
#!/bin/sh
echo "ctest \$*" >>"$scratch/log"
case " \$* " in *" -N "*)
    if [ -e "$scratch/aborts" ]; then
        echo "Test project $scratch/build"
        echo "test_files: cannot start: libfoo.so.1 is missing" >&2
        echo "CMake Error at /usr/share/cmake/Modules/GoogleTestAddTests.cmake:112 (message):" >&2
        printf '  Error running test executable.\\n\\n    Path: %s\\n    Result: Subprocess aborted\\n' \\
            "'$scratch/build/tests/test_files'" >&2
        echo "Errors while running CTest" >&2
        exit 8
    fi
    echo "Total Tests: \$(cat "$scratch/tests")" ;;
esac
STUB
echo 3 >"$scratch/tests"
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
grep -q "^ctest .*--no-tests=error" "$scratch/log" || fail "scripts/test runs no tests, or passes on none"
grep -q "^cmake .*-DRQ_BUILD_TESTS=ON" "$scratch/log" || fail "scripts/test keeps a build without tests"

# A build folder that holds no tests fails the test command, with a message.
: >"$scratch/log"
echo 0 >"$scratch/tests"
if "$scratch/root/scripts/test" >"$scratch/out" 2>&1; then
    fail "scripts/test passed with no test to run"
fi
grep -q "holds no tests; nothing was tested" "$scratch/out" || fail "scripts/test fails without saying why"

# A test program that cannot list its tests fails the test command, which
# names the program and shows its error.
: >"$scratch/log"
echo 3 >"$scratch/tests"
touch "$scratch/aborts"
if "$scratch/root/scripts/test" >"$scratch/out" 2>&1; then
    fail "scripts/test passed when a test program could not list its tests"
fi
grep -qx "scripts/test: $scratch/build/tests/test_files cannot list its tests (its error is above); nothing was tested." \
    "$scratch/out" || fail "scripts/test does not name the program that cannot list its tests"
grep -q "libfoo.so.1 is missing" "$scratch/out" || fail "scripts/test hides the program's error"
grep -q "^ctest .*--no-tests=error" "$scratch/log" && fail "scripts/test ran tests it could not list"
echo "scripts/run builds only rodizi-quillon; scripts/test builds everything, fails on no tests"
echo "and names a test program that cannot list its tests"
