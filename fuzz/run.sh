#!/bin/sh
# Builds the fuzz targets with clang under ASan and UBSan (float-to-integer overflow included) into
# build-fuzz/, or into the tree named by $WAVELORN_FUZZ_BUILD, and runs each one on a copy of its
# seed corpus for SECONDS (default 30). Prints executions and corpus size per target.
# Usage: [WAVELORN_FUZZ_BUILD=DIR] sh fuzz/run.sh [SECONDS] [ASSETS_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
assets=${2:-$root/build/assets}
jobs=$(nproc 2>/dev/null || echo 2)
targets="locale rating_data settings_db picture sound replay_script clock"
if [ -n "$WAVELORN_FUZZ_BUILD" ]; then
  # A tree configured for them already (tools/sanitize-clang.sh builds one with the tests).
  build=$WAVELORN_FUZZ_BUILD
else
  build=$root/build-fuzz
  flags="-fsanitize=address,undefined,float-cast-overflow,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DWAVELORN_FUZZ=ON -DWAVELORN_BUILD_ART=OFF -DWAVELORN_BUILD_TESTS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" > /dev/null
fi
cmake --build "$build" -j "$jobs" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)
export WAVELORN_ASSETS="$assets" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
status=0
for t in $targets; do
  work="$build/corpus/$t"
  rm -rf "$work" && mkdir -p "$work" && cp "$root/fuzz/corpus/$t/"* "$work/"
  log="$build/fuzz_$t.log"
  if (cd "$build" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 "$work" > "$log" 2>&1); then
    result=ok
  else
    result=FAILED
    status=1
  fi
  execs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || true)
  [ -n "$execs" ] || execs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  echo "fuzz_$t: $result, $execs executions, corpus $(ls "$work" | wc -l) inputs (log: $log)"
done
exit $status
