#!/bin/sh
# The game's behaviour, frame for frame, before and after a change: the same fixed scripts run
# through two builds of wavelorn-replay, one launch per scene, and their dumps and shots must be
# byte for byte the same. Usage: replay_identical.sh BEFORE_REPLAY AFTER_REPLAY
set -e
before="$1"; after="$2"
[ -x "$before" ] && [ -x "$after" ] || { echo "usage: $0 BEFORE_REPLAY AFTER_REPLAY" >&2; exit 2; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
script() {
  cat <<S
ms 5600
dump
press 60 60
move 200 150
frames 5
release 300 160
frames 20
dump
press 100 143
release 100 143
ms 400
dump
press 40 250
move 250 120
move 330 170
release 330 170
frames 90
dump
shot $1/a.png 2
key back
ms 1500
dump
shot $1/b.png 1
S
}
status=0
for scene in title credits2 puzzle1 puzzle2 puzzle3 puzzle4 puzzle5 puzzle6 puzzle7 puzzle8 puzzle9 puzzle10 \
             puzzle11 puzzle12; do
  for side in before after; do
    mkdir -p "$tmp/$side/$scene"
    eval bin=\$$side
    script "$tmp/$side/$scene" > "$tmp/$side/$scene.script"
    "$bin" --scene "$scene" --data-dir "$tmp/$side/$scene/data" "$tmp/$side/$scene.script" \
      | sed "s|$tmp/$side|DIR|g" > "$tmp/$side/$scene.out" 2>&1 || true
  done
  if cmp -s "$tmp/before/$scene.out" "$tmp/after/$scene.out" && cmp -s "$tmp/before/$scene/a.png" "$tmp/after/$scene/a.png" \
     && cmp -s "$tmp/before/$scene/b.png" "$tmp/after/$scene/b.png"; then
    echo "same: $scene"
  else
    echo "DIFFERENT: $scene"
    status=1
  fi
done
exit $status
