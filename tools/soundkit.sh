# Shared by the sound generators (source it after `cd` to the repository): the format every
# sample sound is written in (mono 22.05 kHz Ogg Vorbis, lowest quality, a few KB a file), a
# scratch folder removed at exit, and the music loop.
command -v sox >/dev/null || { echo "sox is needed (apt-get install sox)"; exit 1; }

fmt=(-r 22050 -c 1 -C -1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A music loop of 4 s from eight notes over a held bass: music <out> <notes...> <bass>.
# music_gain, bass_gain and note_fade set how loud the notes and the bass are and how long
# each note dies away.
music_gain=-14
bass_gain=-16
note_fade=0.2
music() {
  local out=$1 bass=${@: -1} parts=() i=0
  shift
  for note in "${@:1:$#-1}"; do
    sox -n "${fmt[@]}" "$tmp/n$i.wav" synth 0.5 triangle "$note" gain "$music_gain" fade q 0.02 0.5 "$note_fade"
    parts+=("$tmp/n$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$tmp/melody.wav"
  sox -n "${fmt[@]}" "$tmp/bass.wav" synth 4 sine "$bass" gain "$bass_gain"
  sox -m "$tmp/melody.wav" "$tmp/bass.wav" "${fmt[@]}" "$out"
}
