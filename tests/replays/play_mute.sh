#!/bin/sh
# "--mute": the game plays exactly as it would with sound, and the dump says that nothing was
# heard: "muted" tells whether the sound is off now, and each play made while it was off carries
# "muted": true. The M key gives the sound back and takes it away again. Without the option the
# dump is as ever and M does nothing.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/s" <<'SCRIPT'
ms 5600
dump
press 420 270
release 420 270
dump
key m
press 420 270
release 420 270
dump
key m
press 420 270
release 420 270
dump
SCRIPT
"$replay" --mute "$tmp/s" > "$tmp/mute" || fail "--mute: exit $?"
"$replay" "$tmp/s" > "$tmp/plain" || fail "plain: exit $?"

python3 - "$tmp" <<'PY' || exit 1
import json, os, re, sys
tmp = sys.argv[1]
def lines(name):
    return open(os.path.join(tmp, name)).read().splitlines()
mute, plain = lines("mute"), lines("plain")
def fail(msg):
    print("FAIL:", msg, file=sys.stderr)
    sys.exit(1)
def plays(dump):
    return [(e["play"], e.get("muted", False)) for e in dump["sounds"] if "play" in e]

m = [json.loads(l) for l in mute]
p = [json.loads(l) for l in plain]
if [d["muted"] for d in m] != [True, True, False, True]:
    fail("muted: %s" % [d["muted"] for d in m])
if plays(m[0]) != [("splashblink.wav", True)] * 2:
    fail("the splash: %s" % plays(m[0]))
want = [[("button.wav", True)], [("button.wav", False)], [("button.wav", True)]]
if [plays(d) for d in m[1:]] != want:
    fail("the button: %s" % [plays(d) for d in m[1:]])
# Without the option: no "muted" anywhere, every play as ever, and M changed nothing.
if any("muted" in l for l in plain):
    fail("a plain dump speaks of muting")
if [plays(d) for d in p] != [[("splashblink.wav", False)] * 2] + [[("button.wav", False)]] * 3:
    fail("plain plays: %s" % [plays(d) for d in p])
# The game played the same: the dumps differ only in what the option adds.
strip = re.compile(r',"muted":(true|false)|,"keys":[0-9]+')
for i, (a, b) in enumerate(zip(mute, plain)):
    if strip.sub("", a) != strip.sub("", b):
        fail("dump %d differs beyond the muting" % i)
PY
