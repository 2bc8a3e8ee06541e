#!/bin/sh
# Sets up, builds and runs every test.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/tools/build.sh"
jobs=$(nproc 2>/dev/null || echo 2)
cd "$root/build"
ctest --output-on-failure -j "$jobs"
