#!/usr/bin/env bash
# Makes the release in build/release/: Tolvane-VERSION-win64.zip and Tolvane-VERSION-win32.zip, the portable
# zips a Windows user downloads, unpacks anywhere and runs, and beside each the debug information of its
# programs (Tolvane-VERSION-PLATFORM-debug.zip, for reading crash reports). The version is the one in
# CMakeLists.txt; the same commit gives the same bytes.
#   scripts/make-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

release=build/release
rm -f "$release"/Tolvane-*.zip
# The win64 tree is the shipped x86_64 build, the one its tests run; the i686 programs are compiled only.
for preset in win64 release-win32; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

echo
echo "The release ($release):"
ls -l "$release"/Tolvane-*.zip
