#!/bin/sh
# Makes the README's pictures with the game's own replay tool: the title, and puzzle 1 a few
# seconds into its finale. Usage: sh docs/make_screenshots.sh [BUILD_DIR] (default: build).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
replay=$build/wavelorn-replay
pieces=$root/tests/puzzle/tables/puzzle1_pieces.tsv
if [ ! -x "$replay" ]; then
  echo "make_screenshots: no $replay; build first (sh tools/build.sh)" >&2
  exit 2
fi
export WAVELORN_ASSETS="${WAVELORN_ASSETS:-$build/assets}"

# The title once its entry crossfade is over and the strip is still.
printf 'ms 6500\nshot %s 1.5\n' "$root/docs/title.png" | "$replay" -

# Every piece of puzzle 1 carried from the tray into its place, then the finale under way.
{
  echo "ms 5600"
  awk -F '\t' '!/^#/ && NF >= 12 {
    printf "press %s %s\nframes 4\nmove %s %s\nrelease %s %s\nframes 10\n", $5, $6, $9, $10, $9, $10
  }' "$pieces"
  echo "ms 4000"
  echo "shot $root/docs/finale.png 1.5"
} | "$replay" --scene puzzle1 -

echo "made docs/title.png and docs/finale.png"
