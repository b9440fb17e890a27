#!/usr/bin/env bash
# Writes the story scenes' sounds with sox (mono 22.05 kHz Ogg Vorbis, lowest quality, as
# tools/make_sounds.sh): the introduction's rain, the taxi ride's music and its street, the
# finale's music and the stamp. Run again to regenerate them.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "sox is needed (apt-get install sox)"; exit 1; }

fmt=(-r 22050 -c 1 -C -1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p data/audio/sfx data/audio/bg data/audio/snd_tracks data/assets/audio/snd_tracks

# A 4 s loop of eight notes over a held bass: melody <out> <notes...> <bass>.
melody() {
  local out=$1 bass=${@: -1} parts=() i=0
  shift
  for note in "${@:1:$#-1}"; do
    sox -n "${fmt[@]}" "$tmp/n$i.wav" synth 0.5 triangle "$note" gain -15 fade q 0.02 0.5 0.25
    parts+=("$tmp/n$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$tmp/melody.wav"
  sox -n "${fmt[@]}" "$tmp/bass.wav" synth 4 sine "$bass" gain -17
  sox -m "$tmp/melody.wav" "$tmp/bass.wav" "${fmt[@]}" "$out"
}

# The introduction's rain: 4 s of soft, low noise that loops.
sox -n "${fmt[@]}" data/assets/audio/snd_tracks/track7.ogg synth 4 pinknoise lowpass 1800 gain -22 fade q 0.05 4 0.05
# The taxi ride: a swinging tune, and the street's engine hum under the traffic.
melody data/audio/bg/minigame_taxi.ogg C4 E4 G4 A4 G4 E4 D4 E4 C3
sox -n "${fmt[@]}" "$tmp/hum.wav" synth 4 sawtooth 55 lowpass 300 gain -20
sox -n "${fmt[@]}" "$tmp/traffic.wav" synth 4 brownnoise lowpass 600 gain -24
sox -m "$tmp/hum.wav" "$tmp/traffic.wav" "${fmt[@]}" data/audio/snd_tracks/taxi.ogg
# The finale: a slow tune that settles.
melody data/audio/bg/final_back.ogg A3 C4 E4 A4 G4 E4 D4 C4 A2
# The stamp coming down: a heavy thud.
sox -n "${fmt[@]}" data/audio/sfx/pe4at.ogg synth 0.25 sine 120-50 fade q 0.002 0.25 0.2 gain -6

ls -l data/assets/audio/snd_tracks/track7.ogg data/audio/bg/minigame_taxi.ogg data/audio/snd_tracks/taxi.ogg \
      data/audio/bg/final_back.ogg data/audio/sfx/pe4at.ogg
