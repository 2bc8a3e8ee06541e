#!/bin/sh
# Installs the browser toolchain (Debian's emscripten, Chromium, Node.js) and builds the libraries
# the game links for the web from Debian's source packages into build-web/prefix. Emscripten's own
# ports are not used: they download from the internet. A library already built by the same recipe is
# skipped; one whose recipe (or web/deps/lib.sh) has changed since is built again.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
export WEB_BUILD="${WEB_BUILD:-$root/build-web}"
here="$root/web/deps"

sh "$root/web/deps/install-packages.sh" "$root/tools/deps/web-packages.txt"
sh "$root/web/deps/add-deb-src.sh"

mkdir -p "$WEB_BUILD/deps"
# Runs one recipe with its output in a log, printing the end of the log if it fails.
recipe() {
  name=$1
  log="$WEB_BUILD/deps/$name.log"
  # The stamp a recipe leaves names the recipe it was built by.
  RECIPE_ID=$(cat "$here/$name.sh" "$here/lib.sh" | sha256sum | cut -c1-16)
  if [ "$(cat "$WEB_BUILD/prefix/.built/$name" 2>/dev/null)" = "$RECIPE_ID" ]; then
    echo "  $name: built already"
    return 0
  fi
  t0=$(date +%s)
  if RECIPE_ID=$RECIPE_ID sh "$here/$name.sh" > "$log" 2>&1; then
    echo "  $name: built in $(($(date +%s) - t0)) s"
  else
    echo "  $name: FAILED (see $log)" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}

echo "Building the web libraries into $WEB_BUILD/prefix"
start=$(date +%s)
failed=0
# SDL2 is the slow one and needs nothing else, so it builds beside the chain of the others.
recipe sdl2 & sdl=$!
{ recipe zlib && recipe libpng && recipe libjpeg && recipe freetype && recipe harfbuzz && recipe sqlite; } || failed=1
wait $sdl || failed=1
[ $failed = 0 ] || exit 1
recipe sdl2_image & img=$!
recipe sdl2_mixer & mix=$!
recipe sdl2_ttf || failed=1
wait $img || failed=1
wait $mix || failed=1
[ $failed = 0 ] || exit 1
echo "Web libraries ready in $(($(date +%s) - start)) s"
