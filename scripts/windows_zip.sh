#!/usr/bin/env bash
# Builds the Windows programs and packs them into one zip per architecture
# (64-bit, and 32-bit for older school computers): the eleven demonstrations
# and the launcher (.exe files that need nothing but Windows, stripped of
# their symbols), a short README for Windows users and the gallery's pictures.
#   scripts/windows_zip.sh
# Prints each zip's path and size.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup_windows.sh >/dev/null

# preset : architecture : mingw-w64 target
for build in windows:64bit:x86_64-w64-mingw32 windows-i686:32bit:i686-w64-mingw32; do
  IFS=: read -r preset arch triple <<<"$build"
  name=geometry-demos-windows-$arch
  stage=build/$preset/zip/$name
  rm -rf "build/$preset/zip"
  mkdir -p "$stage/gallery"
  for exe in build/"$preset"/bin/*.exe; do
    "$triple-strip" -o "$stage/$(basename "$exe")" "$exe"
  done
  sed 's/$/\r/' docs/windows/README.txt >"$stage/README.txt"
  cp docs/gallery/*.png "$stage/gallery/"
  zip=build/$preset/$name.zip
  rm -f "$zip"
  # Written beside its name and renamed when whole: a zip cut short (a full
  # disk, Ctrl+C) never stands under the name.
  (cd "build/$preset/zip" && cmake -E tar cf "../$name.zip.part" --format=zip "$name")
  mv -f "$zip.part" "$zip"
  echo "$zip: $(du -k "$zip" | cut -f1) KiB ($(ls "$stage"/*.exe | wc -l) programs)"
done
