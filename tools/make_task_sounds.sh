#!/usr/bin/env bash
# Writes the two task sounds the sample levels' logic files name (data/audio/sfx/): a click
# when a click matches a task and a chime when a task fires. Mono 22.05 kHz Ogg Vorbis, lowest
# quality, a few KB each. Run again to regenerate them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=data/audio/sfx
mkdir -p "$out"
command -v sox >/dev/null || { echo "sox is needed (apt-get install sox)"; exit 1; }

fmt=(-r 22050 -c 1 -C -1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A soft pick-up: 80 ms of a rising tone.
sox -n "${fmt[@]}" "$out/task_click.ogg" synth 0.08 sine 700-1400 fade q 0.004 0.08 0.05 gain -10

# A two-note chime for a task that fires.
sox -n "${fmt[@]}" "$tmp/a.wav" synth 0.18 triangle E5 gain -12 fade q 0.005 0.18 0.1
sox -n "${fmt[@]}" "$tmp/b.wav" synth 0.35 triangle B5 gain -12 fade q 0.005 0.35 0.25
sox "$tmp/a.wav" "$tmp/b.wav" "${fmt[@]}" "$out/task_done.ogg"

ls -l "$out"/task_*.ogg
