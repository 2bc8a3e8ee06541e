#!/bin/sh
# The replay tool links no SDL: it loads its fonts and its shot renderer from the module beside
# it, and without the module it still runs, measuring text by estimate and failing its shots.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

needed=$(readelf -d "$replay" | grep NEEDED) || fail "readelf found no libraries in $replay"
if printf '%s\n' "$needed" | grep -qi sdl; then fail "the replay links SDL: $needed"; fi

hint() { python3 -c '
import json, sys
for line in open(sys.argv[1]):
    for o in json.loads(line)["objects"]:
        if o.get("label") == "parentsHint": print(o["width"], o["height"])' "$1"; }

printf 'ms 5600\ndump\nshot %s\n' "$tmp/title.png" > "$tmp/script"
"$replay" "$tmp/script" > "$tmp/with.json" 2> "$tmp/with.err" || fail "with its module: exit $? $(cat "$tmp/with.err")"
[ -s "$tmp/title.png" ] || fail "with its module: no shot"
[ ! -s "$tmp/with.err" ] || fail "with its module: $(cat "$tmp/with.err")"

mkdir "$tmp/alone"
cp "$replay" "$tmp/alone/"
rm -f "$tmp/title.png"
"$tmp/alone/$(basename "$replay")" "$tmp/script" > "$tmp/alone.json" 2> "$tmp/alone.err"; rc=$?
[ $rc -eq 3 ] || fail "without its module: exit $rc, not the failed shot's 3"
[ ! -e "$tmp/title.png" ] || fail "without its module: a shot was written"
grep -q "measured by estimate" "$tmp/alone.err" || fail "without its module: nothing said: $(cat "$tmp/alone.err")"
with=$(hint "$tmp/with.json"); alone=$(hint "$tmp/alone.json")
[ -n "$with" ] && [ -n "$alone" ] || fail "no hint text in the dumps"
[ "$with" != "$alone" ] || fail "the fonts measured nothing: $with either way"
echo "ok: links $(printf '%s\n' "$needed" | sed 's/.*\[\(.*\)\]/\1/' | tr '\n' ' ')"
