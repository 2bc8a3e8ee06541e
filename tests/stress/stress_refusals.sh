#!/bin/sh
# The stress tool's counts: a negative, wrapped or absurd one is refused at once with status 2
# (it used to run for ever: "-1" read as 2^64 - 1); a sane one runs.
stress="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
while IFS='|' read -r args why; do
  [ -n "$args" ] || continue
  # shellcheck disable=SC2086
  timeout 10 "$stress" $args > /dev/null 2>&1; rc=$?
  [ $rc -eq 2 ] || fail "'$args' ($why): exit $rc"
done <<'CASES'
--seeds -1|negative
--events -5|negative
--soak -1|negative
--seed-base -1|negative
--events +5|a sign
--events 1e3|not digits
--events 5x|trailing characters
--seeds 100001|more seeds than a week could run
--events 100000001|more events a seed than a day could run
--events 18446744073709551616|beyond 64 bits
--seeds 100000 --events 100000|ten billion events in all
--soak 2592001|more than a day of play
--seeds|no count
CASES
timeout 60 "$stress" --seeds 1 --events 100 > /dev/null || fail "a small run"
exit 0
