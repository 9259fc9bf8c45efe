#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need.
# Safe to run again: it installs only what is missing and says nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-ipafont-gothic
  libopenal-dev libpng-dev libjpeg-dev
  libvorbis-dev  # the decoder, and the encoder that the music generator and the kit's sound test link
  libcurl4-openssl-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  espeak-ng
  python3  # the mission and terrain generators; a test reruns the mission generator
  clang libclang-rt-dev llvm  # the fuzzers: clang, libFuzzer, llvm-symbolizer
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
