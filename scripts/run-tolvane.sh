#!/usr/bin/env bash
# Builds the Windows programs and starts Tolvane under Wine in a program directory
# that holds the shipped sample presets.
#   scripts/run-tolvane.sh          build and start (on $DISPLAY, or on a new Xvfb display)
#   scripts/run-tolvane.sh stop     end Tolvane and everything this script started
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_dir="$root/build/run"
program_dir="$run_dir/Tolvane"
state="$run_dir/wine"
mkdir -p "$run_dir"

export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
export LANG=zh_CN.UTF-8
loader=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver

if [ "${1:-}" = "stop" ]; then
    export DISPLAY=$(cat "$state/display" 2>/dev/null || echo "${DISPLAY:-}")
    [ -x "$program_dir/Tolvane.exe" ] && "$loader" "$program_dir/Tolvane.exe" exit </dev/null >/dev/null 2>&1 || true
    "$wineserver" -k 2>/dev/null || true
    if [ -f "$state/xvfb.pid" ]; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; rm -f "$state/xvfb.pid"; fi
    echo "Tolvane stopped."
    exit 0
fi

"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target tolvane pidlens

mkdir -p "$program_dir" "$state"
cp "$root/build/win64/bin/Tolvane.exe" "$root/build/win64/bin/Pidlens.exe" "$program_dir/"
rm -rf "$program_dir/preset"
cp -r "$root/presets" "$program_dir/preset"

if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 50 90); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
            echo $! >"$state/xvfb.pid"
            export DISPLAY=":$n"
            for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
            break
        fi
    done
fi
echo "$DISPLAY" >"$state/display"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing the Wine prefix (first start only)..."
    "$loader" wineboot -i >/dev/null 2>&1 </dev/null || true
    "$wineserver" -w
fi
"$wineserver" -p >/dev/null 2>&1 </dev/null || true
"$loader" wineboot >/dev/null 2>&1 </dev/null || true

cd "$program_dir"
nohup "$loader" "$program_dir/Tolvane.exe" </dev/null >"$run_dir/tolvane.log" 2>&1 &
disown
for _ in $(seq 1 100); do [ -f "$program_dir/config.dat" ] && break; sleep 0.1; done

cat <<INFO

Tolvane is running under Wine.
  display:            $DISPLAY   (look at it: DISPLAY=$DISPLAY import -window root shot.png)
  program directory:  $program_dir   (config.ini, preset/default, preset/notepad)
  Wine prefix:        $WINEPREFIX
Stop it with:         $root/scripts/run-tolvane.sh stop
INFO
