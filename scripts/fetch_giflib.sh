#!/usr/bin/env bash
# giflib's sources for the web module and the Windows programs, from Debian's
# source package with Debian's patches: Debian builds giflib for neither
# WebAssembly nor Windows, and its Emscripten has no ports. Unpacked into
# build/giflib (or the folder given), where those builds compile them in;
# nothing is done when they are there.
# The machine's Debian sources are asked for source packages through an apt
# configuration of this script's own: the system's stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/giflib}
[ -e "$out/gif_lib.h" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/source"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -e "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file"
  echo
done >"$work/parts/debian.sources"
sed -n 's/^deb /deb-src /p' /etc/apt/sources.list 2>/dev/null >"$work/sources.list" || true
apt=(apt-get -qq -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/parts"
  -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
"${apt[@]}" update
(cd "$work/source" && "${apt[@]}" source --download-only giflib 2>/dev/null)
dpkg-source -x "$work"/source/giflib_*.dsc "$work/giflib" >/dev/null 2>&1
mkdir -p "$(dirname "$out")"
rm -rf "$out"
mv "$work/giflib" "$out"
