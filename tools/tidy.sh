#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over the game's own sources, through the compile
# database of a build (sh tools/build.sh makes build/). Prints each finding once and exits 1 when
# there is any, 2 when it cannot run.
# Usage: tools/tidy.sh [FILE...]   (no files: every source of the database that is not generated)
# WAVELORN_TIDY_BUILD=DIR names another build folder (build-web/game checks the browser build's
# sources as emscripten compiles them); WAVELORN_TIDY_JOBS=N runs N at a time.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WAVELORN_TIDY_BUILD:-$root/build}
jobs=${WAVELORN_TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "tidy.sh: clang-tidy is not installed (tools/deps/install.sh installs clang-tidy-14)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy.sh: no compile database in $build (run sh tools/build.sh first)" >&2
  exit 2
fi
dirs='app|art|bench|engine|fuzz|i18n|puzzles|scenes|shell|tests|tools|web'
# emcc finds its own headers and sets its target itself; clang-tidy has to be told.
target=--extra-arg=-Wno-unused-command-line-argument
sysroot=--extra-arg=-Wno-unused-command-line-argument
compat=--extra-arg=-Wno-unused-command-line-argument
if grep -q '"command": "[^ ]*em++ ' "$build/compile_commands.json"; then
  s="$(em-config CACHE)/sysroot"
  target=--extra-arg=--target=wasm32-unknown-emscripten
  sysroot="--extra-arg=--sysroot=$s"
  compat="--extra-arg=-isystem$s/include/compat"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if [ $# -gt 0 ]; then
  for f in "$@"; do (cd "$root" && realpath "$f"); done > "$out/files"
else
  python3 - "$build/compile_commands.json" "$root" "$dirs" > "$out/files" <<'PY'
import json, re, sys
db, root, dirs = sys.argv[1], sys.argv[2], sys.argv[3]
own = re.compile("^" + re.escape(root) + "/(" + dirs + ")/")
print("\n".join(sorted({e["file"] for e in json.load(open(db)) if own.match(e["file"])})))
PY
fi
status=0
xargs -P "$jobs" -n 1 "$tidy" -p "$build" --quiet --header-filter="^$root/($dirs)/" \
  "$target" "$sysroot" "$compat" < "$out/files" > "$out/report" 2> "$out/stderr" || status=$?
# A header's findings come once for each source that includes it.
grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$out/report" | sed "s|^$root/||" | sort -u > "$out/findings" || true
cat "$out/findings"
n=$(wc -l < "$out/findings")
echo "tidy: $(wc -l < "$out/files") sources, $n findings"
if [ "$n" -gt 0 ]; then exit 1; fi
if [ "$status" -ne 0 ]; then
  grep -v -E '^[0-9]+ (warning|error)s? (and [0-9]+ errors? )?(generated|treated as errors)' "$out/stderr" >&2 || true
  exit 2
fi
