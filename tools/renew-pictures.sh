#!/usr/bin/env bash
# Renews the reference pictures in tests/reference/pictures/ from the game as it draws now, for a
# change that is meant to show: builds the tests if needed, then runs the reference scenes with
# RENEW_PICTURES=1, which writes each scene's frame over its picture instead of comparing.
#   tools/renew-pictures.sh              every scene
#   tools/renew-pictures.sh room_hud ... only these scenes
# Look at the new pictures (git diff --stat, an image viewer) before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_TESTS=ON >/dev/null
cmake --build build/test --target test_reference
filter="Scenes/ReferencePictures.*"
if [ $# -gt 0 ]; then
  filter=""
  for scene in "$@"; do filter="${filter:+$filter:}Scenes/ReferencePictures.*/$scene"; done
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software RENEW_PICTURES=1
build/test/tests/test_reference --gtest_filter="$filter" --gtest_brief=1
