#!/usr/bin/env bash
# A Wine environment of our own: an X display (a new Xvfb, or the one named by
# TOLVANE_DISPLAY at start) and a Wine prefix kept under the build tree, with one
# persistent wineserver. Used by the test run and by scripts/run-tolvane.sh.
#   wine-env.sh start STATE_DIR   prepare the prefix, start Xvfb and the wineserver
#   wine-env.sh stop STATE_DIR    stop every Wine process of the prefix and Xvfb
#   wine-env.sh env STATE_DIR     print the environment (eval-able) for running programs
# start and stop take several STATE_DIRs too, and then start or stop them side by side.
# STATE_DIR keeps the prefix, the chosen display and the Xvfb pid between runs.
set -euo pipefail

command=${1:?usage: wine-env.sh start|stop|env STATE_DIR}
state=${2:?usage: wine-env.sh start|stop|env STATE_DIR}
if [ $# -gt 2 ] && { [ "$command" = start ] || [ "$command" = stop ]; }; then
    shift
    pids=()
    for dir in "$@"; do
        "$0" "$command" "$dir" &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    exit $status
fi
mkdir -p "$state"
state=$(cd "$state" && pwd)

export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
export WINEARCH=win64
export LANG=zh_CN.UTF-8
export LC_ALL=zh_CN.UTF-8
WINE_LOADER=${WINE_LOADER:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine64-fixed-layout.sh}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

display_of_state() { cat "$state/display" 2>/dev/null || true; }

print_env() {
    cat <<ENV
export WINEPREFIX='$WINEPREFIX'
export WINEDEBUG='$WINEDEBUG'
export WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
export WINEARCH='$WINEARCH'
export LANG='$LANG'
export LC_ALL='$LC_ALL'
export DISPLAY='$(display_of_state)'
export TOLVANE_WINE_LOADER='$WINE_LOADER'
export TOLVANE_WINESERVER='$WINESERVER'
ENV
}

start_xvfb() {
    if [ -n "${TOLVANE_DISPLAY:-}" ]; then
        echo "$TOLVANE_DISPLAY" >"$state/display"
        rm -f "$state/xvfb.pid"
        return
    fi
    local current
    current=$(display_of_state)
    if [ -n "$current" ] && [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
        return
    fi
    # Xvfb takes the first free display number itself and says which (-displayfd): two environments started at
    # once never choose the same one, as they could when each looked for a free number before starting its server.
    rm -f "$state/display" "$state/xvfb.number"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$state/xvfb.number" >/dev/null 2>&1 &
    echo $! >"$state/xvfb.pid"
    local n
    for _ in $(seq 1 100); do
        n=$(head -n 1 "$state/xvfb.number" 2>/dev/null || true)
        if [ -n "$n" ]; then
            echo ":$n" >"$state/display"
            return
        fi
        kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    exit 1
}

case "$command" in
start)
    start_xvfb
    export DISPLAY=$(display_of_state)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$WINE_LOADER" wineboot -i >/dev/null 2>&1 </dev/null || true
        "$WINESERVER" -w  # let the prefix set-up finish before the run begins
    fi
    # One server for the whole run, detached from the caller's output so CTest does not wait on it.
    "$WINESERVER" -p >/dev/null 2>&1 </dev/null || true  # already running: keep it
    # Start Wine's own services now, detached: a program started later would otherwise
    # start them with its output, and they would hold the test runner's pipes open.
    "$WINE_LOADER" wineboot >/dev/null 2>&1 </dev/null || true
    ;;
stop)
    "$WINESERVER" -k >/dev/null 2>&1 || true
    if [ -f "$state/xvfb.pid" ]; then
        kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
        rm -f "$state/xvfb.pid"
    fi
    ;;
env)
    print_env
    ;;
*)
    echo "unknown command: $command" >&2
    exit 2
    ;;
esac
