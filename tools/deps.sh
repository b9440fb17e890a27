#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and test, when they are missing.
# Run as root it uses apt-get; otherwise it prints the install line and fails.
set -euo pipefail

PKGS=(cmake g++ make ninja-build pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
      liblua5.1-0-dev libtinyxml2-dev libboost-dev
      libgtest-dev googletest libbenchmark-dev
      fonts-dejavu-core fonts-dejavu-extra sox)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo $line"
  exit 1
fi
