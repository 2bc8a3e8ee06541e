#!/bin/sh
# A Nook build's parents screen: the two links to more apps fade their panel groups in over
# 600 ms, and a shown panel opens its app's page through the Nook store's pop-up.
replay="$1"
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp); trap 'rm -f "$out"' EXIT

"$replay" --storefront nook --scene credits2 - > "$out" <<'S' || fail "replay run"
ms 5600
press 150 188
release 150 188
dump
press 240 65
release 240 65
ms 300
dump
ms 300
dump
press 150 188
release 150 188
press 240 32
release 240 32
dump
press 240 93
release 240 93
ms 600
press 88 188
release 88 188
dump
S

python3 - "$out" "$here/../../shell/store_settings.h" <<'PY' || exit 1
import json, re, sys
hidden, halfway, shown, opened, publisher = (json.loads(l) for l in open(sys.argv[1]))
header = open(sys.argv[2]).read()
ids = re.findall(r'"(\d+)"', re.search(r"kNookParentsPanelApps\[8\]\s*=\s*\{([^}]*)\}", header).group(1))
app_id = re.search(r'kNookAppId\s*=\s*"([^"]+)"', header).group(1)
assert len(ids) == 8

panels = ["large panel 1", "large panel 2"] + ["small panel %d" % i for i in range(1, 7)]
def alphas(d):
    by = {o.get("label"): o for o in d["objects"] if o["path"][-1:] == ["credits2"]}
    return [by[p]["alpha"] for p in panels]

assert alphas(hidden) == [0] * 8
assert {"play": "button.wav"} not in hidden["sounds"] and hidden["opened"] == [], "a hidden panel takes no touch"
assert halfway["listeners"]["fades"] == 8, halfway["listeners"]
assert all(abs(a - 0.5) < 1e-9 for a in alphas(halfway)[:2]) and alphas(halfway)[2:] == [0] * 6, alphas(halfway)
assert alphas(shown) == [1, 1, 0, 0, 0, 0, 0, 0], alphas(shown)
assert opened["opened"] == [{"storePopup": {"mode": "page", "id": ids[0]}},
                            {"storePopup": {"mode": "rating", "id": app_id}}], opened["opened"]
# Small panel 2 lies over small panel 1 there: both click and dim, the lower one acts, and the
# upper one stays dim until its next full press.
assert alphas(publisher) == [0, 0, 1, 0.5, 1, 1, 1, 1], alphas(publisher)
assert publisher["sounds"] == [{"play": "button.wav"}] * 3, publisher["sounds"]
assert publisher["opened"] == [{"storePopup": {"mode": "page", "id": ids[2]}}], publisher["opened"]
PY
exit 0
