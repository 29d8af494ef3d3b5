#!/usr/bin/env bash
# The release as a school would take it: scripts/release.sh makes it from
# the builds ./run-tests made (its time is printed); SHA256SUMS covers every
# file and sha256sum -c passes; lintian finds no error and no warning in the
# package; unpacked into a clean folder, the package holds the licence, the
# third-party terms, the copyright, changelog and manual page, AppStream
# metadata that appstreamcli validates, and its command answers with the
# version; each Windows zip unpacks into a clean folder with the licence and
# README, and a program from it runs headless under wine and draws the native
# build's picture; the site zip unpacks, serves, and the page from it shows
# the version in headless Chromium.
# WINEPREFIX: a prefix made by tests/wine/make_prefix.sh; NATIVE_BIN: the
# native programs.
set -uo pipefail
: "${WINEPREFIX:?}" "${NATIVE_BIN:?}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server"; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

start=$(date +%s)
"$root/scripts/release.sh" || { echo "FAIL: scripts/release.sh: status $?" >&2; exit 1; }
echo "scripts/release.sh took $(($(date +%s) - start)) s"
dist=$root/dist
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/default/CMakeCache.txt")

expected=("geometry-demos_${version}_amd64.deb" "geometry-demos-$version-windows-64bit.zip"
  "geometry-demos-$version-windows-32bit.zip" "geometry-demos-$version-web.zip" SHA256SUMS)
if [ -e "$root/build/web/geometry-demos.html" ]; then
  expected+=("geometry-demos-$version.html")
  for text in "MIT License" "# Third-party parts" "GNU GENERAL PUBLIC LICENSE"; do
    grep -qF "$text" "$dist/geometry-demos-$version.html" ||
      fail "the single page does not carry '$text'"
  done
fi
[ "$(cd "$dist" && ls | sort)" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "dist holds $(ls "$dist" | tr '\n' ' '), not ${expected[*]}"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
[ "$(cut -d' ' -f3 "$dist/SHA256SUMS" | sort)" = "$(cd "$dist" && ls | grep -vx SHA256SUMS | sort)" ] ||
  fail "SHA256SUMS does not list every file: $(cat "$dist/SHA256SUMS")"

# The Debian package.
deb=$dist/geometry-demos_${version}_amd64.deb
lintian "$deb" >"$work/lintian.txt" 2>&1
echo "lintian: $(grep -cE "^[EW]: " "$work/lintian.txt") errors and warnings"
grep -E '^[EW]: ' "$work/lintian.txt" && fail "lintian finds errors or warnings"
package=$work/package
dpkg-deb -x "$deb" "$package"
doc=$package/usr/share/doc/geometry-demos
for file in LICENSE THIRD-PARTY.md copyright changelog.gz; do
  [ -s "$doc/$file" ] || fail "the package has no $file"
done
head -n 1 "$doc/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright is not machine-readable"
[ "$(zcat "$doc/changelog.gz" | head -n 1)" = "geometry-demos ($version) unstable; urgency=medium" ] ||
  fail "the changelog starts: $(zcat "$doc/changelog.gz" | head -n 1)"
zcat "$package/usr/share/man/man1/geometry-demos.1.gz" | grep -qF -- '\-\-version' ||
  fail "the manual page does not tell of --version"
metainfo=$(ls "$package"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.txt")"
echo "appstreamcli: $(tail -n 1 "$work/appstream.txt")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
[ "$("$package/usr/bin/geometry-demos" --version)" = "geometry-demos $version" ] ||
  fail "the packaged geometry-demos --version says: $("$package/usr/bin/geometry-demos" --version)"

# The Windows zips: a picture headless under wine against the native one.
printf 'mouse 600 150 1\nwait 2\nsnap %s\nkey 32\n' "$work/native.png" >"$work/native.script"
WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$work/native.script" "$NATIVE_BIN/cross_product" ||
  fail "the native cross_product: status $?"
for arch in 64bit 32bit; do
  name=geometry-demos-$version-windows-$arch
  mkdir "$work/$arch"
  (cd "$work/$arch" && cmake -E tar xf "$dist/$name.zip") || fail "$name.zip does not unpack"
  folder=$work/$arch/$name
  [ "$(ls "$work/$arch")" = "$name" ] || fail "$name.zip unpacks into: $(ls "$work/$arch")"
  [ "$(ls "$folder"/*.exe | wc -l)" -eq 12 ] || fail "$name.zip holds $(ls "$folder"/*.exe | wc -l) programs"
  for file in README.txt LICENSE.txt THIRD-PARTY.txt gallery/cross_product.png; do
    [ -s "$folder/$file" ] || fail "$name.zip has no $file"
  done
  out=$(wine "$folder/cross_product.exe" --version | tr -d '\r')
  [ "$out" = "cross_product (geometry-demos) $version" ] || fail "$name: cross_product --version says '$out'"
  printf 'mouse 600 150 1\nwait 2\nsnap %s\nkey 32\n' "$work/$arch.png" >"$work/$arch.script"
  (cd "$folder" && WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$work/$arch.script" wine cross_product.exe) ||
    fail "$name: cross_product headless under wine: status $?"
  differing=$(compare -metric AE "$work/$arch.png" "$work/native.png" null: 2>&1)
  [ "$differing" = 0 ] || fail "$name: cross_product draws another picture ($differing pixels differ)"
  echo "$name.zip: unpacked, cross_product run headless under wine"
done

# The site: unpacked and served, the page shows the version.
name=geometry-demos-$version-web
mkdir "$work/web"
(cd "$work/web" && cmake -E tar xf "$dist/$name.zip") || fail "$name.zip does not unpack"
site=$work/web/$name
for file in index.html page.js demos.js demos.wasm LICENSE THIRD-PARTY.md gallery/launcher.png; do
  [ -s "$site/$file" ] || fail "$name.zip has no $file"
done
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
python3 - "$port" "$site" <<'CHECK' || fail "the served site differs from the unpacked one"
import sys, urllib.request
port, site = sys.argv[1], sys.argv[2]
for name in ["index.html", "demos.wasm", "LICENSE"]:
    with urllib.request.urlopen("http://127.0.0.1:%s/%s" % (port, name)) as reply:
        assert reply.read() == open("%s/%s" % (site, name), "rb").read(), name
CHECK
chromium --headless=new --no-sandbox --disable-gpu --virtual-time-budget=20000 \
  --dump-dom "http://127.0.0.1:$port/" >"$work/page.html" 2>/dev/null
grep -q "<footer id=\"version\">geometry-demos $version</footer>" "$work/page.html" ||
  fail "the served page shows no version: $(grep -o '<footer[^<]*</footer>' "$work/page.html")"
echo "$name.zip: unpacked, served, the page shows the version"
exit $failed
