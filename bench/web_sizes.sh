#!/bin/sh
# What makes the browser build's wasm: links the built game (build-web/game) once more with its
# function names kept, and prints the bytes of each library's code, raw and with brotli, as
# `name: value` lines (bench/wasm_sizes.py). Run after web/build.sh; TOP=N also lists each
# library's N largest functions.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build-web/game"
lib="$root/build-web/prefix/lib"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
export NODE_PATH=/usr/share/nodejs
link=$(cd "$game" && ninja -t commands wavelorn | tail -n 1 | sed 's/^: && //; s/ && :$//')
(cd "$game" && sh -c "$(echo "$link" | sed "s|-o wavelorn.html|-o $tmp/named.html --profiling-funcs|")")
/usr/bin/python3 "$root/bench/wasm_sizes.py" ${TOP:+--top=$TOP} "$tmp/named.wasm" game="$game/CMakeFiles" \
  SDL2_ttf="$lib/libSDL2_ttf.a" harfbuzz="$lib/libharfbuzz.a" freetype="$lib/libfreetype.a" \
  SDL2_image="$lib/libSDL2_image.a" libpng="$lib/libpng16.a" libjpeg="$lib/libjpeg.a" zlib="$lib/libz.a" \
  SDL2_mixer="$lib/libSDL2_mixer.a" SDL2="$lib/libSDL2.a" sqlite="$lib/libsqlite3.a"
site="$game/site/wavelorn.wasm"
echo "shipped wasm bytes: $(wc -c < "$site" | tr -d ' ')"
echo "shipped wasm brotli bytes: $(/usr/bin/python3 -c "import sys; sys.path.append('/usr/lib/python3/dist-packages'); import brotli; print(len(brotli.compress(open(sys.argv[1],'rb').read(), quality=11)))" "$site")"
