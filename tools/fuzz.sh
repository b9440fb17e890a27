#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer, UBSan) in
# build/fuzz and runs each for SECONDS (default 600), FUZZ_JOBS targets at a time (default:
# all at once). A crash or a hang does not end a target's run: every one is saved.
#   tools/fuzz.sh [SECONDS] [TARGET...]
# New inputs go to build/fuzz/corpus/<target>, crashes, hangs and memory blow-ups to
# build/fuzz/findings/<target>/, each target's log to build/fuzz/logs/<target>.log.
# Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-600}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(text_table xml_node animation font_table text_markup particle_script
                                      level_rooms level_objects level_logic dialog tutorial_file bag_item
                                      settings_file profiles_file saved_game phone_parameter
                                      switch_parameter anchor_anim credits_file puzzle_layout disguise_level
                                      level_art)

tools/deps.sh

# clang, and the libFuzzer runtime, which Debian ships apart (only recommended by clang).
install_or_say() {
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $*"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y --no-install-recommends "$@"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y --no-install-recommends $*"
    exit 1
  fi
}
command -v clang++ >/dev/null || install_or_say clang
major=$(clang++ --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
[ -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ] || install_or_say "libclang-rt-$major-dev"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DGAME_FUZZ=ON -DGAME_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_targets

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs_max=${FUZZ_JOBS:-${#targets[@]}}
mkdir -p build/fuzz/logs
run_one() {
  local t=$1 dict=()
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/findings/$t"
  [ -f "fuzz/dict/$t.dict" ] && dict=("-dict=fuzz/dict/$t.dict")
  # The game logs to stderr on every bad line: -close_fd_mask=2 keeps libFuzzer's own output.
  "build/fuzz/fuzz/fuzz_$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 "${dict[@]}" \
    -artifact_prefix="build/fuzz/findings/$t/" "build/fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"build/fuzz/logs/$t.log" 2>&1 || true
}
echo "Fuzzing ${targets[*]} for ${secs} s each, ${jobs_max} at a time"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_one "$t" &
done
wait

found=0
printf '%-16s %12s %8s %9s\n' target inputs corpus findings
for t in "${targets[@]}"; do
  runs=$(grep -o '^#[0-9]*' "build/fuzz/logs/$t.log" | tail -n 1 | tr -d '#')
  corpus=$(find "build/fuzz/corpus/$t" -type f | wc -l)
  findings=$(find "build/fuzz/findings/$t" -type f | wc -l)
  printf '%-16s %12s %8s %9s\n' "$t" "${runs:-0}" "$corpus" "$findings"
  [ "$findings" -gt 0 ] && found=1
done
[ "$found" -eq 0 ] || echo "Findings are in build/fuzz/findings/; replay one with build/fuzz/fuzz/fuzz_<target> <file>"
exit "$found"
