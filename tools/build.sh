#!/bin/sh
# Installs what is missing (Debian, as root), then configures and builds the game into build/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/tools/deps/install.sh"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
cmake --build "$root/build" -j "$jobs"
