#!/bin/sh
# The phone bench of the browser build (web/bench/bench.mjs): first visit, repeat visit, a puzzle
# opened 10 s after the title, crossfade frames, and the floor beside them (a bare SDL program built
# with the same toolchain, a static page with the splash picture), in Debian's Chromium with the CPU
# slowed 4x on one shared 1.6 Mbit/s link. Prints "name: value" lines (medians of 3 runs; set
# WAVELORN_BENCH_RUNS for another count). Needs the browser build: sh web/build.sh.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
site="$root/build-web/game/site"
prefix="$root/build-web/prefix"
out="$root/build-web/bench"
if [ ! -f "$site/index.html" ] || [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "No browser build: run sh web/build.sh first." >&2
  exit 1
fi

# The bare SDL program, compressed as the site is.
mkdir -p "$out/bare" "$out/picture/launch"
NODE_PATH=/usr/share/nodejs emcc -O2 "$root/web/bench/bare.c" -I"$prefix/include" -I"$prefix/include/SDL2" \
  "$prefix/lib/libSDL2.a" -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -o "$out/bare/bare.js"
cp "$root/web/bench/bare.html" "$out/bare/index.html"
# The static page with the splash picture the game's page shows first.
cp "$root/web/bench/picture.html" "$out/picture/index.html"
cp "$site/assets/splashscreen@2x.jpg" "$out/picture/launch/"
node -e "import('$root/web/site.mjs').then(async (s) => { await s.precompress('$out/bare'); await s.precompress('$out/picture'); })"

cd "$root/web/test"
npm ci --no-audit --no-fund --loglevel=error
node "$root/web/bench/bench.mjs" "$site" "$out/bare" "$out/picture"
