#!/usr/bin/env bash
# Installs what building the Windows programs and testing them under wine
# needs on Debian 12 (mingw-w64 for 64 and 32 bits, wine with its 32-bit
# part, which needs the i386 architecture), makes the wine prefix that the
# tests share, then configures and builds the presets "windows" (64-bit) and
# "windows-i686" (32-bit). The native build (scripts/setup.sh) draws the
# reference pictures of the wine tests.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
packages=(g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386 dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
prefix=$PWD/build/wine-prefix
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  # A prefix made before wine's 32-bit part was there cannot run 32-bit
  # programs ("could not load kernel32.dll").
  rm -rf "$prefix"
fi
WINEPREFIX=$prefix tests/wine/make_prefix.sh
# giflib's sources, which the programs compile in for their clips.
scripts/fetch_giflib.sh

for preset in windows windows-i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
