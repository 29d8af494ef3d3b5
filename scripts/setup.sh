#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds.
#
#   scripts/setup.sh          what building and running the demonstrations
#                             needs; builds the programs and the launcher alone
#                             (preset "demos"), showing progress, with the
#                             compiler's output kept in build/demos/build.log.
#                             With nothing changed since its last build it
#                             returns at once.
#   scripts/setup.sh --tests  also what the tests, the sanitizers, the fuzzers,
#                             the benchmarks and the package need; builds
#                             everything (preset "default").
#
# DEMOS_SETUP_EXTRA names further packages to install.
set -euo pipefail
cd "$(dirname "$0")/.."

run_packages=(cmake g++ make pkg-config libsdl2-dev libstb-dev fonts-liberation)
test_packages=(
  libgtest-dev libbenchmark-dev libboost-dev libpolyclipping-dev
  xvfb xdotool x11-utils openbox imagemagick
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils
  lintian help2man appstream
)
# What a build of the programs depends on: a change here means building again.
sources=(CMakeLists.txt CMakePresets.json cmake wingraph frame vectors lines segments polygons
  launcher packaging)
stamp=build/demos/built

tests=0
[ "${1:-}" = --tests ] && tests=1
packages=("${run_packages[@]}")
[ $tests -eq 1 ] && packages+=("${test_packages[@]}")
[ "${DEMOS_SETUP_EXTRA:-}" ] && read -r -a extra <<<"$DEMOS_SETUP_EXTRA" && packages+=("${extra[@]}")

if [ $tests -eq 0 ] && [ -z "${DEMOS_SETUP_EXTRA:-}" ] && [ -e "$stamp" ] &&
  [ -z "$(find "${sources[@]}" -newer "$stamp" -print -quit 2>/dev/null)" ]; then
  exit 0
fi

# Progress goes to the terminal as one line rewritten in place; to a file or
# pipe (a CI log) as plain lines, each step once.
if [ -t 1 ]; then
  progress() { printf '\r\033[K%s' "$1"; }
  progress_done() { printf '\r\033[K%s\n' "$1"; }
else
  shown=""
  progress() {
    [ "$1" = "$shown" ] || printf '%s\n' "$1"
    shown=$1
  }
  progress_done() { printf '%s\n' "$1"; }
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Missing ${#missing[@]} of the ${#packages[@]} Debian packages needed: ${missing[*]}"
  progress "Reading the package lists"
  $sudo apt-get update -qq
  # apt-get's own lines become one line of progress: packages fetched, then
  # set up, out of how many its summary says it installs (new, upgraded to
  # what a new one needs, reinstalled). A package left half set up by an
  # earlier run is set up too without being counted: the count stops at the
  # total. The last part of the pipe runs in this shell (lastpipe), so the
  # total is known after it.
  shopt -s lastpipe
  set +e
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
    "${missing[@]}" 2>&1 | {
    total=0 fetched=0 set_up=0
    while IFS= read -r line; do
      case $line in
        *" upgraded, "*" newly installed"*)
          [[ $line =~ ^([0-9]+)\ upgraded,\ ([0-9]+)\ newly\ installed(,\ ([0-9]+)\ reinstalled)? ]] &&
            total=$((BASH_REMATCH[1] + BASH_REMATCH[2] + ${BASH_REMATCH[4]:-0}))
          progress_done "Installing $total Debian packages: those missing and what they need."
          ;;
        Get:*)
          ((fetched < total)) && ((fetched += 1))
          progress "Fetching packages: $fetched of $total"
          ;;
        "Setting up "*)
          read -r _ _ name _ <<<"$line"
          ((set_up < total)) && ((set_up += 1))
          progress "Setting up packages: $set_up of $total (${name%%:*})"
          ;;
        E:*) printf '\n%s\n' "$line" >&2 ;;
      esac
    done
  }
  status=${PIPESTATUS[0]}
  set -e
  [ "$status" -eq 0 ] || { echo "Installing the packages failed." >&2; exit 1; }
  progress_done "Installed $total packages."
fi

# DEMOS_SETUP_BUILD=0: the packages only.
[ "${DEMOS_SETUP_BUILD:-1}" = 1 ] || exit 0

if [ $tests -eq 1 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default
  exit 0
fi

# The programs alone, quietly: a percentage, and the compiler's output in
# the log, shown only when the build fails.
mkdir -p build/demos
log=build/demos/build.log
if [ ! -e build/demos/CMakeCache.txt ]; then
  progress "Configuring the build"
  cmake --preset demos >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
set +e
cmake --build --preset demos 2>&1 | tee -a "$log" | {
  while IFS= read -r line; do
    [[ $line =~ ^\[\ *([0-9]+)%\]\ Building\ [A-Z]+\ object\ .*/([^/]+)\.o$ ]] &&
      progress "Building the demonstrations: ${BASH_REMATCH[1]}% (${BASH_REMATCH[2]})"
  done
}
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  progress_done "The build failed:"
  grep -E -A4 'error|Error' "$log" | head -n 60 >&2
  echo "The whole output is in $log." >&2
  exit "$status"
fi
touch "$stamp"
progress_done "Built the demonstrations."
