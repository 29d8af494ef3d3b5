#!/usr/bin/env bash
# Builds the Windows programs and packs them into one zip per architecture
# (64-bit, and 32-bit for older school computers), named with the version:
# the eleven demonstrations and the launcher (.exe files that need nothing
# but Windows, stripped of their symbols), a short README for Windows users,
# the licence and the third-party terms (as .txt files with Windows line
# ends) and the gallery's pictures.
#   scripts/windows_zip.sh
# Prints each zip's path and size.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup_windows.sh >/dev/null

# Text for Notepad: Windows line ends.
windows_text() { sed 's/$/\r/' "$1" >"$2"; }

# preset : architecture : mingw-w64 target
for build in windows:64bit:x86_64-w64-mingw32 windows-i686:32bit:i686-w64-mingw32; do
  IFS=: read -r preset arch triple <<<"$build"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$preset/CMakeCache.txt")
  name=geometry-demos-$version-windows-$arch
  stage=build/$preset/zip/$name
  rm -rf "build/$preset/zip"
  mkdir -p "$stage/gallery"
  for exe in build/"$preset"/bin/*.exe; do
    "$triple-strip" -o "$stage/$(basename "$exe")" "$exe"
  done
  windows_text docs/windows/README.txt "$stage/README.txt"
  windows_text LICENSE "$stage/LICENSE.txt"
  windows_text THIRD-PARTY.md "$stage/THIRD-PARTY.txt"
  cp docs/gallery/*.png "$stage/gallery/"
  zip=build/$preset/$name.zip
  rm -f build/"$preset"/geometry-demos-*windows-*.zip
  # Written beside its name and renamed when whole: a zip cut short (a full
  # disk, Ctrl+C) never stands under the name.
  (cd "build/$preset/zip" && cmake -E tar cf "../$name.zip.part" --format=zip "$name")
  mv -f "$zip.part" "$zip"
  echo "$zip: $(du -k "$zip" | cut -f1) KiB ($(ls "$stage"/*.exe | wc -l) programs)"
done
