#!/bin/sh
# What the replay tool refuses and how: numbers it cannot represent or run in reasonable time end
# with status 2 and the line; an unknown --scene and a shot that could not be written end with
# status 3 and a clear text; the dump is valid JSON (and valid UTF-8) for any byte in the
# documents folder, and never blocks on what that folder holds. Then two touches cut off: the
# exit dialog's, and going away during a hold.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# A bad line after a good one: status 2, its own line number, and nothing run for long.
while IFS='|' read -r line why; do
  [ -n "$line" ] || continue
  printf 'frames 1\n%s\n' "$line" > "$tmp/s"
  timeout 20 "$replay" "$tmp/s" > /dev/null 2> "$tmp/err"; rc=$?
  [ $rc -eq 2 ] || fail "'$line' ($why): exit $rc"
  grep -q "line 2:" "$tmp/err" || fail "'$line' ($why): no line number: $(cat "$tmp/err")"
done <<'CASES'
ms 1e300|would hang: 3e298 frames
ms 3600001|more than an hour in one command
ms -1|negative
ms -0.5|negative
ms nan|not a number
ms inf|infinite
frames 4294967295|ran no frame: wrapped to -1
frames 108001|more than an hour in one command
frames 99999999999999999999|beyond 64 bits
frames -1|negative
frames 1.5|not whole
frames 1e3|not whole
alert 4294967297|answered button 1: wrapped round
alert 18446744073709551617|beyond 64 bits
alert -1|negative
alert 101|no dialog has so many buttons
press 1e300 0|far beyond any screen
press 0 nan|not a number
move inf 0|infinite
release 0 -1e7|far beyond any screen
cancel 1e6.5 0|not a number
shot a.png nan|scale not a number
shot a.png 1e300|scale beyond 8
CASES

# A whole day of play in hour-long steps runs; the next frame beyond it is refused at its line.
{ i=0; while [ $i -lt 24 ]; do echo 'ms 3600000'; i=$((i + 1)); done; echo dump; echo 'frames 1'; } > "$tmp/day"
timeout 120 "$replay" "$tmp/day" > "$tmp/out" 2> "$tmp/err"; rc=$?
[ $rc -eq 2 ] || fail "a day and a frame: exit $rc"
grep -q "line 26:" "$tmp/err" || fail "a day and a frame: $(cat "$tmp/err")"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["t"] == 86400000 and d["frame"] == 2592000, d["t"]' \
  "$tmp/out" || fail "a day of play did not run to its end"

# A button the dialog does not have: the exit dialog has two.
printf 'ms 5600\nkey back\nalert 3\n' | "$replay" - > /dev/null 2> "$tmp/err"; rc=$?
[ $rc -eq 2 ] && grep -q "line 3:" "$tmp/err" || fail "alert 3 on a two-button dialog: exit $rc $(cat "$tmp/err")"

for clock in nan inf -inf 1e400; do
  echo quit | "$replay" --clock "$clock" - > /dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "--clock $clock: exit $rc"
done

# An unknown scene: the scene manager's own report, and status 3 with its text, whether the run
# ends under the report or quits there. Before the hand-off the game has asked for nothing yet.
text="Stagewright ERROR: Failed to load module 'nowhere' - Please check if the file exists and it is correct."
for script in 'ms 5000' 'ms 5000\nquit' 'ms 4500\nframes 30\ndump'; do
  printf "$script\n" | timeout 20 "$replay" --scene nowhere - > "$tmp/out" 2> "$tmp/err"; rc=$?
  [ $rc -eq 3 ] || fail "--scene nowhere, '$script': exit $rc"
  grep -qF "$text" "$tmp/err" || fail "--scene nowhere, '$script': stderr $(cat "$tmp/err")"
done
printf 'ms 4000\n' | "$replay" --scene nowhere - > /dev/null 2>&1; rc=$?
[ $rc -eq 0 ] || fail "--scene nowhere before the hand-off: exit $rc"

# A shot that could not be written: status 3, the line and the reason, and no half picture.
mkfifo "$tmp/fifo"
while IFS='|' read -r target reason; do
  [ -n "$target" ] || continue
  printf 'frames 1\nshot %s\n' "$target" | timeout 20 "$replay" - > /dev/null 2> "$tmp/err"; rc=$?
  [ $rc -eq 3 ] || fail "shot $target: exit $rc"
  grep -q "line 2: shot $target not written: $reason" "$tmp/err" || fail "shot $target: stderr $(cat "$tmp/err")"
done <<CASES
/dev/full|No space left on device
$tmp/missing/shot.png|No such file or directory
$tmp|Is a directory
$tmp/fifo|No such device or address
CASES
printf 'frames 1\nshot %s\nshot %s 2\n' "$tmp/one.png" "$tmp/two.png" | "$replay" - || fail "shots that can be written"
python3 - "$tmp/one.png" "$tmp/two.png" <<'PY' || exit 1
import struct, sys
for path, w, h in ((sys.argv[1], 480, 320), (sys.argv[2], 960, 640)):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data.endswith(b"IEND\xaeB`\x82"), path
    assert struct.unpack(">II", data[16:24]) == (w, h), (path, data[16:24])
PY

# The documents folder holding every kind of hostile thing: the dump comes at once, is valid UTF-8
# and valid JSON, keeps valid UTF-8 as it is and replaces each ill-formed part with one U+FFFD,
# and reads only small regular files.
docs="$tmp/docs"; mkdir "$docs"
printf 'h\303\251llo \360\237\220\237' > "$docs/$(printf 'caf\303\251')"
printf 'a\377\300\200b\355\240\200c\342\202' > "$docs/$(printf 'n\377me')"
printf '\000\037"\\' > "$docs/controls"
: > "$docs/empty"
head -c 70000 /dev/zero > "$docs/big"
mkfifo "$docs/pipe"
ln -s /etc/hostname "$docs/link"
mkdir "$docs/folder"
mknod "$docs/device" c 1 3 2> /dev/null || true
echo dump | timeout 20 "$replay" --data-dir "$docs" - > "$tmp/out"; rc=$?
[ $rc -eq 0 ] || fail "hostile documents folder: exit $rc"
python3 - "$tmp/out" <<'PY' || exit 1
import json, sys
raw = open(sys.argv[1], "rb").read()
raw.decode("utf-8")  # strict
files = json.loads(raw)["files"]
want = {"café": "héllo 🐟", "n\ufffdme": "a\ufffd\ufffd\ufffdb\ufffd\ufffd\ufffdc\ufffd",
        "controls": "\x00\x1f\"\\", "empty": ""}
assert files == want, files
PY
timeout 30 sh -c "echo dump | '$replay' --data-dir /proc -" > "$tmp/out"; rc=$?
[ $rc -eq 0 ] || fail "--data-dir /proc: exit $rc"
python3 -c 'import json,sys; json.loads(open(sys.argv[1], "rb").read().decode("utf-8"))' "$tmp/out" ||
  fail "--data-dir /proc: not valid JSON"

# The exit dialog cuts off the touch on a thumbnail: its release opens nothing.
printf 'ms 5600\npress 100 143\nkey back\nalert 1\nrelease 100 143\nms 2000\ndump\n' | "$replay" - > "$tmp/out" ||
  fail "dialog during a touch"
python3 - "$tmp/out" <<'PY' || exit 1
import json, sys
d = json.loads(open(sys.argv[1]).readline())
assert d["scene"] == "title" and d["incoming"] == "main" and not d["busy"], (d["scene"], d["incoming"])
PY

# Minimised during a hold on the parents button: the hold ends there, shown unpressed, and
# nothing fires however long the finger stays down after the return.
printf 'ms 5600\npress 420 270\nframes 60\nbackground\ndump\nms 10000\nforeground\nframes 200\ndump\nrelease 420 270\nframes 10\ndump\n' |
  "$replay" - > "$tmp/out" || fail "background during a hold"
python3 - "$tmp/out" <<'PY' || exit 1
import json, sys
away, back, lifted = (json.loads(l) for l in open(sys.argv[1]))
def button(d):
    return [o for o in d["objects"] if o.get("label") == "parentsButton"][0]
assert away["suspended"] and button(away)["alpha"] == 1, button(away)
for d in (back, lifted):
    assert d["scene"] == "title" and d["incoming"] == "main" and not d["busy"], (d["scene"], d["incoming"])
    assert button(d)["alpha"] == 1
PY
exit 0
