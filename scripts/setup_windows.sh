#!/usr/bin/env bash
# Installs what building the Windows programs and testing them under wine
# needs on Debian 12 (mingw-w64 for 64 and 32 bits, wine with its 32-bit
# part, which needs the i386 architecture), then configures and builds the
# preset "windows" (64-bit; "windows-i686", 32-bit, does not build yet: the
# drawing core's exact arithmetic uses __int128). The native build
# (scripts/setup.sh) draws the reference pictures of the wine tests.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
packages=(g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --preset windows >/dev/null
cmake --build --preset windows
