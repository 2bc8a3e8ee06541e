#!/bin/sh
# Sets up, builds and starts the game in a window.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/tools/build.sh"
exec "$root/build/wavelorn" "$@"
