#!/bin/sh
# The parents screen reached the way a parent does: holding the title's parents button for
# three seconds. Then its back button leads to the title again, 200 ms after the release.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp); trap 'rm -f "$out"' EXIT

"$replay" --storefront google - > "$out" <<'S' || fail "replay run"
ms 5600
press 420 270
frames 101
dump
ms 1000
dump
press 50 40
release 50 40
dump
ms 200
dump
ms 1000
dump
S

python3 - "$out" <<'PY' || exit 1
import json, sys
held, arrived, released, asked, back = (json.loads(l) for l in open(sys.argv[1]))

assert held["busy"] and held["incoming"] == "credits2", (held["scene"], held["incoming"])

assert arrived["scene"] == "credits2" and not arrived["busy"], arrived["scene"]
mine = [o for o in arrived["objects"] if o["path"][-1:] == ["credits2"]]
labels = [o.get("label") for o in mine]
assert labels[-5:] == ["back button", "illustrator link", "publisher link", "website link", "rate link"], labels
assert labels[0] == "background", labels
touch = sorted(o["label"] for o in mine if o["touch"])
assert touch == sorted(["back button", "illustrator link", "publisher link", "website link", "rate link"]), touch
assert "button.wav" in arrived["loadedSounds"]
rate = next(o for o in mine if o["label"] == "rate link")
assert rate["image"] == "rate-en.png" and rate["bounds"] == [90, 13.5, 390, 50.5], rate

assert released["scene"] == "credits2" and not released["busy"]
assert released["sounds"] == [{"play": "button.wav"}, {"stopAll": True}, {"release": "button.wav"}], released["sounds"]
back_button = next(o for o in released["objects"] if o.get("label") == "back button")
assert back_button["alpha"] == 0.5 and not back_button["touch"]
assert not any(o["touch"] for o in released["objects"] if o["path"][-1:] == ["credits2"])

assert asked["busy"] and asked["incoming"] == "title", (asked["busy"], asked["incoming"])
assert back["scene"] == "title" and not back["busy"]
assert not any(o["path"][-1:] == ["credits2"] for o in back["objects"]), "the screen is gone"
assert back["opened"] == [] and arrived["opened"] == []
PY
exit 0
