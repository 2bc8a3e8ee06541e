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
if [ ! -d "$assets" ]; then
  echo "sanitize.sh: no assets in $assets; run sh tools/build.sh first" >&2
  exit 1
fi
sh "$root/tools/deps/install.sh"
mkdir -p "$build"
# The tests look for the pictures in their own build's assets folder.
rm -rf "$build/assets"
ln -s "$assets" "$build/assets"
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVELORN_BUILD_ART=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" > /dev/null
cmake --build "$build" -j "$jobs"
export WAVELORN_ASSETS="$assets"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp:print_suppressions=0"
(cd "$build" && ctest --output-on-failure -j "$jobs")
echo "stress under the sanitizers:"
"$build/wavelorn-stress" --seeds 8 --events 10000 --seed-base 1000
"$build/wavelorn-stress" --soak 6000
sh "$root/tools/sanitize-clang.sh" "$fuzz_seconds" "$assets"
