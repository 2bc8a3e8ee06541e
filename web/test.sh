#!/bin/sh
# Builds the browser version (web/build.sh) and plays it in Debian's Chromium as a phone would
# (web/test/play.test.mjs): served on 127.0.0.1 only, screenshots in build-web/shots, sizes and
# timings in build-web/web-report.json.
#
# The pictures and sounds come from $WAVELORN_ASSETS when set, else from build/assets when the
# desktop build made them (tools/build.sh), else the art generator runs in build-web/native.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${WAVELORN_ASSETS:-}" ] && [ -f "$root/build/assets/fonts/latin.ttf" ]; then
  WAVELORN_ASSETS="$root/build/assets"
fi
export WAVELORN_ASSETS
sh "$root/web/build.sh"

cd "$root/web/test"
# Exactly the versions in the lockfile; playwright-core brings no browser of its own.
npm ci --no-audit --no-fund --loglevel=error
# Every *.test.mjs, one at a time: each starts its own Chromium.
node --test --test-concurrency=1 --test-reporter=spec ./*.test.mjs
