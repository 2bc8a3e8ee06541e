#!/bin/sh
# All twelve puzzles played to their finales by keys alone: for each piece, Tab to the first one
# left in the tray, Space to pick it up (the focus starts on the first place still missing, its
# own), Space to put it down there; then the finale runs and the back button leaves by keys.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

pieces="3 4 5 5 6 7 7 8 10 11 12 12"
n=0
for count in $pieces; do
  n=$((n + 1))
  {
    echo 'ms 5600'
    i=0; while [ $i -lt "$count" ]; do printf 'key tab\nkey space\nkey space\nframes 6\n'; i=$((i + 1)); done
    echo 'ms 3000'
    echo 'dump'
    echo 'key shift+tab'
    echo 'dump'
    echo 'key return'
    echo 'ms 1300'
    echo 'dump'
  } > "$tmp/p$n"
  "$replay" --keyboard --scene "puzzle$n" "$tmp/p$n" > "$tmp/p$n.out" || fail "puzzle$n: replay exit $?"
done

python3 - "$tmp" "$pieces" <<'PY' || exit 1
import json, sys, os
tmp, pieces = sys.argv[1], [int(c) for c in sys.argv[2].split()]
for n, count in enumerate(pieces, 1):
    done, back, left = (json.loads(l) for l in open(os.path.join(tmp, "p%d.out" % n)))
    plays = [s["play"] for s in done["sounds"] if "play" in s]
    assert plays.count("chime.wav") == count, (n, plays)
    assert "return1.wav" not in plays, (n, "every piece went to its own place")
    assert plays.count("applause.wav") == 1, (n, plays)
    cover = [o for o in done["objects"] if o.get("label") == "cover"]
    assert cover and cover[0]["visible"], (n, "the finished picture shows")
    assert back["focus"]["label"] == "back button", (n, back["focus"])
    assert left["scene"] == "title", (n, left["scene"])
PY
