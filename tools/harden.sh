#!/bin/sh
# Hardening checks, for a developer's machine and for CI:
#   1. the list and icon loaders, and qfsetup's desktop-entry reader and list
#      editor, under libFuzzer (clang, ASan + UBSan),
#      each for a bounded time; a finding fails and is kept as a corpus case;
#   2. every test (but the ones needing a real X display) built with
#      ASan + UBSan (GCC), leaving nothing in its temporary folder;
#   3. one whole headless run of the room under valgrind memcheck: a list,
#      icons, a refused password and a choice, with no error and no leak;
#      then the table of hostile inputs under memcheck as well.
# Needs what tools/install-deps.sh installs. Exits non-zero on any failure;
# the last line is the sanitizer build's ctest summary.
#   FUZZ_SECONDS   time for each fuzzer (60)
#   MEMCHECK_BUILD build folder of the plain build whose funroom_run is used
#                  (build, configured as test.sh does when missing)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
fuzz_build=$here/build-harden-fuzz
asan_build=$here/build-harden-asan
plain_build=${MEMCHECK_BUILD:-$here/build}
fuzz_seconds=${FUZZ_SECONDS:-60}
case $fuzz_seconds in
    '' | *[!0-9]* | 0) echo "harden: FUZZ_SECONDS must be a whole number above 0" >&2; exit 2 ;;
esac
jobs=$(nproc)
failures=""

fail() {
    echo "harden: FAILED: $*" >&2
    failures="$failures
  $*"
}

step() {
    echo
    echo "=== $* ==="
}

for tool in clang++ valgrind cmake ninja ctest; do
    command -v "$tool" >/dev/null 2>&1 || { echo "harden: $tool is missing (run sh tools/install-deps.sh)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/funhaven-harden-XXXXXX")
fuzz_pids=""
cleanup() {
    for p in $fuzz_pids; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# --- 1. Fuzzing -----------------------------------------------------------
step "fuzz targets (clang, ASan + UBSan), ${fuzz_seconds}s each"
# Warnings are the plain build's business; clang's own set must not stop this.
if CXX=clang++ cmake -S "$here" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DFUNHAVEN_SANITIZE=ON -DFUNHAVEN_FUZZ=ON -DFUNHAVEN_WERROR=OFF >"$work/fuzz-cmake.log" 2>&1 &&
    ninja -C "$fuzz_build" app_list_fuzz icon_fuzz desktop_entry_fuzz shelf_edit_fuzz >"$work/fuzz-build.log" 2>&1; then
    # They run side by side; new inputs go to a scratch folder, the seed
    # corpus is only read.
    for target in app_list:12000 icon:3000 desktop_entry:4000 shelf_edit:8000; do
        name=${target%%:*}
        mkdir -p "$work/$name/new" "$work/$name/found"
        (
            # The outer timeout only guards against a fuzzer that never stops.
            cd "$work/$name" &&
                timeout -s KILL $((fuzz_seconds + 120)) "$fuzz_build/tests/fuzz/${name}_fuzz" -max_total_time="$fuzz_seconds" -max_len="${target#*:}" \
                    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/$name/found/" \
                    new "$here/tests/fuzz/corpus/$name" >fuzz.log 2>&1
            echo $? >rc
        ) &
        fuzz_pids="$fuzz_pids $!"
    done
    wait
    fuzz_pids=""
    for name in app_list icon desktop_entry shelf_edit; do
        rc=$(cat "$work/$name/rc" 2>/dev/null || echo 1)
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/fuzz.log")
        echo "$name: ${runs:-?} executions, exit $rc"
        found=$(ls "$work/$name/found" 2>/dev/null)
        if [ "$rc" -ne 0 ] || [ -n "$found" ]; then
            tail -n 40 "$work/$name/fuzz.log" >&2
            # Kept as a regression case: the next run starts from it.
            for f in $found; do
                cp "$work/$name/found/$f" "$here/tests/fuzz/corpus/$name/$f"
                echo "harden: kept $f in tests/fuzz/corpus/$name/; commit it with the fix" >&2
            done
            fail "fuzzing $name"
        fi
    done
else
    cat "$work/fuzz-cmake.log" "$work/fuzz-build.log" | tail -n 40 >&2
    fail "building the fuzz targets"
fi

# --- 2. The test suite under ASan + UBSan ---------------------------------
step "test suite with AddressSanitizer and UndefinedBehaviorSanitizer (GCC)"
ctest_summary="no ctest summary: the sanitizer build failed"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if cmake -S "$here" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUNHAVEN_SANITIZE=ON \
        -DFUNHAVEN_WERROR=OFF >"$work/asan-cmake.log" 2>&1 &&
    ninja -C "$asan_build" >"$work/asan-build.log" 2>&1; then
    # The Xvfb tests drive a real window; they are the plain build's.
    sh "$here/tools/clean-ctest.sh" "$asan_build" -LE xvfb --output-on-failure -j "$jobs" --timeout 300 >"$work/ctest.log" 2>&1
    rc=$?
    ctest_summary=$(grep -E 'tests passed|No tests were found' "$work/ctest.log" | tail -n 1)
    if [ "$rc" -ne 0 ]; then
        sed -n '/The following tests FAILED\|^clean-ctest:/,$p' "$work/ctest.log" >&2
        grep -E 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$work/ctest.log" | sort | uniq -c >&2
        fail "tests under ASan + UBSan"
    fi
else
    cat "$work/asan-cmake.log" "$work/asan-build.log" | grep -E 'error|FAILED' | head -n 40 >&2
    fail "building with ASan + UBSan"
fi

# --- 3. One whole run under valgrind --------------------------------------
step "whole room runs under valgrind memcheck"
# Configured as test.sh does; run again each time so a new test folder is seen.
if cmake -S "$here" -B "$plain_build" -G Ninja -DFUNHAVEN_WERROR=ON >"$work/plain-cmake.log" 2>&1 &&
    ninja -C "$plain_build" funroom_run hostile_tests >"$work/plain-build.log" 2>&1; then
    room=$work/room
    mkdir -p "$room" "$work/out"
    # Entry 0 wants "cat" (stored with bit 7 set), entry 1's icon is written
    # in 32 lines, entry 2's icon is missing.
    printf 'Games GAME.EXE \343\341\364 Title RED.ICO\nPaint PAINT.EXE * Paint LINES.ICO\nBlocks BLOCKS.EXE * Blocks GONE.ICO\n' \
        >"$room/QF_HAVEN.DAT"
    head -c 1024 /dev/zero | tr '\0' e >"$room/RED.ICO"
    for _ in $(seq 32); do echo abcdefghijklmnopabcdefghijklmnop; done >"$room/LINES.ICO"
    cat >"$work/scenario" <<'EOF'
at 1 move 300 300
at 2 click 64 150
at 3 type dog
at 3 key 13
at 4 move 140 150
at 5 click 130 150
EOF
    if valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
            --track-origins=yes "$plain_build/tests/runner/funroom_run" "$work/scenario" "$room" "$work/out" \
            >"$work/valgrind.log" 2>&1; then
        status=$(cat "$work/out/status.txt")
        grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|All heap blocks' "$work/valgrind.log"
        if [ "$status" != 38 ] || [ -s "$work/out/stdout.txt" ]; then
            fail "the run under valgrind ended with status $status instead of 38"
        fi
    else
        tail -n 40 "$work/valgrind.log" >&2
        fail "valgrind memcheck"
    fi
    # The hostile-input table too: every forked room run is checked.
    if valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
            "$plain_build/tests/hostile/hostile_tests" >"$work/valgrind-hostile.log" 2>&1; then
        echo "hostile inputs: $(grep -c 'ERROR SUMMARY: 0 errors' "$work/valgrind-hostile.log") runs without an error"
    else
        grep -E 'ERROR SUMMARY: [1-9]|FAILED|definitely lost: [1-9]' "$work/valgrind-hostile.log" | head -n 20 >&2
        fail "valgrind memcheck of the hostile inputs"
    fi
else
    cat "$work/plain-cmake.log" "$work/plain-build.log" 2>/dev/null | grep -E 'error|FAILED' | head -n 40 >&2
    fail "building funroom_run"
fi

echo
if [ -n "$failures" ]; then
    echo "harden: failed:$failures" >&2
    echo "$ctest_summary"
    exit 1
fi
echo "harden: fuzzing, sanitizers and memcheck clean"
echo "$ctest_summary"
