#!/usr/bin/env bash
# Writes the dressing and gadget game's sounds with sox, in the format of tools/make_sounds.sh
# (mono 22.05 kHz Ogg Vorbis, lowest quality): the seven placement sounds of the dressing kind,
# rising a step each, and the click of a gadget into its box (the win, "audio/sfx/mg_win.ogg", is the
# mini-games' own). Run again to regenerate them.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/soundkit.sh
mkdir -p data/audio/sfx

# A piece of clothing put on: a soft rustle under a pluck, one step higher for every placement.
notes=(C5 D5 E5 F5 G5 A5 C6)
for i in 0 1 2 3 4 5 6; do
  sox -n "${fmt[@]}" "$tmp/rustle.wav" synth 0.16 pinknoise gain -26 fade q 0.01 0.16 0.12
  sox -n "${fmt[@]}" "$tmp/pluck.wav" synth 0.3 pluck "${notes[$i]}" gain -12 fade q 0.002 0.3 0.2
  sox -m "$tmp/rustle.wav" "$tmp/pluck.wav" "${fmt[@]}" "data/audio/sfx/minigame_disguise_$i.ogg"
done

# A gadget dropped into its box: a short wooden knock and a metal tick.
sox -n "${fmt[@]}" "$tmp/knock.wav" synth 0.09 sine 180-90 gain -8 fade q 0.002 0.09 0.07
sox -n "${fmt[@]}" "$tmp/tick.wav" synth 0.05 square 2400 gain -24 fade q 0.001 0.05 0.04
sox "$tmp/knock.wav" "$tmp/tick.wav" "${fmt[@]}" data/audio/sfx/gadged_in_box.ogg

ls -l data/audio/sfx/minigame_disguise_*.ogg data/audio/sfx/gadged_in_box.ogg
