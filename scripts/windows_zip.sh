#!/usr/bin/env bash
# Builds the Windows programs and packs them into one zip per architecture
# (64-bit, and 32-bit for older school computers): the eleven demonstrations
# and the launcher (.exe files that need nothing but Windows), a short README
# for Windows users and the gallery's pictures.
#   scripts/windows_zip.sh
# Prints each zip's path and size.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup_windows.sh >/dev/null

for build in windows:64bit windows-i686:32bit; do
  preset=${build%:*} arch=${build#*:}
  name=geometry-demos-windows-$arch
  stage=build/$preset/zip/$name
  rm -rf "build/$preset/zip"
  mkdir -p "$stage/gallery"
  cp build/"$preset"/bin/*.exe "$stage/"
  sed 's/$/\r/' docs/windows/README.txt >"$stage/README.txt"
  cp docs/gallery/*.png "$stage/gallery/"
  zip=build/$preset/$name.zip
  rm -f "$zip"
  (cd "build/$preset/zip" && cmake -E tar cf "../$name.zip" --format=zip "$name")
  echo "$zip: $(du -k "$zip" | cut -f1) KiB ($(ls "$stage"/*.exe | wc -l) programs)"
done
