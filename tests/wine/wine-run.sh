#!/usr/bin/env bash
# Runs a Windows program under wine64 in the test run's Wine environment:
#   wine-run.sh STATE_DIR PROGRAM.exe [ARGS...]
# Used as the cross-compiling emulator, so CTest runs Windows tests through it.
set -euo pipefail
state=${1:?usage: wine-run.sh STATE_DIR PROGRAM [ARGS...]}
shift
# A test given a desktop by CTest runs in that desktop's environment, beside the first one.
if [[ "${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}" =~ id:([^,]+) ]]; then
    state="$(dirname "$state")/${BASH_REMATCH[1]}"
fi
here=$(cd "$(dirname "$0")" && pwd)
eval "$("$here/../../scripts/wine-env.sh" env "$state")"
if [ -z "$DISPLAY" ]; then
    echo "the Wine environment is not started (run: scripts/wine-env.sh start $state)" >&2
    exit 1
fi
# Wine's own error messages go with the program's, and an exit code other than 0 is named: a program that Wine could
# not start, or that ended before it wrote a line, says so.
export WINEDEBUG=err+all,fixme-all
status=0
"$TOLVANE_WINE_LOADER" "$@" || status=$?
[ $status -eq 0 ] || echo "wine-run.sh: $(basename "$1") ended with exit code $status" >&2
exit $status
