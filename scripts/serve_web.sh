#!/usr/bin/env bash
# ./demo --web [NAME] [PORT]: builds the site and serves it on 127.0.0.1
# (port 8000 unless given); the address opens the gallery, or NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
name="" port=8000
for arg in "$@"; do
  if [[ "$arg" =~ ^[0-9]+$ ]]; then port="$arg"; else name="$arg"; fi
done
scripts/setup_web.sh >/dev/null
site=build/web/site
echo "The whole site in one file, for a disk or an e-mail: build/web/geometry-demos.html"
echo "Serving $site at http://127.0.0.1:$port/${name:+?demo=$name} (Ctrl+C stops)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
