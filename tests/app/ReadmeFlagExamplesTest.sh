#!/usr/bin/env bash
# Runs every example of the README's "Flags" section with the game binary in place of ./play
# (which passes its flags on to it) and checks the exit code each one's comment gives. HOME and
# the XDG folders point at a scratch folder, and there is no display, as on a build machine.
set -uo pipefail
readme=$(realpath "${1:?usage: ReadmeFlagExamplesTest.sh README GAME_BINARY}")
game=$(realpath "${2:?usage: ReadmeFlagExamplesTest.sh README GAME_BINARY}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_DATA_HOME=$scratch/data XDG_STATE_HOME=$scratch/state
unset DISPLAY WAYLAND_DISPLAY
cd "$scratch"

# The first sh block after the "## Flags" heading, up to the next heading.
mapfile -t examples < <(awk '/^## Flags/{f=1; next} /^## /{f=0} f && /^```sh/{b=1; next} f && b && /^```/{exit} f && b' "$readme")
[ ${#examples[@]} -gt 0 ] || { echo "FAIL: no examples found in the Flags section of $readme"; exit 1; }

failed=0
for line in "${examples[@]}"; do
  command=${line%%#*}
  comment=${line#*#}
  [[ $command =~ ^\./play ]] || { echo "FAIL: not a ./play example: $line"; failed=1; continue; }
  [[ $comment =~ exit\ ([0-9]+) ]] || { echo "FAIL: no 'exit N' in the comment: $line"; failed=1; continue; }
  expected=${BASH_REMATCH[1]}
  read -r -a args <<<"${command#./play}"
  "$game" "${args[@]}" >"$scratch/out.txt" 2>&1
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: '$command' exited $status, the README says $expected"
    tail -n 5 "$scratch/out.txt"
    failed=1
  else
    echo "ok: '${command%"${command##*[![:space:]]}"}' exited $status"
  fi
done
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
