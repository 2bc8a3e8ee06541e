#!/bin/sh
# "--kiosk": on the launch that would ask for a rating nothing is asked and the state is left
# alone; the back key on the title asks nothing and the game does not end; the promotion panel
# held through its gate and every link of the parents screen open nothing, while their buttons
# still click. Each script runs without the option as well, where it asks and opens.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/title" <<'SCRIPT'
ms 5600
dump
alert close
key back
dump
alert close
press 248 264
frames 101
release 248 264
dump
SCRIPT
cat > "$tmp/parents" <<'SCRIPT'
ms 5600
press 240 32
release 240 32
press 240 65
release 240 65
press 240 93
release 240 93
press 240 121
release 240 121
dump
SCRIPT
for mode in plain kiosk; do
  flag=""; [ "$mode" = kiosk ] && flag=--kiosk
  mkdir -p "$tmp/$mode-data"
  printf 2 > "$tmp/$mode-data/rating.data"
  # shellcheck disable=SC2086
  "$replay" $flag --data-dir "$tmp/$mode-data" "$tmp/title" > "$tmp/$mode-title" || fail "$mode title: exit $?"
  # shellcheck disable=SC2086
  "$replay" $flag --scene credits2 "$tmp/parents" > "$tmp/$mode-parents" || fail "$mode parents: exit $?"
done

python3 - "$tmp" <<'PY' || exit 1
import json, os, sys
tmp = sys.argv[1]
def dumps(name):
    return [json.loads(l) for l in open(os.path.join(tmp, name))]
def fail(msg):
    print("FAIL:", msg, file=sys.stderr)
    sys.exit(1)
def titles(d):
    return [a["title"] for a in d["alerts"]]
def clicks(d):
    return sum(1 for e in d["sounds"] if e.get("play") == "button.wav")

plain, kiosk = dumps("plain-title"), dumps("kiosk-title")
if titles(plain[0]) != ["Enjoying Wavelorn?"] or titles(plain[1]) != ["Exit App"] or not plain[2]["opened"]:
    fail("without the option the script should ask twice and open the panel's store: %s %s %s"
         % (titles(plain[0]), titles(plain[1]), plain[2]["opened"]))
for i, d in enumerate(kiosk):
    if d["alerts"] or d["opened"] or d["exited"]:
        fail("kiosk dump %d: alerts %s, opened %s, exited %s" % (i, d["alerts"], d["opened"], d["exited"]))
    if d["files"].get("rating.data") != "2":
        fail("kiosk dump %d: the rating state became %r" % (i, d["files"].get("rating.data")))
    if d["scene"] != "title":
        fail("kiosk dump %d: left the title for %r" % (i, d["scene"]))
if clicks(kiosk[2]) != 1:
    fail("the panel picture did not click under the finger")

plain, kiosk = dumps("plain-parents")[0], dumps("kiosk-parents")[0]
if len(plain["opened"]) != 4:
    fail("without the option the four links open four places: %s" % plain["opened"])
if kiosk["opened"] or kiosk["alerts"]:
    fail("kiosk links: opened %s, alerts %s" % (kiosk["opened"], kiosk["alerts"]))
if clicks(kiosk) != 4:
    fail("kiosk links: %d clicks, not 4" % clicks(kiosk))
credits = {o["image"] for o in kiosk["objects"] if o.get("image", "").startswith(("produced-", "fullcredits-"))
           and o["alpha"] == 1 and o["visible"]}
if credits != {"produced-en.png", "fullcredits-en.png"}:
    fail("kiosk credits: %s" % credits)
PY
