#!/usr/bin/env bash
# The log a person reads: a first line with the version, the time and the flags, the seconds since
# the start on every line, the last five runs kept; and the one line a run with no display prints.
set -uo pipefail
game=${1:?usage: RunLogTest.sh GAME_BINARY}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

for run in 1 2 3 4 5 6 7; do
  "$game" --headless --frames 2 --seed "$run" --data-dir "$data" >/dev/null 2>&1 || fail "run $run exited $?"
done
logs=$(cd "$data" && ls silent-arc.log* | sort | tr '\n' ' ')
[ "$logs" = "silent-arc.log silent-arc.log.1 silent-arc.log.2 silent-arc.log.3 silent-arc.log.4 " ] ||
  fail "kept logs: $logs"
head -n 1 "$data/silent-arc.log" |
  grep -qE "^ +[0-9]+\.[0-9]{3} silent-arc [0-9.]+ started [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z; flags: --headless --frames 2 --seed 7 --data-dir $data$" ||
  fail "first line: $(head -n 1 "$data/silent-arc.log")"
grep -q -- "--seed 3 " "$data/silent-arc.log.4" || fail "silent-arc.log.4 is not the run with seed 3"
untimed=$(grep -cvE '^ +[0-9]+\.[0-9]{3} ' "$data/silent-arc.log")
[ "$untimed" -eq 0 ] || fail "$untimed lines without the seconds since start"

output=$("$game" --data-dir "$data" 2>&1)
status=$?
[ "$status" -eq 3 ] || fail "a run with no display exited $status, not 3"
[ "$(wc -l <<<"$output")" -eq 1 ] || fail "more than one line with no display: $output"
grep -qE '^silent-arc: no display .*try --headless --autoplay --stages 1-16' <<<"$output" || fail "no-display line: $output"
echo "PASS"
