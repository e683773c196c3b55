#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the portable core natively, the fuzz
# targets briefly under sanitizers, the Windows build's tests and end-to-end tests
# under Wine, and the 32-bit Windows build (compiled only: it cannot run here).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

status=0
step() { echo; echo "=== $*"; }

step "style: every C++ source as clang-format writes it"
scripts/check-format.sh || status=1

step "includes: every arrow between the core's libraries points down"
scripts/check-includes.sh || status=1

step "native: portable core and unit tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native || status=1

step "fuzz: fuzz targets, a fixed number of runs each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz --no-tests=ignore || status=1

step "win64: Windows programs and tests under Wine"
cmake --preset win64 >/dev/null
cmake --build --preset win64
ctest --preset win64 || status=1

step "win32: the shipped 32-bit programs (compiled only)"
cmake --preset win32 >/dev/null
cmake --build --preset win32

echo
if [ $status -eq 0 ]; then echo "All test suites passed."; else echo "Some tests FAILED."; fi
exit $status
