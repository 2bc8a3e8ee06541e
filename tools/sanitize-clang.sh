#!/bin/sh
# The clang sanitizer job: builds the game, its tests and its fuzz targets with clang under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer with float-to-integer overflow
# checked (which gcc's -fsanitize=undefined leaves out), no recovery, into build-clang/; runs every
# test and a stress run there, then each fuzz target for FUZZ_SECONDS on its seed corpus. The whole
# tree carries the fuzzers' coverage hooks, so one build serves the tests and the fuzz targets.
# The pictures and sounds are the normal build's (build/assets): run tools/test.sh first.
# Usage: sh tools/sanitize-clang.sh [FUZZ_SECONDS] [ASSETS_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz_seconds=${1:-20}
build=$root/build-clang
assets=${2:-$root/build/assets}
jobs=$(nproc 2>/dev/null || echo 2)
. "$root/tools/sanitize_common.sh"
sanitize_prepare
checks="address,undefined,float-cast-overflow"
flags="-fsanitize=$checks,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVELORN_BUILD_ART=OFF -DWAVELORN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DWAVELORN_REPLAY_PIXELS_MODULE=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$checks" > /dev/null
cmake --build "$build" -j "$jobs"
sanitize_test "clang's sanitizers"
WAVELORN_FUZZ_BUILD="$build" sh "$root/fuzz/run.sh" "$fuzz_seconds" "$assets"
