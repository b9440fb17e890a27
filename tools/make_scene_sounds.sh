#!/usr/bin/env bash
# Writes the story scenes' sounds with sox (mono 22.05 kHz Ogg Vorbis, lowest quality, as
# tools/make_sounds.sh): the introduction's rain, the taxi ride's music and its street, the
# finale's music and the stamp. Run again to regenerate them.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/soundkit.sh
mkdir -p data/audio/sfx data/audio/bg data/audio/snd_tracks data/assets/audio/snd_tracks

# The scenes' tunes are a little softer than the levels'.
music_gain=-15
bass_gain=-17
note_fade=0.25

# The introduction's rain: 4 s of soft, low noise that loops.
sox -n "${fmt[@]}" data/assets/audio/snd_tracks/track7.ogg synth 4 pinknoise lowpass 1800 gain -22 fade q 0.05 4 0.05
# The taxi ride: a swinging tune, and the street's engine hum under the traffic.
music data/audio/bg/minigame_taxi.ogg C4 E4 G4 A4 G4 E4 D4 E4 C3
sox -n "${fmt[@]}" "$tmp/hum.wav" synth 4 sawtooth 55 lowpass 300 gain -20
sox -n "${fmt[@]}" "$tmp/traffic.wav" synth 4 brownnoise lowpass 600 gain -24
sox -m "$tmp/hum.wav" "$tmp/traffic.wav" "${fmt[@]}" data/audio/snd_tracks/taxi.ogg
# The finale: a slow tune that settles.
music data/audio/bg/final_back.ogg A3 C4 E4 A4 G4 E4 D4 C4 A2
# The stamp coming down: a heavy thud.
sox -n "${fmt[@]}" data/audio/sfx/pe4at.ogg synth 0.25 sine 120-50 fade q 0.002 0.25 0.2 gain -6

ls -l data/assets/audio/snd_tracks/track7.ogg data/audio/bg/minigame_taxi.ogg data/audio/snd_tracks/taxi.ogg \
      data/audio/bg/final_back.ogg data/audio/sfx/pe4at.ogg
