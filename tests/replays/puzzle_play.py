#!/usr/bin/env python3
"""Plays one puzzle through on the replay tool: every piece missed and snapped, completion,
bubbles, a pop, the finale, and the back button. Usage: puzzle_play.py REPLAY SCENE.

The pieces and figures come from the check tables in tests/puzzle/tables; what the finale
does to a few objects is written out per puzzle below."""
import json
import os
import subprocess
import sys

TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "puzzle", "tables")

# A property the finale moves: (label, property, start, drift per frame, phase step, counter
# thresholds or None, lowest value or None). The phase step is made in the counter's first
# phase and undone in its second; the lowest value is a clamp made after the counter.
P = {
    "puzzle1": [("mermaid 1", "x", 268, 0.65, 0, None, None), ("mermaid 1", "y", 84, 0, -0.15, (75, 147), None),
                ("dolphin", "x", 208, 0.55, 0, None, None), ("dolphin", "y", 170, 0, -0.2, (75, 147), None)],
    "puzzle2": [("fish 1", "x", 427, 0.2, 0, None, None), ("fish 1", "y", 18, 0, 0.2, (75, 147), None),
                ("fish 4", "x", 274, -0.3, 0, None, None), ("mermaid 2", "y", 182.5, 0, 0.12, (75, 147), None),
                ("sparkle", "y", 115, 0, 0.12, (75, 147), None)],
    "puzzle3": [("mercat A", "y", 65, 0, 0.3, (75, 147), None), ("mercat B", "rotation", 0, 0, 0.1, (50, 98), None),
                ("octopus 4", "rotation", 0, 0, -0.15, (50, 98), None), ("mermaid A", "rotation", 0, 0, 0, None, None)],
    "puzzle4": [("sun rays", "rotation", 0, 1.5, 0, None, None), ("sun rays", "x", 403.5, 0, 0, None, None),
                ("tail", "rotation", 0, 0, -0.13, (50, 98), -7.5), ("tail", "y", 196, 0, 0, None, None)],
    "puzzle5": [("tail", "rotation", 0, 0, 0.13, (50, 98), 7.5), ("tail", "y", 188, -0.2, 0, None, None),
                ("body", "x", 218, 0.1, 0, None, None), ("dolphin", "rotation", 0, -0.7, 0, None, None)],
    "puzzle6": [("body", "y", 166, -0.16, 0, None, None), ("octopus 3", "rotation", 0, 0, 0.12, (50, 98), None),
                ("fish 1", "x", 139, 0.15, 0, None, None), ("fish 2", "y", 275, 0, -0.1, (75, 147), None)],
    "puzzle7": [("body", "y", 157, 0, 0.05, (75, 147), None), ("mercat head", "rotation", 0, 0, 0.1, (50, 98), None),
                ("tail", "rotation", 0, 0, -0.1, (50, 98), None), ("mercat body", "x", 203, 0, 0, None, None)],
    "puzzle8": [("11piece5.png", "rotation", 0, 0.7, 0, None, None), ("body", "x", 204, -0.2, 0, None, None),
                ("11piece4.png", "x", 341, -0.15, 0, None, None),
                ("crab left claw", "rotation", 0, 0, 0.2, (50, 99), None),
                ("crab right claw", "y", 177, 0, 0.02, (75, 147), None), ("sparkle", "x", 320.5, 0, 0, None, None)],
    "puzzle9": [("lobster 1", "x", 171, -0.1, 0, None, None), ("body", "y", 132, 0, 0.05, (75, 147), None),
                ("7piece6.png", "rotation", 0, 0, 0.4, (50, 98), None), ("sparkle A", "x", 321.5, 0, 0, None, None),
                ("sparkle B", "y", 204, 0, 0, None, None)],
    "puzzle10": [("12piece2.png", "rotation", 0, 1, 0, None, None), ("12piece11.png", "x", 403.5, 0.3, 0, None, None),
                 ("12piece10.png", "y", 158.5, 0, 0.2, (75, 147), None),
                 ("tail", "rotation", 0, 0, -0.1, (50, 98), None)],
    "puzzle11": [("turtle", "x", 214, 0.2, 0, None, None), ("10piece12.png", "x", 437, -0.1, 0, None, None),
                 ("10piece12.png", "y", 200, 0.2, 0, None, None), ("tail", "y", 174, 0, 0.03, (75, 147), None),
                 ("10piece2.png", "rotation", 0, -0.7, 0, None, None)],
    "puzzle12": [("body", "x", 330.5, -0.2, 0, None, None), ("body", "y", 143, -0.15, 0, None, None),
                 ("fish", "x", 388, -0.08, 0, None, None), ("9piece10.png", "rotation", 0, -0.5, 0, None, None),
                 ("9piece4.png", "rotation", 0, 0, 0.16, (50, 98), None)],
}

# Per puzzle: the figures still hidden right after completion, the sparkle looks that must be
# glittering in the finale, and the objects on top of the scene after every finale frame.
EXTRA = {
    "puzzle1": ([], [], ["frame overlay"]),
    "puzzle2": ([], ["FairyDust2"], ["frame overlay"]),
    "puzzle3": ([], [], ["frame overlay"]),
    "puzzle4": ([], [], ["frame overlay"]),
    "puzzle5": ([], [], ["frame overlay"]),
    "puzzle6": ([], [], ["frame overlay", "back button"]),
    "puzzle7": ([], [], ["frame overlay", "back button"]),
    "puzzle8": ([], ["FairyDust2"], ["frame overlay", "back button"]),
    "puzzle9": (["lobster 2"], ["FairyDust2", "FairyDust3"], ["back button", "frame overlay"]),
    "puzzle10": ([], [], ["frame overlay", "back button"]),
    "puzzle11": ([], [], ["back button", "frame overlay"]),
    "puzzle12": ([], [], ["back button", "frame overlay"]),
}

FINALE_FRAMES = 300


def fail(msg):
    print("FAIL: " + msg, file=sys.stderr)
    sys.exit(1)


def table(name):
    rows = []
    with open(os.path.join(TABLES, name)) as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                rows.append(line.split("\t"))
    return rows


def pieces_of(scene):
    """slot order: picture, tray slot, tray scale, return scale, window centre, snap point"""
    out = []
    for r in table(scene + "_pieces.tsv"):
        n = [float(c) for c in r[2:12]]
        out.append((r[1], (n[2], n[3]), n[4], n[5], (n[6], n[7]), (n[8], n[9])))
    return out


def run(replay, scene, commands):
    out = subprocess.run([replay, "--scene", scene, "-"], input="\n".join(commands) + "\n",
                         capture_output=True, text=True)
    if out.returncode != 0:
        fail("replay exited with %d: %s" % (out.returncode, out.stderr))
    return [json.loads(line) for line in out.stdout.splitlines()]


def in_scene(dump, scene):
    return [o for o in dump["objects"] if o["path"][-1:] == [scene]]


def labelled(dump, scene, label):
    found = [o for o in in_scene(dump, scene) if o.get("label") == label]
    return found[-1] if found else None


def plays(dump):
    return [s["play"] for s in dump["sounds"] if "play" in s]


def track(frames, start, drift, step, thresholds, lowest):
    """The property after so many finale frames: drift, two-phase counter, then the clamp."""
    value, c = float(start), 0
    for _ in range(frames):
        value += drift
        if thresholds:
            t1, t2 = thresholds
            c += 1
            if c < t1:
                value += step
            elif c < t2:
                value -= step
            else:
                c = 0
        if lowest is not None and value < lowest:
            value = lowest
    return value


def main():
    replay, scene = sys.argv[1], sys.argv[2]
    pieces = pieces_of(scene)
    hidden_after, sparkles, on_top = EXTRA[scene]
    figures = [r[0] for r in table(scene + "_figures.tsv") if r[0] not in hidden_after]

    cmds = ["ms 5600", "dump"]
    for image, tray, _, _, window, _ in pieces:
        miss = (window[0] - 60 if window[0] > 200 else window[0] + 60, window[1])
        cmds += ["press %g %g" % tray, "frames 4", "move %g %g" % miss, "release %g %g" % miss, "dump",
                 "frames 40", "dump",
                 "press %g %g" % tray, "frames 4", "move %g %g" % window, "release %g %g" % window, "dump"]
    cmds += ["frames 1", "dump", "frames %d" % (FINALE_FRAMES - 1), "dump"]
    first = run(replay, scene, cmds)

    start = first[0]
    if start["scene"] != scene or start["busy"]:
        fail("the puzzle is not in place at 5600 ms: %s" % start["scene"])
    for image, tray, scale, back, _, _ in pieces:
        p = labelled(start, scene, image)
        # A piece built above its return scale has shrunk to it; one built below waits as built.
        if not p or (p["x"], p["y"]) != tray or abs(p["xScale"] - min(scale, back)) > 1e-9 or not p["touch"]:
            fail("%s is not waiting in its tray slot: %s" % (image, p))
    loaded = sorted(start["loadedSounds"])
    if loaded != sorted(["boing2.wav", "chime.wav", "return1.wav", "applause.wav", "button.wav", "pop.wav"]):
        fail("sounds loaded: %s" % loaded)

    k = 1
    for image, tray, _, back, _, snap in pieces:
        missed, home, snapped = first[k], first[k + 1], first[k + 2]
        k += 3
        if "return1.wav" not in plays(missed) or "chime.wav" in plays(missed):
            fail("%s: a miss plays %s" % (image, plays(missed)))
        p = labelled(home, scene, image)
        if abs(p["x"] - tray[0]) > 1 or abs(p["y"] - tray[1]) > 1 or abs(p["xScale"] - back) > 1e-9:
            fail("%s did not come home at its return scale: %s" % (image, p))
        if "chime.wav" not in plays(snapped):
            fail("%s: a snap plays %s" % (image, plays(snapped)))
        p = labelled(snapped, scene, image)
        if (p["x"], p["y"]) != snap or p["touch"]:
            fail("%s did not snap to %s: %s" % (image, snap, p))
    last_snap = first[k - 1]
    if "applause.wav" not in plays(last_snap):
        fail("no applause at the last snap: %s" % plays(last_snap))
    for name in ["cover"] + figures:
        if not labelled(last_snap, scene, name)["visible"]:
            fail("%s is not shown at completion" % name)
    for name in hidden_after:
        if labelled(last_snap, scene, name)["visible"]:
            fail("%s is shown at completion" % name)

    late = first[-1]
    bubbles = [o for o in in_scene(late, scene) if o.get("label") == "bubble"]
    if not 1 <= len(bubbles) <= 20 or not all(b["touch"] for b in bubbles):
        fail("bubbles after %d frames: %d" % (FINALE_FRAMES, len(bubbles)))
    for label, prop, at, drift, step, thresholds, lowest in P[scene]:
        o = labelled(late, scene, label)
        want = track(FINALE_FRAMES, at, drift, step, thresholds, lowest)
        if not o or abs(o[prop] - want) > 1e-6:
            fail("%s %s after %d finale frames: %s, expected %s" % (label, prop, FINALE_FRAMES, o and o[prop], want))
    for look in sparkles:
        if not labelled(late, scene, look):
            fail("the sparkle %s emits nothing after completion" % look)
    top = [o.get("label") for o in in_scene(late, scene)][-len(on_top):]
    if top != on_top:
        fail("on top after a finale frame: %s, expected %s" % (top, on_top))

    # Same run again, now popping a bubble that lies over the picture, then leaving.
    # A press goes to the uppermost bubble under it, so take one that no later bubble overlaps.
    def clear(i):
        return all(abs(b["x"] - bubbles[i]["x"]) >= 32 or abs(b["y"] - bubbles[i]["y"]) >= 32 for b in bubbles[i + 1:])
    target = next((b for i, b in enumerate(bubbles) if 130 < b["x"] < 370 and 40 < b["y"] < 280 and clear(i)), None)
    if not target:
        fail("no bubble over the picture to pop")
    pop = ["press %g %g" % (target["x"], target["y"]), "release %g %g" % (target["x"], target["y"]), "dump",
           "frames 30", "dump", "press 438 290", "release 438 290", "dump", "ms 199", "dump", "ms 1", "dump"]
    second = run(replay, scene, cmds + pop)
    popped, later, left, waiting, asked = second[-5:]
    if plays(popped) != ["pop.wav"]:
        fail("a pop plays %s" % plays(popped))
    hidden = [o for o in in_scene(popped, scene)
              if o.get("label") == "bubble" and (o["x"], o["y"]) == (target["x"], target["y"])]
    if not hidden or hidden[0]["visible"]:
        fail("the popped bubble is still shown")
    splats = [o["label"] for o in in_scene(popped, scene) if o["kind"] == "particle" and "Splat" in o["label"]]
    if splats != ["BigSplat"] + ["SmallSplats"] * 5:
        fail("the splat is %s" % splats)
    blot = labelled(later, scene, "BigSplat")
    if not blot or not abs(blot["xScale"] - 2.5 * 0.45) < 1e-9:
        fail("the blot did not grow to its size: %s" % blot)

    if "button.wav" not in plays(left) or {"stopAll": True} not in left["sounds"]:
        fail("the back button: %s" % left["sounds"])
    if left["loadedSounds"] or any(o["kind"] == "particle" for o in in_scene(left, scene)):
        fail("leaving keeps %s" % left["loadedSounds"])
    if any(o["touch"] for o in in_scene(left, scene)):
        fail("a puzzle object still listens after leaving")
    if waiting["busy"] or waiting["alerts"]:
        fail("the title was asked for before 200 ms")
    # The title is asked for 200 ms later (the error alert stands for it while no title is built in).
    asked_title = asked["incoming"] == "title" or any("'title'" in a["message"] for a in asked["alerts"])
    if not asked_title:
        fail("the title was not asked for 200 ms after the back button")


main()
