#!/usr/bin/env bash
# What the web site needs: Emscripten, and Chromium and Firefox with the
# websocket client for its tests (which also need the native build,
# scripts/setup.sh); then builds the site (preset "web", folder
# build/web/site).
set -euo pipefail
cd "$(dirname "$0")/.."
DEMOS_SETUP_EXTRA="${DEMOS_SETUP_EXTRA:-} emscripten chromium firefox-esr python3-websocket dpkg-dev" \
  DEMOS_SETUP_BUILD=0 scripts/setup.sh
# giflib's sources, which the module compiles in for its clips.
scripts/fetch_giflib.sh
cmake --preset web >/dev/null
cmake --build --preset web
