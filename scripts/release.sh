#!/usr/bin/env bash
# Makes a release into dist/ (or FOLDER), from the builds that ./run-tests
# makes and tests (each made first where missing, brought up to date where
# its sources changed):
#   geometry-demos_VERSION_amd64.deb        the Debian package (build/default)
#   geometry-demos-VERSION-windows-64bit.zip, geometry-demos-VERSION-windows-32bit.zip
#                                           the Windows programs (scripts/windows_zip.sh)
#   geometry-demos-VERSION-web.zip          the web site (build/web/site), for any static host
#   geometry-demos-VERSION.html             the site in one file, when the web build made it
#   SHA256SUMS                              the checksums of the files above
# Each carries LICENSE and THIRD-PARTY.md.
# Prints each file with its size.
#   scripts/release.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
dist=${1:-dist}

# The Linux programs, as the tests ran them; the manual page is made with them.
if [ -e build/default/CMakeCache.txt ]; then
  cmake --build --preset default >/dev/null
else
  scripts/setup.sh --tests >/dev/null
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/default/CMakeCache.txt)
scripts/setup_web.sh >/dev/null
scripts/windows_zip.sh >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$dist"
mkdir -p "$dist"

cpack --config build/default/CPackConfig.cmake -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
cp "$work/package/geometry-demos_${version}_"*.deb "$dist/"

for arch in 64bit 32bit; do
  preset=windows
  [ $arch = 32bit ] && preset=windows-i686
  cp "build/$preset/geometry-demos-$version-windows-$arch.zip" "$dist/"
done

site=geometry-demos-$version-web
cp -r build/web/site "$work/$site"
cp LICENSE THIRD-PARTY.md "$work/$site/"
(cd "$work" && cmake -E tar cf "$site.zip" --format=zip "$site")
mv "$work/$site.zip" "$dist/"

# The single page carries the licence and the third-party terms in a comment
# at its end.
if [ -e build/web/geometry-demos.html ]; then
  ! grep -qF -- '-->' LICENSE THIRD-PARTY.md ||
    { echo "LICENSE or THIRD-PARTY.md holds '-->', which would end the page's comment" >&2; exit 1; }
  {
    cat build/web/geometry-demos.html
    printf '\n<!--\n'
    cat LICENSE
    echo
    cat THIRD-PARTY.md
    printf -- '-->\n'
  } >"$dist/geometry-demos-$version.html"
fi

(cd "$dist" && sha256sum -- * >SHA256SUMS)
for file in "$dist"/*; do
  echo "$file: $(du -k "$file" | cut -f1) KiB"
done
