#!/bin/sh
# The replay tool's command line, script errors and exit statuses.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

printf 'frames 2\nfly away\n' > "$tmp/bad.txt"
"$replay" "$tmp/bad.txt" > "$tmp/out" 2> "$tmp/err"; rc=$?
[ $rc -eq 2 ] || fail "unknown command: exit $rc"
grep -q "line 2" "$tmp/err" || fail "unknown command: no line number: $(cat "$tmp/err")"

for args in "--storefront moon" "--platform beos" "--clock soon" "--locale" "--bogus" "a b"; do
  # shellcheck disable=SC2086
  echo quit | "$replay" $args > /dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "bad command line '$args': exit $rc"
done

for line in "frames -1" "ms x" "press 1" "alert 0" "key" "key back sideways" "shot"; do
  printf '%s\n' "$line" | "$replay" - > /dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "bad arguments '$line': exit $rc"
done

# A clean run: comments and blank lines are fine, dump prints one JSON line per call.
printf '# a comment\n\nframes 3 # three frames\ndump\nms 100\ndump\nquit\nfly away\n' |
  "$replay" --clock 1700000123 - > "$tmp/out"; rc=$?
[ $rc -eq 0 ] || fail "clean run: exit $rc"
python3 - "$tmp/out" <<'PY' || exit 1
import json, sys
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 2, lines
a, b = (json.loads(l) for l in lines)
assert a["frame"] == 3 and a["t"] == 100, (a["frame"], a["t"])
assert b["frame"] == 6 and b["t"] == 200, (b["frame"], b["t"])
for member in ["t", "frame", "scene", "busy", "incoming", "language", "switchscene", "exited", "objects",
               "sounds", "loadedSounds", "opened", "alerts", "settings", "files", "listeners"]:
    assert member in a, member
for member in ["frame", "touch", "timers", "fades"]:
    assert member in a["listeners"], member
o = a["objects"][0]
for member in ["kind", "path", "x", "y", "anchorX", "anchorY", "xScale", "yScale", "rotation", "alpha",
               "visible", "width", "height", "bounds", "touch"]:
    assert member in o, member
assert a["sounds"] == [{"load": "splashblink.wav"}], a["sounds"]
assert b["sounds"] == [], b["sounds"]
assert a["loadedSounds"] == ["splashblink.wav"]
PY

# ms runs every frame due; whole-ms instants fall on frames.
printf 'ms 2700\ndump\nms 1\ndump\n' | "$replay" - > "$tmp/out" || fail "ms run"
python3 - "$tmp/out" <<'PY' || exit 1
import json, sys
a, b = (json.loads(l) for l in open(sys.argv[1]))
assert a["frame"] == 81 and a["t"] == 2700, (a["frame"], a["t"])
assert b["frame"] == 81 and b["t"] == 2701, (b["frame"], b["t"])
assert a["sounds"][-1] == {"play": "splashblink.wav"}, a["sounds"]
PY

# A missing scene: the alert, then exit 3 with its text on stderr once it is dismissed.
printf 'ms 4500\ndump\nalert 1\ndump\n' | "$replay" --scene nowhere - > "$tmp/out" 2> "$tmp/err"; rc=$?
[ $rc -eq 3 ] || fail "missing scene: exit $rc"
grep -q "Stagewright ERROR: Failed to load module 'nowhere' - Please check if the file exists and it is correct." "$tmp/err" ||
  fail "missing scene: stderr $(cat "$tmp/err")"
[ "$(wc -l < "$tmp/out")" -eq 1 ] || fail "missing scene: the second dump must not run"
python3 - "$tmp/out" <<'PY' || exit 1
import json, sys
a = json.loads(open(sys.argv[1]).readline())
assert a["alerts"] == [{"title": "Stagewright Class - ERROR",
                        "message": "Stagewright ERROR: Failed to load module 'nowhere' - Please check if the file exists and it is correct.",
                        "buttons": ["OK"]}], a["alerts"]
assert a["busy"] is True
PY
exit 0
