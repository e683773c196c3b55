#!/usr/bin/env bash
# Synthesises the two default click sounds that config.ini names and encodes them to MP3:
#   apps/tolvane/sounds/menuClick.mp3   group header click: lower and fuller
#   apps/tolvane/sounds/itemClick.mp3   item click: higher and shorter
# Each click is a single impulse rung through a few resonators (band-pass filters), so it
# starts at once and dies away exponentially like a struck object; no random noise is
# used, and the output is the same on every run with the same sox and lame.
# Needs sox and lame (Debian: apt-get install -y sox lame). Run by hand; the results
# are checked in, so building Tolvane does not need either tool.
#   tools/sounds/make_click_sounds.sh [OUTPUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out_dir="${1:-$root/apps/tolvane/sounds}"
rate=44100

for tool in sox lame; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install -y sox lame" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sox in repeatable mode, no dither: identical output for identical input.
sx() { sox -R -D "$@"; }

# One full-scale-ish sample followed by silence: the strike every resonator rings from.
printf '\x00\x40' | sx -t raw -r "$rate" -e signed -b 16 -c 1 - \
    -e floating-point -b 32 "$work/impulse.wav" pad 0 0.2

# click NAME LENGTH_S FADE_OUT_S "FREQ Q WEIGHT" "FREQ Q WEIGHT" ...
# Mixes the impulse responses of the resonators (each at the same peak, then weighted), cuts
# the click to LENGTH_S, softens the first 1.5 ms, fades the tail to silence and sets
# the peak to -6 dBFS. 30 ms of silence follow, so that an MP3 decoder that drops the
# last frame still plays the whole click.
click() {
    local name=$1 length=$2 fade_out=$3
    shift 3
    local inputs=() i=0 freq q weight
    for resonator in "$@"; do
        read -r freq q weight <<<"$resonator"
        sx "$work/impulse.wav" -e floating-point -b 32 "$work/$name.$i.wav" \
            bandpass "$freq" "${q}q" bandpass "$freq" "${q}q" gain -n -12
        inputs+=(-v "$weight" "$work/$name.$i.wav")
        i=$((i + 1))
    done
    sx -m "${inputs[@]}" -e floating-point -b 32 "$work/$name.mix.wav"
    sx "$work/$name.mix.wav" -r "$rate" -c 1 -e signed -b 16 "$work/$name.wav" \
        highpass 80 trim 0 "$length" fade h 0.0015 "$length" "$fade_out" gain -n -6 pad 0 0.030
    mkdir -p "$out_dir"
    # CBR 128 kbit/s mono, no ID3 tag and no info frame: decoders that do not read the info
    # frame would play it as 26 ms of silence before the click.
    lame --quiet --cbr -b 128 -m m -t "$work/$name.wav" "$out_dir/$name.mp3"
    printf '%s: %s ms click, %s bytes\n' "$out_dir/$name.mp3" "$(awk "BEGIN { print $length * 1000 }")" \
        "$(stat -c %s "$out_dir/$name.mp3")"
}

# Header: a low body near 1.1 kHz with an octave-and-a-bit overtone and a short bright tick.
click menuClick 0.070 0.025 "1150 30 1.0" "2450 24 0.45" "3600 6 0.25"
# Item: a lighter, higher ring near 1.9 kHz, decaying faster.
click itemClick 0.050 0.020 "1900 30 1.0" "3100 22 0.35" "4200 6 0.2"

