#!/bin/sh
# The game's benchmarks in one command: installs what they need (Debian, as root), builds a
# Release tree into build-bench/, starts a virtual display and runs bench/run.py there.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/tools/deps/install.sh"
sh "$root/tools/deps/install.sh" "$root/tools/deps/bench-packages.txt"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build-bench" -j "$jobs" --target wavelorn wavelorn-bench wavelorn-replay > /dev/null
# A display of its own, large enough for the "@4x" window, with Mesa's software renderer.
# Xvfb picks a free display number itself and writes it to the file.
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp 3>"$number" > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$number"' EXIT INT TERM
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  [ -s "$number" ] && break
  sleep 0.25
done
[ -s "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$number") python3 "$root/bench/run.py" "$root/build-bench"
