"""Drives the replay tool as one switch would: the only input it may give the game is waiting
(ms, frames) and Space (key space, whole or held down and up). It reads a dump after each
command it sends, so that a test can follow the scan and act when the focus is where it wants."""
import json
import math
import subprocess
import sys
from fractions import Fraction

ALLOWED = ("ms", "frames", "dump", "key space", "key space down", "key space up")


def fail(msg):
    print("FAIL: " + msg, file=sys.stderr)
    sys.exit(1)


def label(d):
    return d["focus"]["label"] if d["focus"] else None


class Switch:
    def __init__(self, replay, ms, args=(), name=""):
        self.ms, self.name = ms, name or " ".join(args)
        self.p = subprocess.Popen([replay, "--scan", str(ms)] + list(args) + ["-"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.sent, self.plays, self.frame, self.last = [], [], 0, None

    def send(self, line):
        if line not in ALLOWED and line.split()[0] not in ("ms", "frames"):
            fail("%s: a switch cannot send %r" % (self.name, line))
        self.sent.append(line)
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def dump(self):
        self.send("dump")
        line = self.p.stdout.readline()
        if not line:
            fail("%s: the replay ended early" % self.name)
        d = json.loads(line)
        d["plays"] = [s["play"] for s in d["sounds"] if "play" in s]
        self.plays += d["plays"]
        self.frame, self.last = d["frame"], d
        return d

    def wait_ms(self, n):
        self.send("ms %g" % n)
        return self.dump()

    def frames(self, k):
        if k > 0:
            self.send("frames %d" % k)
        return self.dump()

    def space(self, phase=""):
        self.send("key space" + (" " + phase if phase else ""))
        return self.dump()

    def step_frame(self, start, j):
        """The frame of the j-th step of an interval that began at frame `start` (the clock on
        that frame): the first frame at or after its time."""
        return start + math.ceil(Fraction(j * self.ms * 30, 1000))

    def until(self, want, limit=400, what=None):
        """Waits a frame at a time until want(dump) holds; returns that dump."""
        d = self.last or self.dump()
        for _ in range(limit):
            if want(d):
                return d
            d = self.frames(1)
        fail("%s: never came to %s; focus %s" % (self.name, what or "it", d["focus"]))

    def close(self):
        self.p.stdin.close()
        rc = self.p.wait()
        if rc != 0:
            fail("%s: replay exit %d" % (self.name, rc))
        others = [c for c in self.sent if c not in ALLOWED and c.split()[0] not in ("ms", "frames")]
        if others:
            fail("%s: the replay was given %s" % (self.name, others))
