#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev zlib1g-dev libpcre2-dev libpugixml-dev nlohmann-json3-dev libpng-dev
  libvorbis-dev libogg-dev libfreetype-dev
  libegl-dev libopengl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev lld clang-format)
# Test helpers, installed when the package source offers them; the game's SDL smoke test (a virtual X
# display and the X test extension for its keys) is skipped without them.
optional=(xvfb libxtst6)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
missingOptional=()
for p in "${optional[@]}"; do installed "$p" || missingOptional+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missingOptional[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq || [ ${#missing[@]} -eq 0 ]
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if [ ${#missingOptional[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missingOptional[@]}" ||
    echo "Not installed (optional, for tests): ${missingOptional[*]}"
fi
exit 0
