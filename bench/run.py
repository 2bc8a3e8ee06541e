#!/usr/bin/env python3
"""Runs every benchmark of the game and the peer engine (LÖVE) side by side, then prints a table
and one "name: value" line per figure. Usage: run.py BUILD_DIR (a display must be set)."""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-bench"))
ASSETS = os.path.join(BUILD, "assets")
BENCH = os.path.join(BUILD, "bench", "wavelorn-bench")
GAME = os.path.join(BUILD, "wavelorn")
PEER = os.path.join(HERE, "peer")
WORK = tempfile.mkdtemp(prefix="wavelorn-bench-")
ENV = dict(os.environ, WAVELORN_ASSETS=ASSETS, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
SHORT, LONG, EXTRA = 2, 12, 200
DRAW_RUNS, DRAW_FRAMES = 5, 600
figures = {}


def lines(out):
    d = {}
    for line in out.splitlines():
        if ": " in line:
            k, v = line.split(": ", 1)
            d[k.strip()] = v.strip()
    return d


def run(cmd, env=None):
    r = subprocess.run(cmd, env=env or ENV, capture_output=True, text=True, cwd=WORK)
    if r.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (r.returncode, " ".join(cmd), r.stderr[-2000:]))
    return lines(r.stdout)


def callgrind(tag, cmd):
    """Starts a callgrind run with a fresh shader cache and one llvmpipe thread."""
    out = os.path.join(WORK, "callgrind." + tag)
    env = dict(ENV, LP_NUM_THREADS="0", MESA_SHADER_CACHE_DIR=tempfile.mkdtemp(dir=WORK))
    p = subprocess.Popen(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + cmd, env=env, cwd=WORK,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return p, out


def split(path):
    r = subprocess.run([sys.executable, os.path.join(HERE, "callgrind_split.py"), path], capture_output=True, text=True)
    return json.loads(r.stdout)["groups"]


def startups(cmds, n=15):
    """Median launch-to-first-frame of each command. The launches take turns, so that a slow
    moment of the machine falls on every program alike instead of on whichever ran then."""
    times = [[] for _ in cmds]
    for _ in range(n):
        for i, cmd in enumerate(cmds):
            t0 = time.perf_counter()
            p = subprocess.Popen(cmd, env=ENV, cwd=WORK, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            p.stdout.readline()
            times[i].append((time.perf_counter() - t0) * 1000)
            p.wait()
    return [statistics.median(t) for t in times]


def main():
    # The lists of the heaviest frame, as drawn by us, for the peer.
    plain = os.path.join(WORK, "heaviest.list")
    extra = os.path.join(WORK, "heaviest-extra.list")
    ours_draw = run([BENCH, "draw", "--frames", str(DRAW_FRAMES), "--export", plain])
    run([BENCH, "draw", "--frames", "1", "--extra", str(EXTRA), "--export", extra])
    peer_draw = run(["love", PEER, ASSETS, plain, "draw", str(DRAW_FRAMES)])
    # Draw time: the two take turns, so that a busy moment of the machine falls on both alike;
    # the figure is the median of the runs' medians.
    ours_runs, peer_runs = [ours_draw], [peer_draw]
    for _ in range(DRAW_RUNS - 1):
        ours_runs.append(run([BENCH, "draw", "--frames", str(DRAW_FRAMES)]))
        peer_runs.append(run(["love", PEER, ASSETS, plain, "draw", str(DRAW_FRAMES)]))
    for k in ("draw.median_ms", "draw.queue.median_ms", "draw.send.median_ms", "draw.present.median_ms",
              "draw.minor_faults_per_frame"):
        ours_draw[k] = "%.4f" % statistics.median(float(r[k]) for r in ours_runs)
    peer_draw["peer.median_ms"] = "%.4f" % statistics.median(float(r["peer.median_ms"]) for r in peer_runs)

    # Instruction counts: long minus short runs, in parallel.
    jobs = {
        "ours.short": [BENCH, "draw", "--frames", str(SHORT)],
        "ours.long": [BENCH, "draw", "--frames", str(LONG)],
        "ours.extra.short": [BENCH, "draw", "--frames", str(SHORT), "--extra", str(EXTRA)],
        "ours.extra.long": [BENCH, "draw", "--frames", str(LONG), "--extra", str(EXTRA)],
        "peer.short": ["love", PEER, ASSETS, plain, "draw", str(SHORT)],
        "peer.long": ["love", PEER, ASSETS, plain, "draw", str(LONG)],
        "peer.extra.short": ["love", PEER, ASSETS, extra, "draw", str(SHORT)],
        "peer.extra.long": ["love", PEER, ASSETS, extra, "draw", str(LONG)],
        "tour": [BENCH, "tour"],
    }
    started = {k: callgrind(k, v) for k, v in jobs.items()}

    # Wall-clock figures while callgrind runs would be unfair; they wait.
    for p, _ in started.values():
        p.wait()
    cg = {k: split(out) for k, (_, out) in started.items()}

    frame = run([BENCH, "frame", "--reps", "70"])
    scenes2 = run([BENCH, "scenes", "--width", "960", "--height", "640"])
    scenes4 = run([BENCH, "scenes", "--width", "1920", "--height", "1280"])
    memory = run([BENCH, "memory", "--tours", "3"])
    baseline = run([BENCH, "baseline"])
    data = os.path.join(WORK, "data")
    # The peer's window is 960 x 640; ours opens at that size too rather than its comfortable one.
    # The last is the machine's floor: an SDL window and renderer presenting one cleared frame.
    start_ours, start_peer, start_bare = startups([
        [GAME, "--exit-after-first-frame", "--window-size=960x640", "--data-dir", data],
        ["love", PEER, ASSETS, "-", "start"],
        [BENCH, "bare-start"]])

    frames = LONG - SHORT

    def per_frame(tag, group):
        return (cg[tag + ".long"][group] - cg[tag + ".short"][group]) / frames

    def per_sprite(tag, group):
        return (per_frame(tag + ".extra", group) - per_frame(tag, group)) / EXTRA

    f = figures
    f["renderer.ours"] = ours_draw["draw.renderer"]
    f["renderer.peer"] = peer_draw["peer.renderer"]
    f["frame.draws"] = ours_draw["draw.draws"]
    f["frame.samples"] = frame["frame.samples"]
    for k in ("update", "update_submit", "present"):
        f["frame.%s.median_ms" % k] = frame["frame.%s.median_ms" % k]
        f["frame.%s.p99_ms" % k] = frame["frame.%s.p99_ms" % k]
    for who in ("ours", "peer"):
        for g in ("engine", "driver", "other", "total"):
            f["instructions.%s.%s_per_frame" % (who, g)] = "%.0f" % per_frame(who, g)
        f["instructions.%s.engine_per_extra_sprite" % who] = "%.0f" % per_sprite(who, "engine")
        f["instructions.%s.total_per_extra_sprite" % who] = "%.0f" % per_sprite(who, "total")
    f["draw.runs"] = "%d x %d frames each" % (DRAW_RUNS, DRAW_FRAMES)
    f["draw.ours.median_ms"] = ours_draw["draw.median_ms"]
    f["draw.peer.median_ms"] = peer_draw["peer.median_ms"]
    for k in ("queue", "send", "present"):
        f["draw.ours.%s.median_ms" % k] = ours_draw["draw.%s.median_ms" % k]
    f["draw.ours.minor_faults_per_frame"] = ours_draw["draw.minor_faults_per_frame"]
    f["load.ours.cold_frame_ms"] = ours_draw["draw.cold_ms"]
    f["load.peer.cold_frame_ms"] = peer_draw["peer.cold_ms"]
    f["ratio.instructions_total"] = "%.3f" % (per_frame("ours", "total") / per_frame("peer", "total"))
    f["ratio.instructions_engine"] = "%.3f" % (per_frame("ours", "engine") / per_frame("peer", "engine"))
    f["ratio.draw_time"] = "%.3f" % (float(ours_draw["draw.median_ms"]) / float(peer_draw["peer.median_ms"]))
    f["ratio.scene_load"] = "%.3f" % (float(ours_draw["draw.cold_ms"]) / float(peer_draw["peer.cold_ms"]))
    f.update(scenes2)
    f.update(scenes4)
    f["start.ours.median_ms"] = "%.1f" % start_ours
    f["start.peer.median_ms"] = "%.1f" % start_peer
    f["start.bare_sdl.median_ms"] = "%.1f" % start_bare
    f["start.ours_over_bare_sdl_ms"] = "%.1f" % (start_ours - start_bare)
    f["ratio.start"] = "%.3f" % (start_ours / start_peer)
    f.update(baseline)
    f.update(memory)
    f["instructions.tour.total"] = "%d" % cg["tour"]["total"]

    bars = [
        ("our code + SDL per heaviest frame <= 0.30 M", per_frame("ours", "engine") <= 300000),
        ("total per heaviest frame <= LÖVE's", per_frame("ours", "total") <= per_frame("peer", "total")),
        ("our code + SDL per extra sprite <= 6 k", per_sprite("ours", "engine") <= 6000),
        ("no frame over 50 ms in a scene change at @2x", float(scenes2["scene.2x.worst_frame_ms"]) <= 50),
        ("start <= 150 ms and ahead of LÖVE", start_ours <= 150 and start_ours < start_peer),
        ("draw time per frame <= LÖVE's", float(ours_draw["draw.median_ms"]) <= float(peer_draw["peer.median_ms"])),
        ("texture bytes within the two scenes of each change",
         float(memory["memory.texture_over_two_scenes_mb"]) <= 0.01),
        ("peak RSS <= baseline + textures + 30 MB",
         float(memory["memory.peak_rss_mb"]) <= float(baseline["memory.baseline_rss_mb"]) +
         float(memory["memory.peak_texture_mb"]) + 30),
        ("growth over three tours <= 5 MB", float(memory["memory.growth_mb"]) <= 5),
    ]

    print("%-48s %22s %22s %8s" % ("figure", "ours", "LÖVE 11.4", "ratio"))
    rows = [
        ("instructions per frame, total", per_frame("ours", "total"), per_frame("peer", "total")),
        ("instructions per frame, engine + SDL", per_frame("ours", "engine"), per_frame("peer", "engine")),
        ("instructions per frame, GL driver", per_frame("ours", "driver"), per_frame("peer", "driver")),
        ("instructions per extra sprite, engine + SDL", per_sprite("ours", "engine"), per_sprite("peer", "engine")),
        ("instructions per extra sprite, total", per_sprite("ours", "total"), per_sprite("peer", "total")),
        ("draw time per frame, median ms", float(ours_draw["draw.median_ms"]), float(peer_draw["peer.median_ms"])),
        ("scene load (cold frame) ms", float(ours_draw["draw.cold_ms"]), float(peer_draw["peer.cold_ms"])),
        ("start to first frame, median ms", start_ours, start_peer),
        ("start to first frame, bare SDL window, median ms", start_bare, start_peer),
    ]
    for name, a, b in rows:
        print("%-48s %22.1f %22.1f %8.3f" % (name, a, b, a / b if b else 0))
    print()
    for name, ok in bars:
        print("bar %-60s %s" % (name, "met" if ok else "NOT met"))
    print()
    for k, v in f.items():
        print("%s: %s" % (k, v))


try:
    main()
finally:
    shutil.rmtree(WORK, ignore_errors=True)
