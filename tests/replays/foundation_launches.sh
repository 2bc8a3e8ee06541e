#!/bin/sh
# Three launches on one documents folder: the splash timeline, the settings of a first launch,
# and the rating prompt on the third launch while the title fades in beneath it.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT

cat > "$data/../wl-splash-$$.txt" <<'S'
dump
ms 500
dump
ms 1500
dump
ms 700
dump
ms 100
dump
ms 1700
dump
S
"$replay" --data-dir "$data" "$data/../wl-splash-$$.txt" > "$data/../wl-out-$$" || fail "launch 1"
rm -f "$data/../wl-splash-$$.txt"
python3 - "$data/../wl-out-$$" <<'PY' || { rm -f "$data/../wl-out-$$"; exit 1; }
import json, sys
d = [json.loads(l) for l in open(sys.argv[1])]
def pic(dump, name):
    found = [o for o in dump["objects"] if o.get("image") == name]
    return found[0] if found else None
eyes = [pic(x, "splasheyes.png") for x in d]
closed = [pic(x, "splasheyesclosed.png") for x in d]
assert eyes[0]["alpha"] == 0 and eyes[0]["y"] == 69 and closed[0]["y"] == 70
assert eyes[1]["alpha"] == 0 and eyes[2]["alpha"] == 1, (eyes[1]["alpha"], eyes[2]["alpha"])
assert closed[3]["visible"] and not eyes[3]["visible"], "closed at 2700"
assert {"play": "splashblink.wav"} in d[3]["sounds"]
assert eyes[4]["visible"] and not closed[4]["visible"], "open again at 2800"
last = d[5]
assert pic(last, "splashscreen.jpg") is None, "splash pictures removed at 4500"
assert last["busy"] and last["incoming"] == "title"
# What start-up wrote on a first launch, before the title is built and makes its own first-ever choice.
assert d[4]["settings"] == {"firsttime": True, "puzzleplace": 100, "pickedad": 7, "adsactive4": True}, d[4]["settings"]
assert last["settings"]["firsttime"] is False and 1 <= last["settings"]["pickedad"] <= 6, last["settings"]
assert last["files"] == {"rating.data": "1"}, last["files"]
assert last["alerts"] == []
PY
rm -f "$data/../wl-out-$$"

echo 'ms 4500' | "$replay" --data-dir "$data" - > /dev/null || fail "launch 2"
[ "$(cat "$data/rating.data")" = "2" ] || fail "after launch 2: $(cat "$data/rating.data")"

printf 'ms 4500\ndump\nms 500\ndump\nalert 2\ndump\n' | "$replay" --data-dir "$data" - > "$data.out" || fail "launch 3"
python3 - "$data.out" <<'PY' || { rm -f "$data.out"; exit 1; }
import json, sys
a, b, c = (json.loads(l) for l in open(sys.argv[1]))
assert a["alerts"] == [{"title": "Enjoying Wavelorn?",
                        "message": "Please support us and encourage continued updates by rating it on the app store",
                        "buttons": ["Rate This App", "Remind Me Later", "No, Thanks"]}], a["alerts"]
assert a["settings"]["puzzleplace"] == 100 and 1 <= a["settings"]["pickedad"] <= 7
assert b["alerts"] and b["busy"] and b["incoming"] == "title", "the scene comes in beneath the dialog"
assert c["alerts"] == [] and c["files"]["rating.data"] == "0"
PY
rm -f "$data.out"
exit 0
