#!/usr/bin/env bash
# The test programs leave the temporary folder as they found it: a sample of
# them runs here, each in a temporary folder of its own (the rest of the
# suite runs beside it in the shared one), which must be empty afterwards.
# The sample holds what has left files behind: window tests one after
# another in one process, with file dialogs, whose settings Qt writes where
# the first one's home was; a death test's child; every widget of the
# controls. Run from the test programs' folder.
set -euo pipefail
programs=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
sample() {
    local program=$1 filter=$2 folder=$scratch/$1
    mkdir "$folder"
    (cd "$programs" && TMPDIR=$folder "./$program" --gtest_brief=1 --gtest_filter="$filter") \
        >"$scratch/$program.out" 2>&1 || { cat "$scratch/$program.out"; echo "$program failed"; status=1; }
    if [ -n "$(ls -A "$folder")" ]; then
        echo "$program --gtest_filter='$filter' left in the temporary folder:"
        (cd "$folder" && find . -mindepth 1)
        status=1
    fi
}
sample test_engine 'PrivateWorld.*'
sample test_controls '*'
sample test_mainwindow 'FileMenu.*'
[ "$status" -eq 0 ] && echo "the sample of the test programs leaves no file behind"
exit "$status"
