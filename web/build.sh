#!/bin/sh
# Builds the browser version in one command: the toolchain and web libraries (web/build-deps.sh),
# the game's pictures and sounds, then the game itself with emscripten. The site to serve ends up
# in build-web/game/site (web/serve.sh serves it).
#
# WAVELORN_ASSETS=DIR uses an assets folder made already (say build/assets from tools/build.sh);
# otherwise the art generator runs in build-web/native. Further arguments go to CMake's configure
# (say -DWAVELORN_STOREFRONT=apple or -DWAVELORN_WEB_PACK_4X=ON).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-web"
jobs=$(nproc 2>/dev/null || echo 2)
start=$(date +%s)

sh "$root/web/build-deps.sh"

assets="${WAVELORN_ASSETS:-}"
if [ -z "$assets" ]; then
  echo "Generating the pictures and sounds in $out/native"
  sh "$root/tools/deps/install.sh"
  cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DWAVELORN_BUILD_TESTS=OFF > /dev/null
  cmake --build "$out/native" --target wavelorn_assets -j "$jobs"
  assets="$out/native/assets"
fi

# Debian's emcc needs Debian's JavaScript modules from here when it optimises.
export NODE_PATH=/usr/share/nodejs
echo "Building the game for the web in $out/game"
emcmake cmake -S "$root/web" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
  -DWAVELORN_WEB_PREFIX="$out/prefix" -DWAVELORN_WEB_ASSETS="$assets" "$@" > "$out/game-configure.log" ||
  { cat "$out/game-configure.log"; exit 1; }
cmake --build "$out/game" -j "$jobs"

site="$out/game/site"
size() { wc -c < "$1" | tr -d ' '; }
echo "Built in $(($(date +%s) - start)) s: $site"
echo "  wavelorn.wasm $(size "$site/wavelorn.wasm") bytes, wavelorn.data $(size "$site/wavelorn.data") bytes," \
  "wavelorn.js $(size "$site/wavelorn.js") bytes"
