#!/usr/bin/env bash
# Writes every sample sound of the data folder with sox (mono 22.05 kHz Ogg Vorbis, lowest
# quality, so each file stays a few KB). Run again to regenerate them.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/soundkit.sh
mkdir -p data/sounds data/audio/sfx data/audio/bg data/audio/snd_tracks \
         data/assets/audio/bg data/assets/audio/snd_tracks data/assets/audio/sfx data/assets/audio/voice


# A short click: 40 ms of a falling tone with a quick decay.
sox -n "${fmt[@]}" data/sounds/click.ogg synth 0.04 sine 2200-900 fade q 0.002 0.04 0.03 gain -9

# An error buzz: two low square pulses (the wrong-click sound).
sox -n "${fmt[@]}" "$tmp/buzz1.wav" synth 0.12 square 140 gain -12 fade q 0.005 0.12 0.02
sox -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.05
sox "$tmp/buzz1.wav" "$tmp/gap.wav" "$tmp/buzz1.wav" "${fmt[@]}" data/sounds/error.ogg
cp data/sounds/error.ogg data/audio/sfx/error.ogg

# A soft pick-up when a click matches a task, and a two-note chime when a task fires.
sox -n "${fmt[@]}" data/audio/sfx/task_click.ogg synth 0.08 sine 700-1400 fade q 0.004 0.08 0.05 gain -10
sox -n "${fmt[@]}" "$tmp/a.wav" synth 0.18 triangle E5 gain -12 fade q 0.005 0.18 0.1
sox -n "${fmt[@]}" "$tmp/b.wav" synth 0.35 triangle B5 gain -12 fade q 0.005 0.35 0.25
sox "$tmp/a.wav" "$tmp/b.wav" "${fmt[@]}" data/audio/sfx/task_done.ogg

# The hover blip of the game's own image buttons.
sox -n "${fmt[@]}" data/audio/sfx/getabutton.ogg synth 0.05 sine 1200-1600 fade q 0.003 0.05 0.03 gain -14

# The HUD: a button's click, the pointer entering the bag's area, the bag opening, and the hint
# pointing at an object.
sox -n "${fmt[@]}" data/audio/sfx/click.ogg synth 0.05 square 900-500 fade q 0.002 0.05 0.04 gain -16
sox -n "${fmt[@]}" data/audio/sfx/tobag.ogg synth 0.09 sine 500-750 fade q 0.005 0.09 0.06 gain -14
sox -n "${fmt[@]}" "$tmp/latch.wav" synth 0.04 square 300 fade q 0.002 0.04 0.03 gain -16
sox -n "${fmt[@]}" "$tmp/swish.wav" synth 0.22 pinknoise highpass 1500 fade q 0.02 0.22 0.15 gain -14
sox "$tmp/latch.wav" "$tmp/swish.wav" "${fmt[@]}" data/audio/sfx/openbag.ogg
sox -n "${fmt[@]}" data/audio/sfx/hint.ogg synth 0.45 sine 880 sine 1320 fade q 0.01 0.45 0.35 tremolo 12 60 gain -14

# The camera's shutter when a photo is taken: a sharp tick, then the shutter closing.
sox -n "${fmt[@]}" "$tmp/tick.wav" synth 0.02 whitenoise gain -10 highpass 3000 fade q 0.001 0.02 0.015
sox -n "${fmt[@]}" "$tmp/shut.wav" synth 0.09 pinknoise bandpass 1800 600 fade q 0.005 0.09 0.07 gain -12
sox "$tmp/tick.wav" "$tmp/shut.wav" "${fmt[@]}" data/audio/sfx/photoclick.ogg

# Music: the sample loop, the menu's and level one's.
music data/sounds/music_loop.ogg A4 C5 E5 C5 G4 B4 D5 B4 A2
cp data/sounds/music_loop.ogg data/audio/bg/menu.ogg
music data/assets/audio/bg/level1.ogg D4 F4 A4 F4 C4 E4 G4 E4 D2

# Ambience: filtered noise with a slow swell, the menu's, the wind and the birds.
sox -n "${fmt[@]}" data/sounds/ambience_loop.ogg synth 3 brownnoise lowpass 600 tremolo 0.333 40 gain -10
cp data/sounds/ambience_loop.ogg data/audio/snd_tracks/menu.ogg
sox -n "${fmt[@]}" data/assets/audio/snd_tracks/wind.ogg synth 3 pinknoise lowpass 400 tremolo 0.5 60 gain -14
sox -n "${fmt[@]}" data/assets/audio/snd_tracks/birds.ogg synth 0.12 sine 2600-3400 gain -16 fade q 0.01 0.12 0.05 \
  pad 0 0.4 repeat 3

# A dialog voice: murmured syllables, one per pitch, each gliding up a little: voice <out> <hz...>.
voice() {
  local out=$1 parts=() i=0
  shift
  for hz in "$@"; do
    sox -n "${fmt[@]}" "$tmp/s$i.wav" synth 0.16 sawtooth "$hz-$((hz * 9 / 8))" lowpass 900 gain -12 \
      fade q 0.02 0.16 0.06 pad 0 0.05
    parts+=("$tmp/s$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "${fmt[@]}" "$out"
}

# The page-turn tick that moves a dialog on, and the sample dialogs' voices (Velmora higher,
# the clockmaker lower).
sox -n "${fmt[@]}" data/assets/audio/sfx/next.ogg synth 0.06 pinknoise highpass 1500 fade q 0.002 0.06 0.05 gain -12
voice data/assets/audio/voice/shop_velmora.ogg 240 280 260 300 250 230
voice data/assets/audio/voice/hint_velmora.ogg 260 240 280 250
voice data/assets/audio/voice/calling_clockmaker.ogg 130 150 120 140 125
voice data/assets/audio/voice/photo_clockmaker.ogg 140 125 150 130 120 145

# The combination lock: a wheel's notch, and the lock springing open (also the skip's sound).
sox -n "${fmt[@]}" data/audio/sfx/menu_click1.ogg synth 0.03 square 1800-1100 fade q 0.001 0.03 0.02 gain -15
sox -n "${fmt[@]}" "$tmp/turn.wav" synth 0.08 pinknoise bandpass 2400 800 fade q 0.005 0.08 0.05 gain -10
sox -n "${fmt[@]}" "$tmp/clack.wav" synth 0.18 square 220-110 fade q 0.002 0.18 0.15 gain -14
sox "$tmp/turn.wav" "$tmp/clack.wav" "${fmt[@]}" data/audio/sfx/use_key.ogg

# The HUD phone: each key's two-tone beep, the delete key's blip and the call's ring (two rings
# of 0.6 s, about 1.6 s in all: the call light needs 0.45 s to light up before the ring ends).
tone() {
  local out=$1 low=$2 high=$3
  sox -n "${fmt[@]}" "$tmp/low.wav" synth 0.12 sine "$low" gain -16 fade q 0.005 0.12 0.03
  sox -n "${fmt[@]}" "$tmp/high.wav" synth 0.12 sine "$high" gain -16 fade q 0.005 0.12 0.03
  sox -m "$tmp/low.wav" "$tmp/high.wav" "${fmt[@]}" "$out"
}
tone data/audio/sfx/number1.ogg 697 1209
tone data/audio/sfx/number2.ogg 697 1336
tone data/audio/sfx/number3.ogg 697 1477
tone data/audio/sfx/number4.ogg 770 1209
tone data/audio/sfx/number5.ogg 770 1336
tone data/audio/sfx/number6.ogg 770 1477
tone data/audio/sfx/number7.ogg 852 1209
tone data/audio/sfx/number8.ogg 852 1336
tone data/audio/sfx/number9.ogg 852 1477
tone data/audio/sfx/numberstar.ogg 941 1209
tone data/audio/sfx/number0.ogg 941 1336
tone data/audio/sfx/numbersharp.ogg 941 1477
sox -n "${fmt[@]}" data/audio/sfx/numberdel.ogg synth 0.07 square 400-250 fade q 0.003 0.07 0.04 gain -18
sox -n "${fmt[@]}" "$tmp/ring_a.wav" synth 0.6 sine 440 gain -17 tremolo 20 80
sox -n "${fmt[@]}" "$tmp/ring_b.wav" synth 0.6 sine 480 gain -17 tremolo 20 80
sox -m "$tmp/ring_a.wav" "$tmp/ring_b.wav" "${fmt[@]}" "$tmp/ring.wav" fade q 0.02 0.6 0.05
sox -n "${fmt[@]}" "$tmp/pause.wav" trim 0 0.3
sox -n "${fmt[@]}" "$tmp/tail.wav" trim 0 0.1
sox "$tmp/ring.wav" "$tmp/pause.wav" "$tmp/ring.wav" "$tmp/tail.wav" "${fmt[@]}" data/audio/sfx/numbercall.ogg
# The menus opening over the game (the pause menu, its questions): a soft rising two-note chime.
sox -n "${fmt[@]}" "$tmp/m1.wav" synth 0.09 triangle G4 gain -14 fade q 0.005 0.09 0.05
sox -n "${fmt[@]}" "$tmp/m2.wav" synth 0.22 triangle D5 gain -14 fade q 0.005 0.22 0.16
sox "$tmp/m1.wav" "$tmp/m2.wav" "${fmt[@]}" data/audio/sfx/menu_open.ogg

# The switchboard: a button's clack with a short relay tick, and the board's win: three rising
# bell notes over a hum.
sox -n "${fmt[@]}" "$tmp/sw_clack.wav" synth 0.05 square 900-300 fade q 0.002 0.05 0.04 gain -14
sox -n "${fmt[@]}" "$tmp/sw_tick.wav" synth 0.06 pinknoise bandpass 3200 900 fade q 0.003 0.06 0.05 gain -12
sox "$tmp/sw_clack.wav" "$tmp/sw_tick.wav" "${fmt[@]}" data/audio/sfx/switchlight_2.ogg
for n in C5 E5 G5; do
  sox -n "${fmt[@]}" "$tmp/sw_$n.wav" synth 0.16 sine "$n" gain -14 fade q 0.005 0.16 0.1
done
sox "$tmp/sw_C5.wav" "$tmp/sw_E5.wav" "$tmp/sw_G5.wav" "$tmp/sw_bells.wav"
sox -n "${fmt[@]}" "$tmp/sw_hum.wav" synth 0.48 sine 110 gain -22 fade q 0.02 0.48 0.2
sox -m "$tmp/sw_bells.wav" "$tmp/sw_hum.wav" "${fmt[@]}" data/audio/sfx/switchlight_final.ogg

# The name entry's typing sounds: four short taps of slightly different pitch.
for n in 1 2 3 4; do
  sox -n "${fmt[@]}" "data/audio/sfx/sfx_typing_0$n.ogg" synth 0.03 square $((1500 + 150 * n))-$((700 + 60 * n)) \
      fade q 0.001 0.03 0.025 gain -20
done

# The picture puzzle: a part picked up or put down, two parts gliding past each other, a part
# turned a quarter, and the finished picture's chime.
sox -n "${fmt[@]}" data/audio/sfx/mg_click.ogg synth 0.05 sine 1400-900 fade q 0.002 0.05 0.03 gain -12
sox -n "${fmt[@]}" data/audio/sfx/mg_moving.ogg synth 0.35 pinknoise bandpass 900 600 fade q 0.05 0.35 0.2 gain -14
sox -n "${fmt[@]}" "$tmp/r1.wav" synth 0.04 square 700 fade q 0.002 0.04 0.03 gain -18
sox -n "${fmt[@]}" "$tmp/r2.wav" synth 0.06 square 950 fade q 0.002 0.06 0.04 gain -18
sox "$tmp/r1.wav" "$tmp/r2.wav" "${fmt[@]}" data/audio/sfx/mg_rotate.ogg
sox -n "${fmt[@]}" "$tmp/w1.wav" synth 0.14 triangle C5 gain -13 fade q 0.005 0.14 0.06
sox -n "${fmt[@]}" "$tmp/w2.wav" synth 0.14 triangle E5 gain -13 fade q 0.005 0.14 0.06
sox -n "${fmt[@]}" "$tmp/w3.wav" synth 0.5 triangle G5 gain -13 fade q 0.005 0.5 0.35
sox "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/w3.wav" "${fmt[@]}" data/audio/sfx/mg_win.ogg

ls -l data/sounds data/audio/* data/assets/audio/*
