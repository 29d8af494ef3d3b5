#!/usr/bin/env bash
# The Debian package: made by CPack from this build, unpacked into a clean
# prefix, it holds the programs, the launcher as the command geometry-demos,
# a valid desktop entry with its icon, and the documentation; a program runs
# from the installed folder under the headless driver, and the installed
# launcher runs in a real window and starts a program installed beside it.
source "$(dirname "$0")/launcher_lib.sh"

build=$(dirname "$BIN")
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$SHOTS/package" >"$SHOTS/cpack.log" 2>&1 ||
  fail "cpack: $(tail -n 5 "$SHOTS/cpack.log")"
deb=$(ls "$SHOTS"/package/geometry-demos_*.deb) || fail "no package made"
control=$(dpkg-deb -I "$deb")
grep -q '^ Depends:.*libsdl2' <<<"$control" || fail "the package does not depend on SDL"
root=$SHOTS/root
dpkg-deb -x "$deb" "$root"
prefix=$root/usr

for file in bin/geometry-demos share/applications/geometry-demos.desktop \
  share/icons/hicolor/128x128/apps/geometry-demos.png share/doc/geometry-demos/README.md \
  share/doc/geometry-demos/gallery/cross_product.png; do
  [ -e "$prefix/$file" ] || fail "the package has no $file"
done
names=$("$prefix/bin/geometry-demos" --list | cut -f1)
[ "$(wc -w <<<"$names")" -eq 11 ] || fail "the installed launcher lists: $names"
for name in $names launcher; do
  [ -x "$prefix/lib/geometry-demos/$name" ] || fail "the package has no program $name"
done
desktop-file-validate "$prefix/share/applications/geometry-demos.desktop" ||
  fail "the desktop entry is not valid"
grep -qx 'Exec=geometry-demos' "$prefix/share/applications/geometry-demos.desktop" ||
  fail "the desktop entry does not start geometry-demos"
[ "$(identify -format %wx%h "$prefix/share/icons/hicolor/128x128/apps/geometry-demos.png")" = 128x128 ] ||
  fail "the icon is not 128x128"

# An installed program, headless: its start picture as the build's own.
PROGRAM=cross_product
headless_picture built "wait 3
snap @built@
key 32"
printf 'wait 3\nsnap %s\nkey 32\n' "$SHOTS/installed.png" >"$SHOTS/installed.script"
WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$SHOTS/installed.script" \
  "$prefix/lib/geometry-demos/cross_product" || fail "the installed cross_product: status $?"
[ "$(differing_pixels "$SHOTS/installed.png" "$SHOTS/built.png" null:)" = 0 ] ||
  fail "the installed cross_product draws another picture"

# The installed launcher, through its command, in a real window.
start_display
xdotool mousemove --sync 1270 1000
start_program launcher "$launcher_title" "$prefix/bin/geometry-demos"
PROGRAM=launcher
headless_picture page-headless "snap @page-headless@
key 27"
await_picture page page-headless
press_key a
expect_program "$(title_of cross_product)" cross_product
child=$(ps -o pid= --ppid "$PROGRAM_PID" | head -n 1)
[ "$(readlink "/proc/${child// /}/exe")" = "$prefix/lib/geometry-demos/cross_product" ] ||
  fail "the installed launcher started $(readlink "/proc/${child// /}/exe")"
expect_back_after space
press_key Escape
expect_exit 0
