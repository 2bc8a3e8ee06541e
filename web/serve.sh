#!/bin/sh
# Serves the browser build on http://127.0.0.1:PORT/ (default 8080) for trying it; Ctrl-C ends it.
# Only the loopback address is used: open it in a browser on this machine.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
site="$root/build-web/game/site"
if [ ! -f "$site/index.html" ]; then
  echo "No browser build in $site: run sh web/build.sh first." >&2
  exit 1
fi
exec node "$root/web/serve.mjs" "$site" "${1:-8080}"
