# Shared by the sanitizer jobs (tools/sanitize.sh with gcc, tools/sanitize-clang.sh with clang):
# the build folder made ready, then every test and a stress run under the sanitizers. Sourced, not
# run, with root, build, assets and jobs set.

# The pictures and sounds are the normal build's, linked into the build folder where the tests
# look for them.
sanitize_prepare() {
  if [ ! -d "$assets" ]; then
    echo "$(basename "$0"): no assets in $assets; run sh tools/build.sh first" >&2
    exit 1
  fi
  sh "$root/tools/deps/install.sh"
  mkdir -p "$build"
  rm -rf "$build/assets"
  ln -s "$assets" "$build/assets"
}

# No report is recovered from: the first fails the job.
sanitize_test() {
  export WAVELORN_ASSETS="$assets"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp:print_suppressions=0"
  (cd "$build" && ctest --output-on-failure -j "$jobs")
  echo "stress under $1:"
  "$build/wavelorn-stress" --seeds 8 --events 10000 --seed-base 1000
  "$build/wavelorn-stress" --soak 6000
}
