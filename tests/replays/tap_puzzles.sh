#!/bin/sh
# All twelve puzzles played to their finales by taps alone, with --tap-to-place: for each piece,
# a tap (press and release on the spot) on its tray slot picks it up, and a tap on its window
# centre puts it down there; then the finale runs and a tap on the back button leaves. The
# places come from the check tables in tests/puzzle/tables.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
tables="$(dirname "$0")/../puzzle/tables"

n=0
while [ $n -lt 12 ]; do
  n=$((n + 1))
  [ -f "$tables/puzzle${n}_pieces.tsv" ] || fail "no table for puzzle$n"
  {
    echo 'ms 5600'
    # slot, image, width, height, tray x, tray y, tray scale, return scale, window x, window y, ...
    awk -F'\t' '!/^#/ {
      printf "press %s %s\nrelease %s %s\nframes 6\ndump\n", $5, $6, $5, $6
      printf "press %s %s\nrelease %s %s\ndump\nframes 6\n", $9, $10, $9, $10
    }' "$tables/puzzle${n}_pieces.tsv"
    echo 'ms 3000'
    echo 'dump'
    echo 'press 438 290'
    echo 'release 438 290'
    echo 'ms 1300'
    echo 'dump'
  } > "$tmp/p$n"
  "$replay" --tap-to-place --scene "puzzle$n" "$tmp/p$n" > "$tmp/p$n.out" || fail "puzzle$n: replay exit $?"
done

python3 - "$tmp" "$tables" <<'PY' || exit 1
import json, sys, os
tmp, tables = sys.argv[1], sys.argv[2]
for n in range(1, 13):
    rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(tables, "puzzle%d_pieces.tsv" % n))
            if l.strip() and not l.startswith("#")]
    dumps = [json.loads(l) for l in open(os.path.join(tmp, "p%d.out" % n))]
    assert len(dumps) == 2 * len(rows) + 2, (n, len(dumps))
    heard = []
    for k, row in enumerate(rows):
        picked, dropped = dumps[2 * k], dumps[2 * k + 1]
        image, tray, snap = row[1], (float(row[4]), float(row[5])), (float(row[10]), float(row[11]))
        p = [o for o in picked["objects"] if o.get("image") == image][-1]
        # Picked up by the tap and resting, grown, where it was.
        assert p["xScale"] == 1 and (p["x"], p["y"]) == tray and p["touch"], (n, image, p)
        p = [o for o in dropped["objects"] if o.get("image") == image][-1]
        assert (p["x"], p["y"]) == snap and not p["touch"], (n, image, "snapped", p)
        for d in (picked, dropped):
            heard += [s["play"] for s in d["sounds"] if "play" in s]
    done, left = dumps[-2], dumps[-1]
    last = [s["play"] for s in dumps[-3]["sounds"] if "play" in s]
    assert last[-2:] == ["chime.wav", "applause.wav"], (n, "the last snap", last)
    heard += [s["play"] for s in done["sounds"] if "play" in s]
    count = len(rows)
    assert heard.count("boing2.wav") == count, (n, heard)
    assert heard.count("chime.wav") == count, (n, heard)
    assert "return1.wav" not in heard, (n, "every piece went to its own place", heard)
    assert heard.count("applause.wav") == 1, (n, heard)
    cover = [o for o in done["objects"] if o.get("label") == "cover"]
    assert cover and cover[0]["visible"], (n, "the finished picture shows")
    assert any(o.get("label") == "bubble" for o in done["objects"]), (n, "bubbles rise")
    assert left["scene"] == "title", (n, left["scene"])
PY
