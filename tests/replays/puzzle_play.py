#!/usr/bin/env python3
"""Plays one puzzle through on the replay tool: every piece missed and snapped, completion,
bubbles, a pop, the finale, and the back button. Usage: puzzle_play.py REPLAY SCENE."""
import json
import subprocess
import sys

# slot: picture, tray slot, tray scale, window centre, snap point
PUZZLES = {
    "puzzle1": {
        "pieces": [
            ("1piece1.png", (42, 68), 0.3, (268, 84), (268, 84)),
            ("1piece2.png", (42, 161), 0.3, (207, 170), (208, 170)),
            ("1piece3.png", (42, 255), 0.3, (331, 222), (331, 222)),
        ],
        "figures": ["mermaid 1", "mermaid 2", "dolphin"],
        # figure: start, x per frame, y per frame in the first phase of the (75, 147) counter
        "finale": {"mermaid 1": ((268, 84), 0.65, -0.15), "dolphin": ((208, 170), 0.55, -0.2)},
        "sparkle": None,
    },
    "puzzle2": {
        "pieces": [
            ("2piece1.png", (42, 38), 0.4, (169, 93), (169, 93)),
            ("2piece4.png", (42, 115), 0.4, (370, 243), (370, 243)),
            ("2piece2.png", (42, 185), 0.4, (204, 183), (204, 183)),
            ("2piece3.png", (42, 255), 0.4, (368, 151), (367, 151)),
        ],
        "figures": ["mermaid 1", "mermaid 2"],
        "finale": {"fish 1": ((427, 18), 0.2, 0.2), "fish 4": ((274, 282), -0.3, 0.2),
                   "mermaid 2": ((365, 182.5), 0, 0.12), "sparkle": ((300, 115), 0, 0.12)},
        "sparkle": "FairyDust2",
    },
}


def fail(msg):
    print("FAIL: " + msg, file=sys.stderr)
    sys.exit(1)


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


def bob(frames, per_frame):
    """Where a (75, 147) counter's phase items have taken a property after so many frames."""
    total = 0.0
    c = 0
    for _ in range(frames):
        c += 1
        if c < 75:
            total += per_frame
        elif c < 147:
            total -= per_frame
        else:
            c = 0
    return total


def main():
    replay, scene = sys.argv[1], sys.argv[2]
    puzzle = PUZZLES[scene]
    cmds = ["ms 5600", "dump"]
    for image, tray, _, window, _ in puzzle["pieces"]:
        miss = (window[0] - 60 if window[0] > 200 else window[0] + 60, window[1])
        cmds += ["press %g %g" % tray, "frames 4", "move %g %g" % miss, "release %g %g" % miss, "dump",
                 "frames 40", "dump",
                 "press %g %g" % tray, "frames 4", "move %g %g" % window, "release %g %g" % window, "dump"]
    finale_frames = 200
    cmds += ["frames 1", "dump", "frames %d" % (finale_frames - 1), "dump"]
    first = run(replay, scene, cmds)

    start = first[0]
    if start["scene"] != scene or start["busy"]:
        fail("the puzzle is not in place at 5600 ms: %s" % start["scene"])
    for image, tray, scale, _, _ in puzzle["pieces"]:
        p = labelled(start, scene, image)
        if not p or (p["x"], p["y"]) != tray or p["xScale"] != scale or not p["touch"]:
            fail("%s is not waiting in its tray slot: %s" % (image, p))
    loaded = sorted(start["loadedSounds"])
    if loaded != sorted(["boing2.wav", "chime.wav", "return1.wav", "applause.wav", "button.wav", "pop.wav"]):
        fail("sounds loaded: %s" % loaded)

    k = 1
    for image, tray, scale, _, snap in puzzle["pieces"]:
        missed, home, snapped = first[k], first[k + 1], first[k + 2]
        k += 3
        if "return1.wav" not in plays(missed) or "chime.wav" in plays(missed):
            fail("%s: a miss plays %s" % (image, plays(missed)))
        p = labelled(home, scene, image)
        if abs(p["x"] - tray[0]) > 1 or abs(p["y"] - tray[1]) > 1 or abs(p["xScale"] - scale) > 1e-9:
            fail("%s did not come home: %s" % (image, p))
        if "chime.wav" not in plays(snapped):
            fail("%s: a snap plays %s" % (image, plays(snapped)))
        p = labelled(snapped, scene, image)
        if (p["x"], p["y"]) != snap or p["touch"]:
            fail("%s did not snap to %s: %s" % (image, snap, p))
    last_snap = first[k - 1]
    if "applause.wav" not in plays(last_snap):
        fail("no applause at the last snap: %s" % plays(last_snap))
    for name in ["cover"] + puzzle["figures"]:
        if not labelled(last_snap, scene, name)["visible"]:
            fail("%s is not shown at completion" % name)

    late = first[-1]
    bubbles = [o for o in in_scene(late, scene) if o.get("label") == "bubble"]
    if not 1 <= len(bubbles) <= 20 or not all(b["touch"] for b in bubbles):
        fail("bubbles after %d frames: %d" % (finale_frames, len(bubbles)))
    for name, (at, dx, dy) in puzzle["finale"].items():
        o = labelled(late, scene, name)
        want = (at[0] + dx * finale_frames, at[1] + bob(finale_frames, dy))
        if abs(o["x"] - want[0]) > 1e-6 or abs(o["y"] - want[1]) > 1e-6:
            fail("%s after %d finale frames: (%s, %s), expected %s" % (name, finale_frames, o["x"], o["y"], want))
    if puzzle["sparkle"] and not labelled(late, scene, puzzle["sparkle"]):
        fail("the sparkle emits nothing after completion")

    # Same run again, now popping a bubble that lies over the picture, then leaving.
    target = next((b for b in bubbles if 130 < b["x"] < 370 and 40 < b["y"] < 280), None)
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
