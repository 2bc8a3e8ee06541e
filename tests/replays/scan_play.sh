#!/bin/sh
# One-switch play around the puzzles, given nothing but waits and Space: the title's scan goes
# over the thumbnails one interval apart (the strip following it) and the switch opens the one it
# is on; the parents gate still wants the switch held the full 101 frames, and the focus stands
# still while it is held; the parents screen is left by its back button; the rating prompt's
# buttons are scanned from its default, round again, the switch choosing one while nothing
# behind the prompt moves; and without --scan the focus never moves by itself.
replay="$1"
here="$(cd "$(dirname "$0")" && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# Keyboard play alone: Tab puts the focus on the first thumbnail, and there it stays.
printf 'ms 5600\nkey tab\ndump\nms 10000\ndump\n' > "$tmp/still"
"$replay" --keyboard "$tmp/still" > "$tmp/still.out" || fail "keyboard: replay exit $?"

python3 - "$replay" "$here" "$tmp" <<'PY'
import json, os, sys
replay, here, tmp = sys.argv[1], sys.argv[2], sys.argv[3]
sys.path.insert(0, here)
from scan_driver import Switch, fail, label

for d in (json.loads(l) for l in open(os.path.join(tmp, "still.out"))):
    if label(d) != "thumb1":
        fail("without --scan the focus moved by itself: %s" % d["focus"])

# The title: a step every 500 ms (15 frames), thumbnail after thumbnail, the strip bringing
# each one whole onto the screen; the switch opens the fourth.
run = Switch(replay, 500, [], "title at 500 ms")
run.wait_ms(4500)
d = run.until(lambda d: label(d) == "thumb1", what="thumb1")
came = [(run.frame, "thumb1")]
while came[-1][1] != "thumb4":
    d = run.frames(1)
    if label(d) != came[-1][1]:
        came.append((run.frame, label(d)))
        thumb = [o for o in d["objects"] if o.get("label") == label(d) and "title" in o["path"]][-1]
        if thumb["bounds"][0] < -1e-9 or thumb["bounds"][2] > 480 + 1e-9:
            fail("%s is not whole on the screen: %s" % (label(d), thumb["bounds"]))
if [c[1] for c in came] != ["thumb1", "thumb2", "thumb3", "thumb4"]:
    fail("the title's scan went %s" % came)
if [b[0] - a[0] for a, b in zip(came, came[1:])] != [15, 15, 15]:
    fail("the title's steps fell at frames %s" % came)
run.space()
d = run.frames(45)
if d["scene"] != "puzzle4":
    fail("the switch on thumb4 opened %s" % d["scene"])
run.close()

# The parents gate: 13 steps at 250 ms to the parents button. Held 100 frames and let go it
# opens nothing (and the focus has not moved on meanwhile); the scan starts again a full
# interval after the release; held 101 frames it opens the parents screen.
run = Switch(replay, 250, [], "the parents gate at 250 ms")
run.wait_ms(4500)
d = run.until(lambda d: label(d) == "parentsButton", what="the parents button")
run.space("down")
d = run.frames(100)
if label(d) != "parentsButton" or d["busy"]:
    fail("held 100 frames: focus %s, busy %s" % (d["focus"], d["busy"]))
run.space("up")
released = run.frame
d = run.frames(7)
if label(d) != "parentsButton":
    fail("the focus moved on before a full interval after the release: %s" % d["focus"])
d = run.frames(1)
if label(d) == "parentsButton" or d["busy"] or d["scene"] != "title":
    fail("a full interval after the release: focus %s, busy %s" % (d["focus"], d["busy"]))
d = run.until(lambda d: label(d) == "parentsButton", what="the parents button again")
run.space("down")
d = run.frames(100)
if d["busy"]:
    fail("the gate opened after 100 frames")
d = run.frames(1)
if not d["busy"] or d["incoming"] != "credits2":
    fail("held 101 frames: busy %s, incoming %s" % (d["busy"], d["incoming"]))
run.space("up")
seen = []
d = run.until(lambda d: (seen.append(label(d)) or True) and d["scene"] == "credits2" and label(d) == "back button",
              what="the parents screen's back button")
went = [s for i, s in enumerate(seen) if s is not None and (i == 0 or s != seen[i - 1])]
if went != ["rate link", "illustrator link", "publisher link", "website link", "back button"]:
    fail("the parents screen's scan went %s" % went)
run.space()
d = run.wait_ms(1500)
if d["scene"] != "title" or d["opened"]:
    fail("the parents' back button led to %s, opened %s" % (d["scene"], d["opened"]))
run.close()

# The rating prompt of the third launch: the scan steps its buttons from the default ("Remind Me
# Later") round to "Rate This App", the title behind it unfocused and still; the switch chooses
# the one it is on, the store page opens, and the focus comes onto the title at once.
data = os.path.join(tmp, "data")
for launch in (1, 2):
    run = Switch(replay, 500, ["--data-dir", data], "launch %d" % launch)
    run.wait_ms(5000)
    run.close()
run = Switch(replay, 500, ["--data-dir", data], "the rating prompt at 500 ms")
run.wait_ms(4500)
d = run.until(lambda d: d["alerts"], what="the rating prompt")
came = [(run.frame, d["alerts"][0]["selected"])]
while len(came) < 4:
    d = run.frames(1)
    if d["focus"] is not None:
        fail("the title was focused under the prompt: %s" % d["focus"])
    if d["alerts"][0]["selected"] != came[-1][1]:
        came.append((run.frame, d["alerts"][0]["selected"]))
if [c[1] for c in came] != [2, 3, 1, 2] or [b[0] - a[0] for a, b in zip(came, came[1:])] != [15, 15, 15]:
    fail("the prompt's buttons were scanned %s" % came)
d = run.until(lambda d: d["alerts"][0]["selected"] == 1, what="Rate This App")
d = run.space()
if d["alerts"] or not [o for o in d["opened"] if "url" in o]:
    fail("the switch on Rate This App: alerts %s, opened %s" % (d["alerts"], d["opened"]))
d = run.frames(1)
if label(d) is None:
    fail("after the prompt the focus did not come onto the title")
run.close()
PY
