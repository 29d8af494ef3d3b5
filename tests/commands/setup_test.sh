#!/usr/bin/env bash
# The set-up behind ./demo, run in a copy of the tree with stand-ins for
# apt-get, dpkg-query, sudo and cmake that write down how they were called
# (apt-get prints apt_get_install.txt, an install with upgrades, a
# reinstall and a package left half set up): the first run installs only
# what building and running needs and shows its progress, counted against
# the number apt-get installs and never past it, without the compiler's
# output; a second run with nothing changed
# calls nothing at all; a changed source builds again without configuring;
# --tests installs the test tools and builds everything; a failing build
# shows its errors and is not taken as built.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../support/check_lib.sh
. "$root/tests/support/check_lib.sh"

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/launcher" "$work/stubs"
cp "$root/scripts/setup.sh" "$tree/scripts/"
echo 'int main() {}' >"$tree/launcher/launcher.cpp"
touch "$tree/CMakeLists.txt" "$tree/CMakePresets.json"
calls=$work/calls

# MISSING lists the packages dpkg-query says are not installed; BUILD_FAILS
# makes the build fail.
cat >"$work/stubs/dpkg-query" <<'STUB'
#!/bin/sh
echo "dpkg-query $*" >>"$CALLS"
for p in $MISSING; do [ "$p" = "$3" ] && exit 1; done
printf 'install ok installed'
STUB
cat >"$work/stubs/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$CALLS"
[ "$1" = install ] || exit 0
cat "$APT_OUTPUT"
STUB
cat >"$work/stubs/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$work/stubs/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >>"$CALLS"
if [ "$1" = --preset ]; then mkdir -p "build/$2" && touch "build/$2/CMakeCache.txt"; exit 0; fi
echo "[ 50%] Building CXX object launcher/CMakeFiles/launcher.dir/launcher.cpp.o"
echo "/usr/include/boost/x.hpp:1: note: #pragma message: deprecated header" >&2
if [ -n "$BUILD_FAILS" ]; then echo "launcher.cpp:1:1: error: expected ';'" >&2; exit 2; fi
echo "[100%] Built target launcher"
STUB
chmod +x "$work/stubs/"*

run_setup() {
  rm -f "$calls"
  touch "$calls"
  (cd "$tree" && env PATH="$work/stubs:$PATH" CALLS="$calls" MISSING="${MISSING:-}" \
    APT_OUTPUT="$root/tests/commands/apt_get_install.txt" \
    BUILD_FAILS="${BUILD_FAILS:-}" DEMOS_SETUP_EXTRA= scripts/setup.sh "$@" >"$work/out" 2>"$work/err")
}
expect_output() { grep -qF -- "$1" "$work/out" || fail "$2: no line '$1' in: $(cat "$work/out")"; }
expect_call() { grep -qF -- "$1" "$calls" || fail "$2: no call '$1' in: $(cat "$calls")"; }
expect_no_call() { ! grep -qF -- "$1" "$calls" || fail "$2: a call '$1': $(grep -F -- "$1" "$calls")"; }

MISSING="libsdl2-dev xvfb" run_setup || fail "first run: status $?"
expect_call "apt-get install -y --no-install-recommends libsdl2-dev" "first run"
expect_no_call "xvfb" "first run (a test tool)"
expect_no_call "gtest" "first run (a test library)"
expect_output "Missing 1 of the 9 Debian packages needed: libsdl2-dev" "first run"
# The README announces the same number.
for text in "(9 Debian packages:" "which of the 9 are missing"; do
  tr '\n' ' ' <"$root/README.md" | grep -qF -- "$text" || fail "README.md does not say '$text'"
done
# apt-get's summary counts 2 upgraded, 4 new and 1 reinstalled; it fetches 7
# and sets up 8, one (man-db) left half set up before.
expect_output "Installing 7 Debian packages: those missing and what they need." "first run"
expect_output "Fetching packages: 7 of 7" "first run"
expect_output "Setting up packages: 7 of 7 (xvfb)" "first run"
expect_output "Installed 7 packages." "first run"
while read -r done total; do
  [ "$done" -le "$total" ] || fail "the progress passes its total: $done of $total"
done < <(sed -nE 's/^(Fetching|Setting up) packages: ([0-9]+) of ([0-9]+).*/\2 \3/p' "$work/out")
expect_output "Building the demonstrations: 50% (launcher.cpp)" "first run"
expect_output "Built the demonstrations." "first run"
expect_call "cmake --preset demos" "first run"
expect_call "cmake --build --preset demos" "first run"
grep -q "pragma\|Built target" "$work/out" "$work/err" && fail "the compiler's output reaches the terminal"
grep -q "pragma" "$tree/build/demos/build.log" || fail "the compiler's output is not in the log"

run_setup || fail "second run: status $?"
[ -s "$calls" ] && fail "a second run with nothing changed calls: $(cat "$calls")"
[ -s "$work/out" ] && fail "a second run with nothing changed says: $(cat "$work/out")"

# A change, a few seconds on (a file system may keep whole seconds).
later() { touch -d "@$(($(date +%s) + $1))" "$tree/launcher/launcher.cpp"; }
later 5
run_setup || fail "after a change: status $?"
expect_call "cmake --build --preset demos" "after a change"
expect_no_call "cmake --preset" "after a change (configuring again)"

MISSING="xvfb" run_setup --tests || fail "--tests: status $?"
expect_call "dpkg-query -W -f=\${Status} libgtest-dev" "--tests"
expect_call "apt-get install -y --no-install-recommends xvfb" "--tests"
expect_call "cmake --preset default" "--tests"
expect_call "cmake --build --preset default" "--tests"

later 10
BUILD_FAILS=1 run_setup
status=$?
[ "$status" -ne 0 ] || fail "a failing build: status 0"
grep -qF "error: expected ';'" "$work/err" || fail "a failing build does not show its error: $(cat "$work/err")"
run_setup || true
expect_call "cmake --build --preset demos" "after a failed build"
exit $failed
