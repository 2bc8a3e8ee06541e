#!/bin/sh
# All twelve puzzles played to their finales by one switch alone: the replay is given nothing but
# waits and Space, at a different scan interval for each puzzle (some of them no whole number of
# frames). The driver reads the focus from a dump after every step and checks that the scan went
# exactly where it should, exactly when it should: over the pieces still in the tray (in tray
# order, the placed ones passed over), round through the back button, and, with a piece picked
# up, over the places still empty with the piece hovering over each, one step every interval
# from the last act. Each piece is put down in its own place: the chimes count the pieces, no
# piece goes home, the applause plays once; then the scan is waited through the finale's bubbles
# to the back button, and the switch leaves for the title.
replay="$1"
here="$(cd "$(dirname "$0")" && pwd)"
python3 - "$replay" "$here" <<'PY'
import os, sys
replay, here = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
from scan_driver import Switch, fail, label

TABLES = os.path.join(here, "..", "puzzle", "tables")
INTERVALS = [1000, 250, 400, 500, 333, 750, 250, 600, 300, 250, 450, 250]


def pieces(n):
    """In tray order: (picture, place's centre)."""
    out = []
    for line in open(os.path.join(TABLES, "puzzle%d_pieces.tsv" % n)):
        r = line.rstrip("\n").split("\t")
        if line.strip() and not line.startswith("#"):
            out.append((r[1], (float(r[8]), float(r[9]))))
    return out


def play(n, ms):
    where = "puzzle%d at %d ms" % (n, ms)
    run = Switch(replay, ms, ["--scene", "puzzle%d" % n], where)
    table = pieces(n)
    unplaced = list(range(len(table)))

    # The scan has been going since the puzzle came up; the first act waits for a piece.
    run.wait_ms(5600)
    d = run.until(lambda d: label(d) in [table[i][0] for i in unplaced], what="a piece")
    first = [table[i][0] for i in unplaced].index(label(d))

    placed = 0
    while unplaced:
        tray = [table[i][0] for i in unplaced] + ["back button"]
        if placed == 0:
            c = first
        else:
            # After a put-down the focus is at once on the first piece left in the tray, a full
            # interval starting there. Every other piece: the last one in the tray; the others:
            # the first, once the scan has been round through the back button.
            landed = run.frames(1)
            if label(landed) != tray[0]:
                fail("%s: after a put-down the focus is on %s, not %s" % (where, label(landed), tray[0]))
            start = run.frame
            c = len(unplaced) - 1 if placed % 2 else 0
            steps = c if placed % 2 else len(tray)
            for j in range(1, steps + 1):
                d = run.frames(run.step_frame(start, j) - 1 - run.frame)
                if label(d) != tray[(j - 1) % len(tray)]:
                    fail("%s: the focus moved on early: %s at frame %d" % (where, label(d), run.frame))
                d = run.frames(1)
                if label(d) != tray[j % len(tray)]:
                    fail("%s: step %d: the focus is on %s, not %s" % (where, j, label(d), tray[j % len(tray)]))
        slot = unplaced[c]
        picture = table[slot][0]

        # The switch picks it up; the focus goes over the places still empty, the piece with it.
        places = ["place%d" % (i + 1) for i in unplaced]
        d = run.space()
        start = run.frame
        if d["plays"] != ["boing2.wav"]:
            fail("%s: %s was not picked up: %s" % (where, picture, d["plays"]))
        steps = c if c else len(places)
        for j in range(0, steps + 1):
            if j:
                d = run.frames(run.step_frame(start, j) - run.frame)
            want = places[j % len(places)]
            f = d["focus"]
            if not f or f["label"] != want or f["image"] != picture:
                fail("%s: carrying %s, step %d: focus %s, not %s" % (where, picture, j, f, want))
            spot = table[unplaced[j % len(places)]][1]
            if (f["x"], f["y"]) != spot:
                fail("%s: %s's ring is at %s, not %s" % (where, want, (f["x"], f["y"]), spot))
            held = [o for o in d["objects"] if o.get("label") == picture][-1]
            if abs(held["x"] - spot[0]) > 1e-9 or abs(held["y"] - spot[1]) > 1e-9:
                fail("%s: %s hovers at %s, not over %s" % (where, picture, (held["x"], held["y"]), spot))
        d = run.space()
        if "chime.wav" not in d["plays"]:
            fail("%s: %s put down without a chime: %s" % (where, picture, d["plays"]))
        unplaced.remove(slot)
        placed += 1

    # The finale: the scan goes over the bubbles on the screen, then the back button.
    step = max(1, int(ms * 30 / 1000 / 2))
    for _ in range(2000):
        d = run.frames(step)
        if label(d) == "back button":
            break
        if label(d) != "bubble":
            fail("%s: in the finale the focus is on %s" % (where, label(d)))
    else:
        fail("%s: the scan never came to the back button" % where)
    done = d
    run.space()
    left = run.frames(40)
    run.close()

    if run.plays.count("chime.wav") != len(table):
        fail("%s: %d chimes for %d pieces" % (where, run.plays.count("chime.wav"), len(table)))
    if "return1.wav" in run.plays:
        fail("%s: a piece went home" % where)
    if run.plays.count("applause.wav") != 1:
        fail("%s: applause %d times" % (where, run.plays.count("applause.wav")))
    cover = [o for o in done["objects"] if o.get("label") == "cover"]
    if not cover or not cover[0]["visible"]:
        fail("%s: the finished picture does not show" % where)
    if left["scene"] != "title":
        fail("%s: the back button led to %s" % (where, left["scene"]))


for n, ms in enumerate(INTERVALS, 1):
    play(n, ms)
PY
