#!/bin/sh
# Keyboard play, driven by the replay as by the window: a puzzle opened from the title by keys
# alone, the parents gate opened only by a key held the full 101 frames, the exit question
# answered by keys while nothing behind it moves, and without --keyboard the keys do nothing
# and the dump's focus stays null.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
run() { out="$1"; shift; "$replay" "$@" > "$tmp/$out" || fail "$out: replay exit $?"; }

# Tab to the first thumbnail, Right to the fourth (the strip follows), Space opens its puzzle.
cat > "$tmp/open" <<'S'
ms 5600
dump
key tab
dump
key right
key right
key right
dump
key space down
dump
key space up
ms 100
dump
ms 1100
dump
S
run open.out --keyboard "$tmp/open"
run plain.out "$tmp/open"

# Thirteen keys to the parents button; a hold of 100 frames let go opens nothing, 101 does.
{
  echo 'ms 5600'
  i=0; while [ $i -lt 13 ]; do echo 'key tab'; i=$((i + 1)); done
  echo 'dump'
  echo 'key return down'; echo 'frames 100'; echo 'key return up'; echo 'frames 200'; echo 'dump'
  echo 'key return down'; echo 'frames 100'; echo 'dump'; echo 'frames 1'; echo 'dump'
  echo 'key return up'; echo 'ms 1100'; echo 'dump'
} > "$tmp/gate"
run gate.out --keyboard "$tmp/gate"

# The exit question: Right, Left, Tab and Shift+Tab move between its buttons and reach nothing
# behind it, Return chooses NO; the second time Space chooses YES.
cat > "$tmp/exit" <<'S'
ms 5600
key tab
key back
dump
key right
dump
key left
key tab
key shift+tab
dump
key return
dump
key back
key shift+tab
key tab
key space
dump
S
run exit.out --keyboard "$tmp/exit"

python3 - "$tmp" <<'PY' || exit 1
import json, sys, os
tmp = sys.argv[1]
def dumps(name):
    return [json.loads(l) for l in open(os.path.join(tmp, name))]
def thumb(d, k):
    return next(o for o in d["objects"] if o.get("label") == "thumb%d" % k and "title" in o["path"])

start, first, fourth, down, asked, arrived = dumps("open.out")
assert "focus" in start and start["focus"] is None, start.get("focus")
assert first["focus"] == {"label": "thumb1", "image": "puz1.png", "x": 100, "y": 143}, first["focus"]
# Thumbnail 4 is brought whole onto the screen: its right edge at the screen's, x 395.
assert fourth["focus"] == {"label": "thumb4", "image": "puz4.png", "x": 395, "y": 143}, fourth["focus"]
assert thumb(fourth, 1)["x"] == 395 - 600
assert thumb(down, 4)["alpha"] == 0.5 and not down["busy"], "pressed as by a finger"
assert asked["busy"] and asked["incoming"] == "puzzle4", (asked["busy"], asked["incoming"])
assert asked["settings"]["puzzleplace"] == 395 - 600
assert asked["focus"] is None, "the title tore itself down"
assert arrived["scene"] == "puzzle4", arrived["scene"]

# Without --keyboard nothing moves or opens, and focus is always null.
for d in dumps("plain.out"):
    assert d["focus"] is None and d["scene"] == "title" and not d["busy"], (d["scene"], d["focus"])
    assert thumb(d, 1)["x"] == 100 and thumb(d, 4)["alpha"] == 1
    assert all("selected" not in a for a in d["alerts"])

at, early, held100, held101, there = dumps("gate.out")
assert at["focus"]["label"] == "parentsButton" and at["focus"]["x"] == 420 and at["focus"]["y"] == 270, at["focus"]
assert not early["busy"] and early["scene"] == "title", "let go after 100 frames: no gate"
assert not held100["busy"], "100 frames held"
assert held101["busy"] and held101["incoming"] == "credits2", "101 frames held"
assert there["scene"] == "credits2" and there["focus"] is None

asking, right, left, answered, yes = dumps("exit.out")
assert asking["alerts"] and asking["alerts"][0]["title"] == "Exit App" and asking["alerts"][0]["selected"] == 1
assert asking["focus"]["label"] == "thumb1"
assert right["alerts"][0]["selected"] == 2
assert left["alerts"][0]["selected"] == 1, "Left, Tab on again, Shift+Tab back"
assert left["focus"]["label"] == "thumb1", "Tab under the dialog moves nothing behind it"
assert answered["alerts"] == [] and not answered["exited"], "NO"
assert answered["focus"]["label"] == "thumb1" and answered["scene"] == "title"
assert yes["exited"], "Shift+Tab, Tab, then Space chose YES"
PY
