#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the portable core natively, the fuzz
# targets briefly under sanitizers, the benchmarks (compiled only), and the shipped Windows build: the win64
# programs as they go into the zip (optimised, debug information split off), their tests and end-to-end tests
# under Wine, the zip made from that same build and run unpacked under Wine; the 32-bit programs and their zip are
# compiled only.
#
# The quick checks run first, one after another. Then the stages run side by side in two lanes:
# the win64 stage (its build, then the Wine tests, which mostly wait on windows) at normal priority,
# and beside it the native, fuzz and win32 stages one after another at a lower priority, so they
# take what the Wine lane leaves of the cores and never slow it much. Each stage writes its log to
# build/logs/STAGE.log; the summary gives every stage's time and prints the logs of failed stages.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

status=0
step() { echo; echo "=== $*"; }

step "style: every C++ source as clang-format writes it"
scripts/check-format.sh || status=1

step "includes: every arrow between the core's libraries points down"
scripts/check-includes.sh || status=1

checks_status=$status  # the quick checks above print their own findings

logs=build/logs
rm -rf "$logs"
mkdir -p "$logs"

# The stages, each run with errexit in a job of its own (see stage below).
native_stage() {
    cmake --preset native
    cmake --build --preset native
    ctest --preset native
    cmake --build --preset bench  # the benchmarks, with the libraries they compare against
}

fuzz_stage() {
    cmake --preset fuzz
    cmake --build --preset fuzz  # the fuzz targets and what they link, nothing else
    ctest --preset fuzz --no-tests=ignore
}

win64_stage() {
    cmake --preset win64
    # The tests' Wine environments (the two desktops the tests take turns on, and the one the unpacked zip runs in)
    # are made while the programs build (a new prefix takes a while); the tests' fixtures then find them ready.
    # Stopped however the stage ends.
    local states=(build/win64/wine build/win64/wine_2 build/win64/release-wine)
    trap 'scripts/wine-env.sh stop '"${states[*]}" EXIT
    scripts/wine-env.sh start "${states[@]}" &
    local prefixes=$!
    cmake --build --preset win64  # the programs, their tests and the win64 zip
    wait "$prefixes"
    ctest --preset win64
}

# The 32-bit programs and their zip, compiled only: no machine here runs them.
win32_stage() {
    cmake --preset release-win32
    cmake --build --preset release-win32
}

# Runs NAME_stage with its output in $logs/NAME.log and records "EXIT_CODE SECONDS" in $logs/NAME.result.
stage() {
    local name=$1 started=$SECONDS rc=0
    echo "--- $name: started"
    # A job of its own, so errexit holds inside it (it would not in an "||" list).
    (
        set -euxo pipefail
        "${name}_stage"
    ) >"$logs/$name.log" 2>&1 &
    wait $! || rc=$?
    local seconds=$((SECONDS - started))
    echo "$rc $seconds" >"$logs/$name.result"
    if [ $rc -eq 0 ]; then
        echo "--- $name: passed in $((seconds / 60))m$((seconds % 60))s"
    else
        echo "--- $name: FAILED in $((seconds / 60))m$((seconds % 60))s (log: $logs/$name.log)"
    fi
}

step "stages: win64 beside native, fuzz and win32 (logs in $logs/)"
started=$SECONDS
(stage win64) &
wine_lane=$!
(
    renice -n 10 -p "$BASHPID" >/dev/null
    stage native
    stage fuzz
    stage win32
) &
other_lane=$!
wait $wine_lane $other_lane || true
total=$((SECONDS - started))

stages=(native fuzz win64 win32)
failed=()
step "summary"
[ "$checks_status" -eq 0 ] || echo "checks   FAILED   (their output is above)"
for name in "${stages[@]}"; do
    rc=missing seconds=0
    [ -f "$logs/$name.result" ] && read -r rc seconds <"$logs/$name.result"
    if [ "$rc" = 0 ]; then result=passed; else result=FAILED; failed+=("$name"); fi
    printf '%-8s %-7s %3dm%02ds\n' "$name" "$result" $((seconds / 60)) $((seconds % 60))
done
printf '%-8s %-7s %3dm%02ds\n' stages "" $((total / 60)) $((total % 60))
for name in "${failed[@]}"; do
    step "log of the failed stage $name ($logs/$name.log)"
    cat "$logs/$name.log" 2>/dev/null || echo "(no log)"
done

echo
if [ "$checks_status" -eq 0 ] && [ ${#failed[@]} -eq 0 ]; then
    echo "All test suites passed."
    exit 0
fi
failures=("${failed[@]}")
[ "$checks_status" -eq 0 ] || failures=(checks "${failures[@]}")
echo "Some tests FAILED: ${failures[*]}"
exit 1
