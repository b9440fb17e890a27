#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers, in build/bench) and runs one of them:
#   tools/bench.sh frame [SECONDS_PER_RUN [ROUNDS]]   the game against its plain-SDL peer (bench/README.md)
#   tools/bench.sh video [benchmark options]          sprite drawing and hit tests against SDL by hand
#   tools/bench.sh load [ROUNDS]                      a large generated level against a serial SDL_image peer
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_SANITIZE=OFF -DGAME_TESTS=OFF \
  -DGAME_BENCH=ON >/dev/null
what="${1:-frame}"
[ $# -gt 0 ] && shift
case "$what" in
  frame)
    cmake --build build/bench --target bench_frame bench_peer
    exec build/bench/bench/bench_frame "$@" ;;
  video)
    cmake --build build/bench --target bench_video
    exec build/bench/bench/bench_video "$@" ;;
  load)
    cmake --build build/bench --target bench_load bench_load_peer
    exec build/bench/bench/bench_load "$@" ;;
  *)
    echo "usage: tools/bench.sh frame|video|load [arguments]" >&2
    exit 2 ;;
esac
