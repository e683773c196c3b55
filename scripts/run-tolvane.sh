#!/usr/bin/env bash
# Builds the Windows programs as they are shipped (the win64 build that goes into the zip: optimised,
# stripped) and starts Tolvane under Wine in a program directory that holds the shipped sample presets, with
# Wine's notepad in front for it to follow.
#   scripts/run-tolvane.sh          build and start (on $DISPLAY, or on a new Xvfb display)
#   scripts/run-tolvane.sh stop     end Tolvane and everything this script started
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_dir="$root/build/run"
program_dir="$run_dir/Tolvane"
state="$run_dir/wine"

if [ "${1:-}" = "stop" ]; then
    if [ -f "$state/display" ]; then
        eval "$("$root/scripts/wine-env.sh" env "$state")"
        "$TOLVANE_WINE_LOADER" "$program_dir/Tolvane.exe" exit </dev/null >/dev/null 2>&1 || true
        "$root/scripts/wine-env.sh" stop "$state"
    fi
    echo "Tolvane stopped."
    exit 0
fi

"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset win64 >/dev/null
cmake --build build/win64 --target tolvane pidlens

mkdir -p "$program_dir"
cp "$root/build/win64/bin/Tolvane.exe" "$root/build/win64/bin/Pidlens.exe" "$program_dir/"
cp "$root"/apps/tolvane/sounds/*.mp3 "$root/apps/tolvane/mini.png" "$program_dir/"
rm -rf "$program_dir/preset"
cp -r "$root/presets" "$program_dir/preset"

echo "Preparing Wine (the first start takes a while)..."
TOLVANE_DISPLAY="${DISPLAY:-}" "$root/scripts/wine-env.sh" start "$state"
eval "$("$root/scripts/wine-env.sh" env "$state")"

cd "$program_dir"
# An application for the bar to follow: notepad has a preset of its own ("notepad").
nohup "$TOLVANE_WINE_LOADER" notepad </dev/null >"$run_dir/notepad.log" 2>&1 &
disown
sleep 2
nohup "$TOLVANE_WINE_LOADER" "$program_dir/Tolvane.exe" </dev/null >"$run_dir/tolvane.log" 2>&1 &
disown
for _ in $(seq 1 100); do [ -f "$program_dir/config.dat" ] && break; sleep 0.1; done

cat <<INFO

Tolvane is running under Wine.
  display:            $DISPLAY   (look at it: DISPLAY=$DISPLAY import -window root shot.png)
  program directory:  $program_dir   (config.ini, and preset/ with the shipped presets)
  Wine prefix:        $WINEPREFIX
The bar follows Wine's notepad. Start other programs in the same Wine to see it follow
them (they get the preset "default"), for example:
  DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX $TOLVANE_WINE_LOADER winemine &
Stop it with:         $root/scripts/run-tolvane.sh stop
INFO
