#!/bin/sh
# The replay tool takes the play options as the game does: "--keyboard", "--mute", "--kiosk",
# "--scan MS" and "--tap-to-place", each alone or together; anything like them, or a scan without a
# good interval, is a bad command line (status 2); --help says what each does.
replay="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
printf 'ms 100\ndump\n' > "$tmp/s"

while IFS='|' read -r args want; do
  [ -n "$want" ] || continue
  # shellcheck disable=SC2086
  "$replay" $args "$tmp/s" > "$tmp/out" 2> "$tmp/err"; rc=$?
  [ "$rc" -eq "$want" ] || fail "'$args': exit $rc, wanted $want: $(cat "$tmp/err")"
  if [ "$want" -eq 0 ]; then
    python3 -c 'import json,sys; json.loads(open(sys.argv[1]).read())' "$tmp/out" || fail "'$args': no dump"
  else
    grep -q -- '--kiosk' "$tmp/err" || fail "'$args': no usage on stderr"
    case "$args" in
      --scan*) grep -q -- 'wavelorn-replay: --scan .* 250 to 60000' "$tmp/err" || fail "'$args': not said what is wrong";;
    esac
  fi
done <<'CASES'
|0
--keyboard|0
--mute|0
--kiosk|0
--kiosk --mute --keyboard|0
--mute --mute|0
--storefront nook --kiosk --locale fr_FR|0
--mute=1|2
--kiosk=yes|2
--Mute|2
-kiosk|2
--keyboards|2
--scan 500|0
--scan=60000 --keyboard|0
--scan|2
--scan 249|2
--scan 60001|2
--scan half|2
--scan=|2
--tap-to-place|0
--tap-to-place --keyboard|0
--scan 500 --tap-to-place|0
--tap-to-place=1|2
--tap|2
CASES

"$replay" --help > "$tmp/help" || fail "--help: exit $?"
for said in --keyboard Tab Space Return '--scan MS' --mute 'M key' --kiosk rating --tap-to-place; do
  grep -q -- "$said" "$tmp/help" || fail "--help says nothing of '$said'"
done
