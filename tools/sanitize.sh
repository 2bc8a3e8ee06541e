#!/bin/sh
# The sanitizer job with gcc: builds the game and its tests with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer, float-to-integer overflow included (no recovery: the first report
# fails the run) into build-asan/, and runs every test and a stress run there; then its clang
# sibling, tools/sanitize-clang.sh, does the same with clang and runs every fuzz target for
# FUZZ_SECONDS.
# The pictures and sounds are not generated again: the normal build's (build/assets) are used,
# so run tools/test.sh (or tools/build.sh) first.
# Usage: sh tools/sanitize.sh [FUZZ_SECONDS] [ASSETS_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=${1:-20}
build=$root/build-asan
assets=${2:-$root/build/assets}
jobs=$(nproc 2>/dev/null || echo 2)
. "$root/tools/sanitize_common.sh"
sanitize_prepare
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVELORN_BUILD_ART=OFF \
  -DWAVELORN_REPLAY_PIXELS_MODULE=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" > /dev/null
cmake --build "$build" -j "$jobs"
sanitize_test "the sanitizers"
sh "$root/tools/sanitize-clang.sh" "$fuzz_seconds" "$assets"
