#!/bin/sh
# The title's hold gates: the parents button opens the parents screen on the 101st frame held;
# the panel picture opens its store target once, after a random index on the first title and
# index 7 on later ones, and sliding off it stops the count; the cancel button removes the panel
# for this and every later launch; the Nook store's pop-up; and no gates on the store "other".
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
run() { out="$1"; shift; "$replay" "$@" > "$tmp/$out" || fail "$out: replay exit $?"; }

printf 'ms 5600\ndump\npress 420 270\nframes 100\ndump\nframes 1\ndump\nms 1100\ndump\n' > "$tmp/parents"
run parents.out --data-dir "$tmp/p" "$tmp/parents"

# Two launches: hold the picture (first title: a random index), slide off and back, hold it on
# the second launch (index 7), then remove the panel and launch once more.
printf 'ms 5600\ndump\npress 248 264\nframes 100\ndump\nframes 1\ndump\nframes 200\nrelease 248 264\ndump\n' > "$tmp/promo1"
printf 'ms 5600\npress 248 264\nframes 50\nmove 148 264\nmove 248 264\nframes 200\ndump\nrelease 248 264\n' > "$tmp/promo2"
printf 'press 248 264\nframes 101\ndump\nrelease 248 264\n' >> "$tmp/promo2"
printf 'press 63 232\nframes 100\ndump\nframes 1\ndump\nms 600\ndump\nrelease 63 232\n' >> "$tmp/promo2"
printf 'ms 5600\ndump\npress 248 264\nframes 150\ndump\n' > "$tmp/promo3"
for clock in 1700000000 1700000007; do
  run "promo1-$clock.out" --data-dir "$tmp/d$clock" --clock "$clock" "$tmp/promo1"
  run "promo2-$clock.out" --data-dir "$tmp/d$clock" --clock "$clock" "$tmp/promo2"
  run "promo3-$clock.out" --data-dir "$tmp/d$clock" --clock "$clock" "$tmp/promo3"
done

run nook.out --storefront nook "$tmp/promo1"
printf 'ms 5600\ndump\npress 420 270\nframes 150\nrelease 420 270\npress 248 264\nframes 150\nrelease 248 264\npress 63 232\nframes 150\ndump\n' > "$tmp/other"
run other.out --storefront other "$tmp/other"

python3 - "$tmp" <<'PY' || exit 1
import json, sys, os
tmp = sys.argv[1]
def dumps(name):
    return [json.loads(l) for l in open(os.path.join(tmp, name))]
def title(dump):
    return {o["label"]: o for o in dump["objects"] if "title" in o["path"] and "label" in o}
def listening(dump):
    return {o.get("label", "?") for o in dump["objects"] if o["touch"]}
ARMED = {"blocker", "background", "parentsButton", "panelPicture", "cancelButton"} | {"thumb%d" % k for k in range(1, 13)}
PANEL = ["plainBanner", "panelBanner", "panelPicture", "cancelButton"]

live, held100, held101, arrived = dumps("parents.out")
assert title(held100)["parentsButton"]["alpha"] == 0.5 and title(held100)["parentsHint"]["alpha"] == 1
assert held100["sounds"] == [{"play": "button.wav"}] and not held100["busy"]
assert held101["busy"] and held101["incoming"] == "credits2", (held101["busy"], held101["incoming"])
assert held101["sounds"][:2] == [{"stopAll": True}, {"release": "button.wav"}], held101["sounds"]
assert held101["settings"]["puzzleplace"] == 100
assert arrived["scene"] == "credits2"

targets = {}
for clock in ("1700000000", "1700000007"):
    first, at100, at101, after = dumps("promo1-%s.out" % clock)
    index = first["settings"]["pickedad"]
    assert 1 <= index <= 6 and first["settings"]["firsttime"] is False
    assert all(title(first)[p]["alpha"] == 1 for p in PANEL)
    assert title(first)["panelBanner"]["image"] == "ad7-en.png", "the pictures of index 7 always"
    assert at100["opened"] == [] and title(at100)["panelHint"]["alpha"] == 1
    assert len(at101["opened"]) == 1 and "url" in at101["opened"][0], at101["opened"]
    targets[index % 2] = at101["opened"][0]["url"]
    assert title(at101)["panelPicture"]["alpha"] == 1
    assert after["opened"] == [] and after["scene"] == "title" and not after["busy"], "once, and the title stays"
    assert listening(after) == ARMED, listening(after)

    slid, held7, rem100, rem101, gone = dumps("promo2-%s.out" % clock)
    assert slid["opened"] == [] and title(slid)["panelPicture"]["alpha"] == 0.5, "slid off: no count"
    assert title(slid)["panelHint"]["alpha"] == 0
    assert len(held7["opened"]) == 1
    targets.setdefault("seven", held7["opened"][0]["url"])
    assert held7["opened"][0]["url"] == targets["seven"]
    assert rem100["settings"]["adsactive4"] is True and title(rem100)["noticesHint"]["alpha"] == 1
    assert rem101["settings"]["adsactive4"] is False
    assert all(title(gone)[p]["alpha"] == 0 for p in PANEL + ["noticesHint"])

    again, pressed = dumps("promo3-%s.out" % clock)
    assert again["settings"]["adsactive4"] is False
    assert all(title(again)[p]["alpha"] == 0 for p in PANEL), "removed for good"
    assert pressed["opened"] == [] and pressed["sounds"] == []
assert set(targets) == {0, 1, "seven"}, targets
assert targets[1] == targets["seven"], "odd indices share a target"
assert targets[0] != targets[1], "an even index leads elsewhere on the Android market"

first, at100, at101, after = dumps("nook.out")
assert at100["opened"] == []
assert len(at101["opened"]) == 1 and at101["opened"][0]["storePopup"]["mode"] == "page", at101["opened"]

live, end = dumps("other.out")
t = title(live)
assert t["parentsButton"]["visible"] is False
assert all(t[p]["alpha"] == 0 for p in PANEL)
assert end["opened"] == [] and end["sounds"] == [] and end["scene"] == "title" and not end["busy"]
assert end["settings"]["adsactive4"] is True
PY
exit 0
