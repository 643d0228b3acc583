#!/usr/bin/env bash
# An autoplay run without --data-dir plays on a scratch store: the player's progress and settings
# (under $XDG_DATA_HOME) are the same bytes afterwards, and the scratch folder is gone.
set -euo pipefail
game=${1:?usage: AutoplayScratchStoreTest.sh GAME_BINARY}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state TMPDIR=$home/tmp
mkdir -p "$TMPDIR"
unset DISPLAY WAYLAND_DISPLAY

# The player's store, as a short run leaves it.
"$game" --headless --frames 30 >/dev/null
store=$XDG_DATA_HOME/silent-arc/settings.sqlite3
[ -f "$store" ] || { echo "FAIL: a plain run wrote no store at $store"; exit 1; }
before=$(cksum <"$store")
listing_before=$(ls "$XDG_DATA_HOME/silent-arc")

output=$("$game" --headless --autoplay --stages 1-1)
echo "$output"
grep -q "autoplay summary: 1 cleared, 0 failed of 1 stages" <<<"$output" || { echo "FAIL: the stage was not cleared"; exit 1; }
[ "$(cksum <"$store")" = "$before" ] || { echo "FAIL: the autoplay run changed the player's store"; exit 1; }
[ "$(ls "$XDG_DATA_HOME/silent-arc")" = "$listing_before" ] || { echo "FAIL: the autoplay run added files to the player's folder"; exit 1; }
leftover=$(find "$TMPDIR" -mindepth 1 | head -n 1)
[ -z "$leftover" ] || { echo "FAIL: the scratch store was left behind: $leftover"; exit 1; }
echo "PASS"
