#!/usr/bin/env bash
# Writes the small sample sounds of data/sounds/ with sox (mono 22.05 kHz Ogg Vorbis, lowest
# quality, so each file stays a few KB). Run again to regenerate them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=data/sounds
mkdir -p "$out"
command -v sox >/dev/null || { echo "sox is needed (apt-get install sox)"; exit 1; }

fmt=(-r 22050 -c 1 -C -1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A short click: 40 ms of a falling tone with a quick decay.
sox -n "${fmt[@]}" "$out/click.ogg" synth 0.04 sine 2200-900 fade q 0.002 0.04 0.03 gain -9

# An error buzz: two low square pulses.
sox -n "${fmt[@]}" "$tmp/buzz1.wav" synth 0.12 square 140 gain -12 fade q 0.005 0.12 0.02
sox -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.05
sox "$tmp/buzz1.wav" "$tmp/gap.wav" "$tmp/buzz1.wav" "${fmt[@]}" "$out/error.ogg"

# A music loop of 4 s: eight soft notes over a held bass, ending where it starts.
notes=(A4 C5 E5 C5 G4 B4 D5 B4)
parts=()
for i in "${!notes[@]}"; do
  sox -n "${fmt[@]}" "$tmp/n$i.wav" synth 0.5 triangle "${notes[$i]}" gain -14 fade q 0.02 0.5 0.2
  parts+=("$tmp/n$i.wav")
done
sox "${parts[@]}" "$tmp/melody.wav"
sox -n "${fmt[@]}" "$tmp/bass.wav" synth 4 sine A2 gain -16
sox -m "$tmp/melody.wav" "$tmp/bass.wav" "${fmt[@]}" "$out/music_loop.ogg"

# An ambience loop of 3 s: filtered brown noise with a slow swell.
sox -n "${fmt[@]}" "$out/ambience_loop.ogg" synth 3 brownnoise lowpass 600 tremolo 0.333 40 gain -10

ls -l "$out"
