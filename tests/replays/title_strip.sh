#!/bin/sh
# The title's strip, driven as a child would: a drag on a thumbnail against the right-hand bound,
# a background drag at 1.25 times with its anchor taken afresh after a frame, a drag of 10 units,
# a tap of 9.9 that opens puzzle 2, and the way back to a title whose strip is where it was left.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/script" <<'S'
ms 5600
dump
press 100 143
move 101 143
dump
move 51 143
dump
release 51 143
dump
press 460 40
move 452 40
dump
frames 1
move 444 40
dump
move 436 40
dump
release 436 40
press 230 143
release 240 143
dump
press 230 143
release 239.9 143
dump
ms 99
dump
ms 1
dump
ms 1100
dump
key back
ms 1500
dump
S
"$replay" --data-dir "$tmp/data" "$tmp/script" > "$tmp/out" || fail "replay exit $?"
python3 - "$tmp/out" <<'PY' || exit 1
import json, sys
d = [json.loads(l) for l in open(sys.argv[1])]
assert len(d) == 13, len(d)
def title(dump):
    return {o["label"]: o for o in dump["objects"] if "title" in o["path"] and "label" in o}
def listening(dump):
    return {o.get("label", "?") for o in dump["objects"] if o["touch"]}
ARMED = {"blocker", "background", "parentsButton", "panelPicture", "cancelButton"} | {"thumb%d" % k for k in range(1, 13)}
def strip(dump):
    t = title(dump)
    xs = [t["thumb%d" % k]["x"] for k in range(1, 13)]
    assert all(xs[k] - xs[k - 1] == 200 for k in range(1, 12)), xs
    return xs[0]
live, right, left, let_go, bg1, anchor, bg2, drag10, tap, wait, asked, puzzle, back = d
assert live["scene"] == "title" and not live["busy"], live["scene"]
assert strip(live) == 100
assert live["settings"]["puzzleplace"] == 100
assert strip(right) == 100, "a drag to the right from the start moves nothing"
assert strip(left) == 50, "measured from the dropped report"
assert title(left)["thumb1"]["alpha"] == 0.5
assert title(let_go)["thumb1"]["alpha"] == 1 and let_go["busy"] is False
assert strip(bg1) == 40, strip(bg1)
assert strip(anchor) == 40, "the first report after a frame only takes the anchor"
assert strip(bg2) == 30, strip(bg2)
assert title(drag10)["thumb2"]["alpha"] == 1 and listening(drag10) == ARMED, "10 units is a drag"
assert drag10["sounds"] == [], "thumbnails are silent"
assert tap["sounds"] == [{"stopAll": True}, {"release": "button.wav"}], tap["sounds"]
assert listening(tap) == {"blocker"}, "torn down: only the scene manager's blocker listens"
assert tap["settings"]["puzzleplace"] == 30, tap["settings"]
picked = live["settings"]["pickedad"]
assert 1 <= picked <= 6 and live["settings"]["firsttime"] is False
assert tap["settings"]["pickedad"] == picked + 1
assert not wait["busy"], "asked for 100 ms after the tap"
assert asked["busy"] and asked["incoming"] == "puzzle2", (asked["busy"], asked["incoming"])
assert puzzle["scene"] == "puzzle2" and not [o for o in puzzle["objects"] if "title" in o["path"]]
assert back["scene"] == "title", back["scene"]
assert strip(back) == 30, "the strip is where it was left"
PY
exit 0
